// A screen drawn without a display: the shared Renderer on a software
// renderer over a 720 x 1280 surface, optionally written out as PNG. The
// scripted driver's shot command and the tests use it.
#pragma once

#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/viewport.hpp"

struct SDL_Surface;

namespace platform::sdl {

class OffscreenShot {
public:
    // Throws std::runtime_error when the surface or the software renderer cannot be made.
    OffscreenShot(const ResourceFolder& resources, FontLibrary& fonts, Report report = stderrReport(),
                  int width = static_cast<int>(kReferenceWidth), int height = static_cast<int>(kReferenceHeight),
                  RendererOptions options = {});
    ~OffscreenShot();
    OffscreenShot(const OffscreenShot&) = delete;
    OffscreenShot& operator=(const OffscreenShot&) = delete;

    // Draws the engine's screen; the surface holds the picture until the next draw.
    void draw(const Engine& engine);
    // Draws and writes a PNG file; returns what went wrong, empty on success.
    std::string save(const Engine& engine, const std::string& file);

    SDL_Surface* surface() const { return surface_; }
    Renderer& renderer() { return *renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    struct SDL_Renderer* target_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace platform::sdl
