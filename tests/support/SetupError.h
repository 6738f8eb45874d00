#pragma once
// Loading a scene that should stop with a set-up error (library/FrameworkErrors.h), and reading
// the error's message.

#include <string>
#include <string_view>

#include "library/FrameworkErrors.h"
#include "support/TestApp.h"

namespace testing_support {

/// The message of the `CSetupError` that building `text` as a scene in `app`'s world raises
/// (the scene named `name`, from a file called `file_label`); "" when it builds without one.
inline std::string SetupErrorOf(TestApp& app, std::string_view text,
                                std::string_view file_label = "scene.json",
                                const std::string& name = "") {
    try {
        (void)app.World().LoadSceneFromText(text, file_label, name);
    } catch (const CSetupError& e) {
        return e.what();
    }
    return "";
}

}  // namespace testing_support
