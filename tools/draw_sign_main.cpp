// Build-time rasteriser of one sign drawing.
//
//   signquiz_draw_sign <drawing.svg> <picture.png> <side> [<depfile>]
//
// Checks the drawing's references, rasterises it onto a side x side square and
// writes the picture; the depfile lists the library pieces it used, so a change
// to one piece redraws only the signs that use it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tools/sign_drawing.hpp"

namespace {

constexpr const char* kProgram = "signquiz_draw_sign";

// Make's depfile syntax: a blank in a path is escaped.
std::string depPath(const std::filesystem::path& p) {
    std::string out;
    for (char c : p.string()) {
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <drawing.svg> <picture.png> <side> [<depfile>]\n", kProgram);
        return 2;
    }
    const int side = std::atoi(argv[3]);
    if (side < 16 || side > 4096) {
        std::fprintf(stderr, "%s: side \"%s\" is not a size from 16 to 4096\n", kProgram, argv[3]);
        return 2;
    }
    try {
        const auto pieces = tools::checkReferences(argv[1]);
        tools::savePng(tools::rasterise(argv[1], side), argv[2]);
        if (argc == 5) {
            std::error_code ec;
            std::filesystem::create_directories(std::filesystem::path(argv[4]).parent_path(), ec);
            std::ofstream dep(argv[4]);
            dep << depPath(argv[2]) << ":";
            for (const auto& piece : pieces) dep << " \\\n  " << depPath(piece);
            dep << "\n";
            if (!dep) throw tools::DrawingError(std::string(argv[4]) + ": cannot be written");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", kProgram, e.what());
        return 1;
    }
    return 0;
}
