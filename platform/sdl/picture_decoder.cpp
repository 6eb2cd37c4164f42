#include "platform/sdl/picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace platform::sdl {

namespace {

// Which source pixels a destination pixel covers along one axis, and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<size_t>(to));
    double step = static_cast<double>(from) / to;
    for (int d = 0; d < to; ++d) {
        double a = d * step, b = (d + 1) * step;
        Span& s = out[static_cast<size_t>(d)];
        s.first = static_cast<int>(std::floor(a));
        for (int x = s.first; x < from && x < b; ++x) {
            double cover = std::min<double>(x + 1, b) - std::max<double>(x, a);
            if (cover > 0) s.weights.push_back(static_cast<float>(cover / step));
        }
    }
    return out;
}

}  // namespace

SDL_Surface* shrinkToFit(SDL_Surface* picture, int w, int h) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    w = std::clamp(w, 1, src->w);
    h = std::clamp(h, 1, src->h);
    if (w == src->w && h == src->h) return src;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    // Rows first, then columns, on colours weighted by their alpha so that
    // transparent pixels lend no colour to the edge of a sign.
    std::vector<Span> across = spans(src->w, w), down = spans(src->h, h);
    std::vector<float> rows(static_cast<size_t>(w) * src->h * 4);
    for (int y = 0; y < src->h; ++y) {
        const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        float* out = &rows[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            const Span& s = across[static_cast<size_t>(x)];
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                Uint32 p = in[s.first + static_cast<int>(k)];
                float pa = static_cast<float>(p >> 24) * s.weights[k];
                a += pa;
                r += pa * static_cast<float>((p >> 16) & 0xff);
                g += pa * static_cast<float>((p >> 8) & 0xff);
                b += pa * static_cast<float>(p & 0xff);
            }
            out[x * 4] = a;
            out[x * 4 + 1] = r;
            out[x * 4 + 2] = g;
            out[x * 4 + 3] = b;
        }
    }
    for (int y = 0; y < h; ++y) {
        const Span& s = down[static_cast<size_t>(y)];
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* p = &rows[(static_cast<size_t>(s.first) + k) * w * 4 + static_cast<size_t>(x) * 4];
                a += p[0] * s.weights[k];
                r += p[1] * s.weights[k];
                g += p[2] * s.weights[k];
                b += p[3] * s.weights[k];
            }
            auto channel = [&](float v) { return a > 0 ? static_cast<Uint32>(std::lround(std::clamp(v / a, 0.0f, 255.0f))) : 0u; };
            out[x] = static_cast<Uint32>(std::lround(std::clamp(a, 0.0f, 255.0f))) << 24 | channel(r) << 16 |
                     channel(g) << 8 | channel(b);
        }
    }
    SDL_FreeSurface(src);
    return dst;
}

PictureDecoder::PictureDecoder(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i) threads_.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    for (Done& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
}

void PictureDecoder::request(std::string key, std::filesystem::path file, int w, int h) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(key), std::move(file), w, h});
    }
    wake_.notify_one();
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++busy_;
        lock.unlock();
        Done done{std::move(job.key), nullptr, {}};
        // Through SDL_RWops, as an Android package's assets are read.
        SDL_Surface* read = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(job.file.string().c_str(), "rb")) read = IMG_Load_RW(rw, 1);
        if (read) {
            done.surface = shrinkToFit(read, job.w, job.h);
            SDL_FreeSurface(read);
        }
        if (!done.surface) done.error = "cannot read picture " + job.file.string() + ": " + SDL_GetError();
        lock.lock();
        --busy_;
        done_.push_back(std::move(done));
        finished_.notify_all();
    }
}

std::vector<PictureDecoder::Done> PictureDecoder::collect(double seconds) {
    std::unique_lock lock(mutex_);
    auto idle = [&] { return queue_.empty() && busy_ == 0; };
    if (seconds < 0) finished_.wait(lock, idle);
    else if (seconds > 0) finished_.wait_for(lock, std::chrono::duration<double>(seconds), idle);
    return std::exchange(done_, {});
}

size_t PictureDecoder::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + busy_ + done_.size();
}

bool PictureDecoder::arrived() const {
    std::lock_guard lock(mutex_);
    return !done_.empty();
}

}  // namespace platform::sdl
