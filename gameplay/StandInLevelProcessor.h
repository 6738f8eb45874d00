#pragma once
// A level processor that stands in for the game's level play, so that the application core and
// the game manager can be driven through every road without the crowd gameplay: once play has
// lasted `LevelDurationSec` game seconds it hands out `RewardCoins` coins through the game
// manager's `CollectReward` (one flying reward, credited to the balance on arrival) and sets the
// level's outcome to `LevelOutcome`, a fail with `FailReason` when that is not negative.
//
// Put it on a level's scene object (tagged "Level", with a level object). It hands itself to
// the game manager (`CGameManagerBase::Instance`'s `LevelProcessor`) whenever its level becomes
// active, as the game's level object does when it makes its level the active one.

#include "engine/scene/Component.h"
#include "framework/GameManagerBase.h"
#include "framework/LevelProcessorBase.h"
#include "library/TickTock.h"

class CStandInLevelProcessor : public CLevelProcessorBase {
    SCENE_COMPONENT(CStandInLevelProcessor)
public:
    /// Per-scene setting: game seconds of play (from the start of play, `PrerunOnce`) before
    /// the level ends. 0 or less ends it on the first frame of play.
    float LevelDurationSec = 3.0F;
    /// Per-scene setting: the outcome set at the end (`Win` or `Fail`; `YetUndetermined` never
    /// ends the level).
    EEndGameState LevelOutcome = EEndGameState::Win;
    /// Per-scene setting: with `LevelOutcome` `Fail` and a value of 0 or more, the fail is set
    /// with this reason code (recorded by the error manager); negative: a plain fail.
    int FailReason = -1;
    /// Per-scene setting: coins handed out at the end (none when 0 or less).
    int RewardCoins = 10;

    /// Play has begun (`PrerunOnce`) and the level has not ended yet.
    bool IsPlaying = false;
    /// The level has ended (coins handed out, outcome set) since the last `StartLevel`.
    bool IsLevelEnded = false;
    /// Measures the play time from `PrerunOnce`.
    CTickTock PlayTimer;

    static void Bind(auto& b) {
        b.Field("LevelDurationSec", &CStandInLevelProcessor::LevelDurationSec)
            .Field("LevelOutcome", &CStandInLevelProcessor::LevelOutcome)
            .Field("FailReason", &CStandInLevelProcessor::FailReason)
            .Field("RewardCoins", &CStandInLevelProcessor::RewardCoins);
    }

    /// Clears the level's state: not playing, not ended.
    void StartLevel() override;
    /// Starts the play timer.
    void PrerunOnce() override;
    /// Ends the level once `LevelDurationSec` of play have passed.
    void RunLevel() override;
    /// Stops a level that is still playing (a skip or the end of the ending phase).
    void EndLevel() override;
    /// Stops a level that is still playing.
    void ReturnedToMainMenu() override;

protected:
    /// Hands this processor to the game manager.
    void OnEnabled() override;

private:
    void FinishLevel(CGameManagerBase& game);
};
