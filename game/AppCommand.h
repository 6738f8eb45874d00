#pragma once
// The application-core operations a script calls directly (the main menu's play control, the
// result screen's buttons), in one place, so that a session recording can note each one and a
// replay can make the same call between the same two frames.

#include <cstdint>
#include <functional>
#include <optional>

class CAppBase;

namespace game {

/// An operation of the application core, by its number in a recording (never renumber).
enum class AppCommand : std::uint8_t {
    /// `StartPlay`: the main menu's play control.
    Play = 1,
    /// The result screen's buttons.
    Next = 2,
    Multiplied = 3,
    Restart = 4,
    Skip = 5,
};

/// Tells `listener` (when set) and calls the operation on `app`. May throw what the operation
/// throws.
void RunAppCommand(CAppBase& app, AppCommand command);

/// The command of a recorded number, or nullopt for a number that is none.
std::optional<AppCommand> AppCommandFromCode(std::uint8_t code);

/// Told of every `RunAppCommand` before it runs (a session recorder); empty by default.
extern std::function<void(AppCommand)> AppCommandListener;

}  // namespace game
