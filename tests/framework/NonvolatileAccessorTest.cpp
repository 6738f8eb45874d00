// XML record files: persistent-data reads and writes, missing and broken files, and the
// streaming-assets read through a request with each of its failure paths.

#include "framework/NonvolatileAccessor.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/GameObjectTransform.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

namespace {

using engine::LogLevel;
using testing_support::TestApp;
using Snapshot = std::vector<CGameObjectTransform>;

// Each record sets different fields and leaves the others at their defaults, so between them the
// two cover name, position, rotation and scale.
Snapshot TwoRecords() {
    return {{.Name = "Root", .Position = {1.0F, 2.0F, 3.0F}},
            {.Name = "Arm", .EulerAnglesDeg = {0.0F, 45.0F, 0.0F}, .LocalScale = {2, 2, 2}}};
}

// Checks that the optional holds a value and that there are two records before indexing, since
// either access would otherwise be undefined. The numbers are whole, so they survive the trip
// through text and can be compared exactly.
void ExpectTwoRecords(const std::optional<Snapshot>& read) {
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 2U);
    EXPECT_EQ((*read)[0].Name, "Root");
    EXPECT_EQ((*read)[0].Position, engine::Vec3(1, 2, 3));
    EXPECT_EQ((*read)[1].Name, "Arm");
    EXPECT_EQ((*read)[1].EulerAnglesDeg, engine::Vec3(0, 45, 0));
    EXPECT_EQ((*read)[1].LocalScale, engine::Vec3(2, 2, 2));
}

// The texts of the plain messages, in order.
std::vector<std::string> Messages(const engine::LogCapture& logs) {
    // Errors and warnings are left out, so a test can compare the full sequence of messages and
    // count the errors separately.
    std::vector<std::string> texts;
    for (const engine::LogEntry& e : logs.Entries()) {
        if (e.level == LogLevel::Message) {
            texts.push_back(e.text);
        }
    }
    return texts;
}

TEST(NonvolatileAccessorTest, WritesAndReadsInThePersistentDataFolder) {
    TestApp app;
    const std::string path = app.Data().Path().string() + "/hierarchy.xml";
    CNonvolatileAccessor<Snapshot> accessor;
    // Each TestApp starts without this file in its data folder, so the check must fail before the
    // first write.
    EXPECT_FALSE(accessor.IsExistRelative("hierarchy.xml"));
    ASSERT_TRUE(accessor.Write(TwoRecords(), "hierarchy.xml"));
    EXPECT_TRUE(accessor.IsExist(path));
    EXPECT_TRUE(accessor.IsExistRelative("hierarchy.xml"));
    // Four accessor calls have been made by now, yet just two messages are expected. The
    // comparison is exact, so a new message in any of these calls breaks it.
    EXPECT_EQ(Messages(app.Logs()),
              (std::vector<std::string>{"Read Attempt: " + path, "Read Attempt: " + path}));

    // Drops the messages above so that the next comparison sees those of `Read` alone.
    app.Logs().Clear();
    bool loaded = false;
    ExpectTwoRecords(accessor.Read("hierarchy.xml", loaded));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Messages(app.Logs()), std::vector<std::string>{"Read Attempt: " + path});

    // A second write replaces the file as a whole.
    ASSERT_TRUE(accessor.Write(Snapshot{{.Name = "Only"}}, "hierarchy.xml"));
    // The full path reaches the same file as the relative name used for writing.
    std::optional<Snapshot> read = accessor.ReadAbsoulte(path, loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(read->size(), 1U);
    EXPECT_EQ((*read)[0].Name, "Only");

    // A single record is a file root too.
    CNonvolatileAccessor<CGameObjectTransform> single;
    ASSERT_TRUE(single.Write({.Name = "One", .Position = {0, 1, 0}}, "one.xml"));
    std::optional<CGameObjectTransform> one = single.Read("one.xml", loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(one->Position, engine::Vec3(0, 1, 0));
    // Covers the whole test: no successful read, write or check may log an error.
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST(NonvolatileAccessorTest, AbsolutePathsAnywhere) {
    TestApp app;
    // A second temporary folder, so these paths cannot be confused with the persistent data
    // folder.
    testing_support::TempDir elsewhere;
    CNonvolatileAccessor<Snapshot> accessor;
    const std::filesystem::path path = elsewhere.Path() / "copy.xml";
    ASSERT_TRUE(accessor.WriteAbsolute(TwoRecords(), path));
    bool loaded = false;
    ExpectTwoRecords(accessor.ReadAbsoulte(path, loaded));
    EXPECT_TRUE(loaded);
    ExpectTwoRecords(accessor.Read(path.string(), loaded));  // an absolute name stands for itself

    // The folder "no" does not exist and is not created for the caller: the write returns false
    // and logs one error. As the count covers the whole test, it also shows that the calls above
    // logged none.
    EXPECT_FALSE(accessor.WriteAbsolute(TwoRecords(), elsewhere.Path() / "no" / "copy.xml"));
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 1);
}

TEST(NonvolatileAccessorTest, MissingFileIsNotLoadedWithoutAnError) {
    TestApp app;
    CNonvolatileAccessor<Snapshot> accessor;
    // Starts as true, so the false below must have been written by the accessor. The flag is set
    // on failure too, and callers need not reset it.
    bool loaded = true;
    EXPECT_FALSE(accessor.Read("absent.xml", loaded).has_value());
    EXPECT_FALSE(loaded);
    loaded = true;
    // The path exists but is no file, so testing for existence alone would not be enough. It is
    // treated like a missing file: no value, no error.
    EXPECT_FALSE(accessor.ReadAbsoulte(app.Data().Path(), loaded).has_value());  // a folder
    EXPECT_FALSE(loaded);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST(NonvolatileAccessorTest, BrokenFileIsNotLoadedAndNamedInAnError) {
    // One text for each way to fail: nothing at all, a document cut off before its closing tags,
    // well-formed XML with a different root, a word where a number belongs, and bytes that are not
    // XML.
    const std::vector<std::string> broken = {
        "",
        "<ArrayOfCGameObjectTransform><CGameObjectTransform>",
        "<?xml version=\"1.0\"?><CSceneInfoData />",
        "<ArrayOfCGameObjectTransform><CGameObjectTransform><Position><x>one</x></Position>"
        "</CGameObjectTransform></ArrayOfCGameObjectTransform>",
        "\xFF\xFE garbage",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        // A new application for each text starts with an empty log, so the error count belongs to
        // this text alone.
        TestApp app;
        app.Data().Write("broken.xml", text);
        CNonvolatileAccessor<Snapshot> accessor;
        bool loaded = true;
        EXPECT_FALSE(accessor.Read("broken.xml", loaded).has_value());
        EXPECT_FALSE(loaded);
        // Unlike a missing file, a file that is there but unreadable logs an error, exactly one,
        // starting its text with or containing the file name and a colon.
        ASSERT_EQ(app.Logs().Count(LogLevel::Error), 1);
        EXPECT_TRUE(app.Logs().Contains("broken.xml:"));
    }
}

TEST(NonvolatileAccessorTest, StreamingAssetReadTakesThePersistentDataFolder) {
    TestApp app;
    CNonvolatileAccessor<Snapshot> accessor;
    Snapshot shipped{{.Name = "Shipped"}};
    // This file goes to the assets folder only. The read that follows finds nothing, which shows
    // that it does not look there.
    app.WriteAsset("pose.xml", engine::ToXmlString(shipped));
    bool loaded = true;
    EXPECT_FALSE(accessor.ReadAbsoulteFromStreamingAsset("pose.xml", loaded).has_value());
    EXPECT_FALSE(loaded);

    // Now the same name exists in both folders. The shipped file holds one record and this one
    // two, so the record count tells which was read.
    ASSERT_TRUE(accessor.Write(TwoRecords(), "pose.xml"));
    ExpectTwoRecords(accessor.ReadAbsoulteFromStreamingAsset("pose.xml", loaded));
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(app.Logs().Has(LogLevel::Message,
                               "Read Attempt: " + (app.Data().Path() / "pose.xml").string()));
}

TEST(NonvolatileAccessorTest, WithoutARunningApplicationNothingIsReadOrWritten) {
    // Only the log is captured and no TestApp is made, so there is no application to supply a
    // persistent data folder.
    engine::LogCapture logs;
    CNonvolatileAccessor<Snapshot> accessor;
    bool loaded = true;
    EXPECT_FALSE(accessor.Read("hierarchy.xml", loaded).has_value());
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(accessor.Write(TwoRecords(), "pompon-never-written.xml"));
    EXPECT_FALSE(accessor.IsExistRelative("pompon-never-written.xml"));
    // If the missing folder were treated as empty text, folder plus "/" plus name would point into
    // the root of the file system. This makes sure nothing was put there.
    EXPECT_FALSE(std::filesystem::exists("/pompon-never-written.xml"));
    // One read, one write and one existence check make three errors. A missing application is
    // reported, whereas a missing file in a running one is not.
    EXPECT_EQ(logs.Count(LogLevel::Error), 3);
}

// ---- Reading through a request ----

TEST(NonvolatileAccessorTest, RequestReadOfAShippedFile) {
    TestApp app;
    const Snapshot written = TwoRecords();
    Snapshot copy = written;
    app.WriteAsset("pose.xml", engine::ToXmlString(copy));
    const std::string path = (app.Assets().Path() / "pose.xml").string();

    CNonvolatileAccessor<Snapshot> accessor;
    bool loaded = false;
    // The name is taken relative to the assets folder, as the path in the first message shows. No
    // request factory is set, so this goes through the accessor's default request.
    ExpectTwoRecords(accessor.ReadOnAndroid("pose.xml", loaded));
    EXPECT_TRUE(loaded);
    EXPECT_EQ(Messages(app.Logs()), (std::vector<std::string>{
                                        "Read Attempt On Android: " + path,
                                        "XYZW Next step is load stream",
                                        "XYZW Stream Data is Ok",
                                        "XYZW Deserialiazing Stream...",
                                        "XYZW Deserialized Stream success",
                                        "XYZW Deserialized Stream is ok",
                                    }));
}

TEST(NonvolatileAccessorTest, RequestReadOfAMissingFileIsAnHttpError) {
    TestApp app;
    const std::string path = (app.Assets().Path() / "absent.xml").string();
    CNonvolatileAccessor<Snapshot> accessor;
    bool loaded = true;
    // A failed file check is only noted as a message; the request is still made, and its outcome
    // decides. The failure shows up as messages with a reason, not as a logged error.
    EXPECT_FALSE(accessor.ReadOnAndroid("absent.xml", loaded).has_value());
    EXPECT_FALSE(loaded);
    EXPECT_EQ(Messages(app.Logs()),
              (std::vector<std::string>{
                  "Read Attempt On Android: " + path,
                  "Read Attempt On Android Failed, File not exist: " + path,
                  "XYZW Next step is load stream",
                  "XYZW Read Attempt downloadHandler Error",
                  "XYZW Read Attempt downloadHandler Error Reason: HTTP Error",
              }));
}

// The course of a scripted request: it finishes after `polls` polls; the error flags turn on
// after the first poll; the buffer is there or not, done or not.
struct SRequestScript {
    // With 1, the request is finished by the same poll that turns the error flags on, so the
    // failure is seen at the end and not while waiting.
    int polls = 1;
    bool http_error = false;
    bool network_error = false;
    bool has_buffer = true;
    // Not owned: the text has to outlive every request made from this script.
    const char* data = "";  // the bytes received (kept by the test)
    bool done = true;
    // The accessor owns the request, so a test cannot ask it for its count and passes in its own
    // counter instead.
    int* poll_count = nullptr;  // counts the polls where a test wants to see them
};

class CScriptedRequest final : public IStreamingAssetRequest {
public:
    // Copies the script, but the buffer still points at the test's text.
    explicit CScriptedRequest(const SRequestScript& script)
        : script_(script), buffer_{.Data = script.data, .IsDone = script.done} {}
    void Send() override {}
    void Poll() override {
        ++polled_;
        if (script_.poll_count != nullptr) {
            ++*script_.poll_count;
        }
    }
    // With `polls` at 3 it reports 0.5 after the first and second poll and 1.0 from the third on.
    float DownloadProgress() const override { return polled_ >= script_.polls ? 1.0F : 0.5F; }
    // Stays false until the first poll, so a caller that checks before polling sees no error yet.
    bool IsHttpError() const override { return polled_ > 0 && script_.http_error; }
    bool IsNetworkError() const override { return polled_ > 0 && script_.network_error; }
    // Points into this request, so it is valid only as long as the request lives. Whether the
    // buffer is done is set by the script and does not depend on the progress.
    const SDownloadBuffer* DownloadBuffer() const override {
        return script_.has_buffer ? &buffer_ : nullptr;
    }

private:
    SRequestScript script_;
    SDownloadBuffer buffer_;
    int polled_ = 0;
};

TEST(NonvolatileAccessorTest, RequestFailuresGiveTheirMessagesAndNoRecord) {
    const std::string kError = "XYZW Read Attempt downloadHandler Error";
    const std::string kReason = "XYZW Read Attempt downloadHandler Error Reason: ";
    struct Case {
        const char* name;
        SRequestScript request;
        std::vector<std::string> after_attempt;  // messages after "Read Attempt On Android"
        int errors;
    };
    Snapshot valid = TwoRecords();
    // Declared before the cases because they keep a bare pointer to its characters; a temporary
    // string would leave that pointer dangling.
    const std::string valid_xml = engine::ToXmlString(valid);
    // With 3 polls an error appears at progress 0.5, so waiting stops with a single message. With
    // 1 poll the progress is already 1.0, so the buffer checks run and every reason that applies
    // is listed, here both the HTTP error and the missing buffer. An empty buffer skips "Stream
    // Data is Ok" but is still parsed, and that parse logs the error.
    const std::vector<Case> cases = {
        {"network error while waiting",
         {.polls = 3, .network_error = true},
         {"XYZW Read Attempt HTTP or Network Error"},
         0},
        {"HTTP error while waiting",
         {.polls = 3, .http_error = true},
         {"XYZW Read Attempt HTTP or Network Error"},
         0},
        {"HTTP error at the end, no buffer",
         {.http_error = true, .has_buffer = false},
         {"XYZW Next step is load stream", kError, kReason + "HTTP Error",
          kReason + "downloadHandler null"},
         0},
        {"no buffer",
         {.has_buffer = false},
         {"XYZW Next step is load stream", kError, kReason + "downloadHandler null"},
         0},
        {"buffer not done",
         {.data = valid_xml.c_str(), .done = false},
         {"XYZW Next step is load stream", kError, kReason + "downloadHandler isnotdone"},
         0},
        {"empty buffer",
         {.data = ""},
         {"XYZW Next step is load stream", "XYZW Deserialiazing Stream..."},
         1},
        {"corrupt bytes",
         {.data = "<ArrayOfCGameObjectTransform><Name>"},
         {"XYZW Next step is load stream", "XYZW Stream Data is Ok",
          "XYZW Deserialiazing Stream..."},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp app;
        // The file really exists with valid content. That keeps the "File not exist" message out
        // of the sequence, and shows that a failed request does not fall back to the file.
        app.WriteAsset("pose.xml", valid_xml);
        const std::filesystem::path path = app.Assets().Path() / "pose.xml";
        CNonvolatileAccessor<Snapshot> accessor;
        std::filesystem::path requested;
        // Replaces the real request with the scripted one and records which path was asked for.
        accessor.RequestFactory = [&](const std::filesystem::path& p) {
            requested = p;
            return std::make_unique<CScriptedRequest>(c.request);
        };
        bool loaded = true;
        EXPECT_FALSE(accessor.ReadOnAndroid("pose.xml", loaded).has_value());
        EXPECT_FALSE(loaded);
        EXPECT_EQ(requested, path);
        std::vector<std::string> expected{"Read Attempt On Android: " + path.string()};
        expected.insert(expected.end(), c.after_attempt.begin(), c.after_attempt.end());
        // The whole sequence is compared, so an extra, missing or reordered message fails the
        // case.
        EXPECT_EQ(Messages(app.Logs()), expected);
        EXPECT_EQ(app.Logs().Count(LogLevel::Error), c.errors);
    }
}

TEST(NonvolatileAccessorTest, RequestThatTakesSeveralPollsStillReads) {
    TestApp app;
    Snapshot valid = TwoRecords();
    const std::string xml = engine::ToXmlString(valid);
    int polled = 0;
    // Progress is 0.5 after polls one to three and 1.0 after the fourth.
    const SRequestScript slow{.polls = 4, .data = xml.c_str(), .poll_count = &polled};
    CNonvolatileAccessor<Snapshot> accessor;
    accessor.RequestFactory = [&](const std::filesystem::path&) {
        return std::make_unique<CScriptedRequest>(slow);
    };
    bool loaded = false;
    // The plain file check finds nothing, and the read goes on through the request.
    ExpectTwoRecords(accessor.ReadOnAndroid("not-on-disk.xml", loaded));
    EXPECT_TRUE(loaded);
    // Exactly four: the accessor keeps polling while the progress is below 1.0 and stops as soon
    // as it is reached.
    EXPECT_EQ(polled, 4);
    EXPECT_TRUE(app.Logs().Contains("Read Attempt On Android Failed, File not exist: "));
}

}  // namespace
