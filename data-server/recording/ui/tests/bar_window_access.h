// What tests of the recording windows do with a bar that has a window of its own: find the
// window in its dock, read a strip button, and click one as a user does.
#pragma once

#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <platform/testing/qt_wait_until.h>

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QTest>

namespace ostra::test_support {

// The window of a bar that has one of its own, in its dock; null when none.
inline CDialogBarWithPipesWindow* BarWindow(const CRecordingWindowManager& windows,
                                            RecordingDialogBar bar) {
    QDockWidget* dock = windows.Bar(bar);
    return dock ? dynamic_cast<CDialogBarWithPipesWindow*>(dock->widget()) : nullptr;
}

// The strip button of a bar's window; null when the bar has none with the id.
inline CToolbarButton* StripButton(CDialogBarWithPipesWindow* bar, std::int32_t id) {
    for (int s = 0; bar && s < bar->StripWindowCount(); ++s) {
        CKyrToolbarControl* strip = bar->StripWindow(s);
        for (int i = 0; i < strip->ButtonCount(); ++i)
            if (strip->Button(i).commandId == id)
                return &strip->Button(i);
    }
    return nullptr;
}

// A click on a bar's button as a user makes it, at the button's centre.
// A bar shown a moment ago may still be laid out: the click waits until the button lies inside
// its shown strip.
inline void ClickBarButton(CDialogBarWithPipesWindow* bar, std::int32_t id) {
    CKyrToolbarControl* strip = nullptr;
    QRect r;
    const auto placed = [&] {
        for (int s = 0; bar && s < bar->StripWindowCount(); ++s)
            if (bar->StripWindow(s)->GetButtonRectById(id, r)) {
                strip = bar->StripWindow(s);
                return strip->isVisible() && !r.isEmpty() && strip->rect().contains(r);
            }
        return false;
    };
    if (!platform::testing::WaitProcessingEvents(placed)) {
        ADD_FAILURE() << id
                      << (strip ? " is not shown on its strip" : " is on no strip of the bar");
        return;
    }
    QTest::mouseClick(strip, Qt::LeftButton, {}, r.center());
}

} // namespace ostra::test_support
