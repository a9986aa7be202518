// The access password dialog as the password check runs it: the default word in any case, a
// wrong word shown as an error while the dialog stays, the "don't ask again" mark only after an
// accepted word and only for this process, and a word changed from the Options dialog.
#include <automation/macro-host/dialogs/ui/access_password_dialog.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/dialogs/ui/options_dialog.h>
#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/macro-host/dialogs/access_password.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/info_box_fitting.h>
#include <automation/object-model/system-objects/dialog_entries.h>

#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kyr7vba {
namespace {

using test_support::OnceOpen;

// Types the word, ticks the box when asked, and presses OK or Cancel.
void Answer(const char* word, bool tick, bool ok) {
    // The handler is only registered here and acts when the dialog opens, so Answer has to come
    // before the call that runs the dialog. It captures by value because Answer has returned by
    // then; the word is a bare pointer and must still be valid, as the string literals in these
    // tests are.
    OnceOpen<CPasswordDialog>([=](CPasswordDialog& open) {
        Control<QLineEdit>(open, kPasswordEditId)->setText(word);
        // The box is ticked even when Cancel follows, which lets a test show that a tick alone
        // sets no mark.
        Control<QCheckBox>(open, kPasswordDontAskId)->setChecked(tick);
        Control<QPushButton>(open, ok ? kPasswordOkId : kPasswordCancelId)->click();
    });
}

// The server's dialogs, counting the password dialogs that ran.
class CountingDialogs : public CQtServerDialogs {
public:
    using CQtServerDialogs::CQtServerDialogs;
    // Counts first and then runs the real dialog, so a run ended with Cancel counts too. A check
    // answered from the mark never gets here and leaves the count as it was.
    PasswordDialogResult RunPasswordDialog(std::int32_t parent) override {
        ++runs;
        return CQtServerDialogs::RunPasswordDialog(parent);
    }
    int runs = 0;
};

// The least a CDialogEntries needs from its host: the dialogs to run and the application. Both are
// borrowed, so they must outlive the entries that share this host.
struct Host : IDialogHost {
    Host(IServerDialogs& d, CKyr7VbaApp* a) : dialogs(d), app(a) {}
    CKyr7VbaApp* Application() const override { return app; }
    bool IsVeltanLaserModule() const override { return false; }
    bool IsServerTrack(platform::IDispatch*) const override { return false; }
    IServerDialogs& Dialogs() const override { return dialogs; }
    IServerDialogs& dialogs;
    CKyr7VbaApp* app;
};

class PasswordDialogTest : public ::testing::Test {
protected:
    // The order of these members matters: dialogs is built from services, and entries takes both
    // and the address of skip. Members are built from top to bottom and destroyed in reverse, so
    // entries goes first.
    test_support::TestDialogServices services;
    CountingDialogs dialogs{services};
    // The "don't ask again" mark, handed to entries by address so that a test can read it
    // directly. GoogleTest builds a new fixture for each test, so a mark set in one test does not
    // reach the next.
    bool skip = false;
    CDialogEntries entries{std::make_shared<Host>(dialogs, services.Application()), &skip};
};

TEST_F(PasswordDialogTest, TheDefaultWordOpensInAnyLetterCase) {
    for (const char* word : {"thimble", "Thimble", "THIMBLE"}) {
        SCOPED_TRACE(word);
        Answer(word, false, true);
        // Calls the dialog directly and not through entries, because DoPasswordCheckDialog gives
        // back a single yes or no while this result tells OK, accepted and ticked apart.
        const PasswordDialogResult result = dialogs.RunPasswordDialog(0);
        EXPECT_TRUE(result.endedWithOk);
        EXPECT_TRUE(result.passwordAccepted);
        EXPECT_FALSE(result.dontAskAgain);
    }
}

TEST_F(PasswordDialogTest, AWrongWordIsAnErrorAndTheDialogStaysWithItsContents) {
    bool stayed = false;
    QString kept;
    // The handlers nest as the windows do. The one for the error box must be registered before OK
    // is clicked, because that click opens the box and does not return until it is closed.
    OnceOpen<CPasswordDialog>([&](CPasswordDialog& open) {
        // The default word plus one letter, so a comparison of the beginning alone would wrongly
        // accept it.
        Control<QLineEdit>(open, kPasswordEditId)->setText("thimbles");
        OnceOpen<CInfoDialogModal>([&](CInfoDialogModal& box) {
            EXPECT_EQ(box.windowTitle(), "Error");
            EXPECT_EQ(Control<QLabel>(box, kInfoModalTextId)->text(),
                      BoxText(kIncorrectPasswordText));
            EXPECT_TRUE(Control<QPushButton>(box, kInfoModalOkId)->isVisibleTo(&box));
            EXPECT_FALSE(Control<QPushButton>(box, kInfoModalCancelId)->isVisibleTo(&box));
            Control<QPushButton>(box, kInfoModalOkId)->click();
        });
        Control<QPushButton>(open, kPasswordOkId)->click();
        // Read after the error box has closed. A dialog that had ended on the wrong word would be
        // hidden by now, and kept shows that the field was not cleared either.
        stayed = open.isVisible();
        kept = Control<QLineEdit>(open, kPasswordEditId)->text();
        EXPECT_EQ(Control<QLineEdit>(open, kPasswordEditId)->echoMode(), QLineEdit::Password);
        // Ends the dialog's modal loop; without it RunPasswordDialog would not return. This Cancel
        // is also why endedWithOk is false below.
        Control<QPushButton>(open, kPasswordCancelId)->click();
    });
    const PasswordDialogResult result = dialogs.RunPasswordDialog(0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(kept, "thimbles");
    EXPECT_FALSE(result.endedWithOk);
    EXPECT_FALSE(result.passwordAccepted);
}

TEST_F(PasswordDialogTest, OnlyAnAcceptedTickedWordStopsTheQuestions) {
    struct Row {
        const char* step;
        const char* word;
        bool tick;
        bool ok;
        bool passes;
    };
    // The rows share one entries object and one mark, so their order counts: if the first row
    // wrongly set the mark, the second would pass without a dialog and the run count would not
    // rise by one.
    const Row rows[] = {
        {"ticked then Cancel", "Thimble", true, false, false},
        {"correct without tick", "Thimble", false, true, true},
        {"correct without tick asks again", "thimble", false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        const int before = dialogs.runs;
        Answer(row.word, row.tick, row.ok);
        EXPECT_EQ(entries.DoPasswordCheckDialog(), row.passes);
        EXPECT_EQ(dialogs.runs, before + 1);
        EXPECT_FALSE(skip);
    }
    // Wrong and ticked, then Cancel.
    OnceOpen<CPasswordDialog>([](CPasswordDialog& open) {
        Control<QLineEdit>(open, kPasswordEditId)->setText("wrong");
        Control<QCheckBox>(open, kPasswordDontAskId)->setChecked(true);
        // Ends the error box straight away, since its text and buttons are checked in another
        // test.
        OnceOpen<CInfoDialogModal>([](CInfoDialogModal& box) { box.done(platform::IDOK); });
        Control<QPushButton>(open, kPasswordOkId)->click();
        Control<QPushButton>(open, kPasswordCancelId)->click();
    });
    EXPECT_FALSE(entries.DoPasswordCheckDialog());
    EXPECT_FALSE(skip);

    // The one answer here that is both accepted and ticked. It sets skip through the pointer given
    // to entries.
    Answer("THIMBLE", true, true);
    EXPECT_TRUE(entries.DoPasswordCheckDialog());
    EXPECT_TRUE(skip);
    // No handler is registered for the next two checks. They have to answer true from the mark
    // alone, which the unchanged run count confirms.
    const int runs = dialogs.runs;
    EXPECT_TRUE(entries.DoPasswordCheckDialog());
    EXPECT_TRUE(entries.DoPasswordCheckDialog());
    EXPECT_EQ(dialogs.runs, runs);
}

TEST_F(PasswordDialogTest, AWordChangedInTheOptionsReplacesTheDefault) {
    COptionsDialog options(services, nullptr);
    // Three windows deep: the Options dialog opens the change dialog, whose handler is registered
    // before the button that opens it is clicked.
    OnceOpen<COptionsDialog>([](COptionsDialog& open) {
        OnceOpen<CAccessPasswordDialog>([](CAccessPasswordDialog& change) {
            Control<QLineEdit>(change, kCurrentPasswordId)->setText("thimble");
            Control<QLineEdit>(change, kNewPasswordId)->setText("Bobbin42");
            Control<QLineEdit>(change, kRepeatedPasswordId)->setText("Bobbin42");
            Control<QPushButton>(change, kAccessPasswordOkId)->click();
        });
        Control<QPushButton>(open, kOptionsAccessPasswordId)->click();
        // Options ends with Cancel and the new word still holds, so the change takes effect with
        // the change dialog's own OK and does not wait for the OK of the Options dialog.
        Control<QPushButton>(open, kOptionsCancelId)->click();
    });
    (void)options.DoModal();
    // Built afresh on the same store, so it shows that the word was really written there. The word
    // was entered as "Bobbin42" and matches "bobbin42", so a changed word ignores case as the
    // default does.
    const CAccessPassword password(services.store);
    EXPECT_TRUE(password.Matches("bobbin42"));
    EXPECT_FALSE(password.Matches("thimble"));

    // The default is refused now (the dialog stays), the new word opens.
    OnceOpen<CPasswordDialog>([](CPasswordDialog& open) {
        Control<QLineEdit>(open, kPasswordEditId)->setText("Thimble");
        OnceOpen<CInfoDialogModal>([](CInfoDialogModal& box) { box.done(platform::IDOK); });
        Control<QPushButton>(open, kPasswordOkId)->click();
        EXPECT_TRUE(open.isVisible());
        // The second try is made in the same open dialog, so a refusal must leave the field and OK
        // usable.
        Control<QLineEdit>(open, kPasswordEditId)->setText("BOBBIN42");
        Control<QPushButton>(open, kPasswordOkId)->click();
    });
    const PasswordDialogResult result = dialogs.RunPasswordDialog(0);
    EXPECT_TRUE(result.endedWithOk);
    EXPECT_TRUE(result.passwordAccepted);
}

TEST_F(PasswordDialogTest, TheWindowShowsItsCaptionFieldAndButtonsAndHidesTheWord) {
    OnceOpen<CPasswordDialog>([](CPasswordDialog& open) {
        EXPECT_EQ(open.windowTitle(), "Enter Password");
        Control<QLineEdit>(open, kPasswordEditId)->setText("thimble");
        const QImage shot = test_support::Shot(open, "password");
        test_support::ExpectButtons(shot, open,
                                    {{kPasswordOkId, "OK"}, {kPasswordCancelId, "Cancel"}});
        EXPECT_TRUE(
            test_support::DrawsText(shot, open, *Control<QWidget>(open, kPasswordDontAskId)));
        // The field shows one mask character for each of the seven letters of "thimble". The
        // character is asked of the style because it differs between styles.
        EXPECT_EQ(Control<QLineEdit>(open, kPasswordEditId)->displayText(),
                  QString(7, QChar(Control<QLineEdit>(open, kPasswordEditId)
                                       ->style()
                                       ->styleHint(QStyle::SH_LineEdit_PasswordCharacter))));
        Control<QPushButton>(open, kPasswordCancelId)->click();
    });
    (void)dialogs.RunPasswordDialog(0);
}

// Runs only inside the second process that the next test starts: a new process asks again.
TEST(PasswordRestart, ChildAsksAgain) {
    // In an ordinary run the variable is not set and the test skips itself.
    if (std::getenv("KYR_PASSWORD_CHILD") == nullptr)
        GTEST_SKIP() << "started by PasswordRestart.TheMarkDoesNotOutliveTheProcess";
    test_support::TestDialogServices services;
    CQtServerDialogs dialogs(services);
    // Built without a mark of the test's own, unlike the fixture's entries, so the mark that
    // CDialogEntries keeps by itself is the one tested.
    CDialogEntries entries(std::make_shared<Host>(dialogs, services.Application()));
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    // In non-interactive mode nobody types a word, so the check fails and leaves one entry in the
    // log. A mark that had survived would give true and an empty log.
    EXPECT_FALSE(entries.DoPasswordCheckDialog());
    const auto log = platform::dialogLog();
    // Stops the test here if the log is empty, because log[0] would then be out of range.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, kPasswordCaption);
}

TEST(PasswordRestart, TheMarkDoesNotOutliveTheProcess) {
    test_support::TestDialogServices services;
    CountingDialogs dialogs(services);
    CDialogEntries entries(std::make_shared<Host>(dialogs, services.Application()));
    Answer("thimble", true, true);
    // Asserted and not just expected: unless the mark is set in this process, the second process
    // proves nothing.
    ASSERT_TRUE(entries.DoPasswordCheckDialog());
    EXPECT_TRUE(entries.DoPasswordCheckDialog());
    EXPECT_EQ(dialogs.runs, 1);

    const platform::testing::TempFolder folder;
    const std::string output = (folder.path() / "child.txt").string();
    // The shell runs this command, so /proc/self/exe would name the shell. With the process id
    // written out, say 1234, /proc/1234/exe is this test program. The variable is set for that one
    // command and does not change this process's environment.
    const std::string command = "KYR_PASSWORD_CHILD=1 /proc/" + std::to_string(::getpid()) +
                                "/exe --gtest_filter=PasswordRestart.ChildAsksAgain > " + output +
                                " 2>&1";
    // Waits until the second process has ended, so its output is complete when it is read. The
    // value is a wait status, from which the exit code may be taken only after WIFEXITED.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream child(output);
    const std::string seen((std::istreambuf_iterator<char>(child)), {});
    // Exit code 0 is not enough, because a skipped test also ends with 0. The OK line appears only
    // if the child test really ran and passed.
    EXPECT_NE(seen.find("[       OK ] PasswordRestart.ChildAsksAgain"), std::string::npos) << seen;
}

} // namespace
} // namespace kyr7vba
