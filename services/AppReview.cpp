/*
 * Gates the store-review prompt behind one stored flag. Creation binds the review component and
 * seeds the flag. Both ask methods test it, forward to the component and then set it, and the
 * reset event clears it.
 */
#include "services/AppReview.h"

#include <string>

#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "library/FrameworkErrors.h"
#include "library/GameSubjects.h"
#include "library/ObserverArgs.h"
#include "library/PrefKeyManager.h"
#include "library/SOA.h"

void CAppReview::OnCreated() {
    Instance = this;
    engine::Component* component = AppReviewComponent.Get();
    if (component == nullptr) {
        return;
    }
    auto* review = dynamic_cast<IAppReview*>(component);
    if (review == nullptr) {
        throw CSetupError("CAppReview on " + Object().Path() + ": AppReviewComponent (" +
                          std::string(component->TypeName()) + " on " + component->Object().Path() +
                          ") does not implement IAppReview");
    }
    AppReview = review;
    int rated = 0;
    // Only the return value matters here: a stored 1 must survive, or the player would be asked
    // again after each creation.
    if (!CPrefKeyManager::GetKeyVal(AppRatedKey, rated)) {
        CPrefKeyManager::SetKeyVal(AppRatedKey, 0);
    }
}

void CAppReview::OnBeforeFirstFrame() {
    CSOA::Subscribe(CGameSubjects::ResetAllNonvolatileData, *this, true);
}

void CAppReview::AskForReview() {
    IAppReview* review = AppReview.Get();
    if (review == nullptr || !CanReview()) {
        return;
    }
    review->AskForReview();
    // Marked only after the call returns; if it throws, the flag stays 0 and a later request can
    // try again.
    OnAppReviewed();
}

void CAppReview::AskForReviewNow() {
    IAppReview* review = AppReview.Get();
    if (review == nullptr || !CanReview()) {
        return;
    }
    review->AskForReviewNow();
    OnAppReviewed();
}

void CAppReview::UpdateObserver(CObserverArgs& obj) {
    if (obj.Key == CGameSubjects::ResetAllNonvolatileData) {
        ResetNonvolatileData();
    }
}

bool CAppReview::CanReview() const {
    int rated = 0;
    // A missing key blocks the prompt just as 1 does, so `ResetNonvolatileData` must write 0 and
    // not delete the key.
    return CPrefKeyManager::GetKeyVal(AppRatedKey, rated) && rated == 0;
}

void CAppReview::OnAppReviewed() {
    CPrefKeyManager::SetKeyVal(AppRatedKey, 1);
}

void CAppReview::ResetNonvolatileData() {
    CPrefKeyManager::SetKeyVal(AppRatedKey, 0);
}

void CAppReview::OnFrame() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr || !runtime->GetInput().KeyboardAttached()) {
        return;
    }
    const engine::Input& in = runtime->GetInput();
    using engine::Key;
    // P must go down last, and keeping all three held asks once, not on every frame.
    if (in.KeyHeld(Key::LeftShift) && in.KeyHeld(Key::O) && in.KeyWentDown(Key::P)) {
        AskForReview();
    }
}
