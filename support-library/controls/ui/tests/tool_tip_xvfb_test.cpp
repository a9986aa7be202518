// The tooltip as a person meets it, on an X server: the pointer moved onto a tool by xdotool
// shows the text that the tool window's subclassing client answers.
#include <support-library/controls/ui/tool_tip.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/tool_tip_client.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QToolTip>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace calivox {
namespace {

using platform::makeCom;

TEST(ToolTipOnX, ThePointerOnAToolShowsItsClientsAnswer) {
    QWidget tool;
    tool.setWindowTitle("Calivox tooltip test");
    tool.setGeometry(100, 100, 200, 100);
    tool.show();
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return tool.isVisible(); }));
    const std::int32_t toolHwnd = windowHandle(&tool);
    auto client = makeCom<testing::ToolTipAnswer>("Gain");
    mSubclass::AttachMessage(client, toolHwnd, message::WM_NOTIFY);
    auto tip = makeCom<cToolTip>();
    tip->Create();
    tip->AddTool(toolHwnd);
    const QPoint centre = tool.mapToGlobal(QPoint(100, 50));
    // Tips show over the active window, as on Windows: the window gets the focus first.
    const std::string move = "xdotool windowfocus --sync " + std::to_string(tool.winId()) +
                             " && xdotool mousemove " + std::to_string(centre.x() - 10) + " " +
                             std::to_string(centre.y()) + " && xdotool mousemove " +
                             std::to_string(centre.x()) + " " + std::to_string(centre.y());
    ASSERT_EQ(std::system(move.c_str()), 0);
    ASSERT_TRUE(platform::testing::WaitProcessingEvents([&] { return tool.isActiveWindow(); }));
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Gain"); }));
    QToolTip::hideText();
    mSubclass::DetachMessage(client.get(), toolHwnd, message::WM_NOTIFY);
}

} // namespace
} // namespace calivox
