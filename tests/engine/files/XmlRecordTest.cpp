/*
 * Checks that records are written as XML in an exact layout, read back to the same values, and
 * left untouched when the input is bad. Most tests send a record through ToXmlString or
 * WriteXmlFile and then compare the text or read it into a second record. SceneInfo and
 * kSceneInfoXml hold the same data in two forms, so a change to one needs the same change in the
 * other. Failed reads report through their result, failed writes through a false return and the
 * log.
 */
#include "engine/files/XmlRecord.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/files/XmlTestRecords.h"
#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TempDir.h"

namespace {

using files_test::CEverything;
using files_test::CGameObjectTransform;
using files_test::CInner;
using files_test::CSceneConfigEntry;
using files_test::CSceneInfoData;
using files_test::EPlain;
using files_test::ESceneType;
using testing::HasSubstr;

// Binary mode keeps line ends as they are stored, so comparisons are byte for byte. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller goes on to read it.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The exact text for SceneInfo(). The layout indents by two spaces, has no line feed after the
// last tag, and writes an empty string as a self-closed element with a space before the slash.
// Ampersands and angle brackets are escaped in text, double quotes are not.
constexpr const char* kSceneInfoXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<CSceneInfoData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
    "  <SceneConfigEntries>\n"
    "    <CSceneConfigEntry>\n"
    "      <SceneName>Level1</SceneName>\n"
    "      <SceneType>Regular</SceneType>\n"
    "      <MaxShowupCount>0</MaxShowupCount>\n"
    "      <CurrentShowupCount>0</CurrentShowupCount>\n"
    "      <HumanReadableName />\n"
    "    </CSceneConfigEntry>\n"
    "    <CSceneConfigEntry>\n"
    "      <SceneName>Bonus &amp; &lt;more&gt;</SceneName>\n"
    "      <SceneType>Bonus</SceneType>\n"
    "      <MaxShowupCount>3</MaxShowupCount>\n"
    "      <CurrentShowupCount>-2</CurrentShowupCount>\n"
    "      <HumanReadableName>Bonus \"round\"</HumanReadableName>\n"
    "    </CSceneConfigEntry>\n"
    "  </SceneConfigEntries>\n"
    "</CSceneInfoData>";

// Sets the name only. The other fields keep their defaults, which the expected text shows as
// Regular, 0, 0 and an empty readable name.
CSceneConfigEntry NamedEntry(const char* name) {
    CSceneConfigEntry entry;
    entry.SceneName = name;
    return entry;
}

// The second entry carries characters that need escaping, a negative number and an enumeration
// value other than the default, so the text comparison covers these as well.
CSceneInfoData SceneInfo() {
    CSceneInfoData info;
    info.SceneConfigEntries.push_back(NamedEntry("Level1"));
    info.SceneConfigEntries.push_back({.SceneName = "Bonus & <more>",
                                       .SceneType = ESceneType::Bonus,
                                       .MaxShowupCount = 3,
                                       .CurrentShowupCount = -2,
                                       .HumanReadableName = "Bonus \"round\""});
    return info;
}

TEST(XmlRecordWriteTest, RecordHasTheStoredFileLayout) {
    testing_support::TempDir folder;
    CSceneInfoData info = SceneInfo();
    EXPECT_EQ(engine::ToXmlString(info), kSceneInfoXml);

    std::filesystem::path file = folder.Path() / "sceneinfo.xml";
    ASSERT_TRUE(engine::WriteXmlFile(file, info));
    EXPECT_EQ(ReadBytes(file), kSceneInfoXml);
    // The text goes to a neighbouring file with ".tmp" added to the name first, and a successful
    // write must not leave that file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "sceneinfo.xml.tmp"));
}

TEST(XmlRecordWriteTest, ListRootIsArrayOfItsItemType) {
    // A plain list has no record name for its root, so the root is "ArrayOf" followed by the item
    // type. The numbers show the short float form: 0.1F is written as 0.1 without the extra digits
    // of its binary value, and 1e-7F as 1e-07.
    std::vector<CGameObjectTransform> transforms = {
        {.Name = "Root", .EulerAnglesDeg = {0.0F, 90.0F, 0.0F}, .LocalScale = {0.1F, 1.0F, 2.5F}},
        {.Name = "", .EulerAnglesDeg = {-0.5F, 1e-7F, 359.9F}, .LocalScale = {1.0F, 1.0F, 1.0F}},
    };
    EXPECT_EQ(engine::ToXmlString(transforms),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ArrayOfCGameObjectTransform "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
              "  <CGameObjectTransform>\n"
              "    <Name>Root</Name>\n"
              "    <EulerAnglesDeg>\n"
              "      <x>0</x>\n"
              "      <y>90</y>\n"
              "      <z>0</z>\n"
              "    </EulerAnglesDeg>\n"
              "    <LocalScale>\n"
              "      <x>0.1</x>\n"
              "      <y>1</y>\n"
              "      <z>2.5</z>\n"
              "    </LocalScale>\n"
              "  </CGameObjectTransform>\n"
              "  <CGameObjectTransform>\n"
              "    <Name />\n"
              "    <EulerAnglesDeg>\n"
              "      <x>-0.5</x>\n"
              "      <y>1e-07</y>\n"
              "      <z>359.9</z>\n"
              "    </EulerAnglesDeg>\n"
              "    <LocalScale>\n"
              "      <x>1</x>\n"
              "      <y>1</y>\n"
              "      <z>1</z>\n"
              "    </LocalScale>\n"
              "  </CGameObjectTransform>\n"
              "</ArrayOfCGameObjectTransform>");

    std::vector<CGameObjectTransform> none;
    EXPECT_THAT(engine::ToXmlString(none), HasSubstr("<ArrayOfCGameObjectTransform "));
    // An empty list still has its root with both namespace declarations; it is only closed at
    // once.
    EXPECT_THAT(engine::ToXmlString(none), HasSubstr("XMLSchema\" />"));
}

// Fills a record with values that a careless conversion would lose: the limits of the integer
// types, negative zero, the smallest denormal float, infinities, outer spaces and line breaks in
// text, multi-byte characters, and a null beside an empty string in Notes.
CEverything Everything() {
    CEverything e;
    e.Flag = true;
    e.Int = std::numeric_limits<int>::min();
    e.Long = std::numeric_limits<std::int64_t>::max();
    e.Float = 0.1F;
    e.Double = 0.1;
    e.Text = "  a <b> & \"c\" 'd'\n\tline two  \xC3\xA9\xE2\x82\xAC ";
    e.Note = "";
    e.Size = {-0.0F, std::numeric_limits<float>::denorm_min()};
    e.Position = {1e-7F, 3.4028235e38F, -123456.789F};
    e.Tint = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
              0.25F, 1.0F / 3.0F};
    e.Rotation = engine::QuatFromEulerDeg({10.0F, 20.0F, 30.0F});
    e.Type = static_cast<ESceneType>(3);  // no name: written as a number
    e.Plain = EPlain::Third;
    e.Inner = {.Count = 42, .Label = "inner"};
    e.Items = {{.Count = 1, .Label = ""}, {.Count = -1, .Label = "two"}};
    // Zero, a negative number and the largest int, so that list items meet the same extremes as
    // single fields.
    e.Numbers = {0, -5, std::numeric_limits<int>::max()};
    e.Words = {"", "x", " "};
    e.Bits = {true, false, true};
    e.Notes = {std::nullopt, "", "n"};
    e.Targets.resize(2);  // references are left out of XML records
    return e;
}

// Negative and positive zero compare equal, so the sign bit has to be compared on its own.
void ExpectSameBits(float a, float b) {
    EXPECT_EQ(std::signbit(a), std::signbit(b)) << a << " vs " << b;
    EXPECT_EQ(a, b);
}

// Writes the record, reads it into a fresh one, compares field by field and writes it again. The
// second text catches differences that the field comparisons do not look at.
TEST(XmlRecordRoundTripTest, EveryKindReadsBackAsWritten) {
    CEverything written = Everything();
    std::string xml = engine::ToXmlString(written);

    // Spot checks of the text forms that matter for stored files.
    EXPECT_THAT(xml, HasSubstr("<Flag>true</Flag>"));
    EXPECT_THAT(xml, HasSubstr("<Int>-2147483648</Int>"));
    EXPECT_THAT(xml, HasSubstr("<Long>9223372036854775807</Long>"));
    EXPECT_THAT(xml, HasSubstr("<Float>0.1</Float>"));
    EXPECT_THAT(xml, HasSubstr("<Double>0.1</Double>"));
    EXPECT_THAT(xml, HasSubstr("<Note />"));
    EXPECT_THAT(xml, HasSubstr("<x>-0</x>"));
    EXPECT_THAT(xml, HasSubstr("<x>INF</x>"));
    EXPECT_THAT(xml, HasSubstr("<Type>3</Type>"));
    // Third appears as 2, so this enumeration is stored by number, whereas ESceneType uses names
    // where a value has one.
    EXPECT_THAT(xml, HasSubstr("<Plain>2</Plain>"));
    EXPECT_THAT(xml, HasSubstr("<boolean>false</boolean>"));
    // A null item carries xsi:nil, which keeps it apart from an empty string when the list is read
    // back.
    EXPECT_THAT(xml, HasSubstr("<string xsi:nil=\"true\" />"));
    EXPECT_THAT(xml, HasSubstr("a &lt;b&gt; &amp; \"c\" 'd'"));
    // Targets holds two elements at this point, so their absence shows that the field is skipped
    // and not merely empty.
    EXPECT_THAT(xml, testing::Not(HasSubstr("Target")));

    CEverything read;
    // Differs from the written value, so a read that passed over the element would fail the
    // comparison below.
    read.Int = 99;
    engine::XmlReadResult result = engine::FromXmlString(xml, read);
    ASSERT_TRUE(result.loaded) << result.error;
    EXPECT_TRUE(result.error.empty());

    EXPECT_EQ(read.Flag, written.Flag);
    EXPECT_EQ(read.Int, written.Int);
    EXPECT_EQ(read.Long, written.Long);
    // Floating-point values are compared exactly, without a tolerance: the written digits must be
    // enough to restore the very same value.
    EXPECT_EQ(read.Float, written.Float);
    EXPECT_EQ(read.Double, written.Double);
    EXPECT_EQ(read.Text, written.Text);
    EXPECT_EQ(read.Note, written.Note);
    ExpectSameBits(read.Size.x, written.Size.x);
    ExpectSameBits(read.Size.y, written.Size.y);
    EXPECT_EQ(read.Position, written.Position);
    EXPECT_EQ(read.Tint, written.Tint);
    EXPECT_EQ(read.Rotation, written.Rotation);
    EXPECT_EQ(read.Type, written.Type);
    EXPECT_EQ(read.Plain, written.Plain);
    EXPECT_EQ(read.Inner.Count, 42);
    EXPECT_EQ(read.Inner.Label, "inner");
    ASSERT_EQ(read.Items.size(), 2U);
    EXPECT_EQ(read.Items[1].Count, -1);
    EXPECT_EQ(read.Items[1].Label, "two");
    EXPECT_EQ(read.Numbers, written.Numbers);
    EXPECT_EQ(read.Words, written.Words);
    EXPECT_EQ(read.Bits, written.Bits);
    EXPECT_EQ(read.Notes, written.Notes);
    // Writing what was read gives the same bytes.
    EXPECT_EQ(engine::ToXmlString(read), xml);
}

// NaN does not equal itself, so it cannot be part of the record that the previous test compares
// with EXPECT_EQ. It gets its own test with isnan, together with the lower limit of the 64-bit
// integer.
TEST(XmlRecordRoundTripTest, NaNAndLongMinimum) {
    CEverything written;
    written.Double = std::numeric_limits<double>::quiet_NaN();
    written.Long = std::numeric_limits<std::int64_t>::min();
    std::string xml = engine::ToXmlString(written);
    EXPECT_THAT(xml, HasSubstr("<Double>NaN</Double>"));
    CEverything read;
    ASSERT_TRUE(engine::FromXmlString(xml, read).loaded);
    EXPECT_TRUE(std::isnan(read.Double));
    EXPECT_EQ(read.Long, std::numeric_limits<std::int64_t>::min());
}

// An XML reader turns every carriage return it meets into a line feed, so one in a value must
// be written as a character reference to come back.
TEST(XmlRecordRoundTripTest, CarriageReturnsAndControlCharactersReadBackAsWritten) {
    for (const std::string text : {"a\rb", "\r\n", "end\r", "\r", "\x01\x1f\t\n"}) {
        CEverything written;
        written.Text = text;
        // The same text goes in as a list item too, so escaping is checked there as well as in a
        // plain field.
        written.Words = {text};
        const std::string xml = engine::ToXmlString(written);
        CEverything read;
        const engine::XmlReadResult result = engine::FromXmlString(xml, read);
        ASSERT_TRUE(result.loaded) << result.error;
        EXPECT_EQ(read.Text, text) << xml;
        EXPECT_EQ(read.Words, written.Words) << xml;
        EXPECT_EQ(engine::ToXmlString(read), xml);
    }
}

TEST(XmlRecordRoundTripTest, ListRootThroughAFile) {
    testing_support::TempDir folder;
    std::vector<CGameObjectTransform> written = {{.Name = "A", .EulerAnglesDeg = {1, 2, 3}},
                                                 {.Name = "B", .LocalScale = {4, 5, 6}}};
    std::filesystem::path file = folder.Path() / "hierarchy.xml";
    ASSERT_TRUE(engine::WriteXmlFile(file, written));
    // The list starts with a stale item. Reading must replace the content, giving two items and
    // not three.
    std::vector<CGameObjectTransform> read = {{.Name = "stale"}};
    engine::XmlReadResult result = engine::ReadXmlFile(file, read);
    ASSERT_TRUE(result.loaded) << result.error;
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].Name, "A");
    EXPECT_EQ(read[0].EulerAnglesDeg, engine::Vec3(1, 2, 3));
    // The first item never set its scale, so this is the default of 1 per axis, written out and
    // read back.
    EXPECT_EQ(read[0].LocalScale, engine::Vec3(1.0F));
    EXPECT_EQ(read[1].LocalScale, engine::Vec3(4, 5, 6));
}

// As another serialiser or a person might write it: a byte-order mark, CRLF line ends, tabs,
// everything on few lines, elements in another order, unknown elements (also one with the
// name of a list item inside an unknown element), missing elements, padded numbers.
TEST(XmlRecordReadTest, HandWrittenFileWithOtherWhitespaceAndUnknownElements) {
    const std::string xml =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        "<CEverything xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
        "\t<Unknown><Count>5</Count></Unknown>\r\n"
        "\t<Int>\t 12 \r\n</Int><Flag>1</Flag>\r\n"
        "<Text/><Note>  spaced  </Note>\r\n"
        "  <Position><z>3</z><x> +1.5 </x><extra>9</extra></Position>\n"
        "  <Type>Special</Type>\n"
        "  <Items>\n"
        "     <CInner><Label>first</Label><Comment>skip me</Comment></CInner>\n"
        "     <Other><CInner><Count>9</Count></CInner></Other>\n"
        "     <CInner>\n"
        "        <Count>2</Count>\n"
        "     </CInner>\n"
        "  </Items>\n"
        "  <Words><string>a</string><string></string><string/></Words>\n"
        "  <Numbers />\n"
        "</CEverything>\n";
    CEverything read;
    read.Long = 77;  // not in the file: becomes the type's default
    // The file has an empty Numbers element, so these two values must be gone after the read.
    read.Numbers = {1, 2};
    engine::XmlReadResult result = engine::FromXmlString(xml, read);
    ASSERT_TRUE(result.loaded) << result.error;

    // White space around a number is dropped, line ends included, while the spaces in Note below
    // are part of the text and stay.
    EXPECT_EQ(read.Int, 12);
    EXPECT_TRUE(read.Flag);
    EXPECT_EQ(read.Text, "");
    EXPECT_EQ(read.Note, "  spaced  ");
    // The axes come out of order and with an unknown element among them. "+1.5" is accepted with
    // its sign, and the missing y becomes 0.
    EXPECT_EQ(read.Position, engine::Vec3(1.5F, 0.0F, 3.0F));
    EXPECT_EQ(read.Type, ESceneType::Special);
    // Only direct children count as items. The CInner inside Other would have made a third item,
    // with a Count of 9.
    ASSERT_EQ(read.Items.size(), 2U);
    EXPECT_EQ(read.Items[0].Label, "first");
    EXPECT_EQ(read.Items[0].Count, 0);
    EXPECT_EQ(read.Items[1].Count, 2);
    EXPECT_EQ(read.Words, (std::vector<std::string>{"a", "", ""}));
    EXPECT_TRUE(read.Numbers.empty());
    EXPECT_EQ(read.Long, 0);
    // A missing element takes the default of its record, which for Tint is 1 in each channel and
    // not zero.
    EXPECT_EQ(read.Tint, engine::Color(1.0F));
    EXPECT_EQ(read.Inner.Count, 0);
}

TEST(XmlRecordReadTest, MissingFileIsReportedAsMissing) {
    testing_support::TempDir folder;
    CSceneInfoData info = SceneInfo();
    engine::LogCapture log;
    engine::XmlReadResult result = engine::ReadXmlFile(folder.Path() / "absent.xml", info);
    EXPECT_FALSE(result.loaded);
    // The flag sets an absent file apart from one that exists but cannot be used; the refused and
    // malformed files further down leave it false.
    EXPECT_TRUE(result.missing);
    EXPECT_THAT(result.error, HasSubstr("absent.xml: not found"));
    EXPECT_EQ(info.SceneConfigEntries.size(), 2U);
    // Absence is told only through the result: nothing is logged, and the record above keeps its
    // two entries.
    EXPECT_TRUE(log.Entries().empty());
}

// Something other than a regular file, or a file far larger than any record, is refused before
// it is read (a FIFO would block the read for ever).
TEST(XmlRecordReadTest, SpecialAndHugeFilesAreRefusedWithoutBlocking) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    testing_support::TempDir folder;
    const std::filesystem::path fifo = folder.Path() / "fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path huge = folder.Path() / "huge.xml";
    // The padding alone fills the limit, and the two tags add 16 + 17 = 33 bytes, which gives the
    // 16777249 bytes named in the expected reason.
    WriteBytes(huge, "<CSceneInfoData>" + std::string(engine::kMaxXmlFileBytes, ' ') +
                         "</CSceneInfoData>");
    const struct {
        std::filesystem::path file;
        const char* reason;
    } cases[] = {
        {fifo, "is a FIFO (named pipe), not a regular file"},
        {folder.Path(), "is a folder, not a regular file"},
        {"/dev/null", "is a character device, not a regular file"},
        {huge, "is 16777249 bytes, more than the limit of 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        // The child tries the read first, so a blocking open ends in a failed check and not in a
        // hanging run. Its exit code tells only whether the file was loaded, with 0 for a refusal,
        // so the read is repeated below to look at the error and the record.
        const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
            CSceneInfoData info;
            return engine::ReadXmlFile(c.file, info).loaded ? 1 : 0;
        });
        ASSERT_TRUE(child.finished) << "the read blocked";
        EXPECT_EQ(child.exit_code, 0);
        CSceneInfoData info = SceneInfo();
        const engine::XmlReadResult result = engine::ReadXmlFile(c.file, info);
        EXPECT_FALSE(result.loaded);
        EXPECT_FALSE(result.missing);
        EXPECT_THAT(result.error, HasSubstr(c.file.string() + ": " + c.reason));
        EXPECT_EQ(info.SceneConfigEntries.size(), 2U);
    }
}

// One input that must be refused. The name also becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores. Each of the message parts must occur in the
// error.
struct BadFile {
    const char* what;
    std::string xml;
    std::vector<std::string> message_parts;
};

// GoogleTest finds this function through the argument's type and then prints the short name in
// place of the raw struct.
void PrintTo(const BadFile& bad, std::ostream* os) {
    *os << bad.what;
}

class XmlRecordBadFileTest : public testing::TestWithParam<BadFile> {};

// The target starts out filled. After the failed read it must still write as kSceneInfoXml, so
// neither a cleared nor a partly filled record would pass.
TEST_P(XmlRecordBadFileTest, FailsWithAPlaceAndLeavesTheTargetAlone) {
    testing_support::TempDir folder;
    std::filesystem::path file = folder.Path() / "sceneinfo.xml";
    WriteBytes(file, GetParam().xml);

    CSceneInfoData info = SceneInfo();
    engine::XmlReadResult result = engine::ReadXmlFile(file, info);
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.missing);
    EXPECT_THAT(result.error, HasSubstr(file.string()));
    for (const std::string& part : GetParam().message_parts) {
        EXPECT_THAT(result.error, HasSubstr(part));
    }
    EXPECT_EQ(engine::ToXmlString(info), kSceneInfoXml);
}

// Puts the given elements into the second entry, behind a valid first one, so the reader has
// already accepted data when it meets the bad value. The second entry stands on the fifth line of
// the text, which the BadNumber case expects as ":5:".
std::string Entry(const std::string& inner) {
    return "<?xml version=\"1.0\"?>\n<CSceneInfoData>\n  <SceneConfigEntries>\n"
           "    <CSceneConfigEntry><SceneName>ok</SceneName></CSceneConfigEntry>\n"
           "    <CSceneConfigEntry>" +
           inner + "</CSceneConfigEntry>\n  </SceneConfigEntries>\n</CSceneInfoData>";
}

// Numbers between colons are the line of the fault, after the file path. The truncated text ends
// inside the first entry, with its tags still open. 2147483648 is one more than the largest 32-bit
// int, and an empty element is not read as 0. BadNumber also expects the path of elements down to
// the bad value.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlRecordBadFileTest,
    testing::Values(
        BadFile{"Malformed",
                "<?xml version=\"1.0\"?>\n<CSceneInfoData>\n  <A></B>\n",
                {":3:", "malformed XML"}},
        BadFile{"Truncated", std::string(kSceneInfoXml).substr(0, 300), {"malformed XML"}},
        BadFile{"Empty", "", {"malformed XML"}},
        BadFile{"WrongRoot",
                "<?xml version=\"1.0\"?>\n<CSceneInfo />",
                {":2:", "root element is <CSceneInfo>, expected <CSceneInfoData>"}},
        BadFile{"ListRootForRecord", "<ArrayOfCSceneConfigEntry />", {"expected <CSceneInfoData>"}},
        BadFile{"BadNumber",
                Entry("<MaxShowupCount>1x</MaxShowupCount>"),
                {":5:", "'1x' is not a valid int",
                 "CSceneInfoData/SceneConfigEntries/CSceneConfigEntry/MaxShowupCount"}},
        BadFile{"IntOverflow",
                Entry("<MaxShowupCount>2147483648</MaxShowupCount>"),
                {"'2147483648' is not a valid int"}},
        BadFile{"EmptyNumber", Entry("<CurrentShowupCount />"), {"'' is not a valid int"}},
        BadFile{"UnknownEnumName",
                Entry("<SceneType>Secret</SceneType>"),
                {"'Secret' is not a value of the enumeration", "SceneType"}}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

TEST(XmlRecordReadTest, BadValuesOfOtherKindsFailToo) {
    // Each line breaks one kind of value: 1e39 is beyond the largest float of about 3.4e38, 0x10
    // is hexadecimal, 9223372036854775808 is one past the 64-bit maximum, "1..2" has two points,
    // and "-" has no digits. The last two sit in nested values, so faults there must fail the
    // whole read too.
    const char* cases[] = {
        "<CEverything><Flag>yes</Flag></CEverything>",
        "<CEverything><Float>1e39</Float></CEverything>",
        "<CEverything><Double>0x10</Double></CEverything>",
        "<CEverything><Long>9223372036854775808</Long></CEverything>",
        "<CEverything><Size><y>1..2</y></Size></CEverything>",
        "<CEverything><Items><CInner><Count>-</Count></CInner></Items></CEverything>",
    };
    for (const char* xml : cases) {
        CEverything read;
        read.Text = "kept";
        engine::XmlReadResult result = engine::FromXmlString(xml, read, "web reply");
        EXPECT_FALSE(result.loaded) << xml;
        EXPECT_THAT(result.error, HasSubstr("web reply:1:")) << xml;
        EXPECT_EQ(read.Text, "kept");
    }
}

// Entities are expanded only for the five predefined ones and character references; a DTD
// that declares an external entity changes nothing.
TEST(XmlRecordReadTest, NoExternalEntities) {
    testing_support::TempDir folder;
    WriteBytes(folder.Path() / "secret.txt", "secret");
    // The entity x points to a real file with known content, so an expansion would show up in the
    // label. The references after it must still work: &#65; is "A" and &amp; is "&", which gives
    // "A&".
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE CInner [<!ENTITY x SYSTEM \"file://" +
                      (folder.Path() / "secret.txt").string() +
                      "\">]>\n<CInner><Label>&x;&#65;&amp;</Label></CInner>";
    CInner read;
    engine::XmlReadResult result = engine::FromXmlString(xml, read);
    ASSERT_TRUE(result.loaded) << result.error;
    // Leaves open what the unknown entity turns into. It only rules out the content of the file.
    EXPECT_THAT(read.Label, testing::Not(HasSubstr("secret")));
    EXPECT_THAT(read.Label, HasSubstr("A&"));
}

TEST(XmlRecordWriteFailureTest, FailedWriteLeavesThePreviousFileReadable) {
    testing_support::TempDir folder;
    std::filesystem::path file = folder.Path() / "sceneinfo.xml";
    CSceneInfoData info = SceneInfo();
    ASSERT_TRUE(engine::WriteXmlFile(file, info));

    // A folder where the temporary file would go makes the next write fail (even as root).
    std::filesystem::create_directory(folder.Path() / "sceneinfo.xml.tmp");
    CSceneInfoData changed;
    changed.SceneConfigEntries.push_back(NamedEntry("Changed"));
    engine::LogCapture log;
    EXPECT_FALSE(engine::WriteXmlFile(file, changed));
    // One failed write gives one error, and that error names the target file.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(file.string()));
    // The failed write must not clear away what stands at the temporary path.
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "sceneinfo.xml.tmp"));

    CSceneInfoData read;
    engine::XmlReadResult result = engine::ReadXmlFile(file, read);
    ASSERT_TRUE(result.loaded) << result.error;
    // The target still holds the first version, because the new text never got past the temporary
    // file.
    EXPECT_EQ(engine::ToXmlString(read), kSceneInfoXml);
}

TEST(XmlRecordWriteFailureTest, AFifoWhereTheTemporaryFileGoesIsRefusedWithoutBlocking) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    testing_support::TempDir folder;
    const std::filesystem::path file = folder.Path() / "sceneinfo.xml";
    CSceneInfoData info = SceneInfo();
    ASSERT_TRUE(engine::WriteXmlFile(file, info));
    // The FIFO is made after the first write, which itself needs the temporary path and must
    // succeed to leave a file worth keeping.
    ASSERT_EQ(::mkfifo((folder.Path() / "sceneinfo.xml.tmp").c_str(), 0600), 0);
    // Opening a FIFO for writing would wait for a reader, so a child process tries it first. Exit
    // code 0 means that the write was refused.
    const testing_support::ChildOutcome child = testing_support::RunInChild([&] {
        CSceneInfoData changed;
        return engine::WriteXmlFile(file, changed) ? 1 : 0;
    });
    ASSERT_TRUE(child.finished) << "the write blocked";
    EXPECT_EQ(child.exit_code, 0);

    engine::LogCapture log;
    CSceneInfoData changed;
    // Repeats the write in this process, where the capture can see the logged reason.
    EXPECT_FALSE(engine::WriteXmlFile(file, changed));
    EXPECT_TRUE(log.Contains("Could not write the XML file '" + file.string() + "'"));
    EXPECT_TRUE(log.Contains("is a FIFO (named pipe), not a regular file"));
    CSceneInfoData read;
    ASSERT_TRUE(engine::ReadXmlFile(file, read).loaded);
    EXPECT_EQ(engine::ToXmlString(read), kSceneInfoXml);
}

TEST(XmlRecordWriteFailureTest, MissingFolderIsAnError) {
    testing_support::TempDir folder;
    std::filesystem::path file = folder.Path() / "no" / "such" / "folder.xml";
    CInner inner;
    engine::LogCapture log;
    // The writer does not create missing parent folders. It logs the failure and leaves nothing at
    // the target path.
    EXPECT_FALSE(engine::WriteXmlFile(file, inner));
    EXPECT_TRUE(log.Contains("Could not write the XML file '" + file.string() + "'"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
