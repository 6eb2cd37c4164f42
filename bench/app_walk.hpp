// What the benchmarks that walk the whole app share: the walk through every
// screen, the taps and scrolls it is made of, and this process's memory figures.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "content/quiz_variant.hpp"
#include "content/settings_keys.hpp"
#include "engine/result_screen.hpp"
#include "platform/engine.hpp"
#include "platform/settings_store.hpp"

namespace bench {

// The catalogue's panels; the button that opens one is its name after "bt".
inline constexpr const char* kPanels[] = {"regulamentacao", "advertencia", "auxiliar", "turismo"};
inline std::string panelButton(const std::string& panel) { return "bt" + panel; }

// Taps the middle of a visible object, then runs step; false when there is no such object.
template <class Step>
bool tapMiddle(platform::Engine& engine, const std::string& name, Step step) {
    const platform::Object* o = engine.findVisible(name);
    if (!o) return false;
    platform::Rect r = engine.absoluteRect(o);
    engine.tap(r.x + r.w / 2, r.y + r.h / 2);
    step();
    return true;
}

// Scrolls a panel to its end a quarter of its height at a time, running step after each.
template <class Step>
void scrollToEnd(platform::Engine& engine, const std::string& list, Step step) {
    const platform::Object* o = engine.findVisible(list);
    if (!o) return;
    platform::Rect r = engine.absoluteRect(o);
    for (float last = -1; o->scrollOffset() != last;) {
        last = o->scrollOffset();
        engine.scroll(r.x + r.w / 2, r.y + r.h / 2, r.h / 4);
        step();
    }
}

// Every screen of every edition, the menu and the result screens included,
// with every catalogue panel opened and scrolled to its end. The walker opens
// a screen (open), taps an object (tap, false when it is not shown) and
// scrolls a panel through (scrollThrough).
template <class Walker>
void visitEveryScreen(platform::SettingsStore& store, Walker& walk) {
    for (const content::Edition& e : content::editions()) {
        store.write(content::keys::kLingua, e.code);
        std::vector<std::string> screens = {"menu"};
        for (std::string_view s : engine::resultScreens()) screens.emplace_back(s);
        for (std::string_view s : e.screens)
            if (!s.empty()) screens.emplace_back(s);
        const auto catalogue = e.screen(content::ScreenColumn::catalogue);
        for (const std::string& screen : screens) {
            walk.open(screen);
            if (screen != catalogue) continue;
            for (const char* panel : kPanels) {
                if (!walk.tap(panelButton(panel))) continue;
                walk.scrollThrough(std::string(panel) + "Lista");
                walk.tap("voltarbotoes");
            }
        }
    }
}

// A memory figure of this process from /proc/self/status ("VmRSS:", "VmHWM:", ...), in MiB.
inline double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024;
    return 0;
}

}  // namespace bench
