#include "platform/sdl/renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/sdl/text_layout.hpp"

namespace platform::sdl {

namespace {

// The least size a text shrinks to, in reference pixels.
constexpr float kLeastTextSize = 12;
// What a disabled button and everything on it keep of their cover.
constexpr float kDimmed = 0.45f;
// Textures not drawn for this many frames are let go.
constexpr uint64_t kKeepUnused = 600;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_FRect frect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

std::optional<SDL_Rect> pixelClip(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    int ix1 = static_cast<int>(std::lround(x1)), iy1 = static_cast<int>(std::lround(y1));
    if (ix1 <= ix0 || iy1 <= iy0) return std::nullopt;
    return SDL_Rect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// A disabled button dims its own fill or picture only: what it holds (an
// answer's coloured background and text) keeps the colours it was given.
bool dimmed(const Object& o) { return o.kind() == ObjectKind::button && !o.enabled(); }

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

Renderer::Renderer(SDL_Renderer* target, const ResourceFolder& resources, FontLibrary& fonts, Report report)
    : target_(target), resources_(resources), fonts_(fonts), report_(std::move(report)) {}

Renderer::~Renderer() {
    for (auto* cache : {&pictures_, &texts_})
        for (auto& [key, c] : *cache)
            if (c.texture) SDL_DestroyTexture(c.texture);
}

Viewport Renderer::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(target_, &w, &h);
    return Viewport::fit(static_cast<float>(w), static_cast<float>(h));
}

void Renderer::draw(const Engine& engine) {
    ++draws_;
    Viewport view = viewport();
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, 0, 0, 0, 255);
    SDL_RenderClear(target_);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    for (const Object* o : engine.drawOrder())
        if (o->activeInHierarchy()) drawObject(engine, *o, view);
    SDL_RenderSetClipRect(target_, nullptr);
    if (draws_ % 120 == 0) evictUnused();
}

void Renderer::drawObject(const Engine& engine, const Object& o, const Viewport& view) {
    if (o.kind() == ObjectKind::sound) return;
    Rect box = engine.absoluteRect(&o);
    if (box.w <= 0 || box.h <= 0) return;
    Rect bounds = view.area();
    if (auto clip = engine.clipRect(&o)) bounds = view.toPixels(*clip);
    std::optional<SDL_Rect> clip = pixelClip(bounds, view.area());
    if (!clip) return;
    SDL_RenderSetClipRect(target_, &*clip);

    Rect px = view.toPixels(box);
    float dim = dimmed(o) ? kDimmed : 1;
    SDL_FRect dst = frect(px);
    switch (o.kind()) {
        case ObjectKind::panel:
        case ObjectKind::scrollPanel:
            fill(px, {o.color().r, o.color().g, o.color().b, o.color().a * dim});
            break;
        case ObjectKind::button:
            if (SDL_Texture* t = o.picture().empty() ? nullptr : picture(o.picture())) {
                tint(t, o.color(), dim);
                SDL_RenderCopyF(target_, t, nullptr, &dst);
            } else {
                fill(px, {o.color().r, o.color().g, o.color().b, o.color().a * dim});
            }
            break;
        case ObjectKind::image:
        case ObjectKind::sprite:
        case ObjectKind::animation:
            if (SDL_Texture* t = o.picture().empty() ? nullptr : picture(o.picture())) {
                tint(t, o.color(), dim);
                SDL_RenderCopyF(target_, t, nullptr, &dst);
            } else if (o.kind() == ObjectKind::image && o.picture().empty()) {
                // An image without a picture is a box of its colour; an empty sprite shows nothing.
                fill(px, {o.color().r, o.color().g, o.color().b, o.color().a * dim});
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
    SDL_SetRenderDrawColor(target_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_FRect f = frect(r);
    SDL_RenderFillRectF(target_, &f);
}

void Renderer::drawText(const Object& o, const Rect& px, const Viewport& view, float dim) {
    if (o.text().empty()) return;
    // Laid out at the object's own size, so a pulsing scale stretches one texture instead of laying out anew.
    int boxW = static_cast<int>(std::lround(o.rect().w * view.scale));
    int boxH = static_cast<int>(std::lround(o.rect().h * view.scale));
    int size = std::max(1, static_cast<int>(std::lround(o.fontSize() * view.scale)));
    if (boxW <= 0 || boxH <= 0) return;
    std::string key = o.text();
    key += '\0';
    key += std::to_string(size) + ' ' + std::to_string(boxW) + ' ' + std::to_string(boxH) + ' ' +
           std::to_string(static_cast<int>(o.align()));
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        int least = std::max(6, static_cast<int>(std::lround(kLeastTextSize * view.scale)));
        TextBlock block = layoutText(fonts_, o.text(), size, least, boxW, boxH);
        if (!block.fits && reported_.insert("fit\n" + o.name() + "\n" + o.text()).second)
            report_("text of \"" + o.name() + "\" does not fit its box even at " + std::to_string(block.px) +
                    " px; its end is cut off: \"" + o.text() + "\"");
        SDL_Texture* texture = nullptr;
        if (SDL_Surface* s = renderText(fonts_, block, boxW, boxH, o.align())) {
            texture = SDL_CreateTextureFromSurface(target_, s);
            SDL_FreeSurface(s);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            }
        }
        it = texts_.emplace(std::move(key), Cached{texture, draws_}).first;
    }
    it->second.lastUse = draws_;
    if (!it->second.texture) return;
    tint(it->second.texture, o.textColor(), dim);
    SDL_FRect dst = frect(px);
    SDL_RenderCopyF(target_, it->second.texture, nullptr, &dst);
}

SDL_Texture* Renderer::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) {
        SDL_Texture* texture = nullptr;
        if (auto path = resources_.picturePath(name)) {
            // Through SDL_RWops, as an Android package's assets are read.
            if (SDL_RWops* rw = SDL_RWFromFile(path->string().c_str(), "rb")) texture = IMG_LoadTexture_RW(target_, rw, 1);
            if (texture) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
            } else if (reported_.insert("picture\n" + name).second) {
                report_("cannot read picture " + path->string() + ": " + SDL_GetError());
            }
        }
        it = pictures_.emplace(name, Cached{texture, draws_}).first;
    }
    it->second.lastUse = draws_;
    return it->second.texture;
}

void Renderer::evictUnused() {
    for (auto* cache : {&pictures_, &texts_}) {
        for (auto it = cache->begin(); it != cache->end();) {
            if (it->second.lastUse + kKeepUnused < draws_) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace platform::sdl
