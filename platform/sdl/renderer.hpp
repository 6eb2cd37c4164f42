// Draws what an Engine holds onto any SDL_Renderer, a window's or a software
// one on a surface: the reference space letterboxed into the output, every
// visible object with its colour, picture, text, enabled state and scale.
// Drawing never changes the model; pictures and laid-out texts are cached
// here as textures and dropped when unused for a while.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/viewport.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class Renderer {
public:
    Renderer(SDL_Renderer* target, const ResourceFolder& resources, FontLibrary& fonts, Report report = stderrReport());
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole output and draws the engine's screen; the caller presents.
    void draw(const Engine& engine);
    // Where the reference space lies in the output.
    Viewport viewport() const;

    size_t cachedTexts() const { return texts_.size(); }
    size_t cachedPictures() const { return pictures_.size(); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t lastUse = 0;
    };

    void drawObject(const Engine& engine, const Object& o, const Viewport& view);
    void drawText(const Object& o, const Rect& box, const Viewport& view, float dim);
    SDL_Texture* picture(const std::string& name);
    void fill(const Rect& r, Color c);
    void evictUnused();

    SDL_Renderer* target_;
    const ResourceFolder& resources_;
    FontLibrary& fonts_;
    Report report_;
    uint64_t draws_ = 0;
    std::unordered_map<std::string, Cached> pictures_;
    std::unordered_map<std::string, Cached> texts_;
    std::unordered_set<std::string> reported_;
};

}  // namespace platform::sdl
