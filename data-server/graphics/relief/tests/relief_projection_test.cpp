// The relief's projection: the angles' effect on the screen, the fit into the viewport, refused
// values, the inverse, and its records.
#include <data-server/graphics/relief/relief_projection.h>

#include <data-server/core/property_archive.h>

#include <gtest/gtest.h>

#include <QRectF>

#include <cmath>
#include <limits>
#include <random>

namespace ostra {
namespace {

// The viewport is 400 by 300, so its centre, (200, 150), is what the centring check further down
// expects. The setters are checked with EXPECT because googletest's ASSERT macros cannot be used
// in a function that returns a value.
CReliefProjection Box(double tilt, double rotation, double xMax = 256, double yMax = 256,
                      double zMax = 256) {
    CReliefProjection p;
    EXPECT_TRUE(p.SetViewport({0, 0, 400, 300}));
    EXPECT_TRUE(p.SetRangeX(0, xMax));
    EXPECT_TRUE(p.SetRangeY(0, yMax));
    EXPECT_TRUE(p.SetRangeZ(0, zMax));
    p.SetTilt(tilt);
    p.SetRotation(rotation);
    return p;
}

// The screen rectangle the box 0 ... x, 0 ... y, 0 ... z projects onto.
QRectF Projected(const CReliefProjection& p, double xMax, double yMax, double zMax) {
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    // Screen positions are linear in x, y and z, so the extremes lie at corners and eight points
    // are enough. The bits of c choose the far end of each axis: c = 5 is x and z at their maximum
    // with y at 0.
    for (int c = 0; c < 8; ++c) {
        const double x = (c & 1) ? xMax : 0, y = (c & 2) ? yMax : 0, z = (c & 4) ? zMax : 0;
        minX = std::min(minX, p.ScreenX(x, y, z));
        maxX = std::max(maxX, p.ScreenX(x, y, z));
        minY = std::min(minY, p.ScreenY(x, y, z));
        maxY = std::max(maxY, p.ScreenY(x, y, z));
    }
    // Screen y grows downward, so the smallest y is the rectangle's top.
    return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

TEST(ReliefProjection, TheTiltDecidesWhatMovesTheScreenY) {
    // Straight down, z leaves the screen y alone; from the side, only z moves it.
    const CReliefProjection top = Box(90, 30);
    EXPECT_NEAR(top.ScreenY(10, 20, 0), top.ScreenY(10, 20, 250), 1e-9);
    // A projection that put everything on one line would pass the check above, so this one demands
    // that y still moves the point by more than 10 pixels.
    EXPECT_GT(std::fabs(top.ScreenY(10, 20, 0) - top.ScreenY(10, 200, 0)), 10);
    const CReliefProjection side = Box(0, 30);
    EXPECT_NEAR(side.ScreenY(0, 0, 100), side.ScreenY(250, 200, 100), 1e-9);
    EXPECT_GT(side.ScreenY(0, 0, 0) - side.ScreenY(0, 0, 100), 10);
    // Screen x never depends on z.
    EXPECT_DOUBLE_EQ(side.ScreenX(5, 6, 0), side.ScreenX(5, 6, 255));
}

TEST(ReliefProjection, RotationZeroShowsXAlongTheScreenAndFartherRowsHigher) {
    const CReliefProjection p = Box(20, 0);
    // This is the number of pixels one data unit of x covers. The loop checks that it holds across
    // the whole range and for other values of y and z.
    const double unit = p.ScreenX(1, 0, 0) - p.ScreenX(0, 0, 0);
    EXPECT_GT(unit, 0);
    for (const double x : {0.0, 100.0, 256.0})
        EXPECT_NEAR(p.ScreenX(x, 77, 13) - p.ScreenX(0, 77, 13), unit * x, 1e-9) << x;
    EXPECT_LT(p.ScreenY(10, 200, 0), p.ScreenY(10, 20, 0));
    // A smaller depth means farther away, in step with the farther row being higher on the screen.
    EXPECT_LT(p.Depth(10, 200, 0), p.Depth(10, 20, 0));
    // Higher samples lie higher on the screen.
    EXPECT_LT(p.ScreenY(10, 20, 200), p.ScreenY(10, 20, 0));
    EXPECT_NEAR(p.UnitLengthX(), unit, 1e-12);
}

TEST(ReliefProjection, ABoxTwiceAsWideAsHighFillsA200By100ViewportExactly) {
    CReliefProjection p;
    // The four numbers are left, top, right and bottom edges, not a width and height, which makes
    // the area 200 by 100.
    ASSERT_TRUE(p.SetViewport({10, 20, 210, 120}));
    ASSERT_TRUE(p.SetRangeX(0, 2));
    ASSERT_TRUE(p.SetRangeY(0, 1));
    ASSERT_TRUE(p.SetRangeZ(0, 1));
    p.SetRotation(0);
    // From straight above, the box shows its 2 by 1 base and z adds nothing. The shape matches the
    // viewport, so all four edges are touched at once.
    p.SetTilt(90);
    const QRectF fitted = Projected(p, 2, 1, 1);
    EXPECT_NEAR(fitted.left(), 10, 1e-9);
    EXPECT_NEAR(fitted.right(), 210, 1e-9);
    EXPECT_NEAR(fitted.top(), 20, 1e-9);
    EXPECT_NEAR(fitted.bottom(), 120, 1e-9);
    // The default angles centre the box and fill the viewport in its larger extent.
    const CReliefProjection d = Box(20, 30);
    const QRectF box = Projected(d, 256, 256, 256);
    EXPECT_NEAR(box.center().x(), 200, 1e-9);
    EXPECT_NEAR(box.center().y(), 150, 1e-9);
    // One factor scales both directions, so as a rule just one extent reaches the viewport's edge
    // and the other falls short.
    EXPECT_TRUE(std::fabs(box.width() - 400) < 1e-9 || std::fabs(box.height() - 300) < 1e-9);
    // Row 0 lies at the front, lowest on the screen; the last row at the back.
    EXPECT_GT(d.ScreenY(128, 0, 0), d.ScreenY(128, 255, 0));
}

TEST(ReliefProjection, RefusedValuesKeepTheMatrix) {
    CReliefProjection p = Box(20, 30);
    const CReliefProjection::Matrix before = p.Forward();
    // Together with the last check of this test, this places the smallest accepted scale above
    // 1e-21 and no higher than 1e-20.
    EXPECT_FALSE(p.SetScales(1, 1e-21, 1));
    EXPECT_FALSE(p.SetRangeX(5, 5));
    EXPECT_FALSE(p.SetRangeZ(std::numeric_limits<double>::quiet_NaN(), 1));
    EXPECT_FALSE(p.SetViewport({0, 0, 0, 10}));
    // The comparison is exact, so a refused call must leave the matrix untouched to the last bit.
    EXPECT_EQ(p.Forward(), before);
    EXPECT_TRUE(p.SetScales(1e-20, 1, 1));
}

TEST(ReliefProjection, TheInverseMapsTheScreenBackToTheData) {
    // The fixed seed repeats the same angles and points in each run, so a failing round can be
    // reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> angle(0, 90), turn(-180, 180), coordinate(0, 256);
    for (int round = 0; round < 20; ++round) {
        CReliefProjection p = Box(angle(random), turn(random));
        ASSERT_TRUE(p.SetScales(0.7, 1.4, 0.3));
        const double x = coordinate(random), y = coordinate(random), z = coordinate(random);
        // Depth stands in the middle because the inverse takes its inputs in the order screen x,
        // depth, screen y. Screen x and y alone would not determine a point in three dimensions.
        const std::array<double, 3> screen{p.ScreenX(x, y, z), p.Depth(x, y, z),
                                           p.ScreenY(x, y, z)};
        const auto& inv = p.Inverse();
        const auto& off = p.InverseOffsets();
        const std::array<double, 3> data{x, y, z};
        for (std::size_t i = 0; i < 3; ++i) {
            // Row i of the inverse times the screen vector, plus offset i, gives back data
            // coordinate i.
            const double back =
                inv[i][0] * screen[0] + inv[i][1] * screen[1] + inv[i][2] * screen[2] + off[i];
            EXPECT_NEAR(back, data[i], 1e-9) << round << " " << i;
        }
    }
}

TEST(ReliefProjection, ItsRecordsReadBackAndForeignValuesTakeTheDefaults) {
    CReliefProjection p = Box(33, -47, 100, 60, 256);
    ASSERT_TRUE(p.SetScales(2, 0.5, 0.25));
    CPropertyArchive out;
    out.SetStoring();
    ASSERT_TRUE(p.Serialize(out));
    const std::vector<std::uint8_t> bytes = out.GetBufferCopy();
    // The record holds four integers at 12 bytes and 35 doubles at 16 bytes, 608 bytes in all.
    // Adding or dropping a stored value changes this size.
    EXPECT_EQ(bytes.size(), 4u * 12 + 35u * 16);
    CPropertyArchive in;
    ASSERT_TRUE(in.AttachCopy(bytes.data(), bytes.size()));
    in.SetLoading();
    CReliefProjection read;
    ASSERT_TRUE(read.Serialize(in));
    CPropertyArchive again;
    again.SetStoring();
    ASSERT_TRUE(read.Serialize(again));
    // Storing the loaded object again and comparing bytes covers each stored value, including
    // those without an accessor used here.
    EXPECT_EQ(again.GetBufferCopy(), bytes);

    // A tilt that is no number and a reversed range, as another program might write them.
    CPropertyArchive hostile;
    hostile.SetStoring();
    // All four integers are zero, which describes an empty viewport. Loading must replace it, as
    // the check on Viewport shows.
    std::int32_t edge = 0;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(hostile.ExchangeLongBinary(edge));
    double value = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(hostile.ExchangeDoubleBinary(value));
    for (int i = 1; i < 35; ++i) {
        // The third double is 5 and those after it are -3, which puts the start of the x range
        // above its end.
        value = i == 2 ? 5.0 : -3.0;
        ASSERT_TRUE(hostile.ExchangeDoubleBinary(value));
    }
    const std::vector<std::uint8_t> foreign = hostile.GetBufferCopy();
    CPropertyArchive load;
    ASSERT_TRUE(load.AttachCopy(foreign.data(), foreign.size()));
    load.SetLoading();
    CReliefProjection taken;
    // Loading succeeds although the values are unusable: the records are complete, and the
    // projection takes usable values in place of the bad ones.
    EXPECT_TRUE(taken.Serialize(load));
    EXPECT_DOUBLE_EQ(taken.Tilt(), CReliefProjection::kDefaultTilt);
    EXPECT_FALSE(taken.Viewport().IsEmpty());
    EXPECT_LT(taken.RangeMin(0), taken.RangeMax(0));
    EXPECT_TRUE(std::isfinite(taken.ScreenX(1, 2, 3)) && std::isfinite(taken.ScreenY(1, 2, 3)));
}

} // namespace
} // namespace ostra
