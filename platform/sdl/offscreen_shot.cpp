/*
 * Owns a surface, a software renderer drawing into it and the shared Renderer on top, built in
 * that order and taken down in reverse.
 */
#include "platform/sdl/offscreen_shot.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>

namespace platform::sdl {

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
    draw(engine);
    if (IMG_SavePNG(surface_, file.c_str()) != 0) return "cannot write " + file + ": " + IMG_GetError();
    return {};
}

}  // namespace platform::sdl
