// The scene-information file: its exact layout, reading it back into the authored list, and
// files that change nothing.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "SceneManagerTestSupport.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using engine::LogLevel;
using scene_test::Regular;
using scene_test::SceneManagerTest;
using scene_test::SceneRun;
using scene_test::SceneSpec;
using scene_test::Special;

// Checks how a scene list travels to an XML file and back. The fixture builds a manager from one
// authored list and points its save folder at a temporary directory, so `file` has to name the
// path the manager derives for itself. Save and Load raise the matching flag before calling the
// handler, since the handler acts on that flag and lowers it again. Tests then compare the file
// byte for byte with one expected text, or change entries or the file and look at what a load
// leaves in the list.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// [start-up, L1 (at most 3, shown once), a nameless entry, "Party & Co" special].
std::vector<SceneSpec> AuthoredList() {
    // The start-up entry comes from the run, not from this list, so L1 sits at index 1, the
    // nameless entry at 2 and S1 at 3.
    SceneSpec l1 = Regular("L1");
    l1.max_showups = 3;
    l1.current_showups = 1;
    SceneSpec nameless{.name = std::nullopt, .in_build = false, .file_text = std::nullopt};
    return {l1, nameless, Special("S1", "Party & Co")};
}

// Compared byte for byte, so the indentation and the absence of a final newline count. An entry
// without a name has no SceneName element, an empty title is a self-closed element, and
// 2147483647, the largest 32-bit int, appears where no limit was set.
constexpr const char* kExpectedFile =
    R"(<?xml version="1.0" encoding="utf-8"?>
<CSceneInfoData xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <SceneConfigEntries>
    <CSceneConfigEntry>
      <SceneName>Startup</SceneName>
      <SceneType>Regular</SceneType>
      <MaxShowupCount>2147483647</MaxShowupCount>
      <CurrentShowupCount>0</CurrentShowupCount>
      <HumanReadableName />
    </CSceneConfigEntry>
    <CSceneConfigEntry>
      <SceneName>L1</SceneName>
      <SceneType>Regular</SceneType>
      <MaxShowupCount>3</MaxShowupCount>
      <CurrentShowupCount>1</CurrentShowupCount>
      <HumanReadableName />
    </CSceneConfigEntry>
    <CSceneConfigEntry>
      <SceneType>Regular</SceneType>
      <MaxShowupCount>2147483647</MaxShowupCount>
      <CurrentShowupCount>0</CurrentShowupCount>
      <HumanReadableName />
    </CSceneConfigEntry>
    <CSceneConfigEntry>
      <SceneName>S1</SceneName>
      <SceneType>Special</SceneType>
      <MaxShowupCount>2147483647</MaxShowupCount>
      <CurrentShowupCount>0</CurrentShowupCount>
      <HumanReadableName>Party &amp; Co</HumanReadableName>
    </CSceneConfigEntry>
  </SceneConfigEntries>
</CSceneInfoData>)";

class SceneInfoFileTest : public SceneManagerTest {
protected:
    // A manager created from `AuthoredList`, its file folder under a temporary folder.
    void SetUp() override {
        // The base fixture is set up before the run is built, and TearDown goes the other way
        // round.
        SceneManagerTest::SetUp();
        run = std::make_unique<SceneRun>(AuthoredList());
        run->Create();
        // An std::ofstream does not create folders, so the tests that write the file by hand need
        // AppData to exist.
        std::filesystem::create_directories(folder.Path() / "AppData");
        Manager().SaveLoadFolderPath = folder.Path().string();
        file = folder.Path() / "AppData" / "sceneinfo.xml";
    }
    void TearDown() override {
        // Without this reset the run would live until the fixture's destructor, past the base
        // class's TearDown.
        run.reset();
        SceneManagerTest::TearDown();
    }
    CSceneManagerBase& Manager() { return run->Manager(); }
    void Save() {
        Manager().EnableSaveSceneInfoToFile = true;
        Manager().HandleSaveSceneInfoToFile();
    }
    void Load() {
        Manager().EnableLoadSceneInfoFromFile = true;
        Manager().HandleLoadSceneInfoFromFile();
        // Checked for each load, so a missing or malformed file has to lower the flag too.
        EXPECT_FALSE(Manager().EnableLoadSceneInfoFromFile);
    }

    testing_support::TempDir folder;
    std::unique_ptr<SceneRun> run;
    std::filesystem::path file;
};

TEST_F(SceneInfoFileTest, WritesTheAuthoredListInItsLayout) {
    // The flag is still down here, so the handler must not write a file.
    Manager().HandleSaveSceneInfoToFile();
    EXPECT_FALSE(std::filesystem::exists(file));

    Save();
    EXPECT_EQ(ReadBytes(file), kExpectedFile);
    EXPECT_FALSE(Manager().EnableSaveSceneInfoToFile);
    EXPECT_TRUE(run->app.Logs().Has(LogLevel::Message,
                                    "SaveSceneInfoToFile Write Attempt: " + file.string()));
}

TEST_F(SceneInfoFileTest, ReadingCopiesEntriesByNameAndKeepsTitles) {
    Save();
    // The reference is read again after Load, which relies on loading to update entries in place.
    CSceneConfigEntry& l1 = Manager().SceneConfigEntries[1];
    l1.MaxShowupCount = 9;
    l1.CurrentShowupCount = 8;
    l1.SceneType = ESceneType::Bonus;
    Manager().SceneConfigEntries[3].HumanReadableName = "Renamed";

    Load();
    EXPECT_EQ(l1.MaxShowupCount, 3);
    EXPECT_EQ(l1.CurrentShowupCount, 1);
    EXPECT_EQ(l1.SceneType, ESceneType::Regular);
    EXPECT_EQ(Manager().SceneConfigEntries[3].HumanReadableName, "Renamed");
    // The working list shares its entries with the authored list.
    EXPECT_EQ(Manager().GetSortedSceneConfigEntry(1)->MaxShowupCount, 3);
    EXPECT_TRUE(
        run->app.Logs().Has(LogLevel::Message, "LoadSceneInfoFromFile Success: " + file.string()));
    // The file also holds the entry without a name, and that one must not be logged as an error.
    EXPECT_EQ(run->app.Logs().Count(LogLevel::Error), 0);
}

TEST_F(SceneInfoFileTest, AnEntryOfTheFileWithoutAMatchIsReported) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(file, std::ios::binary) << R"(<?xml version="1.0" encoding="utf-8"?>
<CSceneInfoData><SceneConfigEntries>
  <CSceneConfigEntry><SceneName>Ghost</SceneName><MaxShowupCount>1</MaxShowupCount></CSceneConfigEntry>
  <CSceneConfigEntry><SceneName>L1</SceneName><MaxShowupCount>5</MaxShowupCount></CSceneConfigEntry>
</SceneConfigEntries></CSceneInfoData>)";
    Load();
    EXPECT_TRUE(run->app.Logs().Has(LogLevel::Error,
                                    "Scene  Loaded from file not found on CurrentList Ghost"));
    // Ghost comes first in the file, yet L1 after it still receives its 5: an unmatched entry does
    // not end the load.
    EXPECT_EQ(Manager().SceneConfigEntries[1].MaxShowupCount, 5);
}

TEST_F(SceneInfoFileTest, MissingOrMalformedFileChangesNothing) {
    const std::string broken[] = {
        "",
        "<CSceneInfoData><SceneConfigEntries><CSceneConfigEntry>",
        "<CSceneInfoData><SceneConfigEntries><CSceneConfigEntry><SceneName>L1</SceneName>"
        "<MaxShowupCount>many</MaxShowupCount></CSceneConfigEntry></SceneConfigEntries>"
        "</CSceneInfoData>",
        "<CSceneInfoData><SceneConfigEntries><CSceneConfigEntry><SceneName>L1</SceneName>"
        "<SceneType>Secret</SceneType></CSceneConfigEntry></SceneConfigEntries>"
        "</CSceneInfoData>",
    };
    Load();  // no file yet
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        Load();
    }
    EXPECT_FALSE(run->app.Logs().Contains("LoadSceneInfoFromFile Success"));
    // Saving again shows that no broken file left a partial change: L1 still has its limit of 3
    // and its type Regular.
    Save();
    EXPECT_EQ(ReadBytes(file), kExpectedFile);
}

TEST_F(SceneInfoFileTest, FolderIsDerivedFromTheStreamingAssetsFolder) {
    // An empty folder path makes the next call derive one. That call also stores the result, so
    // the field is checked after it.
    Manager().SaveLoadFolderPath.clear();
    Manager().DataFolderNameInAssets = "Data";
    const std::string parent = run->app.Assets().Path().parent_path().string();
    EXPECT_EQ(Manager().GetSceneInfoFilePath("x.xml"), parent + "/Data/x.xml");
    EXPECT_EQ(Manager().SaveLoadFolderPath, parent);
}

}  // namespace
