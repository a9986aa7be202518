// The channel colour control in a bar, over a fake image and colour list: its size and rows,
// what it paints, its tool tips, and what choosing in its drop-down, the mono row and the colours
// row do to the colour table, the image and the bar.
#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>

#include <data-server/panels/controls/ui/color_list_popup.h>
#include <data-server/panels/controls/ui/qt_geometry.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

#include "fake_color_pipes.h"
#include "strip_fixture.h"

#include <platform/ui/gdi_drawing.h>

namespace ostra {
namespace {

using platform::SysColor;
using platform::testing::ClassicPalette;
using testing::Drain;
using testing::Press;
using testing::Release;
using testing::WaitFor;

// Counts how often the image was to be drawn with new colours.
class CountingDisplay final : public IContainerDisplay {
public:
    // Keeps the second channel's colour as the table holds it during the call, which shows that
    // the table was written before the redraw was asked for.
    bool ApplyChannelColors(CImageContainer&, const CChannelColorTable& colors) override {
        ++applied;
        lastSecond = colors.GetChannelColor(1);
        return true;
    }
    int applied = 0;
    std::uint32_t lastSecond = 0;
};

// Sets up a control with three channels in a recording bar, joined to a fake image and a fake
// colour list. The tests find the channels red, green and black; row 3 is then the mono row and
// row 4 the colours row.
class ChannelControl : public testing::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        image.Container().SetDisplay(&display);
        control = new CChannelColorSelectCtrl;
        // The pipes are joined before the size is asked for, since CalcSize fails without a
        // container to read the channel names from.
        control->ContainerPipe().SetPeer(&image);
        control->ColorListPipe().SetPeer(&colors);
        ASSERT_TRUE(control->Create(kChannelColorControlId, bar, nullptr));
        control->SetChannelCount(3);
        QRect natural;
        ASSERT_TRUE(control->CalcSize(natural));
        control->setGeometry(natural.translated(10, 10));
    }
    void TearDown() override {
        // A test may have deleted the control already; the guarded pointer is then null and the
        // delete does nothing.
        delete control.data();
        // The display is declared after the image and so is destroyed before it; detaching it
        // keeps the container from holding a dead pointer.
        image.Container().SetDisplay(nullptr);
        StripTest::TearDown();
    }
    QPoint RowCentre(int row) const { return ToQRect(control->Rows().Row(row)).center(); }
    // In this format the top byte of a pixel reads as 0xFF, so pixels can be compared with
    // constants such as 0xFFFF0000 for red.
    QImage Shot() const { return control->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // A null window stays null through the cast, so the tests can check whether a drop-down opened
    // at all.
    CColorListPopup* Popup() const {
        return static_cast<CColorListPopup*>(control->GetOpenPopupWindow());
    }

    testing::FakeImage image;
    testing::FakeColorList colors;
    CountingDisplay display;
    QPointer<CChannelColorSelectCtrl> control;
};

TEST_F(ChannelControl, NaturalSizeFromTheNamesAndMono) {
    const auto width = [](const char* text) {
        return platform::MeasureTextExtent(ButtonLabelFont(), text).width();
    };
    // The longest label sets the width, but 35 is the least it can be.
    const int widest =
        std::max({width("Mono"), width("Ch1"), width("DAPI"), width("FITC-long"), 35});
    const int line = platform::MeasureTextExtent(ButtonLabelFont(), "C").height();
    QRect size;
    ASSERT_TRUE(control->CalcSize(size));
    // Three channels, mono and colours make five rows; with a text line of 13 pixels the height is
    // (13 + 32) * 5 = 225.
    EXPECT_EQ(size, QRect(0, 0, widest + 8, (line + 32) * 5));

    // Having no channels still succeeds, with an empty size; having no container is a failure.
    control->SetChannelCount(0);
    ASSERT_TRUE(control->CalcSize(size));
    EXPECT_TRUE(size.isEmpty());
    control->ContainerPipe().SetPeer(nullptr);
    EXPECT_FALSE(control->CalcSize(size)); // no table to read the names from
}

TEST_F(ChannelControl, SwatchesShowTheColoursAndBlackShowsWhiteOff) {
    const QImage shot = Shot();
    const auto at = [&](int row, int x, int y) {
        const QRect r = ToQRect(control->Rows().Row(row));
        return shot.pixel(r.left() + x, r.top() + y);
    };
    EXPECT_EQ(at(0, 10, 12), 0xFFFF0000u); // red
    EXPECT_EQ(at(1, 10, 12), 0xFF00FF00u); // green
    const QRect third = ToQRect(control->Rows().Row(2));
    // The exact place of the letters depends on the font, so white pixels are counted inside the
    // frame instead of testing single points.
    int white = 0;
    for (int y = third.top() + 5; y < third.top() + 21; ++y)
        for (int x = third.left() + 5; x < third.right() - 4; ++x)
            white += shot.pixel(x, y) == 0xFFFFFFFF;
    EXPECT_GT(white, 5); // "OFF"
    // A point near the corner, clear of the centred text, still shows the black fill.
    EXPECT_EQ(at(2, 6, 6), 0xFF000000u);
}

TEST_F(ChannelControl, NoChannelsPaintsFaceOnly) {
    control->SetChannelCount(0);
    const QImage shot = Shot();
    const QRgb face = ClassicPalette::rgb(SysColor::BtnFace);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixel(x, y), face) << x << "," << y;
    // Without channels there are no rows to hit, so even a point inside the control belongs to
    // none.
    EXPECT_EQ(control->Rows().RowAt({5, 5}), -1);
}

TEST_F(ChannelControl, ToolTipsOfTheThreeKindsOfRow) {
    EXPECT_EQ(control->ToolTipAt(RowCentre(1)), "Use channel for display");
    EXPECT_EQ(control->ToolTipAt(RowCentre(3)), "Toggle monochrome display");
    EXPECT_EQ(control->ToolTipAt(RowCentre(4)), "Select the channel color");
    // A point above the first row has no tip.
    EXPECT_EQ(control->ToolTipAt(QPoint(5, -3)), "");
}

TEST_F(ChannelControl, ChoosingInTheDropDownWritesTheColourRedrawsAndNotifies) {
    Press(control, RowCentre(1));
    CColorListPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    Release(control, RowCentre(1)); // the opening click ends beside the list: it stays open
    ASSERT_TRUE(popup->IsOpen());
    // Item 3 is the colour 0xFF0000, which is blue because red sits in the low byte.
    const QPoint blue = popup->ItemRect(3).center();
    Press(popup, blue);
    Release(popup, blue);
    EXPECT_EQ(image.Table().GetChannelColor(1), 0xFF0000u);
    EXPECT_EQ(display.applied, 1);
    EXPECT_EQ(display.lastSecond, 0xFF0000u);
    // The table and the image are checked straight after the click, but the bar's command may come
    // later through the event loop, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return !bar->commands.empty(); }));
    EXPECT_EQ(BarCommandIds(), std::vector<unsigned>{kChannelColorControlId});
    EXPECT_EQ(bar->commands[0].sender, control.data());
    EXPECT_EQ(control->GetOpenPopupWindow(), nullptr);
}

TEST_F(ChannelControl, KeyClosesTheDropDownRewritingTheColourUnchanged) {
    Press(control, RowCentre(0));
    ASSERT_NE(Popup(), nullptr);
    Release(control, RowCentre(0));
    QTest::keyClick(Popup()->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(control->GetOpenPopupWindow(), nullptr);
    EXPECT_EQ(image.Table().GetChannelColor(0), 0x0000FFu);
    // Closing without a choice still counts as one write: the colour is the same as before, yet
    // the image is redrawn once and the bar gets its command.
    EXPECT_EQ(display.applied, 1);
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
}

TEST_F(ChannelControl, MonoRowTogglesAndIsDrawnChecked) {
    const QRect mono = ToQRect(control->Rows().Row(3));
    // The top left pixel of the row's border gives its state: the highlight colour while raised,
    // black while sunken.
    EXPECT_EQ(Shot().pixel(mono.topLeft()), ClassicPalette::rgb(SysColor::BtnHighlight));
    Press(control, mono.center());
    Release(control, mono.center());
    EXPECT_TRUE(image.Table().IsMono());
    EXPECT_EQ(Shot().pixel(mono.topLeft()), 0xFF000000u); // sunken: checked
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
    Press(control, mono.center());
    Release(control, mono.center());
    EXPECT_FALSE(image.Table().IsMono());
}

TEST_F(ChannelControl, ColoursRowOpensTheColourEditor) {
    Press(control, RowCentre(4));
    Release(control, RowCentre(4));
    // The count comes from the fake colour list, so the click is shown to reach the list's editor
    // exactly once.
    EXPECT_EQ(colors.editorRuns, 1);
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
}

TEST_F(ChannelControl, ListOfOneColourOpensNoDropDown) {
    // The list is replaced after the control was created, so the control has to go by the list as
    // it stands at the press. With a single entry there is nothing to choose, and channel 0 stays
    // red.
    colors.colors = {0x000000};
    Press(control, RowCentre(0));
    EXPECT_EQ(control->GetOpenPopupWindow(), nullptr);
    Release(control, RowCentre(0));
    EXPECT_EQ(image.Table().GetChannelColor(0), 0x0000FFu);
}

TEST_F(ChannelControl, ControlDestroyedWhileItsDropDownIsOpen) {
    Press(control, RowCentre(0));
    QPointer<QWidget> popup = control->GetOpenPopupWindow();
    ASSERT_TRUE(popup);
    // Deleting the control has to take its open drop-down along; a popup left behind would still
    // be the application's active popup.
    delete control.data();
    EXPECT_TRUE(popup.isNull());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The button is still down from the press on the deleted control, so its release goes to the
    // bar. Draining the event loop afterwards gives a late command the chance to arrive, and none
    // may.
    Release(bar, QPoint(200, 200));
    Drain();
    EXPECT_TRUE(bar->commands.empty());
    EXPECT_EQ(display.applied, 0);
}

} // namespace
} // namespace ostra
