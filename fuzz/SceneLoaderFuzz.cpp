// Scene and template files, built as a scene load builds them: in a fresh runtime with the
// game's components, templates read from an assets folder that holds a copy of the shipped
// assets. The input is a scene file's text, optionally followed by template files, each after a
// line "@template NAME" (NAME: letters, digits and '_'), written to `templates/NAME.json` for
// this input (over a shipped template of that name):
//
//     { "objects": [ { "name": "Map", "template": "Yard", "position": [0, 0, 0] } ] }
//     @template Yard
//     { "objects": [ { "name": "Yard", "children": [ { "name": "Gate" } ] } ] }

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/scene/SceneList.h"
#include "game/GameComponents.h"
#include "support/TempDir.h"

namespace {

constexpr std::string_view kTemplateLine = "\n@template ";

struct Input {
    std::string_view scene;
    std::vector<std::pair<std::string, std::string_view>> templates;
};

bool IsTemplateName(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    for (const char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

Input Split(std::string_view text) {
    Input input;
    std::size_t at = text.find(kTemplateLine);
    input.scene = text.substr(0, at);
    while (at != std::string_view::npos) {
        const std::size_t name_start = at + kTemplateLine.size();
        const std::size_t name_end = std::min(text.find('\n', name_start), text.size());
        const std::size_t next = text.find(kTemplateLine, name_end);
        const std::string_view name = text.substr(name_start, name_end - name_start);
        const std::size_t body_start = std::min(name_end + 1, text.size());
        if (IsTemplateName(name)) {
            input.templates.emplace_back(
                std::string(name),
                text.substr(body_start, next == std::string_view::npos ? std::string_view::npos
                                                                       : next - body_start));
        }
        at = next;
    }
    return input;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The copy of the shipped assets, and the shipped scene list, made once for the run.
struct Assets {
    testing_support::TempDir folder;
    testing_support::TempDir data;
    engine::SceneList scenes;
    Assets() {
        std::filesystem::copy(ENGINE_DEFAULT_ASSETS_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::string error;
        std::optional<engine::SceneList> list =
            engine::SceneList::Read(folder.Path() / "scenes.json", error);
        if (!list) {
            std::abort();
        }
        scenes = std::move(*list);
    }
    std::filesystem::path TemplateFile(const std::string& name) const {
        return folder.Path() / "templates" / (name + ".json");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Assets* assets = new Assets();
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));

    // What the input's templates replace, to put back afterwards (nullopt: no such file).
    std::map<std::string, std::optional<std::string>> replaced;
    for (const auto& [name, text] : input.templates) {
        const std::filesystem::path file = assets->TemplateFile(name);
        replaced.emplace(name, ReadFile(file));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    {
        engine::Runtime runtime(engine::RuntimeSettings{.assets_dir = assets->folder.Path(),
                                                        .data_dir = assets->data.Path()});
        game::RegisterAllComponents(runtime.Registry());
        runtime.GetWorld().SetSceneList(assets->scenes);
        try {
            runtime.GetWorld().LoadSceneFromText(input.scene, "fuzz.json");
        } catch (const std::logic_error&) {
            // The framework's errors (an authored object missing a component, ...) raised by a
            // hook of the new scene: the main loop reports them and stops, as here. Any other
            // exception escaping a load is a fault.
        }
    }
    for (const auto& [name, text] : replaced) {
        if (text) {
            std::ofstream(assets->TemplateFile(name), std::ios::binary | std::ios::trunc) << *text;
        } else {
            std::filesystem::remove(assets->TemplateFile(name));
        }
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets->data.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    return 0;
}
