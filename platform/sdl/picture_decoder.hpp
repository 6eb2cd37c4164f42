// Reads pictures on worker threads and shrinks each to the size it is drawn
// at, so a 512 px sign shown as a thumbnail is never kept at 512 px. The
// renderer asks for what a frame needs, waits as long as it can afford, and
// uploads what has arrived; the rest arrives for a later frame.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace platform::sdl {

// A copy of picture shrunk to fit w x h by averaging (alpha-weighted) every
// source pixel it covers; a picture already that small is copied as it is.
// Null when out of memory.
SDL_Surface* shrinkToFit(SDL_Surface* picture, int w, int h);

class PictureDecoder {
public:
    struct Done {
        std::string key;
        SDL_Surface* surface;  // null: cannot be read; error says why
        std::string error;
    };

    explicit PictureDecoder(int workers);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // Queues the picture file, to be shrunk to fit w x h, under key.
    void request(std::string key, std::filesystem::path file, int w, int h);
    // Waits until a picture has been read or nothing is left to read, or until
    // seconds have passed (0: not at all; negative: no limit), then hands over
    // what has been read; the caller frees the surfaces.
    std::vector<Done> collect(double seconds);
    // Requests not yet handed over by collect.
    size_t outstanding() const;
    // Whether collect would hand over something now.
    bool arrived() const;

private:
    struct Job {
        std::string key;
        std::filesystem::path file;
        int w, h;
    };
    void work();

    mutable std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::deque<Job> queue_;
    std::vector<Done> done_;
    size_t busy_ = 0;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform::sdl
