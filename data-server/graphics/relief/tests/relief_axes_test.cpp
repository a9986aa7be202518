// The relief's axes: the screen line's distances, where each axis lies for the angles, labels
// kept apart within one draw, titles that would leave the picture, the markers, and the one-label
// intensity axis.
#include <data-server/graphics/relief/line2d.h>
#include <data-server/graphics/relief/pseudo3d_renderer.h>
#include <data-server/graphics/relief/relief_axes_p.h>
#include <data-server/graphics/relief/tests/relief_test_axes.h>

#include <data-server/printing/chart/diagram_axis.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <vector>

namespace ostra {
namespace {

using relief_internal::PlaceReliefAxis;
using relief_internal::ReliefAxisPlace;
using relief_internal::ScreenPoint;

constexpr int kAxesSide = 256;
constexpr QSize kPicture(640, 480);

std::vector<std::uint8_t> Ramp() {
    std::vector<std::uint8_t> plane(std::size_t(kAxesSide) * kAxesSide);
    for (int y = 0; y < kAxesSide; ++y)
        for (int x = 0; x < kAxesSide; ++x)
            plane[std::size_t(y) * kAxesSide + std::size_t(x)] = std::uint8_t((x + y) / 2);
    return plane;
}

// A renderer with its three axes, drawn once at the angles so that its projection and its axes'
// fonts are those of a draw.
void DrawOnce(CPseudo3dRenderer& renderer, double rotation, double tilt, QSize size = kPicture) {
    test_support::AddTitledAxes(renderer);
    ASSERT_TRUE(renderer.SetRotation(true, rotation));
    ASSERT_TRUE(renderer.SetTilt(true, tilt));
    const std::vector<std::uint8_t> plane = Ramp();
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    ASSERT_TRUE(renderer.Draw(&painter, QRect(QPoint(), size), QRect(0, 0, kAxesSide, kAxesSide),
                              plane.data(), kAxesSide, kAxesSide, kAxesSide, -1, -1, -1, true));
}

QImage White(QSize size = kPicture) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

ScreenPoint Screen(const CReliefProjection& p, const std::array<double, 3>& v) {
    return {p.ScreenX(v[0], v[1], v[2]), p.ScreenY(v[0], v[1], v[2])};
}

TEST(ReliefLine, MeasuresSignedDistancesExtentsAndItsNormal) {
    const CLine2d horizontal(0, 0, 10, 0);
    EXPECT_FALSE(horizontal.IsDegenerate());
    EXPECT_DOUBLE_EQ(horizontal.Distance(3, 4), -4);
    EXPECT_DOUBLE_EQ(horizontal.Distance(3, -2), 2);
    EXPECT_DOUBLE_EQ(horizontal.MaxDistance({0, -3, 5, 2}), 3);
    EXPECT_DOUBLE_EQ(horizontal.Extent({0, -3, 5, 2}), 5);
    double x = 1, y = 1;
    horizontal.Normal(2, &x, &y);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, -2);
    // A slanted line: its distances are Euclidean.
    const CLine2d slanted(0, 0, 3, 4);
    EXPECT_NEAR(std::fabs(slanted.Distance(4, -3)), 5, 1e-12);
    // Both ends on one point: distances from that point.
    const CLine2d point(5, 5, 5, 5);
    EXPECT_TRUE(point.IsDegenerate());
    EXPECT_DOUBLE_EQ(point.Distance(8, 9), 5);
    EXPECT_DOUBLE_EQ(point.MaxDistance({5, 5, 8, 9}), 5);
}

TEST(ReliefAxes, XAndYLieOnTheFrontEdgesAndTheIntensityAxisOnACorner) {
    struct Case {
        double rotation;
        double yEdgeOfX, xEdgeOfY, cornerX, cornerY;
        bool intensityRight;
    };
    for (const Case c : {// Level x edges at rotation 0: the left one; the y direction level too.
                         Case{0, 0, 0, kAxesSide, 0, true},
                         // The leftmost corner (x0, y0) is not the higher one.
                         Case{30, 0, kAxesSide, 0, 0, false},
                         // The leftmost corner (x0, y1) lies higher: the rightmost one.
                         Case{-30, 0, 0, kAxesSide, 0, true}}) {
        SCOPED_TRACE(c.rotation);
        CPseudo3dRenderer renderer;
        DrawOnce(renderer, c.rotation, 20);
        const CReliefProjection& p = *renderer.Projection();
        EXPECT_EQ(PlaceReliefAxis(p, 1).edgeY, c.yEdgeOfX);
        EXPECT_EQ(PlaceReliefAxis(p, 2).edgeX, c.xEdgeOfY);
        const ReliefAxisPlace intensity = PlaceReliefAxis(p, 3);
        EXPECT_EQ(intensity.edgeX, c.cornerX);
        EXPECT_EQ(intensity.edgeY, c.cornerY);
        EXPECT_EQ(intensity.labelsRight, c.intensityRight);
    }
    // At rotation 0 the X labels lie below the front edge.
    CPseudo3dRenderer renderer;
    DrawOnce(renderer, 0, 20);
    QImage image = White();
    QPainter painter(&image);
    ReliefAxisDrawn drawn;
    ASSERT_TRUE(renderer.DrawAxis(painter, 1, {0, 0, 640, 480}, nullptr, 10, true, &drawn));
    ASSERT_GE(drawn.labels.size(), 3u);
    const double edge = renderer.Projection()->ScreenY(0, 0, 0);
    for (const QRect& label : drawn.labels)
        EXPECT_GT(label.top(), edge);
}

TEST(ReliefAxes, ALabelThatMeetsAnEarlierOneIsNeitherDrawnNorCounted) {
    QImage image = White(QSize(200, 100));
    QPainter painter(&image);
    painter.setFont(platform::CreateStandardFont("MS Sans Serif", 10));
    QRegion region;
    std::int32_t count = 0;
    ASSERT_TRUE(CPseudo3dRenderer::DrawLabel(painter, &region, QRect(10, 10, 40, 20), "12", count));
    ASSERT_TRUE(CPseudo3dRenderer::DrawLabel(painter, &region, QRect(45, 25, 40, 20), "88", count));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(CPseudo3dRenderer::DrawLabel(painter, &region, QRect(100, 10, 40, 20), "5", count));
    EXPECT_EQ(count, 2);
    // Without a region every label is drawn.
    ASSERT_TRUE(CPseudo3dRenderer::DrawLabel(painter, nullptr, QRect(10, 10, 40, 20), "7", count));
    EXPECT_EQ(count, 3);
    painter.end();
    int inked = 0;
    for (int y = 30; y < 45; ++y)
        for (int x = 52; x < 85; ++x)
            inked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_EQ(inked, 0) << "the skipped label left no pixel";
}

bool AnyOverlap(const std::vector<QRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (rects[i].intersects(rects[j]))
                return true;
    return false;
}

TEST(ReliefAxes, TheThreeAxesOfOneDrawKeepTheirLabelsApart) {
    // A small picture crowds the labels of the three axes into each other.
    const QSize small(360, 270);
    CPseudo3dRenderer renderer;
    DrawOnce(renderer, 30, 20, small);
    const auto labels = [&](bool shared) {
        QImage image = White(small);
        QPainter painter(&image);
        QRegion region;
        std::vector<QRect> all;
        for (std::int32_t kind = 1; kind <= 3; ++kind) {
            QRegion own;
            ReliefAxisDrawn drawn;
            (void)renderer.DrawAxis(painter, kind, {0, 0, small.width(), small.height()},
                                    shared ? &region : &own, 14, true, &drawn);
            all.insert(all.end(), drawn.labels.begin(), drawn.labels.end());
        }
        return all;
    };
    const std::vector<QRect> apart = labels(true);
    EXPECT_GE(apart.size(), 4u);
    EXPECT_FALSE(AnyOverlap(apart));
    EXPECT_TRUE(AnyOverlap(labels(false))) << "without the shared region they would meet";
}

TEST(ReliefAxes, ATitleThatWouldLeaveThePictureStandsBesideTheHigherEnd) {
    CPseudo3dRenderer renderer;
    DrawOnce(renderer, 30, 20);
    const CReliefProjection& p = *renderer.Projection();
    QImage image = White();
    QPainter painter(&image);
    const QSize title = platform::MeasureTextExtent(renderer.XAxis()->CreateTitleFont(), "x ");
    // In the picture the X title stands below the middle of the front edge; a work rectangle
    // that cannot hold it there sends it beside the edge's higher end, two title heights above.
    ReliefAxisDrawn inside, outside;
    ASSERT_TRUE(renderer.DrawAxis(painter, 1, {0, 0, 640, 480}, nullptr, 10, true, &inside));
    ASSERT_TRUE(renderer.DrawAxis(painter, 1, {0, 0, 50, 50}, nullptr, 10, true, &outside));
    const ReliefAxisPlace place = PlaceReliefAxis(p, 1);
    const ScreenPoint a = Screen(p, place.from), b = Screen(p, place.to);
    const ScreenPoint higher = a.y < b.y ? a : b;
    const int expectedLeft = place.labelsRight ? int(higher.x) + title.height()
                                               : int(higher.x) - title.height() - title.width();
    EXPECT_EQ(outside.title.topLeft(), QPoint(expectedLeft, int(higher.y - 2.0 * title.height())));
    EXPECT_GT(inside.title.top(), std::max(a.y, b.y) - title.height());
    EXPECT_TRUE(QRect(0, 0, 640, 480).contains(inside.title));
}

TEST(ReliefAxes, AnXMarkerIsARedLineFromOneToThreeAndAHalfTicksBeyondTheAxis) {
    CPseudo3dRenderer renderer;
    DrawOnce(renderer, 0, 20);
    renderer.SetAxisMarker(0, true, 100);
    const CReliefProjection& p = *renderer.Projection();
    QImage image = White();
    {
        QPainter painter(&image);
        ASSERT_TRUE(renderer.DrawAxis(painter, 1, {0, 0, 640, 480}, nullptr, 10, true));
    }
    // Rotation 0: the marker runs straight down from the front edge at x = 100.
    const double x = p.ScreenX(100, 0, 0);
    const double unit = p.UnitLengthY();
    const double near = p.ScreenY(100, -10 / unit, 0);
    const double far = p.ScreenY(100, -35 / unit, 0);
    int red = 0, astray = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            if ((image.pixel(px, py) & 0xFFFFFF) == 0xFF0000) {
                ++red;
                astray += std::fabs(px - x) > 2.5 || py < near - 2 || py > far + 2;
            }
    EXPECT_GE(red, 3 * 23);
    EXPECT_EQ(astray, 0);
}

TEST(ReliefAxes, AnIntensityAxisWithOneLabelShowsItsLastTicksLabelAtItsTop) {
    // The last tick (250) well below the axis' top (286.72).
    CPseudo3dRenderer renderer;
    renderer.SetHeightPercent(100);
    ASSERT_TRUE(renderer.SetIntensityScale(1.12));
    DrawOnce(renderer, 30, 20, QSize(640, 900));
    const CReliefProjection& p = *renderer.Projection();
    QImage image = White(QSize(640, 900));
    QPainter painter(&image);
    ReliefAxisDrawn all;
    ASSERT_TRUE(renderer.DrawAxis(painter, 3, {0, 0, 640, 900}, nullptr, 10, true, &all));
    ASSERT_GE(all.labels.size(), 3u);
    // Labels of other axes taking everything below the last tick's label leave that one alone.
    const QRect last = all.labels.back();
    QRegion region(QRect(-10000, last.bottom() + 1, 20000, 20000));
    ReliefAxisDrawn one;
    ASSERT_TRUE(renderer.DrawAxis(painter, 3, {0, 0, 640, 900}, &region, 10, true, &one));
    ASSERT_EQ(one.count, 2);
    ASSERT_EQ(one.labels.size(), 2u);
    const double top = Screen(p, PlaceReliefAxis(p, 3).to).y;
    EXPECT_NEAR(one.labels[1].center().y(), top, one.labels[1].height());
    EXPECT_LT(one.labels[1].bottom(), one.labels[0].top());
}

} // namespace
} // namespace ostra
