#include "platform/sdl/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/sdl/text_layout.hpp"

namespace platform::sdl {

namespace {

// The least size a text shrinks to, in reference pixels.
constexpr float kLeastTextSize = 12;
// What a disabled button and everything on it keep of their cover.
constexpr float kDimmed = 0.45f;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_FRect frect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

std::optional<SDL_Rect> pixelClip(const Rect& r) {
    int ix0 = static_cast<int>(std::lround(r.x)), iy0 = static_cast<int>(std::lround(r.y));
    int ix1 = static_cast<int>(std::lround(r.x + r.w)), iy1 = static_cast<int>(std::lround(r.y + r.h));
    if (ix1 <= ix0 || iy1 <= iy0) return std::nullopt;
    return SDL_Rect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// A disabled button dims its own fill or picture only: what it holds (an
// answer's coloured background and text) keeps the colours it was given.
bool dimmed(const Object& o) { return o.kind() == ObjectKind::button && !o.enabled(); }

// A texture of the surface, which it frees, blended and scaled smoothly; null when it cannot be made.
SDL_Texture* textureOf(SDL_Renderer* target, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(target, surface);
    SDL_FreeSurface(surface);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return texture;
}

void tint(SDL_Texture* t, Color c, float dim) {
    SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(t, byte(c.a * dim));
}

}  // namespace

Viewport Viewport::fit(float width, float height) {
    Viewport v;
    if (width <= 0 || height <= 0) return v;
    v.scale = std::min(width / kReferenceWidth, height / kReferenceHeight);
    v.x = (width - kReferenceWidth * v.scale) / 2;
    v.y = (height - kReferenceHeight * v.scale) / 2;
    return v;
}

std::optional<Point> Viewport::toReference(float px, float py) const {
    if (scale <= 0) return std::nullopt;
    Point p{(px - x) / scale, (py - y) / scale};
    if (p.x < 0 || p.y < 0 || p.x >= kReferenceWidth || p.y >= kReferenceHeight) return std::nullopt;
    return p;
}

Renderer::Renderer(SDL_Renderer* target, const ResourceFolder& resources, FontLibrary& fonts, Report report,
                   RendererOptions options)
    : target_(target),
      resources_(resources),
      fonts_(fonts),
      report_(std::move(report)),
      options_(options),
      pictures_(options.pictureBytes),
      texts_(options.textBytes),
      decoder_(options.pictureWorkers) {}

Renderer::~Renderer() {
    if (layerTexture_) SDL_DestroyTexture(layerTexture_);
}

void Renderer::collectScreen(const Engine& engine, const Viewport& view, bool shownOnly) {
    items_.clear();
    for (const Object* root : engine.roots()) collect(*root, {}, view.area(), 0, view);
    requestPictures(view, shownOnly);
}

void Renderer::prefetch(const Engine& engine, int outW, int outH) {
    // Only what is shown: the rest would slow the window's making and waits for the first frame anyway.
    collectScreen(engine, Viewport::fit(static_cast<float>(outW), static_cast<float>(outH)), true);
    // Not a frame: the next draw compares itself with the last one drawn.
    items_.clear();
    needed_.clear();
}

void Renderer::draw(const Engine& engine) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(target_, &outW, &outH);
    Viewport view = Viewport::fit(static_cast<float>(outW), static_cast<float>(outH));
    last_ = std::move(items_);
    collectScreen(engine, view, false);
    // The first frame is the first thing shown: it waits for all its pictures, so it never shows a part.
    drewEveryPicture_ = receivePictures(drawn_ ? options_.pictureWait : -1);
    drawn_ = true;

    // Where this draw's changes begin; the same place twice running means something there keeps moving.
    size_t split = 0;
    while (split < items_.size() && split < last_.size() && items_[split] == last_[split]) ++split;
    bool layerHolds = layerTexture_ && layerW_ == outW && layerH_ == outH && !layer_.empty() &&
                      layer_.size() <= items_.size() && std::equal(layer_.begin(), layer_.end(), items_.begin());
    if (!layerHolds) {
        layer_.clear();
        if (split == lastSplit_ && split > 0 && split < items_.size() && !waitingForPictures())
            layerHolds = buildLayer(split, outW, outH);
    }
    lastSplit_ = split;
    layerUsed_ = layerHolds;

    SDL_RenderSetClipRect(target_, nullptr);
    size_t from = 0;
    if (layerHolds) {
        SDL_RenderCopy(target_, layerTexture_, nullptr, nullptr);
        from = layer_.size();
    } else {
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
        SDL_RenderClear(target_);
    }
    paint(from, items_.size(), view);
    SDL_RenderSetClipRect(target_, nullptr);
}

bool Renderer::buildLayer(size_t count, int w, int h) {
    if (!SDL_RenderTargetSupported(target_)) return false;
    if (!layerTexture_ || layerW_ != w || layerH_ != h) {
        if (layerTexture_) SDL_DestroyTexture(layerTexture_);
        layerTexture_ = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        layerW_ = w;
        layerH_ = h;
        if (!layerTexture_) return false;
        // Copied over the whole output as it is: nothing under it shows through.
        SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(layerTexture_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(target_, layerTexture_) != 0) return false;
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    Viewport view = Viewport::fit(static_cast<float>(w), static_cast<float>(h));
    paint(0, count, view);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderTarget(target_, nullptr);
    layer_.assign(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

void Renderer::collect(const Object& o, const Rect& parentBox, Rect clip, uint64_t stamp, const Viewport& view) {
    if (!o.activeSelf()) return;
    stamp = std::max(stamp, o.changedAt());
    // The box as taps find it, worked out once down the tree.
    Rect box = Engine::placeIn(o, parentBox);

    Rect px = view.toPixels(box);
    if (o.kind() != ObjectKind::sound && box.w > 0 && box.h > 0) {
        std::optional<SDL_Rect> pixels = pixelClip(clip.intersect(view.area()));
        // Wholly outside the screen or its panel's visible area: not read, laid out or drawn.
        if (pixels && px.x < static_cast<float>(pixels->x + pixels->w) && px.x + px.w > static_cast<float>(pixels->x) &&
            px.y < static_cast<float>(pixels->y + pixels->h) && px.y + px.h > static_cast<float>(pixels->y))
            items_.push_back({&o, px, *pixels, stamp});
    }
    if (o.kind() == ObjectKind::scrollPanel) clip = clip.intersect(px);
    for (const Object* child : o.children()) collect(*child, box, clip, stamp, view);
}

std::string Renderer::pictureKey(const std::string& picture, int w, int h) {
    return picture + '\n' + std::to_string(w) + 'x' + std::to_string(h);
}

// The object's own size in output pixels, its scale left out: a pulsing scale
// stretches one texture instead of reading or laying out anew.
std::pair<int, int> Renderer::ownSize(const Object& o, const Viewport& view) {
    return {static_cast<int>(std::lround(o.rect().w * view.scale)),
            static_cast<int>(std::lround(o.rect().h * view.scale))};
}

std::pair<int, int> Renderer::pictureSize(const Object& o, const Viewport& view) {
    auto [w, h] = ownSize(o, view);
    return {std::max(1, w), std::max(1, h)};
}

void Renderer::requestPictures(const Viewport& view, bool shownOnly) {
    needed_.clear();
    // The picture's key; it is read unless it is in the cache or on its way.
    auto want = [&](const Object& o, const std::string& picture, bool now) {
        auto [w, h] = pictureSize(o, view);
        std::string key = pictureKey(picture, w, h);
        SDL_Texture* texture = nullptr;
        if (pictures_.find(key, texture)) return key;
        if (now) needed_.insert(key);
        if (requested_.contains(key)) return key;
        auto path = resources_.picturePath(picture);
        if (!path) {
            pictures_.add(key, nullptr);
            needed_.erase(key);
            return key;
        }
        requested_.insert(key);
        decoder_.request(key, *path, w, h);
        return key;
    };
    for (Item& item : items_) {
        const Object& o = *item.object;
        if (o.kind() == ObjectKind::panel || o.kind() == ObjectKind::scrollPanel || o.kind() == ObjectKind::text)
            continue;
        if (!o.picture().empty()) item.pictureKey = want(o, o.picture(), true);
        // An animation's other pictures are read while the one it shows is on screen.
        if (shownOnly) continue;
        for (const AnimationState& state : o.states())
            if (!state.picture.empty() && state.picture != o.picture()) want(o, state.picture, false);
    }
}

bool Renderer::receivePictures(double wait) {
    // Until this frame's pictures are all there, or the wait is over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, wait));
    for (double left = 0;;) {
        for (PictureDecoder::Done& d : decoder_.collect(left)) upload(d);
        if (!std::any_of(needed_.begin(), needed_.end(), [&](const std::string& k) { return requested_.contains(k); }))
            return true;
        left = wait < 0 ? -1 : std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (wait >= 0 && left <= 0) return false;
    }
}

bool Renderer::takeArrivedPictures() {
    bool lacked = false;
    for (PictureDecoder::Done& d : decoder_.collect(0)) {
        lacked = lacked || needed_.contains(d.key);
        upload(d);
    }
    return lacked;
}

void Renderer::upload(PictureDecoder::Done& d) {
    requested_.erase(d.key);
    SDL_Texture* texture = d.surface ? textureOf(target_, d.surface) : nullptr;
    std::string name = d.key.substr(0, d.key.find('\n'));
    if (!texture && reported_.insert("picture\n" + name).second)
        report_(d.error.empty() ? "cannot show picture " + name + ": " + SDL_GetError() : d.error);
    pictures_.add(d.key, texture);
    // A picture that was not there when the layer was made is not in it.
    layer_.clear();
}

void Renderer::paint(size_t from, size_t to, const Viewport& view) {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    for (size_t i = from; i < to; ++i) drawItem(items_[i], view);
}

void Renderer::drawItem(const Item& item, const Viewport& view) {
    const Object& o = *item.object;
    SDL_RenderSetClipRect(target_, &item.clip);
    const Rect& px = item.px;
    float dim = dimmed(o) ? kDimmed : 1;
    SDL_FRect dst = frect(px);
    Color shade{o.color().r, o.color().g, o.color().b, o.color().a * dim};
    // A picture being read is left out until it comes; one that cannot be read is no picture.
    auto picture = [&](bool& missing) -> SDL_Texture* {
        missing = o.picture().empty();
        if (missing) return nullptr;
        SDL_Texture* texture = nullptr;
        if (!pictures_.find(item.pictureKey, texture)) return nullptr;
        missing = texture == nullptr;
        return texture;
    };
    bool missing = false;
    switch (o.kind()) {
        case ObjectKind::panel:
        case ObjectKind::scrollPanel:
            fill(px, shade);
            break;
        case ObjectKind::button:
            if (SDL_Texture* t = picture(missing)) {
                tint(t, o.color(), dim);
                SDL_RenderCopyF(target_, t, nullptr, &dst);
            } else if (missing) {
                fill(px, shade);
            }
            break;
        case ObjectKind::image:
        case ObjectKind::sprite:
        case ObjectKind::animation:
            if (SDL_Texture* t = picture(missing)) {
                tint(t, o.color(), dim);
                SDL_RenderCopyF(target_, t, nullptr, &dst);
            } else if (o.kind() == ObjectKind::image && o.picture().empty()) {
                // An image without a picture is a box of its colour; an empty sprite shows nothing.
                fill(px, shade);
            }
            break;
        case ObjectKind::text:
            drawText(o, px, view, dim);
            break;
        case ObjectKind::sound:
            break;
    }
}

void Renderer::fill(const Rect& r, Color c) {
    if (c.a <= 0) return;
    // An opaque fill blends to itself; drawn without blending it costs a plain copy.
    SDL_SetRenderDrawBlendMode(target_, c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_FRect f = frect(r);
    SDL_RenderFillRectF(target_, &f);
}

void Renderer::drawText(const Object& o, const Rect& px, const Viewport& view, float dim) {
    if (o.text().empty()) return;
    auto [boxW, boxH] = ownSize(o, view);
    int size = std::max(1, static_cast<int>(std::lround(o.fontSize() * view.scale)));
    if (boxW <= 0 || boxH <= 0) return;
    std::string key = o.text();
    key += '\0';
    key += std::to_string(size) + ' ' + std::to_string(boxW) + ' ' + std::to_string(boxH) + ' ' +
           std::to_string(static_cast<int>(o.align()));
    SDL_Texture* texture = nullptr;
    if (!texts_.find(key, texture)) {
        int least = std::max(6, static_cast<int>(std::lround(kLeastTextSize * view.scale)));
        TextBlock block = layoutText(fonts_, o.text(), size, least, boxW, boxH);
        if (!block.fits && reported_.insert("fit\n" + o.name() + "\n" + o.text()).second)
            report_("text of \"" + o.name() + "\" does not fit its box even at " + std::to_string(block.px) +
                    " px; its end is cut off: \"" + o.text() + "\"");
        if (SDL_Surface* s = renderText(fonts_, block, boxW, boxH, o.align())) texture = textureOf(target_, s);
        texts_.add(key, texture);
    }
    if (!texture) return;
    tint(texture, o.textColor(), dim);
    SDL_FRect dst = frect(px);
    SDL_RenderCopyF(target_, texture, nullptr, &dst);
}

}  // namespace platform::sdl
