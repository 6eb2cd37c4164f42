// The packaged resources as a folder: pictures by name, found under signs/,
// flags/, ui/ or the top, as <name>.png; sounds under sounds/ as <name>.wav.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/services.hpp"

namespace platform {

class ResourceFolder : public PictureCatalog {
public:
    explicit ResourceFolder(std::filesystem::path root) : root_(std::move(root)) {}

    bool has(std::string_view name) const override { return picturePath(name).has_value(); }
    std::optional<std::filesystem::path> picturePath(std::string_view name) const;
    std::optional<std::filesystem::path> soundPath(std::string_view name) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    mutable std::unordered_map<std::string, std::optional<std::filesystem::path>> found_;
};

// The folder the app's resources are read from: $SIGNQUIZ_ASSETS, else the
// folder named at build time.
std::filesystem::path defaultResourceRoot();

}  // namespace platform
