#pragma once
/// Names of enumeration values, for scene files, XML records, analytics texts and debug dumps.
///
/// Declare an enumeration and its names in one place:
///
///     ENGINE_ENUM(ESceneType, int,
///                 Regular = 0,
///                 Special = 1,
///                 Bonus = 2);
///
/// declares `enum class ESceneType : int { Regular = 0, Special = 1, Bonus = 2 }` and names each
/// value after its enumerator, in declaration order. An enumerator is a name, optionally
/// followed by `=` and a decimal number (a leading '-' allowed); one without a number is the one
/// before it plus one, as in the language. Values need not be contiguous. Anything else (an
/// expression after `=`, a name or a value given twice) stops the build at the declaration.
/// Comments between the enumerators are fine. Use it at namespace scope, not inside a class.
///
/// A second set of texts for the same values (a service's wire texts) is a table checked
/// against the enumeration where it is written:
///
///     constexpr engine::EnumEntry kWireTexts[] = {{ESceneType::Regular, "regular"}, ...};
///     static_assert(engine::NamesEveryValue<ESceneType>(kWireTexts));
///
/// An enumeration that cannot be declared with the macro (another library's) may specialise
/// `EnumInfo<E>` with a `static constexpr EnumEntry kEntries[]`. An enumeration without names
/// is stored by number.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

/// One named value of an enumeration.
struct EnumEntry {
    std::int64_t value = 0;
    std::string_view name;

    constexpr EnumEntry() = default;
    constexpr EnumEntry(std::int64_t v, std::string_view n) : value(v), name(n) {}
    /// An entry for an enumerator, for tables of texts keyed by value.
    template <class E>
    requires std::is_enum_v<E>
    constexpr EnumEntry(E v, std::string_view n) : value(static_cast<std::int64_t>(v)), name(n) {}
};

/// The names of `E`'s values in `kEntries`. Defined for every `ENGINE_ENUM`; undefined for an
/// enumeration without names.
template <class E>
struct EnumInfo;

// `EngineEnumEntries` is declared by `ENGINE_ENUM` beside the enumeration, in its namespace:
// argument-dependent lookup finds it wherever the enumeration is declared.
template <class E>
requires std::is_enum_v<E> && requires(E e) {
    EngineEnumEntries(e);
}
struct EnumInfo<E> {
    static constexpr auto kEntries = EngineEnumEntries(E{});
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kEntries;
};

/// The named values of `E` (empty when `E` has no names).
template <class E>
constexpr std::span<const EnumEntry> EnumEntries() {
    if constexpr (NamedEnum<E>) {
        return std::span<const EnumEntry>(EnumInfo<E>::kEntries);
    } else {
        return {};
    }
}

/// Name of `value` among `entries`, or empty when it has none.
constexpr std::string_view EnumName(std::span<const EnumEntry> entries, std::int64_t value) {
    for (const EnumEntry& e : entries) {
        if (e.value == value) {
            return e.name;
        }
    }
    return {};
}

/// Name of an enumeration value among `entries` (a table of texts), or `fallback` when it has
/// none.
template <class E>
requires std::is_enum_v<E>
constexpr std::string_view EnumName(std::span<const EnumEntry> entries, E value,
                                    std::string_view fallback = {}) {
    const std::string_view name = EnumName(entries, static_cast<std::int64_t>(value));
    return name.empty() ? fallback : name;
}

/// Value named `name` among `entries`, if any.
constexpr std::optional<std::int64_t> EnumValue(std::span<const EnumEntry> entries,
                                                std::string_view name) {
    for (const EnumEntry& e : entries) {
        if (e.name == name) {
            return e.value;
        }
    }
    return std::nullopt;
}

/// Name of an enumeration value, or empty when it has none.
template <class E>
constexpr std::string_view EnumName(E value) {
    return EnumName(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

/// True when `table` gives every value of `E` exactly one non-empty text and holds no other
/// value: the compile-time check of a table of texts for `E`.
template <NamedEnum E>
constexpr bool NamesEveryValue(std::span<const EnumEntry> table) {
    const std::span<const EnumEntry> values = EnumEntries<E>();
    if (table.size() != values.size()) {
        return false;
    }
    for (const EnumEntry& v : values) {
        int found = 0;
        for (const EnumEntry& t : table) {
            if (t.value == v.value) {
                ++found;
                if (t.name.empty()) {
                    return false;
                }
            }
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}

namespace enum_detail {

// Reads the text of a ENGINE_ENUM enumerator list, as the preprocessor spells it.

constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsNameChar(char c) {
    return c == '_' || IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

/// One enumerator: `name` or `name = number`.
struct Enumerator {
    bool valid = false;
    std::string_view name;
    std::optional<std::int64_t> number;
};

constexpr Enumerator ReadEnumerator(std::string_view piece) {
    Enumerator out;
    piece = Trim(piece);
    std::size_t n = 0;
    while (n < piece.size() && IsNameChar(piece[n])) {
        ++n;
    }
    if (n == 0 || IsDigit(piece[0])) {
        return out;
    }
    out.name = piece.substr(0, n);
    std::string_view rest = Trim(piece.substr(n));
    if (rest.empty()) {
        out.valid = true;
        return out;
    }
    if (rest[0] != '=') {
        return out;
    }
    rest = Trim(rest.substr(1));
    const bool negative = !rest.empty() && rest[0] == '-';
    if (negative) {
        rest = Trim(rest.substr(1));
    }
    // 18 digits always fit: no overflow to guard against below.
    if (rest.empty() || rest.size() > 18) {
        return out;
    }
    std::int64_t number = 0;
    for (char c : rest) {
        if (!IsDigit(c)) {
            return out;
        }
        number = number * 10 + (c - '0');
    }
    out.number = negative ? -number : number;
    out.valid = true;
    return out;
}

/// The comma-separated pieces of `list`, without the empty one a trailing comma leaves.
template <class Visit>
constexpr void ForEachPiece(std::string_view list, Visit visit) {
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(',', begin);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        const std::string_view piece = list.substr(begin, end - begin);
        if (end < list.size() || !Trim(piece).empty()) {
            visit(piece);
        }
        begin = end + 1;
    }
}

/// Number of enumerators in `list`.
constexpr std::size_t Count(std::string_view list) {
    std::size_t count = 0;
    ForEachPiece(list, [&count](std::string_view) { ++count; });
    return count;
}

/// The entries of `list`, valid when `IsValidList(list)`.
template <std::size_t N>
constexpr std::array<EnumEntry, N> Entries(std::string_view list) {
    std::array<EnumEntry, N> entries;
    std::size_t i = 0;
    std::int64_t next = 0;
    ForEachPiece(list, [&](std::string_view piece) {
        const Enumerator e = ReadEnumerator(piece);
        const std::int64_t value = e.number.value_or(next);
        if (i < N) {
            entries[i] = EnumEntry(value, e.name);
        }
        ++i;
        next = value + 1;
    });
    return entries;
}

/// True when `list` has an enumerator, every enumerator is a name with an optional decimal
/// number, and no name or value is given twice.
constexpr bool IsValidList(std::string_view list) {
    bool valid = Count(list) > 0;
    std::size_t i = 0;
    std::int64_t next_i = 0;
    ForEachPiece(list, [&](std::string_view a) {
        const Enumerator ea = ReadEnumerator(a);
        valid = valid && ea.valid;
        const std::int64_t value_a = ea.number.value_or(next_i);
        next_i = value_a + 1;
        // The values of the later enumerators depend on the ones before them: walk the list
        // again from its start.
        std::size_t j = 0;
        std::int64_t next_j = 0;
        ForEachPiece(list, [&](std::string_view b) {
            const Enumerator eb = ReadEnumerator(b);
            const std::int64_t value_b = eb.number.value_or(next_j);
            next_j = value_b + 1;
            if (j > i && (eb.name == ea.name || value_b == value_a)) {
                valid = false;
            }
            ++j;
        });
        ++i;
    });
    return valid;
}

}  // namespace enum_detail
}  // namespace engine

/// Declares `enum class Name : Underlying { ... }` with its names (see the top of this file).
#define ENGINE_ENUM(Name, Underlying, ...)                                                     \
    enum class Name : Underlying { __VA_ARGS__ };                                              \
    [[maybe_unused]] constexpr auto EngineEnumEntries(Name) {                                  \
        return ::engine::enum_detail::Entries<::engine::enum_detail::Count(#__VA_ARGS__)>(     \
            #__VA_ARGS__);                                                                     \
    }                                                                                          \
    static_assert(                                                                             \
        ::engine::enum_detail::IsValidList(#__VA_ARGS__),                                      \
        "ENGINE_ENUM(" #Name                                                                   \
        "): each enumerator is a name, or a name = a decimal number, and no name or value is " \
        "given twice")
