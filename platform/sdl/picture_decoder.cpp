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
    // Four bytes a pixel with alpha are read as they are; anything else is converted first.
    const SDL_PixelFormat* f = picture->format;
    bool direct = f->BytesPerPixel == 4 && f->Amask != 0;
    SDL_Surface* src = direct ? picture : SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    const SDL_PixelFormat* in = src->format;
    w = std::clamp(w, 1, src->w);
    h = std::clamp(h, 1, src->h);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst || (w == src->w && h == src->h)) {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);  // a plain copy, alpha included
        if (dst && SDL_BlitSurface(src, nullptr, dst, nullptr) != 0) {
            SDL_FreeSurface(dst);
            dst = nullptr;
        }
        if (src != picture) SDL_FreeSurface(src);
        return dst;
    }
    // Each source row averaged across, then the rows an output row covers
    // summed down, on colours weighted by their alpha so that transparent
    // pixels lend no colour to the edge of a sign. Only two rows are held.
    std::vector<Span> across = spans(src->w, w), down = spans(src->h, h);
    std::vector<float> row(static_cast<size_t>(w) * 4), sum(row.size());
    const int as = in->Ashift, rs = in->Rshift, gs = in->Gshift, bs = in->Bshift;
    auto averageAcross = [&](int y) {
        const Uint32* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        float* out = row.data();
        for (int x = 0; x < w; ++x) {
            const Span& s = across[static_cast<size_t>(x)];
            const Uint32* p = line + s.first;
            float a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < s.weights.size(); ++k) {
                Uint32 v = p[k];
                float pa = static_cast<float>((v >> as) & 0xff) * s.weights[k];
                a += pa;
                r += pa * static_cast<float>((v >> rs) & 0xff);
                g += pa * static_cast<float>((v >> gs) & 0xff);
                b += pa * static_cast<float>((v >> bs) & 0xff);
            }
            out[0] = a;
            out[1] = r;
            out[2] = g;
            out[3] = b;
            out += 4;
        }
    };
    for (int y = 0; y < h; ++y) {
        const Span& s = down[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < s.weights.size(); ++k) {
            averageAcross(s.first + static_cast<int>(k));
            float weight = s.weights[k];
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += row[i] * weight;
        }
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            const float* p = &sum[static_cast<size_t>(x) * 4];
            float a = p[0];
            float unweight = a > 0 ? 1.0f / a : 0.0f;
            auto channel = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
            out[x] = channel(a) << 24 | channel(p[1] * unweight) << 16 | channel(p[2] * unweight) << 8 |
                     channel(p[3] * unweight);
        }
    }
    if (src != picture) SDL_FreeSurface(src);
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
    auto ready = [&] { return !done_.empty() || (queue_.empty() && busy_ == 0); };
    if (seconds < 0) finished_.wait(lock, ready);
    else if (seconds > 0) finished_.wait_for(lock, std::chrono::duration<double>(seconds), ready);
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
