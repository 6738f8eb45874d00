/*
 * Builds objects and components from scene JSON into a staged scene. Build walks the objects depth
 * first, with BuildObject and BuildFromTemplate calling each other, while a field visitor copies
 * JSON values into the components. A reference may name an object that comes later, so references
 * are queued and get their handles in Resolve, once the tree stands. Stacks of override scopes and
 * aliases follow the templates being built, innermost last; template documents and alias records
 * live on until Resolve because queued references point into them. Errors are thrown from any
 * depth and turned into a LoadResult in Build.
 */
#include "engine/scene/SceneLoader.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/Quoted.h"
#include "engine/files/CheckedFile.h"
#include "engine/files/JsonText.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

using nlohmann::json;

namespace {

// Carries a finished message from Fail to Build. It has no base class, so a handler for
// json::exception or std::exception does not take it.
struct LoadError {
    std::string message;
};

// Being noreturn lets callers use a checked value straight after the test, such as a component
// type after its null check.
[[noreturn]] void Fail(const std::string& message) {
    throw LoadError{message};
}

/// A JSON number as a float: one beyond the float range (a cast would be undefined) is an
/// error at `where` (built only then).
template <class Where>
float ToFloat(const json& v, const Where& where) {
    // The caller has checked that v is a number. The comparison is negated so that NaN, which
    // compares false with everything, is refused along with large values: 1e39 exceeds the float
    // maximum of about 3.4e38 and is reported as "1e+39".
    const double d = v.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        char number[32];
        std::snprintf(number, sizeof(number), "%g", d);
        Fail(where() + ": " + number + " is beyond the range of a float");
    }
    return static_cast<float>(d);
}

// The length must match exactly. Integers count as numbers, so [1, 2, 3] passes for a vector of
// floats.
bool IsNumberArray(const json& v, std::size_t n) {
    if (!v.is_array() || v.size() != n) {
        return false;
    }
    for (const json& e : v) {
        if (!e.is_number()) {
            return false;
        }
    }
    return true;
}

Vec3 ReadVec3(const json& v, const std::string& where) {
    if (!IsNumberArray(v, 3)) {
        Fail(where + ": expected [x, y, z]");
    }
    auto at = [&] { return where; };
    return {ToFloat(v[0], at), ToFloat(v[1], at), ToFloat(v[2], at)};
}

// Only the predicate of a sentence: Parse puts the label and a colon in front of it.
std::string TooLarge(std::size_t bytes) {
    return "is " + std::to_string(bytes) + " bytes, more than the limit of " +
           std::to_string(SceneLoader::kMaxFileBytes) + " bytes";
}

/// One more level of objects for as long as it lives.
class DepthScope {
public:
    // Holds a reference to the loader's counter. The destructor also runs when Fail throws, so the
    // count is right again after an error; a copy would decrement twice for one increment, hence
    // the deleted copy operations.
    explicit DepthScope(int& depth) : depth_(++depth) {}
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int& depth_;
};

using TypeCounts = std::map<std::string, int, std::less<>>;

/// Whether an override's component name, "Type" or "Type#N", names one of an object's
/// components (counted by type): "Type" where it has one, "Type#N" where it has several.
bool NamesComponent(std::string_view key, const TypeCounts& of_type) {
    // With two components of type "Light", "Light#0" and "Light#1" are names, while "Light" and
    // "Light#2" are not. With a single one only "Light" is. Without a '#', substr(0, npos) yields
    // the whole key as the type.
    const std::size_t hash = key.find('#');
    const auto count = of_type.find(key.substr(0, hash));
    if (count == of_type.end()) {
        return false;
    }
    if (hash == std::string_view::npos) {
        return count->second == 1;
    }
    const std::string_view digits = key.substr(hash + 1);
    // Compares the digits as text instead of parsing them, so only the plain decimal form counts:
    // "#01" or "#+1" names nothing.
    for (int n = 0; count->second > 1 && n < count->second; ++n) {
        if (digits == std::to_string(n)) {
            return true;
        }
    }
    return false;
}

/// The objects of a scene by parent and name, so that finding one by its path costs the path's
/// segments rather than a search of every sibling on the way (a reference each in a wide scene
/// would make the resolution quadratic). Finds what `Scene::Find` finds: the first object at
/// the path, depth first.
class ObjectIndex {
public:
    explicit ObjectIndex(const Scene& scene) {
        // Siblings go in in their order; the order of the walk itself does not matter.
        std::vector<SceneObject*> pending(scene.Roots().begin(), scene.Roots().end());
        for (SceneObject* root : scene.Roots()) {
            by_name_[Key{nullptr, root->Name()}].push_back(root);
        }
        // A parent's children are appended in one run when that parent is popped, so each bucket
        // keeps sibling order although the stack visits the parents last in, first out. FindBelow
        // needs that order to return the first match.
        while (!pending.empty()) {
            SceneObject* obj = pending.back();
            pending.pop_back();
            for (SceneObject* child : obj->Children()) {
                by_name_[Key{obj, child->Name()}].push_back(child);
                pending.push_back(child);
            }
        }
    }

    SceneObject* Find(std::string_view path) const { return FindBelow(nullptr, path); }

private:
    struct Key {
        const SceneObject* parent;
        std::string_view name;  // the object's own name: stable while the index is used
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::string_view>()(k.name) * 31U ^
                   std::hash<const SceneObject*>()(k.parent);
        }
    };

    // Recurses once per segment that matched an object: at most the scene's depth.
    SceneObject* FindBelow(const SceneObject* parent, std::string_view path) const {
        // Splits off the first segment and looks it up under one parent; with no slash left the
        // segment is the whole path. A null parent stands for the level of the roots.
        const std::size_t slash = path.find('/');
        auto it = by_name_.find(Key{parent, path.substr(0, slash)});
        if (it == by_name_.end()) {
            return nullptr;
        }
        for (SceneObject* obj : it->second) {
            if (slash == std::string_view::npos) {
                return obj;
            }
            // Siblings may share a name, so a miss below one of them is not final. For "a/b" with
            // two roots named "a", where only the second has a child "b", the first yields nullptr
            // and the loop goes on to the second.
            if (SceneObject* found = FindBelow(obj, path.substr(slash + 1))) {
                return found;
            }
        }
        return nullptr;
    }

    std::unordered_map<Key, std::vector<SceneObject*>, KeyHash> by_name_;
};

}  // namespace

/// Reads bound fields from a JSON object ("fields" of a component, a nested record) or, in
/// value mode, one JSON value (a list element). Messages name `context` (the object and the
/// component) and then `field`, the way down to this node from there; only the short `field`
/// part is built per node, so that long lists cost no copy of the object's path each.
/// `alias` redirects the paths of references (none: paths from the file's roots). `stronger`
/// are the same object's fields from overrides applied after this one: a field they set is left
/// to them (a nested record is read with the overrides' records as its own `stronger`), so no
/// value is written twice.
class JsonFieldReader final : public FieldVisitor {
public:
    // The node is kept by reference and the overrides as a span, so both must outlive the reader.
    // The context is shared because queued references keep it after the reader is gone.
    JsonFieldReader(SceneLoader& loader, const json& node,
                    std::shared_ptr<const std::string> context, std::string field, bool value_mode,
                    const SceneLoader::Alias* alias, std::span<const json* const> stronger = {})
        : loader_(loader),
          node_(node),
          context_(std::move(context)),
          field_(std::move(field)),
          value_mode_(value_mode),
          alias_(alias),
          stronger_(stronger) {}

    /// Object mode: every key must have been a field.
    void CheckAllUsed() const {
        // Must run after the visit, as the visited fields are what fills seen_. A field that a
        // stronger override sets counts as seen too, so only keys the component does not have are
        // reported.
        if (value_mode_) {
            return;
        }
        for (auto it = node_.begin(); it != node_.end(); ++it) {
            if (seen_.count(it.key()) == 0) {
                Fail(*context_ + field_ + ": unknown field " + Quoted(it.key()));
            }
        }
    }

    void Visit(std::string_view name, bool& v) override {
        // The pattern of all the scalar overloads: a null lookup means the key is absent or left
        // to a stronger override, and the field keeps the value it has, such as the component's
        // default. The type is tested before get, so that a mismatch is reported with the field's
        // name and not as a bare JSON exception.
        if (const json* j = Lookup(name)) {
            Expect(j->is_boolean(), name, "true or false");
            v = j->get<bool>();
        }
    }
    void Visit(std::string_view name, int& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_number_integer(), name, "an integer");
            // Read as 64 bits first so the range can be tested before narrowing: 3000000000 is
            // refused here, where the cast would have changed its value.
            const auto x = j->get<std::int64_t>();
            Expect(x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max(),
                   name, "a 32-bit integer");
            v = static_cast<int>(x);
        }
    }
    void Visit(std::string_view name, std::int64_t& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_number_integer(), name, "an integer");
            v = j->get<std::int64_t>();
        }
    }
    void Visit(std::string_view name, float& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_number(), name, "a number");
            v = Float(*j, name);
        }
    }
    void Visit(std::string_view name, double& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_number(), name, "a number");
            v = j->get<double>();
        }
    }
    void Visit(std::string_view name, std::string& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_string(), name, "a string");
            v = j->get<std::string>();
        }
    }
    void Visit(std::string_view name, std::optional<std::string>& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_string() || j->is_null(), name, "a string or null");
            // An explicit null empties the value, unlike an absent key, which leaves it as it was.
            v = j->is_null() ? std::nullopt : std::optional<std::string>(j->get<std::string>());
        }
    }
    void Visit(std::string_view name, Secret& v) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_string(), name, "a string");
            v.Set(j->get<std::string>());
        }
    }
    void Visit(std::string_view name, Vec2& v) override {
        if (const json* j = Lookup(name)) {
            Expect(IsNumberArray(*j, 2), name, "[x, y]");
            v = {Float((*j)[0], name), Float((*j)[1], name)};
        }
    }
    void Visit(std::string_view name, Vec3& v) override {
        if (const json* j = Lookup(name)) {
            Expect(IsNumberArray(*j, 3), name, "[x, y, z]");
            v = {Float((*j)[0], name), Float((*j)[1], name), Float((*j)[2], name)};
        }
    }
    void Visit(std::string_view name, Vec4& v) override {
        if (const json* j = Lookup(name)) {
            Expect(IsNumberArray(*j, 4), name, "[x, y, z, w]");
            v = {Float((*j)[0], name), Float((*j)[1], name), Float((*j)[2], name),
                 Float((*j)[3], name)};
        }
    }
    void Visit(std::string_view name, Quat& v) override {
        if (const json* j = Lookup(name)) {
            // The length picks the meaning: three numbers are Euler angles in degrees, four are a
            // quaternion written x, y, z, w. The constructor takes w first, hence index 3 in
            // front. Normalising makes hand-written values usable as a rotation: [0, 0, 0, 2]
            // becomes [0, 0, 0, 1].
            if (IsNumberArray(*j, 3)) {
                v = QuatFromEulerDeg(
                    {Float((*j)[0], name), Float((*j)[1], name), Float((*j)[2], name)});
            } else {
                Expect(IsNumberArray(*j, 4), name, "Euler angles [x, y, z] or [x, y, z, w]");
                v = glm::normalize(Quat(Float((*j)[3], name), Float((*j)[0], name),
                                        Float((*j)[1], name), Float((*j)[2], name)));
            }
        }
    }
    void Visit(std::string_view name, EnumAccess& e) override {
        if (const json* j = Lookup(name)) {
            // An integer goes to Set as it is, without a look at the entries; only a string is
            // translated through them. The list of names is put together only for the error
            // message.
            if (j->is_number_integer()) {
                e.Set(j->get<std::int64_t>());
                return;
            }
            Expect(j->is_string(), name, "an enumeration name");
            auto value = EnumValue(e.Entries(), j->get<std::string>());
            if (!value) {
                std::string names;
                for (const EnumEntry& entry : e.Entries()) {
                    names += (names.empty() ? "" : ", ") + std::string(entry.name);
                }
                Fail(Full(name) + ": unknown value " + Quoted(j->get<std::string>()) +
                     " (expected one of: " + names + ")");
            }
            e.Set(*value);
        }
    }
    void Visit(std::string_view name, RefAccess& r) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_null() || j->is_string() || (j->is_object() && j->contains("template")),
                   name, "null, a path or {\"template\": name}");
            // Cleared at once, so null leaves an empty reference and the other two forms stay
            // empty until Resolve sets the handle. The queue stores pointers to the JSON value and
            // to the alias, not copies, so the document being read has to live until Resolve has
            // run.
            r.Value().Reset();
            if (!j->is_null()) {
                loader_.refs_.push_back(
                    SceneLoader::PendingRef{r, j, context_, Where(name), alias_});
            }
        }
    }
    void Visit(std::string_view name, ListAccess& l) override {
        if (const json* j = Lookup(name)) {
            Expect(j->is_array(), name, "an array");
            // The list takes the length of the JSON array before any element is visited, so each
            // index passed to VisitElement exists. Unlike records, lists do not merge: if a
            // stronger override has this field, Lookup returns null and the weaker list is not
            // read, so the element readers need no overrides of their own.
            l.Resize(j->size());
            for (std::size_t i = 0; i < j->size(); ++i) {
                JsonFieldReader element(loader_, (*j)[i], context_,
                                        Where(name) + "[" + std::to_string(i) + "]", true, alias_);
                l.VisitElement(i, element, name);
            }
        }
    }
    void Visit(std::string_view name, RecordAccess& r) override {
        // Uses LookupAll because a record that an override also names still supplies its remaining
        // fields. With {"a": 1, "b": 2} here and {"b": 3} in the override, this pass writes only
        // a; b is written when the override is read.
        const json* j = LookupAll(name);
        if (j == nullptr) {
            return;
        }
        // A record merges: the fields that no stronger override sets are read here. A stronger
        // value that is no record replaces it (and is reported when that override is read).
        std::vector<const json*> stronger;
        for (const json* s : stronger_) {
            if (auto it = s->find(std::string(name)); it != s->end()) {
                if (!it->is_object()) {
                    return;
                }
                stronger.push_back(&*it);
            }
        }
        Expect(j->is_object(), name, "an object");
        // The nested reader refers to the local vector of stronger records, which therefore has to
        // stay in scope until the check below is done. Unknown keys inside the record are found by
        // that check, since the outer one sees only the record's own name.
        JsonFieldReader nested(loader_, *j, context_, Where(name), false, alias_, stronger);
        r.VisitFields(nested);
        nested.CheckAllUsed();
    }

private:
    /// The value of `name` unless a stronger override sets it.
    const json* Lookup(std::string_view name) {
        // Goes through LookupAll even if an override wins, because that call marks the name as
        // seen; otherwise CheckAllUsed would report an overridden field as unknown.
        const json* j = LookupAll(name);
        if (j != nullptr && !value_mode_) {
            for (const json* s : stronger_) {
                if (s->contains(std::string(name))) {
                    return nullptr;
                }
            }
        }
        return j;
    }
    const json* LookupAll(std::string_view name) {
        // In value mode the node itself is the value, whatever the name. In object mode the name
        // is noted before the search, so seen_ ends up with the component's visited field names,
        // present in the JSON or not.
        if (value_mode_) {
            return &node_;
        }
        seen_.insert(std::string(name));
        auto it = node_.find(std::string(name));
        return it == node_.end() ? nullptr : &*it;
    }
    /// The way from the component to `name`.
    std::string Where(std::string_view name) const {
        // For a list element the way down already ends in its index, such as "[2]", so the name of
        // the list is not added again.
        return value_mode_ ? field_ : field_ + ": field " + Quoted(name);
    }
    /// The file, the object, the component and the way to `name`: for messages.
    std::string Full(std::string_view name) const { return *context_ + Where(name); }
    void Expect(bool ok, std::string_view name, const char* what) const {
        if (!ok) {
            Fail(Full(name) + ": expected " + what);
        }
    }
    float Float(const json& v, std::string_view name) const {
        // Passed as a callable so that the long message prefix is built only when the number is
        // out of range.
        return ToFloat(v, [&] { return Full(name); });
    }

    SceneLoader& loader_;
    const json& node_;
    std::shared_ptr<const std::string> context_;
    std::string field_;
    bool value_mode_;
    const SceneLoader::Alias* alias_;
    std::span<const json* const> stronger_;
    std::set<std::string> seen_;
};

SceneLoader::SceneLoader(World& world, std::string label)
    : world_(world), label_(std::move(label)) {}

SceneLoader::~SceneLoader() = default;

bool SceneLoader::Parse(std::string_view text, std::string_view label, json& out,
                        std::string& error) {
    // Tested here as well as in ReadFile, since Parse takes any text and not only what came from a
    // file. A text of exactly the limit passes.
    if (text.size() > kMaxFileBytes) {
        error = std::string(label) + ": " + TooLarge(text.size());
        return false;
    }
    // The parser builds every level, and the build below recurses through the objects: deep
    // text is refused before either.
    std::string reason;
    if (!ParseJson(text, out, reason, static_cast<int>(kMaxJsonNesting))) {
        error = std::string(label) + ": " + reason;
        return false;
    }
    return true;
}

bool SceneLoader::ReadFile(const std::filesystem::path& path, std::string& text,
                           std::string& reason) {
    // Only a regular file: a FIFO or a device in place of a scene file would block the load.
    const FileReadResult read = ReadRegularFile(path, kMaxFileBytes, text);
    if (!read.Read()) {
        // The reason names no file; the caller puts the path in front, as BuildFromTemplate does.
        reason = read.Missing() ? "cannot be read: it does not exist" : read.reason;
        return false;
    }
    return true;
}

// Writes straight into the staged scene, so after a failure that scene may hold part of the tree.
// LoadError and JSON exceptions become a failed result; other exceptions pass through to the
// caller.
LoadResult SceneLoader::Build(const json& doc, Scene& staged) {
    try {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            Fail(label_ + ": expected an object with an \"objects\" array");
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Unknown keys are errors here and at the other levels, so a misspelt setting is
            // reported instead of being silently ignored.
            if (it.key() != "objects") {
                Fail(label_ + ": unknown key " + Quoted(it.key()));
            }
        }
        for (const json& node : doc["objects"]) {
            BuildObject(node, staged, nullptr, "");
        }
        // Runs only after the last root is built, because a reference in the first root may name
        // an object in the last.
        Resolve(staged);
        return {};
    } catch (const LoadError& e) {
        return LoadResult::Fail(e.message);
    } catch (const json::exception& e) {
        // Catches type errors from get calls that no explicit check came before. Such a message
        // can name only the file, not the object.
        return LoadResult::Fail(label_ + ": " + e.what());
    }
}

void SceneLoader::BuildObject(const json& node, Scene& staged, SceneObject* parent,
                              const std::string& parent_path) {
    if (!node.is_object() || !node.contains("name") || !node["name"].is_string()) {
        Fail(label_ + ": an object under " + Quoted(parent_path.empty() ? "/" : parent_path) +
             " has no \"name\"");
    }
    // Template entries leave before the depth and count steps: the template's root comes back
    // through this method as an ordinary node and is counted then.
    if (node.contains("template")) {
        BuildFromTemplate(node, staged, parent, parent_path);
        return;
    }
    const std::string name = node["name"].get<std::string>();
    const std::string path = PathOf(parent_path, name);
    const std::string where = label_ + ": object " + Quoted(path);
    // depth_ holds the number of enclosing objects, so the test comes before the increment: at the
    // limit the object about to be built would be one level too many. Objects inside templates
    // share the counter with those around them.
    if (depth_ == kMaxObjectDepth) {
        Fail(where + ": more than " + std::to_string(kMaxObjectDepth) + " levels of objects");
    }
    const DepthScope depth_scope(depth_);
    CountBuilt(where);
    static const std::set<std::string> kKeys = {
        "name",       "tag",      "layer", "active",
        "position",   "rotation", "scale", "keepAcrossSceneLoads",
        "components", "children"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (kKeys.count(it.key()) == 0) {
            Fail(where + ": unknown key " + Quoted(it.key()));
        }
    }
    SceneObject* obj = world_.NewObject(staged, name, parent);
    // Fetched once per object, as LayersFor marks the overrides it hands out as used. The layers
    // point at entries of scopes_, which templates among the children push to and pop from, so
    // they must be used up before the children are built.
    const std::vector<Layer> layers = LayersFor(path);
    // The object's own settings come first and the layers follow from the innermost template
    // outwards, so the outermost file has the last word. If the template says layer 3 and the
    // entry using it says 5, the object ends with 5.
    ApplyObjectSettings(node, *obj, where);
    for (const Layer& layer : layers) {
        ApplyObjectSettings(*layer.node, *obj, where);
    }
    BuildComponents(node, layers, *obj, where);
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) {
            Fail(where + ": \"children\" must be an array");
        }
        for (const json& child : *it) {
            BuildObject(child, staged, obj, path);
        }
    }
}

std::string SceneLoader::PathOf(const std::string& parent_path, const std::string& name) const {
    // The length is worked out before the string is built: parent "a/b" and name "lamp" give 3 + 1
    // + 4 = 8. On failure only the first 40 bytes of the name are quoted, which keeps the message
    // short.
    const std::size_t length =
        parent_path.empty() ? name.size() : parent_path.size() + 1 + name.size();
    if (length > kMaxPathBytes) {
        Fail(label_ + ": an object under " + Quoted(parent_path.empty() ? "/" : parent_path) +
             " has a path longer than " + std::to_string(kMaxPathBytes) + " bytes (a name of " +
             std::to_string(name.size()) + " bytes beginning " + Quoted(name.substr(0, 40)) + ")");
    }
    return parent_path.empty() ? name : parent_path + "/" + name;
}

void SceneLoader::CountBuilt(const std::string& where) {
    // One counter for objects and components, including those from templates. Incremented before
    // the comparison, so exactly the limit is allowed, and called before the creation so that
    // nothing beyond it is made.
    if (++built_ > kMaxObjectsAndComponents) {
        Fail(where + ": more than " + std::to_string(kMaxObjectsAndComponents) +
             " objects and components in one load");
    }
}

// Called for the object's own node and again for each override layer. An absent key changes
// nothing, so a later layer replaces just the settings it names. Keys not handled here are passed
// over; the callers have already checked them.
void SceneLoader::ApplyObjectSettings(const json& node, SceneObject& obj,
                                      const std::string& where) const {
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) {
            Fail(where + ": \"tag\" must be a string");
        }
        obj.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        // The type test stands first because get on a string would throw a JSON exception, whose
        // message lacks the object's path.
        if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31) {
            Fail(where + ": \"layer\" must be an integer 0..31");
        }
        obj.SetLayer(it->get<int>());
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean()) {
            Fail(where + ": \"active\" must be true or false");
        }
        obj.active_self_ = it->get<bool>();
    }
    Transform& t = obj.GetTransform();
    if (auto it = node.find("position"); it != node.end()) {
        t.SetLocalPosition(ReadVec3(*it, where + ": \"position\""));
    }
    if (auto it = node.find("rotation"); it != node.end()) {
        t.SetLocalEulerAngles(ReadVec3(*it, where + ": \"rotation\""));
    }
    if (auto it = node.find("scale"); it != node.end()) {
        t.SetLocalScale(ReadVec3(*it, where + ": \"scale\""));
    }
    if (auto it = node.find("keepAcrossSceneLoads"); it != node.end()) {
        // False is accepted on any object, true only without a parent. A template whose root says
        // true therefore fails when it is built under another object.
        if (!it->is_boolean() || (obj.Parent() != nullptr && it->get<bool>())) {
            Fail(where + ": \"keepAcrossSceneLoads\" must be a boolean, true only on a root");
        }
        obj.keep_on_load_ = it->get<bool>();
    }
}

// Works in three steps: count the components by type, build each one with its own entry and then
// its overrides, and finally look for override names that matched nothing. The counts come first
// because the number of components of a type decides whether an override must say "Type" or
// "Type#N".
void SceneLoader::BuildComponents(const json& node, std::span<const Layer> layers, SceneObject& obj,
                                  const std::string& where) {
    const json* list = nullptr;
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) {
            Fail(where + ": \"components\" must be an array");
        }
        list = &*it;
    }
    // The overrides that name components of this object (weakest first), and how many of the
    // names each has matched.
    std::vector<std::pair<const json*, const OverrideScope*>> named;
    for (const Layer& layer : layers) {
        if (auto it = layer.node->find("components"); it != layer.node->end()) {
            named.emplace_back(&*it, layer.scope);
        }
    }
    std::vector<std::size_t> matched(named.size(), 0);
    TypeCounts of_type;  // the object's components by type
    // Skipped when no override names a component, since the counts serve nothing else. Malformed
    // entries are passed over here because the main loop below reports them.
    if (!named.empty() && list != nullptr) {
        for (const json& cj : *list) {
            if (cj.is_object() && cj.contains("type") && cj["type"].is_string()) {
                ++of_type[cj["type"].get<std::string>()];
            }
        }
    }
    TypeCounts seen_of_type;
    if (list != nullptr) {
        for (const json& cj : *list) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                Fail(where + ": a component has no \"type\"");
            }
            const std::string type_name = cj["type"].get<std::string>();
            const std::string cwhere = where + ": component " + Quoted(type_name);
            const ComponentType* type = world_.Registry().Find(type_name);
            if (type == nullptr) {
                Fail(cwhere + ": unknown component type");
            }
            for (auto k = cj.begin(); k != cj.end(); ++k) {
                // "state" is the debug dump's run-time state: read over, never back.
                if (k.key() != "type" && k.key() != "enabled" && k.key() != "fields" &&
                    k.key() != "state") {
                    Fail(cwhere + ": unknown key " + Quoted(k.key()));
                }
            }
            CountBuilt(cwhere);
            Component* c = obj.AddComponent(*type);
            // This component's overrides, weakest first, and their fields.
            std::vector<std::pair<const json*, const OverrideScope*>> overrides;
            std::vector<const json*> fields;
            if (!named.empty()) {
                const int count = of_type[type_name];
                // Numbers the components of one type in list order: three entries of type "Light"
                // are "Light#0", "Light#1" and "Light#2", whatever other types stand between them.
                const int index = seen_of_type[type_name]++;
                const std::string indexed = type_name + "#" + std::to_string(index);
                for (std::size_t i = 0; i < named.size(); ++i) {
                    const json& by_name = *named[i].first;
                    // The bare type name would be ambiguous among several components, so it is
                    // refused with the valid range of names instead of being applied to the first
                    // one.
                    if (count > 1 && by_name.contains(type_name)) {
                        Fail(where + ": override of component " + Quoted(type_name) +
                             ": the object has " + std::to_string(count) +
                             " of that type; name one as " + Quoted(type_name + "#0") + " to " +
                             Quoted(type_name + "#" + std::to_string(count - 1)));
                    }
                    // A lone component answers only to its bare type name. "Light#0" for a single
                    // "Light" finds nothing here and is reported by the last loop.
                    auto it = by_name.find(count > 1 ? indexed : type_name);
                    if (it != by_name.end()) {
                        ++matched[i];
                        overrides.emplace_back(&*it, named[i].second);
                        if (auto f = it->find("fields"); f != it->end()) {
                            fields.push_back(&*f);
                        }
                    }
                }
            }
            // The component's own entry belongs to the innermost template being built, so its
            // reference paths use the alias on top of the stack. The overrides were written in
            // other files and use the alias stored with their scope.
            ApplyComponentSettings(cj, *type, *c, cwhere,
                                   aliases_.empty() ? nullptr : aliases_.back(), fields);
            std::size_t applied_fields = 0;
            // Each pass gets only the field sets that come after its own. If overrides A and C
            // have fields and B has just "enabled", fields is [A, C]: the component's own entry
            // sees both, A sees [C], B sees [C] and C sees none. "enabled" needs no such care, as
            // the last write wins.
            for (const auto& [entry, scope] : overrides) {
                if (entry->contains("fields")) {
                    ++applied_fields;
                }
                ApplyComponentSettings(*entry, *type, *c,
                                       where + ": override of component " + Quoted(type_name),
                                       scope->alias, std::span(fields).subspan(applied_fields));
            }
        }
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        // A component matches at most one name per override and a name at most one component, so
        // equal numbers mean that all names were used. Otherwise the loop finds the one at fault.
        // For an object without components of_type is empty and any name fails.
        if (matched[i] == named[i].first->size()) {
            continue;
        }
        for (auto it = named[i].first->begin(); it != named[i].first->end(); ++it) {
            if (!NamesComponent(it.key(), of_type)) {
                Fail(where + ": the template " + Quoted(named[i].second->template_name) +
                     " gives this object no component " + Quoted(it.key()));
            }
        }
    }
}

void SceneLoader::ApplyComponentSettings(const json& entry, const ComponentType& type, Component& c,
                                         const std::string& where, const Alias* alias,
                                         std::span<const json* const> stronger) {
    // Serves both a component's own entry and an override of it. The callers have checked the
    // keys, since the two forms allow different ones.
    if (auto e = entry.find("enabled"); e != entry.end()) {
        if (!e->is_boolean()) {
            Fail(where + ": \"enabled\" must be true or false");
        }
        c.enabled_ = e->get<bool>();
    }
    if (auto f = entry.find("fields"); f != entry.end()) {
        if (!f->is_object()) {
            Fail(where + ": \"fields\" must be an object");
        }
        JsonFieldReader reader(*this, *f, std::make_shared<const std::string>(where), "", false,
                               alias, stronger);
        // Calls the reader back for the component's fields, which writes values or queues
        // references. The check for unknown keys depends on this having finished.
        type.visit(c, reader);
        reader.CheckAllUsed();
    }
}

// Checks the shape of the overrides before the template file is opened. The scope keeps pointers
// into the node and copies no JSON, so the document holding the entry must outlive it. Whether the
// named objects and components exist is known only once the template is built.
SceneLoader::OverrideScope SceneLoader::ReadOverrides(const json& node, const std::string& path,
                                                      const std::string& template_name) const {
    // The alias stays null here and is filled in by BuildFromTemplate just before the scope is
    // pushed.
    OverrideScope scope{path, template_name, &node, false, {}, 0, nullptr};
    const std::string where = label_ + ": object " + Quoted(path);
    if (auto it = node.find("components"); it != node.end()) {
        CheckComponentOverrides(*it, where);
    }
    auto it = node.find("descendants");
    if (it == node.end()) {
        return scope;
    }
    if (!it->is_object()) {
        Fail(where + ": \"descendants\" must be an object of overrides by path");
    }
    // "keepAcrossSceneLoads" is left out because it may be true only on a root, and a descendant
    // is never one.
    static const std::set<std::string> kKeys = {"tag",      "layer", "active",    "position",
                                                "rotation", "scale", "components"};
    for (auto d = it->begin(); d != it->end(); ++d) {
        const std::string dwhere = label_ + ": object " + Quoted(path + "/" + d.key());
        if (!d->is_object()) {
            Fail(dwhere + ": an override must be an object");
        }
        for (auto k = d->begin(); k != d->end(); ++k) {
            if (kKeys.count(k.key()) == 0) {
                Fail(dwhere + ": unknown key " + Quoted(k.key()) + " in an override");
            }
        }
        if (auto c = d->find("components"); c != d->end()) {
            CheckComponentOverrides(*c, dwhere);
        }
        // The flag tells whether the override has found its object, and unused counts the entries
        // still at false. JSON object keys are unique, so each emplace adds an entry and the two
        // stay in step.
        scope.descendants.emplace(d.key(), std::pair<const json*, bool>(&*d, false));
        ++scope.unused;
    }
    return scope;
}

void SceneLoader::CheckComponentOverrides(const json& list, const std::string& where) const {
    // A plain object lists its components in an array, but an override is an object keyed by
    // component name, as it changes existing components and adds none.
    if (!list.is_object()) {
        Fail(where +
             ": \"components\" beside \"template\" must be an object of overrides by "
             "component type");
    }
    for (auto c = list.begin(); c != list.end(); ++c) {
        const std::string cwhere = where + ": override of component " + Quoted(c.key());
        if (!c->is_object()) {
            Fail(cwhere + ": expected an object with \"enabled\" or \"fields\"");
        }
        for (auto k = c->begin(); k != c->end(); ++k) {
            if (k.key() != "enabled" && k.key() != "fields") {
                Fail(cwhere + ": unknown key " + Quoted(k.key()));
            }
        }
    }
}

// Collects the overrides for the object at this path from the open templates and marks them as
// used. Each override goes to one object only, the first built at its path, so a later sibling of
// the same name does not get it.
std::vector<SceneLoader::Layer> SceneLoader::LayersFor(const std::string& path) {
    std::vector<Layer> layers;
    // The innermost template's entry first: the outer files write over it.
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        const std::string& prefix = scope->path;
        // An equal length can only mean the template's root itself, so the strings are compared
        // just in that case. When a template's root is itself built from a template, two scopes
        // share one path, and each contributes its own layer.
        if (path.size() == prefix.size()) {
            if (!scope->root_done && path == prefix) {
                scope->root_done = true;
                layers.push_back(Layer{scope->root, &*scope});
            }
            continue;
        }
        // For the prefix "room/lamp", the path "room/lamp/bulb" leaves the key "bulb", while
        // "room/lamp2/bulb" is turned away by the slash test. The + 2 demands a slash and at least
        // one more character. A scope with nothing left unused is skipped, which spares large
        // templates the lookup.
        if (scope->unused == 0 || path.size() < prefix.size() + 2 ||
            path.compare(0, prefix.size(), prefix) != 0 || path[prefix.size()] != '/') {
            continue;
        }
        auto it = scope->descendants.find(std::string_view(path).substr(prefix.size() + 1));
        if (it != scope->descendants.end() && !it->second.second) {
            it->second.second = true;
            --scope->unused;
            layers.push_back(Layer{it->second.first, &*scope});
        }
    }
    return layers;
}

// Builds the template's file in place of the entry. The order matters: check the entry, load the
// document, give its root the entry's name, push scope and alias, build, then pop both. Overrides
// that found no object can be told only after the build.
void SceneLoader::BuildFromTemplate(const json& node, Scene& staged, SceneObject* parent,
                                    const std::string& parent_path) {
    const std::string name = node["name"].get<std::string>();
    const std::string path = PathOf(parent_path, name);
    const std::string where = label_ + ": object " + Quoted(path);
    // Needed beside the object depth: a template whose root is again a template entry adds no
    // object level, so depth_ alone would not bound such a chain.
    if (scopes_.size() == static_cast<std::size_t>(kMaxObjectDepth)) {
        Fail(where + ": more than " + std::to_string(kMaxObjectDepth) +
             " templates built inside each other");
    }
    if (!node["template"].is_string()) {
        Fail(where + ": \"template\" must be a template name");
    }
    const std::string tname = node["template"].get<std::string>();
    static const std::set<std::string> kKeys = {"name",       "template",   "tag",
                                                "layer",      "active",     "position",
                                                "rotation",   "scale",      "keepAcrossSceneLoads",
                                                "components", "descendants"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (kKeys.count(it.key()) == 0) {
            Fail(where + ": unknown key " + Quoted(it.key()) + " beside \"template\"");
        }
    }
    OverrideScope scope = ReadOverrides(node, path, tname);
    // Templates under construction keep their name in template_docs_ and finished ones have it
    // cleared. So A containing B containing A is caught, while using A twice side by side is
    // allowed.
    for (const auto& [open, doc] : template_docs_) {
        if (open == tname) {
            Fail(where + ": template " + Quoted(tname) + " builds itself");
        }
    }
    const std::filesystem::path file = world_.AssetsDir() / "templates" / (tname + ".json");
    std::string text;
    std::string reason;
    if (!ReadFile(file, text, reason)) {
        Fail(where + ": template file " + Quoted(file.string()) + ": " + reason);
    }
    // Each use adds the file's size again, so one template used three times counts three times.
    // That matches the memory held, because each use parses its own document and keeps it until
    // Resolve.
    template_bytes_ += text.size();
    if (template_bytes_ > kMaxTemplateBytes) {
        Fail(where + ": more than " + std::to_string(kMaxTemplateBytes) +
             " bytes of templates built in place, with the template " + Quoted(tname));
    }
    // Held by pointer so that the JSON stays at one address when template_docs_ grows; scopes and
    // queued references point into it.
    auto doc = std::make_unique<json>();
    std::string error;
    if (!Parse(text, "template file '" + file.string() + "'", *doc, error)) {
        Fail(where + ": " + error);
    }
    // The operands rely on their order: each one makes the next access valid, down to the name of
    // the single root.
    if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array() ||
        (*doc)["objects"].size() != 1 || !(*doc)["objects"][0].is_object() ||
        !(*doc)["objects"][0].contains("name") || !(*doc)["objects"][0]["name"].is_string()) {
        Fail(where + ": template file " + Quoted(file.string()) +
             " must hold exactly one named root object");
    }
    // The template's root takes this entry's name; the entry's settings apply as overrides.
    json& root = (*doc)["objects"][0];
    // Saved before the name is replaced, because references inside the template still start with
    // the name its file gave the root.
    const std::string template_root = root["name"].get<std::string>();
    root["name"] = name;
    const std::size_t index = template_docs_.size();
    template_docs_.emplace_back(tname, std::move(doc));
    // Taken before this template's own alias is pushed: the overrides were written in the file
    // that holds the entry, so their paths follow that file's alias, or none when the entry stands
    // in the outermost document.
    if (!aliases_.empty()) {
        scope.alias = aliases_.back();
    }
    scopes_.push_back(std::move(scope));
    // With a template root "Lamp" built at "room/lamp1", a reference to "Lamp/Bulb" becomes
    // "room/lamp1/Bulb". Queued references keep the address after the stack has dropped it, so the
    // elements of the store must not move before Resolve.
    alias_store_.push_back(Alias{template_root, path});
    aliases_.push_back(&alias_store_.back());
    BuildObject(root, staged, parent, parent_path);
    aliases_.pop_back();
    // The scope stays on the stack until this loop is done, since the flags it reads are set by
    // LayersFor during the build.
    for (const auto& [below, entry] : scopes_.back().descendants) {
        if (!entry.second) {
            Fail(label_ + ": object " + Quoted(path + "/" + below) + ": the template " +
                 Quoted(tname) + " has no object " + Quoted(below));
        }
    }
    scopes_.pop_back();
    // The document stays alive (references point into it) but may be built again.
    template_docs_[index].first.clear();
}

// Turns each queued reference into a handle: find the target object by path or template name, then
// store the object's handle or that of a fitting component. The first one that cannot be met ends
// the load with a message naming the field.
void SceneLoader::Resolve(Scene& staged) {
    // Built at the first reference by path, so a load without any does not pay for walking the
    // scene.
    std::optional<ObjectIndex> index;
    for (PendingRef& ref : refs_) {
        SceneObject* target = nullptr;
        if (ref.value->is_string()) {
            std::string path = ref.value->get<std::string>();
            // The slash added to the name keeps the match to whole segments: for "Lamp", both
            // "Lamp" and "Lamp/Bulb" are redirected but "Lamp2/Bulb" is not. Paths that do not
            // begin with the template's root are looked up from the scene's roots. The alias holds
            // the full path, so one replacement is enough for nested templates too.
            if (ref.alias != nullptr &&
                (path == ref.alias->from || path.rfind(ref.alias->from + "/", 0) == 0)) {
                path = ref.alias->to + path.substr(ref.alias->from.size());
            }
            if (!index) {
                index.emplace(staged);
            }
            target = index->Find(path);
            if (target == nullptr) {
                Fail(*ref.context + ref.field + ": no object at " + Quoted(path));
            }
        } else {
            // The visitor let only objects with a "template" key through to this branch, but did
            // not look at the type of its value, so that is tested here.
            const json& t = (*ref.value)["template"];
            if (!t.is_string()) {
                Fail(*ref.context + ref.field + ": \"template\" must be a template name");
            }
            target = world_.GetTemplate(t.get<std::string>());
            if (target == nullptr) {
                Fail(*ref.context + ref.field + ": template " + Quoted(t.get<std::string>()) +
                     " could not be loaded: " + world_.LastLoadError());
            }
        }
        if (ref.access.IsObjectRef()) {
            ref.access.Value().SetHandle(target->GetHandle());
            continue;
        }
        Component* found = nullptr;
        for (const auto& c : target->Components()) {
            // The first component that the field accepts wins; if the object has several that fit,
            // their order decides.
            if (ref.access.Accepts(c.get())) {
                found = c.get();
                break;
            }
        }
        if (found == nullptr) {
            Fail(*ref.context + ref.field + ": object " + Quoted(target->Path()) +
                 " has no component of the referenced type");
        }
        ref.access.Value().SetHandle(found->GetHandle());
    }
    // The references point into the alias store and the template documents, so these are released
    // only now, after the last reference has been read.
    refs_.clear();
    aliases_.clear();
    alias_store_.clear();
    template_docs_.clear();
}

}  // namespace engine
