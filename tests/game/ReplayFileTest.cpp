// Recording files read back: a good one gives every field again (data files with their zero
// runs); an empty, foreign, truncated, damaged or other-version file is refused with a message
// that says which; `ReplaySession::Prepare` refuses other level content and a command line
// that contradicts the file, and restores the data snapshot into a fresh folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/input/ByteStream.h"
#include "engine/input/InputFrameCodec.h"
#include "game/CommandLine.h"
#include "game/ReplayFile.h"
#include "game/ReplayFolders.h"
#include "game/ReplaySession.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using game::ReplayFile;

// Builds one small recording in memory, from which the tests derive their files: encoded as it is,
// cut short, with one bit flipped, or with another version and a matching checksum. The first two
// tests pass the bytes straight to `Decode`; the next writes them to a temporary folder and goes
// through `ParseCommandLine` and `ReplaySession::Prepare`; the last stops at the parser. Expected
// values in the tests repeat what is set here, so a changed field has to be changed there too.
ReplayFile SmallRecording() {
    ReplayFile f;
    f.seed = 5;
    f.screen_width = 540;
    f.screen_height = 960;
    f.start_scene = "Startup";
    f.fixed_step_sec = 0.02F;
    f.max_frame_delta_sec = 0.1F;
    f.max_physics_steps = 8;
    f.content_fingerprint = 0x1234;
    // The explicit length 16 keeps the zero bytes: six letters, eight zeros, an x and a final
    // zero. Built from the literal alone, the string would end after SQLite and the zero run would
    // go untested.
    f.data = {{"prefs.db", std::string("SQLite\0\0\0\0\0\0\0\0x\0", 16)}, {"a/b.xml", "<r/>"}};
    engine::InputFrameWriter writer;
    for (int i = 0; i < 3; ++i) {
        writer.Write(engine::InputFrame{.delta_sec = 0.02}, f.frames);
    }
    f.frame_count = 3;
    f.end_game_time = 0.06;
    f.end_digest = 99;
    return f;
}

// Works on its own copy, so the caller's bytes stay usable for the next case. XOR with 0x10
// toggles one bit, so the byte is sure to differ: 0x05 becomes 0x15. `at` must lie inside the
// string.
std::string Flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

// `bytes` with its version set to `version` and the checksum made right again.
std::string OfVersion(std::string bytes, std::uint32_t version) {
    std::string v;
    engine::ByteWriter(v).U32(version);
    bytes.replace(8, 4, v);
    std::string sum;
    // The checksum is the last eight bytes and covers everything before them, the version
    // included, so it is computed after the version is replaced. With the old sum the file would
    // be refused as damaged, as the case with byte 9 flipped shows.
    engine::ByteWriter(sum).U64(game::Fnv1a64(std::string_view(bytes).substr(0, bytes.size() - 8)));
    bytes.replace(bytes.size() - 8, 8, sum);
    return bytes;
}

TEST(ReplayFileTest, GoodFileReadsBackEveryField) {
    const ReplayFile f = SmallRecording();
    std::string error;
    const std::optional<ReplayFile> g = ReplayFile::Decode(f.Encode(), error);
    ASSERT_TRUE(g.has_value()) << error;
    EXPECT_EQ(g->seed, 5U);
    EXPECT_EQ(g->screen_height, 960.0F);
    EXPECT_EQ(g->start_scene, "Startup");
    EXPECT_EQ(g->max_physics_steps, 8U);
    EXPECT_EQ(g->content_fingerprint, 0x1234U);
    ASSERT_EQ(g->data.size(), 2U);
    // Comparing whole strings covers the length too, so a zero run that came back shorter would
    // fail.
    EXPECT_EQ(g->data[0].bytes, f.data[0].bytes);
    EXPECT_EQ(g->data[1].path, "a/b.xml");
    EXPECT_EQ(g->frames, f.frames);
    EXPECT_EQ(g->frame_count, 3);
    EXPECT_EQ(g->end_game_time, 0.06);
    EXPECT_EQ(g->end_digest, 99U);
}

TEST(ReplayFileTest, BrokenFilesAreRefusedWithWhatIsWrong) {
    const std::string good = SmallRecording().Encode();
    const std::string size = std::to_string(good.size());
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    };
    // The cases pin the order of the checks. A wrong byte in the magic means a foreign file, while
    // a correct but short beginning counts as truncated. A bad checksum is reported before the
    // version is judged, so only `OfVersion` reaches the version message.
    const Case cases[] = {
        {"empty", "", "is empty (0 bytes), not a session recording"},
        {"another kind of file", "{\"scenes\": []}", "is not a session recording"},
        {"a byte of the magic changed", Flipped(good, 2), "is not a session recording"},
        {"truncated inside the magic", good.substr(0, 5), "is truncated: 5 bytes"},
        {"truncated after the header", good.substr(0, 20), "is truncated: 20 bytes"},
        {"truncated halfway", good.substr(0, good.size() / 2),
         "is truncated: it holds " + std::to_string(good.size() / 2) + " of its " + size},
        {"the last byte missing", good.substr(0, good.size() - 1), "is truncated"},
        {"a byte of the version changed", Flipped(good, 9), "is damaged: its checksum"},
        {"a byte of the seed changed", Flipped(good, 21), "is damaged: its checksum"},
        {"a byte of the frames changed", Flipped(good, good.size() - 30), "is damaged"},
        {"a byte of the checksum changed", Flipped(good, good.size() - 1), "is damaged"},
        {"another format version", OfVersion(good, 2),
         "was written in recording format version 2; this build reads version 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ReplayFile::Decode(c.bytes, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// `Prepare` of `--replay FILE` with `args` after it: the status and what it printed.
struct Prepared {
    int status = -1;
    std::string printed;
    game::CommandLine cl;
};

Prepared PrepareReplay(const std::filesystem::path& file, const std::filesystem::path& assets,
                       std::vector<std::string> args, game::ReplaySession& session) {
    // The fixed options go in front of the case's own. Together they must parse, because the
    // result is dereferenced right away; contradictions with the file are left for `Prepare` to
    // find.
    args.insert(args.begin(),
                {"--headless", "--replay", file.string(), "--assets", assets.string()});
    std::string error;
    Prepared p;
    p.cl = *game::ParseCommandLine(args, error);
    // Capturing starts after parsing, so `printed` holds what was written to standard error during
    // `Prepare` and nothing earlier.
    testing::internal::CaptureStderr();
    p.status = session.Prepare(p.cl);
    p.printed = testing::internal::GetCapturedStderr();
    return p;
}

TEST(ReplayFileTest, PrepareChecksTheFileAgainstContentAndCommandLine) {
    SKIP_WITHOUT_NATIVE_PROCESS("redirects standard error");
    testing_support::TempDir dir;
    dir.Write("assets/scenes.json", "{}");
    dir.Write("other/scenes.json", "{\"changed\": 1}");
    ReplayFile f = SmallRecording();
    std::string error;
    // Replaces the made-up 0x1234 by the fingerprint of the real `assets` folder; otherwise
    // good.ppr would be refused for its content. `other` holds a different scenes.json and so
    // plays the changed content.
    f.content_fingerprint = *game::FolderFingerprint(dir.Path() / "assets", error);
    const std::string good = f.Encode();
    dir.Write("good.ppr", good);
    dir.Write("damaged.ppr", Flipped(good, 40));

    struct Case {
        const char* name;
        const char* file;
        const char* assets;
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Status 1 goes with a file that is missing, damaged or recorded on other content; status 2
    // goes with a readable file that an option contradicts, such as --seed 6 against the recorded
    // 5.
    const Case cases[] = {
        {"other level content",
         "good.ppr",
         "other",
         {},
         1,
         "was recorded against other level content"},
        {"a damaged file", "damaged.ppr", "assets", {}, 1, "is damaged"},
        {"no file", "missing.ppr", "assets", {}, 1, "there is no such file"},
        {"another seed",
         "good.ppr",
         "assets",
         {"--seed", "6"},
         2,
         "was recorded with seed 5, not 6 (--seed)"},
        {"another first scene",
         "good.ppr",
         "assets",
         {"--scene", "WidgetGallery"},
         2,
         "was recorded with the first scene Startup, not WidgetGallery (--scene)"},
        {"another size",
         "good.ppr",
         "assets",
         {"--size", "100x100"},
         2,
         "a screen of 540x960 pixels, not 100x100 (--size)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::ReplaySession session;
        const Prepared p =
            PrepareReplay(dir.Path() / c.file, dir.Path() / c.assets, c.args, session);
        EXPECT_EQ(p.status, c.status);
        EXPECT_NE(p.printed.find(c.message), std::string::npos) << p.printed;
    }

    // The same seed and size as recorded are no contradiction; the data comes back.
    game::ReplaySession session;
    const Prepared p = PrepareReplay(dir.Path() / "good.ppr", dir.Path() / "assets",
                                     {"--seed", "5", "--size", "540x960"}, session);
    ASSERT_EQ(p.status, 0) << p.printed;
    EXPECT_EQ(p.cl.seed, 5U);
    EXPECT_EQ(p.cl.size->width, 540);
    // The folder is read from `p.cl`, which `Prepare` was given to work on. Binary mode keeps the
    // zero bytes unchanged for the comparison.
    std::ifstream prefs(std::filesystem::path(p.cl.data_dir) / "prefs.db", std::ios::binary);
    std::stringstream bytes;
    bytes << prefs.rdbuf();
    EXPECT_EQ(bytes.str(), f.data[0].bytes);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(p.cl.data_dir) / "a/b.xml"));
}

TEST(ReplayFileTest, OptionsThatDoNotGoWithAReplayAreRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // These refusals come from `ParseCommandLine` alone: the test creates no file, so the names
    // need not exist.
    const Case cases[] = {
        {{"--replay", "f", "--record", "g"}, "--record does not go with it"},
        {{"--headless", "--replay", "f", "--script", "play"}, "--script does not go with it"},
        {{"--headless", "--replay", "f", "--frames", "3"}, "--frames does not go with it"},
        {{"--replay", "f", "--data-dir", "d"}, "--data-dir does not go with it"},
        {{"--record"}, "--record needs a recording file"},
        {{"--replay", ""}, "--replay needs a recording file, not an empty value"},
    };
    for (const Case& c : cases) {
        // Labels the case by its last argument, so `args` must not be empty.
        SCOPED_TRACE(c.args.back());
        std::string error;
        EXPECT_FALSE(game::ParseCommandLine(c.args, error).has_value());
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // --screenshot with --at is accepted beside --replay, unlike the options above.
    std::string error;
    EXPECT_TRUE(
        game::ParseCommandLine({"--screenshot", "s.png", "--at", "1", "--replay", "f"}, error)
            .has_value())
        << error;
}

}  // namespace
