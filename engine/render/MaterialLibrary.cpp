/*
 * Reads materials from a JSON file into a map keyed by name and hands out shared pointers to them.
 * `Shared` ties one process-wide library to the current runtime's assets folder and loads it again
 * when that path differs from `source_`. Lookups go through `Find`; `Get` adds the grey fallback
 * and uses `warned_` to report an unknown name once.
 */
#include "engine/render/MaterialLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/JsonText.h"

namespace engine {

namespace {

bool ReadColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) {
        return false;
    }
    // Checked before any conversion, since `get<float>()` throws on a string or null. With three
    // numbers, as in [0.35, 0.36, 0.4], alpha becomes 1.
    for (const auto& v : j) {
        if (!v.is_number()) {
            return false;
        }
    }
    out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() == 4 ? j[3].get<float>() : 1.0F);
    return true;
}

}  // namespace

MaterialLibrary& MaterialLibrary::Shared() {
    static MaterialLibrary library;
    Runtime* rt = Runtime::Current();
    if (rt == nullptr) {
        return library;
    }
    const std::filesystem::path file = rt->Settings().assets_dir / "materials.json";
    // `LoadFile` records the path even when the file is missing or broken, so a failed load is not
    // repeated, with its error, on each call. `Clear` empties the path, so the next call here
    // loads again.
    if (library.source_ != file) {
        library.LoadFile(file);
    }
    return library;
}

bool MaterialLibrary::LoadFile(const std::filesystem::path& path) {
    // Must come before `source_` is set, because `Clear` resets it. The old materials are gone
    // even if the load then fails.
    Clear();
    source_ = path;
    std::string text;
    const FileReadResult read = ReadRegularFile(path, kMaxFileBytes, text);
    if (read.Missing()) {
        return true;
    }
    nlohmann::json doc;
    std::string why = read.reason;
    if (read.Read() && ParseJson(text, doc, why) && !doc.is_object()) {
        why = "has another root";
    }
    // An empty `why` means success: parsing is tried only after a good read, and the root is
    // checked only after a good parse.
    if (!why.empty()) {
        Log::Error("MaterialLibrary: " + path.string() + " is not a JSON object of materials (it " +
                   why + ")");
        return false;
    }
    // A bad entry is logged and skipped while the rest still load, so false can come with a partly
    // filled library.
    bool ok = true;
    for (const auto& [name, entry] : doc.items()) {
        Color color(1.0F);
        bool transparent = false;
        bool good = false;
        if (entry.is_array()) {
            good = ReadColor(entry, color);
        } else if (entry.is_object() && entry.contains("color")) {
            good = ReadColor(entry["color"], color);
            if (entry.contains("transparent")) {
                good = good && entry["transparent"].is_boolean();
                // `good` guards the conversion, as `get<bool>()` throws on a value that is not a
                // boolean.
                transparent = good && entry["transparent"].get<bool>();
            }
        }
        if (!good) {
            Log::Error("MaterialLibrary: " + path.string() + ": material \"" + name +
                       "\" needs a colour of 3 or 4 numbers");
            ok = false;
            continue;
        }
        Add(Material::Create(name, color, transparent));
    }
    return ok;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (material == nullptr) {
        return;
    }
    const std::string name = material->Name();
    // Replaces an earlier material of that name in the map only; renderers holding the old pointer
    // keep drawing with it.
    materials_[name] = std::move(material);
}

std::shared_ptr<Material> MaterialLibrary::Find(std::string_view name) const {
    const auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) {
    if (auto m = Find(name)) {
        return m;
    }
    if (warned_.insert(std::string(name)).second) {
        Log::Warning("MaterialLibrary: no material called \"" + std::string(name) +
                     "\"; drawing it grey");
    }
    return Fallback();
}

std::shared_ptr<Material> MaterialLibrary::Fallback() {
    // One object serves every unknown name, so changing its colour shows everywhere it is used.
    static const std::shared_ptr<Material> fallback =
        Material::Create("Fallback", Color(0.6F, 0.6F, 0.6F, 1.0F));
    return fallback;
}

void MaterialLibrary::Clear() {
    materials_.clear();
    warned_.clear();
    source_.clear();
}

}  // namespace engine
