// Tests of the non-interactive mode: preset answers, file dialog presets and the dialog log.
#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace platform {
namespace {

// Checks that boxes, file dialogs and program dialogs answer from code, without a person, when the
// non-interactive mode is on. Presets are matched by text, caption or filter; without a match a
// box uses the default answer or its own default button, and a dialog is cancelled. Each test in
// the fixture first sets its rules, then opens dialogs and compares the answers, and often the log
// that records them in order. Mode, rules and log outlive a single test, so the fixture resets
// them around each one. The last two tests need no mode: they check how it is requested and how
// file filters are converted.
class NonInteractiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNonInteractive(true);
        clearPresets();
        clearDialogLog();
    }
    void TearDown() override {
        setNonInteractive(false);
        clearPresets();
        // Later tests would otherwise go on writing their boxes to a file in a deleted temporary
        // folder.
        unsetenv("KYR_DIALOG_LOG");
    }
};

TEST_F(NonInteractiveTest, BoxesAnswerByRuleDefaultOrTheirDefaultButton) {
    presetAnswer("Overwrite", IDNO);         // matches by text
    presetAnswer("Laser Warning", IDYES, 1); // matches by caption, once
    EXPECT_EQ(messageBox("Overwrite file.txt?", "Save", MB_YESNO), IDNO);
    EXPECT_EQ(messageBox("Switch off?", "Laser Warning", MB_YESNO), IDYES);
    // The rule for this caption was used up by the box before, so the box's own default decides:
    // the second button of yes/no is No.
    EXPECT_EQ(messageBox("Switch off?", "Laser Warning", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(messageBox("Scan failed", "Scan", MB_ABORTRETRYIGNORE), IDABORT);
    setDefaultAnswer(IDCANCEL);
    EXPECT_EQ(messageBox("Continue?", "Scan", MB_OKCANCEL), IDCANCEL);
    // The default is not offered by an OK box: the box's own button answers.
    EXPECT_EQ(messageBox("Done", "Scan", MB_OK), IDOK);

    const auto log = dialogLog();
    // Every box is logged, whether a rule, the default or its own button answered it.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].kind, "box");
    EXPECT_EQ(log[0].caption, "Save");
    EXPECT_EQ(log[0].text, "Overwrite file.txt?");
    EXPECT_EQ(log[0].answer, IDNO);
    EXPECT_EQ(log[2].answer, IDNO);
}

TEST_F(NonInteractiveTest, ButtonSetsOfferTheirAnswers) {
    struct Case {
        unsigned type;
        std::vector<int> offered;
        int defaultAnswer;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        // Going through the whole range of codes also checks that answers a box lacks are refused,
        // for example IDCANCEL for a plain yes/no box.
        for (int answer = IDOK; answer <= IDNO; ++answer) {
            const bool expected =
                std::find(c.offered.begin(), c.offered.end(), answer) != c.offered.end();
            EXPECT_EQ(boxOffers(c.type, answer), expected) << c.type << " " << answer;
        }
        // A default button beyond the last one falls back to the first: MB_OK with MB_DEFBUTTON3
        // still answers IDOK.
        EXPECT_EQ(boxDefaultAnswer(c.type), c.defaultAnswer) << c.type;
    }
}

TEST_F(NonInteractiveTest, LogFileGetsOneEscapedLinePerBox) {
    QTemporaryDir dir;
    const QString path = dir.filePath("dialogs.log");
    setenv("KYR_DIALOG_LOG", path.toLocal8Bit().constData(), 1);
    (void)messageBox("Don't switch off the system\nlaser still running!", "Warning", MB_OK);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The fields are separated by tabs: kind, caption, text, answer and an empty last field. The
    // line break in the text is written as a backslash and an n, which keeps each box on one line.
    EXPECT_EQ(
        file.readAll(),
        QByteArray("box\tWarning\tDon't switch off the system\\nlaser still running!\t1\t\n"));
}

TEST_F(NonInteractiveTest, FileDialogsAnswerPresetPathOrCancel) {
    presetFilePath("Export", std::string("/tmp/out.txt"));
    // This rule matches by the filter, as the title "Load Image" does not contain it. An empty
    // path stands for a cancelled dialog.
    presetFilePath("*.tif", std::nullopt);
    FileDialogOptions save{"Export Table", "Text (*.txt)|*.txt||", {}, "txt"};
    EXPECT_EQ(getSaveFileName(save), std::optional<std::string>("/tmp/out.txt"));
    FileDialogOptions open{"Load Image", "Images (*.tif)|*.tif|All (*.*)|*.*", {}, {}};
    EXPECT_EQ(getOpenFileName(open), std::nullopt);
    FileDialogOptions other{"Palette", {}, {}, {}};
    EXPECT_EQ(getOpenFileName(other), std::nullopt); // no rule: cancel

    const auto log = dialogLog();
    // The dialog that no rule matched is logged as well.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, "save");
    EXPECT_EQ(log[0].path, "/tmp/out.txt");
    EXPECT_EQ(log[0].answer, IDOK);
    EXPECT_EQ(log[1].kind, "open");
    EXPECT_EQ(log[1].answer, IDCANCEL);
}

TEST_F(NonInteractiveTest, ProgramDialogAnswersPresetOrCancelWithoutShowing) {
    QDialog dialog;
    // The window title is what the preset is matched against, so it has to be set before the run.
    dialog.setWindowTitle("Spectra");
    EXPECT_EQ(runModal(dialog), IDCANCEL);
    presetAnswer("Spectra", IDOK);
    EXPECT_EQ(runModal(dialog), IDOK);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(dialogLog().size(), 2u);
    EXPECT_EQ(dialogLog()[1].kind, "dialog");
}

TEST(NonInteractiveSwitch, RequestedByOptionOrEnvironment) {
    const char* plain[] = {"prog", "-Embedding"};
    // The two accepted spellings show that either a dash or a slash may lead and that upper and
    // lower case are equal.
    const char* option[] = {"prog", "-NonInteractive"};
    const char* slash[] = {"prog", "/noninteractive"};
    // A value inherited from the shell that runs the tests would make the plain command line count
    // as a request.
    unsetenv("KYR_NONINTERACTIVE");
    EXPECT_FALSE(nonInteractiveRequested(2, plain));
    EXPECT_TRUE(nonInteractiveRequested(2, option));
    EXPECT_TRUE(nonInteractiveRequested(2, slash));
    setenv("KYR_NONINTERACTIVE", "1", 1);
    EXPECT_TRUE(nonInteractiveRequested(2, plain));
    // Being set is not enough: the value 0 leaves the mode off.
    setenv("KYR_NONINTERACTIVE", "0", 1);
    EXPECT_FALSE(nonInteractiveRequested(2, plain));
    unsetenv("KYR_NONINTERACTIVE");
}

TEST(FileFilter, WindowsFiltersBecomeQtFilters) {
    struct Case {
        const char* windows;
        const char* qt;
    };
    // Captions and patterns alternate between the bars. A pattern list in the caption is replaced
    // by the real one, semicolons become spaces, and *.* becomes *, since in Qt *.* would miss
    // names without a dot. Closing bars add no entry, and a caption without a pattern matches all
    // files.
    const Case cases[] = {
        {"Text (*.txt)|*.txt|All (*.*)|*.*", "Text (*.txt);;All (*)"},
        {"Images|*.tif;*.bmp||", "Images (*.tif *.bmp)"},
        {"Tables (*.csv)|*.csv|", "Tables (*.csv)"},
        {"", ""},
        {"Anything|", "Anything (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qtFilterFromWindows(c.windows).toStdString(), c.qt) << c.windows;
}

} // namespace
} // namespace platform
