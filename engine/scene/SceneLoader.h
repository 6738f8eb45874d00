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
/// builds the root object of `templates/CityMap.json` (and its subtree) under the given name,
/// with any of "tag", "layer", "active", "position", "rotation", "scale" and
/// "keepAcrossSceneLoads" given beside it replacing the template's values. Such an entry has no
/// "components" or "children" of its own. Paths inside the template file (from its root) are
/// redirected to the built object. Templates may be built inside templates; a template that
/// builds itself is an error.

#include <memory>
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
    struct PendingRef {
        RefAccess access;
        const nlohmann::json* value;
        std::string where;
        /// Inside a template built in place: paths from `alias_from` (the template's root name)
        /// lead to `alias_to` (the built object's path).
        std::string alias_from;
        std::string alias_to;
    };
    struct Alias {
        std::string from;
        std::string to;
    };

    void BuildObject(const nlohmann::json& node, Scene& staged, SceneObject* parent,
                     const std::string& parent_path);
    void BuildFromTemplate(const nlohmann::json& node, Scene& staged, SceneObject* parent,
                           const std::string& parent_path);
    void Resolve(Scene& staged);

    World& world_;
    std::string label_;
    std::vector<PendingRef> refs_;
    std::vector<Alias> aliases_;
    /// Template documents being built in place (outermost first): kept alive while their
    /// references wait to be resolved, and checked for cycles.
    std::vector<std::pair<std::string, std::unique_ptr<nlohmann::json>>> template_docs_;

    friend class JsonFieldReader;
};

}  // namespace engine
