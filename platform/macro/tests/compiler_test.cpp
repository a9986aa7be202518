// Name resolution when compiling: what a module may not say, and where the error points.
#include "memory_host.h"

#include <platform/macro/compile_error.h>
#include <platform/macro/macro_project.h>

#include <gtest/gtest.h>

#include <string>

namespace platform::macro {
namespace {

// Feeds one-module projects to the compiler and checks what comes back: the place and text of an
// error for sources that break a naming rule, and the right value for very long expressions.
// Adding a module succeeds even when its names do not resolve, so the error is taken from run.
TEST(MacroCompiler, ResolutionErrorsNameModuleLineAndColumn) {
    struct Case {
        const char* source;
        const char* message;
    };
    const Case cases[] = {
        {"Option Explicit\nSub Main()\nx = 1\nEnd Sub",
         "(line 3, column 1): Variable not defined: x"},
        {"Sub Main()\nNoSuchSub 1\nEnd Sub", "(line 2, column 1): Sub or Function not defined"},
        {"Sub Main()\nDim a\nDim A\nEnd Sub", "(line 3, column 5): Duplicate declaration"},
        {"Sub Main()\nGoTo nowhere\nEnd Sub", "(line 2, column 1): Label not defined: nowhere"},
        {"Const k = 1\nSub Main()\nk = 2\nEnd Sub", "(line 3, column 1): Assignment to constant"},
        {"Sub Main()\nExit For\nEnd Sub", "(line 2, column 1): Exit For not within For"},
        {"Sub Main()\nExit Function\nEnd Sub", "Exit Function not allowed in Sub"},
        {"Sub Main()\nx = Left(\"a\")\nEnd Sub", "(line 2, column 5): Wrong number of arguments"},
        {"Sub F(a)\nEnd Sub\nSub Main()\nF\nEnd Sub", "(line 4, column 1): Argument not optional"},
        {"Sub F()\nEnd Sub\nSub Main()\nx = F()\nEnd Sub", "Expected Function or variable: F"},
        {"Sub Main()\nDim t As Nonsense\nEnd Sub",
         "(line 2, column 10): User-defined type not defined"},
        {"Sub Main()\n.Member = 1\nEnd Sub",
         "(line 2, column 1): Invalid or unqualified reference"},
        {"Sub Main()\nDim g(1, 1, 1)\nEnd Sub", "Arrays have one or two dimensions"},
        {"Sub F(Optional a = x)\nEnd Sub", "(line 1, column 20): Constant expression required"},
        {"Sub A()\nEnd Sub\nSub a()\nEnd Sub", "(line 3, column 1): Duplicate declaration"},
    };
    for (const Case& c : cases) {
        // A host and project for each row, so no module or name from one source can affect
        // another.
        testing::MemoryHost host;
        MacroProject project(host);
        ASSERT_TRUE(project.addModule("Mod", c.source)) << c.source;
        auto r = project.run("Main");
        ASSERT_FALSE(r) << c.source;
        EXPECT_EQ(r.error().code, kCompileErrorCode) << c.source;
        // rfind from position 0 matches at the start alone, so the message must begin with the
        // module's name and place. The row's text may then stand anywhere in it, since some rows
        // leave the position out.
        EXPECT_EQ(r.error().message.rfind("Mod (line", 0), 0u) << r.error().message;
        EXPECT_NE(r.error().message.find(c.message), std::string::npos)
            << c.source << "\n -> " << r.error().message;
    }
}

TEST(MacroCompiler, ALongRunOfOperatorsRunsLeftToRight) {
    // As a recorded text of many lines gives: one statement of twenty thousand terms.
    std::string sum = "x = 0";
    std::string text = "t = \"\"";
    int expected = 0;
    for (int i = 0; i < 20000; ++i) {
        // Every third term, starting with the first, is subtracted: 6667 times -1 and 13333 times
        // +1 make 6666. Mixing the signs makes a wrong grouping change the sum.
        sum += i % 3 == 0 ? " - 1" : " + 1";
        expected += i % 3 == 0 ? -1 : 1;
        // Odd steps add two characters and even steps one, so 10000 of each give a length of
        // 30000.
        text += i % 2 ? " & \"ab\"" : " & Chr(10)";
    }
    testing::MemoryHost host;
    MacroProject project(host);
    ASSERT_TRUE(project.addModule("Mod", "Sub Main()\n" + sum + "\n" + text +
                                             "\nDebug.Print x; Len(t); 10 - 2 - 3; 100 / 10 / 5; "
                                             "\"a\" & 1 + 2 & \"b\"\nEnd Sub"));
    auto r = project.run("Main");
    ASSERT_TRUE(r) << r.error().message;
    // Grouping from the right would give 11 for 10 - 2 - 3 and 50 for 100 / 10 / 5. The sum 1 + 2
    // is taken before the concatenations, giving a3b.
    EXPECT_EQ(host.output(), " " + std::to_string(expected) + "  30000  5  2 a3b");
}

} // namespace
} // namespace platform::macro
