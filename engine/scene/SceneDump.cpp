/*
 * Turns scenes, objects and components into JSON for the debug dump. `DumpScene` calls
 * `DumpObject` on each root, which recurses through the children and adds the bound fields and
 * optional state of each component. The component type's `visit` drives a `JsonFieldWriter` over
 * the fields. Lists and records inside them get writers of their own, which fill a local value
 * that is then moved into the parent's output.
 */
#include "engine/scene/SceneDump.h"

#include "engine/core/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {

json Vec(const Vec3& v) {
    return json::array({v.x, v.y, v.z});
}

/// Writes bound fields into a JSON object or, in value mode, one JSON value.
class JsonFieldWriter final : public FieldVisitor {
public:
    // Keeps a reference to `out`, which must outlive the writer. Object mode expects `out` to be
    // an object or null.
    JsonFieldWriter(json& out, bool value_mode) : out_(out), value_mode_(value_mode) {}

    void Visit(std::string_view n, bool& v) override { Put(n, v); }
    void Visit(std::string_view n, int& v) override { Put(n, v); }
    void Visit(std::string_view n, std::int64_t& v) override { Put(n, v); }
    void Visit(std::string_view n, float& v) override { Put(n, v); }
    void Visit(std::string_view n, double& v) override { Put(n, v); }
    void Visit(std::string_view n, std::string& v) override { Put(n, v); }
    void Visit(std::string_view n, std::optional<std::string>& v) override {
        Put(n, v ? json(*v) : json(nullptr));
    }
    // Tells a set secret from an empty one without putting its text in the dump.
    void Visit(std::string_view n, Secret& v) override { Put(n, v.Empty() ? "" : "(hidden)"); }
    void Visit(std::string_view n, Vec2& v) override { Put(n, json::array({v.x, v.y})); }
    void Visit(std::string_view n, Vec3& v) override { Put(n, Vec(v)); }
    void Visit(std::string_view n, Vec4& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    void Visit(std::string_view n, Quat& v) override { Put(n, json::array({v.x, v.y, v.z, v.w})); }
    // A value without a name in the enum's entries is written as the raw value, so it still shows
    // up in the dump.
    void Visit(std::string_view n, EnumAccess& e) override {
        const std::string_view name = EnumName(e.Entries(), e.Get());
        Put(n, name.empty() ? json(e.Get()) : json(std::string(name)));
    }
    // Writes a reference as the path of its target object, or as {"template": name} when the world
    // has a template name for it. A component reference is reduced to the object that holds it, so
    // the dump does not tell which component was meant. An unset reference and one whose target is
    // gone both look up as null and are written as null.
    void Visit(std::string_view n, RefAccess& r) override {
        SceneObject* target = nullptr;
        if (r.IsObjectRef()) {
            target =
                static_cast<SceneObject*>(detail::ObjectHandles().Lookup(r.Value().GetHandle()));
        } else if (auto* c = static_cast<Component*>(
                       detail::ComponentHandles().Lookup(r.Value().GetHandle()))) {
            target = &c->Object();
        }
        if (target == nullptr) {
            Put(n, nullptr);
            return;
        }
        const std::string tmpl = target->GetWorld().TemplateNameOf(*target);
        Put(n, tmpl.empty() ? json(target->Path()) : json{{"template", tmpl}});
    }
    void Visit(std::string_view n, ListAccess& l) override {
        json arr = json::array();
        for (std::size_t i = 0; i < l.Size(); ++i) {
            json element;
            // Value mode makes the element itself the output, so a list of 1 and 2 becomes [1, 2];
            // the name `n` passed along is ignored. `element` is fresh in each pass, so nothing
            // carries over from the previous one.
            JsonFieldWriter w(element, true);
            l.VisitElement(i, w, n);
            arr.push_back(std::move(element));
        }
        Put(n, std::move(arr));
    }
    void Visit(std::string_view n, RecordAccess& r) override {
        // Starts as an object rather than null, so a record that visits no fields is written as
        // {}.
        json obj = json::object();
        JsonFieldWriter w(obj, false);
        r.VisitFields(w);
        Put(n, std::move(obj));
    }

private:
    void Put(std::string_view name, json value) {
        // In value mode each call replaces the whole output, so just the last value put would
        // remain.
        if (value_mode_) {
            out_ = std::move(value);
        } else {
            out_[std::string(name)] = std::move(value);
        }
    }
    json& out_;
    bool value_mode_;
};

}  // namespace

// Takes a non-const component because `visit` hands out mutable references; the writer only reads
// through them.
json DumpFields(Component& c) {
    json fields = json::object();
    JsonFieldWriter w(fields, false);
    c.Type().visit(c, w);
    return fields;
}

// Position, rotation and scale are relative to the parent, and "active" is the object's own flag,
// so a child under an inactive parent can still show true. Each level of the hierarchy adds one
// level of recursion.
json DumpObject(SceneObject& obj) {
    const Transform& t = obj.GetTransform();
    json out = {{"name", obj.Name()},
                {"tag", obj.Tag()},
                {"layer", obj.Layer()},
                {"active", obj.ActiveSelf()},
                {"position", Vec(t.LocalPosition())},
                {"rotation", Vec(t.LocalEulerAngles())},
                {"scale", Vec(t.LocalScale())}};
    json comps = json::array();
    for (const auto& c : obj.Components()) {
        json entry = {{"type", std::string(c->TypeName())},
                      {"enabled", c->IsEnabled()},
                      {"fields", DumpFields(*c)}};
        json state;
        c->DumpState(state);
        if (!state.is_null()) {
            entry["state"] = std::move(state);
        }
        comps.push_back(std::move(entry));
    }
    out["components"] = std::move(comps);
    json children = json::array();
    for (SceneObject* child : obj.Children()) {
        children.push_back(DumpObject(*child));
    }
    out["children"] = std::move(children);
    return out;
}

json DumpScene(const Scene& scene) {
    json objects = json::array();
    for (SceneObject* root : scene.Roots()) {
        objects.push_back(DumpObject(*root));
    }
    return json{{"objects", std::move(objects)}};
}

}  // namespace engine
