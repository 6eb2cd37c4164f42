// Sound sources' clips played on SDL2_mixer, read through SDL_RWops from
// the resources' sounds. Without an audio device (a server, a muted
// container) it reports one line and stays silent; nothing else changes.
// The device may be opened on a worker thread, because finding out there is
// none can take a tenth of a second; the first clip played waits for it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "platform/resources.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/services.hpp"

struct Mix_Chunk;

namespace platform::sdl {

class SdlAudio : public AudioOutput {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; silent until then, and for good when there is none.
    bool open(const ResourceFolder& resources, Report report = stderrReport());
    // The same on a worker thread; start it after the window, so that no other
    // SDL subsystem starts at the same time.
    void openInBackground(const ResourceFolder& resources, Report report = stderrReport());
    // Waits for an opening under way.
    bool available();

    void play(const void* source, std::string_view clip, bool loop) override;
    void stop(const void* source) override;
    void pauseAll(bool paused) override;

    bool paused() const { return paused_; }
    // Whether this source's clip is sounding now (paused counts as sounding).
    bool playing(const void* source) const;

private:
    Mix_Chunk* chunk(std::string_view clip);
    bool openDevice();
    // Joins the worker opening the device, if any; afterwards only this thread touches the state.
    void settle();

    const ResourceFolder* resources_ = nullptr;
    Report report_;
    bool open_ = false;
    bool paused_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;  // null: no such clip
    std::map<const void*, int> channels_;  // source -> the channel its clip plays on
    std::set<std::string> reported_;
    std::thread opener_;
};

}  // namespace platform::sdl
