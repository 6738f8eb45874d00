#pragma once
/// The field binding: a type declares its settings once (name, member, type), and the same
/// declaration loads scene files, clones components, writes and reads XML records and prints
/// debug dumps.
///
///     struct CSourceObjectInfo {
///         engine::Ref<engine::SceneObject> SourceObject;
///         int PoolCount = 10;
///         static void Bind(auto& b) {
///             b.Field("SourceObject", &CSourceObjectInfo::SourceObject)
///              .Field("PoolCount", &CSourceObjectInfo::PoolCount);
///         }
///     };
///
/// `Bind` takes `auto&` so that a derived class without fields of its own inherits it; one with
/// fields calls its base's `Bind` first, so fields keep declaration order. A type that
/// is a record in XML files also names itself: `static constexpr std::string_view kRecordName`.
///
/// Supported member types: bool, int, std::int64_t, float, double, std::string,
/// std::optional<std::string> (absent text), `Secret` (text the dump hides), Vec2, Vec3,
/// Vec4/Color, Quat, enumerations (by name when they have `EnumInfo`), `Ref<T>`, nested records
/// (types with `Bind`) and `std::vector` of any of these.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumInfo.h"
#include "engine/core/Math.h"
#include "engine/core/Secret.h"
#include "engine/scene/Ref.h"

namespace engine {

class FieldVisitor;
class Component;

/// An enumeration member seen through its numeric value and its names.
class EnumAccess {
public:
    template <class E>
    explicit EnumAccess(E& value)
        : ptr_(&value),
          entries_(EnumEntries<E>()),
          get_([](const void* p) { return static_cast<std::int64_t>(*static_cast<const E*>(p)); }),
          set_([](void* p, std::int64_t v) { *static_cast<E*>(p) = static_cast<E>(v); }) {}

    std::int64_t Get() const { return get_(ptr_); }
    void Set(std::int64_t v) { set_(ptr_, v); }
    /// Named values; empty when the enumeration has no `EnumInfo`.
    std::span<const EnumEntry> Entries() const { return entries_; }

private:
    void* ptr_;
    std::span<const EnumEntry> entries_;
    std::int64_t (*get_)(const void*);
    void (*set_)(void*, std::int64_t);
};

/// A `Ref<T>` member: its handle plus what kind of target it accepts.
class RefAccess {
public:
    template <class T>
    explicit RefAccess(Ref<T>& ref)
        : ref_(&ref), is_object_(detail::kIsObjectRef<T>), accepts_([](Component* c) -> bool {
              if constexpr (detail::kIsObjectRef<T>) {
                  (void)c;
                  return false;
              } else {
                  return dynamic_cast<T*>(c) != nullptr;
              }
          }) {}

    RefBase& Value() { return *ref_; }
    /// True for a reference to a scene object, false for one to a component.
    bool IsObjectRef() const { return is_object_; }
    /// For component references: whether `c` is of the referenced type.
    bool Accepts(Component* c) const { return accepts_(c); }

private:
    RefBase* ref_;
    bool is_object_;
    bool (*accepts_)(Component*);
};

/// A `std::vector` member.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    /// Visits element `i` under `name` (the element type's name when `name` is empty).
    virtual void VisitElement(std::size_t i, FieldVisitor& v, std::string_view name) = 0;
    /// Name of the element type: a record's `kRecordName`, or "int", "float", "string", ...
    virtual std::string_view ElementTypeName() const = 0;
};

/// A nested record member (or a whole record being written or read).
class RecordAccess {
public:
    RecordAccess(void* obj, std::string_view type_name, void (*visit)(void* obj, FieldVisitor& v))
        : obj_(obj), type_name_(type_name), visit_(visit) {}
    void VisitFields(FieldVisitor& v) { visit_(obj_, v); }
    std::string_view TypeName() const { return type_name_; }

private:
    void* obj_;
    std::string_view type_name_;
    void (*visit_)(void*, FieldVisitor&);
};

/// Receives every field of a record by name and type. Each default does nothing, so a visitor
/// overrides only the kinds it handles.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view, bool&) {}
    virtual void Visit(std::string_view, int&) {}
    virtual void Visit(std::string_view, std::int64_t&) {}
    virtual void Visit(std::string_view, float&) {}
    virtual void Visit(std::string_view, double&) {}
    virtual void Visit(std::string_view, std::string&) {}
    virtual void Visit(std::string_view, std::optional<std::string>&) {}
    virtual void Visit(std::string_view, Secret&) {}
    virtual void Visit(std::string_view, Vec2&) {}
    virtual void Visit(std::string_view, Vec3&) {}
    virtual void Visit(std::string_view, Vec4&) {}
    virtual void Visit(std::string_view, Quat&) {}
    virtual void Visit(std::string_view, EnumAccess&) {}
    virtual void Visit(std::string_view, RefAccess&) {}
    virtual void Visit(std::string_view, ListAccess&) {}
    virtual void Visit(std::string_view, RecordAccess&) {}
};

template <class T>
class FieldBinding;

/// Types with a static `Bind(FieldBinding<T>&)`.
template <class T>
concept BoundRecord = requires(FieldBinding<T>& b) {
    T::Bind(b);
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

/// Name of a record type: its `kRecordName`, or empty.
template <class T>
constexpr std::string_view RecordName() {
    if constexpr (requires { T::kRecordName; }) {
        return T::kRecordName;
    } else {
        return {};
    }
}

/// Name of a field type as it appears for list elements.
template <class M>
constexpr std::string_view TypeNameOf() {
    if constexpr (std::is_same_v<M, bool>) {
        return "boolean";
    } else if constexpr (std::is_same_v<M, int>) {
        return "int";
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        return "long";
    } else if constexpr (std::is_same_v<M, float>) {
        return "float";
    } else if constexpr (std::is_same_v<M, double>) {
        return "double";
    } else if constexpr (std::is_same_v<M, std::string> ||
                         std::is_same_v<M, std::optional<std::string>>) {
        return "string";
    } else if constexpr (std::is_same_v<M, Vec2>) {
        return "Vector2";
    } else if constexpr (std::is_same_v<M, Vec3>) {
        return "Vector3";
    } else if constexpr (std::is_same_v<M, Vec4>) {
        return "Vector4";
    } else if constexpr (std::is_same_v<M, Quat>) {
        return "Quaternion";
    } else {
        return RecordName<M>();
    }
}

template <class M>
void VisitValue(FieldVisitor& v, std::string_view name, M& value);

/// Visits every field of `obj` in declaration order.
template <BoundRecord T>
void VisitFields(T& obj, FieldVisitor& v);

template <class E>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<E>& vec) : vec_(vec) {}
    std::size_t Size() const override { return vec_.size(); }
    void Resize(std::size_t n) override { vec_.resize(n); }
    void VisitElement(std::size_t i, FieldVisitor& v, std::string_view name) override {
        if constexpr (std::is_same_v<E, bool>) {
            // std::vector<bool> hands out proxies: go through a real bool.
            bool b = vec_[i];
            VisitValue(v, name.empty() ? TypeNameOf<E>() : name, b);
            vec_[i] = b;
        } else {
            VisitValue(v, name.empty() ? TypeNameOf<E>() : name, vec_[i]);
        }
    }
    std::string_view ElementTypeName() const override { return TypeNameOf<E>(); }

private:
    std::vector<E>& vec_;
};

/// Dispatches one member to the visitor overload of its kind.
template <class M>
void VisitValue(FieldVisitor& v, std::string_view name, M& value) {
    if constexpr (std::is_enum_v<M>) {
        EnumAccess access(value);
        v.Visit(name, access);
    } else if constexpr (IsRef<M>::value) {
        RefAccess access(value);
        v.Visit(name, access);
    } else if constexpr (IsVector<M>::value) {
        VectorAccess<typename M::value_type> access(value);
        v.Visit(name, access);
    } else if constexpr (BoundRecord<M>) {
        RecordAccess access(&value, RecordName<M>(), [](void* obj, FieldVisitor& fv) {
            VisitFields(*static_cast<M*>(obj), fv);
        });
        v.Visit(name, access);
    } else {
        v.Visit(name, value);
    }
}

/// The declared fields of `T`, in order.
template <class T>
class FieldBinding {
public:
    struct Entry {
        std::string name;
        /// Visits or copies this entry's member. Instantiated once per member type and class, not
        /// once per field, so that binding a type with many fields stays cheap to compile.
        void (*visit)(const Entry& e, T& obj, FieldVisitor& v) = nullptr;
        void (*copy)(const Entry& e, T& dst, const T& src) = nullptr;
        /// The member pointer, stored as its bytes and read back by `visit` and `copy`.
        unsigned char member[sizeof(int Entry::*)] = {};
    };

    /// Declares a field. `member` may belong to a base class of `T`.
    template <class M, class C>
    requires std::is_base_of_v<C, T> FieldBinding& Field(std::string_view name, M C::*member) {
        static_assert(sizeof(member) <= sizeof(Entry::member));
        Entry& e = entries_.emplace_back();
        e.name = name;
        e.visit = &VisitMember<M, C>;
        e.copy = &CopyMember<M, C>;
        std::memcpy(e.member, &member, sizeof(member));
        return *this;
    }

    const std::vector<Entry>& Entries() const { return entries_; }

    void Visit(T& obj, FieldVisitor& v) const {
        for (const Entry& e : entries_) {
            e.visit(e, obj, v);
        }
    }
    void Copy(T& dst, const T& src) const {
        for (const Entry& e : entries_) {
            e.copy(e, dst, src);
        }
    }

private:
    template <class M, class C>
    static M C::*MemberOf(const Entry& e) {
        M C::*member;
        std::memcpy(&member, e.member, sizeof(member));
        return member;
    }
    template <class M, class C>
    static void VisitMember(const Entry& e, T& obj, FieldVisitor& v) {
        VisitValue(v, e.name, obj.*MemberOf<M, C>(e));
    }
    template <class M, class C>
    static void CopyMember(const Entry& e, T& dst, const T& src) {
        const auto member = MemberOf<M, C>(e);
        dst.*member = src.*member;
    }

    std::vector<Entry> entries_;
};

/// The binding of `T`, built once from `T::Bind` (empty when `T` declares none).
template <class T>
const FieldBinding<T>& BindingOf() {
    static const FieldBinding<T> binding = [] {
        FieldBinding<T> b;
        if constexpr (BoundRecord<T>) {
            T::Bind(b);
        }
        return b;
    }();
    return binding;
}

template <BoundRecord T>
void VisitFields(T& obj, FieldVisitor& v) {
    BindingOf<T>().Visit(obj, v);
}

/// The whole of `obj` as a record (for writing or reading it as a file's root).
template <BoundRecord T>
RecordAccess AccessRecord(T& obj) {
    return RecordAccess(&obj, RecordName<T>(),
                        [](void* p, FieldVisitor& fv) { VisitFields(*static_cast<T*>(p), fv); });
}

}  // namespace engine
