#include "platform/sdl/texture_cache.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

using platform::sdl::TextureCache;

// A software renderer to make textures with; each texture of side 5 takes 100 bytes.
struct Textures {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Textures() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* make(int side) {
        return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    }
};

TEST(TextureCache, OverItsBudgetTheLeastRecentlyUsedGoFirst) {
    Textures t;
    TextureCache cache(250);
    SDL_Texture* a = t.make(5);
    cache.add("a", a);
    cache.add("b", t.make(5));
    SDL_Texture* found = nullptr;
    ASSERT_TRUE(cache.find("a", found));  // a is now the most recently used
    EXPECT_EQ(found, a);
    cache.add("c", t.make(5));
    EXPECT_FALSE(cache.find("b", found));
    EXPECT_TRUE(cache.find("a", found));
    EXPECT_TRUE(cache.find("c", found));
    EXPECT_EQ(cache.bytes(), 200u);

    // A key without a texture costs nothing and evicts nothing.
    cache.add("missing", nullptr);
    ASSERT_TRUE(cache.find("missing", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(cache.size(), 3u);

    // One larger than the whole budget is kept alone; replacing a key frees its old texture's bytes.
    cache.add("big", t.make(20));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 1600u);
    cache.add("big", t.make(5));
    EXPECT_EQ(cache.bytes(), 100u);
}

}  // namespace
