// The tooltip offscreen: its window's life across Create and the object's end, its stored text,
// and a tool's text request answered by a subclassing client of the tool's window.
#include <support-library/controls/ui/tool_tip.h>
#include <support-library/interface/windows_rows.h>
#include <support-library/testing/tool_tip_client.h>
#include <support-library/windows/ui/subclass.h>
#include <support-library/windows/ui/window_handles.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace calivox {
namespace {

using platform::makeCom;

// Follows tooltip windows through their handles and through this count of top-level widgets with
// the tooltip's object name, which also finds a window that no handle leads to any more. The
// second test delivers a help event straight to a tool and reads what its subclassing client was
// asked, so it needs no pointer and no waiting.
int tooltipWidgets() {
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QStringLiteral("CalivoxToolTip") ? 1 : 0;
    return count;
}

TEST(ToolTip, ASecondCreateAndTheObjectsEndLeaveNoTooltipWindowBehind) {
    {
        auto tip = makeCom<cToolTip>();
        EXPECT_EQ(tip->hwnd(), 0);
        EXPECT_EQ(tip->ToolTipText(), "");
        tip->SetToolTipText("first");
        tip->SetToolTipText("Offset");
        EXPECT_EQ(tip->ToolTipText(), "Offset");
        tip->Create();
        const std::int32_t first = tip->hwnd();
        EXPECT_GT(first, 0);
        EXPECT_EQ(widgetOf(first), tip->widget());
        tip->Create();
        // The second Create replaces the window: there is a new handle, the old one leads to no
        // widget, and the count stays at one.
        EXPECT_NE(tip->hwnd(), first);
        EXPECT_EQ(widgetOf(first), nullptr);
        EXPECT_EQ(tooltipWidgets(), 1);
    }
    EXPECT_EQ(tooltipWidgets(), 0);
}

TEST(ToolTip, AToolsWindowIsAskedForItsTextOncePerTipHoweverOftenItWasAdded) {
    QWidget tool;
    tool.resize(50, 20);
    const std::int32_t toolHwnd = windowHandle(&tool);
    auto client = makeCom<testing::ToolTipAnswer>("Gain");
    mSubclass::AttachMessage(client, toolHwnd, message::WM_NOTIFY);
    auto tip = makeCom<cToolTip>();
    tip->AddTool(toolHwnd); // before Create: nothing
    EXPECT_EQ(tip->toolCount(), 0);
    tip->Create();
    tip->AddTool(toolHwnd);
    // The same tool counts twice, while the unknown handle after it is ignored, hence the 2.
    tip->AddTool(toolHwnd);
    tip->AddTool(0x7FFFFFF0); // no window
    EXPECT_EQ(tip->toolCount(), 2);

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), tool.mapToGlobal(QPoint(5, 5)));
    // sendEvent returns after the event has been handled, so the client's record can be checked at
    // once. One request is expected although the tool was added twice.
    QApplication::sendEvent(&tool, &help);
    ASSERT_EQ(client->seen.size(), 1U);
    EXPECT_EQ(client->seen[0].code, -520);
    EXPECT_EQ(client->seen[0].idFrom, toolHwnd);
    EXPECT_EQ(client->seen[0].hwndFrom, tip->hwnd());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Gain"));
    // Qt keeps one tooltip for the whole application, so it is taken down before another test can
    // find it.
    QToolTip::hideText();
    mSubclass::DetachMessage(client.get(), toolHwnd, message::WM_NOTIFY);
}

} // namespace
} // namespace calivox
