// Reading required fields of a content file's JSON; a fault names the file and the entry.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/content_error.hpp"

namespace content {

inline const nlohmann::json& requiredField(const nlohmann::json& object, std::string_view field, std::string_view file,
                                           const std::string& entry) {
    auto it = object.find(field);
    if (it == object.end()) failContent(file, entry, "missing field \"" + std::string(field) + "\"");
    return *it;
}

inline std::string textField(const nlohmann::json& object, std::string_view field, std::string_view file,
                             const std::string& entry) {
    const nlohmann::json& v = requiredField(object, field, file, entry);
    if (!v.is_string()) failContent(file, entry, "field \"" + std::string(field) + "\" is not a string");
    return v.get<std::string>();
}

}  // namespace content
