// The sign drawings: one SVG per sign key under a drawings folder, composed
// from the shared pieces in its lib/ folder, rasterised by librsvg into the
// square pictures the app packages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

typedef struct _GError GError;

namespace tools {

// The message of a librsvg error, which it frees; "unknown error" when there is none.
std::string errorText(GError* error);

// A drawing that cannot become a picture; the message names the file and the fault.
struct DrawingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every drawing is laid out on this square, so every picture has one shape.
inline constexpr double kDrawingSide = 600;

// The sign keys that have a drawing in the folder, sorted (lib/ holds no sign).
std::vector<std::string> drawnKeys(const std::filesystem::path& drawingsDir);

// The library files the drawing pulls in, directly or through other pieces.
// Throws DrawingError unless every reference names a file below the drawing's
// folder and an id in it: librsvg would draw a missing piece as nothing. Every
// reference, in a piece too, is written from the drawing's folder ("lib/car.svg#car").
std::vector<std::filesystem::path> checkReferences(const std::filesystem::path& drawing);

struct Picture {
    int side = 0;
    std::vector<std::uint32_t> argb;  // premultiplied, row after row
};

// Rasterises the drawing onto a side x side square, transparent outside the
// sign. Throws DrawingError for a drawing that does not parse, is not laid out
// on the square, or leaves the square (almost) empty.
Picture rasterise(const std::filesystem::path& drawing, int side);

// Rasterises an SVG text as if it were the file drawing, so its references
// resolve from that file's folder; it makes none of rasterise's checks on what is drawn.
Picture rasteriseText(const std::string& svg, const std::filesystem::path& drawing, int side);

// Writes the picture as PNG through a file beside it, so a failed write leaves
// the old picture whole.
void savePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace tools
