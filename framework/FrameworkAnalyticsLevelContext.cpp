/*
 * Answers the services' questions about the current level by asking the scene manager, game
 * manager and application core anew on each call, so a manager that is replaced or destroyed is
 * noticed at the next query.
 */
#include "framework/FrameworkAnalyticsLevelContext.h"

#include "framework/AppBase.h"
#include "framework/GameManagerBase.h"
#include "framework/SceneManagerBase.h"

void CFrameworkAnalyticsLevelContext::Install() {
    // Never destroyed: the services may read it until the process ends.
    static const auto* const context = new CFrameworkAnalyticsLevelContext();
    // The qualified name is needed: this class's own Install, which takes no argument, hides the
    // interface's.
    IAnalyticsLevelContext::Install(context);
}

std::optional<int> CFrameworkAnalyticsLevelContext::GetLevel() const {
    if (const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        return scenes->GetLevelIndex();
    }
    return std::nullopt;
}

std::optional<int> CFrameworkAnalyticsLevelContext::GetRealLevel() const {
    if (const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get()) {
        return scenes->LastSceneInd;
    }
    return std::nullopt;
}

std::optional<int> CFrameworkAnalyticsLevelContext::GetStage() const {
    if (const CGameManagerBase* game = CGameManagerBase::Instance.Get()) {
        return game->GetStage();
    }
    return std::nullopt;
}

int CFrameworkAnalyticsLevelContext::GetScore() const {
    const CAppBase* app = CAppBase::Instance.Get();
    // The result is not optional, so a missing application core reads the same as a score of 0.
    return app != nullptr ? app->GetScore() : 0;
}

float CFrameworkAnalyticsLevelContext::GetTimeSinceLevelLoadSec() const {
    const CAppBase* app = CAppBase::Instance.Get();
    return app != nullptr ? app->GetTimeSinceLevelLoad() : 0.0F;
}

std::optional<std::string> CFrameworkAnalyticsLevelContext::GetSpecialLevelName() const {
    const CSceneManagerBase* scenes = CSceneManagerBase::Instance.Get();
    // An ordinary level and a missing scene manager both give no name.
    if (scenes != nullptr && scenes->GetIsCurrentSceneSpecialLevel()) {
        return scenes->GetCurrentLevelName();
    }
    return std::nullopt;
}
