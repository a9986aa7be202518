// A client's MultiImagePrintWindow on a session of the loaded data server opens a print window:
// titled "Print", the empty sheet beside the print bar at its right edge.
#include "loaded_data_server.h"

#include <data-server/interface/iostra_interface.h>
#include <data-server/printing/page/ui/print_bar.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWindow>

#include <cstdlib>

namespace ostra {
namespace {

std::vector<CPrintVbFrameWindow*> PrintWindows() {
    std::vector<CPrintVbFrameWindow*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<CPrintVbFrameWindow*>(widget))
            windows.push_back(window);
    return windows;
}

TEST(PrintWindowFromSession, MultiImagePrintWindowOpensAPrintWindowWithItsBarOnTheRight) {
    testing::LoadedDataServer server;
    ASSERT_TRUE(server.Loaded());
    auto root = platform::makeCom<COstraSessionRoot>();
    platform::ComPtr<platform::IDispatch> client{root};
    const auto opened = platform::call<IOstra::MultiImagePrintWindow>(client);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(*opened, -1);

    const auto windows = PrintWindows();
    ASSERT_EQ(windows.size(), 1U);
    QPointer<CPrintVbFrameWindow> window = windows.front();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return window && window->windowHandle() && window->windowHandle()->isExposed(); }));
    EXPECT_EQ(window->windowTitle(), "Print");
    EXPECT_TRUE(window->isVisible());
    const QRect bar = window->Bar()->geometry();
    EXPECT_EQ(bar.x() + bar.width(), window->centralWidget()->width());
    EXPECT_LT(window->Sheet()->geometry().x(), bar.x());
    const QImage shot = window->grab().toImage();
    if (const char* path = std::getenv("KYR_PRINT_WINDOW_SHOT"))
        shot.save(QString::fromLocal8Bit(path));
    const QPoint sheetCentre = window->Sheet()->mapTo(window, window->Sheet()->rect().center());
    EXPECT_EQ(shot.pixelColor(sheetCentre), QColor(Qt::white));

    // A second call opens a second window.
    ASSERT_TRUE(platform::call<IOstra::MultiImagePrintWindow>(client).ok());
    EXPECT_EQ(PrintWindows().size(), 2U);

    // The session's windows go with its dialogs, as on leaving expert mode or routine mode's
    // Finish; one the person closed already is passed over.
    PrintWindows().front()->close();
    ASSERT_TRUE(
        platform::testing::WaitProcessingEvents([&] { return PrintWindows().size() == 1U; }));
    ASSERT_TRUE(platform::call<IOstra::CloseAllDialogs>(client).ok());
    EXPECT_TRUE(platform::testing::WaitProcessingEvents([&] { return PrintWindows().empty(); }));
}

} // namespace
} // namespace ostra
