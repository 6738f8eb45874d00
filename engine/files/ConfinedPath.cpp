#include "engine/files/ConfinedPath.h"

#include <system_error>

namespace engine {
namespace {

// True when `inner` lies strictly below `outer`, component by component ("HouseYard" is not
// below "House"). Both are absolute and free of "." and "..".
bool IsBelow(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o) {
        if (o->empty()) {
            continue;  // the trailing element of a path that ends in a separator
        }
        if (i == inner.end() || *i != *o) {
            return false;
        }
        ++i;
    }
    for (; i != inner.end(); ++i) {
        if (!i->empty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::filesystem::path> ConfinePath(const std::filesystem::path& folder,
                                                 std::string_view name, std::string& reason) {
    namespace fs = std::filesystem;
    reason.clear();
    const std::string shown = "the file name '" + std::string(name) + "'";
    const std::string in_folder = "the folder '" + folder.string() + "'";
    if (name.empty()) {
        reason = "the file name is empty";
        return std::nullopt;
    }
    if (name.find('\0') != std::string_view::npos) {
        reason = shown + " holds a NUL character";
        return std::nullopt;
    }
    const fs::path given{std::string(name)};
    if (given.has_root_directory() || given.has_root_name()) {
        reason = shown + " is an absolute path; it must be relative to " + in_folder;
        return std::nullopt;
    }
    const fs::path relative = given.lexically_normal();
    if (relative.empty() || relative == "." || !relative.has_filename()) {
        reason = shown + " names no file in " + in_folder;
        return std::nullopt;
    }
    if (*relative.begin() == "..") {
        reason = shown + " climbs out of " + in_folder;
        return std::nullopt;
    }
    const fs::path joined = folder / relative;

    // Links: every link on the way must lead somewhere that stays below the folder. A link to
    // nothing cannot be checked (a write would create its target wherever it points).
    std::error_code ec;
    fs::path base = fs::absolute(folder.empty() ? fs::path(".") : folder, ec);
    if (!ec) {
        base = fs::weakly_canonical(base, ec);
    }
    if (ec) {
        reason = shown + " cannot be checked: " + in_folder + " cannot be resolved (" +
                 ec.message() + ")";
        return std::nullopt;
    }
    fs::path walked = base;
    for (const fs::path& part : relative) {
        walked /= part;
        const fs::file_status link = fs::symlink_status(walked, ec);
        if (ec || !fs::exists(link)) {
            break;  // nothing further exists, so nothing further can lead away
        }
        if (fs::is_symlink(link) && !fs::exists(fs::status(walked, ec))) {
            reason = shown + " goes through the symbolic link '" + walked.string() +
                     "', which points to nothing";
            return std::nullopt;
        }
    }
    const fs::path resolved = fs::weakly_canonical(base / relative, ec);
    if (ec) {
        reason = shown + " cannot be resolved in " + in_folder + " (" + ec.message() + ")";
        return std::nullopt;
    }
    if (!IsBelow(base, resolved)) {
        reason = shown + " leads out of " + in_folder + " through a symbolic link (to '" +
                 resolved.string() + "')";
        return std::nullopt;
    }
    return joined;
}

}  // namespace engine
