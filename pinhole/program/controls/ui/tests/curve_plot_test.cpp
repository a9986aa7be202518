// The adjustment curve plot offscreen, checked by regions and colours: the grid, boxes and the
// rising caption; the sliders and texts and what they repaint; the message box and what it
// covers; the tool cache; the scan line and its one copy after a repaint; hostile values.
#include <pinhole/program/controls/ui/cx_curve_plot.h>

#include <platform/ui/noninteractive.h>

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace irisett {
namespace {

// SetGrid(4, 4) divides this size evenly, with column lines at x = 100, 200, 300 and row lines
// every 150 pixels. The pixel probes below depend on these numbers.
constexpr int kWidth = 400, kHeight = 600;
// The control's colour numbers hold red in the low byte: 0x20AA00 is red 0x00, green 0xAA = 170
// and blue 0x20 = 32, which is kBoxes.
const QColor kBackground(0, 64, 32), kBoxes(0, 170, 32), kCaption(0, 255, 0);
const QColor kMarker(255, 255, 0);
// Each is the colour below with green and blue inverted: 255 - 64 = 191 and 255 - 32 = 223 on the
// background, 255 - 170 = 85 on the grid. Inverting twice gives the ground back, so a line laid
// twice over itself would drop out of the counts.
const QColor kLineOnBackground(0, 191, 223), kLineOnGrid(0, 85, 223);

class PlotTest : public ::testing::Test {
protected:
    // The layout and the first paint are finished before ClearUpdates, so Updates() starts empty
    // and holds only what the test causes. The curve is left disabled; a test that wants a line
    // must enable it first.
    void SetUp() override {
        platform::setNonInteractive(true);
        m_plot.resize(kWidth, kHeight);
        m_plot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_plot));
        m_plot.SetMarkerDefault(51210);
        m_plot.SetMarkerMode(0);
        m_plot.SetGrid(4, 4);
        m_curve = m_plot.AddCurve(0xFFFFFF);
        m_curve->SetRange(0, 255, 512);
        Settle();
        m_plot.ClearUpdates();
    }
    void Settle() { QCoreApplication::processEvents(); }
    QImage Shot() { return m_plot.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A null area stands for the whole image. Another area must lie inside the image, as its edges
    // are inclusive and each pixel is read without a bounds check.
    static int Count(const QImage& image, const QColor& colour, QRect area = {}) {
        if (area.isNull())
            area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixelColor(x, y) == colour ? 1 : 0;
        return n;
    }
    // The layer is dereferenced unchecked, so the widgets must have been laid out, as they are
    // after SetUp.
    std::string LabelText(PlotWidget widget) const {
        return m_plot.Layer(m_plot.WidgetLayer(widget))->text;
    }

    CXCurvePlot m_plot;
    CXPlotCurve* m_curve = nullptr;
};

TEST_F(PlotTest, TheGridBoxesAndCaptionsAreDrawnOnTheDarkGreenBackground) {
    const QImage shot = Shot();
    // The point is midway between the columns at 100 and 200 and above the first row line at 150,
    // so no line touches it.
    EXPECT_EQ(shot.pixelColor(150, 75), kBackground);
    for (const int x : {100, 200, 300})
        EXPECT_EQ(shot.pixelColor(x, 75), kBoxes) << "column line at " << x;
    EXPECT_EQ(shot.pixelColor(150, 450), kBoxes) << "row line";
    EXPECT_EQ(shot.pixelColor(12, 300), kBoxes) << "the focus box beside its track";
    EXPECT_EQ(shot.pixelColor(25, 300), QColor(20, 100, 50)) << "the focus track 0x326414";
    EXPECT_EQ(shot.pixelColor(65, 200), QColor(20, 100, 50)) << "the Y track's middle half";
    EXPECT_EQ(shot.pixelColor(65, 50), QColor(100, 80, 20)) << "the Y track 0x145064";
    // "Focus (µm)" rises from (12, 505): its letters stand in a column taller than wide.
    int left = kWidth, right = -1, top = kHeight, bottom = -1;
    for (int y = 300; y < 510; ++y)
        for (int x = 10; x < 40; ++x)
            if (shot.pixelColor(x, y) == kCaption) {
                // The bounds start inverted, so the first hit sets all four. With no hit right
                // stays at -1 and left at 400, which the assertion below catches.
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "no caption";
    EXPECT_GT(bottom - top, 4 * (right - left + 1));
    EXPECT_LE(bottom, 505);
    EXPECT_GE(left, 12);
}

TEST_F(PlotTest, SlidersAndTextsRepaintOnlyTheirOwnRectangles) {
    m_plot.ShowFocus(50.0);
    EXPECT_EQ(LabelText(PlotWidget::FocusLabel), "50.0");
    const CXPaneLayer* slider = m_plot.Layer(m_plot.WidgetLayer(PlotWidget::FocusSlider));
    // Only the marker is clamped: the label above still tells the true 50.0.
    EXPECT_EQ(slider->position.y(), 15) << "clamped to 40: the track's top end";
    ASSERT_FALSE(m_plot.Updates().empty());
    // At most 3600 pixels for a rectangle, against 240000 for the whole plot.
    for (const QRect& rect : m_plot.Updates())
        EXPECT_LE(rect.width() * rect.height(), 60 * 60) << "only a marker's or a label's rect";
    Settle();
    EXPECT_EQ(Shot().pixelColor(25, 15), kMarker);

    m_plot.ShowFocus(10.0);
    m_plot.ClearUpdates();
    // The text would still be "10.0", and a difference of 0.00005 is too small to move the marker.
    m_plot.ShowFocus(10.00005);
    EXPECT_TRUE(m_plot.Updates().empty()) << "the same value and the same text";
    m_plot.ShowFocus(0.04);
    EXPECT_EQ(LabelText(PlotWidget::FocusLabel), "0.0");
    m_plot.ShowFocus(-0.06);
    EXPECT_EQ(LabelText(PlotWidget::FocusLabel), "-0.1");
    // No decimals here. 127.5 becomes 128 both by rounding half up and by rounding half to even,
    // so the check does not tell these apart.
    m_plot.ShowIntensity(127.5);
    EXPECT_EQ(LabelText(PlotWidget::IntensityLabel), "128");
    m_plot.ShowChannel("2/3");
    EXPECT_EQ(LabelText(PlotWidget::ChannelLabel), "2/3");
    m_plot.ClearUpdates();
    m_plot.SetLabelText(m_plot.WidgetLayer(PlotWidget::ChannelLabel), "2/3");
    EXPECT_TRUE(m_plot.Updates().empty());
}

TEST_F(PlotTest, OneMessageBoxAtATimeAndHidingBringsBackWhatLayBelow) {
    const QImage before = Shot();
    m_plot.ShowMessage("Laser is in warming up phase,\nplease wait ...", 10, 0x00FF00);
    const CXPaneLayer* box = m_plot.MessageLayer();
    ASSERT_NE(box, nullptr);
    const int lineHeight = m_plot.TextExtent("p").height() + 1;
    // Half a line of margin above and below, by integer division: a line height of 13 would give
    // 26 + 2 * 6 = 38.
    EXPECT_EQ(box->size.height(), 2 * lineHeight + 2 * (lineHeight / 2)) << "two lines high";
    EXPECT_NEAR(box->position.x() + box->size.width() / 2, kWidth / 2, 1);
    EXPECT_NEAR(box->position.y() + box->size.height() / 2, kHeight / 2, 1);
    // Copied before the next ShowMessage replaces the box; the layer pointer is not used after
    // that and is fetched again for the second box.
    const QRect first = box->Rect();
    m_plot.ShowMessage("Done", 20, 0x00FF00);
    Settle();
    const QImage shot = Shot();
    EXPECT_EQ(m_plot.LayerCount(), 12) << "background, ten widgets, one message";
    const QRect second = m_plot.MessageLayer()->Rect();
    EXPECT_GT(Count(shot, QColor(96, 160, 64), second), second.width() * second.height() / 2)
        << "the box 0x40A060";
    EXPECT_GT(Count(shot, kCaption, second), 10) << "the green text";
    // Where only the first box lay, the plot is as it was.
    int changed = 0;
    // Pixels under the second box are skipped, since they rightly differ from the earlier picture.
    for (int y = first.top(); y <= first.bottom(); ++y)
        for (int x = first.left(); x <= first.right(); ++x)
            changed += !second.contains(x, y) && shot.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(changed, 0);
    m_plot.HideMessage();
    Settle();
    EXPECT_EQ(Shot().copy(second), before.copy(second));
}

TEST_F(PlotTest, EachPenBrushAndFontIsMadeOnce) {
    const std::int32_t made = m_plot.ToolsCreated();
    EXPECT_TRUE(m_plot.SelectPen(0x20AA00, 1)) << "made by the layout already";
    EXPECT_TRUE(m_plot.SelectFont("LUCIDA CONSOLE", 9, false, true));
    EXPECT_EQ(m_plot.ToolsCreated(), made);
    // The width is part of what identifies a pen, so the known colour with width 3 needs a new
    // one.
    EXPECT_TRUE(m_plot.SelectPen(0x20AA00, 3));
    EXPECT_EQ(m_plot.ToolsCreated(), made + 1);
}

TEST_F(PlotTest, TheScanLineIsDrawnOnceOverWhatLiesBelowIt) {
    std::vector<double> samples(512);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 100.0 + 60.0 * std::sin(static_cast<double>(i) / 40.0);
    m_curve->SetData(samples);
    EXPECT_TRUE(m_curve->Data().empty()) << "disabled: nothing stored";
    EXPECT_TRUE(m_plot.Updates().empty()) << "nor drawn";

    m_curve->Enable(true);
    m_curve->SetData(samples);
    ASSERT_EQ(m_curve->Points().size(), 512u);
    const double a = kHeight / 255.0;
    // Computed in double and truncated just like the expected points. Writing 600 instead could be
    // off by one if the product fell slightly below it.
    const int base = static_cast<int>(std::trunc(255 * a));
    // For sample 300, x is trunc(0.78125 * 300) = 234. The sample is about 156.28 and a about
    // 2.353, so y lies trunc(367.7) = 367 above the base.
    EXPECT_EQ(m_curve->Points()[300],
              QPoint(static_cast<int>(std::trunc(400.0 / 512.0 * 300)),
                     base - static_cast<int>(std::trunc(a * samples[300]))));
    Settle();
    const QImage shot = Shot();
    const int line = Count(shot, kLineOnBackground) + Count(shot, kLineOnGrid);
    // The points run from x = 0 to 399, and steep stretches add further pixels in a column.
    EXPECT_GT(line, 400);
    EXPECT_GT(Count(shot, kLineOnGrid), 0) << "where it crosses the grid";
    m_plot.Redraw();
    Settle();
    const QImage again = Shot();
    EXPECT_EQ(Count(again, kLineOnBackground) + Count(again, kLineOnGrid), line)
        << "one copy after a repaint";

    const std::vector<QPoint> points = m_curve->Points();
    m_curve->SetRange(0, 255, 512);
    EXPECT_EQ(m_curve->Points(), points) << "the same count keeps the line";
    // Disabling must take the line off the plot by itself, with no further SetData.
    m_curve->Enable(false);
    Settle();
    const QImage off = Shot();
    EXPECT_EQ(Count(off, kLineOnBackground) + Count(off, kLineOnGrid), 0);
}

TEST_F(PlotTest, HostileValuesDrawNothingWrong) {
    const std::int32_t flat = m_plot.AddSlider(100, 100, 20, 20, 10, 200, 5.0, 5.0, true);
    // Clears what adding the slider marked, so the check below covers only the four calls that
    // follow.
    m_plot.ClearUpdates();
    m_plot.SetSliderValue(flat, 7.0);
    m_plot.SetSliderValue(m_plot.WidgetLayer(PlotWidget::FocusSlider),
                          std::numeric_limits<double>::quiet_NaN());
    // 99 is past the last layer and -3 before the first; both must be ignored.
    m_plot.SetSliderValue(99, 1.0);
    m_plot.SetLabelText(-3, "x");
    EXPECT_TRUE(m_plot.Updates().empty());
    m_plot.ShowFocus(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(LabelText(PlotWidget::FocusLabel), "NAN") << "the marker stays, the text tells";

    m_curve->Enable(true);
    m_curve->SetRange(9, 9, 512);
    const std::vector<double> samples(4000, std::numeric_limits<double>::infinity());
    m_curve->SetData(samples);
    EXPECT_TRUE(m_curve->Points().empty()) << "no range";
    m_curve->SetRange(0, 255, 16);
    m_curve->SetData(samples);
    EXPECT_EQ(m_curve->Points().size(), 16u) << "no more points than the range";
    // An infinite sample lands on the base line, where a sample of 0 would lie.
    for (const QPoint& p : m_curve->Points())
        EXPECT_EQ(p.y(), static_cast<int>(std::trunc(255 * (kHeight / 255.0))));
    Settle();
    (void)Shot();
}

TEST(PaneBuffers, ABackgroundThatCannotBeHadIsToldAndNothingIsDrawn) {
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    CXCurvePlot plot;
    // Lifts the size limit so that the resize is not cut down. At four bytes a pixel, 70000 x
    // 70000 would take about 19.6 GB.
    plot.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    plot.resize(70000, 70000); // far beyond what one image may hold
    plot.SetGrid(4, 4);
    EXPECT_EQ(plot.LayerCount(), -1);
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "Can't Draw");
    EXPECT_EQ(log[0].text, "Can't create off-screen buffer");
    // Calls after the failure must do nothing, although no layers exist to work on.
    plot.ShowFocus(3.0);
    plot.ShowMessage("Done", 20, 0x00FF00);
    EXPECT_TRUE(plot.Updates().empty());
}

} // namespace
} // namespace irisett
