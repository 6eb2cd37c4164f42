/*
 * Finds a sign's symbol by drawing the sign twice, whole and with its templates alone, and
 * measures how far the differing pixels stay from the edge of the templates' faces. templateUses
 * cuts the placed templates out of the SVG text; clearanceFaults draws the non-overlay ones
 * singly, flood-fills each face from its centre and joins the faces into one mask, the field. Two
 * distance maps of that mask tell how deep inside or how far outside a symbol pixel lies, and the
 * worst pixel per template and side becomes one line of the result. The pictures share one side
 * length, so a pixel index means the same place in every mask and map.
 */
#include "tools/sign_clearance.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>

#include "tools/file_text.hpp"
#include "tools/sign_drawing.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

// A country template the drawing uses, as an SVG of its own: the <use> inside
// the groups that place it.
struct TemplateUse {
    std::string name;
    std::string svg;
    bool overlay = false;  // a bar or band: part of the sign, over or under its symbol
};

// The root must carry the 600 viewBox, since rasteriseText refuses any other layout, and must
// declare xlink because the copied use tags may be written with xlink:href.
std::string documentOf(const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "viewBox=\"0 0 600 600\" width=\"600\" height=\"600\">" +
           body + "</svg>";
}

// A country piece laid out on the sign's square is a template; one drawn in
// the pictograms' -100..100 (a country's own pictogram, br-...) is symbol.
bool isTemplate(const fs::path& piece) {
    static const std::regex signSquare(R"re(viewBox\s*=\s*["']0 0 600 600["'])re");
    // A piece that cannot be read counts as no template, so its use is left to the symbol.
    const std::optional<std::string> text = readFileText(piece);
    return text && std::regex_search(*text, signSquare);
}

// The templates in drawing order, or why the drawing cannot be judged.
std::vector<TemplateUse> templateUses(std::string text, const fs::path& folder, std::string& fault) {
    static const std::regex comment(R"(<!--[\s\S]*?-->)");
    static const std::regex tag(R"(<(/?)([A-Za-z][\w:.-]*)([^>]*?)(/?)>)");
    static const std::regex href(
        R"re(href\s*=\s*["']lib/((?:br|es|us|mx|cn|ar|kr)-[^"'#/]*)\.svg#[^"']*["'])re");
    // Commented-out markup goes first, or a use inside it would count as a template and its tags
    // would upset the stack of open elements.
    text = std::regex_replace(text, comment, "");
    std::vector<TemplateUse> uses;
    // Entry 0 is the root svg, which documentOf replaces, so the loop below starts at 1. For a use
    // inside two nested groups the stack holds svg, g, g, and the copy gets both group start tags
    // in order; their transforms and styles then still apply when the template is drawn alone.
    std::vector<std::pair<std::string, std::string>> open;  // element name, start tag
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const std::string name = m[2];
        if (m[1].length() > 0) {
            if (!open.empty()) open.pop_back();
            continue;
        }
        std::smatch ref;
        const std::string attributes = m[3];
        if (name == "use" && std::regex_search(attributes, ref, href) &&
            isTemplate(folder / "lib" / (ref[1].str() + ".svg"))) {
            std::string start, end;
            for (size_t i = 1; i < open.size(); ++i) {
                if (open[i].first != "g") {
                    fault = "the template " + ref[1].str() + " lies inside <" + open[i].first +
                            ">, so its field cannot be found";
                    return {};
                }
                start += open[i].second;
                end += "</g>";
            }
            const std::string piece = ref[1];
            const bool overlay = piece.size() > 4 && (piece.ends_with("-bar") || piece.ends_with("-band"));
            uses.push_back({piece, start + "<use" + attributes + "/>" + end, overlay});
        }
        if (m[4].length() == 0) open.emplace_back(name, m[0]);
    }
    // A drawing with nothing but bars or bands ends here too, so without a fault there is at least
    // one non-overlay entry, and clearanceFaults may take faces.front() when there is a single
    // use.
    if (std::none_of(uses.begin(), uses.end(), [](const TemplateUse& u) { return !u.overlay; }))
        fault = "draws its own sign shape: it uses no country template (lib/<prefix>-*.svg) whose face is its field";
    return uses;
}

std::uint32_t alpha(std::uint32_t pixel) { return pixel >> 24; }

// The largest difference in any one of the four channels, alpha included: 0xffffffff against
// 0xfff8ffff gives 7, which the face fill, with its limit of 8, still takes as the same colour.
int channelGap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8)
        gap = std::max(gap, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return gap;
}

// Squared distance from every pixel to the nearest pixel where target holds
// (exact, by the lower envelope of parabolas, a row pass then a column pass).
std::vector<double> squaredDistanceTo(const std::vector<bool>& target, int side) {
    // Finite on purpose: with infinity, meet would subtract infinity from infinity and yield NaN.
    // If target holds nowhere, the results stay at about this size.
    const double far = 1e12;
    std::vector<double> d(target.size());
    for (size_t i = 0; i < target.size(); ++i) d[i] = target[i] ? 0 : far;
    std::vector<double> f(side), out(side), z(side + 1);
    std::vector<int> v(side);
    // Each line is solved alone. v lists the pixels whose parabolas form the lower envelope and z
    // the places where one takes over from the next. Zeros at pixels 0 and 4 with far between them
    // meet at (16 - 0) / 8 = 2, so pixel 2 gets 4, the square of its distance to either.
    auto pass = [&](auto index) {
        for (int line = 0; line < side; ++line) {
            for (int q = 0; q < side; ++q) f[q] = d[index(line, q)];
            const double inf = std::numeric_limits<double>::infinity();
            int k = 0;
            v[0] = 0;
            z[0] = -inf, z[1] = inf;
            for (int q = 1; q < side; ++q) {
                auto meet = [&](int r) { return ((f[q] + q * q) - (f[r] + r * r)) / (2.0 * (q - r)); };
                // A parabola that would take over before the last one even begins hides that one,
                // which is dropped. z[0] is minus infinity, so the loop stops at k = 0 at the
                // latest.
                double s = meet(v[k]);
                while (s <= z[k]) s = meet(v[--k]);
                ++k;
                v[k] = q, z[k] = s, z[k + 1] = inf;
            }
            k = 0;
            for (int q = 0; q < side; ++q) {
                while (z[k + 1] < q) ++k;
                out[q] = (q - v[k]) * (q - v[k]) + f[v[k]];
            }
            for (int q = 0; q < side; ++q) d[index(line, q)] = out[q];
        }
    };
    pass([side](int y, int x) { return static_cast<size_t>(y) * side + x; });
    // Runs on the result of the row pass: f now holds squared horizontal distances, and adding the
    // squared vertical step gives the full squared distance.
    pass([side](int x, int y) { return static_cast<size_t>(y) * side + x; });
    return d;
}

struct Centre {
    double x = 0, y = 0;  // in pixels
};

// dy is negated because picture rows count downwards. The angle is rounded to eighths of a turn:
// straight up gives 2, the top, while -4 and 4 both wrap to 4, the left. The same side yields the
// same array entry, so the pointer can serve as a map key.
const char* sideName(double dx, double dy) {
    static const char* names[] = {"on the right", "at the upper right", "at the top",    "at the upper left",
                                  "on the left",  "at the lower left",  "at the bottom", "at the lower right"};
    const double turn = std::atan2(-dy, dx) / (std::acos(-1.0) / 4);
    return names[((static_cast<int>(std::lround(turn)) % 8) + 8) % 8];
}

// The worst place of the symbol on one side of one template.
struct Worst {
    double into = -1;   // how far it runs past the field's edge; -1 while it stays inside
    double clear = 1e9;  // else how much face it leaves
    int x = 0, y = 0;
};

}  // namespace

std::vector<std::string> clearanceFaults(const fs::path& drawing, int side, int margin) {
    std::optional<std::string> text = readFileText(drawing);
    if (!text) throw DrawingError(drawing.string() + ": cannot be opened");
    std::string fault;
    const std::vector<TemplateUse> uses = templateUses(*text, drawing.parent_path(), fault);
    if (!fault.empty()) return {fault};

    const Picture whole = rasterise(drawing, side);
    const size_t n = whole.argb.size();
    std::vector<Picture> faces;
    // Overlays get no face, so face numbers and use numbers drift apart: for a sign, a bar and a
    // plate, faceUse is 0, 2.
    std::vector<size_t> faceUse;
    std::string all;
    for (size_t i = 0; i < uses.size(); ++i) {
        // Added before overlays are skipped: base must show bars and bands as well, or they would
        // differ from the whole drawing and be taken for symbol.
        all += uses[i].svg;
        if (uses[i].overlay) continue;
        faces.push_back(rasteriseText(documentOf(uses[i].svg), drawing, side));
        faceUse.push_back(i);
    }
    const Picture base = uses.size() == 1 ? faces.front() : rasteriseText(documentOf(all), drawing, side);

    // Which face template lies on top at each pixel.
    std::vector<int> owner(n, -1);
    // Faces are in drawing order, so a later one overwrites an earlier one. Pixels with no
    // template keep -1.
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t p = 0; p < n; ++p)
            if (alpha(faces[f].argb[p]) > 0) owner[p] = static_cast<int>(f);

    std::vector<bool> field(n, false);
    std::vector<Centre> centres(faces.size());
    for (size_t f = 0; f < faces.size(); ++f) {
        const std::vector<std::uint32_t>& px = faces[f].argb;
        int left = side, right = -1, top = side, bottom = -1;
        size_t covered = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (alpha(px[static_cast<size_t>(y) * side + x]) > 128) {
                    ++covered;
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        const std::string& name = uses[faceUse[f]].name;
        if (right < 0) return {"the template " + name + " draws nothing"};
        centres[f] = {(left + right) / 2.0, (top + bottom) / 2.0};
        // The seed is the middle of the bounding box in whole pixels: columns 10 to 189 give 99,
        // while centres keeps 99.5.
        const size_t seed = static_cast<size_t>((top + bottom) / 2) * side + (left + right) / 2;
        const std::uint32_t faceColour = px[seed];
        // A ring open at its centre has no face of its own: it only bounds the faces under it.
        if (alpha(faceColour) == 0) continue;
        // Spreads to the four direct neighbours. A pixel is marked when pushed, so it enters the
        // stack once; at the picture's edge the missing neighbour is replaced by p itself, which
        // is already marked. The start is taken without asking inside.
        const auto fill = [&](size_t from, const auto& inside) {
            std::vector<bool> region(n, false);
            std::vector<size_t> stack{from};
            region[from] = true;
            size_t area = 0;
            while (!stack.empty()) {
                const size_t p = stack.back();
                stack.pop_back();
                ++area;
                const int x = static_cast<int>(p % side), y = static_cast<int>(p / side);
                const size_t next[] = {x > 0 ? p - 1 : p, x + 1 < side ? p + 1 : p, y > 0 ? p - side : p,
                                       y + 1 < side ? p + side : p};
                for (size_t q : next)
                    if (!region[q] && inside(q)) region[q] = true, stack.push_back(q);
            }
            return std::make_pair(region, area);
        };
        std::vector<bool> face;
        size_t area = 0;
        std::tie(face, area) = fill(seed, [&](size_t q) { return channelGap(px[q], faceColour) <= 8; });
        if (alpha(faceColour) < 255 || area < covered / 5)
            return {"finds no face at the centre of the template " + name + ", so its field cannot be found"};
        // What a later template covers is not this one's field; of what is left, the part
        // round the centre, unless the later template sits on the centre itself.
        const int self = static_cast<int>(f);
        // The second fill drops parts of the face that a later template cuts off from the centre.
        // When the centre itself is covered there is no seed to start from, and every uncovered
        // part of the face stays.
        if (owner[seed] == self)
            face = fill(seed, [&](size_t q) { return face[q] && owner[q] == self; }).first;
        for (size_t p = 0; p < n; ++p)
            if (face[p] && owner[p] == self) field[p] = true;
    }
    if (std::find(field.begin(), field.end(), true) == field.end())
        return {"its templates have no face, so its field cannot be found"};

    std::vector<bool> outside(n);
    for (size_t p = 0; p < n; ++p) outside[p] = !field[p];
    // Inside the field toEdge is at least 1 and toField is 0; outside it is the other way round.
    // Hence each pixel below reads the map that fits its side.
    const std::vector<double> toEdge = squaredDistanceTo(outside, side);
    const std::vector<double> toField = squaredDistanceTo(field, side);

    std::map<std::pair<size_t, const char*>, Worst> worst;
    for (size_t p = 0; p < n; ++p) {
        // Symbol is where the whole drawing visibly differs from its templates alone; the limit of
        // 40 lets slight differences in edge smoothing pass. Symbol hidden under a bar changes
        // nothing and is not counted.
        if (channelGap(base.argb[p], whole.argb[p]) <= 40) continue;
        const int x = static_cast<int>(p % side), y = static_cast<int>(p / side);
        // Pixel centres one apart leave no face between them.
        const double clear = field[p] ? std::sqrt(toEdge[p]) - 1 : 0;
        // With a margin of 3 the nearest pixel off the field must be 4 away: distance 4 leaves 3
        // clear and passes, distance 3 leaves 2 and is noted.
        if (field[p] && clear >= margin) continue;
        size_t f = 0;
        if (owner[p] >= 0) {
            f = static_cast<size_t>(owner[p]);
        } else {
            // Off every template, the place is charged to the one with the nearest centre.
            double best = std::numeric_limits<double>::max();
            for (size_t c = 0; c < centres.size(); ++c) {
                const double d = std::hypot(x - centres[c].x, y - centres[c].y);
                if (d < best) best = d, f = c;
            }
        }
        Worst& w = worst[{f, sideName(x - centres[f].x, y - centres[f].y)}];
        // Any pixel off the field has into of 1 or more and so beats every pixel inside, which has
        // -1; among those inside, the smallest clear wins.
        const double into = field[p] ? -1 : std::sqrt(toField[p]);
        if (into > w.into || (into < 0 && w.into < 0 && clear < w.clear)) w = {into, clear, x, y};
    }

    std::vector<std::string> faults;
    // Turns picture pixels back into layout units, measured at the pixel's middle: at side 150 the
    // scale is 4, and column 10 is reported as 10.5 * 4 = 42.
    const double scale = static_cast<double>(kSignLayout.width) / side;
    for (const auto& [where, w] : worst) {
        std::ostringstream line;
        line << where.second << ", the symbol ";
        if (w.into >= 0)
            line << "runs " << std::lround(std::max(1.0, w.into)) << " px into the border of ";
        else
            line << "comes within " << static_cast<int>(w.clear) << " px of the border of ";
        line << uses[faceUse[where.first]].name << " (near x " << std::lround((w.x + 0.5) * scale) << ", y "
             << std::lround((w.y + 0.5) * scale) << " of the 600 square; keep " << margin << " px clear at " << side
             << " px)";
        faults.push_back(line.str());
    }
    return faults;
}

}  // namespace tools
