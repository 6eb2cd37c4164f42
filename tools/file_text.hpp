// The whole text of a file, for the build tools; each tool reports a failure
// in its own words.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

// Empty when the file cannot be opened or read.
std::optional<std::string> readFileText(const std::filesystem::path& file);

}  // namespace tools
