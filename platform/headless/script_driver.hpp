// Drives the engine from text commands, one per line, as a user would tap:
// the scripted driver's language. Every answer is one JSON line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/host.hpp"
#include "platform/services.hpp"

namespace platform {

class ScriptDriver {
public:
    // shot renders the current screen to a PNG file and returns an error text, empty on success.
    using Shot = std::function<std::string(const std::string& file)>;

    ScriptDriver(Host& host, ManualClock& clock, Shot shot = {});

    // Runs one command and writes its answer, if any, to out: always valid
    // JSON, whatever the bytes of the line. False after "quit".
    bool run(std::string_view line, std::ostream& out);
    // Runs every line of in, until quit or until stopped says so before a line.
    void runAll(std::istream& in, std::ostream& out, const std::function<bool()>& stopped = {});

    // The dump line of the current screen.
    std::string dump() const;

    // The answer line of a driver told to start on a screen that does not exist.
    static std::string noSuchScreen(std::string_view name);

private:
    // One command line being run: its words and its answers' stream.
    struct Call;

    bool runCommand(std::string_view line, std::ostream& out);
    // The commands, one per word of the driver's language.
    void load(const Call& c);
    void tap(const Call& c);
    void back(const Call& c);
    void hold(const Call& c);
    void framesCommand(const Call& c);
    void wait(const Call& c);
    void focusOrPause(const Call& c);
    void set(const Call& c);
    void get(const Call& c);
    void dumpCommand(const Call& c);
    void store(const Call& c);
    void log(const Call& c);
    void shot(const Call& c);

    void frames(int count);
    // The back key held down for count frames.
    void holdBack(int count);

    Host& host_;
    ManualClock& clock_;
    Shot shot_;
};

}  // namespace platform
