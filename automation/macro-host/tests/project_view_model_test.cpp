// The project window's model: hit tests, selection, trackers, the design and normal switch
// across views, the commands' enabling, the selection the properties pane edits and the events
// the controls run.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/macro_editor_link.h>
#include <automation/macro-host/project_view_model.h>
#include <automation/macro-host/tests/project_fixture.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

class ProjectViewModelTest : public test_support::ProjectTest {
protected:
    // Rectangles are x, y, width and height: Start, item 0, covers x 10 to 110 and y 10 to 50, and
    // Gain, item 1, covers x 60 to 160 and y 30 to 70. They share x 60 to 110, y 30 to 50, and the
    // tests below count on these places and indexes.
    platform::ComPtr<CKyr7VbaDoc> DesignProject() {
        std::int16_t success = 0;
        auto document = app->NewProjectDocument(success);
        EXPECT_EQ(success, 1);
        document->SetDesignMode(true);
        // Writing through Items() after this does not set the flag again; the drag test relies on
        // that when it expects an unmodified project after a click.
        document->SetModifiedFlag(false);
        document->Items() = {
            {ControlItemKind::CommandButton, "Start", {10, 10, 100, 40}, "Start", 0},
            {ControlItemKind::Slider, "Gain", {60, 30, 100, 40}, "", 0},
        };
        return document;
    }
};

TEST_F(ProjectViewModelTest, AClickInTheOverlapSelectsTheLaterItemAndEmptySpaceNone) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    ASSERT_TRUE(view.IsDesignMode());
    struct Click {
        int x, y;
        std::optional<std::size_t> selected;
    };
    // (80, 40) lies in both items, (20, 20) only in Start and (150, 65) only in Gain. (12, 60) is
    // below Start and left of Gain. One view takes the clicks in turn, so the results also show
    // that a click replaces or drops the selection before it.
    for (const Click& click : {Click{80, 40, 1}, Click{20, 20, 0}, Click{150, 65, 1},
                               Click{300, 300, std::nullopt}, Click{12, 60, std::nullopt}}) {
        (void)view.OnLeftButtonDown(click.x, click.y);
        EXPECT_EQ(view.Selection(), click.selected) << click.x << "," << click.y;
    }
}

TEST_F(ProjectViewModelTest, TheSelectedTrackerHasHandlesOutsideTheItem) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    view.SetSelection(0);
    // The tracker lies 6 outside the item on each side: 10 - 6 = 4 for the corner, 100 + 12 = 112
    // and 40 + 12 = 52 for the size. It therefore ends at x 116 and y 56.
    EXPECT_EQ(view.TrackerRect(0), (ItemRect{4, 4, 112, 52}));
    struct Probe {
        int x, y;
        TrackerHit part;
    };
    // The handles fill the band between item and tracker: x 112 is past the item's right edge at
    // 110 but within 116, while x 3 is one short of the tracker's left edge at 4.
    for (const Probe& probe :
         {Probe{5, 5, TrackerHit::TopLeft}, Probe{50, 6, TrackerHit::Top},
          Probe{112, 30, TrackerHit::Right}, Probe{115, 55, TrackerHit::BottomRight},
          Probe{50, 30, TrackerHit::Inside}, Probe{3, 30, TrackerHit::Nowhere}})
        EXPECT_EQ(view.HitTestTracker(0, probe.x, probe.y), probe.part)
            << probe.x << "," << probe.y;
    // The handle outside the selected item is hit before the later item it overlaps.
    EXPECT_EQ(view.HitTestItems(5, 5), 0U);
}

TEST_F(ProjectViewModelTest, ADragMovesOrResizesTheItemAndMarksTheProjectModified) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    ASSERT_EQ(view.OnLeftButtonDown(20, 20), TrackerHit::Inside);
    EXPECT_FALSE(document->IsModified());
    // Dragged is static and works out a rectangle from the one given, the part held and the
    // offset; SetItemRect is what stores it. Holding the inside keeps the size and moves the
    // corner: 10 + 30 = 40 and 10 - 5 = 5.
    const ItemRect moved =
        CProjectViewModel::Dragged(document->Items()[0].rect, TrackerHit::Inside, 30, -5);
    ASSERT_TRUE(view.SetItemRect(0, moved));
    EXPECT_EQ(document->Items()[0].rect, (ItemRect{40, 5, 100, 40}));
    EXPECT_TRUE(document->IsModified());
    // Edges dragged past each other stop short instead of turning the item inside out.
    EXPECT_EQ(CProjectViewModel::Dragged({0, 0, 10, 10}, TrackerHit::Left, 50, 0),
              (ItemRect{9, 0, 1, 10}));
    // Above, the left edge would go to 50, past the right edge at 10, and stops at 9 to leave a
    // width of 1. Here the lower right corner is held, so the origin stays and the size grows to
    // 15 by 17.
    EXPECT_EQ(CProjectViewModel::Dragged({0, 0, 10, 10}, TrackerHit::BottomRight, 5, 7),
              (ItemRect{0, 0, 15, 17}));
    EXPECT_FALSE(view.SetItemRect(0, {40000, 0, 10, 10})) << "beyond what a file may keep";
}

TEST_F(ProjectViewModelTest, AMovedItemSavesAndReopensAtItsPlace) {
    auto document = DesignProject();
    {
        // The view is gone before the save, so the new rectangle has to be in the document for the
        // file to get it.
        CProjectViewModel view(document, false);
        ASSERT_TRUE(view.SetItemRect(1, {200, 120, 80, 30}));
    }
    // The path has no extension and the project is loaded below as Panel.kvb, so the save adds it.
    ASSERT_TRUE(document->OnSaveDocument(PathOf("Panel")));
    app->CloseProject(document);
    std::int16_t success = 0;
    auto again = app->LoadProjectDocument(PathOf("Panel.kvb"), success);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->Items().size(), 2U);
    EXPECT_EQ(again->Items()[1].rect, (ItemRect{200, 120, 80, 30}));
    EXPECT_EQ(again->Items()[0].name, "Start");
}

TEST_F(ProjectViewModelTest, CommandsFollowSelectionAndMode) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    using namespace view_command;
    EXPECT_FALSE(view.IsEnabled(kDelete)) << "no selection";
    EXPECT_TRUE(view.IsEnabled(kInsertObject));
    view.SetSelection(1);
    EXPECT_TRUE(view.IsEnabled(kDelete));
    ASSERT_TRUE(view.Run(kCancel));
    EXPECT_FALSE(view.Selection()) << "Esc deselects";

    view.SetSelection(1);
    ASSERT_TRUE(view.Run(kDelete));
    ASSERT_EQ(document->Items().size(), 1U);
    EXPECT_EQ(document->Items()[0].name, "Start");
    EXPECT_TRUE(document->IsModified());

    // In normal mode both ways to insert are closed: the command is disabled and a direct
    // InsertItem returns nothing.
    ASSERT_TRUE(view.Run(kNormalMode));
    EXPECT_FALSE(view.IsEnabled(kInsertObject));
    EXPECT_FALSE(view.InsertItem(ControlItemKind::CommandButton, 0, 0));
}

TEST_F(ProjectViewModelTest, SwitchingModesActivatesControlsInEveryViewAndBackDeselects) {
    auto document = DesignProject();
    CProjectViewModel first(document, false);
    CProjectViewModel second(document, false);
    first.SetSelection(0);
    second.SetSelection(1);
    // The mode belongs to the document, so a request through one view changes both. Each view
    // loses its own selection and its controls become active.
    ASSERT_TRUE(first.RequestMode(false));
    for (const CProjectViewModel* view : {&first, &second}) {
        EXPECT_FALSE(view->IsDesignMode());
        EXPECT_FALSE(view->Selection());
        EXPECT_TRUE(view->IsActive(0) && view->IsActive(1));
    }
    (void)first.OnLeftButtonDown(20, 20);
    EXPECT_FALSE(first.Selection()) << "normal mode selects nothing";

    ASSERT_TRUE(second.RequestMode(true));
    for (const CProjectViewModel* view : {&first, &second}) {
        EXPECT_TRUE(view->IsDesignMode());
        EXPECT_FALSE(view->IsActive(0));
        EXPECT_FALSE(view->Selection());
    }
}

TEST_F(ProjectViewModelTest, ASwitchWhileTheProjectRunsOrWithinAnUpdateIsRefused) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    // Only the flag is set here; no macro runs. A refused request returns false and leaves the
    // mode as it was.
    document->SetRunning(true);
    EXPECT_FALSE(view.RequestMode(false));
    EXPECT_TRUE(document->IsDesignMode());
    document->SetRunning(false);

    // A view whose update asks for another switch: the nested one is refused.
    bool nested = true;
    // The callback runs inside the switch that RequestMode(false) makes. nested starts as true, so
    // the test also fails if the callback does not run at all.
    view.SetChanged([&] { nested = view.RequestMode(true); });
    ASSERT_TRUE(view.RequestMode(false));
    EXPECT_FALSE(nested);
    EXPECT_FALSE(document->IsDesignMode());
}

TEST_F(ProjectViewModelTest, ControlEventsRunTheirProceduresOnlyInNormalMode) {
    auto document = DesignProject();
    SetDocumentModule(*document, "Sub Start_Click()\n    Debug.Print \"clicked\"\nEnd Sub\n"
                                 "Sub Gain_Change()\n    Debug.Print \"changed\"\nEnd Sub\n");
    CProjectViewModel view(document, false);
    view.OnControlEvent(0, 0);
    EXPECT_TRUE(host.printed.empty()) << "design mode runs nothing";
    ASSERT_TRUE(view.RequestMode(false));
    view.OnControlEvent(0, 0);
    // The second argument is the control's new value; the slider's event stores it in the item, as
    // the last check shows.
    view.OnControlEvent(1, 42);
    EXPECT_EQ(host.printed, (std::vector<std::string>{"clicked", "changed"}));
    EXPECT_EQ(document->Items()[1].value, 42);
}

TEST_F(ProjectViewModelTest, InsertedItemsTakeFreeDefaultNamesAndViewCodeCreatesTheirProcedure) {
    auto document = DesignProject();
    CProjectViewModel view(document, false);
    const auto first = view.InsertItem(ControlItemKind::CommandButton, 5, 5);
    const auto second = view.InsertItem(ControlItemKind::CommandButton, 5, 50);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(document->Items()[*first].name, "CommandButton1");
    EXPECT_EQ(document->Items()[*second].name, "CommandButton2");
    EXPECT_EQ(view.Selection(), second);
    // Names are compared without regard to case, so this one collides with CommandButton1.
    EXPECT_FALSE(view.RenameItem(*second, "commandbutton1"));
    EXPECT_TRUE(view.RenameItem(*second, "Stop"));

    EXPECT_EQ(view.ViewCodeMacro(), "Stop_Click");
    EXPECT_EQ(view.ViewCodeMacro(), "Stop_Click");
    const std::string source = *document->Project().moduleSource(kDocumentItemName);
    // Equal first and last positions mean at most one occurrence. They would also be equal if
    // there were none, which the next check rules out.
    EXPECT_EQ(source.find("Sub Stop_Click()"), source.rfind("Sub Stop_Click()")) << "made once";
    EXPECT_NE(source.find("Private Sub Stop_Click()"), std::string::npos) << source;
    // The procedure it made answers the button.
    ASSERT_TRUE(view.SetItemCaption(*second, "Go"));
    EXPECT_TRUE(document->Project().setModuleSource(
        kDocumentItemName, "Sub stop_click()\n    Debug.Print \"stop\"\nEnd Sub\n"));
    // The module now has the procedure in lower case. ViewCodeMacro still takes it for the item's
    // own and returns the name built from the item name, not from the caption Go.
    EXPECT_EQ(view.ViewCodeMacro(), "Stop_Click");
    ASSERT_TRUE(view.RequestMode(false));
    view.OnControlEvent(*second, 0);
    EXPECT_EQ(host.printed, std::vector<std::string>{"stop"}) << "kept, not made twice";
}

TEST_F(ProjectViewModelTest, ThePropertiesPaneEditsTheSelectionByTheNameRulesAndEditsAreSaved) {
    auto document = DesignProject();
    auto view = std::make_unique<CProjectViewModel>(document, false);
    CMacroEditorLink& link = app->EditorLink();
    EXPECT_FALSE(link.ItemProperties()) << "nothing selected";
    (void)view->OnLeftButtonDown(20, 20);
    const std::shared_ptr<IPropertiesItem> pane = link.ItemProperties();
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->Name(), "Start");
    EXPECT_EQ(pane->Caption(), "Start");
    EXPECT_FALSE(pane->KindTitle().empty());

    struct Case {
        const char* name;
        bool accepted;
        const char* inMessage;
    };
    // "gain" differs from the other item's name only in case, "2nd" starts with a digit and "Two
    // Words" has a space. "Start" is the item's own name and does not count as taken.
    for (const Case& c :
         {Case{"gain", false, "\"gain\" is taken"}, Case{"2nd", false, "letter"},
          Case{"", false, "letter"}, Case{"Two Words", false, "letter"}, Case{"Start", true, ""}}) {
        const platform::Status status = pane->Rename(c.name);
        EXPECT_EQ(static_cast<bool>(status), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_NE(status.message().find(c.inMessage), std::string::npos) << status.message();
        }
    }
    EXPECT_FALSE(document->IsModified()) << "refusals and the same name change nothing";
    EXPECT_EQ(document->Items()[0].name, "Start");

    ASSERT_TRUE(pane->Rename("Begin"));
    ASSERT_TRUE(pane->SetCaption("Go on"));
    EXPECT_FALSE(pane->SetCaption(std::string(kMaxItemTextBytes + 1, 'x')));
    EXPECT_EQ(pane->Name(), "Begin");
    EXPECT_TRUE(document->IsModified());

    // Another item selected: the pane follows it; none selected, or the view gone: it lets go.
    view->SetSelection(1);
    // The pane was fetched while Start was selected. It follows the selection instead of keeping
    // one item, so it now answers for Gain.
    EXPECT_EQ(pane->Name(), "Gain");
    view->SetSelection(std::nullopt);
    EXPECT_FALSE(link.ItemProperties());
    // An item is selected again before the view goes; otherwise the link would return nothing
    // merely for lack of a selection.
    view->SetSelection(1);
    view.reset();
    EXPECT_FALSE(link.ItemProperties()) << "the pane holds no view that went";

    ASSERT_TRUE(document->OnSaveDocument(PathOf("Named")));
    app->CloseProject(document);
    std::int16_t success = 0;
    auto again = app->LoadProjectDocument(PathOf("Named.kvb"), success);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->Items().size(), 2U);
    EXPECT_EQ(again->Items()[0].name, "Begin");
    EXPECT_EQ(again->Items()[0].caption, "Go on");
}

} // namespace
} // namespace kyr7vba
