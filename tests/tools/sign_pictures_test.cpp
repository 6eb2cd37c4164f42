// The packaged sign pictures against the drawings in the source tree.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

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

// Signs whose official design takes its symbol into the border, each with the
// faults it may have (a part of the fault line: a side, a template) and why.
struct RunsIntoBorder {
    std::vector<std::string> allowed;
    const char* reason;
};
const std::map<std::string, RunsIntoBorder> kRunsIntoBorder = {
    {"B_4", {{"border of es-priority-road"}, "the end-of-priority band of lines crosses the whole sign"}},
    {"B_25", {{"on the left", "on the right"}, "the customs band runs across the face from ring to ring"}},
    {"BB_4", {{"border of ar-priority-road"}, "the end-of-priority band of lines crosses the whole sign"}},
    {"BB_39", {{"on the left", "on the right"}, "the customs band runs across the face from ring to ring"}},
    {"CC_16", {{"at the top", "at the bottom"}, "the line parting the two paths runs from rim to rim"}},
    {"D_15", {{"at the bottom", "at the lower"}, "lane signs run their lane lines off the panel's lower edge"}},
    {"D_16", {{"at the bottom", "at the lower", "at the top", "at the upper"},
              "lane signs run their lane lines from edge to edge of the panel"}},
    {"D_17", {{"at the bottom", "at the lower", "at the top", "at the upper"},
              "lane signs run their lane lines from edge to edge of the panel"}},
    {"F_29", {{"at the top", "at the upper"}, "the arrow rises from behind the small stop sign"}},
    {"F_30", {{"at the top", "at the upper"}, "the arrow rises from behind the small yield sign"}},
    {"F_49", {{"at the upper", "at the lower"}, "the railroad X runs out to the ring"}},
    {"P_13", {{"draws its own sign shape"}, "the level-crossing cross is the whole sign: it has no face"}},
    {"P_14", {{"draws its own sign shape"}, "the level-crossing cross is the whole sign: it has no face"}},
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
            const size_t before = faults.size();
            std::erase_if(faults, [&](const std::string& fault) {
                return std::any_of(exception->second.allowed.begin(), exception->second.allowed.end(),
                                   [&](const std::string& part) { return fault.find(part) != std::string::npos; });
            });
            EXPECT_LT(faults.size(), before) << key << " (art/signs/" << key
                                             << ".svg) keeps clear where its exception allows it not to: drop it";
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
