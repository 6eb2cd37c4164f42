#include "platform/sdl/picture_decoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform::sdl {

namespace {

// The largest side read: a picture of 4096 x 4096 decodes to 64 MiB, where one
// of 16000 px, a few bytes on disk, would take a gigabyte.
constexpr Uint32 kMaxPictureSide = 4096;

// Why the picture cannot be decoded, read from its first bytes; empty when it
// can. The header tells the size before anything is decoded, so only PNG is read.
std::string refusedFromHeader(SDL_RWops* rw) {
    // The signature, then the IHDR chunk: its length, its type, width and height.
    unsigned char head[24];
    if (SDL_RWread(rw, head, 1, sizeof head) != sizeof head || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0)
        return "not a PNG file";
    auto be32 = [&](size_t at) {
        return Uint32{head[at]} << 24 | Uint32{head[at + 1]} << 16 | Uint32{head[at + 2]} << 8 | Uint32{head[at + 3]};
    };
    const Uint32 w = be32(16), h = be32(20);
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return std::to_string(w) + " x " + std::to_string(h) + " pixels, more than " +
               std::to_string(kMaxPictureSide) + " on a side";
    if (SDL_RWseek(rw, 0, RW_SEEK_SET) != 0) return SDL_GetError();
    return {};
}

// Pixels with their colour multiplied by their alpha, four bytes each (a, r, g, b),
// so that averaging them lets transparent pixels lend no colour to a sign's edge.
struct Premultiplied {
    int w = 0, h = 0;
    std::vector<Uint8> px;
    Uint8* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    void get(int x, int y, Uint8 out[4]) const {
        std::copy_n(&px[(static_cast<size_t>(y) * w + x) * 4], 4, out);
    }
};

// A surface of four bytes a pixel with alpha, read as premultiplied pixels where
// it lies: a 512 px picture costs no second full-size buffer on its way down.
struct SurfacePixels {
    SDL_Surface* s;
    int w = s->w, h = s->h;
    int as = s->format->Ashift, rs = s->format->Rshift, gs = s->format->Gshift, bs = s->format->Bshift;
    void get(int x, int y, Uint8 out[4]) const {
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        Uint32 a = (v >> as) & 0xff;
        // c * a / 255, rounded, without a division.
        auto times = [a](Uint32 c) {
            Uint32 t = c * a + 128;
            return static_cast<Uint8>((t + (t >> 8)) >> 8);
        };
        out[0] = static_cast<Uint8>(a);
        out[1] = times((v >> rs) & 0xff);
        out[2] = times((v >> gs) & 0xff);
        out[3] = times((v >> bs) & 0xff);
    }
};

// Halves the width, the height or both, each pixel the mean of those it replaces.
template <class Source>
Premultiplied halve(const Source& in, bool across, bool down) {
    int sx = across ? 2 : 1, sy = down ? 2 : 1;
    Premultiplied out{in.w / sx, in.h / sy, {}};
    out.px.resize(static_cast<size_t>(out.w) * out.h * 4);
    const unsigned shift = across && down ? 2 : 1, half = 1u << (shift - 1);
    Uint8 p[4][4];
    for (int y = 0; y < out.h; ++y) {
        Uint8* o = out.at(0, y);
        for (int x = 0; x < out.w; ++x, o += 4) {
            int n = 0;
            for (int dy = 0; dy < sy; ++dy)
                for (int dx = 0; dx < sx; ++dx) in.get(x * sx + dx, y * sy + dy, p[n++]);
            for (size_t c = 0; c < 4; ++c) {
                unsigned sum = 0;
                for (int k = 0; k < n; ++k) sum += p[k][c];
                o[c] = static_cast<Uint8>((sum + half) >> shift);
            }
        }
    }
    return out;
}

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

// Averages src, less than twice dst's size, into dst by how much each source pixel covers.
template <class Source>
void resample(const Source& src, SDL_Surface* dst) {
    const int w = dst->w, h = dst->h;
    std::vector<Span> across = spans(src.w, w), down = spans(src.h, h);
    std::vector<float> sum(static_cast<size_t>(w) * 4);
    Uint8 p[4];
    for (int y = 0; y < h; ++y) {
        const Span& s = down[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (size_t k = 0; k < s.weights.size(); ++k) {
            int sy = s.first + static_cast<int>(k);
            for (int x = 0; x < w; ++x) {
                const Span& t = across[static_cast<size_t>(x)];
                float acc[4] = {0, 0, 0, 0};
                for (size_t j = 0; j < t.weights.size(); ++j) {
                    src.get(t.first + static_cast<int>(j), sy, p);
                    for (int c = 0; c < 4; ++c) acc[c] += static_cast<float>(p[c]) * t.weights[j];
                }
                for (int c = 0; c < 4; ++c) sum[static_cast<size_t>(x) * 4 + c] += acc[c] * s.weights[k];
            }
        }
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            const float* q = &sum[static_cast<size_t>(x) * 4];
            float a = q[0];
            // Back from premultiplied: colour = premultiplied colour * 255 / alpha.
            float unweight = a > 0 ? 255.0f / a : 0.0f;
            auto channel = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
            out[x] = channel(a) << 24 | channel(q[1] * unweight) << 16 | channel(q[2] * unweight) << 8 |
                     channel(q[3] * unweight);
        }
    }
}

}  // namespace

SDL_Surface* shrinkToFit(SDL_Surface* picture, int w, int h) {
    w = std::clamp(w, 1, picture->w);
    h = std::clamp(h, 1, picture->h);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    if (w == picture->w && h == picture->h) {
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(picture, &mode);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);  // a plain copy, alpha included
        int failed = SDL_BlitSurface(picture, nullptr, dst, nullptr);
        SDL_SetSurfaceBlendMode(picture, mode);
        if (failed == 0) return dst;
        SDL_FreeSurface(dst);
        return nullptr;
    }
    // Four bytes a pixel with alpha are read as they are; anything else is converted first.
    const SDL_PixelFormat* f = picture->format;
    SDL_Surface* converted = nullptr;
    if (f->BytesPerPixel != 4 || f->Amask == 0) {
        converted = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) {
            SDL_FreeSurface(dst);
            return nullptr;
        }
    }
    SurfacePixels source{converted ? converted : picture};
    // Halved while that stays at least as large as asked: exact means, and cheap;
    // what remains, less than half, is averaged by how much each pixel covers.
    if (source.w / 2 >= w || source.h / 2 >= h) {
        Premultiplied half = halve(source, source.w / 2 >= w, source.h / 2 >= h);
        if (converted) SDL_FreeSurface(converted);
        while (half.w / 2 >= w || half.h / 2 >= h) half = halve(half, half.w / 2 >= w, half.h / 2 >= h);
        resample(half, dst);
    } else {
        resample(source, dst);
        if (converted) SDL_FreeSurface(converted);
    }
    return dst;
}

PictureDecoder::PictureDecoder(int workers) {
    for (int i = 0; i < std::max(1, workers); ++i)
        threads_.emplace_back([this] {
            work();
            SDL_TLSCleanup();  // SDL's per-thread error text, which a thread it did not start keeps otherwise
        });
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
        std::string refused;
        if (SDL_RWops* rw = SDL_RWFromFile(job.file.string().c_str(), "rb")) {
            refused = refusedFromHeader(rw);
            if (refused.empty()) read = IMG_LoadTyped_RW(rw, 1, "PNG");
            else SDL_RWclose(rw);
        }
        if (read) {
            done.surface = shrinkToFit(read, job.w, job.h);
            SDL_FreeSurface(read);
        }
        if (!done.surface)
            done.error = "cannot read picture " + job.file.string() + ": " + (refused.empty() ? SDL_GetError() : refused);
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
