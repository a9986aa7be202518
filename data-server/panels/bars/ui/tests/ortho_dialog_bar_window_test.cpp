// The orthogonal-sections bar's window: the 1-based positions in fields and sliders, a user's
// change reaching the frame, Dist. enabling Mark and showing the read-out, and Select staying
// down on a second click.
#include <data-server/panels/bars/ui/flat_slider.h>
#include <data-server/panels/bars/ui/flat_slider_style.h>
#include <data-server/panels/bars/ui/ortho_dialog_bar_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>

#include <data-server/panels/controls/ui/qt_geometry.h>

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPalette>
#include <QScreen>
#include <QSlider>

#include <cstdlib>
#include <utility>
#include <vector>

namespace ostra {
namespace {

class OrthoBarWindow : public testing::BarWindowTest {
protected:
    void ShowBar() { Show(ortho = new COrthoDialogBarWindow(bar), bar); }
    const BarValueColumn& Column(std::size_t i) const { return ortho->Columns()[i]; }
    // Dark text pixels in the read-out's rectangle.
    int ReadOutInk() const {
        const QImage shot = Shot();
        const QRect r = ToQRect(bar.ControlLayout().distance);
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += qGray(shot.pixel(x, y)) < 80 ? 1 : 0;
        return ink;
    }
    COrthoDialogBar bar;
    COrthoDialogBarWindow* ortho = nullptr;
};

TEST_F(OrthoBarWindow, PositionsAreShownOneBasedAndAUsersChangeReachesTheFrame) {
    bar.SetZRange(0, 29);
    ShowBar();
    EXPECT_EQ(window->Title(), "Orthogonal Sections");
    bar.SetZ(0);
    EXPECT_EQ(Column(2).field->text(), "1");
    EXPECT_EQ(Column(2).slider->maximum(), 30);
    Column(2).slider->setValue(12);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(frame.commands, std::vector<int>{OrthoBarControl::kZField});
    EXPECT_EQ(bar.Z().value, 12);
    EXPECT_EQ(Column(2).field->text(), "12");
    bar.SetZRange(0, 9);
    EXPECT_EQ(Column(2).slider->maximum(), 10);
    EXPECT_EQ(Column(2).field->text(), "10") << "a smaller stack limits the shown value";
}

TEST_F(OrthoBarWindow, DistModeEnablesMarkAndDrawsTheLastStoredDistance) {
    ShowBar();
    bar.SetDistance(4.25);
    EXPECT_FALSE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_EQ(ReadOutInk(), 0) << "no read-out while Dist. is up";
    Click(OrthoBarButton::kDistance);
    ASSERT_TRUE(Heard(1));
    EXPECT_TRUE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_GT(ReadOutInk(), 20);
    Click(OrthoBarButton::kDistance);
    ASSERT_TRUE(Heard(2));
    EXPECT_FALSE(StripButton(OrthoBarButton::kMark).IsEnabled());
    EXPECT_EQ(ReadOutInk(), 0);
}

TEST_F(OrthoBarWindow, ASecondClickOnSelectKeepsItDown) {
    ShowBar();
    Click(OrthoBarButton::kSelect);
    Click(OrthoBarButton::kSelect);
    ASSERT_TRUE(Heard(2));
    EXPECT_TRUE(StripButton(OrthoBarButton::kSelect).IsChecked());
    EXPECT_EQ(bar.IsMouseSelection(), 1);
    bar.SetMouseSelection(false);
    EXPECT_FALSE(StripButton(OrthoBarButton::kSelect).IsChecked());
}

// A point moved in x shows x again and leaves z alone: a value typed into z and not yet taken
// stays in its field.
TEST_F(OrthoBarWindow, AMoveShowsOnlyTheAxesItChanged) {
    bar.SetXRange(0, 511);
    bar.SetZRange(0, 29);
    ShowBar();
    Column(2).field->setText("7");
    bar.SetX(100);
    bar.SetX(100);
    EXPECT_EQ(Column(0).field->text(), "101");
    EXPECT_EQ(Column(0).slider->value(), 101);
    EXPECT_EQ(Column(2).field->text(), "7");
    bar.SetPoint(100, 0, 4);
    EXPECT_EQ(Column(2).field->text(), "5");
    EXPECT_EQ(Column(2).slider->value(), 5);
}

// Sliders and fields cover their rectangles: a moved point repaints them, not the bar beneath,
// whose read-out is drawn again only for a new distance.
TEST_F(OrthoBarWindow, AMoveRepaintsTheControlsAloneAndANewDistanceTheReadOut) {
    bar.SetZRange(0, 29);
    ShowBar();
    Click(OrthoBarButton::kDistance);
    ASSERT_TRUE(Heard(1));
    platform::testing::ProcessPostedEvents();
    const int paints = ortho->DistancePaints();
    ASSERT_GT(paints, 0);
    bar.SetZ(20);
    Column(2).slider->setValue(4);
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(ortho->DistancePaints(), paints);
    bar.SetDistance(2.5);
    platform::testing::ProcessPostedEvents();
    EXPECT_EQ(ortho->DistancePaints(), paints + 1);
}

// Each slider and field paints every pixel of its rectangle itself, with nothing filled beneath.
TEST_F(OrthoBarWindow, TheControlsPaintTheirWholeRectangles) {
    ShowBar();
    for (const BarValueColumn& column : ortho->Columns()) {
        for (QWidget* control :
             {static_cast<QWidget*>(column.slider), static_cast<QWidget*>(column.field)}) {
            EXPECT_FALSE(control->autoFillBackground());
            QImage shot(control->size(), QImage::Format_RGB32);
            shot.fill(Qt::magenta);
            control->render(&shot, {}, {}, QWidget::DrawChildren);
            int unpainted = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    unpainted += shot.pixel(x, y) == QColor(Qt::magenta).rgb() ? 1 : 0;
            EXPECT_EQ(unpainted, 0) << control->metaObject()->className();
        }
    }
}

// The flat field keeps what a person sees and does: the value shown selected in a plain frame
// (the highlight while the field has the focus), the caret where the person types, and the typed
// value taken on leaving the field.
class OrthoBarField : public OrthoBarWindow {
protected:
    void SetUp() override {
        bar.SetZRange(0, 30);
        ShowBar();
        bar.SetZ(4);
    }
    void TearDown() override {
        QApplication::setCursorFlashTime(flashTime);
        OrthoBarWindow::TearDown(); // the window before the bar it listens to
    }
    QLineEdit& Z() const { return *Column(2).field; }
    QImage Grab() const { return Z().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The pixels of the outermost ring that are not `colour`.
    static int RingNotIn(const QImage& shot, const QColor& colour) {
        int other = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const bool ring =
                    x == 0 || y == 0 || x == shot.width() - 1 || y == shot.height() - 1;
                other += ring && shot.pixel(x, y) != colour.rgb() ? 1 : 0;
            }
        return other;
    }
    static int PixelsIn(const QImage& shot, const QColor& colour) {
        int count = 0;
        for (int y = 1; y + 1 < shot.height(); ++y)
            for (int x = 1; x + 1 < shot.width(); ++x)
                count += shot.pixel(x, y) == colour.rgb() ? 1 : 0;
        return count;
    }
    void Focus() {
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        Z().setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Z().hasFocus());
    }
    int flashTime = QApplication::cursorFlashTime();
};

TEST_F(OrthoBarField, TheValueShowsSelectedInAPlainFrameOnlyWhileTheFieldHasTheFocus) {
    EXPECT_EQ(Z().text(), "5");
    EXPECT_FALSE(Z().hasSelectedText());
    const QPalette& palette = Z().palette();
    const QImage unfocused = Grab();
    EXPECT_EQ(RingNotIn(unfocused, palette.color(QPalette::Dark)), 0);
    EXPECT_GT(PixelsIn(unfocused, palette.color(QPalette::Base)), unfocused.width() * 4);
    EXPECT_EQ(PixelsIn(unfocused, palette.color(QPalette::Highlight)), 0) << "no selection shown";
    Focus();
    EXPECT_EQ(Z().selectedText(), "5") << "Tab selects the value";
    const QImage focused = Grab();
    EXPECT_EQ(RingNotIn(focused, palette.color(QPalette::Highlight)), 0);
    EXPECT_GT(PixelsIn(focused, palette.color(QPalette::Highlight)), 10) << "the selection";
    bar.SetZ(9);
    EXPECT_EQ(Z().text(), "10");
    EXPECT_EQ(Z().selectedText(), "10") << "a new value while in the field, selected whole";
}

TEST_F(OrthoBarField, TheCaretFollowsTheTypingAndTheValueIsTakenOnLeaving) {
    QApplication::setCursorFlashTime(0); // a caret that does not blink
    Focus();
    QTest::keyClicks(&Z(), "12");
    EXPECT_EQ(Z().text(), "12") << "typing replaces the selected value";
    const QImage atEnd = Grab();
    QTest::keyClick(&Z(), Qt::Key_Home);
    const QImage atStart = Grab();
    // Only the caret moved: the columns that differ lie at the two ends of the text.
    int left = Z().width();
    int right = -1;
    for (int y = 0; y < atEnd.height(); ++y)
        for (int x = 0; x < atEnd.width(); ++x)
            if (atEnd.pixel(x, y) != atStart.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "no caret drawn";
    const int textWidth = Z().fontMetrics().horizontalAdvance("12");
    EXPECT_GE(right - left, textWidth - 2);
    EXPECT_LE(right - left, textWidth + 4);
    EXPECT_EQ(bar.Z().value, 5) << "nothing taken while typing";
    Column(2).slider->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Heard(1));
    EXPECT_EQ(bar.Z().value, 12);
    EXPECT_EQ(Column(2).slider->value(), 12);
}

// The flat slider keeps the style's geometry and behaviour: its handle is drawn where a press
// grabs it, a drag and the keys move the value, and each move reaches the bar and the frame.
class OrthoBarSlider : public OrthoBarWindow {
protected:
    void SetUp() override {
        bar.SetZRange(0, 30);
        ShowBar();
    }
    QSlider& Z() const { return *Column(2).slider; }
    // The rows of the slider's middle column drawn in the handle's fill, first and last.
    std::pair<int, int> DrawnHandleRows() const {
        const QImage shot = Z().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fill = Z().palette().color(QPalette::Midlight).rgb();
        int first = -1;
        int last = -1;
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(shot.width() / 2, y) == fill) {
                first = first < 0 ? y : first;
                last = y;
            }
        return {first, last};
    }
    // The groove's colour a few pixels beyond the handle, towards the smallest value and away.
    QRgb GrooveAt(int y) const {
        const QImage shot = Z().grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shot.pixel(shot.width() / 2, y);
    }
    bool PressGrabs(int y) {
        const QPoint at(Z().width() / 2, y);
        QTest::mousePress(&Z(), Qt::LeftButton, {}, at);
        const bool grabbed = Z().isSliderDown();
        QTest::mouseRelease(&Z(), Qt::LeftButton, {}, at);
        return grabbed;
    }
};

TEST_F(OrthoBarSlider, TheHandleIsDrawnWhereAPressGrabsIt) {
    const QRgb highlight = Z().palette().color(QPalette::Highlight).rgb();
    for (const std::int32_t z : {0, 15, 30}) {
        bar.SetZ(z);
        const auto [first, last] = DrawnHandleRows();
        ASSERT_GT(last - first, 4) << "no handle drawn at z " << z;
        EXPECT_TRUE(PressGrabs((first + last) / 2)) << z;
        EXPECT_EQ(bar.Z().value, z + 1) << "a press on the handle moves nothing";
        if (first > 6) {
            EXPECT_EQ(GrooveAt(first - 4), highlight) << "filled from the top, z " << z;
        }
        if (last + 6 < Z().height()) {
            EXPECT_NE(GrooveAt(last + 4), highlight) << "empty below the handle, z " << z;
        }
        // Beside the drawn handle a press pages the value instead of grabbing the handle.
        if (first >= 4) {
            EXPECT_FALSE(PressGrabs(first - 4)) << z;
        }
        if (last + 4 < Z().height()) {
            EXPECT_FALSE(PressGrabs(last + 4)) << z;
        }
    }
    bar.SetZ(0);
    EXPECT_LT(DrawnHandleRows().second, bar.ControlLayout().sliders[2].Height() / 4);
    bar.SetZ(30);
    EXPECT_GT(DrawnHandleRows().first, 3 * bar.ControlLayout().sliders[2].Height() / 4);
}

// A slider reached by the keyboard shows the focus on its handle and nowhere else.
TEST_F(OrthoBarSlider, KeyboardFocusIsShownOnTheHandle) {
    bar.SetZ(15);
    const QImage unfocused = Z().grab().toImage().convertToFormat(QImage::Format_RGB32);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    Z().setFocus(Qt::TabFocusReason);
    frame.setAttribute(Qt::WA_KeyboardFocusChange);
    ASSERT_TRUE(Z().hasFocus());
    const QImage focused = Z().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto [first, last] = DrawnHandleRows();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                ++(y >= first - 2 && y <= last + 2 ? inside : outside);
    EXPECT_GT(inside, 8);
    EXPECT_EQ(outside, 0);
}

TEST_F(OrthoBarSlider, ADragAndTheKeysMoveTheValue) {
    bar.SetZ(0);
    const auto [first, last] = DrawnHandleRows();
    const QPoint grip(Z().width() / 2, (first + last) / 2);
    QTest::mousePress(&Z(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(&Z(), grip + QPoint(0, Z().height() / 2));
    QTest::mouseRelease(&Z(), Qt::LeftButton, {}, grip + QPoint(0, Z().height() / 2));
    ASSERT_TRUE(Heard(1));
    const std::int32_t dragged = bar.Z().value;
    EXPECT_GT(dragged, 10) << "dragged down, away from the smallest value";
    EXPECT_LT(dragged, 22);
    EXPECT_EQ(Column(2).field->text(), QString::number(dragged));
    EXPECT_GT(DrawnHandleRows().first, last) << "the handle is drawn where it was dragged to";

    Z().setFocus();
    struct Key {
        Qt::Key key;
        int step;
    };
    std::size_t heard = frame.commands.size();
    for (const Key k : {Key{Qt::Key_Down, 1}, Key{Qt::Key_Up, -1}, Key{Qt::Key_PageDown, 10}}) {
        const std::int32_t before = bar.Z().value;
        QTest::keyClick(&Z(), k.key);
        ASSERT_TRUE(Heard(++heard)) << k.key;
        EXPECT_EQ(std::abs(bar.Z().value - before), std::abs(k.step)) << k.key;
        EXPECT_EQ(Z().value(), bar.Z().value) << k.key;
        EXPECT_EQ(Column(2).field->text(), QString::number(bar.Z().value)) << k.key;
    }
}

// Keeps the rectangles of the paint events a widget receives.
class PaintedRects final : public QObject {
public:
    explicit PaintedRects(QWidget& widget) { widget.installEventFilter(this); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
};

// A step of the value repaints the rows the handle left and reached, across the whole width,
// and what the window then shows of the slider is what a whole repaint draws.
TEST_F(OrthoBarSlider, AStepRepaintsWhereTheHandleMovedAndTheWindowShowsItWhole) {
    bar.SetZ(10);
    platform::testing::ProcessPostedEvents();
    PaintedRects painted(Z());
    for (const std::int32_t z : {11, 12, 11, 25, 3}) {
        painted.rects.clear();
        bar.SetZ(z);
        platform::testing::ProcessPostedEvents();
        ASSERT_EQ(painted.rects.size(), 1u) << z;
        EXPECT_EQ(painted.rects[0].width(), Z().width()) << z;
        if (z == 11 || z == 12) {
            EXPECT_LT(painted.rects[0].height(), Z().height() / 4) << "one step, z " << z;
        }
        const QRect at(Z().mapTo(&frame, QPoint()), Z().size());
        const QImage shown =
            frame.screen()
                ->grabWindow(frame.winId(), at.x(), at.y(), at.width(), at.height())
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown, Z().grab().toImage().convertToFormat(QImage::Format_RGB32)) << z;
    }
    painted.rects.clear();
    bar.SetZRange(0, 20);
    platform::testing::ProcessPostedEvents();
    ASSERT_FALSE(painted.rects.empty());
    EXPECT_EQ(painted.rects.back(), Z().rect()) << "a new range repaints the slider whole";
}

// The same in either orientation and direction: the stretch a step moved over is repainted
// across the slider, and the window shows what a whole repaint draws.
TEST(FlatSliderRepaint, AStepRepaintsTheStretchItMovedOverInEveryOrientation) {
    struct Case {
        Qt::Orientation orientation;
        bool inverted;
    };
    for (const Case c : {Case{Qt::Vertical, false}, Case{Qt::Vertical, true},
                         Case{Qt::Horizontal, false}, Case{Qt::Horizontal, true}}) {
        const bool vertical = c.orientation == Qt::Vertical;
        QWidget window;
        window.resize(440, 440);
        FlatSliderStyle style(&window);
        auto* slider = new FlatSlider;
        slider->setParent(&window);
        style.Adopt(*slider);
        slider->setOrientation(c.orientation);
        slider->setInvertedAppearance(c.inverted);
        slider->setRange(0, 200);
        slider->setValue(100);
        slider->setGeometry(vertical ? QRect(10, 10, 30, 400) : QRect(10, 10, 400, 30));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        platform::testing::ProcessPostedEvents();
        PaintedRects painted(*slider);
        for (const int value : {101, 102, 101, 180, 3}) {
            painted.rects.clear();
            slider->setValue(value);
            platform::testing::ProcessPostedEvents();
            ASSERT_EQ(painted.rects.size(), 1u) << vertical << c.inverted << value;
            const QRect r = painted.rects[0];
            EXPECT_EQ(vertical ? r.width() : r.height(), 30) << vertical << c.inverted << value;
            if (value == 101 || value == 102) {
                EXPECT_LT(vertical ? r.height() : r.width(), 100)
                    << "one step: " << vertical << c.inverted << value;
            }
            const QImage shown =
                window.screen()
                    ->grabWindow(window.winId(), 10, 10, slider->width(), slider->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(shown, slider->grab().toImage().convertToFormat(QImage::Format_RGB32))
                << vertical << c.inverted << value;
        }
    }
}

} // namespace
} // namespace ostra
