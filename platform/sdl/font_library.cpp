/*
 * Finds a font file for each face through fontconfig, opens it with SDL_ttf and answers which
 * characters it has. A request runs from font() to file(), which may borrow another face's file,
 * and on to own(), which asks fontconfig once per face. Each face has at most one open font,
 * resized in place, so a pointer from font() keeps its size only until that face is asked for at
 * another one. Font files are mapped into memory and must stay mapped while their fonts are open.
 */
#include "platform/sdl/font_library.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

constexpr int kProbeSize = 16;

// Fontconfig answers with the closest font it has even when the family is not installed, so exact
// records whether the family asked for was really found.
FontFile lookUp(const std::string& family) {
    FontFile out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a match: the first applies the user's
    // configuration, the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return out;
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // Copies the path into a string, because the pointer belongs to match, which is destroyed
        // below.
        out.path = reinterpret_cast<const char*>(path);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
        FcChar8* name = nullptr;
        // A font may list several family names, so each is compared, ignoring case.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) out.exact = true;
    }
    FcPatternDestroy(match);
    return out;
}

}  // namespace

Report stderrReport() {
    return [](const std::string& line) { std::fprintf(stderr, "signquiz: %s\n", line.c_str()); };
}

Face faceFor(Script script) {
    switch (script) {
        case Script::arabic: return Face::arabic;
        case Script::chinese: return Face::chinese;
        case Script::korean: return Face::korean;
        case Script::latin: break;
    }
    return Face::latin;
}

const char* faceName(Face face) {
    switch (face) {
        case Face::arabic: return "Arabic";
        case Face::chinese: return "Chinese";
        case Face::korean: return "Korean";
        case Face::latin: break;
    }
    return "Latin";
}

// The order must follow the values of Face, which index this list in own().
FontFamilies defaultFamilies() { return {"Noto Sans", "Noto Sans Arabic", "Noto Sans CJK SC", "Noto Sans CJK KR"}; }

FontLibrary::FontLibrary(Report report, const FontFamilies& families)
    : report_(std::move(report)), families_(families) {
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        report_(std::string("cannot start SDL_ttf: ") + SDL_GetError() + "; texts are not drawn");
    }
    SDL_version linked = *TTF_Linked_Version();
    int major = 0, minor = 0, patch = 0;
    TTF_GetHarfBuzzVersion(&major, &minor, &patch);
    // SDL_ttf gives version 0.0.0 when it has no HarfBuzz.
    shaping_ = major > 0 || minor > 0;
    if (!shaping_)
        report_("SDL_ttf " + std::to_string(linked.major) + "." + std::to_string(linked.minor) +
                " was built without HarfBuzz: Arabic letters are drawn unjoined and right-to-left runs unshaped");
}

// The face's own match, before any borrowing. An empty path is stored as well, so a failed search
// is neither repeated nor reported again.
const FontFile& FontLibrary::own(Face face) {
    size_t i = static_cast<size_t>(face);
    if (own_[i]) return *own_[i];
    const std::string& family = families_[i];
    FontFile f;
    if (FcInit()) {
        fontconfigOpen_ = true;
        f = lookUp(family);
    }
    if (f.path.empty()) {
        report_(std::string("no font \"") + family + "\" through fontconfig; " + faceName(face) +
                " text falls back to another font");
    } else if (!f.exact) {
        report_(std::string("font \"") + family + "\" not found; " + faceName(face) + " text is drawn with " + f.path);
    }
    own_[i] = std::move(f);
    // Once every face is known nothing here asks fontconfig anything: let its tables go.
    if (fontconfigOpen_ && std::all_of(own_.begin(), own_.end(), [](const auto& o) { return o.has_value(); })) {
        FcFini();
        fontconfigOpen_ = false;
    }
    return *own_[i];
}

// A face without a file borrows the first that exists, Latin first.
const FontFile& FontLibrary::file(Face face) {
    size_t i = static_cast<size_t>(face);
    if (files_[i]) return *files_[i];
    FontFile f = own(face);
    if (f.path.empty()) {
        // Calling own() here may look up and report on faces that no text has needed yet.
        for (Face other : kFaces)
            if (other != face && !own(other).path.empty()) {
                f = own(other);
                // The borrowed file may match the other face's family exactly, but not the one
                // this face asked for.
                f.exact = false;
                break;
            }
        // Every face can end up here when there are no fonts, hence the flag that keeps it to one
        // report.
        if (f.path.empty() && !reportedNoFont_) {
            reportedNoFont_ = true;
            report_("no font found at all: texts are not drawn");
        }
    }
    files_[i] = std::move(f);
    return *files_[i];
}

FontLibrary::~FontLibrary() {
    // Fonts go first, since they read from the mappings released next, and SDL_ttf shuts down only
    // after its fonts are closed.
    for (Open& open : open_)
        if (open.font) TTF_CloseFont(open.font);
    for (auto& [path, m] : mapped_)
        if (m.data) munmap(const_cast<void*>(m.data), m.size);
    if (ttfStarted_) TTF_Quit();
    if (fontconfigOpen_) FcFini();
}

// Glyphs are read from the font file at every size: mapped, they cost no system calls.
const FontLibrary::MappedFile* FontLibrary::mapped(const std::string& path) {
    auto it = mapped_.find(path);
    if (it == mapped_.end()) {
        MappedFile m;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // The size must fit an int, which is what SDL_RWFromConstMem takes.
        if (fd >= 0 && fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < INT32_MAX) {
            void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED) m = {p, static_cast<size_t>(st.st_size)};
        }
        // A mapping outlives its descriptor, so the file can be closed at once.
        if (fd >= 0) ::close(fd);
        // A failure is stored with null data, so it is not tried again and font() opens the file
        // by path instead.
        it = mapped_.emplace(path, m).first;
    }
    return it->second.data ? &it->second : nullptr;
}

TTF_Font* FontLibrary::font(Face face, int px) {
    if (!ttfStarted_) return nullptr;
    px = std::clamp(px, 1, 2000);
    Open& open = open_[static_cast<size_t>(face)];
    if (open.font && open.px != px) {
        // Resizing avoids opening the file again. If it fails, the font is closed and the code
        // below opens a new one at the wanted size.
        if (TTF_SetFontSize(open.font, px) == 0) {
            open.px = px;
        } else {
            TTF_CloseFont(open.font);
            open = {};
        }
    }
    if (open.font) return open.font;
    const FontFile& f = file(face);
    if (f.path.empty()) return nullptr;
    TTF_Font* font = nullptr;
    // The 1 lets SDL_ttf close the stream along with the font. That frees only the stream, not the
    // mapped memory, which the destructor releases.
    if (const MappedFile* m = mapped(f.path))
        font = TTF_OpenFontIndexRW(SDL_RWFromConstMem(m->data, static_cast<int>(m->size)), 1, px, f.index);
    else
        font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
    if (!font) {
        // Text drawing may ask again and again, so each face reports this failure once, though
        // opening is still retried.
        if (!reportedOpenFailure_[static_cast<size_t>(face)]) {
            reportedOpenFailure_[static_cast<size_t>(face)] = true;
            report_("cannot open font " + f.path + ": " + SDL_GetError());
        }
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);  // vertical only: crisp, and far cheaper than full hinting
    open = {font, px};
    return font;
}

size_t FontLibrary::openFaces() const {
    return static_cast<size_t>(std::count_if(open_.begin(), open_.end(), [](const Open& o) { return o.font; }));
}

bool FontLibrary::provides(Face face, char32_t c) {
    auto key = std::make_pair(face, c);
    if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
    // Which characters a face has does not depend on its size: the size it is at will do.
    TTF_Font* probe = open_[static_cast<size_t>(face)].font;
    // This leaves the face open at the probe size, and the next call to font() resizes it.
    if (!probe) probe = font(face, kProbeSize);
    bool has = probe && TTF_GlyphIsProvided32(probe, c) != 0;
    // The answer is kept for good, including a no given because the font could not be opened.
    coverage_.emplace(key, has);
    return has;
}

}  // namespace platform::sdl
