#include "platform/headless/script_driver.hpp"

#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

namespace platform {

namespace {

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;
// The most frames one command may run: ten minutes of the app at 60 frames a
// second, more than any screen waits, and still done in moments.
constexpr long kMaxFrames = 36000;

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::optional<long> whole(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Every answer goes out through here: bytes that are not UTF-8 (a script can
// send any) become U+FFFD rather than an exception.
std::string answer(const json& reply) { return reply.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string error(std::string_view command, const std::string& what) {
    return answer(json{{"error", what}, {"command", command}});
}

json colour(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

}  // namespace

std::string ScriptDriver::noSuchScreen(std::string_view name) {
    return answer(json{{"error", "no screen named \"" + std::string(name) + "\""}});
}

ScriptDriver::ScriptDriver(Host& host, ManualClock& clock, Shot shot)
    : host_(host), clock_(clock), shot_(std::move(shot)) {}

void ScriptDriver::frames(int count) {
    for (int i = 0; i < count && !host_.engine().quitRequested(); ++i) {
        clock_.advance(kFrame);
        host_.engine().runFrame();
    }
}

std::string ScriptDriver::dump() const {
    const Engine& e = host_.engine();
    json objects = json::array();
    for (const Object* o : e.drawOrder()) {
        if (!o->activeInHierarchy()) continue;
        json j{{"name", o->name()}, {"kind", kindName(o->kind())}};
        switch (o->kind()) {
            case ObjectKind::text:
                j["text"] = o->text();
                j["color"] = colour(o->textColor());
                break;
            case ObjectKind::button:
                j["enabled"] = o->enabled();
                j["color"] = colour(o->color());
                break;
            case ObjectKind::image:
            case ObjectKind::sprite:
            case ObjectKind::animation:
                j["picture"] = o->picture().empty() ? json(nullptr) : json(o->picture());
                j["color"] = colour(o->color());
                if (o->kind() == ObjectKind::animation) j["state"] = o->stateName();
                break;
            case ObjectKind::panel:
            case ObjectKind::scrollPanel:
                j["color"] = colour(o->color());
                break;
            case ObjectKind::sound:
                j["clip"] = o->clip();
                j["plays"] = o->playCount();
                break;
        }
        j["scale"] = json::array({o->scaleX(), o->scaleY()});
        objects.push_back(std::move(j));
    }
    json out{{"screen", e.screenName()}, {"audioPaused", e.audioPaused()}, {"frameRate", e.targetFrameRate()},
             {"objects", std::move(objects)}};
    return answer(out);
}

bool ScriptDriver::run(std::string_view line, std::ostream& out) {
    // No command ends the driver but quit: whatever a step throws is its answer.
    try {
        return runCommand(line, out);
    } catch (const std::exception& e) {
        out << error(line, std::string("failed: ") + e.what()) << "\n";
    } catch (...) {
        out << error(line, "failed") << "\n";
    }
    out.flush();
    return !host_.engine().quitRequested();
}

bool ScriptDriver::runCommand(std::string_view line, std::ostream& out) {
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    Engine& e = host_.engine();
    auto argCount = [&](size_t n) {
        if (w.size() == n + 1) return true;
        out << error(line, cmd + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s")) << "\n";
        return false;
    };
    auto count = [&](const std::string& s, long max) -> std::optional<long> {
        auto v = whole(s);
        if (!v || *v < 0 || *v > max) {
            out << error(line, "\"" + s + "\" is not a count from 0 to " + std::to_string(max)) << "\n";
            return std::nullopt;
        }
        return v;
    };

    if (cmd == "quit") {
        host_.store().commit();
        return false;
    } else if (cmd == "load") {
        if (!argCount(1)) return true;
        if (!e.open(w[1])) out << error(line, "no screen named \"" + w[1] + "\"") << "\n";
    } else if (cmd == "tap") {
        if (!argCount(1)) return true;
        const Object* target = e.findVisible(w[1]);
        if (!target) {
            out << error(line, "no visible object named \"" + w[1] + "\"") << "\n";
            return true;
        }
        Rect r = e.absoluteRect(target);
        float x = r.x + r.w / 2, y = r.y + r.h / 2;
        const Object* reached = e.hitTest(x, y);
        // Judged before the frame: the tap may disable the button or load another screen.
        const bool took = reached == target && target->enabled();
        const std::string hit = reached ? reached->name() : "";
        e.tap(x, y);
        frames(1);
        if (!took)
            out << answer(json{{"tap", w[1]}, {"reached", false}, {"hit", reached ? json(hit) : json(nullptr)}})
                << "\n";
    } else if (cmd == "back") {
        if (!argCount(0)) return true;
        e.setBackKey(true);
        frames(1);
        e.setBackKey(false);
    } else if (cmd == "hold") {
        if (w.size() != 3 || w[1] != "back") {
            out << error(line, "usage: hold back N") << "\n";
            return true;
        }
        auto n = count(w[2], kMaxFrames);
        if (!n) return true;
        e.setBackKey(true);
        frames(static_cast<int>(*n));
        e.setBackKey(false);
    } else if (cmd == "frames") {
        if (!argCount(1)) return true;
        if (auto n = count(w[1], kMaxFrames)) frames(static_cast<int>(*n));
    } else if (cmd == "wait") {
        if (!argCount(1)) return true;
        double s = 0;
        try {
            size_t used = 0;
            s = std::stod(w[1], &used);
            if (used != w[1].size() || !(s >= 0)) throw std::invalid_argument("not a number");
        } catch (const std::exception&) {
            out << error(line, "\"" + w[1] + "\" is not a number of seconds") << "\n";
            return true;
        }
        if (s * 60 > static_cast<double>(kMaxFrames)) {
            out << error(line, "\"" + w[1] + "\" is more than " + std::to_string(kMaxFrames / 60) + " seconds") << "\n";
            return true;
        }
        frames(static_cast<int>(std::lround(s * 60)));
    } else if (cmd == "focus" || cmd == "pause") {
        if (!argCount(1)) return true;
        if (w[1] != "0" && w[1] != "1") {
            out << error(line, cmd + " takes 0 or 1") << "\n";
            return true;
        }
        if (cmd == "focus") e.setFocus(w[1] == "1");
        else e.setPaused(w[1] == "1");
    } else if (cmd == "set") {
        if (!argCount(2)) return true;
        auto v = whole(w[2]);
        if (!v || *v < INT32_MIN || *v > INT32_MAX) {
            out << error(line, "\"" + w[2] + "\" is not a 32-bit whole number") << "\n";
            return true;
        }
        host_.store().write(w[1], static_cast<int32_t>(*v));
    } else if (cmd == "get") {
        if (!argCount(1)) return true;
        out << answer(json{{"key", w[1]}, {"value", host_.store().read(w[1])}}) << "\n";
    } else if (cmd == "dump") {
        out << dump() << "\n";
    } else if (cmd == "store") {
        out << answer(json(host_.store().all())) << "\n";
    } else if (cmd == "log") {
        host_.analytics().waitForChecks();
        out << answer(json{{"log", host_.log().takeNew()}}) << "\n";
    } else if (cmd == "shot") {
        if (!argCount(1)) return true;
        std::string problem = shot_ ? shot_(w[1]) : "this driver was built without the SDL renderer";
        if (!problem.empty()) out << error(line, problem) << "\n";
    } else {
        out << error(line, "unknown command \"" + cmd + "\"") << "\n";
    }
    out.flush();
    return !e.quitRequested();
}

void ScriptDriver::runAll(std::istream& in, std::ostream& out) {
    for (std::string line; std::getline(in, line);)
        if (!run(line, out)) break;
}

}  // namespace platform
