/*
 * Loads a file's bytes unchanged; one that cannot be opened gives nullopt, an empty one an empty
 * string.
 */
#include "tools/file_text.hpp"

#include <fstream>
#include <sstream>

namespace tools {

std::optional<std::string> readFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace tools
