#pragma once
// The application core: the top-level component of a level scene. Only what the game manager
// and the level framework read is here so far: the launch mode and the end-of-level animation
// entry; the state machine comes with the rest of the application core.

#include "engine/core/EnumInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// When a level is loaded relative to the main menu.
enum class EAppLaunchMode {
    /// The level is loaded only when the player starts it from the main menu.
    LateGameplayLoad = 0,
    /// The level is loaded and running behind the main menu; the first tap starts play.
    InstantGameplayLoad = 1,
};

template <>
struct engine::EnumInfo<EAppLaunchMode> {
    static constexpr engine::EnumEntry kEntries[] = {{0, "LateGameplayLoad"},
                                                     {1, "InstantGameplayLoad"}};
};

class CAppBase : public engine::Component {
    POMPON_COMPONENT(CAppBase)
public:
    /// The live application core, set on creation; none once it is destroyed.
    static inline engine::Ref<CAppBase> Instance;

    /// Per-scene setting.
    EAppLaunchMode AppLaunchMode = EAppLaunchMode::LateGameplayLoad;

    static void Bind(auto& b) { b.Field("AppLaunchMode", &CAppBase::AppLaunchMode); }

    /// Called when the win animation of the level end has finished (asks for an app review).
    virtual void OnGameEndWithSuccessAnimationFinished() {}

    /// `AppLaunchMode` is `InstantGameplayLoad`.
    bool GetIsLaunchModeInstantGameplayLoad() const {
        return AppLaunchMode == EAppLaunchMode::InstantGameplayLoad;
    }
    /// `AppLaunchMode` is `LateGameplayLoad`.
    bool GetIsLaunchModeLateGameplayLoad() const {
        return AppLaunchMode == EAppLaunchMode::LateGameplayLoad;
    }

protected:
    /// Becomes `Instance`.
    void OnCreated() override;
};
