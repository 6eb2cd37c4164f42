/*
 * Checks how pictures are shrunk and decoded, from single pixels up to a drawn frame. The scaler
 * is called directly on small surfaces built in memory. The decoder is driven as a queue: requests
 * go in under a key, collect is called until nothing is outstanding, and the answers are then told
 * apart by key. An answer carries either a surface, which the test frees, or null and an error
 * text. The last test goes through the app and the offscreen renderer instead, and judges by the
 * pixels drawn and the lines reported.
 */
#include "platform/sdl/picture_decoder.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layouts/widgets.hpp"
#include "sdl_test_support.hpp"
#include "support/app_session.hpp"

namespace {

using platform::sdl::shrinkToFit;

// The values run row by row and argb must hold at least w * h of them, as the index is not
// checked. The caller owns the surface and frees it.
SDL_Surface* picture(int w, int h, const std::vector<Uint32>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The pitch is in bytes and the pixels are 32-bit, so pitch / 4 is the step from one row to
    // the next even if rows are padded.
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
    // In "thirds" each output pixel covers one and a half input pixels: the first takes all of red
    // and half of green, so red is 255 / 1.5 = 170 (aa) and green 127.5 / 1.5 = 85 (55). In "edge"
    // one opaque pixel of four gives alpha 255 / 4, rounded to 64 (40), while the red stays full
    // because the clear pixels have no weight.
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
        // The size comes from the expected pixels, not from toW and toH: "copy" asks for 4 x 4 and
        // must still give a single pixel.
        ASSERT_EQ(out->w * out->h, static_cast<int>(c.out.size()));
        for (int i = 0; i < out->w * out->h; ++i)
            EXPECT_EQ(static_cast<Uint32*>(out->pixels)[i], c.out[static_cast<size_t>(i)]) << std::hex << "pixel " << i;
        SDL_FreeSurface(out);
        SDL_FreeSurface(in);
    }
}

TEST(PictureDecoder, ReadsAtTheAskedSizeOnWorkersAndSaysWhatCannotBeRead) {
    platform::sdl::PictureDecoder decoder(2);
    decoder.request("big", sdl_test::resourceFolder() / "signs" / "T_512.png", 100, 80);
    decoder.request("none", sdl_test::resourceFolder() / "signs" / "no-such.png", 10, 10);
    std::vector<platform::sdl::PictureDecoder::Done> done;
    // The answers may come in any order, so they are gathered first and looked at by key below.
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
            // Opaque green in ARGB order; the colour must come through both the decoding and the
            // shrinking unchanged.
            EXPECT_EQ(static_cast<Uint32*>(d.surface->pixels)[0], 0xff00ff00u);
            SDL_FreeSurface(d.surface);
        } else {
            EXPECT_EQ(d.surface, nullptr);
            EXPECT_NE(d.error.find("no-such.png"), std::string::npos) << d.error;
        }
    }
}

// A PNG of a signature, a header saying w x h and the end, and no pixels: a
// few bytes that would make a decoder set aside w x h x 4 bytes.
void writePngHeader(const std::filesystem::path& file, uint32_t w, uint32_t h) {
    // The CRC-32 that PNG puts after each chunk, worked bit by bit. 0u - (c & 1u) is all ones when
    // the low bit is set and zero otherwise, so the polynomial is applied only for a set bit,
    // without a branch.
    auto crc = [](const std::string& bytes) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return c ^ 0xffffffffu;
    };
    // PNG numbers are big-endian, highest byte first: 16000 is 0x3e80 and becomes 00 00 3e 80.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The length counts the data alone, while the checksum covers the type and the data but not
    // the length.
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    // The explicit 5 keeps the zero bytes; without it the string would end at the first of them
    // and the header would be three bytes short.
    const std::string ihdr = be32(w) + be32(h) + std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk when the function returns.
    std::ofstream(file, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", ihdr)
                                          << chunk("IEND", "");
}

// A picture past 4096 px on a side is refused from its header, before any of
// it is decoded, with one line naming the file; so is a file that is no PNG,
// whose size cannot be known first.
TEST(PictureDecoder, RefusesAPictureTooLargeOrNotAPngFromItsFirstBytes) {
    // "wide" and "tall" are one pixel past the limit on one side and tiny in area, so a check on
    // the pixel count alone would let them through. "huge" would need 16000 x 16000 x 4 bytes,
    // about a gigabyte, if it were decoded.
    struct Case {
        const char* name;
        uint32_t w, h;  // 0: the file is not a PNG
        const char* error;
    } cases[] = {
        {"huge", 16000, 16000, "16000 x 16000 pixels, more than 4096 on a side"},
        {"wide", 4097, 1, "4097 x 1 pixels, more than 4096 on a side"},
        {"tall", 1, 4097, "1 x 4097 pixels, more than 4096 on a side"},
        {"bmp", 0, 0, "not a PNG file"},
    };
    const std::filesystem::path folder = testing_support::freshFolder();
    platform::sdl::PictureDecoder decoder(2);
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / (std::string(c.name) + ".png");
        if (c.w) {
            writePngHeader(file, c.w, c.h);
        } else {
            // A real BMP under a .png name: the refusal has to come from the content, as the
            // extension looks right.
            SDL_Surface* s = picture(1, 1, {0xffff0000});
            SDL_SaveBMP(s, file.c_str());
            SDL_FreeSurface(s);
        }
        decoder.request(c.name, file, 100, 100);
    }
    std::vector<platform::sdl::PictureDecoder::Done> done;
    while (decoder.outstanding() > 0)
        for (auto& d : decoder.collect(-1)) done.push_back(std::move(d));
    ASSERT_EQ(done.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = std::find_if(done.begin(), done.end(), [&](const auto& x) { return x.key == c.name; });
        ASSERT_NE(d, done.end());
        EXPECT_EQ(d->surface, nullptr);
        // The whole text is compared, so the path, the width before the height and the wording are
        // all fixed here.
        EXPECT_EQ(d->error, "cannot read picture " + (folder / (std::string(c.name) + ".png")).string() + ": " + c.error);
    }
    std::filesystem::remove_all(folder);
}

// On screen a refused picture is as a missing one: its object shows nothing,
// and the renderer says so once, naming the file.
TEST(PictureDecoder, ARefusedPictureLeavesItsObjectEmptyWithOneLine) {
    // The picture goes among the app's own resources, where the sprite below finds it by the name
    // T_16000, and must be there before the first draw.
    const std::filesystem::path file = sdl_test::resourceFolder() / "signs" / "T_16000.png";
    writePngHeader(file, 16000, 16000);
    sdl_test::Probe probe;
    platform::ManualClock clock;
    platform::SilentAudio audio;
    const platform::Rect box{100, 100, 300, 300};
    sdl_test::TestApp app(sdl_test::screen("test", {layouts::sprite("huge", box, "T_16000")}, {0.5f, 0.5f, 0.5f, 1}),
                          probe, "test", clock, audio);
    std::vector<std::string> reports;
    // The callback holds reports by reference, so reports is declared first and outlives the
    // renderer.
    platform::sdl::OffscreenShot shot(app.host().resources(), sdl_test::fonts(),
                                      [&](const std::string& line) { reports.push_back(line); });
    // Several frames, because a report repeated on each draw would not show with one.
    for (int i = 0; i < 3; ++i) shot.draw(app.engine());
    // The background of 0.5 is about 128 in 8 bits, and the tolerance of 2 absorbs the rounding; a
    // count of zero means that nothing was drawn over it in the box.
    EXPECT_EQ(sdl_test::countOther(shot.surface(), sdl_test::pixels(box), {128, 128, 128, 255}, 2), 0);
    EXPECT_EQ(reports, std::vector<std::string>{"cannot read picture " + file.string() +
                                                ": 16000 x 16000 pixels, more than 4096 on a side"});
    // Removed so that the shared resource folder is left without the extra picture; the checks
    // above are EXPECTs, which do not end the test early and skip this.
    std::filesystem::remove(file);
}

}  // namespace
