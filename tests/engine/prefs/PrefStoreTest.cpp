/*
 * Runs the preference store through its public calls on real files in a temporary folder. Most
 * checks write in an inner scope, let that store be destroyed and open a second one on the same
 * path, so that the later reads have to come from the file. Covered this way are the three value
 * types, deletes, changes of type, exact float bits and awkward keys. The last test blocks the
 * folder instead and expects a store that works in memory. LogCapture objects live around the
 * calls whose error reports matter.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Compares floats by representation, since == calls -0.0F and 0.0F equal although their bits
// differ. Copying the bytes is the well-defined way to get at them.
std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Index 0 gives "f0", the key that the NaN check spells out.
std::string FloatKey(std::size_t i) {
    return std::string("f").append(std::to_string(i));
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pompon-prefs-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The "data" folder is not made here, so opening the store has to create it, and a test
        // can put something in its place first.
        file_ = dir_ / "data" / "prefs.db";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::unique_ptr<PrefStore> Open() { return PrefStore::Open({.file = file_}); }

    std::filesystem::path dir_;
    std::filesystem::path file_;
};

TEST_F(PrefStoreTest, ValuesOfEachTypeSurviveReopening) {
    {
        LogCapture capture;
        auto store = Open();
        EXPECT_EQ(store->Opening(), PrefStoreOpening::Created);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), file_);
        EXPECT_EQ(capture.Count(LogLevel::Error), 0);
        EXPECT_TRUE(store->SetInt("coins", 1250));
        EXPECT_TRUE(store->SetInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store->SetInt("max", std::numeric_limits<int>::max()));
        // 0.8 has no exact binary form, so the exact comparison after reopening would show a loss
        // of precision.
        EXPECT_TRUE(store->SetFloat("volume", 0.8F));
        EXPECT_TRUE(store->SetString("name", "Pompon"));
        EXPECT_TRUE(store->SetString("empty", ""));
        EXPECT_TRUE(store->SetInt("coins", 1300));  // overwrite with the same type
    }
    EXPECT_TRUE(std::filesystem::exists(file_));
    LogCapture capture;
    auto store = Open();
    EXPECT_EQ(store->Opening(), PrefStoreOpening::Opened);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(store->GetInt("coins"), 1300);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("volume"), 0.8F);
    EXPECT_EQ(store->GetString("name"), "Pompon");
    // An empty string is a stored value: the key exists, and the read gives "" and not the
    // default.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "absent"), "");
}

TEST_F(PrefStoreTest, DeletesAreCommitted) {
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0F);
        store->SetString("c", "3");
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_TRUE(store->DeleteKey("a"));
        // Deleting a key that does not exist counts as success.
        EXPECT_TRUE(store->DeleteKey("never there"));
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_TRUE(store->HasKey("b"));
    }
    {
        // The second store sees the single delete of the first; the third, below, sees the
        // delete-all and the write that followed it.
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetFloat("b"), 2.0F);
        EXPECT_TRUE(store->DeleteAll());
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_FALSE(store->HasKey("c"));
        // The store stays usable after a delete-all.
        EXPECT_TRUE(store->SetInt("d", 4));
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("d"), 4);
}

// Reads of a missing key, or of a key holding another type, give the caller's default.
TEST_F(PrefStoreTest, MissingOrOtherTypeReadsAsAbsent) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -7), -7);
    EXPECT_EQ(store->GetFloat("missing", 1.5F), 1.5F);
    EXPECT_EQ(store->GetString("missing", "none"), "none");

    store->SetInt("k", 5);
    // Reads do not convert: the int 5 is not returned as 5.0F or "5", the default is.
    EXPECT_EQ(store->GetFloat("k", -1.0F), -1.0F);
    EXPECT_EQ(store->GetString("k", "none"), "none");

    // A Set of another type replaces the value, also across a reopen.
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");
    store->SetFloat("k", 5.5F);
    // Closes the old store before the new one opens; the assignment alone would open the second
    // while the first was still there.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetString("k", "none"), "none");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k"), 5.5F);
}

TEST_F(PrefStoreTest, FloatsRoundTripBitExactly) {
    // Values that a detour through text, rounding or flushing small numbers to zero could change:
    // the sign of zero, the smallest denormal, both ends of the range and the infinities. 16777217
    // is 2^24 + 1, which a float cannot hold, so the value stored is 16777216.
    const std::vector<float> values = {
        0.1F,
        -0.0F,
        1.0F / 3.0F,
        16777217.0F,  // rounds to a float; the stored float must come back as is
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    {
        auto store = Open();
        for (std::size_t i = 0; i < values.size(); ++i) {
            ASSERT_TRUE(store->SetFloat(FloatKey(i), values[i]));
        }
    }
    auto store = Open();
    for (std::size_t i = 0; i < values.size(); ++i) {
        // 42 is not among the values, so a key that went missing shows up as a mismatch.
        EXPECT_EQ(Bits(store->GetFloat(FloatKey(i), 42.0F)), Bits(values[i]))
            << "value " << values[i];
    }

    // NaN cannot be stored; the previous value stays.
    LogCapture capture;
    EXPECT_FALSE(store->SetFloat("f0", std::nanf("")));
    EXPECT_TRUE(capture.Contains("NaN"));
    EXPECT_EQ(Bits(store->GetFloat("f0")), Bits(0.1F));
}

TEST_F(PrefStoreTest, OddKeysAndValuesAreKeptApart) {
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes: "a\0b"s has three characters, while a plain literal
    // would end at the zero and collide with "a". The others try SQL quoting, the LIKE wildcards,
    // a parameter name, letter case, bytes that are not UTF-8, the empty key and a very long one.
    const std::vector<std::string> keys = {
        ""s,
        "a"s,
        "a\0b"s,
        "A"s,
        "'"s,
        "\""s,
        "'); DELETE FROM prefs; --"s,
        "%"s,
        "_"s,
        "?1"s,
        "key with spaces\n\t"s,
        "ключ 鍵"s,
        "\xff\xfe not utf-8"s,
        std::string(10000, 'x'),
    };
    {
        auto store = Open();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // The value has a zero byte before the key's own text, so a value cut at the zero
            // would read "v" for every key, and two keys sharing a row would show the wrong text.
            ASSERT_TRUE(store->SetString(keys[i], "v\0"s + keys[i])) << i;
        }
    }
    auto store = Open();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i]), "v\0"s + keys[i]) << i;
    }
    // Neither the part after the zero byte nor the part up to and including it may match the key
    // "a\0b".
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("a\0"s));
    // Deleting "a" must take neither the longer key that starts with it nor its upper-case form.
    store->DeleteKey("a");
    EXPECT_TRUE(store->HasKey("a\0b"s));
    EXPECT_TRUE(store->HasKey("A"));
}

// The folder cannot be made (a file stands where it should be): the game still gets a store.
TEST_F(PrefStoreTest, WorksInMemoryWhenNoFileCanBeMade) {
    // The temporary stream closes at once and leaves a plain file named "data", so the folder of
    // that name cannot be made.
    std::ofstream(dir_ / "data") << "a file, not a folder";
    LogCapture capture;
    auto store = Open();
    EXPECT_EQ(store->Opening(), PrefStoreOpening::InMemory);
    EXPECT_FALSE(store->IsPersistent());
    // File still gives the path that was asked for, although nothing is stored there; IsPersistent
    // is what tells the two situations apart.
    EXPECT_EQ(store->File(), file_);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains((dir_ / "data").string()));
    EXPECT_TRUE(store->SetInt("coins", 10));
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("coins"));
}

}  // namespace
}  // namespace engine
