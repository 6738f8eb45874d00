// The scene list (`scenes.json`): any file content gives a list whose names find their own
// entries, or an error naming the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/SceneList.h"
#include "support/TempDir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_support::TempDir* folder = new testing_support::TempDir();
    const std::filesystem::path file =
        folder->Write("scenes.json", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<engine::SceneList> list = engine::SceneList::Read(file, error);
    if (!list) {
        if (error.find(file.string()) == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    for (int i = 0; i < list->Count(); ++i) {
        const engine::SceneListEntry* entry = list->At(i);
        if (entry == nullptr || list->IndexOf(entry->name) != i) {
            std::abort();
        }
    }
    if (list->At(-1) != nullptr || list->At(list->Count()) != nullptr) {
        std::abort();
    }
    return 0;
}
