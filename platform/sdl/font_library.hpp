// The fonts texts are drawn with, found through fontconfig: one face per
// script, looked up when a text first needs it (a screen without text asks
// fontconfig nothing), opened once and set to the pixel size each text asks
// for: a face open at many sizes would hold its shaping tables and glyph
// cache once per size, some 2 MiB each for a CJK face.
// A face that cannot be found is reported once and another takes its place.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdl/unicode_text.hpp"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

// Where the backend's own problems go (a missing font, no audio device): one line each.
using Report = std::function<void(const std::string&)>;
// Writes to standard error.
Report stderrReport();

enum class Face { latin, arabic, chinese, korean };
inline constexpr std::array<Face, 4> kFaces{Face::latin, Face::arabic, Face::chinese, Face::korean};

Face faceFor(Script script);
const char* faceName(Face face);  // for reports: "Latin", "Arabic", ...

struct FontFile {
    std::string path;  // empty: no file at all
    int index = 0;     // face index inside a collection
    bool exact = false;  // the family asked for, not a stand-in
};

using FontFamilies = std::array<std::string, kFaces.size()>;
// Noto Sans, Noto Sans Arabic, Noto Sans CJK SC and Noto Sans CJK KR.
FontFamilies defaultFamilies();

class FontLibrary {
public:
    explicit FontLibrary(Report report = stderrReport(), const FontFamilies& families = defaultFamilies());
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at a pixel size (an em of px pixels); null when no font file was found at all.
    // Valid until the next call for the same face at another size, which resizes it.
    TTF_Font* font(Face face, int px);
    // The file a face is drawn from, looked up on the first call for it.
    const FontFile& file(Face face);
    size_t openFaces() const;
    // Whether this SDL_ttf shapes with HarfBuzz (joined Arabic, right-to-left runs).
    bool shaping() const { return shaping_; }
    // Whether the face has a glyph for c (a missing file has none).
    bool provides(Face face, char32_t c);

private:
    struct MappedFile {
        const void* data = nullptr;
        size_t size = 0;
    };
    const MappedFile* mapped(const std::string& path);
    // The face's own family through fontconfig, asked once.
    const FontFile& own(Face face);

    Report report_;
    FontFamilies families_;
    std::array<std::optional<FontFile>, kFaces.size()> own_;    // once looked up
    std::array<std::optional<FontFile>, kFaces.size()> files_;  // once resolved
    bool fontconfigOpen_ = false;
    bool reportedNoFont_ = false;
    bool shaping_ = false;
    bool ttfStarted_ = false;
    struct Open {
        TTF_Font* font = nullptr;
        int px = 0;
    };
    std::array<Open, kFaces.size()> open_{};
    std::map<std::pair<Face, char32_t>, bool> coverage_;
    std::map<std::string, MappedFile> mapped_;
    bool reportedOpenFailure_[kFaces.size()] = {};
};

}  // namespace platform::sdl
