// What a host registers for its macros: global objects, type names for Dim ... As and the
// constants of its type library, all found in any letter case.
#include "logged_object.h"

#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::macro {
namespace {

// A host that answers from what was registered with it.
class RegisteringHost : public MacroHost {
public:
    std::vector<std::string> printed;
    void debugPrint(std::string_view line) override { printed.emplace_back(line); }
    // 1 is the value of vbOK, as if the user had pressed OK.
    std::int32_t msgBox(std::string_view, std::int32_t, std::string_view) override { return 1; }
    std::string inputBox(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
};

constexpr EnumConstant kEvents[] = {
    {"eEventMacroStopped", 1000},
    {"eEventMacroButtonChanged", 1003},
};

TEST(HostNames, RegisteredNamesReachTheMacros) {
    RegisteringHost host;
    std::vector<std::string> log;
    // The object logs each access to `log`, so the test can check what the macro did as well as
    // what it printed.
    ASSERT_TRUE(host.names().addObject("Kyr7", makeCom<testing::LoggedObject>("Kyr7", log)));
    ASSERT_TRUE(host.names().addTypeName("OstraRecording"));
    ASSERT_TRUE(host.names().addConstants(kEvents));
    ASSERT_TRUE(host.names().addConstant("kyrVersion", Variant("2.3")));
    MacroProject project(host);
    // The constant, the type and the object are each written in another letter case than they were
    // registered in. Limit also needs the registered constant inside a constant expression: 1000 +
    // 1 = 1001.
    ASSERT_TRUE(project.addModule("Module1", R"(Const Limit = EEVENTMACROSTOPPED + 1
Sub Main()
    Dim r As ostrarecording
    Set r = KYR7.OstraRecording
    r.ZoomX = eEventMacroButtonChanged
    Debug.Print Limit; kyrVersion; vbOK
End Sub
)"));
    auto r = project.run("Main");
    ASSERT_TRUE(r) << r.error().message;
    // Numbers print with a space on either side and text without, so 1001, "2.3" and vbOK (1) join
    // to this one line.
    EXPECT_EQ(host.printed, (std::vector<std::string>{" 1001 2.3 1 "}));
    // Reading OstraRecording hands out a new object that calls itself "Recording", which is why
    // the put is logged under that name.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Kyr7.OstraRecording get", "Recording.ZoomX put 1003"}));
}

TEST(HostNames, RefusesNamesThatCannotBeUsedAndKeepsTheTableWhole) {
    HostNames names;
    ASSERT_TRUE(names.addTypeName("OstraTrack"));
    EXPECT_FALSE(names.addTypeName("ostratrack"));
    EXPECT_FALSE(names.addTypeName(""));
    EXPECT_FALSE(names.addTypeName("2Track"));
    EXPECT_FALSE(names.addObject("Kyr7", ComPtr<IDispatch>()));
    // The refused null object must not leave its name behind in the table.
    EXPECT_FALSE(names.object("Kyr7"));

    // "EA" equals "eA" when case is ignored. The clash comes last, so a table filled entry by
    // entry would already hold eA and eB when it is found.
    constexpr EnumConstant kClash[] = {{"eA", 1}, {"eB", 2}, {"EA", 3}};
    EXPECT_FALSE(names.addConstants(kClash));
    EXPECT_FALSE(names.constant("eA"));
    // Adding the first two again succeeds only because the refused call left neither of them
    // registered.
    ASSERT_TRUE(names.addConstants(std::span(kClash).first(2)));
    EXPECT_EQ(names.constant("EB")->integerValue(), 2);
}

TEST(HostNames, AnUnregisteredTypeIsACompileError) {
    RegisteringHost host;
    MacroProject project(host);
    // The module is accepted with the unknown type in it; the error comes from the run and names
    // the Dim line, the second of the source.
    ASSERT_TRUE(project.addModule("Module1", "Sub Main()\nDim r As OstraRecording\nEnd Sub\n"));
    auto r = project.run("Main");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error().message.find("line 2"), std::string::npos) << r.error().message;
}

} // namespace
} // namespace platform::macro
