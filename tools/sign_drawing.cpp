/*
 * Checks that a drawing's references lead to existing elements, renders it through librsvg into a
 * pixel buffer that cairo draws on directly, and writes such a buffer as PNG. rasterise and
 * rasteriseText differ in how they load the SVG; both hand the parsed handle to render, which
 * checks the layout and releases the handle. Faults surface as DrawingError, mostly through fail.
 * checkReferences is a separate step that the rasterising calls do not make themselves, so callers
 * run it first when a missing piece must not go unnoticed.
 */
#include "tools/sign_drawing.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "tools/file_text.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Marked noreturn because callers go on as if the tested condition held, as readText does when it
// dereferences text right after the check.
[[noreturn]] void fail(const fs::path& file, const std::string& what) {
    throw DrawingError(file.string() + ": " + what);
}

std::string readText(const fs::path& file) {
    std::optional<std::string> text = readFileText(file);
    if (!text) fail(file, "cannot be opened");
    return *text;
}

// A plain text search that includes both quotes, so looking for car does not match an id of car-2.
// The attribute has to be written without blanks around its equals sign.
bool hasId(const std::string& text, const std::string& id) {
    return text.find("id=\"" + id + "\"") != std::string::npos ||
           text.find("id='" + id + "'") != std::string::npos;
}

// Compares path text only, so both paths must be absolute and normalised beforehand. From
// /a/signs, the file /a/flags/x.svg is ../flags/x.svg and is turned down.
bool isBelow(const fs::path& file, const fs::path& root) {
    fs::path rel = file.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// librsvg resolves every reference from the drawing's own folder, in library
// pieces too, so that is where each one is looked up.
// Each file is read once; texts holds what was read, by path.
const std::string& textOf(const fs::path& file, std::map<fs::path, std::string>& texts) {
    // The returned reference stays valid while further files are added, since a std::map does not
    // move its entries.
    auto it = texts.find(file);
    if (it == texts.end()) it = texts.emplace(file, readText(file)).first;
    return it->second;
}

// Walks the references depth first. A file enters seen before its own references are followed, so
// pieces that refer to each other end the recursion instead of looping. Errors name the drawing,
// with the piece at fault in the text.
void checkFile(const fs::path& drawing, const fs::path& file, const fs::path& root,
               std::map<fs::path, std::string>& texts, std::set<fs::path>& seen) {
    if (!seen.insert(file).second) return;
    const std::string text = textOf(file, texts);
    const std::string where = file == drawing ? "" : "in " + file.lexically_relative(root).string() + ": ";
    static const std::regex href(R"re(href\s*=\s*["']([^"']*)["'])re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1];
        const std::string ref = where + "reference \"" + target + "\"";
        const size_t hash = target.find('#');
        // Both "lib/car.svg" and "lib/car.svg#" end here; "#car" goes on with hash 0 and is looked
        // up in the same file.
        if (hash == std::string::npos || hash + 1 == target.size()) fail(drawing, ref + " names no element (file#id)");
        const std::string id = target.substr(hash + 1);
        if (hash == 0) {
            if (!hasId(text, id)) fail(drawing, ref + ": no element with that id here");
            continue;
        }
        // Normalising gives a piece one key in seen and texts however its path is spelt. An
        // absolute target replaces root in this join, so the result has to be tested, not the
        // target.
        const fs::path piece = (root / target.substr(0, hash)).lexically_normal();
        if (!isBelow(piece, root)) fail(drawing, ref + " leaves the drawings folder");
        std::error_code ec;
        if (!fs::is_regular_file(piece, ec)) fail(drawing, ref + ": no such library file");
        if (!hasId(textOf(piece, texts), id))
            fail(drawing, ref + ": " + piece.filename().string() + " has no element with id \"" + id + "\"");
        checkFile(drawing, piece, root, texts, seen);
    }
}

// Draws the parsed drawing and lets go of its handle.
Picture render(RsvgHandle* handle, const fs::path& drawing, Size size, std::optional<Size> layout) {
    gboolean hasWidth = false, hasHeight = false, hasViewBox = false;
    RsvgLength width{}, height{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    // Without a viewBox librsvg would not scale the drawing to the picture.
    const bool laidOut = layout ? hasViewBox && viewBox.x == 0 && viewBox.y == 0 && viewBox.width == layout->width &&
                                      viewBox.height == layout->height
                                : hasViewBox && viewBox.width > 0 && viewBox.height > 0;
    if (!laidOut) {
        // fail throws, so the handle has to be released before it is called.
        g_object_unref(handle);
        if (!layout) fail(drawing, "has no viewBox to scale it by");
        const std::string w = std::to_string(layout->width), h = std::to_string(layout->height);
        fail(drawing, "is not laid out on the " + w + " x " + h + " " + (w == h ? "square" : "area") +
                          " (viewBox=\"0 0 " + w + " " + h + "\")");
    }

    // Cairo draws straight into argb, so the vector must not be resized while the surface exists.
    // The zero fill makes untouched pixels transparent, and the stride of width * 4 means rows
    // without padding, which lets callers index by y * width + x.
    Picture picture{size.width, size.height, std::vector<std::uint32_t>(static_cast<size_t>(size.width) * size.height, 0)};
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.argb.data()), CAIRO_FORMAT_ARGB32,
                                            size.width, size.height, size.width * 4);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // Finishing the surface completes pending drawing and ends cairo's use of the buffer before
    // the picture is read or returned.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    if (!drawn) fail(drawing, "cannot be drawn: " + errorText(error));
    return picture;
}

}  // namespace

std::string errorText(GError* error) {
    std::string message = error ? error->message : "unknown error";
    // The error owns its message, so it is freed only after the text has been copied.
    if (error) g_error_free(error);
    return message;
}

std::vector<std::string> drawnKeys(const fs::path& drawingsDir) {
    std::vector<std::string> keys;
    // If the folder cannot be opened, the iterator equals the end, the loop does not run, and ec
    // is reported below rather than an empty list being returned.
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(drawingsDir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            keys.push_back(entry.path().stem().string());
    if (ec) throw DrawingError(drawingsDir.string() + ": cannot be listed: " + ec.message());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<fs::path> checkReferences(const fs::path& drawing) {
    std::map<fs::path, std::string> texts;
    std::set<fs::path> seen;
    // Made absolute first, because a bare file name has an empty parent path and nothing could be
    // tested against that root.
    const fs::path file = fs::absolute(drawing).lexically_normal();
    checkFile(file, file, file.parent_path(), texts, seen);
    // checkFile enters the drawing itself as well; without it the set holds just the pieces,
    // sorted and free of duplicates.
    seen.erase(file);
    return {seen.begin(), seen.end()};
}

Picture rasteriseText(const std::string& svg, const fs::path& drawing, Size size, std::optional<Size> layout) {
    // The stream reads svg's own bytes without copying them, which holds because parsing finishes
    // before this function returns. base supplies the folder from which references resolve.
    GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
    GFile* base = g_file_new_for_path(drawing.c_str());
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (!handle) fail(drawing, "does not parse: " + errorText(error));
    return render(handle, drawing, size, layout);
}

Picture rasterise(const fs::path& drawing, Size size, std::optional<Size> layout) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(drawing.c_str(), &error);
    if (!handle) fail(drawing, "does not parse: " + errorText(error));
    Picture picture = render(handle, drawing, size, layout);

    // A drawing fills its picture from edge to edge in at least one direction;
    // anything less is a drawing at the wrong scale or one that lost its shape.
    int left = size.width, right = -1, top = size.height, bottom = -1;
    size_t opaque = 0;
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if ((picture.argb[static_cast<size_t>(y) * size.width + x] >> 24) > 16) {
                ++opaque;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // The larger of the two shares counts: a 2:1 flag in a 200 x 200 picture spans 1.0 across and
    // 0.5 down, and passes. A drawing at half scale reaches 0.5 both ways and fails. With no pixel
    // found, right - left + 1 is zero or less, so even a tiny picture, whose tenth rounds down to
    // 0, is refused.
    const double span = std::max((right - left + 1) / static_cast<double>(size.width),
                                 (bottom - top + 1) / static_cast<double>(size.height));
    if (opaque < picture.argb.size() / 10 || span < 0.9)
        fail(drawing, "draws almost nothing on its picture (it must fill it edge to edge)");
    return picture;
}

void savePng(const Picture& picture, const fs::path& file) {
    std::error_code ec;
    // An error here is left aside, since a folder that is really missing makes the write below
    // fail with its own message.
    fs::create_directories(file.parent_path(), ec);
    // Kept in the target's folder so that the rename stays within one file system.
    const fs::path partial = file.string() + ".partial";
    // Cairo asks for a writable pointer, but writing the PNG only reads the pixels, so the const
    // picture is not changed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(picture.argb.data())), CAIRO_FORMAT_ARGB32,
        picture.width, picture.height, picture.width * 4);
    const cairo_status_t status = cairo_surface_write_to_png(surface, partial.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        fs::remove(partial, ec);
        throw DrawingError(file.string() + ": cannot be written: " + cairo_status_to_string(status));
    }
    fs::rename(partial, file, ec);
    if (ec) throw DrawingError(file.string() + ": cannot be written: " + ec.message());
}

}  // namespace tools
