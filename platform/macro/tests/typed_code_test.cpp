// Typed code gives what Variant code gives: programs over Integer, Long, Double and Boolean
// variables and arrays, run compiled both ways, print the same and fail with the same error at
// the same line, edge values, overflows and wrong array types included.
#include "memory_host.h"

#include <platform/macro/compiler.h>
#include <platform/macro/machine.h>
#include <platform/macro/parser.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::macro {
namespace {

struct MacroOutcome {
    std::string output;
    int errorNumber = 0;
    int errorLine = 0;
    bool typedCodeRan = false;

    bool operator==(const MacroOutcome& other) const {
        return output == other.output && errorNumber == other.errorNumber &&
               errorLine == other.errorLine;
    }
};

std::ostream& operator<<(std::ostream& os, const MacroOutcome& o) {
    return os << "error " << o.errorNumber << " at line " << o.errorLine << ", printed\n"
              << o.output;
}

bool isTypedCode(Op op) {
    switch (op) {
    case Op::SInt:
    case Op::SIntDiv:
    case Op::SReal:
    case Op::SCmpInt:
    case Op::SCmpReal:
    case Op::SBits:
    case Op::SElemLoad:
    case Op::SElemStore:
    case Op::ForNext:
        return true;
    default:
        return false;
    }
}

// Runs Sub Main of the module, compiled with or without typed code.
MacroOutcome run(const std::string& source, bool typedCode) {
    testing::MemoryHost host;
    auto module = parseModule(source, "Typed");
    EXPECT_TRUE(module) << (module ? "" : module.error().message);
    if (!module) {
        return {};
    }
    auto program = compileProgram(std::span(&*module, 1), host, typedCode);
    EXPECT_TRUE(program) << (program ? "" : program.error().message);
    if (!program) {
        return {};
    }
    MacroOutcome outcome;
    for (const CompiledProcedure& proc : program->procedures) {
        for (const Instr& in : proc.code) {
            outcome.typedCodeRan = outcome.typedCodeRan || isTypedCode(in.op);
        }
    }
    Machine machine(*program, host);
    EXPECT_TRUE(machine.initialize());
    std::int32_t main = 0;
    while (program->procedures[static_cast<std::size_t>(main)].name != "Main") {
        ++main;
    }
    auto result = machine.run(main, {});
    outcome.output = host.output();
    if (!result) {
        outcome.errorNumber = result.error().code;
        outcome.errorLine = machine.failure().line;
    }
    return outcome;
}

void expectSameBothWays(const std::string& source, bool hasTypedCode = true) {
    const MacroOutcome variants = run(source, false);
    const MacroOutcome typed = run(source, true);
    EXPECT_EQ(typed.typedCodeRan, hasTypedCode) << source;
    EXPECT_EQ(typed, variants) << source;
}

// Each expression assigned to a Variant, an Integer, a Long, a Double and a Boolean, and tested
// by If, under On Error Resume Next: every line prints its value, its type or the error.
std::string expressionProgram(const std::vector<std::string>& values,
                              const std::vector<std::string>& expressions) {
    std::string source = "Sub Main()\n"
                         "Dim i As Integer, l As Long, d As Double, b As Boolean\n"
                         "Dim ti As Integer, tl As Long, td As Double, tb As Boolean\n"
                         "On Error Resume Next\n"
                         "i = " +
                         values[0] + ": l = " + values[1] + ": d = " + values[2] +
                         ": b = " + values[3] + "\n";
    // Each expression stored into a Variant and each typed variable, and as a condition.
    static const std::pair<const char*, const char*> kUses[] = {
        {"Err.Clear: x = Empty: x = ", ": Debug.Print TypeName(x); x; Err.Number\n"},
        {"Err.Clear: ti = 7: ti = ", ": Debug.Print ti; Err.Number\n"},
        {"Err.Clear: tl = 7: tl = ", ": Debug.Print tl; Err.Number\n"},
        {"Err.Clear: td = 7: td = ", ": Debug.Print td; Err.Number\n"},
        {"Err.Clear: tb = False: tb = ", ": Debug.Print tb; Err.Number\n"},
        {"Err.Clear: If ",
         " Then Debug.Print \"yes\" Else Debug.Print \"no\"\nDebug.Print Err.Number\n"},
    };
    for (const std::string& e : expressions) {
        for (const auto& [before, after] : kUses) {
            source.append(before).append(e).append(after);
        }
    }
    return source + "End Sub\n";
}

TEST(TypedCode, OperatorsGiveWhatVariantsGiveForEveryKindAndEdge) {
    const std::vector<std::string> operands = {"i", "l", "d", "b", "3", "40000", "2.5", "-1"};
    const std::vector<std::string> operators = {"+",  "-",   "*",  "/",   "\\",  "Mod",
                                                "^",  "=",   "<>", "<",   "<=",  ">",
                                                ">=", "And", "Or", "Xor", "Eqv", "Imp"};
    std::vector<std::string> expressions;
    for (const std::string& op : operators) {
        for (const std::string& left : operands) {
            for (const char* right : {"i", "l", "d", "b", "3", "2.5"}) {
                std::string expression = left;
                expression.append(" ").append(op).append(" ").append(right);
                expressions.push_back(std::move(expression));
            }
        }
    }
    for (const std::string& operand : operands) {
        expressions.push_back("-" + operand);
        expressions.push_back("Not " + operand);
    }
    expressions.push_back("(i + l) * d - b");
    expressions.push_back("i * i * i");
    expressions.push_back("l * l - d / i");
    expressions.push_back("(l \\ i) Mod 3 + (d > i) * 2");
    // Values at the edges of each kind, where typed code must leave the work to Variants.
    const std::vector<std::vector<std::string>> valueSets = {
        {"0", "0", "0", "False"},
        {"7", "-9", "2.5", "True"},
        {"32767", "2147483647", "-1E+300", "True"},
        {"-32768", "-2147483648", "0.5", "False"},
        {"181", "46341", "1E+308", "True"},
        {"-3", "65536", "-2.5", "False"},
    };
    for (const auto& values : valueSets) {
        SCOPED_TRACE(values[0] + " " + values[1] + " " + values[2] + " " + values[3]);
        expectSameBothWays(expressionProgram(values, expressions));
    }
}

TEST(TypedCode, LoopsArraysAndErrorsGiveWhatVariantsGive) {
    const char* programs[] = {
        // For loops of each counter kind, with limits and steps of each kind and of text.
        "Sub Main()\nDim i As Integer, l As Long, d As Double\n"
        "For i = 1 To 10 Step 3: Debug.Print i;: Next\nDebug.Print i\n"
        "For l = 10 To -5 Step -4: Debug.Print l;: Next\nDebug.Print l\n"
        "For d = 0 To 1 Step 0.25: Debug.Print d;: Next\nDebug.Print d\n"
        "For l = 1 To 3.5: Debug.Print l;: Next\nDebug.Print l\n"
        "For i = \"2\" To \"4\": Debug.Print i;: Next\nDebug.Print i\n"
        "For d = 5 To 1: Debug.Print d;: Next\nDebug.Print d\n"
        "For l = 1 To 100: If l = 4 Then Exit For\nNext\nDebug.Print l\n"
        "n = 3: For l = 1 To n: s = s + l: Next\nDebug.Print s\nEnd Sub\n",
        // The counter overflows on its last step, at the Next line.
        "Sub Main()\nDim i As Integer\nFor i = 32760 To 32767\nDebug.Print i;\nNext\nEnd Sub\n",
        "Sub Main()\nDim l As Long\nFor l = 2147483640 To 2147483647 Step 5\nNext\n"
        "Debug.Print l\nEnd Sub\n",
        // Arrays of each element kind, in one and two dimensions, with their errors.
        "Dim m(2 To 4) As Double\nSub Main()\nDim a(3) As Long, g(1, 2) As Integer, "
        "f(2) As Boolean, i As Long\nOn Error Resume Next\n"
        "For i = 0 To 4: a(i) = i * 1000000: Debug.Print a(i); Err.Number: Err.Clear: Next\n"
        "For i = 0 To 2: g(1, i) = i * 20000: Debug.Print g(1, i); Err.Number: Err.Clear: Next\n"
        "m(2) = 1.5: m(3) = m(2) * 2: m(5) = 1: Debug.Print m(3); Err.Number: Err.Clear\n"
        "f(1) = True: f(2) = f(1) And False: Debug.Print f(1); f(2)\n"
        "a(1) = 2.5: a(2) = 3.5: a(3) = m(3) / 4: Debug.Print a(1); a(2); a(3)\n"
        "Debug.Print a(1.5); a(2.5); g(0.5, 1.5): Debug.Print Err.Number\nEnd Sub\n",
        // An array variable that holds another kind of array, or none.
        "Sub Main()\nDim a() As Long, i As Long\nOn Error Resume Next\n"
        "a = Array(1, \"2\", 3.5)\nFor i = 0 To 2: a(i) = a(i) + 1: Debug.Print a(i);: Next\n"
        "Debug.Print\nReDim a(1) As Long: a(1) = a(0) + 5: Debug.Print a(1)\n"
        "Dim e() As Long: e(0) = 1: Debug.Print Err.Number\nEnd Sub\n",
        // Errors of typed statements: handlers, Resume, Resume Next and the line they name.
        "Sub Main()\nDim i As Integer, l As Long\nOn Error GoTo h\ni = 32000\ni = i + 1000\n"
        "Debug.Print \"after\"; i\nl = 1 \\ (i - i)\nDebug.Print \"end\"\nExit Sub\n"
        "h:\nDebug.Print \"error\"; Err.Number\nIf Err.Number = 6 Then i = 1: Resume\n"
        "Resume Next\nEnd Sub\n",
        "Sub Main()\nDim d As Double, l As Long\nd = 1E+300\nl = d * d\nEnd Sub\n",
        // Conditions of every kind steering If, While and Do loops.
        "Sub Main()\nDim l As Long, d As Double, b As Boolean\n"
        "Do While l < 5: l = l + 2: Loop: Debug.Print l\n"
        "Do: d = d + 0.5: Loop Until d >= 2: Debug.Print d\n"
        "While Not b: b = l > 3: Wend: Debug.Print b\n"
        "If d Then Debug.Print \"d\" Else Debug.Print \"no d\"\n"
        "Do: l = l - 1: Loop While l\nDebug.Print l\nEnd Sub\n",
        // A function called from typed code and typed code inside it, recursively.
        "Function Fib(ByVal n As Long) As Long\nDim a As Long, b As Long, i As Long\n"
        "a = 0: b = 1\nFor i = 1 To n: t = a + b: a = b: b = t: Next\nFib = a\nEnd Function\n"
        "Sub Main()\nDim k As Long\nFor k = 40 To 50: Debug.Print Fib(k);: Next\nEnd Sub\n",
    };
    for (const char* source : programs) {
        expectSameBothWays(source);
    }
}

TEST(TypedCode, AVariablePassedByReferenceStaysAVariant) {
    // Passed where the callee writes it, indexed, Set or walked: no typed code for it, and the
    // callee's write is seen.
    const std::string source = "Sub Twice(v)\nv = v * 2\nEnd Sub\n"
                               "Sub Main()\nDim l As Long, k As Long\nl = 3\nTwice l\nk = l + 1\n"
                               "Debug.Print l; k\nEnd Sub\n";
    EXPECT_EQ(run(source, true).output, " 6  7 ");
    expectSameBothWays(source, false);
}

} // namespace
} // namespace platform::macro
