/*
 * Maps each command to one call on the application core, after telling the global listener, and
 * checks recorded bytes before they become commands.
 */
#include "game/AppCommand.h"

#include "framework/AppBase.h"

namespace game {

std::function<void(AppCommand)> AppCommandListener;

void RunAppCommand(CAppBase& app, AppCommand command) {
    // Calling an empty std::function would throw.
    if (AppCommandListener) {
        AppCommandListener(command);
    }
    switch (command) {
        case AppCommand::Play:
            app.StartPlay();
            break;
        case AppCommand::Next:
            app.OnNextLevelClicked();
            break;
        case AppCommand::Multiplied:
            app.OnNextLevelWithWithMultipliedCoinClicked();
            break;
        case AppCommand::Restart:
            app.OnRestartClicked();
            break;
        case AppCommand::Skip:
            app.PassLevel();
            break;
    }
}

std::optional<AppCommand> AppCommandFromCode(std::uint8_t code) {
    // Play and Skip bound the range, so 0 and 6 give nullopt; a command numbered past Skip needs
    // this test widened.
    if (code < static_cast<std::uint8_t>(AppCommand::Play) ||
        code > static_cast<std::uint8_t>(AppCommand::Skip)) {
        return std::nullopt;
    }
    return static_cast<AppCommand>(code);
}

}  // namespace game
