#pragma once
// What a page around the game (the browser build) and its tests read off a running game, as one
// line of JSON:
//
//     {"app_state": "WaitLevelFinish", "scene": "Level1", "coins": 60, "level_state": "Play",
//      "group_size": 12, "group_position": [1.5, 0.0, -3.25], "frames": 1200}
//
// `app_state` is null without an application core; `level_state`, `group_size` and
// `group_position` are null while no level of the game runs (the player's group position in
// world metres, x and z on the ground).

#include <string>

namespace engine {
class Runtime;
}

namespace game {

/// The status line of `runtime`'s game (see above).
std::string PageStatus(engine::Runtime& runtime);

}  // namespace game
