// The macro editor's rules without its window: edits that reach the project (or wait while it
// runs), break points that follow the pane's lines, the macro a run starts, compile errors with
// their place, the commands each state allows, module operations and the Locals pane's texts.
#include "memory_editor_projects.h"
#include "memory_host.h"

#include <platform/automation/safe_array.h>
#include <platform/macro/bytecode.h>
#include <platform/macro/macro_editor_model.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <map>

namespace platform::macro {
namespace {

using testing::MemoryEditorProjects;
using testing::MemoryHost;

constexpr const char* kModule = R"(Sub First()
    Debug.Print "first"
End Sub
Function Twice(x)
    Twice = 2 * x
End Function
Sub Second()
    Debug.Print "second"
End Sub
)";

// Plays the window's part for the model: `texts` holds what each pane shows, and type() reports a
// change as the editor would.
class EditorModel : public ::testing::Test {
protected:
    void SetUp() override {
        host.pauses = true;
        project = &projects.add(host, "Project1");
        ASSERT_TRUE(project->addModule("Module1", kModule));
        ASSERT_TRUE(project->addModule("Kyr7VbaDocFile", "", ModuleKind::Document));
        // The model asks for the text when it needs it, so it sees later changes to `texts`. A
        // module without an entry, such as the document module, reads as empty.
        model.setPaneText([this](const ModuleKey& pane) { return texts[pane.module]; });
        // The project exists only from here on, which is why `key` starts with a null project.
        key.project = project;
        model.openPane(key);
        texts["Module1"] = kModule;
    }
    // The pane's text becomes `text` by one edit, as the window reports it.
    void type(std::size_t position, std::size_t removed, const std::string& inserted) {
        std::string& text = texts[key.module];
        // The edit is computed and reported while `text` still holds the old content; after the
        // replace, its offsets would no longer fit.
        model.edited(key, lineEditAt(text, position, removed, inserted));
        text.replace(position, removed, inserted);
    }

    MemoryHost host;
    MemoryEditorProjects projects;
    MacroProject* project = nullptr;
    MacroEditorModel model{projects};
    ModuleKey key{nullptr, "Module1"};
    std::map<std::string, std::string> texts;
};

TEST_F(EditorModel, EditsMarkTheProjectModifiedAndReachItsSourceWithTheirBreakPoints) {
    ASSERT_TRUE(model.toggleBreakPoint(key, 8));
    // With no edit pending, the break point reaches the project at once.
    EXPECT_EQ(project->breakPoints("Module1"), std::vector<int>{8});
    type(0, 0, "' a comment above\n");
    EXPECT_TRUE(projects.entry(*project).modified);
    EXPECT_TRUE(model.isDirty(key));
    // The comment adds one line above, so the pane's break point moves from 8 to 9 straight away,
    // while the project receives its new source and break point only with commit().
    EXPECT_EQ(model.breakLines(key), std::vector<int>{9});
    EXPECT_EQ(*project->moduleSource("Module1"), kModule); // not yet
    ASSERT_TRUE(model.commit());
    EXPECT_FALSE(model.isDirty(key));
    EXPECT_EQ(*project->moduleSource("Module1"), texts["Module1"]);
    EXPECT_EQ(project->breakPoints("Module1"), std::vector<int>{9});
}

TEST_F(EditorModel, TextTypedWhileARunIsPausedWaitsForTheRunToEnd) {
    ASSERT_TRUE(project->toggleBreakPoint("Module1", 2));
    host.onPause = [&] {
        model.enterPause(*project);
        type(texts["Module1"].size(), 0, "' typed while paused\n");
        // Committing during a run is no error: it succeeds, leaves the pane dirty and the
        // project's source as it was.
        ASSERT_TRUE(model.commit());
        EXPECT_TRUE(model.isDirty(key));
        EXPECT_EQ(*project->moduleSource("Module1"), kModule);
        // A paused run can be stepped, but the project's modules cannot be changed until it ends.
        EXPECT_TRUE(model.enabled(EditorCommand::StepOver, &key, project));
        EXPECT_FALSE(model.enabled(EditorCommand::InsertModule, &key, project));
        ASSERT_TRUE(model.resume(MacroProject::Resume::Continue).done);
        model.leavePause();
    };
    ASSERT_TRUE(model.run(key, 2).done);
    EXPECT_EQ(host.output(), "first");
    // The run is over, so this commit delivers the text that the one inside the pause held back.
    ASSERT_TRUE(model.commit());
    EXPECT_FALSE(model.isDirty(key));
    EXPECT_EQ(*project->moduleSource("Module1"), std::string(kModule) + "' typed while paused\n");
}

TEST_F(EditorModel, RunStartsTheMacroTheLineLiesInOrTheModulesFirst) {
    struct Case {
        int line;
        const char* macro;
    };
    for (const Case c :
         {Case{1, "First"}, Case{8, "Second"}, Case{5, "First"}, Case{40, "First"}}) {
        EXPECT_EQ(model.macroAt(key, c.line).value_or("none"), c.macro) << c.line;
    }
    ASSERT_TRUE(model.run(key, 8).done);
    ASSERT_TRUE(model.stepInto(key, 2).done);
    EXPECT_EQ(projects.runs, (std::vector<std::string>{"Second", "First (stepping)"}));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"Module1.First:2", "Module1.First:3"}));
    const ModuleKey document{project, "Kyr7VbaDocFile"};
    model.openPane(document);
    EXPECT_FALSE(model.run(document, 1).done); // event procedures are no macros
}

TEST_F(EditorModel, ACompileErrorStopsTheRunAndNamesItsPlace) {
    texts["Module1"] = std::string(kModule) + "Sub Broken()\n    x = = 1\nEnd Sub\n";
    // The pane's text was replaced directly above, so an edit that changes nothing tells the model
    // that there is something to commit.
    type(0, 0, "");
    const CommandOutcome outcome = model.run(key, 2);
    EXPECT_FALSE(outcome.done);
    ASSERT_TRUE(outcome.place);
    EXPECT_EQ(outcome.place->module, "Module1");
    EXPECT_EQ(outcome.place->pos.line, 11);
    EXPECT_TRUE(projects.runs.empty());
    // The text the parser refuses is kept.
    EXPECT_EQ(*project->moduleSource("Module1"), texts["Module1"]);
}

TEST_F(EditorModel, CommandsFollowTheRunsState) {
    using C = EditorCommand;
    // First the idle state: running and changing modules are allowed, while stepping over and
    // breaking need a run. Without a pane there is no macro to choose, so Run is off as well.
    EXPECT_TRUE(model.enabled(C::Run, &key, project));
    EXPECT_TRUE(model.enabled(C::RemoveModule, &key, project));
    EXPECT_FALSE(model.enabled(C::StepOver, &key, project));
    EXPECT_FALSE(model.enabled(C::Break, &key, project));
    EXPECT_FALSE(model.enabled(C::Run, nullptr, project));
    const ModuleKey document{project, "Kyr7VbaDocFile"};
    EXPECT_FALSE(model.enabled(C::RemoveModule, &document, project));
    // DoEvents lets the checks run in the middle of a macro that is running but not paused. In
    // that state Break is on, while StepOut still needs a pause.
    ASSERT_TRUE(project->addModule("Module2", "Sub Wait()\n    DoEvents\nEnd Sub\n"));
    host.onDoEvents = [&] {
        EXPECT_TRUE(model.enabled(C::Break, &key, project));
        EXPECT_FALSE(model.enabled(C::Run, &key, project));
        EXPECT_FALSE(model.enabled(C::SaveProject, &key, project));
        EXPECT_FALSE(model.enabled(C::StepOut, &key, project));
    };
    ASSERT_TRUE(project->run("Wait"));
}

TEST_F(EditorModel, ModulesAreInsertedRenamedRemovedImportedAndExported) {
    // Module1 is taken, so the new module gets the next free number.
    EXPECT_EQ(model.insertModule(*project).value(), "Module2");
    // Refused because module names are compared without regard to case, and Module1 exists.
    EXPECT_FALSE(model.renameModule(ModuleKey{project, "Module2"}, "module1"));
    // The document module can be neither renamed nor, as tried below, removed.
    EXPECT_FALSE(model.renameModule(ModuleKey{project, "Kyr7VbaDocFile"}, "Other"));
    ASSERT_TRUE(model.renameModule(ModuleKey{project, "Module2"}, "Tools"));
    EXPECT_FALSE(model.removeModule(ModuleKey{project, "Kyr7VbaDocFile"}));
    ASSERT_TRUE(model.removeModule(ModuleKey{project, "Tools"}));

    platform::testing::TempFolder folder;
    const std::string file = (folder.path() / "Module1.bas").string();
    // This edit is not committed before the export. The comparison after the import shows that the
    // file received the pane's text and not the project's older source.
    type(0, 0, "' exported as shown\n");
    ASSERT_TRUE(model.exportModule(key, file));
    ASSERT_TRUE(model.removeModule(key));
    EXPECT_EQ(model.importModule(*project, file).value(), "Module1");
    EXPECT_EQ(*project->moduleSource("Module1"), texts["Module1"]);
    EXPECT_FALSE(model.importModule(*project, file)); // the name is taken now
    EXPECT_FALSE(model.importModule(*project, (folder.path() / "missing.bas").string()));
}

TEST_F(EditorModel, TheLocalsPaneReadsValuesAndTypesAsTheLanguageNamesThem) {
    // Three elements counted from 1, which the pane shows as "Array(1 To 3)".
    auto array = SafeArray::create1D(VarType::I4, 3, 1);
    ASSERT_TRUE(array);
    struct Case {
        LocalValue local;
        const char* value;
        const char* type;
    };
    // A variable with a declared type shows just that type, while one that can hold anything shows
    // "Variant/" and the type of its present value. Quotes inside a string are doubled, as they
    // would be in source. The array row shows its element type with brackets and no "Variant/",
    // although its declared type is kAnyType.
    const std::vector<Case> cases{
        {{"s", Variant(std::string("say \"hi\"")), static_cast<std::int32_t>(VarType::Bstr)},
         "\"say \"\"hi\"\"\"",
         "String"},
        {{"v", Variant(std::int16_t{2}), kAnyType}, "2", "Variant/Integer"},
        {{"e", Variant(), kAnyType}, "Empty", "Variant/Empty"},
        {{"b", Variant(true), static_cast<std::int32_t>(VarType::Bool)}, "True", "Boolean"},
        {{"o", Variant(ComPtr<IDispatch>()), kObjectType}, "Nothing", "Object"},
        {{"a", Variant(std::move(*array)), kAnyType, true}, "Array(1 To 3)", "Long()"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(localValueText(c.local.value), c.value) << c.local.name;
        EXPECT_EQ(localTypeText(c.local), c.type) << c.local.name;
    }
}

TEST_F(EditorModel, ImmediateLinesRunInThePausedScopeOrThroughTheProgram) {
    ASSERT_TRUE(project->addModule("Module2", "Sub Count()\n    Dim n As Long\n    n = 41\n"
                                              "    Debug.Print n\nEnd Sub\n"));
    ASSERT_TRUE(project->toggleBreakPoint("Module2", 4));
    host.onPause = [&] {
        model.enterPause(*project);
        // The line runs in the scope of the paused Count and changes its own n, from 41 to 42.
        ASSERT_TRUE(model.executeLine(*project, "n = n + 1").ok());
        const std::vector<LocalRow> rows = model.localRows(0);
        // Count has a single local, so a second row would mean that the immediate line had left a
        // variable behind.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value, "42");
        EXPECT_EQ(rows[0].type, "Long");
        (void)model.resume(MacroProject::Resume::Continue);
        model.leavePause();
    };
    ASSERT_TRUE(project->run("Count"));
    // No run is paused now, so the line is evaluated without any macro's locals.
    ASSERT_TRUE(model.executeLine(*project, "? 1 + 1").ok());
    // The macro prints 42 rather than 41 once it is resumed, which proves that the immediate line
    // changed the real variable and not a copy.
    EXPECT_EQ(host.output(), " 42 | 2 ");
}

} // namespace
} // namespace platform::macro
