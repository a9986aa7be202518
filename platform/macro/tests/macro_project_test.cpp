// The procedure operations of a project (list, find, create, delete, describe, default names),
// recording into it, executed lines and End.
#include "logged_object.h"
#include "memory_host.h"

#include <platform/macro/compile_error.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// Drives MacroProject from test code, over a MemoryHost that stands in for the user interface and
// collects what macros print. The table-driven part loads this source and a document module into a
// fresh project, applies one action per case and compares the macro list afterwards. The remaining
// tests cover renaming, lookup, descriptions, default names, recording, single executed lines and
// End. Recording has an order to keep: beginMacro opens the macro, appendLine adds to it, and
// finishMacro or abandonMacro closes it. Several tests compare module source byte for byte, so a
// refused or undone edit must leave the text exactly as it was.
constexpr const char* kTools = "Public Count As Long\n"
                               "Sub Start()\n"
                               "Count = Count + 1\n"
                               "End Sub\n"
                               "Private Sub Hidden()\nEnd Sub\n"
                               "Sub WithArgument(n)\nEnd Sub\n"
                               "Function Twice(x)\nTwice = 2 * x\nEnd Function\n";

struct ProcedureCase {
    const char* name;
    // Returns void because the ASSERT macros inside the lambdas leave by a plain return. A failed
    // ASSERT therefore ends only the action, and the test body still goes on to compare the macro
    // list.
    std::function<void(MacroProject&)> act;
    // Compared as an ordered vector, so the order of macroNames counts as well as its content: a
    // created Scan has to come after Start.
    std::vector<std::string> macros; // after act
};

// GoogleTest finds this overload through the namespace of ProcedureCase and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const ProcedureCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcedureOperations : public ::testing::TestWithParam<ProcedureCase> {};

TEST_P(ProcedureOperations, LeaveTheExpectedMacros) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Tools", kTools));
    // Document_Open is a public Sub without parameters, so only the kind of its module keeps it
    // out of the expected lists.
    ASSERT_TRUE(
        project.addModule("ThisDocument", "Sub Document_Open()\nEnd Sub\n", ModuleKind::Document));
    GetParam().act(project);
    EXPECT_EQ(project.macroNames(), GetParam().macros);
}

// The names become parts of test names, so they must be unique and hold only letters, digits and
// underscores. The append case asks for module "tools" and expects Scan beside Start, which shows
// that modules are found whatever the case of their name.
const ProcedureCase kProcedureCases[] = {
    {"OnlyPublicSubsWithoutParametersOfStandardModules", [](MacroProject&) {}, {"Start"}},
    {"CreateInANewModule",
     [](MacroProject& p) {
         ASSERT_TRUE(p.createMacro("Recorded", "Scan"));
         EXPECT_EQ(p.modules().back().name, "Recorded");
         EXPECT_EQ(p.modules().back().kind, ModuleKind::Standard);
     },
     {"Start", "Scan"}},
    {"CreateInAnExistingModuleAppends",
     [](MacroProject& p) { ASSERT_TRUE(p.createMacro("tools", "Scan")); },
     {"Start", "Scan"}},
    {"CreateRefusesANameAnyProcedureHasInAnyCase",
     [](MacroProject& p) {
         // Four separate grounds for refusal: the name of a Function in another case, the name of
         // a private Sub in another case, a name starting with a digit, and a target that is a
         // document module.
         EXPECT_FALSE(p.createMacro("Other", "twice"));
         EXPECT_FALSE(p.createMacro("Other", "HIDDEN"));
         EXPECT_FALSE(p.createMacro("Other", "2Scan"));
         EXPECT_FALSE(p.createMacro("ThisDocument", "Scan"));
         // Tools and ThisDocument are still the only modules, so a refused createMacro does not
         // leave an empty module "Other" behind.
         EXPECT_EQ(p.modules().size(), 2u);
     },
     {"Start"}},
    {"DeleteRemovesTheWholeProcedure",
     [](MacroProject& p) {
         ASSERT_TRUE(p.deleteMacro("Start"));
         EXPECT_FALSE(p.deleteMacro("Start"));
         EXPECT_FALSE(p.deleteMacro("Twice")); // a Function is no macro
         // Twice is left out of the macro list and cannot be deleted as a macro, but run still
         // calls it and hands back its result. The 8 from an argument of 4 also shows that the
         // rest of Tools still compiles once Start has been cut out.
         auto twice = p.run("Twice", {Variant(std::int32_t{4})});
         ASSERT_TRUE(twice);
         EXPECT_EQ(twice->integerValue(), 8);
     },
     {}},
};
INSTANTIATE_TEST_SUITE_P(Project, ProcedureOperations, ::testing::ValuesIn(kProcedureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MacroProject, RenamesToIdentifiersOnly) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.rename("Kyr120000"));
    // Covers an empty name, a leading digit, a space, a dot and path-like text. The name set
    // before the loop has to survive all of these refusals.
    for (const char* name : {"", "1Kyr", "Kyr 1", "Kyr.P", "..", "a/b"}) {
        EXPECT_FALSE(project.rename(name)) << name;
    }
    EXPECT_EQ(project.name(), "Kyr120000");
}

TEST(MacroProject, FindsMacrosByExactName) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Tools", kTools));
    EXPECT_TRUE(project.macroExists("Start"));
    // Lookup is case-sensitive here, unlike the clash check in createMacro, which treats "twice"
    // and "Twice" as the same name. The list also covers procedures that exist but are no macros,
    // and a name qualified by its module.
    for (const char* name : {"start", "START", "Hidden", "WithArgument", "Twice", "Tools.Start"}) {
        EXPECT_FALSE(project.macroExists(name)) << name;
    }
}

TEST(MacroProject, KeepsTheDescriptionInTheSource) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Tools", kTools));
    EXPECT_EQ(project.description("Start").value(), "");
    ASSERT_TRUE(project.setDescription("Start", "Counts runs"));
    // The second call has to replace the first text. If it added another entry, clearing the
    // description below could not bring back the original source.
    ASSERT_TRUE(project.setDescription("Start", "Counts every run"));
    EXPECT_EQ(project.description("Start").value(), "Counts every run");

    // The description travels with the source and leaves the macro runnable.
    MacroProject copy(host);
    ASSERT_TRUE(copy.addModule("Tools", *project.moduleSource("Tools")));
    EXPECT_EQ(copy.description("Start").value(), "Counts every run");
    ASSERT_TRUE(copy.run("Start"));

    // An empty description removes whatever was stored, and the source is again byte for byte
    // kTools.
    ASSERT_TRUE(project.setDescription("Start", ""));
    EXPECT_EQ(project.description("Start").value(), "");
    EXPECT_EQ(*project.moduleSource("Tools"), std::string(kTools));
    // A line break is refused, so a description stays on one line. Asking about a macro that does
    // not exist is an error, unlike a macro without a description, which answers with an empty
    // string.
    EXPECT_FALSE(project.setDescription("Start", "two\nlines"));
    EXPECT_FALSE(project.description("Missing"));
}

TEST(MacroProject, DefaultNamesTakeTheSmallestFreeNumber) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("NewMacros", "Sub Macro1()\nEnd Sub\nSub Macro3()\nEnd Sub\n"));
    std::string module;
    std::string macro;
    // Both strings are empty here, which asks for defaults. Macro1 and Macro3 are taken, so the
    // gap at 2 is filled before 4 is considered.
    project.defaultNames(module, macro);
    EXPECT_EQ(module, "NewMacros");
    EXPECT_EQ(macro, "Macro2");

    // A Function or a private Sub holds its name too; given names stay.
    ASSERT_TRUE(project.addModule("Other", "Private Function macro2()\nEnd Function\n"));
    // Only the macro name is cleared, because defaultNames fills empty strings and keeps the
    // others. With macro2 now held in module Other, the numbers 1 to 3 are taken and 4 is next, so
    // the search spans all modules and ignores case.
    macro.clear();
    project.defaultNames(module, macro);
    EXPECT_EQ(macro, "Macro4");
    module = "Mine";
    macro = "Scan";
    project.defaultNames(module, macro);
    EXPECT_EQ(module, "Mine");
    EXPECT_EQ(macro, "Scan");
}

// The lines a recording writes into its macro, without the leading tab.
std::vector<std::string> recordedLines() {
    std::vector<std::string> lines = {"'************* recorded ***************"};
    for (const std::string& type : testing::kRecordedTypeNames) {
        // substr(5) drops the first five characters, the length of "Kyr7.", so a type Kyr7.Track
        // gives the line "Dim Track as Kyr7.Track".
        lines.push_back("Dim " + type.substr(5) + " as " + type);
    }
    lines.push_back("Dim Success as Integer");
    lines.push_back("Set Recording = Kyr7.OstraRecording");
    lines.push_back(" ");
    lines.push_back("Recording.ZoomX = 2.500000");
    lines.push_back("Set Track = Recording.TrackObjectByIndex(0, Success)");
    lines.push_back("Call Track.CheckBeamSplitters( TRUE )");
    lines.push_back(" ");
    for (const std::string& type : testing::kRecordedTypeNames) {
        lines.push_back("Set " + type.substr(5) + " = Nothing");
    }
    lines.push_back("'************* End ********************");
    return lines;
}

TEST(MacroRecording, ARecordedMacroListsAndRuns) {
    MemoryHost host;
    std::vector<std::string> log;
    // The key is in lower case because MemoryHost lowers the requested name before it searches the
    // map. The object writes into log, which is compared at the end.
    host.globals["kyr7"] = makeCom<testing::LoggedObject>("Kyr7", log);
    // Makes isClassName answer true for the types in the recorded Dim lines.
    host.classNames = testing::kRecordedTypeNames;
    MacroProject project(host);
    std::string module;
    std::string macro;
    project.defaultNames(module, macro);
    ASSERT_TRUE(project.beginMacro(module, macro));
    EXPECT_TRUE(project.isRecording());
    for (const std::string& line : recordedLines()) {
        ASSERT_TRUE(project.appendLine("\t" + line));
    }
    ASSERT_TRUE(project.finishMacro());
    EXPECT_FALSE(project.isRecording());
    EXPECT_EQ(project.macroNames(), (std::vector<std::string>{"Macro1"}));
    auto r = project.run("Macro1");
    ASSERT_TRUE(r) << r.error().message;
    // Only calls that reach the objects are logged, so the comments, blank lines, Dims and the
    // closing Set lines leave no trace. The recorded 2.500000 arrives as 2.5, and the second 0 of
    // TrackObjectByIndex is Success, an Integer that has not been assigned yet.
    EXPECT_EQ(log, (std::vector<std::string>{"Kyr7.OstraRecording get", "Recording.ZoomX put 2.5",
                                             "Recording.TrackObjectByIndex get 0 0",
                                             "Track.CheckBeamSplitters call True"}));
}

TEST(MacroRecording, AbandonAndGivingUpRemoveTheMacro) {
    MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("NewMacros", "Sub Kept()\nEnd Sub\n"));
    const std::string before = *project.moduleSource("NewMacros");

    ASSERT_TRUE(project.beginMacro("NewMacros", "Macro1"));
    ASSERT_TRUE(project.appendLine("\tDebug.Print 1"));
    EXPECT_FALSE(project.deleteMacro("Kept")); // edits wait for the recording
    project.abandonMacro();
    EXPECT_EQ(*project.moduleSource("NewMacros"), before);

    ASSERT_TRUE(project.beginMacro("NewMacros", "Macro1"));
    // Text with a line break is refused, since its End Sub would close the macro early. The
    // refusal ends the recording for good: the valid line after it fails too, finishMacro reports
    // failure, and the source is back to its earlier state without a call to abandonMacro.
    EXPECT_FALSE(project.appendLine("x = 1\nEnd Sub"));
    EXPECT_FALSE(project.appendLine("\tDebug.Print 2"));
    EXPECT_FALSE(project.finishMacro());
    EXPECT_EQ(*project.moduleSource("NewMacros"), before);
    EXPECT_EQ(project.macroNames(), (std::vector<std::string>{"Kept"}));
}

TEST(MacroProjectLines, TellAParseFailureFromARunFailure) {
    MemoryHost host;
    MacroProject project(host);
    const LineResult printed = project.executeLine("Debug.Print 1 + 1");
    EXPECT_TRUE(printed.ok()) << printed.error.message;
    EXPECT_EQ(host.output(), " 2 ");
    const LineResult unparsed = project.executeLine("x =");
    EXPECT_EQ(unparsed.kind, LineResult::Kind::ParseFailed);
    EXPECT_NE(unparsed.error.message.find("line 2"), std::string::npos) << unparsed.error.message;
    const LineResult raised = project.executeLine("Err.Raise 5");
    EXPECT_EQ(raised.kind, LineResult::Kind::RunFailed);
    // The number given to Err.Raise comes back unchanged as the error code, so a caller can tell
    // the macro's own errors apart.
    EXPECT_EQ(raised.error.code, 5);
}

TEST(MacroProject, EndClearsTheModuleVariables) {
    MemoryHost host;
    MacroProject project(host);
    // Finish calls Start before End, so Count is raised to 3 and then cleared. The End statement
    // also stops the run without making it an error.
    ASSERT_TRUE(project.addModule("Tools", std::string(kTools) +
                                               "Sub Show()\nDebug.Print Count\nEnd Sub\n"
                                               "Sub Finish()\nStart\nEnd\nEnd Sub\n"));
    ASSERT_TRUE(project.run("Start"));
    ASSERT_TRUE(project.run("Start"));
    ASSERT_TRUE(project.run("Show"));
    ASSERT_TRUE(project.run("Finish"));
    ASSERT_TRUE(project.run("Show"));
    ASSERT_TRUE(project.run("Start"));
    ASSERT_TRUE(project.executeLine("End").ok());
    ASSERT_TRUE(project.run("Show"));
    // Two runs of Start give 2. Finish clears Count, which gives the first 0. One more Start
    // raises it to 1, and End as an executed line clears it again for the last 0.
    EXPECT_EQ(host.output(), " 2 | 0 | 0 ");
}

} // namespace
} // namespace platform::macro
