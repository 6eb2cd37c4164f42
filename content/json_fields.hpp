// Reading the fields of a content file's JSON; a fault names the file and the entry.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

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

// A field the reader does not know would be dropped without a word (a misspelt
// "authored" would lose the mark), so an object may hold only the fields named.
inline void requireKnownFields(const nlohmann::json& object, const std::vector<std::string_view>& fields,
                               std::string_view file, const std::string& entry) {
    for (const auto& [key, _] : object.items()) {
        bool known = false;
        for (std::string_view f : fields) known = known || f == key;
        if (!known) failContent(file, entry, "unknown field \"" + key + "\"");
    }
}

// A text that must show something on screen: one that is empty, or holds only
// white space of some script (U+3000 as much as a space) and characters drawn
// as nothing (U+200B, U+FEFF, ...), fails as "<what> is empty" or "<what> is
// blank". The text itself is never trimmed.
void requireShown(std::string_view utf8, std::string_view file, const std::string& entry, const std::string& what);

// A text field that must show something.
inline std::string shownTextField(const nlohmann::json& object, std::string_view field, std::string_view file,
                                  const std::string& entry) {
    std::string text = textField(object, field, file, entry);
    requireShown(text, file, entry, "field \"" + std::string(field) + "\"");
    return text;
}

}  // namespace content
