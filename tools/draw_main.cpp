// Build-time rasteriser of one drawing.
//
//   signquiz_draw <drawing.svg> <picture.png> <size> [--layout <size>] [--depfile <file>]
//
// A size is <width>x<height>, or one number for a square. Checks the drawing's
// references, rasterises it onto a picture of that size (its viewBox fitted
// and centred; with --layout it must be laid out on exactly that area) and
// writes the picture; the depfile lists the library pieces it used, so a
// change to one piece redraws only the pictures that use it.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "tools/sign_drawing.hpp"

namespace {

constexpr const char* kProgram = "signquiz_draw";

// Make's depfile syntax: a blank in a path is escaped.
std::string depPath(const std::filesystem::path& p) {
    std::string out;
    for (char c : p.string()) {
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

// "512" or "250x167", each side from 1 to 4096.
std::optional<tools::Size> parseSize(std::string_view text) {
    auto number = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 4) return std::nullopt;
        int n = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > 4096) return std::nullopt;
        return n;
    };
    const size_t x = text.find('x');
    auto width = number(text.substr(0, x));
    auto height = x == std::string_view::npos ? width : number(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return tools::Size{*width, *height};
}

int usage() {
    std::fprintf(stderr, "usage: %s <drawing.svg> <picture.png> <size> [--layout <size>] [--depfile <file>]\n",
                 kProgram);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const std::optional<tools::Size> size = parseSize(argv[3]);
    if (!size) {
        std::fprintf(stderr, "%s: size \"%s\" is not <width>x<height> or one side, each from 1 to 4096\n", kProgram,
                     argv[3]);
        return 2;
    }
    std::optional<tools::Size> layout;
    const char* depfile = nullptr;
    for (int i = 4; i < argc; i += 2) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage();
        if (option == "--depfile") {
            depfile = argv[i + 1];
        } else if (option == "--layout") {
            layout = parseSize(argv[i + 1]);
            if (!layout) {
                std::fprintf(stderr, "%s: layout \"%s\" is not <width>x<height>\n", kProgram, argv[i + 1]);
                return 2;
            }
        } else {
            return usage();
        }
    }
    try {
        const auto pieces = tools::checkReferences(argv[1]);
        tools::savePng(tools::rasterise(argv[1], *size, layout), argv[2]);
        if (depfile) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(depfile).parent_path(), ec);
            std::ofstream dep(depfile);
            dep << depPath(argv[2]) << ":";
            for (const auto& piece : pieces) dep << " \\\n  " << depPath(piece);
            dep << "\n";
            if (!dep) throw tools::DrawingError(std::string(depfile) + ": cannot be written");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
    return 0;
}
