/*
 * Checks the conversion between numbers and their XML text in both directions. Formatting is
 * compared with exact strings and then parsed back to the same value. Parsing is tried on accepted
 * and rejected spellings, where a rejected number must return false and leave the output variable
 * as it was.
 */
#include "engine/files/XmlValueText.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

namespace xt = engine::xml_text;

TEST(XmlValueTextTest, FloatsInShortestExactForm) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.1F, "0.1"},
        {90.0F, "90"},
        {1e-7F, "1e-07"},
        {-0.0F, "-0"},
        {0.0F, "0"},
        {123456792.0F, "123456792"},
        {1e20F, "1e+20"},
        {-2.5F, "-2.5"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {1.0F / 3.0F, "0.33333334"},
    };
    // The value must survive the round trip exactly, so 1/3 needs all eight digits of 0.33333334.
    // The sign bit is compared separately because -0 == 0 would hide a lost minus.
    for (const Case& c : cases) {
        EXPECT_EQ(xt::FormatFloat(c.value), c.text);
        float back = 0.0F;
        ASSERT_TRUE(xt::ParseFloat(c.text, back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
    }
    EXPECT_EQ(xt::FormatDouble(0.1), "0.1");
    // Widening 0.1F to double exposes its rounding error, so a float sent through FormatDouble
    // would lose its short form.
    EXPECT_EQ(xt::FormatDouble(static_cast<double>(0.1F)), "0.10000000149011612");
}

TEST(XmlValueTextTest, ParsingAcceptsSchemaFormsAndRejectsTheRest) {
    float f = -1.0F;
    for (const char* ok : {" 1.5", "+1.5", "1.5\n", "15e-1", "1.5E0", ".15e1"}) {
        f = 0.0F;
        EXPECT_TRUE(xt::ParseFloat(ok, f)) << ok;
        EXPECT_EQ(f, 1.5F) << ok;
    }
    EXPECT_TRUE(xt::ParseFloat("-INF", f));
    EXPECT_EQ(f, -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(xt::ParseFloat("NaN", f));
    EXPECT_TRUE(std::isnan(f));
    // Replaces the NaN left by the parse above, which would compare unequal even to itself. 1e39
    // is refused because it exceeds the largest float, about 3.4e38.
    f = 2.0F;
    for (const char* bad : {"", " ", "1,5", "1.5f", "+-1", "++1", "0x1p3", "1e39", "abc"}) {
        EXPECT_FALSE(xt::ParseFloat(bad, f)) << bad;
        EXPECT_EQ(f, 2.0F) << bad;
    }

    int i = 3;
    EXPECT_TRUE(xt::ParseInt(" +42 ", i));
    EXPECT_EQ(i, 42);
    // The two long numbers lie one step outside the 32-bit int range at either end, so they must
    // fail, not wrap.
    for (const char* bad : {"", "4.0", "1e3", "2147483648", "-2147483649", "+-1", "0x10"}) {
        EXPECT_FALSE(xt::ParseInt(bad, i)) << bad;
        EXPECT_EQ(i, 42) << bad;
    }

    bool b = false;
    EXPECT_TRUE(xt::ParseBool(" 1 ", b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(xt::ParseBool("false", b));
    EXPECT_FALSE(b);
    EXPECT_FALSE(xt::ParseBool("True", b));
    EXPECT_FALSE(xt::ParseBool("", b));
}

}  // namespace
