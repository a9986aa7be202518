// Tests of the expert main window, offscreen, on a fake automation server: its button bar and
// menus for each system kind, its pages, and its size with and without the button bar.
#include <user-interface/shell/ui/expert_main_frm.h>

#include <user-interface/shell/expert_main_layout.h>
#include <user-interface/shell/ui/command_pictures.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/ui/tests/expert_mode_fixture.h>

#include <platform/ui/noninteractive.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QWidget>

#include <QAction>
#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using test_support::FakeKyr7;

// Adds to the shared fixture the means to choose the system kind and to read positions. Pixel and
// twip values are kept apart: Left compares with Pixels, while Selectors gives twips directly.
class ExpertMainFrmTest : public test_support::ExpertModeTest {
protected:
    // Sets what the fake server answers for one property. The tests call it before Open, because
    // the window arranges its controls for the system kind while it is being opened.
    void Set(const platform::MemberInfo& member, bool value) {
        server.info->values[member.id] = platform::Variant(value);
    }
    // The control's Left in pixels, and a Left in twips as the window places it.
    static int Left(const ExpertMainFrm& window, const char* name) {
        return window.Control(name)->x();
    }
    static int Pixels(int twips) { return platform::twipsToPixels(twips); }
    // The selectors shown, by caption, in the order of their Left, with that Left.
    static std::vector<std::pair<std::string, int>> Selectors(const ExpertMainFrm& window) {
        // isHidden tells only whether the selector itself was hidden, so one inside a parent that
        // is not on screen still counts as shown.
        std::vector<std::pair<std::string, int>> shown;
        for (auto* radio : window.RadioFrame()->findChildren<platform::PackRadio*>())
            if (!radio->isHidden())
                shown.emplace_back(radio->caption().toStdString(),
                                   platform::twipsGeometry(*radio).left());
        // findChildren returns the radios in the order of the object tree, which says nothing
        // about where they stand, so they are sorted by their Left.
        std::sort(shown.begin(), shown.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        return shown;
    }
};

// No property is set here, so the fake server's defaults describe the scanning-only system. The
// combined system's test below differs from this one by a single flag.
TEST_F(ExpertMainFrmTest, ScanningOnlySystemShowsSevenSelectorsAndNoCorrelationMenus) {
    const ExpertMainFrm& window = Open();
    // The trailing blanks belong to the captions and are compared too. The selectors close up
    // without gaps: the first steps are 1545 twips and the later ones 1560.
    const std::vector<std::pair<std::string, int>> expected = {
        {"File    ", 90},   {"Acquire  ", 1635}, {"Process  ", 3180}, {"3D View  ", 4740},
        {"Macro   ", 6300}, {"Options  ", 7860}, {"Maintain  ", 9420}};
    EXPECT_EQ(Selectors(window), expected);
    // Three controls share the Left 10065, and the other two mode radios stand to the left of it
    // in steps of 890 twips: 9175 and 8285.
    const std::pair<const char*, int> moved[] = {{"SSExit", 10065},
                                                 {"CmdMacros", 10065},
                                                 {"RbKyrMode(0)", 10065},
                                                 {"RbKyrMode(2)", 9175},
                                                 {"RbKyrMode(1)", 8285}};
    for (const auto& [name, left] : moved)
        EXPECT_EQ(Left(window, name), Pixels(left)) << name;
    // The right edge follows the exit button: 10065 + 1050 = 11115. The combined system keeps the
    // same 1050, with 13185 and 14235.
    EXPECT_EQ(window.twipsGeometry().width(), 11115);
    EXPECT_FALSE(window.MenuItem("MnuFcsAcquire")->isVisible());
    EXPECT_FALSE(window.MenuItem("MnuFcsConfig")->isVisible());
    EXPECT_EQ(window.MenuItem("MnuUserOp")->text(), "&Settings");
    // The two user buttons replace each other: one is shown on this system and the other on the
    // combined one.
    EXPECT_FALSE(window.Control("SSUser")->isHidden());
    EXPECT_TRUE(window.Control("SSUser2")->isHidden());
}

TEST_F(ExpertMainFrmTest, CombinedSystemShowsNineSelectorsAndTheCorrelationSettings) {
    Set(IKyr7Info::IsFCS, true);
    const ExpertMainFrm& window = Open();
    EXPECT_EQ(Selectors(window).size(), 9U);
    // This is 3120 twips wider than the scanning-only window, which is the room of two more
    // selectors at 1560 each.
    EXPECT_EQ(window.twipsGeometry().width(), 14235);
    EXPECT_EQ(Left(window, "SSExit"), Pixels(13185));
    // The mode radios stand in the order 1, 2, 0 from the left here too, but 900 twips apart
    // instead of 890.
    EXPECT_EQ(Left(window, "RbKyrMode(0)"), Pixels(13170));
    EXPECT_EQ(Left(window, "RbKyrMode(1)"), Pixels(11370));
    EXPECT_EQ(Left(window, "RbKyrMode(2)"), Pixels(12270));
    EXPECT_EQ(window.MenuItem("MnuUserOp")->text(), "KYR Settings");
    EXPECT_TRUE(window.MenuItem("MnuFcsAcquire")->isVisible());
    EXPECT_TRUE(window.Control("SSUser")->isHidden());
    for (const char* name : {"SSUser2", "BtnFcsOptions", "BtnFcsColli"})
        EXPECT_FALSE(window.Control(name)->isHidden()) << name;
}

TEST_F(ExpertMainFrmTest, SelectorsShowTheirPagesAndPagesThreeAndSevenNever) {
    ExpertMainFrm& window = Open();
    EXPECT_EQ(window.CurrentPage(), 0);
    EXPECT_FALSE(window.MainFrame(0)->isHidden());
    // Setting the value selects a page as a user's choice would, and it also works for a selector
    // that is hidden. The name must be that of a PackRadio, since the static_cast does not check
    // it.
    auto select = [&](const char* name) {
        static_cast<platform::PackRadio*>(window.Control(name))->setValue(true);
    };
    select("BtnMacros");
    EXPECT_EQ(window.CurrentPage(), 8);
    EXPECT_FALSE(window.MainFrame(8)->isHidden());
    // The second choice proves that the page shown before is hidden, not merely covered.
    select("BtnMaintain");
    EXPECT_EQ(window.CurrentPage(), 5);
    EXPECT_TRUE(window.MainFrame(8)->isHidden());
    EXPECT_FALSE(window.MainFrame(5)->isHidden());
    // All nine selectors are tried, although this system shows only seven. The list starts with
    // another selector than the one chosen last, so each step is a real change.
    for (const char* name : {"BtnMain", "BtnAquisation", "BtnProcess", "Btn3D", "BtnFcs",
                             "BtnFcsConfig", "BtnMacros", "BtnOptions", "BtnMaintain"}) {
        select(name);
        int shown = 0;
        // The pages are numbered 0 to 10. Counting those not hidden catches both a page left
        // behind and a selector that shows none.
        for (int page = 0; page < 11; ++page)
            shown += window.MainFrame(page)->isHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1) << name;
        EXPECT_TRUE(window.MainFrame(3)->isHidden() && window.MainFrame(7)->isHidden()) << name;
    }
}

TEST_F(ExpertMainFrmTest, EveryCommandThatCanShowHasItsPicture) {
    const ExpertMainFrm& window = Open();
    for (const BarControl& design : ExpertMainBarControls()) {
        // Only controls a user can get to see are checked. Pages 3 and 7 are never shown, and the
        // macro buttons are left out by the start of their names.
        const bool shown = design.visible && design.page != 3 && design.page != 7 &&
                           !std::string_view(design.name).starts_with("CmdMacro(");
        if (design.kind == BarControlKind::Selector || !shown)
            continue;
        // The picture stays null when the control is neither a button nor a radio, so a bar
        // control of another class fails the check as well.
        QPixmap picture;
        if (auto* button = qobject_cast<platform::PackButton*>(window.Control(design.name)))
            picture = button->picture();
        else if (auto* radio = qobject_cast<platform::PackRadio*>(window.Control(design.name)))
            picture = radio->picture();
        EXPECT_FALSE(picture.isNull()) << design.name;
    }
}

TEST_F(ExpertMainFrmTest, ToolbarTickDecidesTheHeight) {
    ExpertMainFrm& window = Open();
    ASSERT_TRUE(window.MnuToolBar->isChecked()) << "the display key's default";
    EXPECT_EQ(window.DesignHeight(), 2275);
    // The real height is compared only as a difference, so that whatever the window has beyond its
    // design height cancels out. The loss of 945 + 675 = 1620 equals 2275 - 655.
    const int withBar = window.twipsGeometry().height();
    window.MnuToolBar->trigger();
    EXPECT_EQ(window.DesignHeight(), 655);
    EXPECT_EQ(withBar - window.twipsGeometry().height(), 945 + 675) << "the button bar goes";
    // The second trigger must bring back exactly the first height, so switching the bar off and on
    // leaves no remainder.
    window.MnuToolBar->trigger();
    EXPECT_EQ(window.twipsGeometry().height(), withBar);
}

TEST_F(ExpertMainFrmTest, StandAndSystemHideTheirButtonsButKeepTheMenuItems) {
    Set(IKyr7Info::IsFS, true);
    Set(IKyr7Info::IsVeltan, true);
    const ExpertMainFrm& window = Open();
    EXPECT_TRUE(window.Control("CmdMicroConfig2")->isHidden());
    // For a menu item isVisible is its own flag and does not depend on an open menu, so the
    // command can still be reached there while its button is gone.
    EXPECT_TRUE(window.MenuItem("MnuMicro")->isVisible());
    for (const char* name : {"CmdOptExport", "CmdGuidedDb"}) {
        EXPECT_TRUE(window.Control(name)->isHidden()) << name;
        EXPECT_FALSE(window.Control(name)->isEnabled()) << name;
    }
    EXPECT_TRUE(window.MenuItem("MnuExportTo")->isVisible());
}

// Closing a form goes into the server's log, so that its place among the server's calls shows.
class LoggedChildForms final : public NoEventForms {
public:
    // The server is kept by reference and must outlive this object.
    explicit LoggedChildForms(FakeKyr7& server) : m_server(server) {}
    void CloseChildForm(EventForm form) override {
        // A null object marks the entry as a closed form, and the form's number travels in the
        // member id. The exit test turns both back into a "hide" line.
        m_server.log->push_back(
            {nullptr, static_cast<platform::DispId>(form), platform::InvokeKind::Method, {}});
    }

private:
    FakeKyr7& m_server;
};

// A window whose close box is refused, as a window that asks first and is told no.
class RefusingWindow final : public QWidget {
public:
    // Counts the close requests, so that a test can tell one attempt from repeated ones.
    int asked = 0;

protected:
    // An ignored close event makes QWidget::close return false and leaves the window on screen, so
    // closing alone cannot remove it.
    void closeEvent(QCloseEvent* event) override {
        ++asked;
        event->ignore();
    }
};

TEST_F(ExpertMainFrmTest, ExitStoresThenStopsAndClosesInOrderAndShowsTheSwitchboard) {
    using kyr7vba::IKyr7;
    using kyr7vba::IKyr7Tools;
    // This is the key under which the window's position is kept; the two expected position entries
    // start with it. It is set before Open so that it holds for the window's whole life.
    server.tools->values[IKyr7Tools::GetWindowPositionKey.id] =
        platform::Variant("UI\\WindowPositions");
    ExpertMainFrm& window = Open();
    LoggedChildForms childForms(server);
    // Open creates the ShellForms object, so the logging child forms can be put in only after it.
    forms->SetChildForms(&childForms);
    // Open: two acquisition forms and two tool forms; the beam-path form is closed.
    state.open.timeControlFrm = state.open.scanControl = true;
    // Only the flags are set and no such forms exist: the close-down goes by the flags. A form
    // whose flag stays false must leave no "hide" entry.
    state.open.dyeDBDisplay = state.open.hardwareAdminForm = true;
    // Windows of the servers in the process that the close-down cannot reach, one of which
    // refuses its close box.
    QWidget leftover;
    leftover.show();
    RefusingWindow refusing;
    refusing.show();
    // Drops the calls made while opening, so that the log holds the close-down alone.
    server.log->clear();
    window.MnuExit->trigger();

    std::vector<std::string> calls;
    // Turns the log into readable lines, keeping its order. Object and id are compared together
    // because an id has meaning only within its own interface, and RegLongValue counts only when
    // it is written. Calls that match no case are left out of the comparison.
    for (const auto& call : *server.log) {
        // An argument may be passed by reference, so it is followed to its value first; one that
        // cannot be read as text shows as "?". A missing argument throws through at.
        auto arg = [&](std::size_t i) { return call.args.at(i).deref().toString().valueOr("?"); };
        if (call.object == nullptr)
            calls.push_back(std::string("hide ") + FormName(static_cast<EventForm>(call.id)));
        else if (call.object == server.tools.get() && call.id == IKyr7Tools::RegLongValue.id &&
                 call.kind == platform::InvokeKind::PropertyPut)
            calls.push_back("store " + arg(0) + " " + arg(1));
        else if (call.object == server.tools.get() && call.id == IKyr7Tools::WaitForScanEnd.id)
            calls.push_back("stop scan " + arg(0));
        else if (call.object == server.root.get() && call.id == IKyr7::ShowStageControlDialog.id)
            calls.push_back("stage dialog " + arg(0));
        else if (call.object == server.root.get() && call.id == IKyr7::CloseAllImageWindows.id)
            calls.push_back("image windows " + arg(0));
        else if (call.object == server.root.get() && call.id == IKyr7::CloseAllDatabaseWindows.id)
            calls.push_back("database windows");
        else if (call.object == server.root.get() && call.id == IKyr7::CloseAllDialogs.id)
            calls.push_back("dialogs");
    }
    // The image windows first: a Cancel to their question keeps expert mode whole.
    const std::vector<std::string> expected = {"store UI\\WindowPositions\\ExpertMainFrm Left",
                                               "store UI\\WindowPositions\\ExpertMainFrm Top",
                                               "stop scan -1",
                                               "image windows -1",
                                               "store UI\\Display ShowInfo",
                                               "store UI\\Display ShowToolBar",
                                               "hide ScanControl",
                                               "hide TimeControlFrm",
                                               "stage dialog 0",
                                               "hide HardwareAdminForm",
                                               "hide DyeDBDisplay",
                                               "database windows",
                                               "dialogs"};
    // One comparison covers the order, missing steps and extra steps alike.
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(forms->expertMainFrm.ifLoaded(), nullptr);
    EXPECT_FALSE(state.expertMode || state.open.expertMainFrm);
    EXPECT_TRUE(forms->introDialog->isVisible());
    EXPECT_FALSE(leftover.isVisible());
    // The window refused its close event and is hidden all the same, and the count of one shows
    // that it was not asked again and again.
    EXPECT_FALSE(refusing.isVisible());
    EXPECT_EQ(refusing.asked, 1);
}

} // namespace
} // namespace kyr710
