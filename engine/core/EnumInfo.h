#pragma once
/// Names of enumeration values, for scene files, XML records and debug dumps.
///
/// Specialise `EnumInfo<E>` next to the enumeration:
///
///     template <> struct engine::EnumInfo<ESceneType> {
///         static constexpr engine::EnumEntry kEntries[] = {
///             {0, "Regular"}, {1, "Special"}, {2, "Bonus"}};
///     };
///
/// Values need not be contiguous. An enumeration without a specialisation is stored by number.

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
};

/// Primary template: no names known.
template <class E>
struct EnumInfo;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumInfo<E>::kEntries;
};

/// The named values of `E` (empty when `E` has no `EnumInfo`).
template <class E>
std::span<const EnumEntry> EnumEntries() {
    if constexpr (NamedEnum<E>) {
        return std::span<const EnumEntry>(EnumInfo<E>::kEntries);
    } else {
        return {};
    }
}

/// Name of `value` among `entries`, or empty when it has none.
inline std::string_view EnumName(std::span<const EnumEntry> entries, std::int64_t value) {
    for (const EnumEntry& e : entries) {
        if (e.value == value) {
            return e.name;
        }
    }
    return {};
}

/// Value named `name` among `entries`, if any.
inline std::optional<std::int64_t> EnumValue(std::span<const EnumEntry> entries,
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
std::string_view EnumName(E value) {
    return EnumName(EnumEntries<E>(), static_cast<std::int64_t>(value));
}

}  // namespace engine
