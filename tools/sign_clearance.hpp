// Whether a drawing keeps its pictogram and lettering clear of its sign's
// border or ring, so at thumbnail size the symbol does not merge with it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tools {

// The sign's field is the face of each country template the drawing uses
// (lib/<prefix>-*.svg laid out on the 600 square, e.g. es-warning; a country's
// own pictogram, such as br-coach-front, is symbol): the area of the face colour around the
// template's centre, which stops at its border, ring or inner frame line, less
// what a later template covers (a plate under a sign has a field of its own; a
// ring open at its centre, laid on a plate, bounds the plate's field).
// Pieces named *-bar or *-band (the prohibition bar, the end band) belong to
// the sign, not to its symbol. Everything else the drawing draws is its symbol;
// every pixel of the side x side picture where it shows must lie in the field
// with margin pixels of face between it and the field's edge.
//
// Returns one line per template and side of the sign where the symbol comes
// too close or runs out, saying how far and near which point of the 600 square;
// empty when clear. A drawing the check cannot judge (no template, a template
// inside anything but a group, no face at a template's centre) gets one line
// saying why. Throws DrawingError for a drawing that cannot be drawn at all.
std::vector<std::string> clearanceFaults(const std::filesystem::path& drawing, int side, int margin);

}  // namespace tools
