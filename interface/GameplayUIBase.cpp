/*
 * Runs the game's screens: it switches the panels for menu, play and result, writes the counters,
 * and flies reward and bonus texts over the canvas. A reward is promised to the user data at
 * launch and settled by `OnRewardArrival` when its flight ends. A bonus text first plays out its
 * life controller, which then starts the flight through `OnBonusShowUp`. Flights and life
 * controllers report back through callbacks that hold a reference to this interface, not a raw
 * pointer. Panels may be left unset, while a missing widget that a method depends on raises
 * `CSetupError`.
 */
#include "interface/GameplayUIBase.h"

#include <charconv>
#include <string>

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineWait.h"
#include "engine/ui/UiCanvasFit.h"
#include "engine/ui/UiClipPlayer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "framework/GameManagerBase.h"
#include "framework/UserPersistentData.h"
#include "interface/EffectManagerBase.h"
#include "interface/IProgressBarController.h"
#include "interface/LifeController.h"
#include "interface/ObjectJumpTransformer.h"
#include "interface/ObjectVisibilityController.h"
#include "interface/RewardData.h"
#include "interface/TouchDragUI.h"
#include "interface/UIAnimations.h"
#include "library/FrameworkErrors.h"
#include "library/GameUtil.h"
#include "library/ObjectPoolingSystem.h"
#include "library/TickTock.h"

namespace {

// An unset or destroyed panel is passed over, so a scene may leave out screens it does not use.
void SetPanel(const engine::Ref<engine::SceneObject>& panel, bool on) {
    if (engine::SceneObject* obj = panel.Get()) {
        obj->SetActive(on);
    }
}

// The canvas point of a screen point: each axis scaled by canvas size over screen size.
engine::Vec2 ScreenToCanvas(const engine::Vec2& screen) {
    return engine::UiCanvasFit::WindowToCanvas(engine::Camera::ScreenSize(), screen);
}

}  // namespace

// ---- Creation and per-frame upkeep ----

void CGameplayUIBase::OnCreated() {
    Instance = this;
    // The camera comes first because the audio source is looked up on the camera's object. Without
    // a camera below this object, rewards that start at a world point raise a set-up error in
    // `MakeFlyingText`.
    Cam = Object().GetComponentInChildren<engine::Camera>();
    if (engine::Camera* cam = Cam.Get()) {
        mAudioSource = cam->Object().GetComponent<engine::AudioSource>();
    }
    HideTapAndDragIndicator();
    // These cached parts serve the colour overload of `PlayAchivementAnim`; the plain overload
    // looks them up at every call. A banner assigned after creation therefore reaches only the
    // plain one.
    if (engine::SceneObject* banner = AchivementObject.Get()) {
        AchivementObjectCache.mText = banner->GetComponentInChildren<engine::UiText>(true);
        AchivementObjectCache.mAnimation = banner->GetComponent<engine::UiClipPlayer>();
    }
}

void CGameplayUIBase::OnBeforeFirstFrame() {
    // The counter is optional: without a `CUIAnimations` on the total's object,
    // `SetMainMenuTotalCoins` writes the number directly.
    if (engine::UiText* total = MainMenuTotalCoins.Get()) {
        MainMenuTotalCoinsCounter = total->Object().GetComponent<CUIAnimations>();
    }
}

void CGameplayUIBase::OnFrame() {
    // Both force switches are applied every frame, so a panel that other code turns on is turned
    // off again by the next call.
    if (ForceFeverModeOff) {
        SetPanel(FeverModePanel, false);
    }
    if (ForceProgressBarOff) {
        SetPanel(ProgressBar, false);
    }
    // With the session count off, the counter follows the balance every frame and shows coins
    // credited by any route. With it on, the text changes only when `SetCoinCollected` is called.
    if (!ShowSessionCoinCountInGamePlay) {
        if (CUserPersistentData* user = UserData()) {
            Required(CollectedCoinsText, "CollectedCoinsText").Text =
                std::to_string(user->GetTotalCoins());
        }
    }
}

void CGameplayUIBase::OnAfterFrame() {
    if (SkipButtonHideEnabled) {
        SetPanel(SkipButton, false);
    }
}

// ---- Screens ----

void CGameplayUIBase::Init() {
    // The slider is checked before anything is written, and `SetGameResultText` checks its labels
    // before it writes, so a missing widget raises with the interface still unchanged.
    engine::UiSlider* fever = FeverModeSlider.Get();
    if (fever == nullptr) {
        ThrowNotSet("FeverModeSlider");
    }
    SetGameResultText("");
    fever->SetValue(0.0F);
    SetPanel(PanalGameEndWithSuccess, false);
    SetPanel(PanalGameEndWithFail, false);
}

void CGameplayUIBase::SetMainMenuPanels(bool with_gameplay) {
    // The texts first: they are the only part that can refuse (a widget not set).
    SetGameResultText("");
    DestroyWinParticles();
    SetPanel(MainMenuPanel, true);
    // The two main menu entries differ only here: the instant gameplay mode keeps the gameplay
    // panel on together with the menu.
    SetPanel(GamePlayPanel, with_gameplay);
    SetPanel(PanalGameEndWithSuccess, false);
    SetPanel(PanalGameEndWithFail, false);
    SetPanel(RestartPanel, false);
}

void CGameplayUIBase::EnterMainMenu() {
    SetMainMenuPanels(false);
}

void CGameplayUIBase::EnterMainMenuInstantGameplayMode() {
    SetMainMenuPanels(true);
}

// Restart and level switch share one screen: of the five main panels only the restart panel stays
// on. As in the main menu, the texts come first because they can raise an error.
void CGameplayUIBase::SetRestartMenuPanels() {
    SetGameResultText("");
    DestroyWinParticles();
    SetPanel(MainMenuPanel, false);
    SetPanel(GamePlayPanel, false);
    SetPanel(RestartPanel, true);
    SetPanel(PanalGameEndWithSuccess, false);
    SetPanel(PanalGameEndWithFail, false);
}

void CGameplayUIBase::EnterRestartMenu() {
    SetRestartMenuPanels();
}

void CGameplayUIBase::EnterLevelSwitchMenu() {
    SetRestartMenuPanels();
}

void CGameplayUIBase::ShowGamePlayUIs() {
    // The counter and the banner come before the panels: either can raise a set-up error, and then
    // no panel has been switched yet.
    SetCoinCollected();
    if (ShowGoodLuckAnim) {
        PlayAchivementAnim("Good Luck");
    }
    // The two result panels are not touched here; `Init` and the menu entries switch them off.
    SetPanel(MainMenuPanel, false);
    SetPanel(GamePlayPanel, true);
    if (engine::SceneObject* particles = ParticlesWinInstance.Get()) {
        // For good, not through the pool, and forgotten at once (the destruction itself waits
        // for the end of the frame), so the next win makes a new instance.
        particles->Destroy();
    }
    ParticlesWinInstance.Reset();
    SetPanel(RestartPanel, false);
}

void CGameplayUIBase::ShowGamePlayRunModeAddOnUIs(bool val) {
    if (CObjectVisibilityController* group = GamePlayPanelRunModeAddOnsVisibility.Get()) {
        group->SetIsVisibleAtGamePlay(val);
    }
}

void CGameplayUIBase::ShowFailUIs() {
    SetPanel(PanalGameEndWithSuccess, false);
    SetPanel(PanalGameEndWithFail, true);
    engine::Camera* cam = engine::Camera::Main();
    CEffectManagerBase* effects = CEffectManagerBase::EffectManagerBaseInstance.Get();
    // The fail panel is already up by now. The emoji is an extra that is left out when there is no
    // main camera or no effect manager.
    if (cam == nullptr || effects == nullptr) {
        return;
    }
    const engine::Transform& t = cam->GetTransform();
    // Both distances run along the camera's own axes, so the emoji lands at the same place in the
    // view however the camera is turned.
    const engine::Vec3 pos =
        t.Position() + t.Up() * FailEmojiUDistMeter + t.Forward() * FailEmojiCamDistaceMeter;
    if (engine::SceneObject* emoji = effects->StartFailEmojiEffect(pos)) {
        // Replaces the scale that `StartFailEmojiEffect` set; the emoji is already a child of the
        // camera, so this scale is relative to it. The setting comes from the registered
        // interface, or from this one when none is registered.
        const CGameplayUIBase* ui = Instance.Get() != nullptr ? Instance.Get() : this;
        emoji->GetTransform().SetLocalScale(ui->FailEmojiScale);
    }
}

void CGameplayUIBase::ShowWinUIs() {
    // The particles come before the panels: with no live instance, an unset `ParticlesWin` raises
    // here while both result panels are still as they were.
    InitWinParticles(WinParticlesRelToCam);
    SetPanel(PanalGameEndWithSuccess, true);
    SetPanel(PanalGameEndWithFail, false);
}

void CGameplayUIBase::InitWinParticles(bool rel_to_cam) {
    // A live instance is kept as it is, so a repeated call starts neither a second effect nor a
    // second follow routine.
    if (ParticlesWinInstance.Get() != nullptr) {
        return;
    }
    engine::SceneObject* tmpl = ParticlesWin.Get();
    if (tmpl == nullptr) {
        ThrowNotSet("ParticlesWin");
    }
    engine::SceneObject* particles =
        CGameUtil::Clone(tmpl, CObjectPoolingSystem::Instance.Get(), true);
    ParticlesWinInstance = particles;
    if (particles == nullptr) {
        return;
    }
    if (rel_to_cam) {
        StartRoutine(CrWinParticlesFollowCam(ParticlesWinInstance));
    } else {
        particles->GetTransform().SetPosition(ParticlesWinPos);
    }
}

// Places the particles in front of the main camera each frame until the follow time is over; after
// that they stay where they were last put. The reference is taken by value because the coroutine
// lives on after the call that started it, and it is looked up again each frame because the object
// may be destroyed in between, which ends the routine. A frame without a main camera only skips
// the move.
engine::Routine CGameplayUIBase::CrWinParticlesFollowCam(
    engine::Ref<engine::SceneObject> particles) {
    CTickTock watch;
    while (watch.Tock() <= kWinParticlesFollowCamSec) {
        engine::SceneObject* obj = particles.Get();
        if (obj == nullptr) {
            co_return;
        }
        if (engine::Camera* cam = engine::Camera::Main()) {
            const engine::Transform& t = cam->GetTransform();
            obj->GetTransform().SetPosition(t.Position() + t.Forward() * WinParticleDistFromCam);
        }
        co_await engine::NextFrame();
    }
}

// Read only when `InitWinParticles` makes an instance that does not follow the camera, so it must
// be set before `ShowWinUIs`; particles already on show do not move.
void CGameplayUIBase::SetWinParticlesPosition(const engine::Vec3& pos) {
    ParticlesWinPos = pos;
}

void CGameplayUIBase::DestroyWinParticles() {
    if (engine::SceneObject* particles = ParticlesWinInstance.Get()) {
        CGameUtil::Destroy(particles, CObjectPoolingSystem::Instance.Get());
    }
}

// ---- Achievements ----

void CGameplayUIBase::ShowAchivement(int successive_hit_count) {
    static const char* const kTexts[] = {"",        "Nice",       "Great",    "Perfect",
                                         "Awesome", "Incredible", "Wonderful"};
    // The count is the index into the texts: 3 shows "Perfect", 6 shows "Wonderful", and 9 falls
    // through to "Wonderful+3". A count of 0 still plays the banner, with an empty text.
    if (successive_hit_count >= 0 && successive_hit_count <= 6) {
        PlayAchivementAnim(kTexts[successive_hit_count]);
        return;
    }
    // Wide arithmetic: the most negative count must not overflow.
    PlayAchivementAnim("Wonderful+" +
                       std::to_string(static_cast<long long>(successive_hit_count) - 6));
}

void CGameplayUIBase::PlayAchivementAnim(const std::string& text) {
    engine::SceneObject* banner = AchivementObject.Get();
    if (banner == nullptr) {
        ThrowNotSet("AchivementObject");
    }
    auto* label = banner->GetComponentInChildren<engine::UiText>(true);
    auto* anim = banner->GetComponent<engine::UiClipPlayer>();
    if (label == nullptr || anim == nullptr) {
        throw CSetupError("CGameplayUIBase on '" + Object().Path() +
                          "': AchivementObject needs a UiText below it and a UiClipPlayer on it");
    }
    label->Text = text;
    // White is set on every call because the colour overload may have left its own colour on the
    // same label.
    label->TextColor = engine::Color(1.0F, 1.0F, 1.0F, 1.0F);
    // Stopping first cuts off a run still in progress, so each of several quick achievements gets
    // a run of its own.
    anim->Stop();
    anim->Play();
}

void CGameplayUIBase::PlayAchivementAnim(const std::string& text, const engine::Color& col) {
    engine::UiText* label = AchivementObjectCache.mText.Get();
    engine::UiClipPlayer* anim = AchivementObjectCache.mAnimation.Get();
    if (label == nullptr || anim == nullptr) {
        throw CSetupError("CGameplayUIBase on '" + Object().Path() +
                          "': AchivementObject had no UiText below it or no UiClipPlayer on it "
                          "when the interface was created");
    }
    label->Text = text;
    label->TextColor = col;
    anim->Stop();
    anim->Play();
}

// ---- Texts and counters ----

void CGameplayUIBase::SetGameResultText(const std::string& val) {
    // Both labels are resolved before either is written, so a missing one leaves both texts
    // unchanged.
    engine::UiText& success = Required(GameResultTextSuccess, "GameResultTextSuccess");
    engine::UiText& fail = Required(GameResultTextFail, "GameResultTextFail");
    success.Text = val;
    fail.Text = val;
}

void CGameplayUIBase::SetCoinCollected(int val) {
    engine::UiText& multiplied = Required(TextWinCointMultiplied, "TextWinCointMultiplied");
    engine::UiText& win_base = Required(TextWinCoinBaseValue, "TextWinCoinBaseValue");
    engine::UiText& loose_base = Required(TextLooseCoinBaseValue, "TextLooseCoinBaseValue");
    // A value of 12 shows 36 on the second line. The product is taken in `long long` because three
    // times a value above 715827882 no longer fits a 32-bit int.
    multiplied.Text = "Win 3X\n" + std::to_string(static_cast<long long>(val) * 3);
    win_base.Text = std::to_string(val);
    loose_base.Text = std::to_string(val);
}

// Unlike the overload with a value, which fills the result screens, this one refreshes the
// gameplay counter, from the game manager's session count or from the balance. When the chosen
// source is not there, the old text stays.
void CGameplayUIBase::SetCoinCollected() {
    engine::UiText& counter = Required(CollectedCoinsText, "CollectedCoinsText");
    if (ShowSessionCoinCountInGamePlay) {
        if (const CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
            counter.Text = std::to_string(manager->GetCoinCollected());
        }
        return;
    }
    if (const CUserPersistentData* user = UserData()) {
        counter.Text = std::to_string(user->GetTotalCoins());
    }
}

// Reads the balance itself and writes it at once; `SetMainMenuTotalCoins` shows the caller's
// number instead and may animate it.
void CGameplayUIBase::UpdateTotalCoins() {
    engine::UiText& total = Required(MainMenuTotalCoins, "MainMenuTotalCoins");
    if (const CUserPersistentData* user = UserData()) {
        total.Text = std::to_string(user->GetTotalCoins());
    }
}

void CGameplayUIBase::SetMainMenuTotalCoins(int val) {
    // The label is required even when the animated counter does the showing, so an unset one is
    // reported on both roads.
    engine::UiText& total = Required(MainMenuTotalCoins, "MainMenuTotalCoins");
    if (CUIAnimations* counter = MainMenuTotalCoinsCounter.Get()) {
        counter->AnimateCounterText(val);
        return;
    }
    total.Text = std::to_string(val);
}

void CGameplayUIBase::SetFeverModePercent(float val) {
    engine::UiSlider* fever = FeverModeSlider.Get();
    if (fever == nullptr) {
        ThrowNotSet("FeverModeSlider");
    }
    // Percent to fraction: 75 becomes 0.75. Values outside 0 to 100 are passed on without clamping
    // here.
    fever->SetValue(val * 0.01F);
}

void CGameplayUIBase::SetProgressPercent(float val) {
    engine::UiImage* fill = ImageProgressFill.Get();
    if (fill == nullptr) {
        ThrowNotSet("ImageProgressFill");
    }
    fill->SetFillAmount(val * 0.01F);
}

// The item count and name are optional widgets, skipped when unset, whereas `SetLevel` raises an
// error for a missing label.
void CGameplayUIBase::SetItemCount(int val) {
    if (engine::UiText* count = ItemCount.Get()) {
        count->Text = std::to_string(val);
    }
}

void CGameplayUIBase::SetItemName(const std::string& val) {
    if (engine::UiText* name = ItemName.Get()) {
        name->Text = val;
    }
}

void CGameplayUIBase::SetLevel(const std::string& level) {
    Required(LevelText, "LevelText").Text = level;
}

void CGameplayUIBase::ShowWeaponInventory() {
    SetPanel(WeaponInventroy, true);
}

void CGameplayUIBase::CloseWeaponInventory() {
    SetPanel(WeaponInventroy, false);
}

IProgressBarController* CGameplayUIBase::GetProgressBarController() const {
    return ProgressBarControllerObject.Get();
}

// ---- Tutorial indicators ----

void CGameplayUIBase::ShowHorizontalDragIndicator() {
    // The show methods log an unset indicator and carry on, so a missing tutorial hint does not
    // stop the game; the hide methods pass over it silently.
    if (engine::SceneObject* indicator = HorizontalDragIndicator.Get()) {
        indicator->SetActive(true);
        return;
    }
    engine::Log::Error("HorizontalDragIndicator is not assigned!");
}

void CGameplayUIBase::ShowHorizontalSwipeIndicator() {
    if (engine::SceneObject* indicator = HorizontalSwipeIndicator.Get()) {
        indicator->SetActive(true);
        return;
    }
    engine::Log::Error("HorizontalSwipeIndicator is not assigned!");
}

void CGameplayUIBase::ShowTapAndDragIndicator() {
    if (engine::SceneObject* indicator = TapAndDragIndicator.Get()) {
        indicator->SetActive(true);
        return;
    }
    engine::Log::Error("TapAndDragIndicator is not assigned!");
}

void CGameplayUIBase::HideHorizontalDragIndicator() {
    SetPanel(HorizontalDragIndicator, false);
}

void CGameplayUIBase::HideHorizontalSwipeIndicator() {
    SetPanel(HorizontalSwipeIndicator, false);
}

void CGameplayUIBase::HideTapAndDragIndicator() {
    SetPanel(TapAndDragIndicator, false);
}

// Sets the end points of the gesture without showing the indicator; `ShowTapAndDragIndicator` does
// that. An unset indicator is only logged, but one that lacks its `CTouchDragUI` is a set-up
// error.
void CGameplayUIBase::SetTapAndDragPositions(const engine::Vec3& tap_pos_world_space,
                                             const engine::Vec3& drag_end_pos_world_space) {
    engine::SceneObject* indicator = TapAndDragIndicator.Get();
    if (indicator == nullptr) {
        engine::Log::Error("TapAndDragIndicator is not assigned!");
        return;
    }
    auto* hand = indicator->GetComponent<CTouchDragUI>();
    if (hand == nullptr) {
        throw CSetupError("CGameplayUIBase on '" + Object().Path() +
                          "': TapAndDragIndicator has no CTouchDragUI");
    }
    hand->SetDragPositions(tap_pos_world_space, drag_end_pos_world_space);
}

// ---- Flying reward and bonus texts ----

void CGameplayUIBase::StartPointCollectAnim(const engine::Vec3& position, int reward,
                                            const engine::Vec3& screen_offset,
                                            bool play_reward_sound) {
    // All reward entries end in `StartFlyingReward` and differ in template, kind of start point,
    // delay and sound. The template's field name goes along so that an error can name the setting.
    StartFlyingReward(RewardText.Get(), "RewardText", ETextStart::WorldPoint, position, reward,
                      screen_offset, 0.0F, play_reward_sound);
}

void CGameplayUIBase::StartPointCollectAnimVeryImportant(const engine::Vec3& position, int reward,
                                                         const engine::Vec3& screen_offset) {
    StartFlyingReward(RewardTextVeryImportant.Get(), "RewardTextVeryImportant",
                      ETextStart::WorldPoint, position, reward, screen_offset, 0.0F, false);
}

void CGameplayUIBase::StartPointCollectAnimVeryImportant(const engine::Vec3& position, int reward,
                                                         const engine::Vec3& screen_offset,
                                                         float mid_delay) {
    StartFlyingReward(RewardTextVeryImportant.Get(), "RewardTextVeryImportant",
                      ETextStart::WorldPoint, position, reward, screen_offset, mid_delay, false);
}

void CGameplayUIBase::StartPointCollectAnimScreenSpace(const engine::Vec3& screen_space, int reward,
                                                       bool play_reward_sound) {
    // The offset is zero because `MakeFlyingText` applies offsets to world starts only.
    StartFlyingReward(RewardText.Get(), "RewardText", ETextStart::ScreenPoint, screen_space, reward,
                      engine::Vec3(0.0F), 0.0F, play_reward_sound);
}

void CGameplayUIBase::StartFlyingReward(engine::UiText* tmpl, const char* field, ETextStart start,
                                        const engine::Vec3& point, int reward,
                                        const engine::Vec3& screen_offset, float mid_delay,
                                        bool sound) {
    // Everything the flight needs is checked before anything is made.
    if (tmpl == nullptr) {
        ThrowNotSet(field);
    }
    if (RewardDestination.Get() == nullptr) {
        ThrowNotSet("RewardDestination");
    }
    // Only a negative amount is refused, before any text or promise exists; a reward of 0 still
    // flies, as "+0".
    if (reward < 0) {
        engine::Log::Warning("CGameplayUIBase on '" + Object().Path() + "': a reward of " +
                             std::to_string(reward) + " coins is refused; nothing flies");
        return;
    }
    // The last argument picks the starting size: a text from a screen point grows from nothing,
    // one from a world point starts at the template's scale.
    engine::SceneObject* text = MakeFlyingText(*tmpl, reward, start, point, screen_offset,
                                               start == ETextStart::ScreenPoint);
    if (text == nullptr) {
        return;
    }
    // Promised at once: whatever ends the flight, the coins are the player's.
    if (CUserPersistentData* user = UserData()) {
        // `MakeFlyingText` puts a `CRewardData` on every text it returns, so the lookup needs no
        // check. The stored result tells `OnRewardArrival` whether to settle a promise or to add
        // the coins afresh.
        text->GetComponent<CRewardData>()->Promised = user->PromiseCoins(reward);
    }
    StartRewardFlight(*text, mid_delay);
    // The sound comes last: a missing audio source raises an error, and by then the coins are
    // promised and the text is on its way.
    if (sound) {
        PlayRewardAudio();
    }
}

void CGameplayUIBase::StartBonusCollectAnim(const engine::Vec3& position, int reward,
                                            const engine::Vec3& screen_offset,
                                            bool play_reward_sound) {
    engine::UiText* tmpl = BonusText.Get();
    if (tmpl == nullptr) {
        ThrowNotSet("BonusText");
    }
    // The destination is used only later, in `OnBonusShowUp`; checking it here reports a missing
    // setting at the call rather than in the middle of the animation.
    if (BonusDestination.Get() == nullptr) {
        ThrowNotSet("BonusDestination");
    }
    // The amount is for display only: no step of the bonus route promises coins or adds them to
    // the balance.
    engine::SceneObject* text =
        MakeFlyingText(*tmpl, reward, ETextStart::WorldPoint, position, screen_offset, true);
    if (text == nullptr) {
        return;
    }
    // The callback holds a reference rather than `this`, because the text may outlive the
    // interface; in that case the callback does nothing.
    const engine::Ref<CGameplayUIBase> self(this);
    text->GetComponent<CLifeController>()->LifeTimeNotifier = [self](engine::SceneObject* obj) {
        if (CGameplayUIBase* ui = self.Get()) {
            ui->OnBonusShowUp(obj);
        }
    };
    if (play_reward_sound) {
        PlayRewardAudio();
    }
}

engine::SceneObject* CGameplayUIBase::MakeFlyingText(engine::UiText& tmpl, int reward,
                                                     ETextStart start, const engine::Vec3& point,
                                                     const engine::Vec3& screen_offset,
                                                     bool start_from_zero) {
    // A screen point is used as given, x and y only. A world point is projected through `Cam`, the
    // camera found below this object, which need not be the main camera.
    engine::Vec2 screen(point.x, point.y);
    if (start == ETextStart::WorldPoint) {
        const engine::Camera* cam = Cam.Get();
        if (cam == nullptr) {
            ThrowNotSet("Cam");
        }
        const engine::Vec3 projected = cam->WorldToScreenPoint(point);
        screen = engine::Vec2(projected.x, projected.y);
    }
    engine::SceneObject& source = tmpl.Object();
    engine::SceneObject* text =
        CGameUtil::Clone(&source, CObjectPoolingSystem::Instance.Get(), true);
    if (text == nullptr) {
        return nullptr;
    }
    text->AddComponent<CRewardData>()->Reward = reward;
    // The clone joins the template's parent before it is sized and placed, so that its position is
    // set under the same parent as the template's.
    text->SetParent(source.Parent(), false);
    const auto* source_rect = source.GetComponent<engine::UiRect>();
    if (auto* rect = text->GetComponent<engine::UiRect>(); rect != nullptr && source_rect) {
        rect->SetRectSize(source_rect->RectSize());
    }
    text->SetActive(true);
    if (auto* label = text->GetComponent<engine::UiText>()) {
        // Through a buffer: g++ 12 warns falsely (-Wrestrict) on "+" + std::to_string(...).
        char buf[16] = {'+'};
        // A 32-bit int takes at most 11 characters with its sign, so the buffer has room for the
        // plus as well; 25 gives "+25".
        const std::to_chars_result end = std::to_chars(buf + 1, buf + sizeof buf, reward);
        label->Text.assign(buf, end.ptr);
    }

    auto* life = text->AddComponent<CLifeController>();
    life->LifeTimeSec = kRewardTextLifeTimeSec;
    // The life controller must leave the text alone when its time is up: the jump flight still
    // needs it and disposes of it on arrival.
    life->DestroyObjectWhenFinished = false;
    life->ScaleTimeSec = kRewardTextScaleTimeSec;
    life->EndScale = engine::Vec3(1.0F);
    life->StartScale = start_from_zero ? engine::Vec3(0.0F) : source.GetTransform().LocalScale();

    engine::Random& random = engine::Runtime::Current()->GetRandom();
    // Each axis gets its own shift from 0 up to and including the maximum, which spreads texts
    // launched from the same point. Two separate statements fix the order of the draws; as
    // arguments of one call they could be evaluated in either order, swapping x and y for the same
    // random sequence.
    const int r1 = random.RangeInclusive(0, kRewardTextMaxShiftPx);
    const int r2 = random.RangeInclusive(0, kRewardTextMaxShiftPx);
    engine::Vec2 canvas =
        ScreenToCanvas(screen) + engine::Vec2(static_cast<float>(r1), static_cast<float>(r2));
    // The caller's offset is added after the conversion, so it counts in canvas units and does not
    // scale with the window; its z is ignored.
    if (start == ETextStart::WorldPoint) {
        canvas += engine::Vec2(screen_offset.x, screen_offset.y);
    }
    CObjectTransformer::SetPosition(*text, engine::Vec3(canvas.x, canvas.y, 0.0F));
    return text;
}

void CGameplayUIBase::StartRewardFlight(engine::SceneObject& text, float mid_delay) {
    auto* flight = text.AddComponent<CObjectJumpTransformer>();
    flight->TravelTimeSec = kRewardTextTravelTimeSec;
    flight->DestroyObjectWhenFinished = true;
    // The start is read from the text, so `MakeFlyingText` must have placed it already. The
    // destination is dereferenced unchecked because `StartFlyingReward` has just tested it.
    flight->StartPoint = CObjectTransformer::GetPosition(text);
    flight->EndPoint = CObjectTransformer::GetPosition(*RewardDestination.Get());
    flight->MidDelay = mid_delay;
    const engine::Ref<CGameplayUIBase> self(this);
    flight->LifeTimeNotifier = [self](engine::SceneObject* obj) {
        if (CGameplayUIBase* ui = self.Get()) {
            ui->OnRewardArrival(obj);
        }
    };
}

void CGameplayUIBase::OnRewardArrival(engine::SceneObject* text) {
    // A text without its record counts as 0 coins, and the display is still refreshed.
    CRewardData* data = text != nullptr ? text->GetComponent<CRewardData>() : nullptr;
    const int reward = data != nullptr ? data->Reward : 0;
    // The coins first: whatever the display does next, they are on the balance exactly once.
    if (CUserPersistentData* user = UserData()) {
        // `AddCoins` is the road for a text launched while there was no user data to take the
        // promise, or whose promise was not accepted.
        if (data != nullptr && data->Promised) {
            user->ReceivePromisedCoins(reward);
            data->Promised = false;
        } else {
            user->AddCoins(reward);
        }
    } else {
        engine::Log::Error("CGameplayUIBase: no persistent user data; " + std::to_string(reward) +
                           " coins were not credited");
    }
    // An unset counter raises an error here, but only after the coins have been credited.
    SetCoinCollected();
    // An unset destination is skipped, while one that is there without a clip player is a set-up
    // error.
    auto play = [this](engine::SceneObject* destination) {
        if (destination == nullptr) {
            return;
        }
        auto* anim = destination->GetComponent<engine::UiClipPlayer>();
        if (anim == nullptr) {
            throw CSetupError("CGameplayUIBase on '" + Object().Path() + "': reward destination '" +
                              destination->Path() + "' has no UiClipPlayer");
        }
        anim->Play();
    };
    // A filled list replaces the single destination for this animation only; the text itself flies
    // to `RewardDestination` in either case.
    if (!RewardDestinations.empty()) {
        for (const auto& destination : RewardDestinations) {
            play(destination.Get());
        }
        return;
    }
    play(RewardDestination.Get());
}

void CGameplayUIBase::OnBonusShowUp(engine::SceneObject* text) {
    engine::SceneObject* destination = BonusDestination.Get();
    // Checked again because the destination may have been destroyed while the text was still
    // scaling up.
    if (text == nullptr || destination == nullptr) {
        return;
    }
    auto* flight = text->AddComponent<CObjectJumpTransformer>();
    flight->TravelTimeSec = kRewardTextTravelTimeSec;
    flight->DestroyObjectWhenFinished = true;
    // The flight leaves from where the text stands now, and from here on the jump is responsible
    // for disposing of it.
    flight->StartPoint = CObjectTransformer::GetPosition(*text);
    flight->EndPoint = CObjectTransformer::GetPosition(*destination);
    const engine::Ref<CGameplayUIBase> self(this);
    flight->LifeTimeNotifier = [self](engine::SceneObject* obj) {
        if (CGameplayUIBase* ui = self.Get()) {
            ui->OnBonusArrival(obj);
        }
    };
}

void CGameplayUIBase::OnBonusArrival(engine::SceneObject* /*text*/) {
    // `StartBonusCollectAnim` does not check this setting, so a scene that flies bonus texts must
    // have it set by the time the first one lands.
    engine::UiClipPlayer* anim = BonusAnimation.Get();
    if (anim == nullptr) {
        ThrowNotSet("BonusAnimation");
    }
    anim->Play();
}

void CGameplayUIBase::PlayRewardAudio() {
    // With an empty clip list this is silent even without an audio source; with clips, a missing
    // source raises `CSetupError`.
    RewardEffect.PlayNext(mAudioSource.Get());
}

// ---- Helpers ----

CUserPersistentData* CGameplayUIBase::UserData() {
    // The game manager's user data takes precedence; the global instance serves when there is no
    // manager or it holds none. The result can still be null, so each caller checks it.
    if (const CGameManagerBase* manager = CGameManagerBase::Instance.Get()) {
        if (CUserPersistentData* user = manager->GetUserPersistentData()) {
            return user;
        }
    }
    return CUserPersistentData::Instance.Get();
}

void CGameplayUIBase::ThrowNotSet(const char* field) const {
    // Does not return: callers dereference the pointer they have just tested right after this
    // call, so it must keep throwing.
    throw CSetupError("CGameplayUIBase on '" + Object().Path() + "': " + field + " is not set");
}

engine::UiText& CGameplayUIBase::Required(const engine::Ref<engine::UiText>& ref,
                                          const char* field) const {
    // Looked up on each call instead of being kept, so a label destroyed meanwhile is reported as
    // not set rather than written to.
    engine::UiText* text = ref.Get();
    if (text == nullptr) {
        ThrowNotSet(field);
    }
    return *text;
}
