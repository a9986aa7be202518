// The project window offscreen: its controls in design mode under the trackers, which take the
// mouse, and in normal mode working controls whose events run the project's procedures; a drag
// with the mouse moves an item; the editor's properties pane renames and recaptions the selected
// item; printing gives one page without trackers.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/kyr7vba_doc.h>
#include <automation/macro-host/tests/project_fixture.h>
#include <automation/macro-host/ui/macro_editor_window_link.h>
#include <automation/macro-host/ui/project_view.h>

#include <platform/macro/ui/macro_editor_window.h>

#include <platform/ui/message_box.h>
#include <platform/ui/modal.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/print_surface.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace kyr7vba {
namespace {

// Each test starts from one project with a button and a slider, shown in design mode in a 320 x
// 200 view. Mouse events go to the design layer at canvas coordinates, and the tests then read the
// result from the view's selection, the document's items, the host's printed lines or a grabbed
// image. The coordinates in the tests follow from the two rectangles set in SetUp, so moving an
// item there means working them out again. The view is destroyed before the base fixture shuts the
// application down.
class ProjectViewTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        std::int16_t success = 0;
        document = app->NewProjectDocument(success);
        ASSERT_EQ(success, 1);
        // Each procedure prints its own word, so host.printed tells which ones ran and in what
        // order.
        SetDocumentModule(*document, "Sub Start_Click()\n    Debug.Print \"start\"\nEnd Sub\n"
                                     "Sub Gain_Change()\n    Debug.Print \"gain\"\nEnd Sub\n");
        // The rectangles are x, y, width and height: the button covers x 20 to 120 and y 20 to 50,
        // the slider x 20 to 200 and y 80 to 112. The last field is the value, 10 for the slider.
        document->Items() = {
            {ControlItemKind::CommandButton, "Start", {20, 20, 100, 30}, "Start", 0},
            {ControlItemKind::Slider, "Gain", {20, 80, 180, 32}, "", 10},
        };
        document->SetDesignMode(true);
        // Cleared after the setup, so that a modified flag seen later comes from what the test
        // did.
        document->SetModifiedFlag(false);
        view = std::make_unique<CKyr7VbaView>(document, false);
        view->resize(320, 200);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override {
        view.reset();
        ProjectTest::TearDown();
    }
    // The grab includes child widgets, so the trackers are in the picture while the design layer
    // is visible.
    QImage Shot() const { return view->Canvas()->grab().toImage(); }
    // Where a point of the canvas lies in the design layer that takes the mouse.
    QWidget* Layer() const { return view->Canvas()->findChild<QWidget*>("DesignLayer"); }

    platform::ComPtr<CKyr7VbaDoc> document;
    std::unique_ptr<CKyr7VbaView> view;
};

TEST_F(ProjectViewTest, DesignModeDrawsTheSelectedTrackerHatchedOverTheDialogBackground) {
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    ASSERT_EQ(view->Model().Selection(), 0U);
    const QImage shot = Shot();
    const QColor background = view->Canvas()->palette().color(QPalette::Window);
    // (260, 170) is right of and below both items, clear of their trackers.
    EXPECT_EQ(shot.pixelColor(260, 170), background) << "dialog background elsewhere";
    // The hatched band between the item and its handles holds dark and background pixels.
    int dark = 0;
    int light = 0;
    // Row 16 is 4 pixels above the button's top edge at 20, inside the band. The 60 columns from
    // 40 to 99 keep clear of the corner handles, though the top middle handle near 70 adds some
    // dark pixels. Light pixels show that the band is not a solid bar.
    for (int x = 40; x < 100; ++x) {
        const QColor c = shot.pixelColor(x, 16);
        (c.lightness() < 60 ? dark : light)++;
    }
    EXPECT_GT(dark, 5);
    EXPECT_GT(light, 5);
    // The handle at the top left corner is solid.
    EXPECT_LT(shot.pixelColor(15, 15).lightness(), 60);
    // The slider, not selected, has no hatching around it.
    EXPECT_EQ(shot.pixelColor(100, 76), background);
}

TEST_F(ProjectViewTest, AClickInDesignModeSelectsTheButtonAndRunsNothing) {
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    EXPECT_EQ(view->Model().Selection(), 0U);
    EXPECT_TRUE(host.printed.empty());
    // In design mode the control lets mouse events pass, which keeps a click from working it.
    EXPECT_TRUE(view->ItemWidget(0)->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ProjectViewTest, NormalModeShowsNoTrackersAndItsControlsRunTheirProcedures) {
    // Changing the mode through the command hides the layer, so the clicks below can go to the
    // controls.
    ASSERT_TRUE(view->RunCommand(view_command::kNormalMode));
    ASSERT_FALSE(Layer()->isVisible());
    const QImage shot = Shot();
    auto* button = qobject_cast<platform::PackButton*>(view->ItemWidget(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->caption(), "Start");
    const QColor background = view->Canvas()->palette().color(QPalette::Window);
    // The same point holds a dark handle when the button is selected in design mode.
    EXPECT_EQ(shot.pixelColor(15, 15), background) << "no handle";

    QTest::mouseClick(button, Qt::LeftButton);
    auto* slider = dynamic_cast<platform::PackSlider*>(view->ItemWidget(1));
    ASSERT_NE(slider, nullptr);
    // Setting the value from code has to raise the change event too. 40 differs from the stored
    // 10, so the last check shows that the new value reached the document.
    slider->setValue(40);
    EXPECT_EQ(host.printed, (std::vector<std::string>{"start", "gain"}));
    EXPECT_EQ(document->Items()[1].value, 40);
}

TEST_F(ProjectViewTest, AMouseDragMovesTheItemAndMarksTheProjectModified) {
    QTest::mousePress(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    // The pointer travels 40 right and 30 down, so the corner goes from (20, 20) to (60, 50) while
    // the size stays 100 x 30. The release at the same point adds no further movement.
    QTest::mouseMove(Layer(), QPoint(90, 60));
    QTest::mouseRelease(Layer(), Qt::LeftButton, {}, QPoint(90, 60));
    EXPECT_EQ(document->Items()[0].rect, (ItemRect{60, 50, 100, 30}));
    EXPECT_EQ(view->ItemWidget(0)->geometry(), QRect(60, 50, 100, 30));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ProjectViewTest, TheSelectedTrackerShowsTheCursorOfWhatADragThereDoes) {
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    // The points follow from the button's edges: its top middle is at x 20 + 100 / 2 = 70, its
    // right middle at y 20 + 30 / 2 = 35, and (123, 53) is 3 pixels beyond the corner at (120,
    // 50). (60, 96) is inside the slider, which keeps the arrow because it is not selected.
    const struct {
        QPoint at;
        Qt::CursorShape cursor;
    } cases[] = {
        {{16, 16}, Qt::SizeFDiagCursor},  // top left handle
        {{70, 16}, Qt::SizeVerCursor},    // top middle
        {{123, 53}, Qt::SizeFDiagCursor}, // bottom right
        {{123, 35}, Qt::SizeHorCursor},   // right middle
        {{60, 35}, Qt::SizeAllCursor},    // inside: moves
        {{60, 96}, Qt::ArrowCursor},      // the slider, not selected
    };
    for (const auto& c : cases) {
        // No button is held, so the moves change the cursor and drag nothing.
        QTest::mouseMove(Layer(), c.at);
        EXPECT_EQ(Layer()->cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(ProjectViewTest, ADoubleClickOnAnItemOpensItsProcedureAndOnEmptySpaceNothing) {
    // The editor is installed first, so that the closed editor after the click on empty space is a
    // result of that click and not of a missing editor.
    InstallMacroEditor(*app);
    QTest::mouseDClick(Layer(), Qt::LeftButton, {}, QPoint(260, 170));
    EXPECT_FALSE(app->EditorLink().IsEditorShown());
    // (50, 90) is in the slider. Its press and release must not count as a drag, which the
    // unchanged rectangle below checks.
    QTest::mouseDClick(Layer(), Qt::LeftButton, {}, QPoint(50, 90));
    EXPECT_EQ(view->Model().Selection(), 1U);
    EXPECT_TRUE(app->EditorLink().IsEditorShown());
    EXPECT_EQ(app->EditorLink().ActiveModule(), kDocumentItemName) << "at Gain_Change";
    EXPECT_EQ(document->Items()[1].rect, (ItemRect{20, 80, 180, 32})) << "not dragged";
    EXPECT_TRUE(host.printed.empty()) << "design mode runs nothing";
}

TEST_F(ProjectViewTest, TheContextMenuOffersDeleteOnlyWithASelectionAndDeletesIt) {
    auto menu = view->ContextMenu();
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts, (QStringList{"&Delete", "&Show Property Window", "&View Code",
                                  "Insert &New Object...", "&Normal"}));
    // Without a selection Delete is still listed, but greyed out.
    EXPECT_FALSE(view->Action(view_command::kDelete)->isEnabled());
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 90));
    // The menu is asked for again after the selection has changed, before the state of Delete is
    // read.
    ASSERT_TRUE(view->ContextMenu());
    ASSERT_TRUE(view->Action(view_command::kDelete)->isEnabled());
    view->Action(view_command::kDelete)->trigger();
    ASSERT_EQ(document->Items().size(), 1U);
    // The slider was the last item, so after its removal index 1 is past the end and gives null;
    // the button keeps index 0.
    EXPECT_EQ(view->ItemWidget(1), nullptr);
}

TEST_F(ProjectViewTest, ThePropertiesPaneRenamesAndRecaptionsTheSelectedItem) {
    InstallMacroEditor(*app);
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    ASSERT_TRUE(view->RunCommand(view_command::kProperties));
    platform::macro::ui::MacroEditorWindow* editor = nullptr;
    // The test has no pointer to the editor the command made, so it looks for one among the
    // application's top level windows by type.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<platform::macro::ui::MacroEditorWindow*>(widget))
            editor = found;
    ASSERT_NE(editor, nullptr) << "made by the command, handed the selection made before";
    ASSERT_TRUE(editor->propertiesShown());
    EXPECT_TRUE(editor->isVisible()) << "the pane shows with its window";
    EXPECT_EQ(editor->moduleNameEdit()->text(), "Start");
    EXPECT_EQ(editor->kindLabel()->text(), "Command Button");
    // Setting the text alone does not signal a finished edit; the Return key does, as when a
    // person types a name and confirms it.
    const auto enter = [](QLineEdit* edit, const char* text) {
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    enter(editor->moduleNameEdit(), "Begin");
    enter(editor->captionEdit(), "Go on");
    EXPECT_EQ(document->Items()[0].name, "Begin");
    EXPECT_TRUE(document->IsModified());
    // The widget is looked up after the edits, so the check holds whether the view updates it or
    // puts a new one in its place.
    auto* button = qobject_cast<platform::PackButton*>(view->ItemWidget(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->objectName(), "Begin");
    EXPECT_EQ(button->caption(), "Go on");

    // The refusal is told in a box, which a person closes.
    bool told = false;
    // The timer has to be set before the edit, because the box runs its own event loop and enter
    // does not return until it is closed. The timer fires inside that loop and ends the box.
    QTimer::singleShot(0, [&told] { told = platform::endActiveModal(platform::IDOK); });
    // The slider is called "Gain", so this name differs in case alone and must still count as
    // taken. Afterwards the document and the pane both hold "Begin" again.
    enter(editor->moduleNameEdit(), "gain");
    EXPECT_TRUE(told);
    EXPECT_EQ(document->Items()[0].name, "Begin") << "taken by the slider";
    EXPECT_EQ(editor->moduleNameEdit()->text(), "Begin");
    // Selecting the slider shows it; Esc gives the pane back to the modules.
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 90));
    EXPECT_EQ(editor->moduleNameEdit()->text(), "Gain");
    ASSERT_TRUE(view->RunCommand(view_command::kCancel));
    EXPECT_FALSE(editor->showsPaneObject());
}

TEST_F(ProjectViewTest, PrintingGivesOnePageWithTheControlsAndNoTrackers) {
    // The button is selected first, so there is a tracker on screen that could end up on the page.
    QTest::mouseClick(Layer(), Qt::LeftButton, {}, QPoint(50, 30));
    auto surface = platform::createImageSurface(QSize(400, 300));
    ASSERT_TRUE(surface);
    // The first star opens the result checked above, the second the pointer it holds.
    ASSERT_TRUE(view->Print(**surface));
    ASSERT_TRUE((*surface)->endDoc());
    ASSERT_EQ((*surface)->pages().size(), 1U);
    const QImage page = (*surface)->pages().front();
    // On screen this point is darker than 60 while the button is selected; above 150 the page has
    // no handle there.
    EXPECT_GT(page.pixelColor(15, 15).lightness(), 150) << "no tracker handle printed";
    EXPECT_TRUE(Layer()->isVisible()) << "the trackers come back on screen";
}

} // namespace
} // namespace kyr7vba
