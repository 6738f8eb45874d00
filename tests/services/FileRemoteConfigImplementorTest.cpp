// The file-backed remote-config provider: its delay, the file's format, a missing and a
// malformed file, special, huge and outside files, and the road from the file to a publish
// through a game's manager.

#include "services/FileRemoteConfigImplementor.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/RemoteConfigManagerBase.h"
#include "services/RemoteConfigParamBase.h"
#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using Status = CFileRemoteConfigImplementor::ELoadStatus;
using testing_support::TestApp;

// Writes a config file into the test app's data folder, starts a load, runs frames until the delay
// has passed, and then checks the provider's status, the values it copies into a parameter set,
// and the log. StartLoad only schedules the work, so frames must run before a result can be read.
// LoadRemoteConfigData overwrites just the fields that an accepted file named, which is why the
// tests fill or inspect the parameter set around that call. The last test replaces the direct
// calls with a loaded scene, where a manager takes the provider's values and publishes them to an
// observer.
CFileRemoteConfigImplementor* AddProvider(TestApp& app, float delay_sec) {
    auto* provider =
        app.World().CreateObject("RemoteConfig")->AddComponent<CFileRemoteConfigImplementor>();
    provider->LoadDelaySec = delay_sec;
    return provider;
}

TEST(FileRemoteConfigImplementorTest, CallbackComesAfterTheDelayAndReadsTheFileThen) {
    TestApp app;
    CFileRemoteConfigImplementor* provider = AddProvider(app, 0.1F);
    app.RunFrames(3);
    // Recording frame numbers instead of a flag shows both when the callback came and that it came
    // once.
    std::vector<std::int64_t> called_in;
    provider->StartLoad([&] { called_in.push_back(service_test::CurrentFrame()); });
    // Written after the load started: the file is read when the delay is over.
    app.Data().Write("remote_config.json", R"({"CustomDimension2": 4})");

    // The load starts on frame 3, so this stops on frame 7, one short of the due frame 8.
    app.RunFrames(4);
    EXPECT_TRUE(called_in.empty());
    EXPECT_EQ(provider->Status(), Status::NotLoaded);
    app.RunFrames(4);
    // 0.1 s at the fixed 0.02 s step: five frames after the frame it started in.
    EXPECT_EQ(called_in, (std::vector<std::int64_t>{3 + 5}));
    EXPECT_EQ(provider->Status(), Status::Loaded);
    CRemoteConfigParamBase param;
    provider->LoadRemoteConfigData(param);
    EXPECT_EQ(param.CustomDimension2, 4);
}

TEST(FileRemoteConfigImplementorTest, ZeroDelayReadsOnTheNextFrameAndAStoppedLoadNeverCalls) {
    TestApp app;
    CFileRemoteConfigImplementor* provider = AddProvider(app, 0.0F);
    int calls = 0;
    provider->StartLoad([&] { ++calls; });
    // Even with no delay the callback does not run inside StartLoad, so a caller can finish its
    // own set-up first.
    EXPECT_EQ(calls, 0);
    app.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(provider->Status(), Status::NoFile);

    provider->LoadDelaySec = 1.0F;
    provider->StartLoad([&] { ++calls; });
    // One second is 50 frames, so 60 frames would be enough for the second callback had
    // deactivating the object not stopped the load.
    provider->Object().SetActive(false);
    app.RunFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST(FileRemoteConfigImplementorTest, FileContentsDecideWhatIsUsed) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        Status status;
        // Both ends of the int range load intact, and one step past either end rejects the file
        // instead of wrapping. The lowest value is written as -2147483647 - 1 because 2147483648
        // does not fit an int, so negating it would not give an int constant.
        int dim1, dim2, dim3;
        const char* experiment;
    };
    // Fields start at 10, 20, 30: what a load leaves alone keeps those values.
    const Case cases[] = {
        {"no file", nullptr, Status::NoFile, 10, 20, 30, ""},
        {"everything",
         R"({"ExperimentName": "big_pompon_b", "CustomDimension1": 1,
             "CustomDimension2": 0, "CustomDimension3": -1})",
         Status::Loaded, 1, 0, -1, "big_pompon_b"},
        {"some keys and unknown ones",
         R"({"CustomDimension3": 2147483647, "Colour": "red", "Nested": {"a": [1]}})",
         Status::Loaded, 10, 20, 2147483647, ""},
        {"lowest value", R"({"CustomDimension1": -2147483648})", Status::Loaded, -2147483647 - 1,
         20, 30, ""},
        {"empty object", "{}", Status::Loaded, 10, 20, 30, ""},
        {"not JSON", R"({"CustomDimension1": 1,)", Status::Rejected, 10, 20, 30, ""},
        {"empty file", "", Status::Rejected, 10, 20, 30, ""},
        {"root is a list", "[1, 2, 3]", Status::Rejected, 10, 20, 30, ""},
        {"name not a string", R"({"ExperimentName": 5, "CustomDimension1": 1})", Status::Rejected,
         10, 20, 30, ""},
        {"fraction", R"({"CustomDimension1": 1, "CustomDimension2": 2.5})", Status::Rejected, 10,
         20, 30, ""},
        {"too large", R"({"CustomDimension1": 2147483648})", Status::Rejected, 10, 20, 30, ""},
        {"too small", R"({"CustomDimension1": -2147483649})", Status::Rejected, 10, 20, 30, ""},
        {"text value", R"({"CustomDimension1": "3"})", Status::Rejected, 10, 20, 30, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app for each row gives it an empty data folder and its own log, so the error count
        // below belongs to this row alone.
        TestApp app;
        if (c.text != nullptr) {
            app.Data().Write("remote_config.json", c.text);
        }
        CFileRemoteConfigImplementor* provider = AddProvider(app, 0.0F);
        // No callback is passed: the load must finish and set its status without one.
        provider->StartLoad({});
        app.RunFrames(1);
        EXPECT_EQ(provider->Status(), c.status);

        CRemoteConfigParamBase param;
        param.CustomDimension1 = 10;
        param.CustomDimension2 = 20;
        param.CustomDimension3 = 30;
        // A rejected file is refused as a whole. In the "fraction" row CustomDimension1 is a valid
        // 1, yet it stays 10 because CustomDimension2 is 2.5.
        provider->LoadRemoteConfigData(param);
        EXPECT_EQ(param.CustomDimension1, c.dim1);
        EXPECT_EQ(param.CustomDimension2, c.dim2);
        EXPECT_EQ(param.CustomDimension3, c.dim3);
        EXPECT_EQ(provider->GetImplementorSpecificExperimentName(), c.experiment);

        const int errors = app.Logs().Count(LogLevel::Error);
        if (c.status == Status::Rejected) {
            EXPECT_EQ(errors, 1);
            EXPECT_TRUE(app.Logs().Contains((app.Data().Path() / "remote_config.json").string()));
            EXPECT_TRUE(app.Logs().Contains("the default values stay in force"));
        } else {
            // A missing file is a normal state and logs no error; unknown keys in a good file are
            // ignored just as quietly.
            EXPECT_EQ(errors, 0);
        }
    }
}

TEST(FileRemoteConfigImplementorTest, ALaterBadFileDropsTheValuesOfAnEarlierLoad) {
    TestApp app;
    app.Data().Write("tuning.json", R"({"ExperimentName": "a", "CustomDimension1": 3})");
    CFileRemoteConfigImplementor* provider = AddProvider(app, 0.0F);
    provider->FileName = "tuning.json";
    provider->StartLoad({});
    app.RunFrames(1);
    EXPECT_EQ(provider->GetImplementorSpecificExperimentName(), "a");

    app.Data().Write("tuning.json", "not json");
    // The same provider loads again, so what the first load stored must be cleared even though the
    // new file yields nothing to replace it.
    provider->StartLoad({});
    app.RunFrames(1);
    EXPECT_EQ(provider->Status(), Status::Rejected);
    EXPECT_EQ(provider->GetImplementorSpecificExperimentName(), "");
    CRemoteConfigParamBase param;
    provider->LoadRemoteConfigData(param);
    // A new parameter set starts at -1, so this shows that the 3 from the first load is no longer
    // handed out.
    EXPECT_EQ(param.CustomDimension1, -1);

    // A folder where the file should be cannot be read.
    std::filesystem::remove(app.Data().Path() / "tuning.json");
    std::filesystem::create_directory(app.Data().Path() / "tuning.json");
    // Clearing the log makes sure the message found below comes from the folder and not from the
    // malformed file before it.
    app.Logs().Clear();
    provider->StartLoad({});
    app.RunFrames(1);
    EXPECT_EQ(provider->Status(), Status::Rejected);
    EXPECT_TRUE(app.Logs().Contains("could not be read"));
}

// What sits in the data folder, or where the setting points, must not hang or flood the load,
// nor reach outside the folder; each case is refused with an error naming the file.
TEST(FileRemoteConfigImplementorTest, SpecialFilesHugeFilesAndNamesOutsideTheFolderAreRefused) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    testing_support::TempDir elsewhere;
    // This file is valid and holds 7. If the absolute path, the climbing name or the link were
    // followed, CustomDimension1 would become 7 instead of staying at -1.
    const std::filesystem::path outside =
        elsewhere.Write("remote_config.json", R"({"CustomDimension1": 7})");
    struct Case {
        const char* name;
        std::function<std::string(TestApp&)> make;  // sets up the data folder, returns FileName
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO",
         [](TestApp& app) {
             // Opening a FIFO for reading normally waits until something opens it for writing, and
             // nothing here does.
             EXPECT_EQ(::mkfifo((app.Data().Path() / "remote_config.json").c_str(), 0600), 0);
             return std::string("remote_config.json");
         },
         "is a FIFO (named pipe), not a regular file"},
        {"5 MB of brackets",
         [](TestApp& app) {
             // 5U << 20U is 5242880 bytes, five times the limit. The expected reason is the size,
             // so the file is refused for that and not for its unclosed brackets.
             app.Data().Write("remote_config.json", std::string(5U << 20U, '['));
             return std::string("remote_config.json");
         },
         "more than the limit of 1048576 bytes"},
        {"nested 200 deep",
         [](TestApp& app) {
             // The 200 lists are properly closed and sit inside the outer object, so depth is the
             // only thing wrong, and the valid 7 in front of them must not be used.
             app.Data().Write("remote_config.json", R"({"CustomDimension1": 7, "Deep": )" +
                                                        std::string(200, '[') +
                                                        std::string(200, ']') + "}");
             return std::string("remote_config.json");
         },
         "deeper than the limit of 128 levels"},
        {"an absolute name", [&](TestApp&) { return outside.string(); }, "is an absolute path"},
        {"a name that climbs out",
         [&](TestApp&) {
             // The name goes up one level and down into the other temporary folder, so it stays a
             // relative path and has to be caught by where it leads.
             return (std::filesystem::path("..") / outside.parent_path().filename() /
                     "remote_config.json")
                 .string();
         },
         "climbs out of the folder"},
        {"a link out of the folder",
         [&](TestApp& app) {
             // The name itself is plain and lies inside the data folder; only following the link
             // leaves it.
             std::filesystem::create_symlink(outside, app.Data().Path() / "linked.json");
             return std::string("linked.json");
         },
         "through a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        const std::string file_name = c.make(app);
        // Both the child process and the test itself run these steps, so the two perform the same
        // load.
        const auto load = [&] {
            CFileRemoteConfigImplementor* provider = AddProvider(app, 0.0F);
            provider->FileName = file_name;
            provider->StartLoad({});
            app.RunFrames(1);
            return provider;
        };
        // First in a child process: an open that blocks must fail the test, not hang it.
        const testing_support::ChildOutcome child = testing_support::RunInChild(
            [&] { return load()->Status() == Status::Rejected ? 0 : 1; });
        // An ASSERT ends the test at this point. Carrying on would repeat the blocking load in the
        // test process and hang the whole run.
        ASSERT_TRUE(child.finished) << "the load blocked";
        EXPECT_EQ(child.exit_code, 0);

        // Changes made in the child's memory are not visible here, so the load is repeated to
        // inspect the provider and the log. The child's error is not in this log either, which is
        // why exactly one is expected.
        CFileRemoteConfigImplementor* provider = load();
        EXPECT_EQ(provider->Status(), Status::Rejected);
        CRemoteConfigParamBase param;
        provider->LoadRemoteConfigData(param);
        EXPECT_EQ(param.CustomDimension1, -1);
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(app.Logs().Contains(c.reason));
        EXPECT_TRUE(app.Logs().Contains(file_name));
        EXPECT_TRUE(app.Logs().Contains("the default values stay in force"));
    }
}

/// A game's manager: takes the provider's values into the current set and publishes them
/// under the provider's experiment name.
class FileFedManager : public CRemoteConfigManagerBase {
    SCENE_COMPONENT(FileFedManager)
public:
    void LoadRemoteData() override {
        CRemoteConfigManagerBase::LoadRemoteData();
        // The values must be in the current set before PublishRemoteData runs, or observers would
        // receive the defaults.
        RemoteConfigImplementorIF->LoadRemoteConfigData(CurrentRemoteConfigParam);
        PublishRemoteData();
    }
    std::string GenerateExperimentName(const CRemoteConfigParamBase& /*param*/) override {
        return RemoteConfigImplementorIF->GetImplementorSpecificExperimentName();
    }
};

class FileRemoteConfigSceneTest : public service_test::ServiceHubTest {};

TEST_F(FileRemoteConfigSceneTest, ValuesFromTheFileArePublishedOnceAllowed) {
    service_test::RemoteConfigObserver observer;
    // Subscribing before the scene loads means that a publish made too early would be caught by
    // the empty check further down.
    CSOA::Subscribe(CGameSubjects::RemoteConfigDataLoaded, observer, false);
    TestApp app;
    app.Data().Write("remote_config.json",
                     R"({"ExperimentName": "fever_fast", "CustomDimension1": 6})");
    // The scene text names its components by type, so both types are registered before LoadScene
    // has to create them.
    app.Rt().Registry().Add<CFileRemoteConfigImplementor>();
    app.Rt().Registry().Add<FileFedManager>();
    app.LoadScene(R"({"objects": [{"name": "Services", "components": [
        {"type": "CFileRemoteConfigImplementor", "fields": {"LoadDelaySec": 0.2}},
        {"type": "FileFedManager", "fields": {"RemoteConfigProvider": "Services",
                                              "RemoteConfingEnabled": true}}]}]})");
    CRemoteConfigManagerBase* manager = CRemoteConfigManagerBase::Instance.Get();
    ASSERT_NE(manager, nullptr);
    // The 0.2 s delay is 10 frames at 0.02 s, so the file has been read well before frame 20.
    app.RunFrames(20);
    EXPECT_TRUE(observer.received.empty());  // publishing not allowed yet
    EXPECT_EQ(manager->GetRemoteConfigParam().CustomDimension1, 6);

    manager->SetCanPublishRemoteConfigData(true);
    app.RunFrames(2);
    // The values loaded while publishing was barred are held back, not lost: allowing it sends
    // them once, without a second load.
    ASSERT_EQ(observer.received.size(), 1U);
    EXPECT_EQ(observer.received[0].experiment_name, "fever_fast");
    EXPECT_EQ(observer.received[0].values.CustomDimension1, 6);
    // The file does not name this dimension, so the default travels with the publish.
    EXPECT_EQ(observer.received[0].values.CustomDimension2, -1);
}

}  // namespace
