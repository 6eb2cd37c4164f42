#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tools/asset_keys.hpp"
#include "tools/sign_drawing.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawings = fs::path(SIGNQUIZ_FIXTURES) / "drawings";

std::string faultOf(const fs::path& drawing) {
    try {
        checkReferences(drawing);
        rasterise(drawing, 64);
    } catch (const DrawingError& e) {
        return e.what();
    }
    return "";
}

TEST(SignDrawing, ComposedDrawingPullsInItsPiecesAndFillsItsSquare) {
    const auto pieces = checkReferences(kDrawings / "R_1.svg");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].filename(), "disc.svg");
    EXPECT_EQ(pieces[1].filename(), "dot.svg");

    const Picture picture = rasterise(kDrawings / "R_1.svg", 100);
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 100);
    auto at = [&](int x, int y) { return picture.argb[static_cast<size_t>(y) * 100 + x]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "transparent outside the disc";
    EXPECT_EQ(at(20, 50), 0xffc8102eu) << "the disc from the library";
    EXPECT_EQ(at(50, 50), 0xffffffffu) << "the dot the disc pulls in";
}

TEST(SignDrawing, BrokenDrawingIsNamedWithItsFault) {
    struct Case {
        const char* file;
        const char* fault;
    };
    const Case cases[] = {
        {"missing_file.svg", "\"lib/truck.svg#truck\": no such library file"},
        {"missing_id.svg", "disc.svg has no element with id \"ring\""},
        {"missing_deep.svg", "in lib/lonely.svg: reference \"lib/gone.svg#gone\": no such library file"},
        {"outside.svg", "leaves the drawings folder"},
        {"no_fragment.svg", "names no element"},
        {"local_missing.svg", "\"#arrow\": no element with that id here"},
        {"wrong_square.svg", "not laid out on the 600 x 600 square"},
        {"too_small.svg", "draws almost nothing"},
        {"not_svg.svg", "does not parse"},
        {"no_such_drawing.svg", "cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string fault = faultOf(kDrawings / c.file);
        EXPECT_NE(fault.find(c.file), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

TEST(SignDrawing, SavedPictureReadsBackPixelForPixel) {
    const Picture picture = rasterise(kDrawings / "R_1.svg", 64);
    const fs::path file = fs::path(testing::TempDir()) / "sign_drawing_test" / "R_1.png";
    savePng(picture, file);
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), 64);
    const auto* data = cairo_image_surface_get_data(png);
    EXPECT_EQ(std::memcmp(data, picture.argb.data(), picture.argb.size() * 4), 0);
    cairo_surface_destroy(png);
    EXPECT_FALSE(fs::exists(file.string() + ".partial"));
}

TEST(DrawingCoverage, OrphansAndUndrawnKeysPerEdition) {
    SignKeyScan scan = collectSignKeys(fs::path(SIGNQUIZ_FIXTURES) / "assets" / "content");
    const DrawingCoverage coverage = coverDrawings(scan.keysByEdition, {"B_1", "C_1", "Q_9"});
    EXPECT_EQ(coverage.orphans, std::vector<std::string>{"Q_9"});
    using Named = std::map<std::string, std::string>;
    EXPECT_EQ(coverage.undrawn.at("portugal"), (Named{{"B_2", "portugal/warning.json"}}));
    EXPECT_EQ(coverage.undrawn.at("spain"), (Named{{"B_2", "spain/regulatory.json"}, {"D_1", "spain/catalogue.json"}}));
    EXPECT_EQ(coverage.undrawn.at("china"), (Named{{"X_1", "china/warning.json"}}));
}

}  // namespace
}  // namespace tools
