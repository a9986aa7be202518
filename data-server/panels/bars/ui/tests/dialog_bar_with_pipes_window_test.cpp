// The select and display bars' windows in a frame: created from their state with every button
// disabled, laid out as a centred column under the title, following the state the views set,
// clicks that update the state before the frame handles their command, the hover prompt in the
// frame's status line, the size hints of each docking mode, and a Create that fails on a missing
// picture.
#include <data-server/panels/bars/display_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>
#include <data-server/panels/bars/ui/tests/bar_window_fixture.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/binding_host.h>

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/gdi_drawing.h>
#include <platform/ui/tests/classic_palette.h>
#include <platform/ui/ui_resources.h>

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace ostra {
namespace {

using platform::testing::WaitProcessingEvents;

using testing::Frame;

// A state that tells which minimum size it was asked to lay out for.
class HintedBar final : public CDialogBarWithPipes {
public:
    // Returns the request unchanged and keeps it, so a size that comes back from the window is
    // exactly the minimum the window asked for. Each call overwrites the last one.
    ControlSize CalcLayout(int width, int height) override {
        asked = {width, height};
        return asked;
    }
    ControlSize asked;
};

// Each test picks one of the three states and hands it to Make(). Until then `window` is null, so
// ButtonRect(), Click() and StripButton() may only be used after Make().
class BarWindow : public ::testing::Test {
protected:
    // Returns a reference, so its checks are EXPECT ones: the ASSERT macros work only in functions
    // that return void. A failed check here therefore does not stop the test.
    CDialogBarWithPipesWindow& Make(CDialogBarWithPipes& state) {
        frame.state = &state;
        window = new CDialogBarWithPipesWindow(state);
        EXPECT_TRUE(window->Create(&frame, platform::WS_VISIBLE, 0));
        // The frame takes ownership of its central widget, so a test that uses Make() must not
        // delete the window.
        frame.setCentralWidget(window);
        // The first call of statusBar() creates the status bar. Doing it before the frame is shown
        // means its height is already taken from the central widget when a test reads geometry.
        frame.statusBar()->showMessage(" ");
        frame.resize(300, 900);
        frame.show();
        // Clicks and moves are sent to frame.windowHandle(), which needs the native window that
        // show() brings.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
        platform::testing::ProcessPostedEvents();
        return *window;
    }
    // The button's rectangle in the bar.
    QRect ButtonRect(std::int32_t id) const {
        // A strip reports rectangles in its own coordinates, so the strip's position is added: a
        // button at (2, 3) in a strip placed at (10, 20) is returned at (12, 23).
        for (int s = 0; s < window->StripWindowCount(); ++s) {
            QRect r;
            if (window->StripWindow(s)->GetButtonRectById(id, r))
                return r.translated(window->StripWindow(s)->pos());
        }
        // Records the failure and goes on with a null rectangle, so the caller's later checks may
        // fail as a consequence.
        ADD_FAILURE() << id << " is on no strip";
        return {};
    }
    // Sends the click to the frame's native window, not to the strip, so that Qt finds the widget
    // under the point as it does for a real mouse. The point must therefore be in the frame's
    // coordinates.
    void Click(std::int32_t id) {
        QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {},
                          window->mapTo(&frame, ButtonRect(id).center()));
    }
    // Looks the button up by command id over the strips. An unknown id fails the test but still
    // has to yield a reference, so the first button of the first strip stands in.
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

    // Declared first, so it is built before the frame and its windows and destroyed after them.
    platform::testing::ClassicPalette palette;
    // The states outlive the frame and the windows in it, as the window manager's do.
    CDialogBarSelectDialogBar select;
    CDisplayDialogBar display;
    HintedBar hinted;
    Frame frame;
    CDialogBarWithPipesWindow* window = nullptr; // owned by the frame
};

TEST_F(BarWindow, TheSelectBarStartsDisabledAndAClickUpdatesTheStateBeforeTheFrameSeesIt) {
    Make(select);
    // The 7 and 5 buttons make the twelve ids of the loop below, which has no 1004 and no 1006.
    ASSERT_EQ(window->StripWindowCount(), 2);
    EXPECT_EQ(window->StripWindow(0)->ButtonCount(), 7);
    EXPECT_EQ(window->StripWindow(1)->ButtonCount(), 5);
    for (const std::int32_t id :
         {1000, 1001, 1002, 1003, 1005, 1007, 1008, 1009, 1010, 1011, 1012, 1013}) {
        EXPECT_FALSE(StripButton(id).IsEnabled()) << id;
        Click(id);
    }
    // Clicks reach the frame as posted commands, so an empty list means something only once the
    // queue has been drained.
    platform::testing::ProcessPostedEvents();
    EXPECT_TRUE(frame.commands.empty()) << "a disabled button posts nothing";

    // Both buttons are enabled here, but crop is clicked only after zoom's single command has been
    // checked.
    select.EnableZoomButton(true);
    select.EnableCropButton(true);
    EXPECT_TRUE(StripButton(1007).IsEnabled()) << "the window follows the state";
    Click(1007);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.commands.size() == 1; }));
    EXPECT_EQ(frame.commands, std::vector<int>{1007});
    // `checks` holds the button's check as it stood when each command arrived. A 1 after the first
    // click shows that the state was toggled before the command was handled.
    EXPECT_EQ(frame.checks, std::vector<int>{1}) << "checked before the frame handled it";
    EXPECT_EQ(select.IsZoomChecked(), 1);
    // Two clicks switch crop on and off again. Together with zoom's earlier entry the checks read
    // 1, 1, 0, and the state ends unchecked.
    Click(1010);
    Click(1010);
    ASSERT_TRUE(WaitProcessingEvents([&] { return frame.commands.size() == 3; }));
    EXPECT_EQ(frame.checks, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(select.IsCropChecked(), 0);

    // A view checks a button: the window draws it checked.
    select.SetCropCheck(true);
    // Read without processing events in between, so the window has to follow the state within the
    // call itself.
    EXPECT_TRUE(StripButton(1010).IsChecked());
}

TEST_F(BarWindow, TheColumnIsCentredWithTheSecondStrip8BelowTheFirstAndNeverNarrowerThanItNeeds) {
    Make(select);
    const QRect first = window->StripWindow(0)->geometry();
    const QRect second = window->StripWindow(1)->geometry();
    const QRect title(select.TitleRect().left, select.TitleRect().top, select.TitleRect().Width(),
                      select.TitleRect().Height());
    EXPECT_EQ(title.top(), 4);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap. A title
    // 13 high at top 4 covers rows 4 to 16, so the strip starts at 16 + 1 + 4 = 21.
    EXPECT_EQ(first.top(), title.bottom() + 1 + 4);
    EXPECT_EQ(second.top(), first.bottom() + 1 + 8);
    const int column = std::max({title.width(), first.width(), second.width()});
    // The same integer division as a centred layout: a strip 61 wide in a bar 300 wide starts at
    // (300 - 61) / 2 = 119.
    EXPECT_EQ((window->width() - first.width()) / 2, first.left()) << "centred";
    EXPECT_EQ((window->width() - second.width()) / 2, second.left());
    EXPECT_GE(window->sizeHint().width(), column + 8);
    // Asked for 10, the bar still takes its widest part plus 8. Asked for 400, which is more than
    // it needs, it takes the 400.
    EXPECT_EQ(window->CalcLayoutSize(10, 10).width(), column + 8) << "a narrow frame";
    EXPECT_EQ(window->CalcLayoutSize(400, 10).width(), 400);
    EXPECT_EQ(window->Title(), "Select");
}

TEST_F(BarWindow, EachDockingModeGivesItsMinimumSize) {
    Make(hinted);
    struct Case {
        std::uint32_t mode;
        QSize size;
    };
    // The state echoes each request, so the expected sizes are the minimums the window chose for
    // the mode. A side dock, for example, asks for 55 by 350 and gets that back.
    const Case cases[] = {
        {LM_HORZ | LM_HORZDOCK, {350, 55}},
        {LM_HORZ, {1, 0}},
        {LM_VERTDOCK, {55, 350}},
        {0, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window->CalcDynamicLayout(0, c.mode), c.size) << c.mode;
    // A set length replaces the 350 of the side dock, while the width stays 55.
    window->SetLength(200);
    EXPECT_EQ(window->CalcDynamicLayout(0, LM_VERTDOCK), QSize(55, 200));
    EXPECT_EQ(window->sizeHint(), QSize(55, 200)) << "docked at a side";
}

TEST_F(BarWindow, TheDisplayBarFollowsTheViewsChangesAndLaysOutOnlyWhenAsked) {
    Make(display);
    EXPECT_EQ(window->Title(), "Display");
    // Kept from before any button is hidden, to compare with the height after the layout.
    const int height = window->StripWindow(0)->height();
    for (const DisplayModeButton& mode : DisplayModeButtons())
        (void)display.EnableButton(mode.button.id, true);
    display.SelectDisplay(DisplayBarButton::kXy);
    EXPECT_TRUE(StripButton(1095).IsChecked());
    // Selecting the gallery must also uncheck xy, since the modes exclude one another.
    display.SelectDisplay(DisplayBarButton::kGallery);
    EXPECT_FALSE(StripButton(1095).IsChecked()) << "one radio group";
    EXPECT_TRUE(StripButton(1099).IsChecked());

    // Hiding takes effect on the button at once, but the strip keeps its height until
    // RequestLayout(). Several buttons can so be hidden at the cost of one layout.
    EXPECT_EQ(display.ShowButton(DisplayBarButton::kXt, false), 1);
    EXPECT_EQ(display.ShowButton(DisplayBarButton::kTx, false), 1);
    EXPECT_TRUE(StripButton(1106).IsHidden());
    EXPECT_EQ(window->StripWindow(0)->height(), height) << "no layout until asked";
    display.RequestLayout();
    EXPECT_LT(window->StripWindow(0)->height(), height);

    // Switched on and back, so the test also shows that the first labels return.
    display.SetXzLabels(true);
    EXPECT_EQ(StripButton(1095).Label(), "XZ");
    EXPECT_EQ(StripButton(1096).Label(), "Split xz");
    display.SetXzLabels(false);
    EXPECT_EQ(StripButton(1095).Label(), "xy");

    // Info is a check button of its own: a click on it leaves the mode checked.
    display.EnableInfoButton(true);
    Click(DisplayBarButton::kInfo);
    // Any command will do as the sign that the click was delivered, because nothing before it in
    // this test clicks a button.
    ASSERT_TRUE(WaitProcessingEvents([&] { return !frame.commands.empty(); }));
    EXPECT_EQ(display.IsInfoChecked(), 1);
    EXPECT_EQ(display.IsChecked(DisplayBarButton::kGallery), 1);
}

TEST_F(BarWindow, HoverPutsThePromptIntoTheStatusLineAndTheToolTipFollowsTheLineBreak) {
    Make(display);
    const QRect xy = ButtonRect(DisplayBarButton::kXy);
    QTest::mouseMove(frame.windowHandle(), window->mapTo(&frame, xy.center()));
    // The prompt arrives through events, so it is polled for. Make() left a single blank in the
    // status line, which cannot pass for the prompt. On a timeout the text actually found is
    // printed.
    ASSERT_TRUE(WaitProcessingEvents([&] {
        return frame.statusBar()->currentMessage() == "Switchs to \"xy\" display mode";
    })) << frame.statusBar()->currentMessage().toStdString();
    CKyrToolbarControl* strip = window->StripWindow(0);
    // ToolTipAt() takes a point of the strip, so the centre is mapped back from the bar. The
    // comparison is exact, including the blank at the end.
    EXPECT_EQ(strip->ToolTipAt(strip->mapFrom(window, xy.center())), "\"xy\" display mode ");
}

TEST_F(BarWindow, TheBarShowsItsTitleCentredOnTheFaceAndTheCheckedModeDrawnChecked) {
    Make(display);
    (void)display.EnableButton(DisplayBarButton::kXy, true);
    (void)display.EnableButton(DisplayBarButton::kXt, true);
    platform::testing::ProcessPostedEvents();
    const QRect xy = ButtonRect(DisplayBarButton::kXy);
    // Taken after the buttons were enabled and the events processed, so the later difference comes
    // from the check and not from the change to enabled.
    const QImage before = window->grab(xy).toImage();
    display.SelectDisplay(DisplayBarButton::kXy);
    platform::testing::ProcessPostedEvents();
    // Format_RGB32 makes every pixel opaque, which lets a plain comparison with the palette's
    // colour hold.
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(window->grab(xy).toImage(), before) << "the checked look differs";

    const QRgb face = platform::GetSysColor(platform::SysColor::BtnFace).rgb();
    const QRect title(display.TitleRect().left, display.TitleRect().top,
                      display.TitleRect().Width(), display.TitleRect().Height());
    // Starts with the bounds crossed. If no pixel differs from the face they stay so, and the
    // ASSERT below fails.
    int left = shot.width(), right = -1;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) != face) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "the title is drawn";
    // Two pixels of tolerance cover the rounding of both halves and glyphs that do not fill their
    // cells. Text from 120 to 181 in a bar 300 wide gives 150 against 150.
    EXPECT_LE(std::abs((left + right) / 2 - shot.width() / 2), 2) << "centred";
    const QRect strip = window->StripWindow(0)->geometry();
    EXPECT_EQ(shot.pixel(strip.left() - 2, strip.center().y()), face) << "face beside the strip";
    EXPECT_EQ(shot.pixel(strip.right() + 2, strip.center().y()), face) << "and on its right";
    // Saves the picture for viewing when KYR_SHOT names a path; the outcome of the test does not
    // depend on it.
    if (const char* path = std::getenv("KYR_SHOT"))
        (void)shot.save(path);
}

TEST_F(BarWindow, CreateFailsWhenAButtonsPictureCannotBeHad) {
    const QImage kept = platform::loadBitmapResource(6095);
    ASSERT_FALSE(kept.isNull());
    // The registry of pictures is shared by the process, so the null picture affects every bar
    // created until `kept` is put back.
    platform::registerBitmapResource(6095, QImage());
    CDisplayDialogBar display;
    auto* failing = new CDialogBarWithPipesWindow(display);
    // An EXPECT and not an ASSERT: leaving the test here would skip the restoring of the picture.
    EXPECT_FALSE(failing->Create(&frame, 0, 0));
    platform::registerBitmapResource(6095, kept);
    // This window never became the central widget and is deleted by hand, while its state still
    // exists.
    delete failing;
    CDisplayDialogBar again;
    auto* working = new CDialogBarWithPipesWindow(again);
    EXPECT_TRUE(working->Create(&frame, 0, 0));
    EXPECT_TRUE(working->isHidden()) << "created without WS_VISIBLE";
    delete working;
}

} // namespace
} // namespace ostra
