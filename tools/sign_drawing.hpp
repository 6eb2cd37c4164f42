// The drawings: one SVG per picture under a drawings folder (a sign key's
// under art/signs, a flag's under art/flags, ...), composed from the shared
// pieces in its lib/ folder, rasterised by librsvg into the pictures the app
// packages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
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

// A width and a height: of a picture in pixels, or of a drawing's viewBox.
struct Size {
    int width = 0;
    int height = 0;
};

// Every sign drawing is laid out on this square, so every sign has one shape.
inline constexpr Size kSignLayout{600, 600};

// The names that have a drawing in the folder, sorted (lib/ holds no picture).
std::vector<std::string> drawnKeys(const std::filesystem::path& drawingsDir);

// The library files the drawing pulls in, directly or through other pieces.
// Throws DrawingError unless every reference names a file below the drawing's
// folder and an id in it: librsvg would draw a missing piece as nothing. Every
// reference, in a piece too, is written from the drawing's folder ("lib/car.svg#car").
std::vector<std::filesystem::path> checkReferences(const std::filesystem::path& drawing);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;  // premultiplied, row after row
};

// Rasterises the drawing onto a picture of size, its viewBox scaled to fit and
// centred; what the drawing leaves is transparent (a flag of its own
// proportions keeps them in a box of another shape). Throws DrawingError for a
// drawing that does not parse, has no viewBox or not the layout asked for
// ("0 0 width height"), or leaves the picture (almost) empty.
Picture rasterise(const std::filesystem::path& drawing, Size size, std::optional<Size> layout);

// A sign: laid out on the 600 x 600 square, drawn onto side x side.
inline Picture rasterise(const std::filesystem::path& drawing, int side) {
    return rasterise(drawing, {side, side}, kSignLayout);
}

// Rasterises an SVG text as if it were the file drawing, so its references
// resolve from that file's folder; it makes none of rasterise's checks on what is drawn.
Picture rasteriseText(const std::string& svg, const std::filesystem::path& drawing, int side);

// Rasterises an SVG text as if it were the file drawing, so its references
// resolve from that file's folder; it makes none of rasterise's checks on what is drawn.
Picture rasteriseText(const std::string& svg, const std::filesystem::path& drawing, Size size,
                      std::optional<Size> layout);

// A sign's text: laid out on the 600 x 600 square, drawn onto side x side.
inline Picture rasteriseText(const std::string& svg, const std::filesystem::path& drawing, int side) {
    return rasteriseText(svg, drawing, {side, side}, kSignLayout);
}

// Writes the picture as PNG through a file beside it, so a failed write leaves
// the old picture whole.
void savePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace tools
