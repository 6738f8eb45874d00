// The XML record reader: any text reads into a record or fails with a message, and what was
// read is written so that it reads back the same (write, read, write gives the same text).
// Read as the game's stored records (the scene-information file, a hierarchy snapshot) and as
// a record with a field of every kind.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/XmlRecord.h"
#include "engine/files/XmlTestRecords.h"
#include "framework/GameObjectTransform.h"
#include "framework/SceneInfoData.h"

namespace {

template <class T>
void ReadAndWriteBack(std::string_view text) {
    T read;
    const engine::XmlReadResult result = engine::FromXmlString(text, read);
    if (result.loaded != result.error.empty()) {
        std::abort();
    }
    if (!result.loaded) {
        return;
    }
    const std::string written = engine::ToXmlString(read);
    T again;
    const engine::XmlReadResult reread = engine::FromXmlString(written, again);
    if (!reread.loaded) {
        std::fprintf(stderr, "written text does not read back: %s\n%s\n", reread.error.c_str(),
                     written.c_str());
        std::abort();
    }
    const std::string rewritten = engine::ToXmlString(again);
    if (rewritten != written) {
        std::fprintf(stderr, "read back differently:\n%s\n---\n%s\n", written.c_str(),
                     rewritten.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAndWriteBack<CSceneInfoData>(text);
    ReadAndWriteBack<std::vector<CGameObjectTransform>>(text);
    ReadAndWriteBack<files_test::CEverything>(text);
    ReadAndWriteBack<std::vector<files_test::CEverything>>(text);
    return 0;
}
