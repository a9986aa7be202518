// The zoom view on the plain state of the bars and the real painter, offscreen: mouse zoom by
// click and Ctrl+wheel, the zoom bar's slider and fit button, the tools that mouse zoom ends,
// the zoom bar's toggle, and the keys.
#include <data-server/views/ui/recording_image_view.h>
#include <data-server/views/ui/recording_view_factory.h>
#include <data-server/views/ui/view_frame.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/views/tests/fake_view_owner.h>
#include <data-server/views/ui/tests/fake_view_frame.h>

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include <vector>

namespace ostra {
namespace {

using test_support::FakeViewOwner;

using ZoomViewFrame = test_support::FakeViewFrame;

// At exponent 1 the picture is 256 by 128 and fits the 300 by 250 view; at exponent 2 it is 512 by
// 256 and exceeds it both ways. The wheel test depends on this size.
constexpr std::uint32_t kWidth = 128;
constexpr std::uint32_t kHeight = 64;

// Holds a view at exponent 0 with fit off. Zoom state lives in the display format, the zoom bar
// and the view's scroll model, so the tests set the first two together and compare all three.
class ZoomView : public ::testing::Test {
protected:
    void SetUp() override {
        // One channel of single-pixel checks: a zoomed pixel shows as a block.
        CImageContainer* image = m_owner.image.MakeImage(1, 1, 1, kHeight, kWidth);
        ASSERT_TRUE(image);
        std::vector<std::uint8_t> line(kWidth);
        // Pixel (0, 0) is 0 while (1, 0) and (0, 1) are 255. Direct neighbours differ, and the
        // block test relies on that to find the edge of a zoomed pixel.
        for (std::uint32_t y = 0; y < kHeight; ++y) {
            for (std::uint32_t x = 0; x < kWidth; ++x)
                line[x] = (x + y) % 2 ? 255 : 0;
            ASSERT_TRUE(image->WriteLine(0, 0, 0, y, kWidth, SampleType::k8Bit, line.data()));
        }
        m_factory.Register(3, [](std::int32_t type, QWidget* parent) -> CRecordingView* {
            return new CRecordingImageView(type, parent);
        });
        m_frame.resize(300, 250);
        m_view = dynamic_cast<CRecordingImageView*>(m_factory.Create(3, m_owner, &m_frame));
        ASSERT_TRUE(m_view);
        m_view->setGeometry(0, 0, 300, 250);
        m_frame.active = m_view;
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        // The format and the bar must agree before the layout is computed; the relayout then
        // brings the image rectangle and the scroll model up to date.
        Format().SetFitFlag(0);
        Format().SetZoomExponent(0);
        Bar().SetZoomStep(0);
        m_view->Relayout();
    }
    CDisplayFormat& Format() { return m_owner.painter.GetFormat(); }
    CZoomDialogBar& Bar() { return m_owner.bars.zoom; }
    // Sends a press and a release without modifier keys. The left button zooms in and the right
    // one out.
    void Click(Qt::MouseButton button, QPoint at) { QTest::mouseClick(m_view, button, {}, at); }

    testing::RegisteredFakeHost m_app;
    FakeViewOwner m_owner;
    ZoomViewFrame m_frame;
    CRecordingViewFactory m_factory;
    CRecordingImageView* m_view = nullptr;
};

TEST_F(ZoomView, AClickInMouseZoomModeStepsWithinItsRangeAndCentresTheClickedPoint) {
    struct Case {
        const char* what;
        std::int32_t exponent;
        Qt::MouseButton button;
        std::int32_t after;
    };
    // The first two rows change the exponent by one each way; the last two start at the limits 6
    // and -4 and must stay there. The centre is expected to move even when the exponent can't.
    const Case cases[] = {
        {"in", 0, Qt::LeftButton, 1},
        {"out", 1, Qt::RightButton, 0},
        {"in at the largest step", 6, Qt::LeftButton, 6},
        {"out at the smallest step", -4, Qt::RightButton, -4},
    };
    m_owner.mouseMode = kMouseZoomMode;
    for (const Case& c : cases) {
        Format().SetZoomExponent(c.exponent);
        Bar().SetZoomStep(c.exponent);
        m_view->Relayout();
        // Copied before the click, since the click lays the picture out again and the point has to
        // be relative to the old rectangle.
        const ClipRect shown = m_view->ImageRect();
        // A point a quarter into the picture's visible part.
        const QPoint at(shown.left + 10, shown.top + 6);
        // Image pixels per window pixel before the click: 1 at exponent 0, 0.5 at exponent 1 and
        // 16 at exponent -4. The offset (10, 6) therefore gives the centres (10, 6), (5, 3) and
        // (160, 96). At exponent 6 it gives 10/64 and 6/64, both cut to 0.
        const double scale = std::ldexp(1.0, -c.exponent);
        Click(c.button, at);
        EXPECT_EQ(Format().GetZoomExponent(), c.after) << c.what;
        EXPECT_EQ(Bar().GetZoomStep(), c.after) << c.what;
        EXPECT_EQ(m_view->ScrollModel().ZoomExponent(), c.after) << c.what;
        EXPECT_EQ(m_view->ScrollModel().CentreX(), static_cast<std::int64_t>(10 * scale)) << c.what;
        EXPECT_EQ(m_view->ScrollModel().CentreY(), static_cast<std::int64_t>(6 * scale)) << c.what;
    }
}

TEST_F(ZoomView, ClicksAtTheEdgesMapToTheNaturalSizeAndOutsideModeOrInFitDoNothing) {
    m_owner.mouseMode = kMouseZoomMode;
    ClipRect shown = m_view->ImageRect();
    // The right and bottom edges lie one past the last pixel, so at exponent 0 the point maps to
    // 128 and 64 rather than 127 and 63.
    Click(Qt::RightButton, QPoint(shown.right, shown.bottom));
    EXPECT_EQ(m_view->ScrollModel().CentreX(), kWidth) << "the right edge is W1, not clamped";
    EXPECT_EQ(m_view->ScrollModel().CentreY(), kHeight);

    // The right click above zoomed out, so both copies of the exponent go back to 0 for the checks
    // that follow.
    Format().SetZoomExponent(0);
    Bar().SetZoomStep(0);
    m_owner.mouseMode = 0;
    Click(Qt::LeftButton, QPoint(20, 20));
    EXPECT_EQ(Format().GetZoomExponent(), 0) << "not in mouse-zoom mode";

    m_owner.mouseMode = kMouseZoomMode;
    // Fit is held in two places, the bar's automatic button and the format's flag, and the test
    // sets both.
    Bar().SetAuto(true);
    Format().SetFitFlag(1);
    Click(Qt::LeftButton, QPoint(20, 20));
    EXPECT_EQ(Format().GetZoomExponent(), 0) << "fit to window";
    // The qualified name bypasses virtual dispatch and asks the zoom class's own version, which
    // gives no factor while the picture is fitted.
    EXPECT_FALSE(m_view->CRecordingViewWithZoom::GetZoomFactor().has_value());
}

TEST_F(ZoomView, TheSliderWithFitOnTakesOnlyTheFitFlag) {
    // The format starts at 2 and the bar at 3, so the result shows which of them was used. With
    // fit on, the slider command must leave the 2 alone.
    Format().SetZoomExponent(2);
    Format().SetFitFlag(1);
    Bar().SetAuto(true);
    Bar().SetZoomStep(3);
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kSlider, 0));
    EXPECT_EQ(Format().GetFitFlag(), 1);
    EXPECT_EQ(Format().GetZoomExponent(), 2) << "the format's exponent stays";

    Bar().SetAuto(false);
    // With fit off the bar's step 3 reaches the format and the scroll model, and the factor is 2
    // to the power 3, which is 8. An empty factor would read as 0 and fail.
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kFit, 0));
    EXPECT_EQ(Format().GetFitFlag(), 0);
    EXPECT_EQ(Format().GetZoomExponent(), 3);
    EXPECT_EQ(m_view->ScrollModel().ZoomExponent(), 3);
    EXPECT_EQ(m_view->GetZoomFactor().value_or(0), 8.0);
}

TEST_F(ZoomView, MouseZoomEndsTheOtherToolsAndHidingTheBarEndsMouseZoom) {
    CViewBarSet& bars = m_owner.bars;
    // A tool is switched on in the overlay, profile and ortho bars first, so that mouse zoom has
    // something to end in each.
    bars.select.EnableZoomButton(true);
    bars.overlay.SelectSelectionTool();
    bars.profile.SelectSetLine();
    bars.ortho.SetMouseSelection(true);
    Bar().SetMouseZoom(true);
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kMouseZoom, 0));
    EXPECT_EQ(m_owner.mouseMode, kMouseZoomMode);
    EXPECT_TRUE(bars.overlay.IsNoToolSelected());
    EXPECT_TRUE(bars.profile.IsNoToolSelected());
    EXPECT_FALSE(bars.ortho.IsMouseSelection());

    // This check stands for the zoom bar being shown. The command reads it and ends mouse zoom
    // when it is off.
    bars.select.SetZoomCheck(false);
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kZoomToolbar, 0));
    EXPECT_EQ(m_owner.mouseMode, 0) << "the bar hidden";
    bars.select.SetZoomCheck(true);
    // Mouse zoom is pressed explicitly because the toggle resumes the mode from the bar's button
    // when the bar is shown again.
    Bar().SetMouseZoom(true);
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kZoomToolbar, 0));
    EXPECT_EQ(m_owner.mouseMode, kMouseZoomMode) << "shown again with mouse zoom down";

    Bar().SetMouseZoom(false);
    EXPECT_TRUE(m_view->OnCommand(ZoomViewCommand::kMouseZoom, 0));
    EXPECT_EQ(m_owner.mouseMode, 0);
}

TEST_F(ZoomView, PlusTwiceShowsEveryImagePixelAsAFourByFourBlock) {
    QTest::keyClick(m_view, Qt::Key_Plus);
    QTest::keyClick(m_view, Qt::Key_Plus);
    EXPECT_EQ(Format().GetZoomExponent(), 2);
    // Brings the image rectangle up to date before the picture and the rectangle are compared.
    m_view->Relayout();
    const QImage shot = m_view->grab().toImage();
    const ClipRect shown = m_view->ImageRect();
    const QRect client = m_view->ClientRect();
    // The first whole image pixel inside the client: blocks start every 4 pixels from the
    // picture's corner, which the scroll offset may put left of or above the client.
    const auto firstBlock = [](int start, int from) {
        // Steps in whole blocks to the first corner at or after the client's edge. With start -6
        // and edge 0 it gives -6 + (6 + 3) / 4 * 4 = 2, which is two blocks from the start.
        return start >= from ? start : start + (from - start + 3) / 4 * 4;
    };
    const QPoint origin(firstBlock(shown.left, client.left()), firstBlock(shown.top, client.top()));
    int blocks = 0;
    for (int by = 0; by + 4 <= client.height() && by < 40; by += 4) {
        for (int bx = 0; bx + 4 <= client.width() && bx < 40; bx += 4) {
            const QPoint corner = origin + QPoint(bx, by);
            // The origin may lie several pixels inside the client, so a corner can pass the loop's
            // size check and still be outside.
            if (!client.contains(corner))
                continue;
            const QRgb colour = shot.pixel(corner);
            for (int dy = 0; dy < 4; ++dy)
                for (int dx = 0; dx < 4; ++dx)
                    ASSERT_EQ(shot.pixel(corner + QPoint(dx, dy)), colour) << bx << ", " << by;
            // Four pixels to the right lies the next image pixel, whose check has the other value.
            // Without this test a picture of one colour would pass.
            ASSERT_NE(shot.pixel(corner + QPoint(4, 0)), colour) << "the next image pixel";
            ++blocks;
        }
    }
    // Guards against an empty run: if the corners were skipped, the assertions inside the loops
    // would never have been reached.
    EXPECT_GT(blocks, 20);
    // The 1 key goes straight from exponent 2 to 0, and minus then continues below natural size to
    // -1.
    QTest::keyClick(m_view, Qt::Key_1);
    EXPECT_EQ(Format().GetZoomExponent(), 0);
    QTest::keyClick(m_view, Qt::Key_Minus);
    EXPECT_EQ(Format().GetZoomExponent(), -1);
}

TEST_F(ZoomView, CtrlWheelKeepsTheImagePointUnderThePointer) {
    // Asks the drawing side for the sample and line under a window point. The call also fills in
    // plane and time, which aren't compared here.
    const auto imagePointAt = [&](QPoint p) {
        std::int32_t sample = 0, line = 0, plane = 0, time = 0;
        EXPECT_TRUE(
            m_view->Links().Draw().WindowPointToIndices({p.x(), p.y()}, sample, line, plane, time));
        return QPoint(sample, line);
    };
    // Zoomed in and out between steps 2 and 3, where the picture is larger than the client
    // both ways and can be scrolled to keep the point.
    struct Case {
        QPoint pointer;
        std::int32_t from;
        int notches;
        QPoint centre;
    };
    // An angle of 120 is one standard wheel notch, positive for zooming in. The pointers differ
    // from row to row, while the centre (40, 24) is kept away from the picture's middle at (64,
    // 32).
    const Case cases[] = {{{150, 125}, 2, 120, {40, 24}},
                          {{190, 120}, 2, 120, {40, 24}},
                          {{60, 40}, 3, -120, {40, 24}}};
    for (const Case& c : cases) {
        Format().SetZoomExponent(c.from);
        Bar().SetZoomStep(c.from);
        // Laid out twice: first so that the scroll model has the new zoom, then so that the chosen
        // centre reaches the image rectangle that the next lookup uses.
        m_view->Relayout();
        m_view->SetScrollCentre(c.centre.x(), c.centre.y());
        m_view->Relayout();
        const QPoint before = imagePointAt(c.pointer);
        // The pixel delta is left empty, so the angle alone carries the movement, and the Ctrl
        // modifier makes it a zoom.
        QWheelEvent wheel(c.pointer, m_view->mapToGlobal(c.pointer), QPoint(), QPoint(0, c.notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_view, &wheel);
        EXPECT_EQ(Format().GetZoomExponent(), c.from + (c.notches > 0 ? 1 : -1));
        const QPoint after = imagePointAt(c.pointer);
        // Indices are whole image pixels, which are 4 window pixels wide at exponent 2 and 8 at
        // exponent 3, so a difference of one index is accepted.
        EXPECT_LE(std::abs(after.x() - before.x()), 1) << c.pointer.x();
        EXPECT_LE(std::abs(after.y() - before.y()), 1) << c.pointer.y();
    }
}

} // namespace
} // namespace ostra
