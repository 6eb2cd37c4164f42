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
// The longest log waits for analytics checks to complete, in real time.
constexpr double kLogWaitSeconds = 2.0;

// Splits on whitespace with no quoting, so a name containing a space cannot be one argument: "tap
// Play Now" gives three words and fails the argument count.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The entire string must be the number: "12x" stops at the x and gives nullopt, as do an empty
// string, "+5" and a value too large for long. "-5" is accepted, so callers check the range.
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

// The clock has to be the one the host's engine reads, since frames() advances this one to make
// time pass for the engine.
ScriptDriver::ScriptDriver(Host& host, ManualClock& clock, Shot shot)
    : host_(host), clock_(clock), shot_(std::move(shot)) {}

// Each step advances the clock before the engine runs, so the frame sees the new time. Stops early
// once the app has asked to quit.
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
        // Inactive objects are left out; the rest keep draw order, so a later entry lies on top of
        // an earlier one.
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

// Returns whether the script should go on. The flush below the handlers serves only the exception
// path, as runCommand does its own.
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

// One command's context, made of views and references to runCommand's arguments and locals, so a
// handler must not keep it after returning.
struct ScriptDriver::Call {
    std::string_view line;
    const std::vector<std::string>& w;
    std::ostream& out;

    void fail(const std::string& what) const { out << error(line, what) << "\n"; }

    // The command word is w[0], so n arguments mean n + 1 words. On a mismatch the error is
    // already written and the caller just returns.
    bool argCount(size_t n) const {
        if (w.size() == n + 1) return true;
        fail(w[0] + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
        return false;
    }

    // The upper bound also guarantees that callers can narrow the result to int.
    std::optional<long> count(const std::string& s) const {
        auto v = whole(s);
        if (!v || *v < 0 || *v > kMaxFrames) {
            fail("\"" + s + "\" is not a count from 0 to " + std::to_string(kMaxFrames));
            return std::nullopt;
        }
        return v;
    }
};

bool ScriptDriver::runCommand(std::string_view line, std::ostream& out) {
    std::vector<std::string> w = words(line);
    // Blank lines and # comments get no answer. Indexing the first character is valid because
    // words() never yields an empty word.
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& cmd = w[0];
    // Handled ahead of the table because handlers return nothing and this one must end the script,
    // after committing the store.
    if (cmd == "quit") {
        host_.store().commit();
        return false;
    }
    // The driver's language, one entry per command word.
    struct Command {
        std::string_view name;
        void (ScriptDriver::*run)(const Call&);
    };
    static constexpr Command kCommands[] = {
        {"load", &ScriptDriver::load},
        {"tap", &ScriptDriver::tap},
        {"back", &ScriptDriver::back},
        {"hold", &ScriptDriver::hold},
        {"frames", &ScriptDriver::framesCommand},
        {"wait", &ScriptDriver::wait},
        {"focus", &ScriptDriver::focusOrPause},
        {"pause", &ScriptDriver::focusOrPause},
        {"set", &ScriptDriver::set},
        {"get", &ScriptDriver::get},
        {"dump", &ScriptDriver::dumpCommand},
        {"store", &ScriptDriver::store},
        {"log", &ScriptDriver::log},
        {"shot", &ScriptDriver::shot},
    };
    const Call call{line, w, out};
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (c.name == cmd) command = &c;
    if (command) (this->*command->run)(call);
    else call.fail("unknown command \"" + cmd + "\"");
    out.flush();
    return !host_.engine().quitRequested();
}

void ScriptDriver::load(const Call& c) {
    if (!c.argCount(1)) return;
    // The screen is opened between frames and none is run here, so a dump straight after shows the
    // layout's state, before any start step.
    if (!host_.engine().open(c.w[1])) c.fail("no screen named \"" + c.w[1] + "\"");
}

void ScriptDriver::tap(const Call& c) {
    if (!c.argCount(1)) return;
    Engine& e = host_.engine();
    const Object* target = e.findVisible(c.w[1]);
    if (!target) {
        c.fail("no visible object named \"" + c.w[1] + "\"");
        return;
    }
    // Taps the centre of the target's box: x = 100 and w = 50 give 125. Another object may take
    // the touch there, which is why hitTest is asked as well.
    Rect r = e.absoluteRect(target);
    float x = r.x + r.w / 2, y = r.y + r.h / 2;
    const Object* reached = e.hitTest(x, y);
    // Judged before the frame: the tap may disable the button or load another screen.
    const bool took = reached == target && target->enabled();
    // The name is copied now because the frame may destroy the object; afterwards the pointer is
    // only compared with null.
    const std::string hit = reached ? reached->name() : "";
    e.tap(x, y);
    frames(1);
    if (!took)
        c.out << answer(json{{"tap", c.w[1]}, {"reached", false}, {"hit", reached ? json(hit) : json(nullptr)}})
              << "\n";
}

void ScriptDriver::back(const Call& c) {
    if (c.argCount(0)) holdBack(1);
}

void ScriptDriver::hold(const Call& c) {
    if (c.w.size() != 3 || c.w[1] != "back") {
        c.fail("usage: hold back N");
        return;
    }
    if (auto n = c.count(c.w[2])) holdBack(static_cast<int>(*n));
}

// The key goes down before the first frame and up after the last, so the release is first seen by
// the next command that runs a frame. With a count of 0 the engine still records the press for its
// next frame.
void ScriptDriver::holdBack(int count) {
    host_.engine().setBackKey(true);
    frames(count);
    host_.engine().setBackKey(false);
}

void ScriptDriver::framesCommand(const Call& c) {
    if (!c.argCount(1)) return;
    if (auto n = c.count(c.w[1])) frames(static_cast<int>(*n));
}

void ScriptDriver::wait(const Call& c) {
    if (!c.argCount(1)) return;
    double s = 0;
    try {
        size_t used = 0;
        s = std::stod(c.w[1], &used);
        // Comparing the length rejects trailing text such as "2s". The negated comparison rejects
        // NaN along with negatives; infinity passes here and is caught by the limit below.
        if (used != c.w[1].size() || !(s >= 0)) throw std::invalid_argument("not a number");
    } catch (const std::exception&) {
        c.fail("\"" + c.w[1] + "\" is not a number of seconds");
        return;
    }
    if (s * 60 > static_cast<double>(kMaxFrames)) {
        c.fail("\"" + c.w[1] + "\" is more than " + std::to_string(kMaxFrames / 60) + " seconds");
        return;
    }
    // Rounds to the nearest frame: 0.02 seconds is 1.2 and runs one frame, 0.005 is 0.3 and runs
    // none.
    frames(static_cast<int>(std::lround(s * 60)));
}

void ScriptDriver::focusOrPause(const Call& c) {
    if (!c.argCount(1)) return;
    if (c.w[1] != "0" && c.w[1] != "1") {
        c.fail(c.w[0] + " takes 0 or 1");
        return;
    }
    if (c.w[0] == "focus") host_.engine().setFocus(c.w[1] == "1");
    else host_.engine().setPaused(c.w[1] == "1");
}

void ScriptDriver::set(const Call& c) {
    if (!c.argCount(2)) return;
    auto v = whole(c.w[2]);
    // Checked before the narrowing cast, so 3000000000 is refused instead of wrapping to a
    // negative value.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) {
        c.fail("\"" + c.w[2] + "\" is not a 32-bit whole number");
        return;
    }
    host_.store().write(c.w[1], static_cast<int32_t>(*v));
}

void ScriptDriver::get(const Call& c) {
    if (!c.argCount(1)) return;
    c.out << answer(json{{"key", c.w[1]}, {"value", host_.store().read(c.w[1])}}) << "\n";
}

void ScriptDriver::dumpCommand(const Call& c) { c.out << dump() << "\n"; }

void ScriptDriver::store(const Call& c) { c.out << answer(json(host_.store().all())) << "\n"; }

void ScriptDriver::log(const Call& c) {
    // The analytics delay is real time on a worker, not the app's clock, and
    // may be an hour: a check it does not see end soon is reported as pending.
    const size_t pending = host_.analytics().waitForChecks(kLogWaitSeconds);
    c.out << answer(json{{"log", host_.log().takeNew()}, {"pendingChecks", pending}}) << "\n";
}

void ScriptDriver::shot(const Call& c) {
    if (!c.argCount(1)) return;
    // A screen just loaded is shown as the window shows it: after its start and first
    // frame steps, in the frame that comes at once (no time passes).
    if (shot_ && !host_.engine().screenReady() && !host_.engine().quitRequested()) host_.engine().runFrame();
    // The callback reports success as an empty string; any other text becomes the error.
    std::string problem = shot_ ? shot_(c.w[1]) : "this driver was built without the SDL renderer";
    if (!problem.empty()) c.fail(problem);
}

void ScriptDriver::runAll(std::istream& in, std::ostream& out, const std::function<bool()>& stopped) {
    for (std::string line; !(stopped && stopped()) && std::getline(in, line);)
        if (!run(line, out)) break;
}

}  // namespace platform
