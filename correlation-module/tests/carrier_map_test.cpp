// The carrier map's layout, names, hit tests, marks, band selection and stage positions.
#include <correlation-module/carrier_map.h>

#include <gtest/gtest.h>

#include <cmath>

namespace fluctor {
namespace {

// Takes the gap in millimetres and passes it on in metres, the same for both directions. The
// reference of -1, -1 leaves the map not orientated. Attach comes before Load so that the drawing
// area is known when the grid arrives. No frame offset and no repaint callback are given.
CCarrierMap MapOf(int rows, int columns, double gapMm, MapRect drawing = {0, 0, 254, 160}) {
    CCarrierMap map;
    map.Attach(drawing, {}, {});
    map.Load({rows, columns, gapMm / 1000, gapMm / 1000, -1, -1});
    return map;
}

// The drawing is 200 wide and 100 high, so the height sets the size of the square.
TEST(CarrierMapLayout, OneChamberIsTheLargestSquareInTheMiddle) {
    const CCarrierMap map = MapOf(1, 1, 9, {10, 20, 210, 120});
    EXPECT_EQ(map.ChamberSize(), 75);
    const MapRect r = map.ChamberRect(0);
    EXPECT_EQ(r.width(), 75);
    // An odd width of 75 cannot sit exactly in the middle: the square runs from 73 to 148, and 221
    // / 2 rounds down to 110.
    EXPECT_EQ((r.left + r.right) / 2, 110);
    EXPECT_EQ((r.top + r.bottom) / 2, 70);
}

TEST(CarrierMapLayout, PlateOfNinetySixAtNineMillimetres) {
    const CCarrierMap map = MapOf(8, 12, 9);
    // The millimetre gaps are equal, yet the pitches differ by a pixel, as each direction is
    // fitted to its own side of the drawing.
    EXPECT_EQ(map.ColumnPitch(), 19);
    EXPECT_EQ(map.RowPitch(), 18);
    EXPECT_EQ(map.ChamberSize(), 15);
    EXPECT_EQ(map.ColumnLabelStep(), 1);
    EXPECT_EQ(map.RowLabelStep(), 1);
    // Centred: (254 - 11 * 19) / 2 = 22, (160 - 7 * 18) / 2 = 17.
    EXPECT_EQ(map.ChamberCentrePixels(0), (MapPoint{22, 17}));
    // Chambers are numbered row by row: 95 = 7 * 12 + 11, the last row and column.
    EXPECT_EQ(map.ChamberCentrePixels(95), (MapPoint{22 + 11 * 19, 17 + 7 * 18}));
    // The 7 is half the chamber size, 15 / 2 rounded down, so labels start from the edge of the
    // outer squares and not from their centres.
    EXPECT_EQ(map.LeftLabelX(), 22 - 7 - 10);
    EXPECT_EQ(map.BottomLabelY(), 17 + 7 * 18 + 7 + 14);
}

TEST(CarrierMapLayout, CloseChambersLabelEverySecondOneAndKeepTheSmallestSize) {
    // Twice the rows and columns in the same drawing at half the distance, too close for a label
    // at each one.
    const CCarrierMap map = MapOf(16, 24, 4.5);
    EXPECT_EQ(map.ColumnLabelStep(), 2);
    EXPECT_EQ(map.RowLabelStep(), 2);
    EXPECT_EQ(map.ChamberSize(), 8);
}

TEST(CarrierMapLayout, HostileGridsLoadEmpty) {
    // 2^30 * 4 is 2^32, which wraps to 0 in 32 bits, so the product must not be formed carelessly.
    // 10000 * 10000 is simply too many. Zero and negative counts are refused in either direction.
    struct Case {
        int rows, columns;
    } const cases[] = {{0, 4}, {-3, 4}, {1 << 30, 4}, {10000, 10000}, {4, -1}};
    for (const Case& c : cases) {
        const CCarrierMap map = MapOf(c.rows, c.columns, 9);
        EXPECT_EQ(map.ChamberCount(), 0) << c.rows << " x " << c.columns;
        EXPECT_EQ(map.HitTest(100, 80), -1);
        EXPECT_EQ(map.ChamberName(0), "");
    }
    // Large but still accepted, so the limit on the count lies somewhere from 100000 up to below
    // 100000000.
    EXPECT_EQ(MapOf(100, 1000, 9).ChamberCount(), 100000);
    // A distance far beyond any pixel count: the pitch is the one the count allows.
    const CCarrierMap far = MapOf(8, 12, 1e300);
    EXPECT_EQ(far.ColumnPitch(), 19);
    EXPECT_EQ(far.RowPitch(), 18);
}

// The index is split by the number of columns: 13 = 1 * 12 + 1 is row B, column 2, and 383 = 15 *
// 24 + 23 is P - 24. With 20 rows the letters give way to numbers, so 66 = 16 * 4 + 2 is "17 - 3".
// Indexes outside the grid, such as 96 of 96, give an empty name.
TEST(CarrierMapNames, LettersUpToSixteenRowsNumbersBeyond) {
    struct Case {
        int rows, columns, index;
        const char* name;
    } const cases[] = {
        {8, 12, 0, "A - 1"},           {8, 12, 13, "B - 2"}, {16, 24, 383, "P - 24"},
        {20, 4, 16 * 4 + 2, "17 - 3"}, {8, 12, 96, ""},      {8, 12, -1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MapOf(c.rows, c.columns, 9).ChamberName(c.index), c.name) << c.index;
}

TEST(CarrierMapHitTest, InsideASquareOnlyAndWithTheFrameOffset) {
    CCarrierMap map;
    map.Attach({0, 0, 254, 160}, {5, 7}, {});
    map.Load({8, 12, 0.009, 0.009, -1, -1});
    const MapRect b2 = map.ChamberRect(13);
    // Mouse positions lack the frame offset and the map adds it, so the test subtracts 5 and 7 to
    // reach a given pixel.
    EXPECT_EQ(map.HitTest(b2.left - 5, b2.top - 7), 13);
    // Right and bottom are exclusive: the last pixel that belongs to the square is one less.
    EXPECT_EQ(map.HitTest(b2.right - 1 - 5, b2.bottom - 1 - 7), 13);
    EXPECT_EQ(map.HitTest(b2.right - 5, b2.top - 7), -1); // the gap between squares
    EXPECT_EQ(map.NameAt(b2.left - 5, b2.top - 7), "B - 2");
    EXPECT_EQ(map.HitTest(-100, -100), -1);
}

TEST(CarrierMapStage, ReferenceOrCentredOnTheOrigin) {
    CCarrierMap map = MapOf(2, 2, 10);
    EXPECT_FALSE(map.IsOrientated());
    double x = 0, y = 0;
    // Without a reference the grid is centred on the origin, so two chambers 10 mm apart lie at -5
    // and 5. The first row has the larger y.
    map.ChamberCentre(0, x, y);
    EXPECT_DOUBLE_EQ(x, -5);
    EXPECT_DOUBLE_EQ(y, 5);
    map.ChamberCentre(3, x, y);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, -5);

    // The reference is the centre of chamber 0 in metres, while centres come back in millimetres:
    // chamber 3 is at 12 + 10 = 22 and 30 - 10 = 20.
    map.SetReference(0.012, 0.030);
    EXPECT_TRUE(map.IsOrientated());
    map.ChamberCentre(3, x, y); // row 1, column 1: rows run towards smaller y
    EXPECT_DOUBLE_EQ(x, 22);
    EXPECT_DOUBLE_EQ(y, 20);
    EXPECT_EQ(map.NearestChamber(21, 21), 3);
    EXPECT_EQ(map.NearestChamber(17, 25), 0); // equally far from all four: the lowest index
    // Chamber 1 at (22, 30) is the closest, but a position this far off gives the first chamber
    // instead.
    EXPECT_EQ(map.NearestChamber(5000, 5000), 0);
}

TEST(CarrierMapMarks, CurrentMovesAndInvalidatesBothSquares) {
    std::vector<MapRect> repainted;
    CCarrierMap map;
    // The callback records every repaint. It holds a reference to the vector, which is therefore
    // declared before the map.
    map.Attach({0, 0, 254, 160}, {}, [&](const MapRect& r, bool) { repainted.push_back(r); });
    map.Load({8, 12, 0.009, 0.009, -1, -1});
    map.SetCurrent(5);
    map.SetCurrent(7);
    EXPECT_EQ(map.Mark(5), ChamberMark::None);
    EXPECT_EQ(map.Mark(7), ChamberMark::Current);
    EXPECT_EQ(map.Current(), 7);
    // The first call repaints only 5, as nothing was current before; the second repaints the old
    // square and then the new one. Attaching and loading repaint nothing through this callback.
    EXPECT_EQ(repainted,
              (std::vector<MapRect>{map.ChamberRect(5), map.ChamberRect(5), map.ChamberRect(7)}));
    map.MarkAll(true);
    EXPECT_TRUE(map.IsMarked(0) && map.IsMarked(95));
    map.MarkAll(false);
    // Clearing all takes the mark from 7 as well, although it had been the current chamber.
    EXPECT_FALSE(map.IsMarked(7));
}

TEST(CarrierMapBand, ClickTogglesOneChamberAndABandMarksWhatItHoldsWholly) {
    CCarrierMap map = MapOf(8, 12, 9);
    const MapRect b2 = map.ChamberRect(13);
    // A click: start and end on the same chamber.
    map.BeginBand(b2.left + 2, b2.top + 2);
    // The last argument chooses between marking and unmarking. A few pixels of movement inside one
    // square still count as a click, although such a band holds no square wholly.
    map.EndBand(b2.left + 4, b2.top + 3, true);
    for (int i = 0; i < map.ChamberCount(); ++i)
        EXPECT_EQ(map.IsMarked(i), i == 13) << i;
    map.BeginBand(b2.left + 2, b2.top + 2);
    map.EndBand(b2.left + 2, b2.top + 2, false);
    EXPECT_FALSE(map.IsMarked(13));

    // B-C, columns 2-4: from just above-left of B-2 to just below-right of C-4.
    const MapRect c4 = map.ChamberRect(2 * 12 + 3);
    // Starts one pixel outside the square, so it is a band and not a click on B-2.
    map.BeginBand(b2.left - 1, b2.top - 1);
    map.TrackBand(c4.right, c4.bottom);
    EXPECT_EQ(map.BandRect(), (MapRect{b2.left - 1, b2.top - 1, c4.right, c4.bottom}));
    map.EndBand(c4.right, c4.bottom, true);
    // Ending the band empties its rectangle, so nothing of it is left to draw.
    EXPECT_EQ(map.BandRect(), MapRect{});
    int marked = 0;
    for (int i = 0; i < map.ChamberCount(); ++i)
        marked += map.IsMarked(i);
    // Two rows of three columns: 13 to 15 and 25 to 27. The corners are checked one by one below.
    EXPECT_EQ(marked, 6);
    EXPECT_TRUE(map.IsMarked(13) && map.IsMarked(15) && map.IsMarked(25) && map.IsMarked(27));

    // A band that cuts through C-4's square leaves it; the band drawn backwards works alike.
    map.MarkAll(false);
    // Starts three pixels inside C-4, so that square is cut. The end point lies up and to the
    // left, exactly on the corner of B-2, which still counts as wholly held.
    map.BeginBand(c4.right - 3, c4.bottom - 3);
    map.EndBand(b2.left, b2.top, true);
    EXPECT_TRUE(map.IsMarked(13));
    EXPECT_FALSE(map.IsMarked(27));
}

} // namespace
} // namespace fluctor
