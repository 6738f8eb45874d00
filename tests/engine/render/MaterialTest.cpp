// Materials: the library read from materials.json (and a FIFO in its place), names in scene
// files, shared materials against per-renderer instances, slots, and the fallback for unknown
// names.

#include "engine/render/Material.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "support/ChildProcess.h"
#include "support/NativeOnly.h"
#include "support/TestApp.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::MaterialLibrary;
using engine::MeshRenderer;

// Covers the accepted forms: a bare list of three numbers, which gets alpha 1, and an object with
// a colour and an optional transparent flag. Glass is transparent because its alpha is 0.4, Ghost
// in spite of an alpha of 1.
constexpr const char* kLibrary = R"({
    "Street": [0.3, 0.3, 0.35],
    "Glass": {"color": [0.6, 0.8, 1.0, 0.4]},
    "Ghost": {"color": [1, 1, 1, 1], "transparent": true}
})";

// Both renderers name "Street" in slot 0, so a test can change it on A and see whether B is
// affected.
constexpr const char* kScene = R"({"objects": [
    {"name": "A", "components": [{"type": "MeshRenderer",
        "fields": {"MeshName": "Drum", "Materials": ["Street", "Glass"]}}]},
    {"name": "B", "components": [{"type": "MeshRenderer",
        "fields": {"Materials": ["Street"]}}]}]})";

TEST(MaterialTest, LibraryFileGivesColoursAndTransparency) {
    testing_support::TestApp app;
    // Written before the shared library is asked for, so that the lookups below find these
    // entries.
    app.WriteAsset("materials.json", kLibrary);
    MaterialLibrary& lib = MaterialLibrary::Shared();
    ASSERT_NE(lib.Find("Street"), nullptr);
    EXPECT_EQ(lib.Find("Street")->GetColor(), Color(0.3F, 0.3F, 0.35F, 1.0F));
    EXPECT_FALSE(lib.Find("Street")->IsTransparent());
    EXPECT_TRUE(lib.Find("Glass")->IsTransparent());  // by alpha
    EXPECT_TRUE(lib.Find("Ghost")->IsTransparent());  // by flag
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 0);
}

TEST(MaterialTest, BrokenEntriesAreReportedAndTheRestKept) {
    testing_support::TestApp app;
    // "Bad" has a string where a number belongs and "Worse" has no colour at all. Each costs one
    // error and is left out, without stopping the entries around it.
    app.WriteAsset("materials.json", R"({"Good": [1, 0, 0], "Bad": [1, "red"], "Worse": {}})");
    MaterialLibrary& lib = MaterialLibrary::Shared();
    EXPECT_NE(lib.Find("Good"), nullptr);
    EXPECT_EQ(lib.Find("Bad"), nullptr);
    EXPECT_EQ(app.Logs().Count(LogLevel::Error), 2);
    EXPECT_TRUE(app.Logs().Contains("\"Bad\""));

    // Returns false when an entry is broken, even though the good ones are kept.
    EXPECT_FALSE(lib.LoadFile(app.Assets().Path() / "materials.json"));
    app.WriteAsset("other.json", "{not json");
    EXPECT_FALSE(lib.LoadFile(app.Assets().Path() / "other.json"));
    EXPECT_TRUE(app.Logs().Contains("other.json"));
    // A missing file counts as success. It still replaces what was loaded before, which is why
    // "Good" is gone afterwards.
    EXPECT_TRUE(lib.LoadFile(app.Assets().Path() / "missing.json"));  // none: an empty library
    EXPECT_EQ(lib.Find("Good"), nullptr);
}

TEST(MaterialTest, AFifoInPlaceOfTheFileIsReportedWithoutBlocking) {
    SKIP_WITHOUT_NATIVE_PROCESS("makes a FIFO");
    testing_support::TestApp app;
    const std::filesystem::path fifo = app.Assets().Path() / "materials.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A library of its own, so the failed load does not touch the shared one.
    MaterialLibrary lib;
    // Opening a FIFO to read normally waits until someone opens it for writing, and nobody does
    // here. The first attempt runs in a child process, so that a blocking read fails the test
    // instead of hanging it. The same call is made in this process only once the child has
    // finished.
    const testing_support::ChildOutcome child =
        testing_support::RunInChild([&] { return lib.LoadFile(fifo) ? 1 : 0; });
    ASSERT_TRUE(child.finished) << "the read blocked";
    EXPECT_FALSE(lib.LoadFile(fifo));
    EXPECT_TRUE(app.Logs().Contains(fifo.string() + " is not a JSON object of materials (it is a "
                                                    "FIFO (named pipe), not a regular file)"));
}

TEST(MaterialTest, SceneFilesNameMaterialsAndInstancesLeaveTheSharedOneAlone) {
    testing_support::TestApp app;
    app.WriteAsset("materials.json", kLibrary);
    app.LoadScene(kScene);
    auto* a = app.World().FindObject("A")->GetComponent<MeshRenderer>();
    auto* b = app.World().FindObject("B")->GetComponent<MeshRenderer>();
    ASSERT_EQ(a->MaterialCount(), 2);
    EXPECT_EQ(a->GetMaterial(0), b->GetMaterial(0));  // shared by name
    EXPECT_EQ(a->GetMaterial(1)->Name(), "Glass");

    // The first call copies the shared material into slot 0 of this renderer. From then on
    // GetMaterial(0) returns the copy, while B and the library keep the old colour.
    engine::Material& own = a->GetMaterialInstance(0);
    own.SetColor(Color(1, 0, 0, 1));
    EXPECT_EQ(&a->GetMaterialInstance(0), &own);  // copied once
    EXPECT_EQ(a->GetMaterial(0)->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b->GetMaterial(0)->GetColor(), Color(0.3F, 0.3F, 0.35F, 1.0F));
    EXPECT_EQ(MaterialLibrary::Shared().Find("Street")->GetColor(), b->GetMaterial(0)->GetColor());
    nlohmann::json state;
    a->DumpState(state);
    // The dump marks the slot as an instance and shows the changed colour, so the state tells it
    // apart from the shared material of the same name.
    EXPECT_EQ(state["materials"][0]["instance"], true);
    EXPECT_EQ(state["materials"][0]["color"][0], 1.0F);
    EXPECT_EQ(state["materials"][1]["name"], "Glass");

    // Setting a shared material again ends the instance.
    a->SetMaterial(0, MaterialLibrary::Shared().Find("Glass"));
    EXPECT_EQ(a->GetMaterial(0), MaterialLibrary::Shared().Find("Glass"));
    // The list of names follows the call, which keeps the field that scene files fill in step with
    // what is drawn.
    EXPECT_EQ(a->Materials[0], "Glass");
}

TEST(MaterialTest, UnknownNamesAndMissingSlotsDrawWithTheFallback) {
    testing_support::TestApp app;
    app.LoadScene(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer",
        "fields": {"Materials": ["Nope"]}}]}]})");
    auto* a = app.World().FindObject("A")->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->GetMaterial(0), MaterialLibrary::Fallback());
    // Asked twice on purpose: the fallback comes back both times, but the warning below is counted
    // once.
    EXPECT_EQ(a->GetMaterial(0), MaterialLibrary::Fallback());
    // A slot past the end of the list gets the fallback too and logs nothing, so the count stays
    // at 1.
    EXPECT_EQ(a->GetMaterial(5), MaterialLibrary::Fallback());
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 1);  // once per name
    EXPECT_TRUE(app.Logs().Contains("\"Nope\""));
}

TEST(MaterialTest, MaterialsSetInCodeReachClonesByName) {
    testing_support::TestApp app;
    engine::SceneObject* obj = app.World().CreateObject("Building");
    auto* r = obj->AddComponent<MeshRenderer>();
    auto roof = engine::Material::Create("Roof", Color(0.8F, 0.2F, 0.1F, 1.0F));
    // Filling slot 1 of an empty list makes it two long. Slot 0 was never named, so it draws with
    // the fallback and gives no warning.
    r->SetMaterial(1, roof);
    EXPECT_EQ(r->MaterialCount(), 2);
    EXPECT_EQ(r->GetMaterial(0), MaterialLibrary::Fallback());  // the gap before it
    engine::SceneObject* copy = app.World().Clone(*obj);
    // The clone gets the very same material, not a copy, although "Roof" was made in code and is
    // in no library file. The zero warnings below show that its name was resolved.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->GetMaterial(1), roof);
    EXPECT_EQ(app.Logs().Count(LogLevel::Warning), 0);
}

}  // namespace
