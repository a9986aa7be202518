// The server's dialog bases: a modal run disables every other window of the process and brings
// them back, with the window that was active before in front, on every way out; a modal dialog
// that does not start shows nothing; a modeless dialog deletes itself when its window closes.
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/base/answers.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>

#include <stdexcept>

namespace kyr7vba {
namespace {

using platform::testing::WaitProcessingEvents;

// A modal dialog whose start can be replaced by each test and which counts its OnDestroy calls, so
// that a test can check the clean-up ran exactly once.
class ProbeDialog : public CKyrModalDialog {
public:
    using CKyrModalDialog::CKyrModalDialog;
    // Unless a test replaces it, the dialog starts normally.
    std::function<bool()> init = [] { return true; };
    int destroyed = 0;

protected:
    bool OnInitDialog() override {
        // The base sets up first, so the hook runs on an initialised dialog and may end it or
        // throw. Its result decides whether the dialog starts.
        CKyrModalDialog::OnInitDialog();
        return init();
    }
    void OnDestroy() override { ++destroyed; }
};

// Two top-level windows exist in each test: the host, which owns the dialogs, and a second one
// that has nothing to do with them. Both must be disabled and come back.
class DialogBasesTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.setWindowTitle("Host window");
        host.resize(300, 200);
        host.show();
        laser.setWindowTitle("Laser Control stand-in");
        laser.show();
        host.activateWindow();
        // Activation is reported through the event loop. The tests check that the host is in front
        // again afterwards, so it must really be in front before they begin.
        ASSERT_TRUE(WaitProcessingEvents([&] { return QApplication::activeWindow() == &host; }));
    }
    // The enabled state is expected at once, right after DoModal; only the activation is waited
    // for.
    void ExpectAllBack() {
        EXPECT_TRUE(host.isEnabled());
        EXPECT_TRUE(laser.isEnabled());
        EXPECT_TRUE(WaitProcessingEvents([&] { return QApplication::activeWindow() == &host; }));
    }

    QWidget host;
    QDialog laser;
};

TEST_F(DialogBasesTest, WhileAModalDialogRunsTheOtherWindowsAreDisabledAndComeBackAfter) {
    laser.activateWindow(); // the host's window in front is what comes back
    ASSERT_TRUE(WaitProcessingEvents([&] { return QApplication::activeWindow() == &laser; }));
    host.activateWindow();
    ASSERT_TRUE(WaitProcessingEvents([&] { return QApplication::activeWindow() == &host; }));

    ProbeDialog dialog(&host);
    // Each flag starts with the opposite of the expected value, so the test fails if the handler
    // never runs.
    bool hostDuring = true, laserDuring = true, dialogDuring = false;
    // The states are read while the dialog is open, because after DoModal the windows are enabled
    // again.
    test_support::OnceOpen<ProbeDialog>([&](ProbeDialog& open) {
        hostDuring = host.isEnabled();
        laserDuring = laser.isEnabled();
        dialogDuring = open.isEnabled();
        // The value given here is the one DoModal returns.
        open.EndDialog(platform::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    EXPECT_FALSE(hostDuring);
    EXPECT_FALSE(laserDuring);
    EXPECT_TRUE(dialogDuring);
    EXPECT_EQ(dialog.destroyed, 1);
    ExpectAllBack();
}

TEST_F(DialogBasesTest, TheWindowsComeBackWhenTheDialogsCodeThrows) {
    ProbeDialog dialog(&host);
    // The exception leaves OnInitDialog, so it strikes before the dialog is on the screen.
    dialog.init = []() -> bool { throw std::runtime_error("the dialog cannot start"); };
    // This stands before DoModal: with the dialog object merely built, the host is already
    // expected to be disabled.
    EXPECT_FALSE(host.isEnabled());
    // The exception reaches the caller of DoModal, and the clean-up must still have run by then:
    // OnDestroy once, the windows enabled.
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_EQ(dialog.destroyed, 1);
    ExpectAllBack();
}

TEST_F(DialogBasesTest, AFailureInAHandlerIsShownAndTheRunGoesOn) {
    struct Failing : ProbeDialog {
        using ProbeDialog::ProbeDialog;
        bool Fail() {
            // Guarded keeps the exception from leaving the handler: it shows the message in a box
            // and returns false.
            return Guarded([] { throw std::runtime_error("the laser did not answer"); });
        }
    };
    Failing dialog(&host);
    bool handled = true;
    test_support::OnceOpen<Failing>([&](Failing& open) {
        // The error box opens over the dialog; it is closed, then the dialog ends normally.
        test_support::OnceOpen<QMessageBox>([](QMessageBox& box) { box.done(platform::IDOK); });
        // The error box holds up this call until it is closed, so the handler for it is set up
        // first.
        handled = open.Fail();
        // The dialog is still running after the failure and can be ended with a result of its own.
        open.EndDialog(platform::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
    EXPECT_FALSE(handled);
    ExpectAllBack();
}

TEST_F(DialogBasesTest, ADialogThatDoesNotStartOrEndsWhileStartingIsNeverShown) {
    // How the start goes and what DoModal must return for it.
    struct Row {
        bool starts;
        int endedWith; // 0: not ended while starting
        int expected;
    };
    // A refused start gives IDCANCEL. A dialog ended while starting returns the value it was ended
    // with, so the last row gives IDOK although no window appeared.
    const Row rows[] = {{false, 0, platform::IDCANCEL},
                        {true, platform::IDCANCEL, platform::IDCANCEL},
                        {true, platform::IDOK, platform::IDOK}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        ProbeDialog dialog(&host);
        bool shown = false;
        dialog.init = [&] {
            if (row.endedWith != 0)
                dialog.EndDialog(row.endedWith);
            return row.starts;
        };
        // The flag follows QDialog's finished signal, so it reports a dialog ended through Qt's
        // own way of finishing.
        QObject::connect(&dialog, &QDialog::finished, [&] { shown = true; });
        EXPECT_EQ(dialog.DoModal(), row.expected);
        EXPECT_FALSE(shown);
        // OnDestroy is due once even for a dialog that never came up.
        EXPECT_EQ(dialog.destroyed, 1);
        ExpectAllBack();
    }
}

TEST_F(DialogBasesTest, AModelessDialogDeletesItselfWhenItsWindowCloses) {
    struct Modeless : CKyrModelessDialog {
        // The counter belongs to the test and is reached through a pointer, because it is read
        // after the dialog has been deleted.
        explicit Modeless(QWidget* owner, int* destroyed)
            : CKyrModelessDialog(owner), count(destroyed) {}
        // The call has to be in this destructor: once a base destructor runs, virtual calls no
        // longer reach the OnDestroy below.
        ~Modeless() override { DestroyOnce(); }
        int* count;

    protected:
        void OnDestroy() override { ++*count; }
    };
    int destroyed = 0;
    // Nothing here deletes the dialog, since it does so itself; the QPointer shows when.
    QPointer<Modeless> first = new Modeless(&host, &destroyed);
    ASSERT_TRUE(first->Create());
    first->show();
    first->reject(); // Escape
    // The deletion comes through the event loop, after reject() has returned.
    ASSERT_TRUE(WaitProcessingEvents([&] { return first.isNull(); }));
    EXPECT_EQ(destroyed, 1);

    // A second one goes with its owner, still once.
    auto* owner = new QWidget;
    QPointer<Modeless> second = new Modeless(owner, &destroyed);
    ASSERT_TRUE(second->Create());
    delete owner;
    // Qt deletes children inside the owner's destructor, so this holds without waiting. The shared
    // counter goes from 1 to 2.
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(destroyed, 2);
}

} // namespace
} // namespace kyr7vba
