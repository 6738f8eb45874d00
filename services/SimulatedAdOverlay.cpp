/*
 * Mirrors the simulated provider's full-screen advert onto a panel of UI objects. Creation builds
 * or adopts the panel, keeps references to its texts and button, and leaves it hidden; from then
 * on the after-frame hook asks the provider for its current advert and sets visibility and texts
 * from the answer. The close button goes the other way: it asks the provider to close, and the
 * panel goes away once the provider stops reporting the advert.
 */
#include "services/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "services/SimulatedAdsProvider.h"

namespace {

using engine::Vec2;

/// A child of `parent` with a rectangle spanning `lo`..`hi` of it (anchors), plus `size`.
engine::SceneObject* Element(engine::World& world, engine::SceneObject& parent, const char* name,
                             Vec2 lo, Vec2 hi, Vec2 size = Vec2(0.0F)) {
    // Anchors are fractions of the parent: 0.62 to 0.72 in height gives a strip a tenth of the
    // parent's height. When both anchors are the same point, as for the close button, the span is
    // nothing and `size` alone sets the extent.
    engine::SceneObject* o = world.CreateObject(name, &parent);
    auto* rect = o->AddComponent<engine::UiRect>();
    rect->AnchorLowerLeft = lo;
    rect->AnchorUpperRight = hi;
    rect->Size = size;
    return o;
}

engine::UiText* Label(engine::SceneObject& o, float size, const engine::Color& color) {
    auto* text = o.AddComponent<engine::UiText>();
    text->FontSize = size;
    text->TextColor = color;
    text->Alignment = engine::UiTextAlignment::Center;
    return text;
}

}  // namespace

bool CSimulatedAdOverlay::IsShown() const {
    const engine::SceneObject* panel = panel_.Get();
    return panel != nullptr && panel->ActiveSelf();
}

CSimulatedAdsProvider* CSimulatedAdOverlay::FindProvider() const {
    if (CSimulatedAdsProvider* p = Provider.Get()) {
        return p;
    }
    // Searched again on each call and not stored, so a provider that appears after creation is
    // picked up.
    return GetWorld().FindFirst<CSimulatedAdsProvider>();
}

void CSimulatedAdOverlay::OnCreated() {
    // A clone carries a copy of the panel: take it over rather than build a second one.
    engine::SceneObject* panel = Object().Find(kPanelName);
    if (panel == nullptr) {
        BuildPanel();
        panel = Object().Find(kPanelName);
    }
    panel_ = panel;
    // The names looked up here must match those given in `BuildPanel`; a child that is missing
    // leaves its reference empty, and the later code skips it.
    if (engine::SceneObject* o = panel->Find("Kind")) {
        kind_ = o->GetComponent<engine::UiText>();
    }
    if (engine::SceneObject* o = panel->Find("Countdown")) {
        countdown_ = o->GetComponent<engine::UiText>();
    }
    if (engine::SceneObject* o = panel->Find("Close")) {
        close_ = o->GetComponent<engine::UiButton>();
    }
    // One action per overlay, so that two overlays never close each other's provider.
    const std::string action = "SimulatedAdOverlay.Close." + std::to_string(InstanceId());
    // A copied button still carries the action name of the overlay it was cloned from, so the name
    // is set anew: instance 12 gets "SimulatedAdOverlay.Close.12".
    if (engine::UiButton* close = close_.Get()) {
        close->Action = action;
    }
    engine::UiButton::BindAction(action, this, [this] {
        if (CSimulatedAdsProvider* provider = FindProvider()) {
            provider->CloseCurrentAd();
        }
    });
    panel->SetActive(false);
}

void CSimulatedAdOverlay::BuildPanel() {
    engine::World& world = GetWorld();
    engine::SceneObject* panel =
        Element(world, Object(), kPanelName, Vec2(0.0F), Vec2(1.0F), Vec2(0.0F));
    panel->AddComponent<engine::UiImage>()->ImageColor = PanelColor;
    // A button without an action: it takes every tap on the panel away from the game.
    panel->AddComponent<engine::UiButton>();

    const engine::Color white(1.0F);
    engine::SceneObject* kind =
        Element(world, *panel, "Kind", Vec2(0.0F, 0.62F), Vec2(1.0F, 0.72F));
    Label(*kind, 72.0F, white);
    engine::SceneObject* countdown =
        Element(world, *panel, "Countdown", Vec2(0.0F, 0.42F), Vec2(1.0F, 0.58F));
    Label(*countdown, 200.0F, white);

    engine::SceneObject* close =
        Element(world, *panel, "Close", Vec2(1.0F), Vec2(1.0F), Vec2(240.0F, 110.0F));
    auto* close_rect = close->GetComponent<engine::UiRect>();
    // Pivot and anchors both sit at the upper right corner, so the offset moves that corner 48
    // units left and 64 down, which keeps the button inside the panel.
    close_rect->Pivot = Vec2(1.0F);
    close_rect->SetOffset(Vec2(-48.0F, -64.0F));
    auto* close_image = close->AddComponent<engine::UiImage>();
    close_image->Sprite = "RoundedRect";
    close_image->ImageColor = engine::Color(0.92F, 0.92F, 0.95F, 1.0F);
    close->AddComponent<engine::UiButton>();
    engine::SceneObject* label = Element(world, *close, "Label", Vec2(0.0F), Vec2(1.0F));
    Label(*label, 52.0F, engine::Color(0.1F, 0.1F, 0.15F, 1.0F))->Text = "Close";
}

void CSimulatedAdOverlay::OnAfterFrame() {
    engine::SceneObject* panel = panel_.Get();
    if (panel == nullptr) {
        return;
    }
    const CSimulatedAdsProvider* provider = FindProvider();
    const std::optional<SSimulatedShownAd> ad =
        provider != nullptr ? provider->GetCurrentAd() : std::nullopt;
    const bool shown = ad.has_value() && ad->Kind != EAdType::Banner;
    if (panel->ActiveSelf() != shown) {
        panel->SetActive(shown);
    }
    if (!shown) {
        return;
    }
    if (engine::UiText* kind = kind_.Get()) {
        kind->Text = ad->Kind == EAdType::RewardedVideo ? "Rewarded video" : "Interstitial advert";
    }
    if (engine::UiText* countdown = countdown_.Get()) {
        // Rounding up keeps "1" in view until the time is over: 2.1 seconds left shows "3", 0.2
        // shows "1" and 0 shows "0".
        const float left = std::max(ad->SecondsLeft, 0.0F);
        countdown->Text = std::to_string(static_cast<int>(std::ceil(left)));
    }
}

void CSimulatedAdOverlay::OnDisabled() {
    // When the object itself goes inactive the panel goes with it; only a disabled component
    // leaves it to hide.
    engine::SceneObject* panel = panel_.Get();
    if (panel != nullptr && Object().ActiveInHierarchy()) {
        panel->SetActive(false);
    }
}
