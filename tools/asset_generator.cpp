// Build-time generator of the app's flags, interface pictures and sounds.
//
//   signquiz_assets <content folder> <output folder> <drawings folder> [<artwork folder>]
//
// Fails unless every sign key of the content files has its drawing and every
// drawing its key (signquiz_draw_sign rasterises the drawings), then draws the
// menu flags, the interface pictures and the splash frames, writes the sounds, and copies
// every file of the artwork folder over its generated namesake, so real
// artwork wins as soon as it is dropped in. Everything is drawn in memory and
// saved through software surfaces: no display is needed.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/asset_keys.hpp"
#include "tools/sign_drawing.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "signquiz_assets";
constexpr double kPi = std::numbers::pi;

// An output file that could not be written.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Rgba {
    std::uint8_t r, g, b, a = 255;
};

constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kBlack{17, 17, 17};
constexpr Rgba kSignRed{200, 16, 46};
constexpr Rgba kSignYellow{255, 204, 0};
constexpr Rgba kSignBlue{31, 90, 166};
constexpr Rgba kFrame{34, 34, 34};

// ---------------------------------------------------------------------------
// Shapes as signed distances (negative inside, in pixels), so one sample per
// pixel gives smooth edges and borders of an even width come from insetting.

struct Box {
    double x0, y0, x1, y1;
};

struct Shape {
    std::function<double(double, double)> distance;
    Box box;
};

// std::hypot is exact but slow, and it runs for every pixel of every layer.
double length(double x, double y) { return std::sqrt(x * x + y * y); }

Box unionBox(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Shape disc(double cx, double cy, double r) {
    return {[=](double x, double y) { return length(x - cx, y - cy) - r; }, {cx - r, cy - r, cx + r, cy + r}};
}

// A rectangle with corners rounded by radius (0 for square corners).
Shape rect(double x0, double y0, double x1, double y1, double radius = 0) {
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    double hw = (x1 - x0) / 2 - radius, hh = (y1 - y0) / 2 - radius;
    return {[=](double x, double y) {
                double dx = std::abs(x - cx) - hw, dy = std::abs(y - cy) - hh;
                double outside = length(std::max(dx, 0.0), std::max(dy, 0.0));
                return outside + std::min(std::max(dx, dy), 0.0) - radius;
            },
            {x0, y0, x1, y1}};
}

struct Point {
    double x, y;
};

Shape polygon(std::vector<Point> points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) box = unionBox(box, {p.x, p.y, p.x, p.y});
    return {[points = std::move(points)](double x, double y) {
                double best = 1e300;
                bool inside = false;
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Point& a = points[i];
                    const Point& b = points[j];
                    double ex = b.x - a.x, ey = b.y - a.y;
                    double t = std::clamp(((x - a.x) * ex + (y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
                    double px = x - a.x - t * ex, py = y - a.y - t * ey;
                    best = std::min(best, px * px + py * py);
                    if ((a.y > y) != (b.y > y) && x < a.x + (y - a.y) * ex / ey) inside = !inside;
                }
                best = std::sqrt(best);
                return inside ? -best : best;
            },
            box};
}

std::vector<Point> starPoints(double cx, double cy, double outer, double inner, double angle) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = angle + i * kPi / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return points;
}

// A five-point star with one point in the direction of angle (radians, y down).
Shape star(double cx, double cy, double outer, double angle = -kPi / 2) {
    return polygon(starPoints(cx, cy, outer, outer * 0.382, angle));
}

// A bar from a to b with square ends.
Shape bar(Point a, Point b, double halfWidth) {
    double len = std::hypot(b.x - a.x, b.y - a.y);
    double ux = (b.x - a.x) / len * halfWidth, uy = (b.y - a.y) / len * halfWidth;
    return polygon({{a.x - uy, a.y + ux}, {b.x - uy, b.y + ux}, {b.x + uy, b.y - ux}, {a.x + uy, a.y - ux}});
}

Shape intersect(Shape a, Shape b) {
    Box box{std::max(a.box.x0, b.box.x0), std::max(a.box.y0, b.box.y0), std::min(a.box.x1, b.box.x1),
            std::min(a.box.y1, b.box.y1)};
    return {[a = std::move(a.distance), b = std::move(b.distance)](double x, double y) {
                return std::max(a(x, y), b(x, y));
            },
            box};
}

// The shape shrunk by d pixels on every side.
Shape inset(Shape s, double d) {
    Box box = s.box;
    return {[f = std::move(s.distance), d](double x, double y) { return f(x, y) + d; }, box};
}

// The band of width w along the inside of the shape's edge.
Shape outline(Shape s, double w) {
    Box box = s.box;
    return {[f = std::move(s.distance), w](double x, double y) { return std::abs(f(x, y) + w / 2) - w / 2; }, box};
}

// ---------------------------------------------------------------------------

// An RGBA picture, painted with coverage-weighted "over"; SDL only saves it.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

    int width() const { return width_; }
    int height() const { return height_; }

    void blend(int x, int y, Rgba c, double coverage) {
        if (x < 0 || y < 0 || x >= width() || y >= height() || coverage <= 0) return;
        std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
        double sa = c.a / 255.0 * std::min(coverage, 1.0);
        double da = p[3] / 255.0;
        double oa = sa + da * (1 - sa);
        if (oa <= 0) return;
        const std::uint8_t src[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(std::lround((src[i] * sa + p[i] * da * (1 - sa)) / oa));
        p[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
    }

    void fill(const Shape& s, Rgba c) {
        int x0 = std::max(0, static_cast<int>(std::floor(s.box.x0)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(s.box.y0)) - 1);
        int x1 = std::min(width(), static_cast<int>(std::ceil(s.box.x1)) + 1);
        int y1 = std::min(height(), static_cast<int>(std::ceil(s.box.y1)) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) blend(x, y, c, std::clamp(0.5 - s.distance(x + 0.5, y + 0.5), 0.0, 1.0));
    }

    // Top to bottom from one colour to the other over rows y0..y1.
    void verticalGradient(int y0, int y1, Rgba top, Rgba bottom) {
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y) {
            double t = y1 - y0 > 1 ? static_cast<double>(y - y0) / (y1 - y0 - 1) : 0;
            auto mix = [t](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
            };
            Rgba c{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
            for (int x = 0; x < width(); ++x) blend(x, y, c, 1);
        }
    }

    // Paints coverage (one byte a pixel, w wide) in colour c, its top-left at (x, y).
    void stamp(const std::vector<std::uint8_t>& coverage, int w, int x, int y, Rgba c) {
        for (size_t i = 0; w > 0 && i < coverage.size(); ++i)
            blend(x + static_cast<int>(i) % w, y + static_cast<int>(i) / w, c, coverage[i] / 255.0);
    }

    void save(const fs::path& file) {
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        fs::path partial = file;
        partial += ".part";
        std::string error;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface || IMG_SavePNG(surface, partial.string().c_str()) != 0) error = SDL_GetError();
        SDL_FreeSurface(surface);
        if (error.empty()) fs::rename(partial, file, ec);
        if (!error.empty() || ec) {
            fs::remove(partial, ec);
            throw WriteError(file.string() + ": cannot be written: " + (error.empty() ? ec.message() : error));
        }
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// ---------------------------------------------------------------------------

// The file of fontconfig's match for pattern when it is of the family asked
// for (of any family when family is null), else "".
std::string matchFont(FcConfig* config, const char* pattern, const char* family) {
    FcPattern* wantedPattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wantedPattern) return {};
    FcConfigSubstitute(config, wantedPattern, FcMatchPattern);
    FcDefaultSubstitute(wantedPattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, wantedPattern, &result);
    FcPatternDestroy(wantedPattern);
    if (!found) return {};
    std::string file;
    FcChar8* path = nullptr;
    FcChar8* foundFamily = nullptr;
    // fontconfig always offers its best match; take it only for the family asked for.
    bool familyOk = !family || (FcPatternGetString(found, FC_FAMILY, 0, &foundFamily) == FcResultMatch &&
                                std::string_view(reinterpret_cast<const char*>(foundFamily)) == family);
    if (familyOk && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(found);
    return file;
}

// The file of the first of the wanted fonts (fontconfig pattern, family or
// null for any) that fontconfig finds and SDL_ttf opens, or "" when none does.
std::string findFont(std::initializer_list<std::pair<const char*, const char*>> wanted) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string file;
    for (auto [pattern, family] : wanted) {
        file = matchFont(config, pattern, family);
        if (TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), 48)) {
            TTF_CloseFont(font);
            break;
        }
        file.clear();
    }
    FcConfigDestroy(config);
    return file;
}

// Draws texts in one font; without a font file it draws nothing.
class TextPainter {
public:
    explicit TextPainter(const std::string& fontFile) {
        if (!fontFile.empty()) font_ = TTF_OpenFont(fontFile.c_str(), 48);
    }
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter() {
        if (font_) TTF_CloseFont(font_);
    }

    // Draws text centred on (cx, cy), at maxSize pixels or smaller to fit maxWidth.
    void draw(Canvas& canvas, const std::string& text, double cx, double cy, int maxSize, int maxWidth, Rgba c) const {
        if (!font_ || text.empty()) return;
        std::vector<std::uint8_t> coverage;
        int w = 0, h = 0;
        double capCentre = 0;
        {
            int size = maxSize;
            auto measure = [&] {
                return TTF_SetFontSize(font_, size) == 0 && TTF_SizeUTF8(font_, text.c_str(), &w, &h) == 0;
            };
            if (!measure()) return;
            if (w > maxWidth) {
                // Width grows about linearly with size; the loop absorbs the hinting's rounding.
                size = std::max(8, size * maxWidth / w);
                if (!measure()) return;
                while (w > maxWidth && size > 8) {
                    --size;
                    if (!measure()) return;
                }
            }
            SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!rendered) return;
            w = rendered->w;
            h = rendered->h;
            // SDL_ttf renders blended text as 32-bit ARGB; its alpha is the coverage.
            if (rendered->format->format == SDL_PIXELFORMAT_ARGB8888) {
                coverage.reserve(static_cast<size_t>(w) * h);
                for (int y = 0; y < h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(rendered->pixels) + y * rendered->pitch);
                    for (int x = 0; x < w; ++x) coverage.push_back(static_cast<std::uint8_t>(row[x] >> 24));
                }
            }
            SDL_FreeSurface(rendered);
            // Centre on the capitals rather than the line box, which holds descender room.
            capCentre = TTF_FontAscent(font_) - 0.36 * size;
        }
        canvas.stamp(coverage, w, static_cast<int>(std::lround(cx - w / 2.0)),
                     static_cast<int>(std::lround(cy - capCentre)), c);
    }

private:
    TTF_Font* font_ = nullptr;
};

// ---------------------------------------------------------------------------
// Flags, 240 x 160.

constexpr int kFlagW = 240;
constexpr int kFlagH = 160;

void flagBrasil(Canvas& c) {
    c.fill(rect(0, 0, kFlagW, kFlagH), {0, 155, 58});
    c.fill(polygon({{20, 80}, {120, 14}, {220, 80}, {120, 146}}), {254, 223, 0});
    c.fill(disc(120, 80, 36), {0, 39, 118});
    c.fill(intersect(disc(120, 80, 36), outline(disc(104, 190, 124), 7)), kWhite);
    // The starry sky, most of it under the band and one star above.
    for (Point p : {Point{132, 58}, Point{100, 84}, Point{112, 92}, Point{124, 86}, Point{136, 94}, Point{108, 104},
                    Point{122, 100}, Point{130, 108}, Point{96, 96}, Point{142, 82}, Point{116, 112}})
        c.fill(star(p.x, p.y, p.y == 58 ? 3.2 : 2.4), kWhite);
}

void flagEspanha(Canvas& c) {
    c.fill(rect(0, 0, kFlagW, kFlagH), {198, 11, 30});
    c.fill(rect(0, 40, kFlagW, 120), {255, 196, 0});
}

void flagUsa(Canvas& c) {
    const double stripe = kFlagH / 13.0;
    for (int i = 0; i < 13; ++i)
        c.fill(rect(0, i * stripe, kFlagW, (i + 1) * stripe), i % 2 == 0 ? Rgba{178, 34, 52} : kWhite);
    const double cantonW = 96, cantonH = 7 * stripe;
    c.fill(rect(0, 0, cantonW, cantonH), {60, 59, 110});
    // Fifty stars: nine rows, six and five in turn.
    for (int row = 0; row < 9; ++row)
        for (int col = row % 2; col < 11; col += 2)
            c.fill(star((col + 1) * cantonW / 12, (row + 1) * cantonH / 10, 4.2), kWhite);
}

void flagPortugal(Canvas& c) {
    c.fill(rect(0, 0, 96, kFlagH), {0, 102, 0});
    c.fill(rect(96, 0, kFlagW, kFlagH), {255, 0, 0});
    c.fill(outline(disc(96, 80, 30), 6), {255, 222, 0});
    // The shield: a red border round a white field with five blue shields in a cross.
    c.fill(rect(84, 64, 108, 94, 5), {255, 0, 0});
    c.fill(rect(89, 69, 103, 89, 3), kWhite);
    for (Point p : {Point{96, 73}, Point{92, 79}, Point{96, 79}, Point{100, 79}, Point{96, 85}})
        c.fill(rect(p.x - 1.6, p.y - 2, p.x + 1.6, p.y + 2, 1), {0, 56, 168});
}

void flagMexico(Canvas& c) {
    c.fill(rect(0, 0, 80, kFlagH), {0, 104, 71});
    c.fill(rect(80, 0, 160, kFlagH), kWhite);
    c.fill(rect(160, 0, kFlagW, kFlagH), {206, 17, 38});
    // The emblem, simplified: the eagle on a cactus, a snake in its beak, over a half wreath.
    const Rgba brown{120, 72, 30};
    const Rgba green{0, 104, 71};
    c.fill(intersect(outline(disc(120, 80, 28), 4), rect(90, 84, 150, 110)), green);
    c.fill(rect(110, 102, 130, 106, 2), {150, 150, 150});  // the rock
    for (Point p : {Point{114, 97}, Point{126, 97}, Point{120, 91}}) c.fill(disc(p.x, p.y, 5), green);
    c.fill(polygon({{110, 86}, {114, 70}, {126, 64}, {132, 72}, {127, 88}}), brown);  // body
    c.fill(polygon({{124, 70}, {142, 48}, {144, 64}, {133, 78}}), {92, 52, 20});    // raised wing
    c.fill(disc(113, 65, 5), brown);                                                 // head
    c.fill(polygon({{109, 62}, {103, 66}, {109, 68}}), {230, 170, 40});              // beak
    c.fill(bar({104, 67}, {98, 76}, 1.6), {90, 140, 60});                            // snake
}

void flagChina(Canvas& c) {
    const Rgba yellow{255, 222, 0};
    c.fill(rect(0, 0, kFlagW, kFlagH), {222, 41, 16});
    c.fill(star(40, 40, 24), yellow);
    for (Point p : {Point{80, 16}, Point{96, 32}, Point{96, 56}, Point{80, 72}})
        c.fill(star(p.x, p.y, 8, std::atan2(40 - p.y, 40 - p.x)), yellow);
}

// The edition is of a language, not of a country: no country's colours or
// emblem, only the letter ain, the first of the word for Arabic.
void flagArabia(Canvas& c, const TextPainter& arabic) {
    c.fill(rect(0, 0, kFlagW, kFlagH), {0, 96, 110});
    c.fill(outline(rect(10, 10, kFlagW - 10, kFlagH - 10, 8), 3), kWhite);
    arabic.draw(c, "\u0639", 120, 60, 84, 200, kWhite);
}

void flagCoreia(Canvas& c) {
    const Rgba red{205, 46, 58};
    const Rgba blue{0, 71, 160};
    const double cx = 120, cy = 80, r = 40;
    c.fill(rect(0, 0, kFlagW, kFlagH), kWhite);
    // The taegeuk, tilted along the flag's diagonal.
    const double a = std::atan2(80.0, 120.0);
    const double ux = std::cos(a), uy = std::sin(a);
    Shape upper = polygon({{cx - 60 * ux, cy - 60 * uy},
                           {cx + 60 * ux, cy + 60 * uy},
                           {cx + 60 * ux + 60 * uy, cy + 60 * uy - 60 * ux},
                           {cx - 60 * ux + 60 * uy, cy - 60 * uy - 60 * ux}});
    c.fill(disc(cx, cy, r), blue);
    c.fill(intersect(disc(cx, cy, r), upper), red);
    c.fill(disc(cx - ux * r / 2, cy - uy * r / 2, r / 2), red);
    c.fill(disc(cx + ux * r / 2, cy + uy * r / 2, r / 2), blue);
    // Three bars in each corner, square to the diagonal through it.
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            double dx = sx * 120.0, dy = sy * 80.0, len = std::hypot(dx, dy);
            double vx = dx / len, vy = dy / len;
            for (int k = -1; k <= 1; ++k) {
                double mx = cx + vx * (66 + 8 * k), my = cy + vy * (66 + 8 * k);
                c.fill(bar({mx - vy * 14, my + vx * 14}, {mx + vy * 14, my - vx * 14}, 2.5), kBlack);
            }
        }
}

void frameFlag(Canvas& c) { c.fill(outline(rect(0, 0, kFlagW, kFlagH), 2), kFrame); }

// ---------------------------------------------------------------------------
// Interface pictures.

void drawStar(Canvas& c, bool filled) {
    Shape s = star(64, 68, 60);
    if (filled) {
        c.fill(s, {184, 134, 11});
        c.fill(inset(s, 4), {255, 200, 30});
    } else {
        c.fill(outline(s, 6), {150, 150, 150});
    }
}

void drawSpeaker(Canvas& c, bool on) {
    c.fill(disc(48, 48, 46), {43, 43, 43});
    Shape body = polygon({{20, 38}, {34, 38}, {52, 22}, {52, 74}, {34, 58}, {20, 58}});
    c.fill(body, kWhite);
    if (on) {
        Shape wedge = polygon({{52, 48}, {100, 4}, {100, 92}});
        for (double r : {12.0, 24.0}) c.fill(intersect(outline(disc(54, 48, r + 3), 6), wedge), kWhite);
    } else {
        const Rgba red{230, 60, 60};
        c.fill(bar({60, 36}, {82, 60}, 3.5), red);
        c.fill(bar({60, 60}, {82, 36}, 3.5), red);
    }
}

// A sign on a post, for the splash pictures.
void postedSign(Canvas& c, double x, double top, double bottom, const Shape& plate, Rgba border, Rgba face,
                double borderWidth) {
    c.fill(rect(x - 9, top, x + 9, bottom), {110, 110, 115});
    c.fill(plate, border);
    c.fill(inset(plate, borderWidth), face);
}

void drawRoad(Canvas& c, double horizon, Rgba ground, Rgba asphalt) {
    c.fill(rect(0, horizon, 720, 1280), ground);
    c.fill(polygon({{344, horizon}, {376, horizon}, {700, 1280}, {20, 1280}}), asphalt);
    // Centre dashes, longer towards the viewer.
    for (double t = 0.04; t < 1; t *= 1.45) {
        double y0 = horizon + (1280 - horizon) * t;
        double y1 = horizon + (1280 - horizon) * std::min(1.0, t * 1.22);
        double w0 = 1 + 8 * t, w1 = 1 + 8 * std::min(1.0, t * 1.22);
        c.fill(polygon({{360 - w0, y0}, {360 + w0, y0}, {360 + w1, y1}, {360 - w1, y1}}), {245, 245, 235});
    }
}

void drawSplash(Canvas& c, const TextPainter& text, int frame) {
    const double horizon = 820;
    if (frame == 1) {
        c.verticalGradient(0, static_cast<int>(horizon), {28, 86, 170}, {150, 200, 245});
        drawRoad(c, horizon, {70, 140, 70}, {70, 70, 76});
        Shape diamond = polygon({{560, 360}, {680, 480}, {560, 600}, {440, 480}});
        postedSign(c, 560, 560, 1000, diamond, kBlack, kSignYellow, 12);
    } else {
        c.verticalGradient(0, static_cast<int>(horizon), {54, 30, 96}, {250, 150, 80});
        drawRoad(c, horizon, {60, 90, 60}, {55, 55, 62});
        postedSign(c, 170, 560, 1010, disc(170, 470, 110), kSignRed, kWhite, 26);
        postedSign(c, 570, 640, 1000, rect(480, 590, 660, 700, 18), kWhite, kSignBlue, 8);
    }
    text.draw(c, "Placas de Trânsito", 363, 233, 76, 640, {0, 0, 0, 110});
    text.draw(c, "Placas de Trânsito", 360, 230, 76, 640, kWhite);
}

// ---------------------------------------------------------------------------
// Sounds: 22050 Hz mono 16-bit PCM.

constexpr int kRate = 22050;

void writeWav(const fs::path& file, const std::vector<double>& samples) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::vector<char> bytes;
    auto put = [&bytes](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto tag = [&bytes](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    put(36 + dataSize, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataSize, 4);
    for (double s : samples) {
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        put(static_cast<std::uint16_t>(v), 2);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw WriteError(file.string() + ": cannot be written");
}

void normalise(std::vector<double>& samples, double peak) {
    double top = 0;
    for (double s : samples) top = std::max(top, std::abs(s));
    if (top > 0)
        for (double& s : samples) s *= peak / top;
}

// A bell-like tone added into out from sample start, wrapping at the end when wrap is set.
void addTone(std::vector<double>& out, size_t start, double freq, double amp, double decay, double length, bool wrap) {
    const auto n = static_cast<size_t>(length * kRate);
    const double attack = 0.008, release = 0.05;
    for (size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        if (t > length - release) env *= (length - t) / release;  // ends at exactly zero
        double phase = 2 * kPi * freq * t;
        double v = amp * env * (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase));
        size_t at = start + i;
        if (wrap) at %= out.size();
        if (at < out.size()) out[at] += v;
    }
}

std::vector<double> chimeSound() {
    std::vector<double> s(static_cast<size_t>(0.4 * kRate), 0.0);
    addTone(s, 0, 659.25, 1.0, 0.10, 0.4, false);                                   // E5
    addTone(s, static_cast<size_t>(0.11 * kRate), 987.77, 1.0, 0.12, 0.29, false);  // B5
    normalise(s, 0.6);
    return s;
}

std::vector<double> buzzSound() {
    std::vector<double> s(static_cast<size_t>(0.4 * kRate), 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (0.4 - t) / 0.08);
        double v = 0;
        // A band-limited square wave, two slightly apart for a rough edge.
        for (int k = 1; k <= 11; k += 2)
            v += (std::sin(2 * kPi * 98 * k * t) + 0.7 * std::sin(2 * kPi * 103 * k * t)) / k;
        s[i] = env * v;
    }
    normalise(s, 0.5);
    return s;
}

// Four bars of a slow arpeggio (C, Am, F, G); every note's tail wraps round to
// the start, so the last sample leads into the first without a seam.
std::vector<double> musicLoop() {
    const double seconds = 8;
    std::vector<double> s(static_cast<size_t>(seconds * kRate), 0.0);
    auto freq = [](int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
    const int chords[4][6] = {
        {48, 60, 64, 67, 72, 76}, {45, 57, 60, 64, 69, 72}, {41, 57, 60, 65, 69, 72}, {43, 55, 59, 62, 67, 71}};
    const int pattern[8] = {1, 2, 3, 4, 5, 4, 3, 2};
    const double beat = 0.25;
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 2.0;
        addTone(s, static_cast<size_t>(barStart * kRate), freq(chords[bar][0]), 0.55, 0.9, 2.0, true);
        for (int i = 0; i < 8; ++i)
            addTone(s, static_cast<size_t>((barStart + i * beat) * kRate), freq(chords[bar][pattern[i]]),
                    i == 0 ? 0.42 : 0.32, 0.35, 1.4, true);
    }
    normalise(s, 0.45);
    return s;
}

// ---------------------------------------------------------------------------

bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    fs::path f = fs::weakly_canonical(folder, ec);
    if (f.filename().empty()) f = f.parent_path();  // a trailing separator
    return std::mismatch(f.begin(), f.end(), p.begin(), p.end()).first == f.end();
}

int copyArtwork(const fs::path& artwork, const fs::path& out) {
    std::error_code ec;
    if (artwork.empty() || !fs::is_directory(artwork, ec)) return 0;
    int copied = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(artwork)) {
        if (!entry.is_regular_file()) continue;
        fs::path target = out / fs::relative(entry.path(), artwork);
        fs::create_directories(target.parent_path(), ec);
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec) throw WriteError(target.string() + ": cannot copy artwork over it: " + ec.message());
        ++copied;
    }
    return copied;
}

// Pictures of keys the content no longer names would otherwise be packaged on.
void removeStaleSigns(const std::vector<tools::SignAsset>& signs, const fs::path& dir) {
    std::set<std::string> wanted;
    for (const tools::SignAsset& sign : signs) wanted.insert(sign.key + ".png");
    std::error_code ec;
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (!wanted.contains(entry.path().filename().string())) stale.push_back(entry.path());
    for (const fs::path& file : stale) fs::remove_all(file, ec);
}

int run(const fs::path& contentDir, const fs::path& out, const fs::path& drawings, const fs::path& artwork) {
    if (isInside(out, contentDir) || (!artwork.empty() && isInside(out, artwork))) {
        std::fprintf(stderr, "%s: %s: the output folder must lie outside the content and artwork folders\n", kProgram,
                     out.string().c_str());
        return 2;
    }

    tools::SignKeyScan scan;
    try {
        tools::checkContentFolder(contentDir);
        scan = tools::collectSignKeys(contentDir);
    } catch (const tools::AssetContentError& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
    for (const std::string& note : scan.notes) std::printf("%s: note: %s\n", kProgram, note.c_str());

    std::vector<std::string> drawn;
    std::error_code ec;
    if (fs::is_directory(drawings, ec)) drawn = tools::drawnKeys(drawings);
    const tools::DrawingCoverage coverage = tools::coverDrawings(scan, drawn);
    for (const std::string& key : coverage.orphans)
        std::fprintf(stderr, "%s: %s: no content file names the sign key %s\n", kProgram,
                     (drawings / (key + ".svg")).string().c_str(), key.c_str());
    size_t undrawn = 0;
    for (const auto& [edition, keys] : coverage.undrawn) {
        std::printf("%s: %s: %zu of %zu keys without a drawing\n", kProgram, edition.c_str(), keys.size(),
                    scan.keysByEdition.at(edition).size());
        for (const auto& [key, source] : keys)
            std::fprintf(stderr, "%s: %s: the sign key %s has no drawing: %s is missing\n", kProgram,
                         (contentDir / source).string().c_str(), key.c_str(),
                         (drawings / (key + ".svg")).string().c_str());
        undrawn += keys.size();
    }
    if (!coverage.orphans.empty() || undrawn > 0) return 1;
    removeStaleSigns(scan.signs, out / "signs");

    const std::string fontFile =
        findFont({{"Noto Sans:bold", "Noto Sans"}, {"DejaVu Sans:bold", "DejaVu Sans"}, {"sans-serif:bold", nullptr}});
    const std::string arabicFile = findFont({{"Noto Sans Arabic:bold", "Noto Sans Arabic"}});
    if (fontFile.empty() || arabicFile.empty())
        std::printf("%s: no %s font found through fontconfig; %s is drawn without its text\n", kProgram,
                    fontFile.empty() ? "bold sans" : "Arabic", fontFile.empty() ? "the splash" : "the Arabic flag");
    TextPainter text(fontFile);
    const TextPainter arabic(arabicFile);

    const std::pair<const char*, std::function<void(Canvas&)>> flags[] = {
        {"brasil", flagBrasil},
        {"espanha", flagEspanha},
        {"usa", flagUsa},
        {"portugal", flagPortugal},
        {"mexico", flagMexico},
        {"china", flagChina},
        {"arabia", [&arabic](Canvas& c) { flagArabia(c, arabic); }},
        {"coreia", flagCoreia}};
    for (const auto& [name, draw] : flags) {
        Canvas c(kFlagW, kFlagH);
        draw(c);
        frameFlag(c);
        c.save(out / "flags" / (std::string(name) + ".png"));
    }

    for (bool filled : {true, false}) {
        Canvas c(128, 128);
        drawStar(c, filled);
        c.save(out / "ui" / (filled ? "star.png" : "star_empty.png"));
    }
    for (bool on : {true, false}) {
        Canvas c(96, 96);
        drawSpeaker(c, on);
        c.save(out / "ui" / (on ? "sound_on.png" : "sound_off.png"));
    }
    for (int frame : {1, 2}) {
        Canvas c(720, 1280);
        drawSplash(c, text, frame);
        c.save(out / "ui" / ("splash" + std::to_string(frame) + ".png"));
    }

    writeWav(out / "sounds" / "certo.wav", chimeSound());
    writeWav(out / "sounds" / "errado.wav", buzzSound());
    writeWav(out / "sounds" / "musica.wav", musicLoop());

    int copied = copyArtwork(artwork, out);
    std::printf("%s: 8 flags, 6 interface pictures, 3 sounds; %d artwork files copied over\n", kProgram, copied);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <content folder> <output folder> <drawings folder> [<artwork folder>]\n",
                     kProgram);
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "%s: cannot start SDL_ttf: %s\n", kProgram, TTF_GetError());
        return 1;
    }
    int status = 1;
    try {
        status = run(argv[1], argv[2], argv[3], argc == 5 ? fs::path(argv[4]) : fs::path());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
    }
    TTF_Quit();
    return status;
}
