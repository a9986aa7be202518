// What the bar window tests share: the frame a bar serves, which keeps the commands that reach it
// (forwarded by the bar's window or posted by its state) with the check state the bar's state had
// when each arrived, and a fixture that shows a bar's window in such a frame and clicks its
// buttons as a user does.
#pragma once

#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/binding_host.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <vector>

namespace ostra::testing {

class Frame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int, QWidget*) override {
        Record(std::int32_t(id));
        return 1;
    }
    void Record(std::int32_t id) {
        commands.push_back(int(id));
        if (state)
            checks.push_back(state->GetCheck(id));
    }
    // The state's own commands come here too.
    void Serve(CDialogBarWithPipes& bar) {
        state = &bar;
        bar.SetCommandTarget([this](std::int32_t id) { Record(id); });
    }
    std::vector<int> commands;
    std::vector<int> checks;
    CDialogBarWithPipes* state = nullptr;
};

class BarWindowTest : public ::testing::Test {
protected:
    // The window goes while the derived fixture's bar state still exists.
    void TearDown() override {
        delete window;
        window = nullptr;
    }
    // Creates the window in the frame and shows it docked-size at the frame's left.
    void Show(CDialogBarWithPipesWindow* made, CDialogBarWithPipes& state, int height = 700) {
        window = made;
        frame.Serve(state);
        ASSERT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        frame.setCentralWidget(window);
        frame.statusBar()->showMessage(" ");
        frame.resize(window->sizeHint().width(), height);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
    }
    // The button's rectangle in the bar.
    QRect ButtonRect(std::int32_t id) const {
        for (int s = 0; s < window->StripWindowCount(); ++s) {
            QRect r;
            if (window->StripWindow(s)->GetButtonRectById(id, r))
                return r.translated(window->StripWindow(s)->pos());
        }
        ADD_FAILURE() << id << " is on no strip";
        return {};
    }
    void Click(std::int32_t id) {
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                          window->mapTo(&frame, ButtonRect(id).center()));
    }
    CToolbarButton& StripButton(std::int32_t id) const {
        for (int s = 0; s < window->StripWindowCount(); ++s) {
            CKyrToolbarControl* strip = window->StripWindow(s);
            for (int i = 0; i < strip->ButtonCount(); ++i)
                if (strip->Button(i).commandId == id)
                    return strip->Button(i);
        }
        ADD_FAILURE() << id;
        return window->StripWindow(0)->Button(0);
    }
    // Waits until the frame heard `count` commands.
    bool Heard(std::size_t count) {
        return platform::testing::WaitProcessingEvents(
            [&] { return frame.commands.size() >= count; });
    }
    // The bar as a person sees it.
    QImage Shot() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    platform::testing::ClassicPalette palette;
    Frame frame;
    CDialogBarWithPipesWindow* window = nullptr; // owned by the frame
};

} // namespace ostra::testing
