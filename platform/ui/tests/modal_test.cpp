// Tests of modal boxes and dialogs: posted messages keep flowing while they are open, and they
// can be ended from outside.
#include <platform/sync/message_queue.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Opens real message boxes and dialogs in interactive mode and closes them from code, so no person
// has to answer. Because messageBox and runModal block, the code that ends a box is usually queued
// beforehand as a timer, which fires once the box's own event loop runs. It calls endActiveModal
// for the innermost open run, or end on a ModalHandle tied to one particular run. The blocking
// call then returns the answer code that the test compares.
class ModalTest : public ::testing::Test {
protected:
    void SetUp() override { setNonInteractive(false); }
};

// Counts the messages it handles and ends the open box after the last one.
class Counter : public MessageTarget {
public:
    explicit Counter(int endAfter) : m_endAfter(endAfter) {}
    void onMessage(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t) override {
        // The sender numbers its messages from 0 in wParam, so the count so far is also the number
        // expected next: the third message must carry 2. A lost, repeated or reordered message
        // fails here.
        EXPECT_EQ(msg, WM_USER + 4);
        EXPECT_EQ(wParam, std::uintptr_t(handled));
        // The count rises before the comparison, so with 50 expected the message carrying 49 ends
        // the box. Testing for equality makes the request go out once even if more messages
        // follow.
        if (++handled == m_endAfter)
            endedBox = endActiveModal(IDRETRY);
    }
    int handled = 0;
    // Stays false if no box was open when the last message arrived.
    bool endedBox = false;

private:
    int m_endAfter;
};

TEST_F(ModalTest, BoxHandlesMessagesPostedByAnotherThreadAndClosesWhenEnded) {
    constexpr int kMessages = 50;
    Counter counter(kMessages);
    // Declared out here because the timer callback that fills it returns long before the thread is
    // joined.
    std::thread poster;
    // Start posting once the box's loop runs, so that every message arrives during the box.
    QTimer::singleShot(0, [&] {
        poster = std::thread([&] {
            for (int i = 0; i < kMessages; ++i)
                uiQueue().post(&counter, WM_USER + 4, std::uintptr_t(i), 0);
        });
    });
    // Should the box never be ended, fail instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    // IDABORT is not an answer of a retry/cancel box, so a timeout cannot pass for the expected
    // IDRETRY.
    QObject::connect(&guard, &QTimer::timeout, [] { endActiveModal(IDABORT); });
    guard.start(20000);

    const int answer = messageBox("Retry the scan?", "Scan", MB_RETRYCANCEL);
    // The thread uses counter by reference, so it must finish before this scope ends. Destroying a
    // thread that is still joinable would also terminate the program.
    poster.join();
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_EQ(counter.handled, kMessages);
    EXPECT_TRUE(counter.endedBox);
    EXPECT_TRUE(activeModal().isEmpty());
}

// A window as slow to paint as an image window with a large image; counts its paints.
class SlowWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        // With three windows, a round of repaints takes about 300 ms, long enough to delay a box
        // that has to wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
};

// Counts its paints; calls back at the first.
class PaintedBox : public QDialog {
public:
    std::function<void()> firstPainted;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        QDialog::paintEvent(event);
        // Runs after the base class has painted, so the callback sees the state at the end of the
        // box's first paint.
        if (++paints == 1 && firstPainted)
            firstPainted();
    }
};

TEST_F(ModalTest, ABoxPaintsBeforeTheWindowsItDisablesRepaintAndGivesThemBack) {
    std::vector<std::unique_ptr<SlowWindow>> windows(3);
    for (auto& window : windows) {
        window = std::make_unique<SlowWindow>();
        window->resize(200, 200);
        window->show();
    }
    auto paintsOfWindows = [&] {
        int paints = 0;
        for (const auto& window : windows)
            paints += window->paints;
        return paints;
    };
    // The windows' first paints must be over before the baseline is taken, or they would be
    // counted as repaints caused by the box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsOfWindows() >= 3; }, 20000));
    const int paintedBefore = paintsOfWindows();

    PaintedBox box;
    // No paint count is negative, so a box that is never painted fails the comparison below.
    int windowPaintsAtBox = -1;
    bool othersDisabled = false;
    box.firstPainted = [&] { windowPaintsAtBox = paintsOfWindows(); };
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // Polled every 10 ms until the box has been painted and the front window is disabled.
        // Accepting earlier could close the box before the disabling is seen.
        if (box.paints == 0 || windows.front()->isEnabled())
            return;
        othersDisabled = std::none_of(windows.begin(), windows.end(),
                                      [](const auto& window) { return window->isEnabled(); });
        box.accept();
    });
    watch.start(10);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] { box.reject(); });
    guard.start(20000);

    // Only the watch timer accepts the box. If its condition never holds, the guard rejects the
    // box after 20 seconds and the answer is IDCANCEL.
    EXPECT_EQ(runModalWithOthersDisabled(box), IDOK) << "the windows were never disabled";
    // If the baseline is 3, the count at the box's first paint must still be 3; a 4 would mean a
    // disabled window was repainted first.
    EXPECT_EQ(windowPaintsAtBox, paintedBefore)
        << "the box was painted only after the disabled windows' repaints";
    EXPECT_TRUE(othersDisabled);
    EXPECT_TRUE(std::all_of(windows.begin(), windows.end(),
                            [](const auto& window) { return window->isEnabled(); }));
}

TEST_F(ModalTest, ATopmostBoxStaysOnTopAndOthersDoNot) {
    for (const unsigned type : {MB_OK, MB_OK | MB_TOPMOST}) {
        // Starts as the opposite of the expected result, so the test also fails if the timer finds
        // no modal widget. For MB_OK it starts true and has to become false.
        bool onTop = !(type & MB_TOPMOST);
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget())
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            endActiveModal(IDOK);
        });
        EXPECT_EQ(messageBox("Stored.", "Info", type), IDOK);
        EXPECT_EQ(onTop, bool(type & MB_TOPMOST));
    }
}

TEST_F(ModalTest, HandleEndedFromAnotherThreadClosesTheBox) {
    const ModalHandle handle = ModalHandle::create();
    std::thread ender;
    // The thread gets its own copy of the handle, and ending the copy ends the run that was
    // started with the original.
    QTimer::singleShot(0, [&] { ender = std::thread([handle] { handle.end(IDNO); }); });
    const int answer = messageBox("Save changes?", "Save", MB_YESNOCANCEL, nullptr, handle);
    ender.join();
    EXPECT_EQ(answer, IDNO);
    EXPECT_FALSE(handle.isRunning());
}

TEST_F(ModalTest, HandleEndedBeforeTheRunReturnsAtOnce) {
    const ModalHandle handle = ModalHandle::create();
    // An end that comes before the run is remembered: runModal below returns its answer without
    // showing the dialog, and no timer is needed to close it.
    handle.end(IDCANCEL);
    handle.end(IDOK); // only the first end counts
    QDialog dialog;
    EXPECT_EQ(runModal(dialog, handle), IDCANCEL);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ModalTest, DialogAnswersFollowAcceptRejectAndDone) {
    struct Case {
        void (*close)(QDialog&);
        int answer;
    };
    // Qt's own result for reject is 0, so the answer has to be translated to IDCANCEL, while a
    // code given to done comes back unchanged.
    const Case cases[] = {{[](QDialog& d) { d.accept(); }, IDOK},
                          {[](QDialog& d) { d.reject(); }, IDCANCEL},
                          {[](QDialog& d) { d.done(IDIGNORE); }, IDIGNORE}};
    for (const Case& c : cases) {
        QDialog dialog;
        QTimer::singleShot(0, &dialog, [&] { c.close(dialog); });
        EXPECT_EQ(runModal(dialog), c.answer);
    }
}

TEST_F(ModalTest, NestedBoxesEndInnermostFirst) {
    int inner = 0;
    // This callback runs inside the outer box's loop and blocks there in the inner messageBox. The
    // timer it queues first therefore ends the inner box with IDYES; only then is the outer box
    // the active one again, and the next call ends it with IDCANCEL.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { endActiveModal(IDYES); });
        inner = messageBox("Inner", "Inner", MB_YESNO);
        endActiveModal(IDCANCEL);
    });
    const int outer = messageBox("Outer", "Outer", MB_OKCANCEL);
    EXPECT_EQ(inner, IDYES);
    EXPECT_EQ(outer, IDCANCEL);
}

TEST_F(ModalTest, ThrowingMessageHandlerLeavesTheLoopRunning) {
    int after = 0;
    QTimer::singleShot(0, [&] {
        // The exception must be caught between the handler and the box's loop. The second message
        // proves that the queue is still served, and it is also what closes the box.
        uiQueue().post([] { throw std::runtime_error("handler failed"); });
        uiQueue().post([&] {
            ++after;
            endActiveModal(IDOK);
        });
    });
    EXPECT_EQ(messageBox("Working", "Test", MB_OK), IDOK);
    EXPECT_EQ(after, 1);
}

TEST_F(ModalTest, FileDialogEndedFromOutsideCancelsOrTakesTheSelection) {
    QTemporaryDir dir;
    const QString file = dir.filePath("scan.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const FileDialogOptions options{"Open", "Text (*.txt)|*.txt", file.toStdString(), {}};

    // A cancel must win although the options already name an existing file. The same options ended
    // with IDOK below return that file.
    QTimer::singleShot(0, [] { endActiveModal(IDCANCEL); });
    EXPECT_EQ(getOpenFileName(options), std::nullopt);

    QTimer::singleShot(0, [] { endActiveModal(IDOK); });
    EXPECT_EQ(getOpenFileName(options), std::optional<std::string>(file.toStdString()));
}

TEST(ModalEnd, EndWithoutOpenRunReportsFalse) {
    EXPECT_FALSE(endActiveModal(IDOK));
}

} // namespace
} // namespace platform
