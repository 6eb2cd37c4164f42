// Development tool: one contact sheet per edition, every sign of its catalogue
// at thumbnail size with its key and caption, for reviewing the drawings.
//
//   signquiz_contact_sheet <content folder> <pictures folder> <output folder>
//
// The sheet is itself an SVG, drawn by librsvg, so captions in every script
// are shaped by the same text stack as the drawings.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/file_text.hpp"
#include "tools/sign_drawing.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "signquiz_contact_sheet";
constexpr int kColumns = 8;
constexpr int kCellWidth = 250;
// Holds, from the cell's top, the thumbnail from 14 to 214, the key's baseline at 240 and caption
// baselines at 264, 284 and 304; the card ends at 326. A larger thumbnail or a fourth caption line
// needs a taller cell.
constexpr int kCellHeight = 330;
constexpr int kThumb = 200;
constexpr int kHeader = 70;

// Throws instead of returning an empty text, so that main reports the path and stops.
std::string readFile(const fs::path& file) {
    std::optional<std::string> text = tools::readFileText(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be opened");
    return *text;
}

// Turns each three bytes into four digits of six bits: "Man" is 0x4d616e, which splits into 19,
// 22, 5, 46 and gives "TWFu". The casts to unsigned char matter, since a negative char would spill
// its sign into the bits of its neighbours.
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int s : {18, 12, 6, 0}) out += digits[(v >> s) & 63];
    }
    // One byte left over gives two digits and "==", so "M" becomes "TQ=="; two give three digits
    // and a single "=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Needed for text placed in the SVG, where a bare & or < would break the XML. Going byte by byte
// is fine for UTF-8, as the bytes of a longer character never equal an ASCII one.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Greedy wrap by code points; a wide (CJK) character counts twice. Breaks at
// blanks where a line has one, anywhere otherwise.
std::vector<std::string> wrapped(const std::string& text, int width, size_t maxLines) {
    std::vector<std::string> points;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        // The first byte tells the length: 0xc3 starts two bytes, 0xe4 three, 0xf0 four. This
        // relies on valid UTF-8, which the JSON parser has already required of the captions.
        const size_t len = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        points.push_back(text.substr(i, len));
        i += len;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < points.size() && lines.size() < maxLines) {
        int used = 0;
        size_t end = start, lastBlank = std::string::npos;
        while (end < points.size()) {
            // A first byte of 0xe3 or more means U+3000 and up, so a line of width 30 takes 15
            // such characters. The width must be at least 2, or a wide character would never fit
            // and start would not advance.
            const int w = points[end].size() >= 3 && static_cast<unsigned char>(points[end][0]) >= 0xe3 ? 2 : 1;
            if (used + w > width) break;
            if (points[end] == " ") lastBlank = end;
            used += w;
            ++end;
        }
        // Goes back to just after the last blank, which stays at the end of its line: "ab cdef" at
        // width 5 first reaches "ab cd", then splits into "ab " and "cdef". Text that fits to its
        // end is not broken.
        if (end < points.size() && lastBlank != std::string::npos && lastBlank > start) end = lastBlank + 1;
        std::string line;
        for (size_t k = start; k < end; ++k) line += points[k];
        lines.push_back(line);
        start = end;
    }
    // The mark is added on top of the width, so a cut last line can be one character longer than
    // the others.
    if (start < points.size() && !lines.empty()) lines.back() += "…";
    return lines;
}

// The sheet's size in pixels for a catalogue of count entries.
tools::Size sheetSize(size_t count) {
    // Rounds up to whole rows: 8 entries take one row, 9 take (9 + 7) / 8 = 2 and a height of 70 +
    // 2 * 330 = 730. An empty catalogue leaves just the header.
    const int rows = (static_cast<int>(count) + kColumns - 1) / kColumns;
    return {kColumns * kCellWidth, kHeader + rows * kCellHeight};
}

std::string sheetSvg(const std::string& edition, const nlohmann::json& catalogue, const fs::path& pictures) {
    const auto [width, height] = sheetSize(catalogue.size());
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#d9d9d9\"/>\n";
    std::ostringstream body;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        // at and get throw when a field is missing or not a string, which ends the whole run
        // through the handler in main.
        const std::string key = catalogue[i].at("sign").get<std::string>();
        const std::string caption = catalogue[i].at("caption").get<std::string>();
        // Cells fill row by row: entry 10 is in column 2 of row 1, so x is 500 and y is 70 + 330 =
        // 400.
        const int x = static_cast<int>(i % kColumns) * kCellWidth, y = kHeader + static_cast<int>(i / kColumns) * kCellHeight;
        const int cx = x + kCellWidth / 2;
        body << "<rect x=\"" << x + 4 << "\" y=\"" << y + 4 << "\" width=\"" << kCellWidth - 8 << "\" height=\""
             << kCellHeight - 8 << "\" rx=\"8\" fill=\"#f4f4f4\"/>\n";
        std::error_code ec;
        const fs::path picture = pictures / (key + ".png");
        // A sign without a picture keeps its card, key and caption, so the gap shows on the sheet.
        // A picture that exists is embedded as data, so the SVG refers to no outside file.
        if (fs::exists(picture, ec))
            body << "<image x=\"" << cx - kThumb / 2 << "\" y=\"" << y + 14 << "\" width=\"" << kThumb
                 << "\" height=\"" << kThumb << "\" href=\"data:image/png;base64," << base64(readFile(picture))
                 << "\"/>\n";
        body << "<text x=\"" << cx << "\" y=\"" << y + 240 << "\" font-family=\"Noto Sans\" font-weight=\"bold\" "
             << "font-size=\"17\" text-anchor=\"middle\">" << escaped(key) << "</text>\n";
        int line = 0;
        // At most three lines of 30 columns, each 20 pixels below the last; line++ moves the
        // baseline on.
        for (const std::string& text : wrapped(caption, 30, 3))
            body << "<text x=\"" << cx << "\" y=\"" << y + 264 + 20 * line++ << "\" font-family=\"Noto Sans, "
                 << "Noto Sans Arabic, Noto Sans CJK SC\" font-size=\"14\" text-anchor=\"middle\">" << escaped(text)
                 << "</text>\n";
    }
    svg << "<text x=\"20\" y=\"46\" font-family=\"Noto Sans\" font-weight=\"bold\" font-size=\"30\">" << edition
        << ": " << catalogue.size() << " catalogue entries</text>\n"
        << body.str() << "</svg>\n";
    return svg.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <content folder> <pictures folder> <output folder>\n", kProgram);
        return 2;
    }
    const fs::path content = argv[1], pictures = argv[2], out = argv[3];
    try {
        std::vector<fs::path> editions;
        // A catalogue.json is all that is asked for here; a folder without one gets no sheet.
        for (const fs::directory_entry& dir : fs::directory_iterator(content))
            if (dir.is_directory() && fs::exists(dir.path() / "catalogue.json")) editions.push_back(dir.path());
        std::sort(editions.begin(), editions.end());
        fs::create_directories(out);
        for (const fs::path& dir : editions) {
            const std::string edition = dir.filename().string();
            const auto catalogue = nlohmann::json::parse(readFile(dir / "catalogue.json"));
            const fs::path file = out / (edition + ".png");
            // The size comes from the same function sheetSvg uses, so the raster and the SVG's own
            // width and height agree.
            tools::savePng(tools::rasteriseText(sheetSvg(edition, catalogue, pictures), file,
                                                sheetSize(catalogue.size()), std::nullopt),
                           file);
            std::printf("%s: %s (%zu signs)\n", kProgram, file.string().c_str(), catalogue.size());
        }
    } catch (const std::exception& e) {
        // The first failure ends the run with status 1; sheets saved for earlier editions stay in
        // the output folder.
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
    return 0;
}
