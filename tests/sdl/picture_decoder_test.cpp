/*
 * Checks the shrinking of pictures pixel by pixel, and the decoder that reads picture files on
 * worker threads. Small pictures built in memory go through shrinkToFit and are compared with
 * exact ARGB values; then two files are requested, one of them absent, and the answers are
 * collected until none is outstanding.
 */
#include "platform/sdl/picture_decoder.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "sdl_test_support.hpp"

namespace {

using platform::sdl::shrinkToFit;

SDL_Surface* picture(int w, int h, const std::vector<Uint32>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = argb[static_cast<size_t>(y * w + x)];
    return s;
}

TEST(ShrinkToFit, EachPixelAveragesWhatItCoversWeightedByAlpha) {
    struct Case {
        std::string name;
        int w, h;
        std::vector<Uint32> in;
        int toW, toH;
        std::vector<Uint32> out;
    };
    // In "edge" one red pixel of four gives alpha 255 / 4, about 0x40, while the colour stays full
    // red. In "thirds" each result covers one and a half pixels: 255 / 1.5 = 170 = 0xaa, and half
    // a pixel gives 85 = 0x55.
    const std::vector<Case> cases = {
        // Transparent black lends no darkness to the edge of a sign, only transparency.
        {"edge", 2, 2, {0xffff0000, 0x00000000, 0x00000000, 0x00000000}, 1, 1, {0x40ff0000}},
        {"halves", 4, 1, {0xffff0000, 0xffff0000, 0xff0000ff, 0xff0000ff}, 2, 1, {0xffff0000, 0xff0000ff}},
        {"thirds", 3, 1, {0xffff0000, 0xff00ff00, 0xff0000ff}, 2, 1, {0xffaa5500, 0xff0055aa}},
        // Never larger than the picture itself: a small one is copied as it is.
        {"copy", 1, 1, {0x281e140a}, 4, 4, {0x281e140a}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* in = picture(c.w, c.h, c.in);
        SDL_Surface* out = shrinkToFit(in, c.toW, c.toH);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(out->w * out->h, static_cast<int>(c.out.size()));
        for (int i = 0; i < out->w * out->h; ++i)
            EXPECT_EQ(static_cast<Uint32*>(out->pixels)[i], c.out[static_cast<size_t>(i)]) << std::hex << "pixel " << i;
        // The result is a surface apart from its input even when the picture is merely copied, so
        // both are freed.
        SDL_FreeSurface(out);
        SDL_FreeSurface(in);
    }
}

TEST(PictureDecoder, ReadsAtTheAskedSizeOnWorkersAndSaysWhatCannotBeRead) {
    platform::sdl::PictureDecoder decoder(2);
    decoder.request("big", sdl_test::resourceFolder() / "signs" / "T_512.png", 100, 80);
    decoder.request("none", sdl_test::resourceFolder() / "signs" / "no-such.png", 10, 10);
    std::vector<platform::sdl::PictureDecoder::Done> done;
    // The workers may finish in either order, so the answers are told apart by key and not by
    // position. A picture that cannot be read still counts as an answer.
    while (decoder.outstanding() > 0)
        for (auto& d : decoder.collect(-1)) done.push_back(std::move(d));
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(decoder.outstanding(), 0u);
    for (const auto& d : done) {
        SCOPED_TRACE(d.key);
        if (d.key == "big") {
            ASSERT_NE(d.surface, nullptr);
            EXPECT_EQ(d.surface->w, 100);
            EXPECT_EQ(d.surface->h, 80);
            EXPECT_EQ(static_cast<Uint32*>(d.surface->pixels)[0], 0xff00ff00u);
            SDL_FreeSurface(d.surface);
        } else {
            EXPECT_EQ(d.surface, nullptr);
            EXPECT_NE(d.error.find("no-such.png"), std::string::npos) << d.error;
        }
    }
}

}  // namespace
