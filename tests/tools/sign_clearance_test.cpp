#include "tools/sign_clearance.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

namespace fs = std::filesystem;

const fs::path kDrawings = fs::path(SIGNQUIZ_FIXTURES) / "drawings";

TEST(SignClearance, SymbolIsJudgedAgainstTheFaceOfItsTemplates) {
    struct Case {
        const char* file;
        std::vector<std::string> faults;  // a part of each expected line, in order; none when clear
    };
    const Case cases[] = {
        {"clear_of_ring.svg", {}},
        {"touching_ring.svg", {"on the right, the symbol runs 11 px into the border of es-disc (near x 560, y 2"}},
        {"near_ring.svg", {"on the right, the symbol comes within 2 px of the border of es-disc (near x 5"}},
        // The bar crosses the ring as the sign's own part; the symbol under it stays clear.
        {"under_bar.svg", {}},
        // The plate's lettering is held to the plate's frame, the disc's symbol to the disc's ring.
        {"plate_lettering.svg", {"at the bottom, the symbol comes within 0 px of the border of es-plate"}},
        // A ring open at its centre bounds the plate under it: the corners are not the field.
        {"ring_on_plate.svg",
         {"on the right, the symbol runs 24 px into the border of es-square-plate",
          "on the right, the symbol runs 14 px into the border of es-open-ring"}},
        // A country's own pictogram (prefixed, drawn in -100..100) is symbol, held to the ring.
        {"country_pictogram.svg", {"on the right, the symbol runs 12 px into the border of es-disc"}},
        {"own_shape.svg", {"draws its own sign shape: it uses no country template"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::string> faults = clearanceFaults(kDrawings / c.file, 200, 4);
        std::string all;
        for (const std::string& fault : faults) all += "\n" + fault;
        ASSERT_EQ(faults.size(), c.faults.size()) << all;
        for (size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}

}  // namespace
}  // namespace tools
