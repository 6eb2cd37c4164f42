/*
 * Keeps one builder function per screen name and runs it anew for each build, so callers get a
 * layout of their own to change.
 */
#include "platform/layout.hpp"

namespace platform {

// Adding a name again replaces its builder.
void LayoutRegistry::add(std::string screen, Builder builder) { builders_[std::move(screen)] = std::move(builder); }

bool LayoutRegistry::has(std::string_view screen) const { return builders_.find(screen) != builders_.end(); }

std::optional<Layout> LayoutRegistry::build(std::string_view screen) const {
    auto it = builders_.find(screen);
    if (it == builders_.end()) return std::nullopt;
    Layout layout = it->second();
    // The registered name overrides whatever the builder put there.
    layout.screen = std::string(screen);
    return layout;
}

std::vector<std::string> LayoutRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
}

}  // namespace platform
