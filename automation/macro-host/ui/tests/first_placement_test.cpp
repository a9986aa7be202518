// Where the macro host's windows first open, offscreen: below the program's top windows (the
// expert window's menus and selectors), lowered when the room below is short, not below windows
// further down the screen; and the Stop Macros window, shown for the first time, so placed.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/ui/placed_widget.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <platform/macro/tests/memory_host.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kyr7vba {
namespace {

// A shown top-level window at that place, as the program's windows are.
struct ShownWindow {
    ShownWindow(int x, int y, int width, int height) {
        window.setGeometry(x, y, width, height);
        window.show();
    }
    QWidget window;
};

TEST(FirstPlacement, AHostWindowGoesBelowTheProgramsTopWindowsAndFitsTheRoomLeft) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ShownWindow expert(screen.left(), screen.top(), 700, 130);
    ShownWindow lower(screen.left(), screen.top() + 140, 300, 300); // a form further down
    const struct {
        const char* what;
        QSize size;
        bool fixed;
        bool lowered; // down to the screen's foot
    } cases[] = {
        {"a small window", {200, 100}, false, false},
        {"a fixed one", {120, 60}, true, false},
        {"one taller than the room below", {400, screen.height()}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(c.size);
        if (c.fixed)
            window.setFixedSize(c.size);
        window.move(screen.left() + 1, screen.top() + 1);
        PlaceClearOfProgramWindows(window);
        EXPECT_EQ(window.frameGeometry().top(), expert.window.frameGeometry().bottom() + 1)
            << "right below the top window, not below the lower one";
        if (c.lowered) {
            EXPECT_EQ(window.frameGeometry().bottom(), screen.bottom());
        } else {
            EXPECT_EQ(window.size(), c.size);
        }
    }
}

TEST(FirstPlacement, TheStopMacrosWindowFirstOpensBelowTheTopWindow) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ShownWindow expert(screen.left(), screen.top(), 700, 130);
    platform::testing::TempFolder folder;
    platform::MessageQueue queue;
    platform::macro::testing::MemoryHost host;
    auto app = CKyr7VbaApp::Create(queue);
    ASSERT_TRUE(queue.attachToCurrentThread());
    ASSERT_TRUE(app->InitInstance(std::make_shared<platform::RegistryStore>(folder.path())));
    app->SetMacroHost(&host);
    InstallMacroHostWindows(*app);
    std::int16_t success = 0;
    auto document = app->NewProjectDocument(success);
    ASSERT_TRUE(document->Project().addModule("Module1", "Sub Short()\n    DoEvents\nEnd Sub\n"));
    QRect placed;
    host.onDoEvents = [&] {
        const auto* window = dynamic_cast<const CStopMacroWindow*>(app->StopThread().Window());
        if (window != nullptr && window->Dialog() != nullptr)
            placed = window->Dialog()->frameGeometry();
    };
    document->SetRunning(true);
    EXPECT_EQ(document->ExecuteRun("Short"), 0);
    document->SetRunning(false);
    ASSERT_FALSE(placed.isNull()) << "no Stop Macros window while the macro ran";
    EXPECT_FALSE(placed.intersects(expert.window.frameGeometry()));
    document = nullptr;
    app->ExitInstance();
}

} // namespace
} // namespace kyr7vba
