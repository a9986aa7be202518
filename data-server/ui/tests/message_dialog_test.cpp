// Message dialogs: button sets and defaults, the layout of text and buttons, line splitting,
// preset answers when non-interactive, real runs, the info dialog's condition and boxes asked
// for by worker threads.
#include <data-server/ui/message_dialog.h>

#include "toolkit_fixture.h"

#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>
#include <platform/ui/control_id.h>

#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <thread>

namespace ostra {
namespace {

using namespace platform;

TEST(MessageButtons, EveryBoxTypeHasItsButtonsAndDefault) {
    struct Case {
        unsigned type;
        std::vector<int> ids;
        int def1, def2, def3;
    };
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK, IDOK, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK, IDCANCEL, IDOK},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, IDRETRY, IDIGNORE},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDNO, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDYES, IDNO, IDYES},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL, IDRETRY},
        {6, {IDOK}, IDOK, IDOK, IDOK},
        {14, {IDOK}, IDOK, IDOK, IDOK},
        {15, {IDYES, kIdYesToAll, IDNO}, IDYES, kIdYesToAll, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const unsigned icon = MB_ICONQUESTION; // icons change nothing
        EXPECT_EQ(messageButtonsFor(c.type | icon).ids, c.ids);
        EXPECT_EQ(messageButtonsFor(c.type).defaultId, c.def1);
        EXPECT_EQ(messageButtonsFor(c.type | MB_DEFBUTTON2).defaultId, c.def2);
        EXPECT_EQ(messageButtonsFor(c.type | MB_DEFBUTTON3).defaultId, c.def3);
    }
}

TEST(MessageLines, SplitAtEveryKindOfLineEnd) {
    EXPECT_EQ(paintedLines("one\n\nthree").size(), 3u);
    EXPECT_EQ(paintedLines("a\r\nb\n\rc\rd").size(), 4u);
    EXPECT_EQ(paintedLines("a\n\nb\r\n\r\nc"), (std::vector<std::string>{"a", "", "b", "", "c"}));
    EXPECT_EQ(measuredLines("a\r\nb"), (std::vector<std::string>{"a\r", "b"}));
    EXPECT_EQ(measuredLines(""), (std::vector<std::string>{""}));
}

TEST(MessageLayout, ALongTextWidensTheDialogAndCentresTheButtonsUpToItsEnd) {
    MessageLayoutInput in;
    in.textArea = QRect(50, 10, 180, 30);
    in.rowLeft = 10;
    in.buttonWidth = 60;
    in.rowRight = 10 + 8 * 60 + 7 * 6; // gap 6
    in.buttonTop = 60;
    in.buttonHeight = 20;
    in.dialogSize = QSize(540, 90);

    const MessageLayout wide =
        computeMessageLayout(in, QSize(600, 14), MB_YESNOCANCEL | MB_DEFBUTTON3);
    EXPECT_EQ(wide.textArea, QRect(50, 10, 600, 30));
    EXPECT_EQ(wide.dialogSize, QSize(540 + (650 - 230), 90));
    ASSERT_EQ(wide.buttons.size(), 3u);
    const int group = 3 * 60 + 2 * 6;
    const int left = (10 + 650 - group) / 2;
    EXPECT_EQ(wide.buttons[0], std::make_pair(IDYES, QRect(left, 60, 60, 20)));
    EXPECT_EQ(wide.buttons[1].second.x(), left + 66);
    EXPECT_EQ(wide.buttons[2].first, IDCANCEL);
    EXPECT_EQ(wide.defaultId, IDCANCEL);

    // A short text: the dialog follows the button group; the text is centred over it.
    const MessageLayout narrow = computeMessageLayout(in, QSize(10, 60), MB_OK);
    EXPECT_EQ(narrow.dialogSize.width(), 540 + (10 + 60 - in.rowRight));
    EXPECT_EQ(narrow.buttons[0].second.x(), 10);
    EXPECT_EQ(narrow.textArea.x(), (50 + 10 + 60 - 10) / 2);
    EXPECT_EQ(narrow.textArea.width(), 10);
    // Taller text: area, dialog and buttons move down by the difference.
    EXPECT_EQ(narrow.textArea.height(), 60);
    EXPECT_EQ(narrow.dialogSize.height(), 120);
    EXPECT_EQ(narrow.buttons[0].second.y(), 90);
}

class MessageBoxes : public testing::ToolkitTest {};

TEST_F(MessageBoxes, NonInteractiveBoxesAnswerFromPresetsOrTheirDefaultButton) {
    struct Case {
        unsigned type;
        int preset; // 0: none
        int expected;
    };
    const Case cases[] = {
        {MB_OK, 0, IDOK},
        {MB_OKCANCEL, IDCANCEL, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, 0, IDRETRY},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, 0, IDCANCEL},
        {MB_YESNO, IDNO, IDNO},
        {MB_YESNO, IDCANCEL, IDYES}, // not offered: the default button
        {MB_RETRYCANCEL, IDRETRY, IDRETRY},
        {15, kIdYesToAll, kIdYesToAll},
        {15 | MB_DEFBUTTON3, 0, IDNO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clearPresets();
        clearDialogLog();
        if (c.preset)
            presetAnswer("Overwrite", c.preset);
        CMessageDialog box;
        EXPECT_EQ(box.ShowMessage("Overwrite the file?", c.type), c.expected);
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog()[0].caption, "KYR 710");
        EXPECT_EQ(dialogLog()[0].answer, c.expected);
        // Only the type's buttons are shown and enabled.
        const std::vector<int> ids = messageButtonsFor(c.type).ids;
        for (int id : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO, kIdYesToAll}) {
            const bool wanted = std::find(ids.begin(), ids.end(), id) != ids.end();
            EXPECT_EQ(box.IsItemVisible(unsigned(id)), wanted) << id;
            EXPECT_EQ(box.IsItemEnabled(unsigned(id)), wanted) << id;
        }
    }
    CMessageDialog none;
    EXPECT_EQ(none.ShowMessage(nullptr, MB_OK), 0);
}

TEST_F(MessageBoxes, ARealRunReturnsTheButtonPressedAndHasOneDefaultButton) {
    setNonInteractive(false);
    CMessageDialog box;
    int defaults = -1;
    QTimer::singleShot(0, &box, [&] {
        defaults = 0;
        for (QPushButton* b : box.findChildren<QPushButton*>())
            defaults += b->isDefault() ? 1 : 0;
        auto* cancel = qobject_cast<QPushButton*>(findControl(&box, IDCANCEL));
        EXPECT_TRUE(cancel && cancel->isDefault());
        cancel->click();
    });
    EXPECT_EQ(box.ShowMessage("Continue?", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(box.windowTitle(), "KYR 710");

    CMessageDialog all;
    QTimer::singleShot(
        0, &all, [&] { qobject_cast<QPushButton*>(findControl(&all, kIdYesToAll))->click(); });
    EXPECT_EQ(all.ShowMessage("Replace?", 15), kIdYesToAll);
}

// Ends on the third check of its condition with 5.
class CountdownInfo : public CInfoMessageDialog {
public:
    int checks = 0;
    int CheckCondition() override { return ++checks >= 3 ? 5 : 0; }
};

TEST_F(MessageBoxes, AnInfoDialogEndsWithItsConditionsResult) {
    setNonInteractive(false);
    CountdownInfo info;
    EXPECT_EQ(info.ShowInfo("Waiting for the stage ..."), 5);
    EXPECT_EQ(info.checks, 3);
    EXPECT_GE(info.textArea().width(), 30);

    CInfoMessageDialog plain;
    QTimer::singleShot(0, &plain,
                       [&] { qobject_cast<QPushButton*>(findControl(&plain, IDOK))->click(); });
    EXPECT_EQ(plain.ShowInfo("Done."), IDOK);
    CInfoMessageDialog none;
    EXPECT_EQ(none.ShowInfo(nullptr), 0);
}

TEST_F(MessageBoxes, NonInteractiveInfoTakesAPresetOrAConditionThatHolds) {
    struct Ready : CInfoMessageDialog {
        int CheckCondition() override { return 9; }
    } ready;
    EXPECT_EQ(ready.ShowInfo("Ready?"), 9);
    CInfoMessageDialog plain;
    EXPECT_EQ(plain.ShowInfo("Nothing to wait for"), IDOK);
}

TEST_F(MessageBoxes, AWorkerThreadsBoxRunsOnTheUiThread) {
    presetAnswer("from worker", IDNO);
    std::atomic<int> answer{-1};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        answer = DataServerMessageBox("Question from worker?", MB_YESNO);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    EXPECT_EQ(answer.load(), IDNO);
    ASSERT_EQ(dialogLog().size(), 1u);

    // A UI thread that does not take the request within the bound: no box, answer 0.
    std::atomic<int> late{-1};
    std::thread blocked([&] { late = DataServerMessageBox("Nobody listens", MB_OK, 20); });
    blocked.join(); // the UI thread is busy here and takes nothing
    EXPECT_EQ(late.load(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogLog().size(), 1u); // the withdrawn request never ran
}

} // namespace
} // namespace ostra
