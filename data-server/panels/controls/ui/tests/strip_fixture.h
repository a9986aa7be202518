// What the strip window tests share: a frame with a status line around a dialog bar that records
// the commands reaching it, invented command texts, mouse input through the window system (so
// that grabs and popups route it as for a person), and waiting for queued commands.
#pragma once

#include <data-server/panels/controls/tests/manual_timer_source.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/ui/binding_host.h>
#include <data-server/ui/extended_dialog_bar.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ostra::testing {

// Invented command texts ("prompt\ntool tip") and labels.
inline const std::map<unsigned, std::string>& InventedTexts() {
    static const std::map<unsigned, std::string> texts = {
        {9001, "Marks the lamp\nLamp marker"},
        {9002, "Draws a frame\nFrame tool"},
        {9003, "No tool tip here"},
        {9004, "Steps the dial\nDial step"},
        {9005, "Opens the widths\nWidth choice"},
        {9100, "Lamp"},
        {9101, "Frame"},
        {9102, "Dial"},
    };
    return texts;
}

// Installs the invented texts for one test.
class InventedTextScope {
public:
    InventedTextScope() {
        SetUiTextLoader([](unsigned id) -> std::optional<std::string> {
            const auto it = InventedTexts().find(id);
            if (it == InventedTexts().end())
                return std::nullopt;
            return it->second;
        });
    }
    ~InventedTextScope() { SetUiTextLoader(nullptr); }
    InventedTextScope(const InventedTextScope&) = delete;
    InventedTextScope& operator=(const InventedTextScope&) = delete;
};

struct ReceivedCommand {
    unsigned id;
    int notification;
    QWidget* sender;
};

// The window the bar serves: receives the commands the bar forwards.
class RecordingFrame final : public QMainWindow, public CommandReceiver {
public:
    int onCommand(unsigned id, int notification, QWidget* sender) override {
        commands.push_back({id, notification, sender});
        return 1;
    }
    std::vector<ReceivedCommand> commands;
};

// A bar that records the commands of its controls.
class RecordingBar final : public CExtendedDialogBar {
public:
    bool OnCommand(unsigned id, int notification, QWidget* sender) override {
        commands.push_back({id, notification, sender});
        return true;
    }
    std::vector<ReceivedCommand> commands;
};

// Runs what is queued, without waiting for anything new.
inline void Drain() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

template <class Predicate>
bool WaitFor(Predicate predicate) {
    return QTest::qWaitFor(predicate, 20000);
}

// Mouse input through the top-level window holding the widget, at a point of the widget.
inline QPoint InWindow(QWidget* widget, QPoint point) {
    return widget->mapTo(widget->window(), point);
}
inline void Press(QWidget* widget, QPoint point) {
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {},
                      InWindow(widget, point));
}
inline void Release(QWidget* widget, QPoint point) {
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {},
                        InWindow(widget, point));
}
inline void Move(QWidget* widget, QPoint point) {
    QTest::mouseMove(widget->window()->windowHandle(), InWindow(widget, point));
}

// A frame around a bar, shown, with a classic palette, invented texts and a stepped timer.
class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = new RecordingBar;
        bar->Create(&frame, platform::WS_VISIBLE, 59000);
        frame.setCentralWidget(bar);
        frame.statusBar()->showMessage(" ");
        frame.resize(640, 360);
        frame.move(40, 40);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { Drain(); }

    // Makes a strip in the bar at (10, 10) with its natural size, driven by the stepped timer.
    CKyrToolbarControl& MakeStrip(std::span<const ToolbarButtonSpec> buttons, int rows, int columns,
                                  bool vertical) {
        strip = std::make_unique<CKyrToolbarControl>();
        strip->SetTimerSource(timers);
        EXPECT_TRUE(strip->Create(bar, nullptr, buttons));
        strip->SetLayout(rows, columns, vertical);
        QRect natural;
        EXPECT_TRUE(strip->CalcLayoutSize(natural));
        strip->SetWindowRect(natural.translated(10, 10), true);
        return *strip;
    }
    QPoint Centre(std::int32_t id) const {
        QRect r;
        EXPECT_TRUE(strip->GetButtonRectById(id, r));
        return r.center();
    }
    std::vector<unsigned> BarCommandIds() const {
        std::vector<unsigned> ids;
        for (const ReceivedCommand& c : bar->commands)
            ids.push_back(c.id);
        return ids;
    }

    platform::testing::ClassicPalette palette;
    InventedTextScope texts;
    ManualTimerSource timers;
    RecordingFrame frame;
    RecordingBar* bar = nullptr; // owned by the frame
    std::unique_ptr<CKyrToolbarControl> strip;
};

} // namespace ostra::testing
