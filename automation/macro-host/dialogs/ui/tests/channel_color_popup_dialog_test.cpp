// The channel-colour palette's window over a test's table of predefined colours: the discs it
// draws, where it opens, "&Define" and what the Tools object's entry answers for each way out.
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/macro-host/dialogs/tests/fake_channel_colors.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <platform/ui/owner_draw_button.h>
#include <platform/ui/render.h>
#include <platform/ui/top_level_windows.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

namespace kyr7vba {
namespace {

using test_support::FakeChannelColors;
using test_support::OnceOpen;

constexpr QRgb kGrey = 0xFFC0C0C0;
constexpr QRgb kBlack = 0xFF000000;

platform::OwnerDrawButton* Disc(const QWidget& palette, int index) {
    return Control<platform::OwnerDrawButton>(palette, kPaletteFirstButtonId + index);
}

// The disc's centre and the leftmost pixel of its rim, in the button's own picture.
QRgb DiscCentre(QWidget& button) {
    const QImage face = button.grab().toImage();
    const int h = button.height();
    return face.pixel(h / 2, h / 2);
}
QRgb DiscRim(QWidget& button) {
    const QImage face = button.grab().toImage();
    return face.pixel(0, button.height() / 2);
}

// The entries of the test's data server: black at index 2, so that "OFF" does not cover it.
class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        table->colors = {0x0000FF, 0x00FF00, 0x000000, 0xFF0000, 0x00FFFF};
        services.colors = table;
    }
    platform::ComPtr<FakeChannelColors> table = platform::makeCom<FakeChannelColors>();
    test_support::TestDialogServices services;
};

TEST_F(PaletteTest, FiveColoursGiveFiveDiscsAndEighteenGreyDisabledButtons) {
    CChannelColorPopupDialog palette(services, nullptr);
    OnceOpen<CChannelColorPopupDialog>([](CChannelColorPopupDialog& open) {
        for (int i = 0; i < kPaletteButtonCount; ++i) {
            SCOPED_TRACE(i);
            QWidget* button = Disc(open, i);
            EXPECT_EQ(button->isEnabled(), i < 5);
            if (i >= 5) {
                EXPECT_EQ(button->grab().toImage().pixel(button->width() / 2, 2), kGrey);
            }
        }
        // Entry 1 is green (0x00BBGGRR), with a black rim; the black entry is a grey disc.
        EXPECT_EQ(DiscCentre(*Disc(open, 1)), 0xFF00FF00);
        EXPECT_EQ(DiscRim(*Disc(open, 1)), kBlack);
        EXPECT_EQ(DiscCentre(*Disc(open, 2)), kGrey);
        EXPECT_EQ(DiscRim(*Disc(open, 2)), kBlack);
        EXPECT_EQ(DiscCentre(*Disc(open, 3)), 0xFF0000FF);
        EXPECT_EQ(Disc(open, 0)->text(), "&OFF");
        open.EndDialog(platform::IDCANCEL);
    });
    EXPECT_EQ(palette.DoModal(), platform::IDCANCEL);
}

TEST_F(PaletteTest, APressChoosesTheEntryAndThePaletteOpensOnTheScreen) {
    const QRect screen = platform::GetScreenAreaForWindow(nullptr);
    CQtServerDialogs dialogs(services);
    QPoint openedAt;
    OnceOpen<CChannelColorPopupDialog>([&](CChannelColorPopupDialog& open) {
        openedAt = open.frameGeometry().topLeft();
        EXPECT_LE(open.frameGeometry().right(), screen.right());
        // Clicked where a person clicks: the control under the disc's centre takes the press,
        // as the window system hands it on, not the frame drawn around the discs.
        QWidget* disc = Disc(open, 3);
        const QPoint centre = disc->mapTo(&open, QPoint(disc->height() / 2, disc->height() / 2));
        QWidget* under = open.childAt(centre);
        ASSERT_EQ(under, disc);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(&open, centre));
        if (open.isVisible())
            open.EndDialog(platform::IDCANCEL); // the press was lost
    });
    const ChannelColorResult chosen = dialogs.RunChannelColorDialog(0, screen.width() - 20, 40);
    EXPECT_TRUE(chosen.endedWithOk);
    EXPECT_EQ(chosen.color, 0xFF0000);
    EXPECT_LT(openedAt.x(), screen.width() - 20);
    EXPECT_EQ(openedAt.y(), 40);
}

TEST_F(PaletteTest, DefineShowsTheTableAsTheColourDialogLeftIt) {
    table->onColorDialog = [&] {
        table->colors[1] = 0x0080FF; // orange
        table->colors.push_back(0xFF00FF);
    };
    CChannelColorPopupDialog palette(services, nullptr);
    OnceOpen<CChannelColorPopupDialog>([&](CChannelColorPopupDialog& open) {
        EXPECT_FALSE(Disc(open, 5)->isEnabled());
        Control<QPushButton>(open, kPaletteDefineId)->click();
        EXPECT_EQ(table->dialogRuns, 1);
        EXPECT_EQ(DiscCentre(*Disc(open, 1)), 0xFFFF8000);
        EXPECT_TRUE(Disc(open, 5)->isEnabled());
        EXPECT_EQ(DiscCentre(*Disc(open, 5)), 0xFFFF00FF);
        Control<QPushButton>(open, kPaletteCloseId)->click();
    });
    EXPECT_EQ(palette.DoModal(), platform::IDCANCEL);
}

TEST_F(PaletteTest, TheToolsEntryReportsSuccessOnlyForAChosenColour) {
    struct Host : IDialogHost {
        explicit Host(IServerDialogs& d, CKyr7VbaApp* a) : dialogs(d), app(a) {}
        CKyr7VbaApp* Application() const override { return app; }
        bool IsVeltanLaserModule() const override { return false; }
        bool IsServerTrack(platform::IDispatch*) const override { return false; }
        IServerDialogs& Dialogs() const override { return dialogs; }
        IServerDialogs& dialogs;
        CKyr7VbaApp* app;
    };
    CQtServerDialogs dialogs(services);
    bool skip = false;
    CDialogEntries entries(std::make_shared<Host>(dialogs, services.Application()), &skip);
    std::int16_t success = -1;
    OnceOpen<CChannelColorPopupDialog>([](CChannelColorPopupDialog& open) {
        Control<QPushButton>(open, kPaletteCloseId)->click();
    });
    (void)entries.SelectChannelColor(10, 10, success);
    EXPECT_EQ(success, 0);

    OnceOpen<CChannelColorPopupDialog>(
        [](CChannelColorPopupDialog& open) { Disc(open, 4)->click(); });
    EXPECT_EQ(entries.SelectChannelColor(10, 10, success), 0x00FFFF);
    EXPECT_EQ(success, 1);

    // Without the data server's table the palette does not open.
    services.colors = nullptr;
    EXPECT_EQ(entries.SelectChannelColor(10, 10, success), 0);
    EXPECT_EQ(success, 0);
}

} // namespace
} // namespace kyr7vba
