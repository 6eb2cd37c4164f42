// The floor the app's start is measured against: bare SDL2 opening the app's
// window and presenting one CJK line in a font found by fontconfig. One
// program, so the in-process benchmark and the whole-process floor agree.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/sdl/window.hpp"

namespace bench {

class CjkFloor {
public:
    // SDL's video and events, SDL_ttf and fontconfig are started by the caller.
    CjkFloor() {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcChar8* file = nullptr;
        if (match) FcPatternGetString(match, FC_FILE, 0, &file);
        const std::string font = file ? reinterpret_cast<const char*>(file) : "";
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);

        platform::sdl::WindowOptions o;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        font_ = TTF_OpenFont(font.c_str(), 36);
        if (!renderer_ || !font_) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font_, "禁止机动车驶入", {0, 0, 0, 255});
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderClear(renderer_);
        SDL_Rect dst{20, 20, s->w, s->h};
        SDL_RenderCopy(renderer_, t, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        presented_ = true;
        SDL_DestroyTexture(t);
        SDL_FreeSurface(s);
    }
    ~CjkFloor() {
        if (font_) TTF_CloseFont(font_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    CjkFloor(const CjkFloor&) = delete;
    CjkFloor& operator=(const CjkFloor&) = delete;

    bool presented() const { return presented_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
    bool presented_ = false;
};

}  // namespace bench
