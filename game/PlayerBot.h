#pragma once
// A simple player for headless runs and tests: while a level is in play it steers the player's
// group toward the nearest absorbable neutral or loose pompon it notices (within 5 m; else toward
// the level's centre), and away from every larger group that is nearer than that group's own near
// threshold, re-aiming once a second, through the same finger on the joystick as the
// script's `stick` step. It follows the navigation mesh's path to the neutral, so buildings do
// not stop it.
//
//     game::PlayerBot bot;
//     while (bot.Step(input, runtime.GetClock().FrameCount() + 1, runtime) !=
//            game::PlayerBot::Status::LevelEnded) {
//         runtime.Frame();
//     }

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/StickGesture.h"

namespace engine {
class NavigationSystem;
class Runtime;
class ScriptedInput;
}  // namespace engine

namespace game {

class PlayerBot {
public:
    enum class Status {
        /// No level of the game is in play yet (menu, the first frame of a level), or play is
        /// over and the outcome not yet decided (the coins are paid out); the finger is up.
        Waiting,
        /// The finger steers the group this frame.
        Steering,
        /// The level it played has its outcome (or its scene went); the finger is up.
        LevelEnded,
    };

    /// A group the bot sees: where it stands, its size, and how near counts as near for it.
    struct Group {
        engine::Vec3 position{0.0F};
        int size = 0;
        float near_meter = 0.0F;
    };

    /// Reads the live level and schedules the finger for `frame` on `input`: down and dragged
    /// while the level plays, up once it has ended.
    Status Step(engine::ScriptedInput& input, std::int64_t frame, engine::Runtime& runtime);
    /// The finger goes up on `frame` (the end of a run that stops mid-level).
    static void Release(engine::ScriptedInput& input, std::int64_t frame,
                        engine::Runtime& runtime) {
        StickGesture::Release(input, frame, runtime);
    }

    /// The joystick direction for a group of `self_size` at `self` (world metres), joystick axes
    /// (x = world x, y = world z), length 1 or 0: away from every group in `others` larger than
    /// it and nearer than that group's `near_meter`, else toward the nearest of `neutrals`
    /// (along the mesh's path when `nav` has one), else toward `fallback`.
    static engine::Vec2 ChooseDirection(const engine::Vec3& self, int self_size,
                                        const std::vector<engine::Vec3>& neutrals,
                                        const std::vector<Group>& others,
                                        const engine::Vec3& fallback,
                                        engine::NavigationSystem* nav);

    /// The direction of the last steering step.
    engine::Vec2 LastDirection() const { return last_direction_; }

private:
    engine::Vec2 last_direction_{0.0F};
    // The first frame on which the bot aims again.
    std::int64_t next_aim_frame_ = 0;
    // The processor of the level being played (component instance id; 0 = none yet).
    int level_id_ = 0;
};

}  // namespace game
