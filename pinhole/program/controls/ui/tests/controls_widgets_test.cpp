// The small controls as widgets on the sample form, offscreen: the lamps, the value fields'
// colours, typing and right click, the texture's tiles, the group header band, the texture under
// a label, and the status bar's progress display.
#include <pinhole/program/controls/ui/tests/sample_form.h>

#include <pinhole/program/controls/ui/program_bitmaps.h>

#include <platform/ui/noninteractive.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using test_support::SampleForm;

// Renders the widget on the spot with grab(), so no pending paint event has to be handled first.
// Format_RGB32 makes the pixels opaque, which lets the tests compare them exactly with an opaque
// QColor.
QImage Shot(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Accepts a neutral grey between 196 and 204: (200, 200, 200) passes, while (192, 192, 192) and
// text pixels of unequal channels do not.
bool IsTextureGrey(QRgb pixel) {
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 196 &&
           qRed(pixel) <= 204;
}

class ControlsTest : public ::testing::Test {
protected:
    // The dialog log outlives a test, so it is emptied here; otherwise a test that demands exactly
    // one entry would also count those of earlier tests. A failed exposure wait ends the test
    // before its body runs.
    void SetUp() override {
        platform::setNonInteractive(true);
        platform::clearDialogLog();
        m_sample.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_sample.form));
    }
    // Built anew for each test and before SetUp, so changes to states, texts or sizes do not carry
    // over.
    SampleForm m_sample;
};

TEST_F(ControlsTest, ALampRepaintsOnlyForANewStateAndShowsItsColour) {
    CXStatCtrl& lamp = *m_sample.lamps[1];
    // Paints still pending from showing the form are handled before the count is read; handled
    // later, they would be taken for repaints by SetState.
    QCoreApplication::processEvents();
    const int before = lamp.Paints();
    lamp.SetState(1); // the present state
    EXPECT_EQ(lamp.Paints(), before);
    lamp.SetState(0);
    EXPECT_EQ(lamp.Paints(), before + 1) << "a new state draws the lamp at once";
    struct Row {
        std::int32_t state;
        QColor colour;
    };
    // The lamp already has state 0 here, so the first row also checks that setting the present
    // state leaves the right picture in place.
    for (const Row row :
         {Row{0, QColor(255, 0, 0)}, Row{1, QColor(0, 255, 0)}, Row{2, QColor(255, 255, 0)}}) {
        lamp.SetState(row.state);
        // The sample form makes the lamp 12 pixels high, so the probe lies at x = 12 / 2 - 1 = 5
        // and y = 12 / 2 + 1 = 7.
        const QImage shot = Shot(lamp);
        // The lamp is as high as the control, from (0, 1); its middle is its colour.
        const QColor middle = shot.pixelColor(lamp.height() / 2 - 1, lamp.height() / 2 + 1);
        EXPECT_EQ(middle, row.colour) << row.state;
    }
}

TEST_F(ControlsTest, ValueFieldsShowTheirModesColoursAndRefuseWhatTheyCannotTake) {
    // One exact match is enough. Blended pixels at the edges of letters differ from the text
    // colour, so only fully covered ones count.
    const auto hasTextColour = [](const QImage& shot, QColor colour) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QImage red = Shot(*m_sample.red);
    const QImage black = Shot(*m_sample.black);
    // In the 120 pixels wide field this is x = 114 at mid height, which must stay clear of the
    // text for the background to be read.
    EXPECT_EQ(red.pixelColor(red.width() - 6, red.height() / 2), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(hasTextColour(red, QColor(0xC0, 0, 0))) << "mode 0: dark red";
    EXPECT_FALSE(hasTextColour(red, QColor(0, 0, 0)));
    // The sample form never calls SetColorMode on this field, so the check also covers the mode a
    // new field starts with.
    EXPECT_TRUE(hasTextColour(black, QColor(0, 0, 0))) << "mode 1: black";

    // Read-only: typing drops the characters silently.
    QTest::keyClicks(m_sample.black, "xy");
    EXPECT_EQ(m_sample.black->text(), "HFT 488");
    EXPECT_EQ(m_sample.black->Beeps(), 0);
    // Editable without a filter: refused with the beep, the program goes on.
    CXValueEdit editable(&m_sample.form);
    // The field is a local child of the form. It is destroyed at the end of the test, before the
    // fixture's form, and so leaves its parent before the form deletes its children.
    editable.setText("12");
    editable.show();
    editable.setFocus();
    QTest::keyClicks(&editable, "ab");
    EXPECT_EQ(editable.text(), "12");
    // One beep for each refused character, here 'a' and 'b'.
    EXPECT_EQ(editable.Beeps(), 2);

    // A right click shows the box, and nothing else.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4),
                            m_sample.red->mapToGlobal(QPoint(4, 4)));
    // sendEvent returns after the handler has run, so the log can be read at once.
    QCoreApplication::sendEvent(m_sample.red, &click);
    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Right Mouse Button Popup!");
}

TEST_F(ControlsTest, TheTextureIsTiledAndShowsUnderTheLabels) {
    const QSize tile = m_sample.form.TileSize();
    ASSERT_EQ(tile, QSize(145, 107));
    // Twice 145 by twice 107 is 290 x 214, which takes 2 x 2 copies. At 291 wide a third column
    // begins for the last pixel, giving 3 x 2 = 6. The count belongs to the last paint, hence the
    // Shot before each check.
    m_sample.form.resize(2 * tile.width(), 2 * tile.height());
    (void)Shot(m_sample.form);
    EXPECT_EQ(m_sample.form.LastTileCopies(), 4);
    m_sample.form.resize(2 * tile.width() + 1, 2 * tile.height());
    (void)Shot(m_sample.form);
    EXPECT_EQ(m_sample.form.LastTileCopies(), 6);

    m_sample.form.resize(600, 440);
    const QImage shot = Shot(m_sample.form);
    const QRect label = m_sample.label->geometry();
    // The label covers 60 x 16 = 960 pixels, so more than 720 of them must be texture to exceed
    // three times the rest.
    int textured = 0, other = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            (IsTextureGrey(shot.pixel(x, y)) ? textured : other) += 1;
    EXPECT_GT(textured, 3 * other) << "the label draws its text only";
    EXPECT_GT(other, 0) << "and its text";
}

TEST_F(ControlsTest, TheGroupHeaderIsAGreyBandWithWhiteTextOverItsShadow) {
    const QImage shot = Shot(*m_sample.caption);
    for (int y = 1; y <= 15; ++y)
        EXPECT_EQ(shot.pixelColor(3, y), QColor(0x80, 0x80, 0x80)) << y;
    int white = 0, shadowed = 0;
    for (int y = 1; y < 16; ++y)
        for (int x = 6; x < 120; ++x)
            if (shot.pixelColor(x, y) == QColor(Qt::white)) {
                ++white;
                const QColor below = shot.pixelColor(x + 1, y + 1);
                // The pixel below and to the right may be white itself, where the letter covers
                // its own shadow.
                if (below == QColor(Qt::black) || below == QColor(Qt::white))
                    ++shadowed;
            }
    EXPECT_GT(white, 20);
    EXPECT_GT(shadowed, white * 3 / 4) << "white at (x, y) over black at (x + 1, y + 1)";
    EXPECT_NE(shot.pixelColor(3, 30), QColor(0xC8, 0xC8, 0xC8)) << "unframed: no fill";
    m_sample.caption->SetFramed(true);
    EXPECT_EQ(Shot(*m_sample.caption).pixelColor(3, 30), QColor(0xC8, 0xC8, 0xC8));
}

TEST_F(ControlsTest, TheStatusBarShowsProgressOverItsPanesAndEndsEmpty) {
    CXStatusBar& bar = *m_sample.status;
    EXPECT_EQ(bar.SetProgress(10, "x"), 0) << "before a BeginProgress";
    EXPECT_EQ(bar.EndProgress(), 0);
    ASSERT_TRUE(bar.BeginProgress("Read Beam Paths in Registry"));
    QProgressBar* first = bar.Bar();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(bar.SetProgress(40, "Path B"), 40);
    EXPECT_EQ(first->value(), 40);
    // The calls do not nest: after two BeginProgress calls the single EndProgress below removes
    // the bar.
    ASSERT_TRUE(bar.BeginProgress("again"));
    EXPECT_EQ(bar.Bar(), first) << "a second BeginProgress keeps the bar window";
    const QImage running = Shot(bar);
    // DetailRect().right lies one past the last column, while the corner given to QRect is
    // inclusive, hence the - 1.
    const QRect detail = QRect(QPoint(bar.Progress().DetailRect().left, 4),
                               QPoint(bar.Progress().DetailRect().right - 1, 6));
    EXPECT_EQ(running.pixelColor(detail.left() + 100, detail.top()), QColor(0xC0, 0xC0, 0xC0));
    // Text set while the progress display is up must not reappear: EndProgress leaves the pane
    // empty.
    bar.SetPaneText(0, "Correct Gain");
    bar.EndProgress();
    EXPECT_EQ(bar.Bar(), nullptr);
    EXPECT_TRUE(bar.PaneText(0).isEmpty());
}

} // namespace
} // namespace irisett
