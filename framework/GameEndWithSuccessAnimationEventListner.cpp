/*
 * Forwards the animation's end to the application core, looked up at each call.
 */
#include "framework/GameEndWithSuccessAnimationEventListner.h"

#include "framework/AppBase.h"

void CGameEndWithSuccessAnimationEventListner::OnAnimationFinished() {
    if (CAppBase* app = CAppBase::Instance.Get()) {
        app->OnGameEndWithSuccessAnimationFinished();
    }
}
