// The packaged sign pictures against the drawings in the source tree.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "tools/asset_keys.hpp"
#include "tools/sign_clearance.hpp"
#include "tools/sign_drawing.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawings = fs::path(SIGNQUIZ_SOURCE_DIR) / "art" / "signs";
const fs::path kPictures = fs::path(SIGNQUIZ_ASSET_DIR) / "signs";

const SignKeyScan& contentScan() {
    static const SignKeyScan scan = collectSignKeys(fs::path(SIGNQUIZ_SOURCE_DIR) / "content");
    return scan;
}

class EditionPictures : public testing::TestWithParam<std::string> {};

TEST_P(EditionPictures, EveryDrawnKeyIsPackagedAsItsDrawing) {
    const std::string& edition = GetParam();
    const auto& keys = contentScan().keysByEdition.at(edition);
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, source] : keys) {
        const fs::path drawing = kDrawings / (key + ".svg");
        if (!fs::exists(drawing)) {
            ADD_FAILURE() << key << " (named in " << source << ") has no drawing";
            continue;
        }
        SCOPED_TRACE(key);
        EXPECT_NO_THROW(checkReferences(drawing));
        const Picture expected = rasterise(drawing, 512);
        cairo_surface_t* png = cairo_image_surface_create_from_png((kPictures / (key + ".png")).c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << "no packaged picture";
        EXPECT_EQ(cairo_image_surface_get_width(png), 512);
        EXPECT_EQ(cairo_image_surface_get_height(png), 512);
        if (cairo_image_surface_get_width(png) == 512 && cairo_image_surface_get_height(png) == 512 &&
            cairo_image_surface_get_stride(png) == 512 * 4) {
            EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(png), expected.argb.data(), 512 * 512 * 4), 0)
                << "the packaged picture is not the drawing";
        }
        cairo_surface_destroy(png);
    }
}

const auto kEditions = testing::Values("arabic", "brazil", "china", "korea", "mexico", "portugal", "spain", "usa");
const auto kEditionName = [](const auto& info) { return info.param; };

INSTANTIATE_TEST_SUITE_P(, EditionPictures, kEditions, kEditionName);

// How much face a symbol keeps between itself and its border, at the packaged size.
constexpr int kPackagedSide = 512;
constexpr int kClearMargin = 4;

// Signs whose official design takes its symbol into the border.
const std::map<std::string, const char*> kRunsIntoBorder = {
};

class PictogramsClearOfBorder : public testing::TestWithParam<std::string> {};

TEST_P(PictogramsClearOfBorder, InEveryDrawingOfTheEdition) {
    for (const auto& [key, source] : contentScan().keysByEdition.at(GetParam())) {
        const fs::path drawing = kDrawings / (key + ".svg");
        if (!fs::exists(drawing)) continue;  // reported by EveryDrawnKeyIsPackagedAsItsDrawing
        std::vector<std::string> faults;
        try {
            faults = clearanceFaults(drawing, kPackagedSide, kClearMargin);
        } catch (const DrawingError& e) {
            faults = {e.what()};
        }
        const auto exception = kRunsIntoBorder.find(key);
        if (exception != kRunsIntoBorder.end()) {
            EXPECT_FALSE(faults.empty()) << key << " (art/signs/" << key
                                         << ".svg) is clear of its border: drop its exception";
            continue;
        }
        std::ostringstream lines;
        for (const std::string& fault : faults) lines << "\n  " << fault;
        EXPECT_TRUE(faults.empty()) << key << " (art/signs/" << key << ".svg):" << lines.str();
    }
}

INSTANTIATE_TEST_SUITE_P(, PictogramsClearOfBorder, kEditions, kEditionName);

TEST(SignDrawings, EveryDrawingIsNamedByTheContent) {
    const DrawingCoverage coverage = coverDrawings(contentScan(), drawnKeys(kDrawings));
    EXPECT_TRUE(coverage.orphans.empty()) << "orphan drawing: " << coverage.orphans.front() << ".svg";
}

}  // namespace
}  // namespace tools
