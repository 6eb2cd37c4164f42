#include "platform/sdl/offscreen_shot.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace platform::sdl {

namespace {

// Why file cannot be replaced by a new regular file; empty when it can. The
// target is looked at, never opened: opening a named pipe waits for a reader.
std::string refuseTarget(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) {
        if (errno == ENOENT && !std::filesystem::path(file).filename().empty()) return {};
        return "cannot write " + file + ": " + std::strerror(errno);
    }
    const char* kind = S_ISREG(st.st_mode)    ? nullptr
                       : S_ISDIR(st.st_mode)  ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a named pipe"
                       : S_ISLNK(st.st_mode)  ? "a symbolic link"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    if (!kind) return {};
    return "cannot write " + file + ": it is " + kind + ", not a regular file";
}

std::vector<unsigned char>& bytesOf(SDL_RWops* rw) {
    return *static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
}

// An SDL_RWops that appends what is written to bytes.
SDL_RWops* writerInto(std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(bytesOf(c).size()); };
    // Only the end can be sought: the encoder writes straight through.
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(bytesOf(c).size());
        if ((whence == RW_SEEK_SET && offset == end) || (whence != RW_SEEK_SET && offset == 0)) return end;
        return SDL_SetError("a picture being encoded is written straight through");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        const auto* p = static_cast<const unsigned char*>(data);
        bytesOf(c).insert(bytesOf(c).end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Writes bytes to a new file beside target, then renames it over target: the
// target is replaced whole or not at all. Every write, the flush to the disk
// and the close are checked; on any failure the new file is removed.
std::string replaceWith(const std::string& target, const std::vector<unsigned char>& bytes) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path path(target);
    const std::filesystem::path temp =
        path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        if (errno == ENOENT) return "cannot write " + target + ": its folder does not exist";
        return "cannot write " + target + ": " + std::strerror(errno);
    }
    auto failed = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        return "cannot write " + target + ": " + std::strerror(error);
    };
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return failed(n < 0 ? errno : ENOSPC, true);
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return failed(errno, true);
    if (::close(fd) != 0) return failed(errno, false);
    if (::rename(temp.c_str(), target.c_str()) != 0) return failed(errno, false);
    return {};
}

}  // namespace

OffscreenShot::OffscreenShot(const ResourceFolder& resources, FontLibrary& fonts, Report report, int width,
                             int height, RendererOptions options) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture to draw on: ") + SDL_GetError());
    target_ = SDL_CreateSoftwareRenderer(surface_);
    // The destructor doesn't run for a constructor that throws, so the surface is freed here.
    if (!target_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<Renderer>(target_, resources, fonts, std::move(report), options);
}

OffscreenShot::~OffscreenShot() {
    // Goes first because its textures belong to target_, which in turn draws on surface_.
    renderer_.reset();
    SDL_DestroyRenderer(target_);
    SDL_FreeSurface(surface_);
}

void OffscreenShot::draw(const Engine& engine) {
    renderer_->draw(engine);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // picture before save reads it.
    SDL_RenderPresent(target_);
}

std::string OffscreenShot::save(const Engine& engine, const std::string& file) {
    if (std::string refused = refuseTarget(file); !refused.empty()) return refused;
    draw(engine);
    // Encoded in memory first: the encoder does not say when a write to a file fails.
    std::vector<unsigned char> png;
    SDL_RWops* out = writerInto(png);
    if (!out || IMG_SavePNG_RW(surface_, out, 1) != 0)
        return "cannot write " + file + ": the picture cannot be encoded: " + IMG_GetError();
    return replaceWith(file, png);
}

}  // namespace platform::sdl
