#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace platform::sdl {

namespace {

constexpr int kChannels = 16;

// ALSA's own error handler prints each step of a failed search for a device to
// stderr, eight lines on a machine without a sound card. While the device is
// opened they are kept quiet: our one line says what matters. The library is
// the one SDL loads; without it there is nothing to quiet.
class QuietAlsa {
public:
    QuietAlsa() {
#if defined(__linux__)
        library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library_) setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_) setHandler_(&quiet);
#endif
    }
    ~QuietAlsa() {
#if defined(__linux__)
        if (setHandler_) setHandler_(nullptr);  // back to ALSA's own
        if (library_) dlclose(library_);
#endif
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
    using SetHandler = int (*)(Handler);
    static void quiet(const char*, int, const char*, int, const char*, ...) {}

    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

}  // namespace

SdlAudio::~SdlAudio() {
    settle();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::open(const ResourceFolder& resources, Report report) {
    openInBackground(resources, std::move(report));
    return available();
}

void SdlAudio::openInBackground(const ResourceFolder& resources, Report report) {
    settle();
    resources_ = &resources;
    report_ = std::move(report);
    if (open_) return;
    opener_ = std::thread([this] {
        open_ = openDevice();
        SDL_TLSCleanup();  // SDL's per-thread error text, which a thread it did not start keeps otherwise
    });
}

bool SdlAudio::available() {
    settle();
    return open_;
}

void SdlAudio::settle() {
    if (!opener_.joinable()) return;
    opener_.join();
    if (open_ && paused_) pauseAll(true);
}

bool SdlAudio::openDevice() {
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report_(std::string("no audio device (") + SDL_GetError() + "): the app runs without sound");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        report_(std::string("no audio device (") + Mix_GetError() + "): the app runs without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    // SDL_mixer marks a paused channel with the tick count: a pause at tick 0 would not hold.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    return true;
}

Mix_Chunk* SdlAudio::chunk(std::string_view clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto path = resources_->soundPath(clip)) {
        if (SDL_RWops* rw = SDL_RWFromFile(path->string().c_str(), "rb")) c = Mix_LoadWAV_RW(rw, 1);
        if (!c) report_("cannot read sound " + path->string() + ": " + Mix_GetError());
    } else {
        report_("no sound named \"" + std::string(clip) + "\" in " + resources_->root().string());
    }
    chunks_.emplace(std::string(clip), c);
    return c;
}

void SdlAudio::play(const void* source, std::string_view clip, bool loop) {
    settle();
    if (!open_) return;
    Mix_Chunk* c = chunk(clip);
    if (!c) return;
    stop(source);
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return;  // every channel busy: this effect is skipped
    // The channel may have served another source before; that one no longer plays.
    std::erase_if(channels_, [&](auto& entry) { return entry.second == channel; });
    channels_[source] = channel;
    if (paused_) Mix_Pause(channel);
}

void SdlAudio::stop(const void* source) {
    // Nothing plays before the device is open: no need to wait for it.
    if (opener_.joinable()) return;
    auto it = channels_.find(source);
    if (it == channels_.end()) return;
    if (open_) Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudio::pauseAll(bool paused) {
    paused_ = paused;
    // Applied when the device is open.
    if (opener_.joinable() || !open_) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool SdlAudio::playing(const void* source) const {
    if (opener_.joinable()) return false;
    auto it = channels_.find(source);
    return open_ && it != channels_.end() && Mix_Playing(it->second) != 0;
}

}  // namespace platform::sdl
