// The packaged pictures against the drawings in the source tree.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "layouts/app_registries.hpp"
#include "tools/asset_keys.hpp"
#include "tools/sign_clearance.hpp"
#include "tools/sign_drawing.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawings = fs::path(SIGNQUIZ_SOURCE_DIR) / "art" / "signs";
const fs::path kPictures = fs::path(SIGNQUIZ_ASSET_DIR) / "signs";

// The content is scanned at the first call and the result is shared by the tests of this process.
// If the scan throws, nothing is kept and the next call scans again.
const SignKeyScan& contentScan() {
    static const SignKeyScan scan = collectSignKeys(fs::path(SIGNQUIZ_SOURCE_DIR) / "content");
    return scan;
}

// The packaged picture at file is, pixel for pixel, the drawing rasterised as expected.
void expectPackagedAs(const fs::path& file, const Picture& expected) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
    // picture.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << "no packaged picture " << file;
    const int width = cairo_image_surface_get_width(png), height = cairo_image_surface_get_height(png);
    EXPECT_EQ(width, expected.width) << file;
    EXPECT_EQ(height, expected.height) << file;
    // The sizes must agree before the bytes are compared, since memcmp reads the expected length
    // from both buffers: 512 * 512 * 4 = 1,048,576 bytes for a sign. The stride test ensures that
    // cairo's rows are packed like those of argb.
    if (width == expected.width && height == expected.height && cairo_image_surface_get_stride(png) == width * 4) {
        EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(png), expected.argb.data(), expected.argb.size() * 4), 0)
            << file << " is not its drawing";
    }
    cairo_surface_destroy(png);
}

class EditionPictures : public testing::TestWithParam<std::string> {};

TEST_P(EditionPictures, EveryDrawnKeyIsPackagedAsItsDrawing) {
    const std::string& edition = GetParam();
    // at() throws for an edition the scan did not find, so a name listed in kEditions without its
    // content folder fails the test.
    const auto& keys = contentScan().keysByEdition.at(edition);
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, source] : keys) {
        const fs::path drawing = kDrawings / (key + ".svg");
        if (!fs::exists(drawing)) {
            ADD_FAILURE() << key << " (named in " << source << ") has no drawing";
            // Going on after a missing drawing lets one run report all the missing ones of the
            // edition.
            continue;
        }
        SCOPED_TRACE(key);
        EXPECT_NO_THROW(checkReferences(drawing));
        // The side must equal the one the build packages signs at, the same 512 as kPackagedSide;
        // any other value fails on width and height.
        expectPackagedAs(kPictures / (key + ".png"), rasterise(drawing, 512));
    }
}

// Both parameterised suites run once per name given here, so a new edition is covered by them only
// after it is added. The names must match the content folders.
const auto kEditions = testing::Values("arabic", "brazil", "china", "korea", "mexico", "portugal", "spain", "usa");
// The edition becomes the end of the test's name, as in
// EveryDrawnKeyIsPackagedAsItsDrawing/arabic. GoogleTest accepts only letters, digits and
// underscores there.
const auto kEditionName = [](const auto& info) { return info.param; };

INSTANTIATE_TEST_SUITE_P(, EditionPictures, kEditions, kEditionName);

// How much face a symbol keeps between itself and its border, at the packaged size.
constexpr int kPackagedSide = 512;
constexpr int kClearMargin = 4;

// Signs whose official design takes its symbol into the border, each with the
// faults it may have (a part of the fault line: a side, a template) and why.
struct RunsIntoBorder {
    // One matching part is enough to excuse a fault line. A side such as "on the left" excuses
    // that side against any template, while "border of es-priority-road" excuses any side against
    // that template.
    std::vector<std::string> allowed;
    const char* reason;
};
// Keyed by sign key alone, so an entry holds in each edition that names the key. Faults that match
// none of its parts still fail the test.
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
    {"D_18", {{"at the bottom", "at the lower", "at the top", "at the upper", "on the left"},
              "lane signs run their lane lines from edge to edge; the left fork's edge leaves by the left side"}},
    {"F_29", {{"at the top", "at the upper"}, "the arrow rises from behind the small stop sign"}},
    {"F_30", {{"at the top", "at the upper"}, "the arrow rises from behind the small yield sign"}},
    {"F_49", {{"at the upper", "at the lower"}, "the railroad X runs out to the ring"}},
    {"P_13", {{"draws its own sign shape"}, "the level-crossing cross is the whole sign: it has no face"}},
    {"P_14", {{"draws its own sign shape"}, "the level-crossing cross is the whole sign: it has no face"}},
    {"X_40", {{"border of cn-countdown-plate"}, "the countdown slashes cross the plate from edge to edge"}},
    {"X_44", {{"border of cn-countdown-plate"}, "the countdown slashes cross the plate from edge to edge"}},
    {"X_48", {{"border of cn-countdown-plate"}, "the countdown slashes cross the plate from edge to edge"}},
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
            // A drawing that cannot be judged becomes a fault line of its own, so it is reported
            // under its key and the loop continues.
            faults = {e.what()};
        }
        const auto exception = kRunsIntoBorder.find(key);
        if (exception != kRunsIntoBorder.end()) {
            // The count taken here shows whether the exception is still needed. If B_25 has a
            // fault on the left and one on the right, 2 drops to 0 and it passes; with no faults,
            // 0 < 0 is false and the test asks for the entry to be dropped. With a third fault at
            // the top, 3 drops to 1: the entry counts as used, but the remaining fault fails
            // below.
            const size_t before = faults.size();
            std::erase_if(faults, [&](const std::string& fault) {
                return std::any_of(exception->second.allowed.begin(), exception->second.allowed.end(),
                                   [&](const std::string& part) { return fault.find(part) != std::string::npos; });
            });
            EXPECT_LT(faults.size(), before) << key << " (art/signs/" << key
                                             << ".svg) keeps clear where its exception allows it not to ("
                                             << exception->second.reason << "): drop it";
        }
        std::ostringstream lines;
        for (const std::string& fault : faults) lines << "\n  " << fault;
        EXPECT_TRUE(faults.empty()) << key << " (art/signs/" << key << ".svg):" << lines.str();
    }
}

INSTANTIATE_TEST_SUITE_P(, PictogramsClearOfBorder, kEditions, kEditionName);

TEST(SignDrawings, EveryDrawingIsNamedByTheContent) {
    // Only the orphans matter here; keys without a drawing are reported by
    // EveryDrawnKeyIsPackagedAsItsDrawing.
    const DrawingCoverage coverage = coverDrawings(contentScan().keysByEdition, drawnKeys(kDrawings));
    // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(coverage.orphans.empty()) << "orphan drawing: " << coverage.orphans.front() << ".svg";
}

// One line of the build's list of pictures: "<drawing> <picture> <size> <layout or -> <drawn or assets>".
struct DrawnPicture {
    fs::path drawing;
    std::string picture;  // below the packaged assets
    Size size;
    // Empty when the list has "-": the drawing is then fitted and centred whatever the shape of
    // its viewBox.
    std::optional<Size> layout;
    bool fromAssets = false;  // artwork dropped into assets/ is packaged instead
};

// "250x167" gives 250 wide and 167 high. std::stoi throws where it finds no number, so a blank
// line in the list fails the test that reads it.
Size sizeOf(const std::string& text) {
    const size_t x = text.find('x');
    return {std::stoi(text.substr(0, x)), std::stoi(text.substr(x + 1))};
}

std::vector<DrawnPicture> drawnPictures() {
    std::ifstream list(SIGNQUIZ_PICTURE_LIST);
    std::vector<DrawnPicture> out;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string drawing, picture, size, layout, source;
        // Fields are split at white space, so no path in the list may contain a space.
        fields >> drawing >> picture >> size >> layout >> source;
        out.push_back({drawing, picture, sizeOf(size), layout == "-" ? std::nullopt : std::optional(sizeOf(layout)),
                       source == "assets"});
    }
    return out;
}

// Flags, interface pictures and splash frames, as the build drew them: the
// size the build gave each, the drawing's own pixels.
TEST(Pictures, EveryDrawingBesideTheSignsIsPackagedAsItsDrawing) {
    std::set<fs::path> listed;
    for (const DrawnPicture& p : drawnPictures()) {
        // Recorded before the skip below, so a drawing replaced by artwork from assets/ still
        // counts as listed. Its pixels are not compared, because the packaged picture is not made
        // from the drawing.
        listed.insert(p.drawing);
        // Signs: EditionPictures, by the content's keys.
        if (p.picture.starts_with("signs/") || p.fromAssets) continue;
        SCOPED_TRACE(p.picture);
        EXPECT_NO_THROW(checkReferences(p.drawing));
        expectPackagedAs(fs::path(SIGNQUIZ_ASSET_DIR) / p.picture, rasterise(p.drawing, p.size, p.layout));
    }
    // The other direction: each drawing in these folders must be on the build's list. Paths
    // compare by their text, so the list has to spell them as they are built here, from
    // SIGNQUIZ_SOURCE_DIR.
    for (const char* folder : {"flags", "interface", "splash"})
        for (const std::string& name : drawnKeys(fs::path(SIGNQUIZ_SOURCE_DIR) / "art" / folder)) {
            const fs::path drawing = fs::path(SIGNQUIZ_SOURCE_DIR) / "art" / folder / (name + ".svg");
            EXPECT_TRUE(listed.contains(drawing)) << drawing << " is not packaged";
        }
}

// Walks the node and all its descendants. A node without a picture is skipped, but an animation
// state's picture is taken even when empty, and an empty name would then fail the check against
// the drawings.
void collectPictures(const platform::LayoutNode& node, std::set<std::string>& out) {
    if (!node.picture.empty()) out.insert(node.picture);
    for (const platform::AnimationState& state : node.states) out.insert(state.picture);
    for (const platform::LayoutNode& child : node.children) collectPictures(child, out);
}

// Every picture a screen's layout names (sprites, images, animation frames,
// each edition's flag) is a sign key's drawing or one the build drew; the
// flags by the word each edition file gives, which is the name the menu shows.
TEST(Pictures, EveryPictureALayoutNamesComesFromADrawing) {
    std::set<std::string> drawn;
    // Layouts name a picture without folder or extension, so "signs/B_3.png" is kept as "B_3".
    // Names from different folders therefore share one set.
    for (const DrawnPicture& p : drawnPictures()) drawn.insert(fs::path(p.picture).stem().string());
    std::set<std::string> named;
    const auto& registries = layouts::appRegistries();
    for (const std::string& screen : registries.layouts.names()) collectPictures(registries.layouts.build(screen)->root, named);
    const NamesByEdition flags = checkContentFolder(fs::path(SIGNQUIZ_SOURCE_DIR) / "content");
    // Matches the eight names in kEditions; a new edition changes both.
    EXPECT_EQ(flags.size(), 8u);
    for (const auto& [edition, words] : flags)
        for (const auto& [word, source] : words) {
            EXPECT_TRUE(named.contains(word)) << source << ": the flag " << word << " is on no screen";
            EXPECT_TRUE(fs::exists(fs::path(SIGNQUIZ_SOURCE_DIR) / "art" / "flags" / (word + ".svg")))
                << source << " names the flag " << word << ": art/flags/" << word << ".svg is missing";
        }
    // The last loop passes on whatever was collected, even on nothing, so these names make sure
    // the walk really found pictures.
    for (const char* picture : {"star", "star_empty", "splash1", "splash2"}) EXPECT_TRUE(named.contains(picture));
    for (const std::string& picture : named) EXPECT_TRUE(drawn.contains(picture)) << picture << " has no drawing";
}

}  // namespace
}  // namespace tools
