/*
 * Maps picture and sound names to files under one root folder, refusing names that could lead
 * elsewhere. Picture lookups are remembered, while sounds are looked up on disk at each call.
 */
#include "platform/resources.hpp"

#include <cstdlib>

namespace platform {

namespace {

// A name is a plain file name inside the resource folder: nothing that climbs out of it.
bool safeName(std::string_view name) {
    // A slash inside the name is allowed, but two dots in a row are refused anywhere, even in
    // "a..b".
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> ResourceFolder::picturePath(std::string_view name) const {
    if (!safeName(name)) return std::nullopt;
    std::string key(name);
    if (auto it = found_.find(key); it != found_.end()) return it->second;
    std::optional<std::filesystem::path> result;
    // The first folder that has the file wins, so a picture in signs hides one of the same name in
    // flags.
    for (const char* dir : {"signs", "flags", "ui", ""}) {
        std::filesystem::path p = root_ / dir / (key + ".png");
        // With an error code, a path that cannot be examined counts as missing instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            result = p;
            break;
        }
    }
    // Misses are stored too, so a file added later is not noticed by this object.
    found_.emplace(key, result);
    return result;
}

std::optional<std::filesystem::path> ResourceFolder::soundPath(std::string_view name) const {
    if (!safeName(name)) return std::nullopt;
    for (const char* ext : {".wav", ".ogg"}) {
        std::filesystem::path p = root_ / "sounds" / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::filesystem::path defaultResourceRoot() {
    if (const char* env = std::getenv("SIGNQUIZ_ASSETS"); env && *env) return env;
#ifdef SIGNQUIZ_ASSET_DIR
    return SIGNQUIZ_ASSET_DIR;
#else
    return "assets";
#endif
}

}  // namespace platform
