// Draws what an Engine holds onto any SDL_Renderer, a window's or a software
// one on a surface: the reference space letterboxed into the output, every
// visible object with its colour, picture, text, enabled state and scale.
// Drawing never changes the model.
//
// Only what lies on the screen and inside its scroll panels' visible area is
// read, laid out and drawn. Pictures are read on worker threads at the size
// they are drawn; pictures and laid-out texts are kept as textures within a
// byte budget, least recently used going first. When the same objects change
// frame after frame (a pulsing button), everything drawn before them is kept
// as one layer and copied instead of drawn again. The first draw waits for
// every picture it shows; a window's first screen can have its pictures read
// before there is a target to draw on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include <SDL_rect.h>

#include "platform/engine.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/font_library.hpp"
#include "platform/sdl/picture_decoder.hpp"
#include "platform/sdl/texture_cache.hpp"
#include "platform/sdl/viewport.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

struct RendererOptions {
    // Several screens' worth at the window's size; what is in view is drawn whatever the budget.
    size_t pictureBytes = size_t{8} << 20;
    size_t textBytes = size_t{4} << 20;
    // How long a frame after the first (which waits for all) waits for the pictures
    // it needs; negative: until all are there, as a shot does. What comes later is
    // drawn by a later frame.
    double pictureWait = -1;
    int pictureWorkers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
};

class Renderer {
public:
    // The target may be null until attached; nothing is drawn before.
    Renderer(SDL_Renderer* target, const ResourceFolder& resources, FontLibrary& fonts, Report report = stderrReport(),
             RendererOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void attach(SDL_Renderer* target) { target_ = target; }
    // Starts reading the pictures the engine's screen shows on an output of outW x outH
    // pixels, as draw would; draws nothing and needs no target.
    void prefetch(const Engine& engine, int outW, int outH);
    // Clears the whole output and draws the engine's screen; the caller presents.
    void draw(const Engine& engine);
    // Whether the last draw had every picture it shows (one that cannot be read counts as had).
    bool drewEveryPicture() const { return drewEveryPicture_; }
    // Pictures asked for and not taken in yet; and whether some of them have come.
    bool waitingForPictures() const { return decoder_.outstanding() > 0; }
    bool picturesArrived() const { return decoder_.arrived(); }
    // Takes in the pictures that have come, as a draw does; whether the last draw lacked one of them.
    bool takeArrivedPictures();

    size_t cachedTexts() const { return texts_.size(); }
    size_t cachedPictures() const { return pictures_.size(); }
    size_t cachedBytes() const { return texts_.bytes() + pictures_.bytes(); }
    // Objects drawn by the last draw, and how many of them came from the kept layer.
    size_t drawnObjects() const { return items_.size(); }
    size_t layeredObjects() const { return layerUsed_ ? layer_.size() : 0; }

private:
    struct Item {
        const Object* object;
        Rect px;        // the drawn box in output pixels
        SDL_Rect clip;  // what of the output it may touch
        uint64_t stamp;  // the last change of the object or an ancestor
        std::string pictureKey = {};  // its picture's key in the cache, once asked for
        bool operator==(const Item& o) const { return object == o.object && stamp == o.stamp; }
    };

    // Adds o and what it holds to the draw list; clip is in output pixels.
    void collect(const Object& o, const Rect& parentBox, Rect clip, uint64_t stamp, const Viewport& view);
    // The draw list of the screen, and its pictures asked for; an animation's other pictures too unless shownOnly.
    void collectScreen(const Engine& engine, const Viewport& view, bool shownOnly);
    void requestPictures(const Viewport& view, bool shownOnly);
    // Whether every picture this frame shows is there once the wait is over.
    bool receivePictures(double wait);
    bool buildLayer(size_t count, int w, int h);
    void paint(size_t from, size_t to, const Viewport& view);
    void drawItem(const Item& item, const Viewport& view);
    void drawText(const Object& o, const Rect& box, const Viewport& view, float dim);
    static std::string pictureKey(const std::string& picture, int w, int h);
    static std::pair<int, int> ownSize(const Object& o, const Viewport& view);
    static std::pair<int, int> pictureSize(const Object& o, const Viewport& view);
    void upload(PictureDecoder::Done& done);
    void fill(const Rect& r, Color c);

    SDL_Renderer* target_;
    const ResourceFolder& resources_;
    FontLibrary& fonts_;
    Report report_;
    RendererOptions options_;
    TextureCache pictures_;
    TextureCache texts_;
    PictureDecoder decoder_;
    std::unordered_set<std::string> requested_;  // picture keys being read
    std::unordered_set<std::string> needed_;     // those this frame draws
    std::unordered_set<std::string> reported_;
    std::vector<Item> items_, last_;
    // The kept layer: the items it holds, its texture and its size.
    std::vector<Item> layer_;
    SDL_Texture* layerTexture_ = nullptr;
    int layerW_ = 0, layerH_ = 0;
    bool layerUsed_ = false;
    bool drawn_ = false;
    bool drewEveryPicture_ = false;
    size_t lastSplit_ = SIZE_MAX;  // where the last draw's changes began
};

}  // namespace platform::sdl
