// The About, boot and Options dialogs, and how the four small windows of the server look: their
// captions and button texts, each button drawn where it stands, the palette's disc colours.
// KYR_DIALOG_SHOTS names a folder that receives a PNG of each window to look at.
#include <automation/macro-host/dialogs/ui/about_dialog.h>
#include <automation/macro-host/dialogs/ui/boot_dialog.h>
#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>
#include <automation/macro-host/dialogs/ui/options_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/dialogs/tests/fake_channel_colors.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/vba_host_settings.h>

#include <platform/base/version.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdlib>
#include <set>
#include <string>

namespace kyr7vba {
namespace {

using test_support::OnceOpen;

// The root object's Login as the boot dialog calls it.
class LoginRecorder : public platform::DispatchObject<LoginRecorder> {
public:
    static const platform::DispatchMap& dispatchMap() {
        // The map is built at the first call and then shared by every recorder, so the handler
        // reaches the one being called through self and captures nothing.
        static const platform::DispatchMap map(
            "LoginRecorder",
            {platform::bind<IKyr7::Login>([](LoginRecorder& self, std::int16_t mode) {
                // Modes are kept in the order of the calls, and the answer is true whatever the
                // mode, so a refused login is not covered by these tests.
                self.logins.push_back(mode);
                return true;
            })});
        return map;
    }
    std::vector<std::int16_t> logins;
};

// A whole window's picture may come in fewer bits per channel than the widget drew.
bool Near(QRgb seen, QRgb expected) {
    // The bound of 8 is inclusive and holds per channel: 247 passes for an expected 255, 246 does
    // not. Alpha is left out of the comparison.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 8; };
    return close(qRed(seen), qRed(expected)) && close(qGreen(seen), qGreen(expected)) &&
           close(qBlue(seen), qBlue(expected));
}

class SmallDialogsTest : public ::testing::Test {
protected:
    test_support::TestDialogServices services;
    // The typed pointer stays with the test, so it can read the logins after the dialog has
    // reached the same object through services.root.
    platform::ComPtr<LoginRecorder> root = platform::makeCom<LoginRecorder>();
    void SetUp() override { services.root = root; }
};

TEST_F(SmallDialogsTest, AboutShowsTheSuitesVersion) {
    CAboutDialog about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About Kyr7Vba");
    const QString version = Control<QLabel>(about, kAboutVersionId)->text();
    // Two spaces stand before "Version" and one at the very end; both belong to the label's text
    // and must match exactly.
    EXPECT_EQ(version.toStdString(),
              std::string("Kyr7Vba for Kyr7  Version ") + platform::suiteVersion() + " ");
    const QImage shot = test_support::Shot(about, "about");
    // Equal sizes mean that a position in the dialog is the same pixel in the picture, which
    // looking for a button's drawing at its place depends on.
    EXPECT_EQ(shot.size(), about.size());
    test_support::ExpectButtons(shot, about, {{1, "OK"}});
    // DoModal returns only when the dialog has ended, so the click has to be arranged before the
    // call. Button 1 is the one captioned "OK" above.
    OnceOpen<CAboutDialog>([](CAboutDialog& open) { Control<QPushButton>(open, 1)->click(); });
    EXPECT_EQ(about.DoModal(), platform::IDOK);
}

TEST_F(SmallDialogsTest, BootLogsInByTheButtonPressedAndCancelLogsNothingIn) {
    struct Row {
        int button;
        int result;
        std::vector<std::int16_t> logins;
    };
    // The hardware button logs in with mode 0 and the dummy button with mode 1, both ending in
    // IDOK. Cancel ends in IDCANCEL with an empty list, which proves that Login was not called at
    // all.
    const Row rows[] = {{kBootHardwareId, platform::IDOK, {0}},
                        {kBootDummyId, platform::IDOK, {1}},
                        {kBootCancelId, platform::IDCANCEL, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // The recorder outlives the rows. Without this the second row would compare {0, 1} with
        // its expected {1}.
        root->logins.clear();
        CBootDialog boot(services, nullptr);
        OnceOpen<CBootDialog>(
            [&](CBootDialog& open) { Control<CKyrButtonCtrl>(open, row.button)->click(); });
        EXPECT_EQ(boot.DoModal(), row.result);
        EXPECT_EQ(root->logins, row.logins);
    }
}

TEST_F(SmallDialogsTest, BootKeepsItsPlace) {
    // This dialog stays alive to the end of the test, because its frame position is compared after
    // the second one has closed.
    CBootDialog first(services, nullptr);
    OnceOpen<CBootDialog>([](CBootDialog& open) {
        // The move comes before the click, as the click ends the dialog and with it the chance to
        // leave it at a new place.
        open.move(140, 120);
        Control<CKyrButtonCtrl>(open, kBootCancelId)->click();
    });
    (void)first.DoModal();
    CBootDialog second(services, nullptr);
    QPoint at;
    OnceOpen<CBootDialog>([&](CBootDialog& open) {
        // For a window, move() places the outer frame, so the frame's corner is read here and not
        // that of the client area. It is read before done() closes the dialog.
        at = open.frameGeometry().topLeft();
        open.done(platform::IDCANCEL);
    });
    (void)second.DoModal();
    // The comparison is with where the first dialog really stood, not with 140, 120, since a
    // window system may adjust a requested position.
    EXPECT_EQ(at, first.frameGeometry().topLeft());
}

TEST_F(SmallDialogsTest, OptionsShowsAndStoresTheThreeSettingsZeroIncluded) {
    CVbaHostSettings& settings = *services.Application()->HostSettings();
    // Both start values differ from what the dialog is to store, so 1 to 0 and 7 to 0 are visible
    // changes. A zero taken for "no entry" would leave the 7 standing.
    settings.SetAutoStart(1);
    settings.SetDialogDisplayTime(7);
    COptionsDialog options(services, nullptr);
    OnceOpen<COptionsDialog>([](COptionsDialog& open) {
        EXPECT_TRUE(Control<QCheckBox>(open, kOptionsAutoStartId)->isChecked());
        EXPECT_EQ(Control<QLineEdit>(open, kOptionsDisplayTimeId)->text(), "7");
        Control<QCheckBox>(open, kOptionsAutoStartId)->setChecked(false);
        Control<QCheckBox>(open, kOptionsDontShowLogoId)->setChecked(true);
        Control<QLineEdit>(open, kOptionsDisplayTimeId)->setText("0");
        Control<QPushButton>(open, kOptionsOkId)->click();
    });
    EXPECT_EQ(options.DoModal(), platform::IDOK);
    EXPECT_EQ(settings.GetAutoStart(), 0);
    EXPECT_EQ(settings.GetDontShowLogo(), 1);
    EXPECT_EQ(settings.GetDialogDisplayTime(), 0);
    // The stored entry is read as well as the getter, so a value that changed in memory alone
    // would not pass.
    EXPECT_EQ(services.Application()->Tools()->GetLong(kHostSettingsKey, "DialogDisplayTime"), 0);
}

TEST_F(SmallDialogsTest, OptionsCancelledOrGivenNoNumberChangesNothing) {
    CVbaHostSettings& settings = *services.Application()->HostSettings();
    settings.SetDialogDisplayTime(7);
    COptionsDialog cancelled(services, nullptr);
    OnceOpen<COptionsDialog>([](COptionsDialog& open) {
        // 12 would be a valid time, so the 7 that remains can be put down to Cancel and not to a
        // refused number.
        Control<QLineEdit>(open, kOptionsDisplayTimeId)->setText("12");
        Control<QPushButton>(open, kOptionsCancelId)->click();
    });
    EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(settings.GetDialogDisplayTime(), 7);

    COptionsDialog empty(services, nullptr);
    // It starts as false, so the test also fails if the callback never runs.
    bool stayedOpen = false;
    OnceOpen<COptionsDialog>([&](COptionsDialog& open) {
        Control<QLineEdit>(open, kOptionsDisplayTimeId)->setText("");
        // The answer to the message box is arranged before the click on OK, because the click does
        // not return until the box has been dismissed. The callback is nested, as the box appears
        // while the Options dialog is still open.
        OnceOpen<QMessageBox>([](QMessageBox& refusal) { refusal.done(platform::IDOK); });
        Control<QPushButton>(open, kOptionsOkId)->click();
        // Visibility is read before done(), which would hide the dialog in either case. The done()
        // is needed because a refused OK leaves DoModal running.
        stayedOpen = open.isVisible();
        open.done(platform::IDCANCEL);
    });
    (void)empty.DoModal();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(settings.GetDialogDisplayTime(), 7);
}

TEST_F(SmallDialogsTest, TheFourWindowsShowTheirCaptionsButtonsAndDiscs) {
    CBootDialog boot(services, nullptr);
    EXPECT_EQ(boot.windowTitle(), "Boot the hardware or work in dummy mode");
    const QImage bootShot = test_support::Shot(boot, "boot");
    test_support::ExpectButtons(bootShot, boot,
                                {{kBootHardwareId, "&Boot Hardware"},
                                 {kBootDummyId, "Boot &Dummy"},
                                 {kBootCancelId, "&Cancel"}});

    COptionsDialog options(services, nullptr);
    EXPECT_EQ(options.windowTitle(), "Options");
    const QImage optionsShot = test_support::Shot(options, "options");
    test_support::ExpectButtons(optionsShot, options,
                                {{kOptionsOkId, "OK"}, {kOptionsCancelId, "Cancel"}});
    for (const int id : {kOptionsAutoStartId, kOptionsDontShowLogoId})
        EXPECT_TRUE(test_support::DrawsText(optionsShot, options, *Control<QWidget>(options, id)));

    auto table = platform::makeCom<test_support::FakeChannelColors>();
    // The table's values hold red in the lowest byte, the picture's QRgb holds it above green and
    // blue: 0x0000FF here is the red 0xFFFF0000 below, and 0x00FFFF is the yellow 0xFFFFFF00.
    table->colors = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    // The table is set before the palette is built from these services.
    services.colors = table;
    CChannelColorPopupDialog palette(services, nullptr);
    OnceOpen<CChannelColorPopupDialog>([&](CChannelColorPopupDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Channel Color Selection");
        const QImage shot = test_support::Shot(open, "palette");
        test_support::ExpectButtons(shot, open,
                                    {{kPaletteDefineId, "&Define"}, {kPaletteCloseId, "&Close"}});
        // Discs 1 to 4 in their colours in the window's picture.
        const QRgb colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
        // Disc i shows entry i of the table, while the expected colours start at disc 1, hence i -
        // 1. Entry 0, black, is not sampled.
        for (int i = 1; i <= 4; ++i) {
            QWidget* disc = Control<QWidget>(open, kPaletteFirstButtonId + i);
            // Half the height is used for x as well as y, which hits the middle of a disc drawn at
            // the left end of a wider button: for a height of 20 the point is (10, 10). mapTo
            // turns it into the window's coordinates, which the picture uses.
            const QPoint centre =
                disc->mapTo(&open, QPoint(disc->height() / 2, disc->height() / 2));
            EXPECT_TRUE(Near(shot.pixel(centre), colours[i - 1])) << i;
        }
        // The palette is ended by code once the checks are done; otherwise DoModal would not
        // return.
        open.EndDialog(platform::IDCANCEL);
    });
    (void)palette.DoModal();
}

} // namespace
} // namespace kyr7vba
