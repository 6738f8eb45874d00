#pragma once
// The per-level gameplay driver. The game manager calls these operations at each phase of a
// level while the processor is its `LevelProcessor`; the base does nothing in any of them and
// the game's processor overrides them.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CLevelProcessorBase : public engine::Component {
    SCENE_COMPONENT(CLevelProcessorBase)
protected:
    /// Becomes `Instance`.
    void OnCreated() override;

public:
    /// The processor created last; none once it is destroyed.
    static inline engine::Ref<CLevelProcessorBase> Instance;

    /// A level starts, or is prepared behind the main menu (end of the game manager's
    /// `StartGame`).
    virtual void StartLevel() {}
    /// Every frame while the level waits for the first tap in the instant launch mode.
    virtual void RunLevelAtTabToStartWait() {}
    /// Once when play begins, after `GamePreRunOnce` was published.
    virtual void PrerunOnce() {}
    /// Every frame during play, after the manager's input, camera, fever and fog steps.
    virtual void RunLevel() {}
    /// When the ending phase is over, or at once on a skip.
    virtual void EndLevel() {}
    /// When the ending phase begins.
    virtual void LevelEndingStarted() {}
    /// On the frame the primary touch goes down.
    virtual void OnMouseDownStart() {}
    /// Every frame the primary touch is held, the first included.
    virtual void OnMouseDown() {}
    /// On the frame the primary touch is released, after swipe recognition.
    virtual void OnMouseUp() {}
    /// When the application core returns to the main menu or restarts.
    virtual void ReturnedToMainMenu() {}
    /// When a restart begins.
    virtual void OnRestartEntered() {}
    /// When the player skips the level.
    virtual void OnLevelSkipped() {}
    /// Adds `listener`, owned by `owner`, to the start of play (the game's processor raises it
    /// on its first step); the base has no play of its own and drops it.
    virtual void AddListenerOnGameStartEvent(engine::Component& /*owner*/,
                                             std::function<void()> /*listener*/) {}
};
