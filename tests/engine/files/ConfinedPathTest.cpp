// File names from data stay inside their folder: lexically and through links.

#include "engine/files/ConfinedPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

// Runs ConfinePath on a table of names. A good name yields the joined path and an empty reason; a
// bad one yields no path and a reason that says why.
TEST(ConfinedPathTest, NamesInsideTheFolderPassAndEveryWayOutIsRefused) {
    // <tmp>/House is the folder; <tmp>/HouseYard beside it begins with the same letters.
    testing_support::TempDir tmp;
    const std::filesystem::path house = tmp.Path() / "House";
    tmp.Write("House/sub/b.json", "{}");
    tmp.Write("HouseYard/secret.json", "{}");
    // This link stays within House, so a name through it must pass: links are refused for where
    // they lead, not for being links.
    std::filesystem::create_directory_symlink(house / "sub", house / "inside");
    // The target's path begins with the same characters as the path of House, so a check by string
    // prefix alone would let yard/secret.json through.
    std::filesystem::create_directory_symlink(tmp.Path() / "HouseYard", house / "yard");
    std::filesystem::create_symlink(tmp.Path() / "HouseYard/secret.json", house / "secret.json");
    std::filesystem::create_symlink(tmp.Path() / "nothing.json", house / "dangling.json");
    struct Case {
        std::string name;
        const char* joined;  // relative to the folder; nullptr: refused
        // Only has to occur somewhere in the reported reason, so some rows give just a fragment.
        std::string reason;
    };
    // Dots are resolved before the name is judged: "./sub/../a.json" becomes "a.json", while
    // "sub/../../x.json" goes down one level and up two. "../House/a.json" is refused although it
    // would come back to the same folder. A file that does not exist yet may be named, as
    // new/folder/c.json shows. The NUL row passes a length of 3, since the string would otherwise
    // end at "a".
    const Case cases[] = {
        {"a.json", "a.json", ""},
        {"sub/b.json", "sub/b.json", ""},
        {"./sub/../a.json", "a.json", ""},
        {"new/folder/c.json", "new/folder/c.json", ""},
        {"inside/b.json", "inside/b.json", ""},
        {"", nullptr, "the file name is empty"},
        {std::string("a\0b", 3), nullptr, " holds a NUL character"},
        {"/etc/passwd", nullptr,
         "the file name '/etc/passwd' is an absolute path; it must be "
         "relative to the folder '" +
             house.string() + "'"},
        {"..", nullptr, "the file name '..' climbs out of the folder '" + house.string() + "'"},
        {"sub/../../x.json", nullptr, "climbs out of the folder"},
        {"../House/a.json", nullptr, "climbs out of the folder"},
        {".", nullptr, "the file name '.' names no file in the folder"},
        {"sub/", nullptr, "names no file in the folder"},
        {"yard/secret.json", nullptr,
         "leads out of the folder '" + house.string() + "' through a symbolic link (to '" +
             (tmp.Path() / "HouseYard/secret.json").string() + "')"},
        {"secret.json", nullptr, "through a symbolic link"},
        {"dangling.json", nullptr,
         "goes through the symbolic link '" + (house / "dangling.json").string() +
             "', which points to nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason = "old";
        const auto path = engine::ConfinePath(house, c.name, reason);
        if (c.joined != nullptr) {
            ASSERT_TRUE(path.has_value()) << reason;
            // The path keeps the name of a link inside the folder: inside/b.json is not rewritten
            // to sub/b.json.
            EXPECT_EQ(*path, house / c.joined);
            EXPECT_EQ(reason, "");
        } else {
            // The streamed text is evaluated only when the check fails, so the optional holds a
            // path whenever it is dereferenced.
            EXPECT_FALSE(path.has_value()) << path->string();
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

}  // namespace
