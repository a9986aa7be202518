// The macro editor's window offscreen on a fixture project: a run held at a break point with
// its marker, Locals and Call Stack, F8 moving the marker on, the Immediate pane, Remove Module
// asking first, compile errors shown at their place, edits reaching the project, the properties
// pane editing a placed control in place of a module, and a break from outside ending a held
// run.
#include <platform/macro/tests/memory_editor_projects.h>
#include <platform/macro/tests/memory_host.h>
#include <platform/macro/ui/code_pane.h>
#include <platform/macro/ui/macro_editor_window.h>

#include <platform/base/answers.h>
#include <platform/macro/run_error.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <deque>
#include <functional>

namespace platform::macro::ui {
namespace {

using testing::MemoryEditorProjects;
using testing::MemoryHost;

constexpr const char* kModule = R"(Sub Main()
    Dim i As Long, s As String
    For i = 1 To 2
        s = s & "ab"
    Next
    Helper
    Debug.Print s
End Sub
Sub Helper()
    Debug.Print "helper"
End Sub
)";

// The program around the window: its macros print into the Immediate pane and pause in it;
// at each pause the test's next step runs inside the window's loop.
class EditorHost : public MemoryHost {
public:
    MacroEditorWindow* window = nullptr;
    MacroProject* project = nullptr;
    // One step per pause, in order. A step has to end the pause it runs in, by a resume command or
    // a break, because pause() does not return before that.
    std::deque<std::function<void()>> script;

    void debugPrint(std::string_view line) override {
        MemoryHost::debugPrint(line);
        // Null before SetUp has built the window and again from TearDown on; the output is then
        // kept by MemoryHost alone.
        if (window) {
            window->appendOutput(line);
        }
    }
    bool canPause() const override { return true; }
    void beforeStatement(std::string_view module, std::string_view procedure, int line,
                         int depth) override {
        MemoryHost::beforeStatement(module, procedure, line, depth);
        std::function<void()> next;
        if (script.empty()) {
            ADD_FAILURE() << "a pause the test did not expect at line " << line;
            // Without a step nothing would resume the run and the test would hang in the pause, so
            // the run is reset besides the failure being reported.
            next = [this] { (void)project->resume(MacroProject::Resume::Reset); };
        } else {
            next = std::move(script.front());
            script.pop_front();
        }
        // The step has to be queued before pause(), which does not return until the run goes on;
        // the timer then fires in the nested event loop. The window as its context drops the step
        // if the window is gone by then.
        QTimer::singleShot(0, window, std::move(next));
        window->pause(*project);
    }
};

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dialog answers and the dialog log are reached through free functions and outlive a
        // single test, so both are emptied here, before the window can show a box.
        setNonInteractive(true);
        clearPresets();
        clearDialogLog();
        project = &projects.add(host, "Project1");
        ASSERT_TRUE(project->addModule("Module1", kModule));
        window = std::make_unique<MacroEditorWindow>(projects);
        host.window = window.get();
        host.project = project;
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        pane = window->openModule(*project, "Module1");
        ASSERT_NE(pane, nullptr);
    }
    void TearDown() override {
        // The window is destroyed before the projects and the host, as members go in reverse
        // order; the null pointer keeps late output from reaching it.
        host.window = nullptr;
        clearPresets();
    }
    void press(QKeySequence keys) {
        // Keys go where a keyboard would send them, to the widget with the focus, for instance a
        // line edit; the module's pane stands in when no widget has it.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : pane;
        QTest::keySequence(target, keys);
    }
    std::string output() const { return window->immediateOutput()->toPlainText().toStdString(); }

    EditorHost host;
    MemoryEditorProjects projects;
    MacroProject* project = nullptr;
    std::unique_ptr<MacroEditorWindow> window;
    CodePane* pane = nullptr;
};

TEST_F(EditorWindowTest, ARunHeldAtABreakPointShowsWhereItIsAndF8MovesTheMarkerOn) {
    pane->goTo(4);
    press(QKeySequence(Qt::Key_F9));
    ASSERT_EQ(window->model().breakLines(pane->key()), std::vector<int>{4});
    // The break point is inside a loop of two passes, so F5 here leads to the same line again,
    // with the first pass done.
    host.script.push_back([&] { press(QKeySequence(Qt::Key_F5)); }); // the first pass
    host.script.push_back([&] {
        EXPECT_EQ(pane->pausedLine(), 4);
        EXPECT_TRUE(window->action(EditorCommand::StepOver)->isEnabled());
        EXPECT_FALSE(window->action(EditorCommand::InsertModule)->isEnabled());
        // After one pass: i is 2, s "ab".
        QTreeWidget* locals = window->localsView();
        ASSERT_EQ(locals->topLevelItemCount(), 2);
        EXPECT_EQ(locals->topLevelItem(0)->text(1).toStdString(), "2");
        EXPECT_EQ(locals->topLevelItem(1)->text(1).toStdString(), "\"ab\"");
        EXPECT_EQ(window->callStackView()->item(0)->text().toStdString(), "Module1.Main (line 4)");
        // The entry is evaluated in the paused procedure, where i is 2. A printed number has a
        // space on either side, hence " 20 " and not "20".
        window->immediateInput()->setText(QStringLiteral("? i * 10"));
        QTest::keyClick(window->immediateInput(), Qt::Key_Return);
        EXPECT_NE(output().find(" 20 "), std::string::npos);
        if (const char* folder = std::getenv("KYR_SHOT_DIR")) {
            // The screen as a person sees it (under Xvfb, the root window).
            window->repaint();
            (void)QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromUtf8(folder) + QStringLiteral("/editor.png"));
        }
        press(QKeySequence(Qt::Key_F8));
    });
    host.script.push_back([&] {
        EXPECT_EQ(pane->pausedLine(), 5); // F8 moved the marker to the next statement
        EXPECT_EQ(host.steps.back(), "Module1.Main:5");
        press(QKeySequence(Qt::Key_F5));
    });
    // Returns only when the run has ended, because the run and its pauses happen inside the
    // handling of this key. The steps above have therefore all run before the checks below.
    press(QKeySequence(Qt::Key_F5));
    // Three entries for a run of many more statements: the host hears of a statement here only
    // where the run pauses, twice at the break point and once after F8.
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"Module1.Main:4", "Module1.Main:4", "Module1.Main:5"}));
    EXPECT_EQ(pane->pausedLine(), 0);
    EXPECT_EQ(window->localsView()->topLevelItemCount(), 0);
    // Each of the two passes appended "ab", so the whole loop ran after the last F5.
    EXPECT_NE(output().find("abab"), std::string::npos);
}

TEST_F(EditorWindowTest, StepOverAndOutFromInsideACall) {
    pane->goTo(10);
    press(QKeySequence(Qt::Key_F9));
    host.script.push_back([&] {
        // Helper and its caller Main are both on the stack.
        EXPECT_EQ(window->callStackView()->count(), 2);
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8)); // Step Out
    });
    host.script.push_back([&] {
        EXPECT_EQ(pane->pausedLine(), 7); // the caller's line after the call
        press(QKeySequence(Qt::SHIFT | Qt::Key_F8));
    });
    host.script.push_back([&] {
        EXPECT_EQ(pane->pausedLine(), 8);
        press(QKeySequence(Qt::Key_F5));
    });
    // Setting the break point left the cursor in Helper. It goes back into Main so that the run
    // reaches Helper through the call, with the two stack entries expected above.
    pane->goTo(2);
    press(QKeySequence(Qt::Key_F5));
    EXPECT_EQ(host.steps.size(), 3u);
}

TEST_F(EditorWindowTest, TheImmediatePaneRunsALineInTheSelectedProject) {
    window->immediateInput()->setText(QStringLiteral("? 1 + 1"));
    QTest::keyClick(window->immediateInput(), Qt::Key_Return);
    const std::string shown = output();
    EXPECT_NE(shown.find("? 1 + 1\n 2 "), std::string::npos) << shown; // the line, then its output
    // The entry does not parse, so it gives a message in the pane in place of a result.
    window->immediateInput()->setText(QStringLiteral("x = = 1"));
    QTest::keyClick(window->immediateInput(), Qt::Key_Return);
    EXPECT_NE(output().find("Compile error"), std::string::npos);
    // A run-time error at the entry's own line, numbered as every run's error is.
    window->immediateInput()->setText(QStringLiteral("? 1 / 0"));
    QTest::keyClick(window->immediateInput(), Qt::Key_Return);
    EXPECT_NE(output().find("? 1 / 0\nRun-time error '11': Division by zero (in "
                            "(Immediate).Immediate, line 1)"),
              std::string::npos)
        << output();
}

TEST_F(EditorWindowTest, FindGoesFromMatchToMatchAndWrapsToTheTop) {
    pane->goTo(1);
    press(QKeySequence(QStringLiteral("Ctrl+F")));
    ASSERT_TRUE(window->findInput()->isVisible());
    QTest::keyClicks(window->findInput(), QStringLiteral("helper"));
    std::vector<int> lines;
    for (int k = 0; k < 4; ++k) {
        QTest::keyClick(window->findInput(), Qt::Key_Return);
        lines.push_back(pane->cursorLine());
    }
    EXPECT_EQ(lines, (std::vector<int>{6, 9, 10, 6}));
    window->findInput()->setText(QStringLiteral("nowhere"));
    QTest::keyClick(window->findInput(), Qt::Key_Return);
    EXPECT_EQ(pane->cursorLine(), 6); // nothing found: the cursor stays
    // The Return keys went to the find field; had one reached the pane, the text would have
    // changed.
    EXPECT_EQ(pane->source(), kModule);
}

TEST_F(EditorWindowTest, RemoveModuleAsksFirstAndKeepsTheModuleOnNo) {
    // The answer is set before the action is triggered, because the question is asked and answered
    // inside trigger().
    presetAnswer(kRemoveModuleCaption, IDNO, 1);
    window->action(EditorCommand::RemoveModule)->trigger();
    EXPECT_TRUE(project->moduleSource("Module1"));
    presetAnswer(kRemoveModuleCaption, IDYES, 1);
    window->action(EditorCommand::RemoveModule)->trigger();
    EXPECT_FALSE(project->moduleSource("Module1"));
    // Counted by caption, so other boxes in the log do not matter. Two questions for two triggers
    // show that the No was not remembered.
    int asked = 0;
    for (const DialogLogEntry& entry : dialogLog()) {
        asked += entry.caption == kRemoveModuleCaption ? 1 : 0;
    }
    EXPECT_EQ(asked, 2);
    // The only open pane goes with its module, so the fixture's pane pointer must not be used from
    // here on.
    EXPECT_EQ(window->currentPane(), nullptr);
    EXPECT_TRUE(projects.entry(*project).modified);
}

TEST_F(EditorWindowTest, EditsMarkTheProjectModifiedAndReachItsSource) {
    pane->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane, QStringLiteral("' added"));
    EXPECT_TRUE(projects.entry(*project).modified);
    // The pane hands its text to the project after a short stillness, so saving right after typing
    // has to bring the waiting text over first. The next checks would otherwise find the old
    // source.
    press(QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(projects.entry(*project).saves, 1);
    EXPECT_EQ(*project->moduleSource("Module1"), std::string(kModule) + "' added");
    // Renamed in the properties pane, to identifiers only.
    window->moduleNameEdit()->setText(QStringLiteral("2bad"));
    QTest::keyClick(window->moduleNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(project->moduleSource("Module1"));
    window->moduleNameEdit()->setText(QStringLiteral("Tools"));
    QTest::keyClick(window->moduleNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(project->moduleSource("Tools"));
    EXPECT_EQ(window->activeModuleName(), "Tools");
}

TEST_F(EditorWindowTest, ThePropertiesPaneEditsAPlacedObjectByItsRulesUntilAModuleIsPicked) {
    std::vector<std::string> calls;
    // The setters are filled in below and write each call they get to the list, in order, which
    // shows both what the pane applied and what it held back.
    PaneObject object{"Start", "Command button", "Go", nullptr, nullptr};
    object.rename = [&](const std::string& name) -> Status {
        calls.push_back("name " + name);
        if (name == "Taken") {
            return Status::failure(1, "The name is taken.");
        }
        return {};
    };
    object.setCaption = [&](const std::string& caption) -> Status {
        calls.push_back("caption " + caption);
        return {};
    };
    window->showPaneObject(object);
    EXPECT_EQ(window->moduleNameEdit()->text(), "Start");
    EXPECT_EQ(window->kindLabel()->text(), "Command button");
    EXPECT_EQ(window->captionEdit()->text(), "Go");
    // isVisibleTo asks whether the field would show whenever the window does, so the answer does
    // not depend on the window's state on the screen.
    EXPECT_TRUE(window->captionEdit()->isVisibleTo(window.get()));

    const auto enter = [](QLineEdit* edit, const char* text) {
        // setText alone applies nothing; Return commits the field, as it does for a person.
        edit->setText(QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    };
    enter(window->moduleNameEdit(), "Taken");
    ASSERT_FALSE(dialogLog().empty());
    EXPECT_EQ(dialogLog().back().text, "The name is taken.");
    EXPECT_EQ(window->moduleNameEdit()->text(), "Start") << "a refused name goes back";
    enter(window->moduleNameEdit(), "Stop");
    enter(window->moduleNameEdit(), "Stop"); // unchanged: not applied again
    enter(window->captionEdit(), "Halt");
    // Four entries, three calls: the second "Stop" equals the name the pane already has and never
    // reaches rename. The refused "Taken" is in the list, since the object itself decides.
    EXPECT_EQ(calls, (std::vector<std::string>{"name Taken", "name Stop", "caption Halt"}));
    EXPECT_TRUE(project->moduleSource("Module1")) << "no module renamed meanwhile";

    // Picking a module in the tree shows the module again, without the caption row.
    QTreeWidgetItem* module = window->projectTree()->topLevelItem(0)->child(0);
    // The project's item holds its modules under kinds, so the walk follows the first child down
    // to an item without children, which is a module.
    while (module != nullptr && module->childCount() > 0) {
        module = module->child(0);
    }
    ASSERT_NE(module, nullptr);
    // A real click, because the object gives way when a person picks a module. visualItemRect
    // answers in the viewport's coordinates, so the click is sent to the viewport and not to the
    // tree.
    const QRect place = window->projectTree()->visualItemRect(module);
    QTest::mouseClick(window->projectTree()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_FALSE(window->showsPaneObject());
    EXPECT_EQ(window->moduleNameEdit()->text(), "Module1");
    EXPECT_FALSE(window->captionEdit()->isVisibleTo(window.get()));
}

TEST_F(EditorWindowTest, APaneShowsWhatAnotherHandWroteIntoItsModuleWithItsBreakPoints) {
    pane->goTo(4);
    press(QKeySequence(Qt::Key_F9));
    // As the recorder writes: into the project, not through the pane.
    ASSERT_TRUE(project->setModuleSource("Module1", "' recorded\n" + std::string(kModule)));
    // The window takes the new text over while events are processed, not inside setModuleSource,
    // so the test has to wait. rfind from position 0 matches the start of the text only.
    EXPECT_TRUE(platform::testing::WaitProcessingEvents(
        [&] { return pane->source().rfind("' recorded", 0) == 0; }));
    // The line put in front moves the break point from 4 to 5, with its statement.
    EXPECT_EQ(window->model().breakLines(pane->key()), std::vector<int>{5});
    // The pane's text came from the project, so there is no edit of its own left to write back.
    EXPECT_FALSE(window->model().isDirty(pane->key()));
}

TEST_F(EditorWindowTest, ACompileErrorShowsABoxWithItsPlaceAndPutsTheCursorThere) {
    pane->moveCursor(QTextCursor::End);
    QTest::keyClicks(pane, QStringLiteral("Sub Broken()"));
    QTest::keyClick(pane, Qt::Key_Return);
    QTest::keyClicks(pane, QStringLiteral("    x = = 1"));
    // The cursor leaves the bad line, so finding it there afterwards proves that the error put it
    // back. F5 then asks for Main, which is correct in itself, yet an error elsewhere in the
    // module stops the run before it starts.
    pane->goTo(2);
    press(QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(projects.runs.empty());
    ASSERT_FALSE(dialogLog().empty());
    const DialogLogEntry box = dialogLog().back(); // the log is handed out as a copy
    EXPECT_EQ(box.caption, "Compile Error");
    EXPECT_NE(box.text.find("Module1, line 13, column 9"), std::string::npos) << box.text;
    EXPECT_EQ(pane->cursorLine(), 13);
    EXPECT_EQ(pane->textCursor().positionInBlock() + 1, 9); // the second "="
}

TEST_F(EditorWindowTest, AProjectUnloadedWithTwoOpenPanesTakesThemAndLeavesTheOthers) {
    // The program closes the project while two of its panes are open, the front one first or
    // last; its panes go without reading it again (the address sanitizer sees any read).
    for (const char* front : {"ModuleA", "ModuleB"}) {
        SCOPED_TRACE(front);
        auto owned = std::make_unique<MacroProject>(host, "Project2");
        // The project list takes the ownership below; this plain pointer serves until the entry is
        // removed and dangles after that.
        MacroProject* second = owned.get();
        ASSERT_TRUE(second->addModule("ModuleA", "Sub A()\nEnd Sub\n"));
        ASSERT_TRUE(second->addModule("ModuleB", "Sub B()\nEnd Sub\n"));
        projects.entries.push_back({std::move(owned), "Project2", false, 0});
        window->refreshProjects();
        ASSERT_NE(window->openModule(*second, "ModuleA"), nullptr);
        ASSERT_NE(window->openModule(*second, "ModuleB"), nullptr);
        // The module is open already, so this brings its pane to the front.
        ASSERT_NE(window->openModule(*second, front), nullptr);
        // The tree's selection is put on the same module, so both places from which the window
        // takes its current project point at the one about to go.
        window->projectTree()->setCurrentItem(
            window->projectTree()
                ->findItems(QString::fromLatin1(front), Qt::MatchExactly | Qt::MatchRecursive)
                .value(0));
        projects.entries.pop_back(); // frees the project
        // The window learns of the freed project here. It has to drop that project's panes and
        // tree items by their keys alone, without looking into the project.
        window->refreshProjects();
        ASSERT_EQ(window->currentPane(), pane);
        EXPECT_EQ(window->activeProjectTitle(), "Project1");
        EXPECT_EQ(window->moduleNameEdit()->text(), "Module1");
        EXPECT_EQ(window->projectTree()->topLevelItemCount(), 1);
    }
}

TEST_F(EditorWindowTest, CtrlBreakInTheWindowBreaksItsRunHoweverTheKeyArrives) {
    // The loop never ends by itself; its DoEvents is the one place where the host's hook below
    // gets to run.
    ASSERT_TRUE(project->addModule("Loop", "Sub Forever()\n    Do: DoEvents: Loop\nEnd Sub\n"));
    CodePane* loop = window->openModule(*project, "Loop", 2);
    ASSERT_NE(loop, nullptr);
    const struct {
        const char* how;
        std::function<void()> press;
    } ways[] = {
        {"Ctrl+Pause, the shortcut",
         [&] { QTest::keySequence(loop, QKeySequence(Qt::CTRL | Qt::Key_Pause)); }},
        {"Ctrl+Pause as X11 delivers it: the symbol Break without a key code",
         [&] {
             // The key code is 0, so no shortcut can match it and the window's event filter has to
             // know the key by its native symbol, the fifth argument.
             QKeyEvent press(QEvent::KeyPress, 0, Qt::ControlModifier, 0, 0xff6b, 0);
             QCoreApplication::sendEvent(loop, &press);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Starts as a success, so a run that never took place fails the check below instead of
        // passing for an interrupted one.
        Expected<Variant> result = Variant();
        // Takes the place of the ordinary run to catch its result, which the window does not hand
        // out.
        projects.onRun = [&](MacroProject& p, const std::string& macro, bool) {
            result = p.run(macro);
        };
        bool pressed = false;
        int pumpsAfter = 0;
        host.onDoEvents = [&] {
            // Once the window offers Break for the run, as a person sees it.
            if (!pressed && platform::testing::WaitProcessingEvents([&] {
                    return window->action(EditorCommand::Break)->isEnabled();
                })) {
                pressed = true;
                way.press();
            } else if (pressed && ++pumpsAfter == 100) {
                // The limit of 100 further pumps turns a key without effect into a failure; the
                // break request then ends the loop, which would otherwise never return to the
                // test.
                ADD_FAILURE() << "the key did not break the run";
                (void)project->requestBreak();
            }
        };
        loop->setFocus();
        QTest::keyClick(loop, Qt::Key_F5);
        // The hook refers to variables of this pass of the loop and must not outlive them.
        host.onDoEvents = nullptr;
        EXPECT_TRUE(pressed);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code, kExecutionInterrupted);
    }
}

TEST_F(EditorWindowTest, ABreakFromOutsideEndsAHeldRun) {
    pane->goTo(7);
    press(QKeySequence(Qt::Key_F9));
    // The step uses no command of the window: the break is asked of the project, and pause() has
    // to notice by itself that its run is over. Otherwise F5 below would not return.
    host.script.push_back([&] { (void)project->requestBreak(); }); // the Stop Macros window
    Expected<Variant> result = Variant();
    projects.onRun = [&](MacroProject& p, const std::string& macro, bool) {
        result = p.run(macro);
    };
    press(QKeySequence(Qt::Key_F5));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, kExecutionInterrupted);
    // With no run held any more, the steps are off again, so the window has left the paused state
    // as well.
    EXPECT_FALSE(window->action(EditorCommand::StepOver)->isEnabled());
}

} // namespace
} // namespace platform::macro::ui
