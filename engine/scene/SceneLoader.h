#pragma once
/// Reads scene and template files (JSON) into scene objects.
///
/// File layout:
///
///     { "objects": [
///         { "name": "Main", "tag": "Untagged", "layer": 0, "active": true,
///           "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///           "keepAcrossSceneLoads": false,
///           "components": [ { "type": "CFoo", "enabled": true,
///                             "fields": { "Speed": 2.5, "Target": "Main/Child" } } ],
///           "children": [ ... ] } ] }
///
/// A component's "state" (written by the debug dump) is read over. Every key but "name" is
/// optional. "rotation" is Euler angles in degrees. Field values: numbers, booleans, strings (null
/// for an absent optional text), [x, y, z] vectors, Euler angles [x, y, z] or a quaternion [x, y,
/// z, w] for rotations, enumeration names, arrays for lists and objects for nested records. A
/// reference is null, a path "Root/Child" from the file's roots, or { "template": "Name" } for the
/// template file `templates/Name.json`; a reference to a component names the object, and the
/// object's first component of the field's type is taken. Unknown keys, unknown component types,
/// wrong value types and references that find nothing are errors naming the file, the object and
/// the field. A template file has the same layout with exactly one root object.
///
/// An object may instead be built in place from a template file:
///
///     { "name": "Map", "template": "CityMap", "position": [0, 0, 0] }
///
/// builds the root object of `templates/CityMap.json` (and its subtree) under the given name.
/// Such an entry has no "children" of its own; it may write over the settings of what the
/// template builds:
///
///     { "name": "App", "template": "LevelShell", "position": [0, 0, 0],
///       "components": { "CFoo": { "enabled": false, "fields": { "Speed": 4 } } },
///       "descendants": {
///         "Canvas/Title": { "active": false,
///                           "components": { "UiText": { "fields": { "Text": "Bonus" } },
///                                           "UiImage#1": { "enabled": false } } } } }
///
/// Beside "template", "tag", "layer", "active", "position", "rotation", "scale",
/// "keepAcrossSceneLoads" and "components" apply to the built root;
/// "descendants" names objects below it by their path from it ("Canvas/Title": the root's child
/// "Canvas", its child "Title"; the first object at that path), each with "tag", "layer",
/// "active", "position", "rotation", "scale" and "components". A component is named by its
/// type; where the object has several components of one type, "Type#N" names the N-th of them
/// (from 0) and the bare type is an error. An override holds "enabled" and "fields", read like
/// a component entry's, over the template's own values: only the named fields change. A nested
/// record merges field by field; a list or a reference is replaced whole. An override naming an
/// object or a component the template does not build, or a field the component does not have,
/// is an error naming the file and the object's full path.
///
/// Paths inside the template file that start at its root are redirected to the built object;
/// its other paths lead from the roots of the file being loaded (so a template can name objects
/// of the scene it is built in). Paths in an override are written in the file that holds the
/// override, so they resolve like the other paths of that file. Templates may be built inside
/// templates, and overrides reach into them ("Map/Sun" names the object "Sun" of the nested
/// template built as "Map"); the outermost override wins. A template that builds itself is an
/// error.

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Fields.h"
#include "engine/scene/World.h"

namespace engine {

class SceneLoader {
public:
    // ---- Limits ----
    // What one file and one load may hold (a load: a scene file with the templates it builds
    // in place, or one template file). Each bound is far above real content (the shipped files
    // are at most 46 KB, their objects at most 7 levels deep with paths of 70 bytes, a level
    // builds about 300 objects from 180 KB of templates) and keeps a broken or hostile file
    // from exhausting the stack, the memory or the time of a load: beyond it the load fails
    // with an error naming the file (and the object, where there is one).

    /// Bytes of a scene or template file (also of scene text given directly).
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20U;
    /// Brackets nested in a file, checked before it is parsed: two per level of objects and a
    /// few for components and nested records.
    static constexpr std::size_t kMaxJsonNesting = 1024;
    /// Levels of objects (a root is level 1), counting the levels that templates built in
    /// place add; also the most templates built inside each other.
    static constexpr int kMaxObjectDepth = 256;
    /// Bytes of an object's path ("Root/Child"): every message and reference carries one.
    static constexpr std::size_t kMaxPathBytes = 4096;
    /// Objects and components built by one load, counting those of templates built in place.
    static constexpr std::size_t kMaxObjectsAndComponents = 250000;
    /// Bytes of template files built in place by one load, each counted once per build: a
    /// template that builds copies of another cannot multiply without bound.
    static constexpr std::size_t kMaxTemplateBytes = std::size_t{16} << 20U;

    /// `label` names the file in messages.
    SceneLoader(World& world, std::string label);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// Builds every object of `doc` as roots of `staged` (a dormant scene) and resolves their
    /// references. On failure `staged` may hold a partial tree; the caller discards it.
    LoadResult Build(const nlohmann::json& doc, Scene& staged);

    /// Parses JSON text of at most `kMaxFileBytes` nested at most `kMaxJsonNesting` deep; on
    /// failure sets `error` to a message with the file (`label`) and the position.
    static bool Parse(std::string_view text, std::string_view label, nlohmann::json& out,
                      std::string& error);
    /// Reads a scene or template file of at most `kMaxFileBytes` into `text`. False with
    /// `reason` set (without the path) when it cannot be read or is larger.
    static bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& reason);

private:
    struct Alias {
        std::string from;
        std::string to;
    };
    struct PendingRef {
        RefAccess access;
        const nlohmann::json* value;
        /// The object and component the reference is written in, shared by its references.
        std::shared_ptr<const std::string> context;
        /// The field below `context` (": field 'Home': field 'Target'").
        std::string field;
        /// Inside a template built in place: paths from `alias->from` (the template's root name)
        /// lead to `alias->to` (the built object's path). Points into `alias_store_`.
        const Alias* alias;
    };
    /// The overrides written by one entry that builds a template in place.
    struct OverrideScope {
        std::string path;  ///< of the built root
        std::string template_name;
        const nlohmann::json* root;  ///< the entry: its settings apply to the built root
        bool root_done = false;
        /// Objects below the root by their path from it; `used` once applied.
        std::map<std::string, std::pair<const nlohmann::json*, bool>, std::less<>> descendants;
        /// How many of `descendants` are not used yet.
        std::size_t unused = 0;
        /// The references of the override values resolve where the entry is written.
        const Alias* alias = nullptr;
    };
    /// Settings for one object from one override, applied after the file's own (weakest first).
    struct Layer {
        const nlohmann::json* node;
        const OverrideScope* scope;
    };

    void BuildObject(const nlohmann::json& node, Scene& staged, SceneObject* parent,
                     const std::string& parent_path);
    void BuildFromTemplate(const nlohmann::json& node, Scene& staged, SceneObject* parent,
                           const std::string& parent_path);
    /// `parent_path` + "/" + `name` (`name` at the root), refused beyond `kMaxPathBytes`.
    std::string PathOf(const std::string& parent_path, const std::string& name) const;
    /// Counts one more object or component against `kMaxObjectsAndComponents`.
    void CountBuilt(const std::string& where);
    OverrideScope ReadOverrides(const nlohmann::json& node, const std::string& path,
                                const std::string& template_name) const;
    void CheckComponentOverrides(const nlohmann::json& list, const std::string& where) const;
    /// The overrides of the object at `path`, weakest first; marks them used. The result points
    /// into `scopes_`: use it before another template is built.
    std::vector<Layer> LayersFor(const std::string& path);
    void ApplyObjectSettings(const nlohmann::json& node, SceneObject& obj,
                             const std::string& where) const;
    void BuildComponents(const nlohmann::json& node, std::span<const Layer> layers,
                         SceneObject& obj, const std::string& where);
    void ApplyComponentSettings(const nlohmann::json& entry, const ComponentType& type,
                                Component& c, const std::string& where, const Alias* alias,
                                std::span<const nlohmann::json* const> stronger);
    void Resolve(Scene& staged);

    World& world_;
    std::string label_;
    std::vector<PendingRef> refs_;
    /// Every alias of the load, kept (at stable addresses) until the references are resolved.
    std::deque<Alias> alias_store_;
    /// The aliases of the templates being built in place, innermost last.
    std::vector<const Alias*> aliases_;
    /// Templates being built in place (outermost first) and what their entries override.
    std::vector<OverrideScope> scopes_;
    /// Template documents being built in place (outermost first): kept alive while their
    /// references wait to be resolved, and checked for cycles.
    std::vector<std::pair<std::string, std::unique_ptr<nlohmann::json>>> template_docs_;
    /// Levels of objects of the object being built.
    int depth_ = 0;
    /// Objects and components built so far.
    std::size_t built_ = 0;
    /// Bytes of the template files built in place so far.
    std::size_t template_bytes_ = 0;

    friend class JsonFieldReader;
};

}  // namespace engine
