/*
 * Joins the parts without a separator: warning with the suffix "xx" gives "pontuacaoadvertxx".
 */
#include "content/settings_keys.hpp"

#include "content/sign_category.hpp"

namespace content::keys {

std::string bestScore(SignCategory category, std::string_view suffix) {
    return "pontuacao" + std::string(categoryNames(category).keyStem) + std::string(suffix);
}

}  // namespace content::keys
