#pragma once
// Tests that need what only a native process has. The suite also runs compiled to WebAssembly
// under node (the `web` preset), where a test cannot start a process (no fork, no exec), make a
// FIFO, or catch what the code writes to standard error (the module hands it to node). Such a
// test starts with SKIP_WITHOUT_NATIVE_PROCESS, which skips it there with the reason and does
// nothing in a native build.

#include <gtest/gtest.h>

namespace testing_support {

#ifdef __EMSCRIPTEN__
inline constexpr bool kUnderWebAssembly = true;
#else
inline constexpr bool kUnderWebAssembly = false;
#endif

}  // namespace testing_support

/// Skips the rest of the test under WebAssembly; `why` names what it needs ("starts the game as
/// a process", "makes a FIFO", ...). Use in a test body or a fixture's SetUp.
#define SKIP_WITHOUT_NATIVE_PROCESS(why)                                      \
    do {                                                                      \
        if (::testing_support::kUnderWebAssembly) {                           \
            GTEST_SKIP() << "native only: the test " << (why)                 \
                         << ", which a WebAssembly module under node cannot"; \
        }                                                                     \
    } while (false)

namespace testing_support {

/// The fixture of a test file whose every test starts the game as a process: each is skipped
/// under WebAssembly. (`class MyRunTest : public testing_support::GameProcessTest {};`)
class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override { SKIP_WITHOUT_NATIVE_PROCESS("starts the game as a process"); }
};

}  // namespace testing_support
