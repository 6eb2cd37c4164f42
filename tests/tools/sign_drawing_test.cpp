/*
 * Checks how SVG drawings become pictures, by calling checkReferences, rasterise and savePng on
 * fixture drawings and by running the drawing tool through the shell. In process a bad drawing
 * surfaces as a DrawingError whose text names it; from the tool it surfaces as an exit status and
 * printed output. Pixels are read as 32-bit ARGB words stored row by row without padding. The last
 * test draws nothing: it sets the sign keys of the fixture content against a list of drawn names.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/asset_keys.hpp"
#include "tools/sign_drawing.hpp"

namespace tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawings = fs::path(SIGNQUIZ_FIXTURES) / "drawings";

// References are checked before anything is drawn, so a drawing with both kinds of fault reports
// the reference. An empty result means both steps passed, which the caller's search for the file
// name then turns into a failure.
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
    // Pieces reached through other pieces count too: the dot is pulled in by the disc, and comes
    // after it in the list.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].filename(), "disc.svg");
    EXPECT_EQ(pieces[1].filename(), "dot.svg");

    const Picture picture = rasterise(kDrawings / "R_1.svg", 100);
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 100);
    auto at = [&](int x, int y) { return picture.argb[static_cast<size_t>(y) * 100 + x]; };
    // The shift leaves only the alpha byte, so the colour under a transparent pixel does not
    // matter. The next two checks compare the whole word, where the leading ff demands full
    // opacity.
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
        // The drawing asked for must be named even when the fault lies deeper: missing_deep.svg
        // fails inside lib/lonely.svg, and the message has to hold both.
        EXPECT_NE(fault.find(c.file), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// A flag keeps its own proportions in a box of another shape: fitted, centred,
// transparent above and below.
TEST(Drawing, OfAnotherShapeIsFittedAndCentredInItsPicture) {
    // With no layout given, the viewBox may have any shape. The band is 300 x 100, so at 60 pixels
    // wide it is 20 deep and starts at row (60 - 20) / 2 = 20: row 21 is just inside it, rows 15
    // and 45 are outside.
    const Picture picture = rasterise(kDrawings / "band.svg", {60, 60}, std::nullopt);
    ASSERT_EQ(picture.width, 60);
    ASSERT_EQ(picture.height, 60);
    auto at = [&](int x, int y) { return picture.argb[static_cast<size_t>(y) * 60 + x]; };
    EXPECT_EQ(at(30, 15) >> 24, 0u) << "above the band";
    EXPECT_EQ(at(30, 30), 0xffc8102eu) << "the band, 20 rows deep at mid height";
    EXPECT_EQ(at(0, 21), 0xffc8102eu) << "edge to edge across";
    EXPECT_EQ(at(30, 45) >> 24, 0u) << "below the band";

    const Picture wide = rasterise(kDrawings / "band.svg", {90, 30}, Size{300, 100});
    EXPECT_EQ(wide.argb.size(), 90u * 30u);
    EXPECT_EQ(wide.argb[0], 0xffc8102eu) << "a drawing of the picture's shape fills it";
}

TEST(Drawing, WithoutTheLayoutAskedForOrAnyViewBoxIsNamedWithItsFault) {
    struct Case {
        const char* file;
        std::optional<Size> layout;
        const char* fault;
    };
    // A layout that was asked for is checked first, so no_viewbox.svg gives a different fault with
    // a layout than without one.
    const Case cases[] = {
        {"band.svg", Size{720, 1280}, "is not laid out on the 720 x 1280 area (viewBox=\"0 0 720 1280\")"},
        {"no_viewbox.svg", std::nullopt, "has no viewBox to scale it by"},
        {"no_viewbox.svg", Size{300, 100}, "is not laid out on the 300 x 100 area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        try {
            rasterise(kDrawings / c.file, {90, 30}, c.layout);
            ADD_FAILURE() << "no error";
        } catch (const DrawingError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.file), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

struct ToolRun {
    int status;
    std::string output;
};

// signquiz_draw as the build runs it, one command per picture.
ToolRun draw(const std::string& arguments) {
    const fs::path log = fs::path(testing::TempDir()) / "draw_tool_test" / "draw.log";
    fs::create_directories(log.parent_path());
    // The arguments go to the shell as they stand, so callers quote their own paths. Each run
    // overwrites the same log, which holds both output streams.
    const std::string command = std::string("'") + SIGNQUIZ_DRAW_TOOL + "' " + arguments + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ostringstream text;
    text << std::ifstream(log).rdbuf();
    // std::system returns a wait status, not the exit code. A command that did not exit normally
    // gives -1, which matches no status expected below.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// The build stops on a drawing that cannot become its picture, naming the drawing.
TEST(DrawTool, WritesThePictureAndItsPiecesOrFailsNamingTheDrawing) {
    const fs::path out = fs::path(testing::TempDir()) / "draw_tool_test";
    // The quote opened here stays open: each use appends a file name and the closing quote.
    const std::string drawings = "'" + kDrawings.string() + "/";
    const ToolRun made = draw(drawings + "R_1.svg' '" + (out / "R_1.png").string() + "' 40x30 --layout 600x600 --depfile '" +
                              (out / "R_1.d").string() + "'");
    ASSERT_EQ(made.status, 0) << made.output;
    cairo_surface_t* png = cairo_image_surface_create_from_png((out / "R_1.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 40);
    EXPECT_EQ(cairo_image_surface_get_height(png), 30);
    cairo_surface_destroy(png);
    std::ostringstream dep;
    dep << std::ifstream(out / "R_1.d").rdbuf();
    // The depfile must list the dot as well as the disc, or a change to a piece used only by
    // another piece would not redraw the picture.
    EXPECT_NE(dep.str().find("R_1.png:"), std::string::npos) << dep.str();
    EXPECT_NE(dep.str().find("lib/disc.svg"), std::string::npos) << dep.str();
    EXPECT_NE(dep.str().find("lib/dot.svg"), std::string::npos) << dep.str();

    struct Case {
        std::string arguments;
        int status;
        std::string message;
    };
    const std::string picture = " '" + (out / "x.png").string() + "' ";
    // Status 1 stands for a drawing that fails, 2 for an argument that cannot be read.
    const Case cases[] = {
        {drawings + "no_such_flag.svg'" + picture + "250x167", 1, "no_such_flag.svg: cannot be opened"},
        {drawings + "not_svg.svg'" + picture + "250x167", 1, "not_svg.svg: does not parse"},
        {drawings + "missing_id.svg'" + picture + "250x167", 1, "missing_id.svg: reference"},
        {drawings + "band.svg'" + picture + "250x167 --layout 720x1280", 1, "band.svg: is not laid out"},
        {drawings + "band.svg'" + picture + "250by167", 2, "size \"250by167\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ToolRun run = draw(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // All cases share x.png, so a picture left by one failed run would also fail the cases
        // after it.
        EXPECT_FALSE(fs::exists(out / "x.png"));
    }
}

TEST(SignDrawing, SavedPictureReadsBackPixelForPixel) {
    const Picture picture = rasterise(kDrawings / "R_1.svg", 64);
    const fs::path file = fs::path(testing::TempDir()) / "sign_drawing_test" / "R_1.png";
    // Nothing here creates the folder, so savePng has to do it when the temporary folder is fresh.
    savePng(picture, file);
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(png), 64);
    const auto* data = cairo_image_surface_get_data(png);
    // One memcmp covers the picture because cairo's rows at this width are 64 * 4 = 256 bytes,
    // with no padding between them.
    EXPECT_EQ(std::memcmp(data, picture.argb.data(), picture.argb.size() * 4), 0);
    cairo_surface_destroy(png);
    EXPECT_FALSE(fs::exists(file.string() + ".partial"));
}

TEST(DrawingCoverage, OrphansAndUndrawnKeysPerEdition) {
    SignKeyScan scan = collectSignKeys(fs::path(SIGNQUIZ_FIXTURES) / "assets" / "content");
    // B_2 is undrawn in two editions and must appear under both, each time with that edition's own
    // file. C_1 is drawn, so it is absent from spain's list, and Q_9 is an orphan because no
    // edition names it.
    const DrawingCoverage coverage = coverDrawings(scan.keysByEdition, {"B_1", "C_1", "Q_9"});
    EXPECT_EQ(coverage.orphans, std::vector<std::string>{"Q_9"});
    using Named = std::map<std::string, std::string>;
    EXPECT_EQ(coverage.undrawn.at("portugal"), (Named{{"B_2", "portugal/warning.json"}}));
    EXPECT_EQ(coverage.undrawn.at("spain"), (Named{{"B_2", "spain/regulatory.json"}, {"D_1", "spain/catalogue.json"}}));
    EXPECT_EQ(coverage.undrawn.at("china"), (Named{{"X_1", "china/warning.json"}}));
}

}  // namespace
}  // namespace tools
