#pragma once
// The simulated advert network's full-screen advert, as the window shows it.
//
// While the simulated provider (`CSimulatedAdsProvider`) has an interstitial or a rewarded
// video on screen, a panel covers the canvas: the advert's kind, a countdown of the whole
// seconds it has left on screen, and a close button that closes it through the provider
// (`CloseCurrentAd`; the provider reports it the frame after). The panel takes every tap, so
// the game below sees no touch while an advert shows. Banners show no panel. Hidden otherwise.
//
// The panel is built as child objects of this component's object when it is created (a clone
// reuses the panel it copied). The state is read in the after-frame hook, so an advert shows
// in the frame the provider displays it. Without a `Provider` the first one in the world is
// used.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "services/SimulatedAdsProvider.h"

class CSimulatedAdOverlay : public engine::Component {
    SCENE_COMPONENT(CSimulatedAdOverlay)
public:
    /// Name of the panel object made under this component's object.
    static constexpr const char* kPanelName = "AdPanel";

    /// Per-scene setting: the provider shown; none: the first in the world.
    engine::Ref<CSimulatedAdsProvider> Provider;
    /// Per-scene setting: colour of the panel behind the advert.
    engine::Color PanelColor{0.08F, 0.08F, 0.14F, 0.94F};

    /// The settings.
    static void Bind(auto& b) {
        b.Field("Provider", &CSimulatedAdOverlay::Provider)
            .Field("PanelColor", &CSimulatedAdOverlay::PanelColor);
    }

    /// True while the panel shows an advert.
    bool IsShown() const;
    /// The panel (made on creation), or nullptr before.
    engine::SceneObject* Panel() const { return panel_.Get(); }
    /// The text naming the advert's kind ("Interstitial advert", "Rewarded video").
    engine::UiText* KindText() const { return kind_.Get(); }
    /// The countdown: whole seconds left on screen, rounded up ("0" once over).
    engine::UiText* CountdownText() const { return countdown_.Get(); }
    /// The close button.
    engine::UiButton* CloseButton() const { return close_.Get(); }

protected:
    /// Builds (or finds) the panel, hidden, and binds the close button.
    void OnCreated() override;
    /// Shows the provider's advert, or hides the panel.
    void OnAfterFrame() override;
    /// Hides the panel.
    void OnDisabled() override;

private:
    CSimulatedAdsProvider* FindProvider() const;
    void BuildPanel();

    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::UiText> kind_;
    engine::Ref<engine::UiText> countdown_;
    engine::Ref<engine::UiButton> close_;
};
