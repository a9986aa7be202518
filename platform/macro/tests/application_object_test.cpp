// The host's application object: a name that is nothing else in the macro's scope is one of its
// members, read, written and called without naming the object; every other kind of name comes
// first, and a name it has not got stays a variable.
#include "memory_host.h"

#include <platform/automation/dispatch_map.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::macro {
namespace {

using testing::MemoryHost;

// Runs small macros with a dispatch object installed as the host's application object and checks
// both the printed text and what the object recorded. The dispatch map ties each member
// description to a lambda over plain fields, so a property put shows up in folder and a MacroRun
// call in runs. The fixture installs the object before a test body starts, and Run puts one source
// into a project of its own and reduces the outcome to an error text. The host and the application
// object outlive a Run, so printed text gathers over several runs until a test clears it.
struct ITestApplication {
    static constexpr MemberInfo ProjectFilePath{1, "ProjectFilePath", kProperty, VarType::Bstr};
    static constexpr MemberInfo ProjectCount{8, "ProjectCount", kMethod, VarType::I4};
    static constexpr MemberInfo ProjectTitle{
        10,
        "ProjectTitle",
        kMethod,
        VarType::Bstr,
        {param("Index", VarType::I4), outParam("Success", VarType::I2)}};
    static constexpr MemberInfo MacroRun{
        15,
        "MacroRun",
        kMethod,
        VarType::I4,
        {param("ProjectPath", VarType::Bstr), param("MacroName", VarType::Bstr)}};
    static constexpr MemberInfo Kyr7{3, "Kyr7", kPropertyGet, VarType::Dispatch};
};

class TestApplication : public DispatchObject<TestApplication> {
public:
    static const DispatchMap& dispatchMap() {
        using I = ITestApplication;
        // Built on first use and shared by all instances, which is why each lambda is handed the
        // object as self.
        static const DispatchMap map(
            "IApplication",
            {bindProperty<I::ProjectFilePath>([](TestApplication& self) { return self.folder; },
                                              [](TestApplication& self, std::string folder) {
                                                  self.folder = std::move(folder);
                                              }),
             bind<I::ProjectCount>([](TestApplication& self) { return self.count; }),
             bind<I::ProjectTitle>(
                 [](TestApplication& self, std::int32_t index, std::int16_t& success) {
                     // The out-parameter reports whether the index is valid while the call itself
                     // succeeds: with count 2, index 1 gives 1 and "P1", index 5 gives 0 and an
                     // empty text.
                     success = index >= 0 && index < self.count ? 1 : 0;
                     return success != 0 ? "P" + std::to_string(index) : std::string();
                 }),
             bind<I::MacroRun>([](TestApplication& self, std::string path, std::string macro) {
                 // One joined string per call keeps the order of calls and of their arguments
                 // comparable. The result 1 counts as true in an If.
                 self.runs.push_back(path + ":" + macro);
                 return std::int32_t{1};
             }),
             bind<I::Kyr7>([](TestApplication& self) { return self.root; })});
        return map;
    }

    std::string folder = "/macros";
    std::int32_t count = 2;
    std::vector<std::string> runs;
    // Stays null in these tests, so Kyr7 taken as a member would give no object to call.
    ComPtr<IDispatch> root;
};

class ApplicationObjectTest : public ::testing::Test {
protected:
    void SetUp() override { host.names().setApplicationObject(ComPtr<IDispatch>(application)); }

    // Runs Main of a module of that source; the run's error message, "" when it ran.
    std::string Run(const std::string& source) {
        // A new project for each call keeps module variables of one source out of the next.
        MacroProject project(host);
        // A refused source gives a text too, so it cannot pass for a run that ended well.
        if (!project.addModule("Module1", source)) {
            return "not added";
        }
        auto ran = project.run("Main");
        return ran ? std::string() : ran.error().message;
    }

    MemoryHost host;
    ComPtr<TestApplication> application = makeCom<TestApplication>();
};

TEST_F(ApplicationObjectTest, ItsMembersAreReadWrittenAndCalledUnqualifiedInAnyCase) {
    ASSERT_EQ(Run(R"(Option Explicit
Sub Main()
    Dim ok As Integer
    Debug.Print projectcount; ProjectTitle(1, ok); ok; ProjectTitle(5, ok); ok
    ProjectFilePath = "/elsewhere"
    Debug.Print PROJECTFILEPATH
    MacroRun "p.kvb", "M"
    Call MacroRun("q.kvb", "N")
    If MacroRun("r", "O") Then Debug.Print "ran"
End Sub
)"),
              "");
    // The first line is " 2 ", "P1", " 1 ", an empty title and " 0 " run together.
    EXPECT_EQ(host.printed, (std::vector<std::string>{" 2 P1 1  0 ", "/elsewhere", "ran"}));
    EXPECT_EQ(application->folder, "/elsewhere");
    EXPECT_EQ(application->runs, (std::vector<std::string>{"p.kvb:M", "q.kvb:N", "r:O"}));
}

TEST_F(ApplicationObjectTest, EveryOtherKindOfNameComesFirst) {
    auto named = makeCom<TestApplication>(); // a named object of a member's name
    named->count = 9;
    // Its count of 9 differs from the application object's 2, so the printed number tells which
    // object answered.
    host.globals["kyr7"] = ComPtr<IDispatch>(named);
    ASSERT_EQ(Run(R"(Const ProjectTitle = "constant"
Dim ProjectFilePath As String
Function MacroRun(a, b)
    MacroRun = "own " & a
End Function
Sub Main()
    Dim ProjectCount
    ProjectCount = 7
    ProjectFilePath = "module variable"
    Debug.Print ProjectCount; ProjectTitle; ProjectFilePath; MacroRun("x", "y")
    Debug.Print Kyr7.ProjectCount; Len("abc")
End Sub
)"),
              "");
    EXPECT_EQ(host.printed,
              (std::vector<std::string>{" 7 constantmodule variableown x", " 9  3 "}));
    // The assignment went to the module variable and the call to the module's own function, so the
    // object saw neither.
    EXPECT_EQ(application->folder, "/macros");
    EXPECT_TRUE(application->runs.empty());
}

TEST_F(ApplicationObjectTest, ANameItHasNotGotStaysAVariableAndWithoutItMembersAreUnknown) {
    // ProjectCounter merely begins like the member ProjectCount; it is an undeclared variable and
    // reads as Empty.
    EXPECT_EQ(Run("Sub Main()\n    Debug.Print IsEmpty(ProjectCounter)\nEnd Sub\n"), "");
    EXPECT_NE(Run("Option Explicit\nSub Main()\n    Debug.Print ProjectCounter\nEnd Sub\n"), "")
        << "Option Explicit still refuses an unknown name";

    // Without the object the same ProjectCount that gave 2 is an Empty variable. The printed text
    // is cleared first because the earlier run left a "True" behind.
    host.names().setApplicationObject(nullptr);
    host.printed.clear();
    EXPECT_EQ(Run("Sub Main()\n    Debug.Print IsEmpty(ProjectCount)\nEnd Sub\n"), "");
    EXPECT_EQ(host.printed, std::vector<std::string>{"True"});
    // A statement with arguments has to name something callable, so it cannot fall back to being a
    // variable.
    EXPECT_NE(Run("Sub Main()\n    MacroRun \"p\", \"M\"\nEnd Sub\n"), "");
}

} // namespace
} // namespace platform::macro
