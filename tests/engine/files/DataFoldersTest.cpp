/*
 * Checks how the default folder for persistent data is chosen from the environment, and how that
 * folder is created. The path test swaps environment variables through ScopedEnv, which puts the
 * former values back at the end of each block. The creation tests work in a temporary folder and
 * look at both the returned flag and the log. Environment variables belong to the whole process,
 * so the guards must not outlive their block.
 */
#include "engine/files/DataFolders.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

// Sets or unsets an environment variable for the life of the object.
class ScopedEnv {
public:
    // Copies the old value before the change, because the pointer from getenv may no longer be
    // valid after setenv. A null value unsets the variable. The name is kept as a pointer only, so
    // it must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty optional means that the variable did not exist before. That differs from an empty
    // value, so it is unset again.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFoldersTest, DefaultPathFollowsXdgThenHomeThenTemp) {
    using engine::DataFolders;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("pompon-rally"), "/xdg/data/pompon-rally");
    }
    // Unset, empty and relative values are all passed over in favour of HOME. The cast gives the
    // three list elements one common type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        ScopedEnv home("HOME", "/home/player");
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("pompon-rally"),
                  "/home/player/.local/share/pompon-rally");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(DataFolders::DefaultPersistentDataPath("pompon-rally"),
                  std::filesystem::temp_directory_path() / "pompon-rally");
    }
}

TEST(DataFoldersTest, EnsurePersistentDataCreatesNestedFolders) {
    testing_support::TempDir temp;
    engine::DataFolders folders(temp.Path() / "a" / "b" / "data", "assets");
    EXPECT_EQ(folders.StreamingAssets(), "assets");
    ASSERT_TRUE(folders.EnsurePersistentData());
    EXPECT_TRUE(std::filesystem::is_directory(folders.PersistentData()));
    // Already there: still fine.
    EXPECT_TRUE(folders.EnsurePersistentData());
}

TEST(DataFoldersTest, EnsurePersistentDataReportsAFileInTheWay) {
    testing_support::TempDir temp;
    std::ofstream(temp.Path() / "file") << "x";
    engine::LogCapture log;
    // First the file stands at the folder's own path, then at the path of its parent. Each attempt
    // logs one error, hence the count of 2.
    for (const std::filesystem::path& blocked :
         {temp.Path() / "file", temp.Path() / "file" / "sub"}) {
        engine::DataFolders folders(blocked, "assets");
        EXPECT_FALSE(folders.EnsurePersistentData()) << blocked;
        EXPECT_TRUE(
            log.Contains("Could not create the persistent-data folder '" + blocked.string() + "'"))
            << blocked;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

}  // namespace
