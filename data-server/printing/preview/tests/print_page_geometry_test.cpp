// The preview sheet's geometry: the fit into the window and the printable area on the screen.
#include <data-server/printing/preview/print_page_geometry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

void ExpectRect(const ClipRect& r, std::int32_t l, std::int32_t t, std::int32_t rr, std::int32_t b,
                const char* what) {
    EXPECT_EQ(r.left, l) << what;
    EXPECT_EQ(r.top, t) << what;
    EXPECT_EQ(r.right, rr) << what;
    EXPECT_EQ(r.bottom, b) << what;
}

TEST(PrintPageGeometry, TheSheetFitsTheClientKeepingItsProportions) {
    struct Case {
        const char* name;
        PrinterPage printer;
        std::int32_t screen[4];
        std::int32_t printable[4];
        std::int32_t printableScreen[4];
    };
    // A4 at 300 dpi with a printable area 40 and 60 pixels in, in a client of 816 x 616 at
    // 96 dpi: the portrait sheet is limited by the height, the landscape one by the width.
    const Case cases[] = {
        {"portrait",
         {2480, 3508, 2400, 3388, 40, 60, 300, 300},
         {8, 8, 435, 611},
         {40, 60, 2440, 3448},
         {14, 18, 428, 600}},
        {"landscape",
         {3508, 2480, 3388, 2400, 60, 40, 300, 300},
         {8, 8, 811, 577},
         {60, 40, 3448, 2440},
         {21, 17, 797, 567}},
    };
    for (const Case& c : cases) {
        const std::optional<PrintPageGeometry> g =
            CalcPrintPageGeometry(c.printer, 816, 616, 96, 96);
        ASSERT_TRUE(g) << c.name;
        ExpectRect(g->page, 0, 0, c.printer.physicalWidth, c.printer.physicalHeight, c.name);
        ExpectRect(g->pageScreen, c.screen[0], c.screen[1], c.screen[2], c.screen[3], c.name);
        ExpectRect(g->printable, c.printable[0], c.printable[1], c.printable[2], c.printable[3],
                   c.name);
        ExpectRect(g->printableScreen, c.printableScreen[0], c.printableScreen[1],
                   c.printableScreen[2], c.printableScreen[3], c.name);
    }
}

TEST(PrintPageGeometry, ProductsOfLargePagesDoNotOverflow) {
    // 20 million pixels across: the screen height × area width exceeds 32 bits.
    const PrinterPage huge{20000000, 10000000, 20000000, 10000000, 0, 0, 300, 300};
    const std::optional<PrintPageGeometry> g = CalcPrintPageGeometry(huge, 816, 616, 96, 96);
    ASSERT_TRUE(g);
    ExpectRect(g->pageScreen, 8, 8, 811, 411, "huge");
}

TEST(PrintPageGeometry, APrinterThatCannotTellItsPageGivesNoSheet) {
    EXPECT_FALSE(CalcPrintPageGeometry({0, 0, 0, 0, 0, 0, 300, 300}, 816, 616, 96, 96));
    EXPECT_FALSE(CalcPrintPageGeometry({2480, 3508, 2400, 3388, 0, 0, 0, 300}, 816, 616, 96, 96));
}

TEST(PrintPageGeometry, PointsMapBetweenSheetAndScreenTruncatingTowardZero) {
    EXPECT_EQ(MapCoordinate(1.0, 0, 3, 0, 2), 0);   // 0.67
    EXPECT_EQ(MapCoordinate(-1.0, 0, 3, 0, 2), 0);  // -0.67 toward zero
    EXPECT_EQ(MapCoordinate(7.0, 5, 5, 0, 100), 5); // empty source range
    const PrintPageGeometry g =
        *CalcPrintPageGeometry({2480, 3508, 2400, 3388, 40, 60, 300, 300}, 816, 616, 96, 96);
    const PagePoint corner = PageToScreen(g, 2480, 3508);
    EXPECT_EQ(corner.x, 435);
    EXPECT_EQ(corner.y, 611);
    const PagePoint back = ScreenToPage(g, 435, 611);
    EXPECT_EQ(back.x, 2480);
    EXPECT_EQ(back.y, 3508);
}

} // namespace
} // namespace ostra
