// Enumerations declared with their names, and the checks that keep names and values together.

#include <cstdint>
#include <span>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/core/EnumInfo.h"

namespace enum_info_test {

// Gaps, implicit successors, a negative value, a trailing comma and comments in the list.
ENGINE_ENUM(EShade, int,
            Dark,       // 0
            Light = 5,  // a gap
            Pale,       // 6, after Light
            Deep = -2,
            Deeper,  // -1, after Deep
            /* a comma, in a comment */ Bright = 40, );

// The names carry the values the compiler gave the enumerators, in declaration order.
static_assert(engine::EnumEntries<EShade>().size() == 6);
// These checks run at compile time, so a name that slips to another value stops the build. The
// gaps and the negative values matter here: a lookup that used the value as an index would fail on
// them.
static_assert(engine::EnumName(EShade::Dark) == "Dark");
static_assert(engine::EnumName(EShade::Light) == "Light");
static_assert(engine::EnumName(EShade::Pale) == "Pale");
static_assert(engine::EnumName(EShade::Deep) == "Deep");
static_assert(engine::EnumName(EShade::Deeper) == "Deeper");
static_assert(engine::EnumName(EShade::Bright) == "Bright");
// Entries keep the order of declaration, not of value: Pale is 6 but stands at index 2.
static_assert(engine::EnumEntries<EShade>()[2].name == "Pale");
static_assert(engine::EnumValue(engine::EnumEntries<EShade>(), "Pale") ==
              static_cast<std::int64_t>(EShade::Pale));

// A table written by hand, with texts that differ from the enumerator names, as used where a value
// has another spelling.
constexpr engine::EnumEntry kAllTexts[] = {{EShade::Dark, "dark"},     {EShade::Light, "light"},
                                           {EShade::Pale, "pale"},     {EShade::Deep, "deep"},
                                           {EShade::Deeper, "deeper"}, {EShade::Bright, "bright"}};
constexpr engine::EnumEntry kPaleMissing[] = {{EShade::Dark, "dark"},
                                              {EShade::Light, "light"},
                                              {EShade::Deep, "deep"},
                                              {EShade::Deeper, "deeper"},
                                              {EShade::Bright, "bright"}};

// The check runs where a table is written: a table without Pale does not pass.
static_assert(engine::NamesEveryValue<EShade>(kAllTexts));
static_assert(!engine::NamesEveryValue<EShade>(kPaleMissing));
// With a table as its first argument, EnumName reads the text from there and not from the declared
// names.
static_assert(engine::EnumName(kAllTexts, EShade::Deep) == "deep");
// No enumerator has the value 7, so the lookup falls back to the text given last.
static_assert(engine::EnumName(kAllTexts, static_cast<EShade>(7), "none") == "none");

// The same check as in the assertions above, run on tables that go wrong in different ways. Each
// table differs from a complete one in a single respect, so a failure points at one rule.
TEST(EnumInfo, TextTableMustNameEveryValueOnce) {
    // It has six rows, as many as there are enumerators, so comparing the counts alone would let
    // it pass.
    constexpr engine::EnumEntry kPaleTwiceLightMissing[] = {
        {EShade::Dark, "dark"}, {EShade::Pale, "pale"},     {EShade::Pale, "pale"},
        {EShade::Deep, "deep"}, {EShade::Deeper, "deeper"}, {EShade::Bright, "bright"}};
    // All six values are named properly here; the seventh row alone makes the table fail.
    constexpr engine::EnumEntry kStrayValue[] = {
        {EShade::Dark, "dark"},           {EShade::Light, "light"},   {EShade::Pale, "pale"},
        {EShade::Deep, "deep"},           {EShade::Deeper, "deeper"}, {EShade::Bright, "bright"},
        {static_cast<EShade>(7), "seven"}};
    constexpr engine::EnumEntry kEmptyText[] = {
        {EShade::Dark, "dark"}, {EShade::Light, ""},        {EShade::Pale, "pale"},
        {EShade::Deep, "deep"}, {EShade::Deeper, "deeper"}, {EShade::Bright, "bright"}};
    struct Case {
        const char* what;
        // The span only views a table, so the tables must outlive the cases. An empty span stands
        // for no table at all.
        std::span<const engine::EnumEntry> table;
        bool complete;
    };
    const Case cases[] = {
        {"every value once", kAllTexts, true},
        {"a value missing", kPaleMissing, false},
        {"a value twice, another missing", kPaleTwiceLightMissing, false},
        {"a value that is no enumerator", kStrayValue, false},
        {"an empty text", kEmptyText, false},
        {"no table", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(engine::NamesEveryValue<EShade>(c.table), c.complete);
    }
}

// The check works on the text of the list, so faulty lists can be tried here as plain strings
// without breaking the build.
TEST(EnumInfo, EnumeratorListsTheMacroAccepts) {
    struct Case {
        std::string_view list;
        bool valid;
    };
    // Values may fall as well as rise: "A, B = -3, C," gives 0, -3 and -2, and its trailing comma
    // is allowed. Two names for one value are not, even when one value is implicit. A value must
    // be a plain decimal number, so shifts, other names and hexadecimal are turned down.
    const Case cases[] = {
        {"A", true},
        {"A = 0, B = 1, C = 2", true},
        {"A, B = -3, C,", true},
        {"A = 1, B = 0", true},
        {"", false},
        {"A,, B", false},
        {"A, A", false},
        {"A, B = 0", false},  // two names for 0
        {"A = 1 << 2", false},
        {"A = B", false},
        {"A = 0x10", false},
        {"1A", false},
        {"A = ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(engine::enum_detail::IsValidList(c.list), c.valid);
    }
}

}  // namespace enum_info_test
