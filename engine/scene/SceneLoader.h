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
    /// `label` names the file in messages.
    SceneLoader(World& world, std::string label) : world_(world), label_(std::move(label)) {}

    /// Builds every object of `doc` as roots of `staged` (a dormant scene) and resolves their
    /// references. On failure `staged` may hold a partial tree; the caller discards it.
    LoadResult Build(const nlohmann::json& doc, Scene& staged);

    /// Parses JSON text; on failure sets `error` to a message with the file and position.
    static bool Parse(std::string_view text, std::string_view label, nlohmann::json& out,
                      std::string& error);

private:
    struct Alias {
        std::string from;
        std::string to;
    };
    struct PendingRef {
        RefAccess access;
        const nlohmann::json* value;
        std::string where;
        /// Inside a template built in place: paths from `alias->from` (the template's root name)
        /// lead to `alias->to` (the built object's path).
        std::optional<Alias> alias;
    };
    /// The overrides written by one entry that builds a template in place.
    struct OverrideScope {
        std::string path;  ///< of the built root
        std::string template_name;
        const nlohmann::json* root;  ///< the entry: its settings apply to the built root
        bool root_done = false;
        /// Objects below the root by their path from it; `used` once applied.
        std::map<std::string, std::pair<const nlohmann::json*, bool>, std::less<>> descendants;
        /// The references of the override values resolve where the entry is written.
        std::optional<Alias> alias;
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
    std::vector<Alias> aliases_;
    /// Templates being built in place (outermost first) and what their entries override.
    std::vector<OverrideScope> scopes_;
    /// Template documents being built in place (outermost first): kept alive while their
    /// references wait to be resolved, and checked for cycles.
    std::vector<std::pair<std::string, std::unique_ptr<nlohmann::json>>> template_docs_;

    friend class JsonFieldReader;
};

}  // namespace engine
