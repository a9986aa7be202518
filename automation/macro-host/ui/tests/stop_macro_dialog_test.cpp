// The Stop Macros window, offscreen: shown while a project's macro runs and hidden after, its
// Stop button and Ctrl+Break ending a macro that only pumps, and its place kept between runs of
// the server.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <platform/macro/machine.h>
#include <platform/macro/run_error.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace kyr7vba {
namespace {

using platform::ComPtr;

constexpr const char* kModule = R"(Public Loops As Long
Sub Forever()
    Loops = Loops + 1
    Do: DoEvents: Loop
End Sub
Sub Short()
    DoEvents
End Sub
)";

// A key as the window system delivers it (QTest makes no key events for these two keys).
void PressWithControl(QWidget* window, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
    QCoreApplication::sendEvent(window, &press);
}

// Ctrl+Pause as X11 delivers it: the key symbol Break, which Qt gives no key code.
void PressX11Break(QWidget* window) {
    constexpr quint32 kBreakKeySymbol = 0xff6b;
    QKeyEvent press(QEvent::KeyPress, 0, Qt::ControlModifier, 0, kBreakKeySymbol, 0);
    QCoreApplication::sendEvent(window, &press);
}

class StopMacroDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start() {
        app = CKyr7VbaApp::Create(queue);
        ASSERT_TRUE(queue.attachToCurrentThread());
        ASSERT_TRUE(app->InitInstance(store));
        app->SetMacroHost(&host);
        InstallMacroHostWindows(*app);
        std::int16_t success = 0;
        document = app->NewProjectDocument(success);
        ASSERT_TRUE(document->Project().addModule("Module1", kModule));
    }
    void Stop() {
        document = nullptr;
        app->ExitInstance();
        app.reset();
    }
    CStopMacroDlg* Dialog() const {
        const auto* window = dynamic_cast<const CStopMacroWindow*>(app->StopThread().Window());
        return window != nullptr ? window->Dialog() : nullptr;
    }
    // Runs the macro as its request does; returns the code it ended with.
    int Run(const char* macro) {
        document->SetRunning(true);
        const int result = document->ExecuteRun(macro);
        document->SetRunning(false);
        return result;
    }

    platform::testing::TempFolder folder;
    std::shared_ptr<platform::RegistryStore> store =
        std::make_shared<platform::RegistryStore>(folder.path());
    platform::MessageQueue queue;
    platform::macro::testing::MemoryHost host;
    std::shared_ptr<CKyr7VbaApp> app;
    ComPtr<CKyr7VbaDoc> document;
};

TEST_F(StopMacroDialogTest, ItShowsWhileAMacroRunsAndLooksAsItShould) {
    EXPECT_EQ(Dialog(), nullptr) << "made on the first run";
    bool shownDuringRun = false;
    host.onDoEvents = [&] {
        CStopMacroDlg* dialog = Dialog();
        ASSERT_NE(dialog, nullptr);
        shownDuringRun = dialog->isVisible();
        EXPECT_EQ(dialog->windowTitle(), "Stop Macros");
        EXPECT_EQ(dialog->size(), QSize(123, 58)) << "82 x 36 dialog units";
        EXPECT_EQ(dialog->StopButton()->text(), "Stop");
        const auto labels = dialog->findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 2);
        EXPECT_FALSE(labels[0]->pixmap().isNull()) << "the stop sign";
        EXPECT_EQ(labels[1]->text(), "or Press CTRL+Break");
    };
    EXPECT_EQ(Run("Short"), 0);
    EXPECT_TRUE(shownDuringRun);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Dialog()->isVisible());
}

TEST_F(StopMacroDialogTest, StopAndCtrlBreakEndAMacroThatOnlyPumps) {
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"Stop", [&] { QTest::mouseClick(Dialog()->StopButton(), Qt::LeftButton); }},
        {"Ctrl+Pause", [&] { PressWithControl(Dialog(), Qt::Key_Pause); }},
        {"Ctrl+Break in another window",
         [&] {
             QWidget other;
             other.show();
             PressWithControl(&other, Qt::Key_Cancel);
         }},
        {"Ctrl+Pause as X11 delivers it", [&] { PressX11Break(Dialog()); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        host.eventPumps = 0;
        // Pressed once the macro loops, from the window's own events.
        host.onDoEvents = [&] {
            if (host.eventPumps == 2)
                QTimer::singleShot(0, Dialog(), way.press);
        };
        EXPECT_EQ(Run("Forever"), platform::macro::kExecutionInterrupted);
        EXPECT_GT(host.eventPumps, 2);
        EXPECT_EQ(document->Project().lastFailure()->number,
                  platform::macro::kExecutionInterrupted);
        EXPECT_FALSE(Dialog()->isVisible());
    }
    // Pressed with nothing running: nothing happens.
    QTest::mouseClick(Dialog()->StopButton(), Qt::LeftButton);
    host.onDoEvents = nullptr;
    EXPECT_EQ(Run("Short"), 0);
}

TEST_F(StopMacroDialogTest, ItComesBackWhereItWasWhenTheServerWentAndTheScreenShowsItThere) {
    host.onDoEvents = [&] { Dialog()->move(301, 207); };
    EXPECT_EQ(Run("Short"), 0);
    const QPoint placed = Dialog()->frameGeometry().topLeft();
    Stop(); // the window goes with the server and keeps its place
    Start();

    QPixmap screen;
    QPoint shownAt;
    host.onDoEvents = [&] {
        shownAt = Dialog()->frameGeometry().topLeft();
        Dialog()->repaint();
        screen = QGuiApplication::primaryScreen()->grabWindow(0);
    };
    EXPECT_EQ(Run("Short"), 0);
    EXPECT_EQ(shownAt, placed);
    ASSERT_FALSE(screen.isNull());
    // The button, grabbed from the screen where the window stands, looks as the button does.
    const QImage shot = screen.toImage();
    const QRect button =
        Dialog()->StopButton()->geometry().translated(Dialog()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(shot.rect().contains(button)) << "the screen holds the window";
    const QImage drawn = Dialog()->StopButton()->grab().toImage().convertToFormat(shot.format());
    EXPECT_EQ(shot.copy(button).convertToFormat(shot.format()), drawn);
}

} // namespace
} // namespace kyr7vba
