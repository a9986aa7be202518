// The language as programs see it: each row is a small program with the Debug.Print output it
// must give, or the run-time error (number and line) that must end it.
#include "memory_host.h"
#include "sample_collection.h"

#include "platform/automation/tests/sample_object.h"

#include <platform/macro/compiler.h>
#include <platform/macro/machine.h>
#include <platform/macro/macro_project.h>
#include <platform/macro/parser.h>

#include <gtest/gtest.h>

#include <string>

namespace platform::macro {
namespace {

// Holds a table of small programs and runs each of them twice: once through MacroProject as a host
// would, and once by parsing, compiling and starting the machine by hand with typed code turned
// off. Both ways wrap the source with moduleSource, set up a host with prepareHost and hand the
// result to expectOutcome, so a row states one outcome that both must meet. The host has to be
// prepared before the program is compiled, because its globals and budget belong to the row. No
// state passes from one test to the next.
struct Program {
    const char* name;
    const char* source; // a whole module, or the body of Sub Main
    // Compared for failing rows as well, where it is what was printed before the error. A bare
    // Debug.Print adds an empty line: "a             b|cd|" is three lines, the last one empty.
    const char* output; // Debug.Print lines joined with "|"
    // 0 asks for a run without error; another value asks for a failure with exactly this code.
    int errorNumber = 0;
    int errorLine = 0;
    // In bytes. 8 << 20 is 8388608, room for about twenty arrays of 100000 four-byte elements.
    // That is why the row with a handler expects the loop to stop between 10 and 30 and not at an
    // exact count.
    std::size_t memoryBudget = 0; // 0: the host's default
};

// Rows without procedures of their own run as the body of Sub Main, from line 2.
std::string moduleSource(const char* source) {
    const std::string text(source);
    // The words "End Sub" anywhere in the text mark a complete module, which must then bring its
    // own Main. The search is case-sensitive, so rows with procedures have to spell them this way.
    // Functions alone do not count.
    if (text.find("End Sub") != std::string::npos) {
        return text;
    }
    return "Sub Main()\n" + text + "\nEnd Sub\n";
}

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, it
// would dump the bytes of the struct.
void PrintTo(const Program& p, std::ostream* os) {
    *os << p.name;
}

// Output is exact to the space. A number is printed with a space or minus sign in front and a
// space behind, while texts and Booleans have none, so 2; 4; -2 gives " 2  4 -2 " and two Trues
// run together as "TrueTrue". In a failing row the two numbers after the output are the code and
// the module line; the optional last one is the budget, so a row that sets a budget without an
// error has to write 0, 0 before it. Each name becomes part of a test's name and must be unique.
const Program kPrograms[] = {
    // ---- lexis ----
    {"KeywordsInAnyCase", "DIM x AS integer: x = 3: IF x = 3 THEN debug.print \"yes\"", "yes"},
    {"CommentsRemAndContinuation", "x = 1 + _\n    2 ' the sum\nRem a remark\nDebug.Print x",
     " 3 "},
    {"QuotesInsideStrings", "Debug.Print \"say \"\"hi\"\"\"", "say \"hi\""},
    {"HexOctalAndExponent", "Debug.Print &H1F; &O17; 4.48E-06; &HFFFF", " 31  15  4.48E-06 -1 "},
    {"DollarForms", "s$ = \"abc\": Debug.Print Left$(s$, 2); UCase$(Mid$(s, 2))", "abBC"},
    // ---- operators ----
    {"CIntRoundsHalfToEven", "Debug.Print CInt(2.5); CInt(3.5); CInt(-2.5)", " 2  4 -2 "},
    {"PlusOnTextAndNumberAdds", "Debug.Print \"1\" + 2", " 3 "},
    {"AmpersandConcatenates", "Debug.Print \"1\" & 2", "12"},
    {"PlusOnTwoTextsConcatenates", "Debug.Print \"1\" + \"2\"", "12"},
    {"IntegerDivisionAndModOfNegatives", "Debug.Print -7 \\ 2; -7 Mod 2; 7 Mod -2; 7.5 \\ 2",
     "-3 -1  1  4 "},
    {"PowerBindsTighterThanNegation", "Debug.Print -2 ^ 2; 2 ^ -1", "-4  .5 "},
    {"NullThroughAmpersandAndPlus", "x = Null\nDebug.Print \"a\" & x; IsNull(x + 1); IsNull(x & x)",
     "aTrueTrue"},
    {"TrueIsMinusOne", "Debug.Print CInt(True); True + True; Not 0; 5 = 5", "-1 -2 -1 True"},
    {"LogicOnIntegersIsBitwise", "Debug.Print 12 And 10; 12 Or 3; 6 Xor 3; True Imp False; 0 Eqv 0",
     " 8  15  5 False-1 "},
    {"Comparisons", "Debug.Print 1 < 2; \"b\" > \"a\"; \"10\" = 10; 2 >= 3", "TrueTrueTrueFalse"},
    {"LikePatterns",
     "Debug.Print \"kyr710\" Like \"kyr*\"; \"a1\" Like \"?#\"; \"b\" Like \"[!a-c]\"",
     "TrueTrueFalse"},
    {"OptionCompareTextIgnoresCase",
     "Option Compare Text\nSub Main()\nDebug.Print \"abc\" = \"ABC\"; \"a\" < \"B\"; \"ABC\" Like "
     "\"a*\"\nSelect Case \"X\"\nCase \"x\": Debug.Print \"case\"\nEnd Select\nEnd Sub",
     "TrueTrueTrue|case"},
    {"TextComparesBinaryByDefault",
     "Debug.Print \"abc\" = \"ABC\"; \"a\" < \"B\"; \"ABC\" Like \"a*\"", "FalseFalseFalse"},
    {"IsComparesObjectIdentity",
     "Dim a As Object, b As Object\nSet a = Nothing\nDebug.Print a Is Nothing; a Is b", "TrueTrue"},
    {"IntegerArithmeticWidensAsVariantsDo",
     "Debug.Print TypeName(2 * 3); TypeName(200 * 200); TypeName(32767 + 1); 65536 * 65536; "
     "-32768 - 1",
     "IntegerLongLong 4294967296 -32769 "},
    {"NotAfterArithmeticOperators",
     "Debug.Print 2 ^ Not -2; 3 * Not 0; 3 / Not 1; 7 \\ Not -3; 7 Mod Not -4; -Not 0",
     " 2 -3 -1.5  3  1  1 "},
    {"NotAfterAdditionConcatenationAndComparisons",
     "Debug.Print 1 + Not 0; 1 - Not 0; \"busy: \" & Not True; 0 = Not -1; 1 <> Not 0; "
     "1 < Not 0; 1 <= Not 0; 1 > Not 0; 1 >= Not 0",
     " 0  2 busy: FalseTrueTrueFalseFalseTrueTrue"},
    {"NotAfterLogicalOperatorsAndLikeTakesInComparisons",
     "x = Not 0\nDebug.Print True And Not False; False Or Not False; True Xor Not True; "
     "True Eqv Not False; False Imp Not True; \"a\" Like Not 0; 1 + Not 0 = 1; x = Not x",
     "TrueTrueTrueTrueTrueFalse 0 False"},
    {"NotAfterIsAsksTheObjectForItsValue", "Set o = Nothing\nDebug.Print o Is Not o", "", 91, 3},
    {"OverflowOfAnIntegerVariable", "Dim i As Integer\ni = 32767\ni = i + 1", "", 6, 4},
    {"OverflowOfCInt", "Debug.Print CInt(40000)", "", 6, 2},
    {"DivisionByZero", "x = 0\nDebug.Print 1 / x", "", 11, 3},
    {"TypeMismatch", "Dim l As Long\nl = \"abc\"", "", 13, 3},
    // ---- declarations and types ----
    {"TypedVariablesConvertOnStore",
     "Dim i As Integer, d As Double, s As String, b As Boolean\n"
     "i = 2.5: d = \"1.25\": s = 12: b = 5\nDebug.Print i; d; s; b; TypeName(i); TypeName(s)",
     " 2  1.25 12TrueIntegerString"},
    {"CurrencyByteAndDate",
     "Dim c As Currency, y As Byte, t As Date\nc = 1.23456: y = 255: t = DateSerial(2024, 2, 29)\n"
     "Debug.Print c; y; Format(t, \"yyyy-mm-dd\")",
     " 1.2346  255 2024-02-29"},
    {"ByteOverflow", "Dim y As Byte\ny = 256", "", 6, 3},
    {"OptionExplicitRefusesUndeclared",
     "Option Explicit\nSub Main()\nDim a\na = 1\nDebug.Print a\nEnd Sub", " 1 "},
    {"ModuleVariablesAndConstants",
     "Private Const kBase = 10\nDim counter As Long\nSub Bump()\ncounter = counter + kBase\nEnd "
     "Sub\nSub Main()\nBump\nBump\nDebug.Print counter\nEnd Sub",
     " 20 "},
    {"FixedAndDynamicArrays",
     "Dim a(2) As Long, g(1 To 2, 0 To 1)\nDim d() As String\na(2) = 7: g(2, 1) = \"x\"\n"
     "ReDim d(1): d(1) = \"k\"\nReDim Preserve d(3)\n"
     "Debug.Print a(2); g(2, 1); d(1); UBound(d); LBound(g, 1); UBound(g, 2)",
     " 7 xk 3  1  1 "},
    {"SubscriptOutOfRange", "Dim a(2)\na(3) = 1", "", 9, 3},
    {"TypedVariablesKeepTheirKinds",
     "Dim i As Integer, l As Long, d As Double, b As Boolean\ni = 7: l = i * 10000: d = l / 3\n"
     "b = d > 23333\nDebug.Print TypeName(i); TypeName(l); l; Format(d, \"0.00\"); b; i * l",
     "IntegerLong 70000 23333.33True 490000 "},
    {"AnIntegerCounterOverflowsAtNext", "Dim i As Integer\nFor i = 32760 To 32767\nNext", "", 6, 4},
    {"TypedArrayElementsChangeInPlace",
     "Dim a(2) As Long, g(1, 1) As Double, i As Long\nFor i = 0 To 2: a(i) = a(i) + i * 2: Next\n"
     "g(1, 0) = a(2) / 8\nDebug.Print a(0); a(1); a(2); g(1, 0)",
     " 0  2  4  .5 "},
    {"ATypedElementOutOfBounds", "Dim a(2) As Long\na(3) = 1", "", 9, 3},

    {"ReDimWithoutPreserveClears", "ReDim a(2)\na(1) = 5\nReDim a(2)\nDebug.Print IsEmpty(a(1))",
     "True"},
    // ---- statements ----
    {"IfElseIfElse",
     "For i = 1 To 3\nIf i = 1 Then\nDebug.Print \"one\"\nElseIf i = 2 Then\nDebug.Print "
     "\"two\"\nElse\nDebug.Print \"many\"\nEnd If\nNext",
     "one|two|many"},
    {"SingleLineIfElse", "x = 2: If x > 1 Then Debug.Print \"big\" Else Debug.Print \"small\"",
     "big"},
    {"SelectCase",
     "For Each v In Array(1, 3, 7, 0)\nSelect Case v\nCase 1: Debug.Print \"a\"\nCase 2 To "
     "4: Debug.Print \"b\"\nCase Is > 5: Debug.Print \"c\"\nCase Else: Debug.Print \"d\"\nEnd "
     "Select\nNext",
     "a|b|c|d"},
    {"ForStepDownAndExit",
     "For i = 10 To 1 Step -3\nIf i < 3 Then Exit For\nDebug.Print i;\nNext i\nDebug.Print i",
     " 10  7  4  1 "},
    {"ForEachOverACollection",
     "For Each v In Items: t = t & v: Next\nFor Each a In Items: For Each b In Items\n"
     "n = n + a * b\nNext\nNext\nDebug.Print t; Items.Count; n",
     "123 3  36 "},
    {"ForEachOverAnEmptyCollectionSkipsTheBody",
     "For Each v In NoItems\nDebug.Print \"never\"\nNext\nDebug.Print IsEmpty(v)", "True"},
    {"TheEnumeratorLivesOnlyWhileItsLoopRuns",
     "For Each v In Items\nn = Items.lLiveEnumerators\nNext\nFor Each v In Items\n"
     "If v = 2 Then Exit For\nNext\nDebug.Print n; v; Items.lLiveEnumerators",
     " 1  2  0 "},
    {"AnErrorInsideTheLoopReleasesTheEnumerator",
     "Sub Inner()\nFor Each v In Items\nx = 1 / 0\nNext\nEnd Sub\n"
     "Sub Main()\nOn Error Resume Next\nInner\nDebug.Print Err.Number; Items.lLiveEnumerators\n"
     "End Sub",
     " 11  0 "},
    {"ForEachOverAnObjectWithoutNewEnum", "For Each v In Plain\nNext", "", 438, 2},
    {"ForEachOverAnObjectAnsweringNoEnumerator",
     "On Error Resume Next\nFor Each v In NotACollection\nn = 1\nNext\n"
     "Debug.Print Err.Number; Err.Description; IsEmpty(n)",
     " 451 Object not a collectionTrue"},
    {"AFailingEnumeratorEndsTheLoopWithItsCode",
     "On Error Resume Next\nFor Each v In Failing\nn = n + v\nNext\n"
     "Debug.Print n; Hex(Err.Number); Failing.lLiveEnumerators",
     " 1 80004005 0 "},
    {"ForEachOverNothing", "Dim o As Object\nFor Each v In o\nNext", "", 91, 3},
    {"ForEachOverAnArray",
     "a = Split(\"x,y,z\", \",\")\nFor Each s In a: t = t & s: Next\nDebug.Print t", "xyz"},
    {"DoLoopsAndWhile",
     "Do While n < 3: n = n + 1: Loop\nDo: n = n + 1: Loop Until n >= 5\n"
     "Do\nn = n + 1\nIf n = 7 Then Exit Do\nLoop\nWhile n < 9: n = n + 1: Wend\nDebug.Print n",
     " 9 "},
    {"GoToAndLabels", "GoTo skip\nDebug.Print \"never\"\nskip:\nDebug.Print \"after\"", "after"},
    {"EndStopsTheRun", "Debug.Print \"a\"\nEnd\nDebug.Print \"b\"", "a"},
    {"StopEndsTheRunToo", "Debug.Print \"a\"\nStop\nDebug.Print \"b\"", "a"},
    {"WithBlockMembers",
     "On Error Resume Next\nWith Err\n.Raise 7\nDebug.Print .Number; .Description\nEnd With",
     " 7 Out of memory"},
    {"DebugPrintZonesAndTrailingSemicolon",
     "Debug.Print \"a\", \"b\"\nDebug.Print \"c\";\nDebug.Print \"d\"\nDebug.Print",
     "a             b|cd|"},
    {"PrintingAnArrayIsATypeMismatch",
     "On Error Resume Next\nDebug.Print Array(1, 2)\nDebug.Print Err.Number\nOn Error GoTo 0\n"
     "Debug.Print Array(3)",
     " 13 ", 13, 6},
    // ---- procedures ----
    {"ByRefAndByVal",
     "Sub Twice(ByRef a, ByVal b)\na = a * 2: b = b * 2\nEnd Sub\nSub Thrice(ByRef a)\na = a * 3\n"
     "End Sub\nSub Main()\nx = 1: y = 1\nTwice x, y\nDebug.Print x; y\nTwice (x), y\n"
     "Debug.Print x\nThrice (x)\nThrice(x)\nDebug.Print x\nCall Thrice(x)\nDebug.Print x\n"
     "End Sub",
     " 2  1 | 2 | 2 | 6 "},
    {"ArrayElementsGoByReference",
     "Sub Fill(v)\nv = 9\nEnd Sub\nSub Main()\nDim a(1)\nFill a(1)\nDebug.Print a(1)\nEnd Sub",
     " 9 "},
    {"ByRefElementsStayValidWhileLaterArgumentsCall",
     "Sub G(ByRef r, ByVal v)\nr = r + 1\nEnd Sub\nFunction H(ByRef r)\nr = r * 10: H = r\nEnd "
     "Function\nSub Main()\nDim a(1)\na(0) = 5: a(1) = 2\nCall G(a(0), Err.Description)\n"
     "G a(0), H(a(1))\nG a(1), Items.Count\nDebug.Print a(0); a(1)\nEnd Sub",
     " 7  21 "},
    {"FunctionsOptionalsAndIsMissing",
     "Function F(a As Integer, Optional b = 5, Optional c)\nF = a + b\nIf IsMissing(c) Then F "
     "= -F\nEnd Function\nSub Main()\nDebug.Print F(1); F(1, 2, 0); F(1, , 0)\nCall F(3)\nEnd Sub",
     "-6  3  6 "},
    {"Recursion",
     "Function Fact(n)\nIf n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\nEnd Function\n"
     "Sub Main()\nDebug.Print Fact(10)\nEnd Sub",
     " 3628800 "},
    {"RunawayRecursionIsOutOfStack",
     "Sub Down(n)\nDown n + 1\nEnd Sub\nSub Main()\nDown 0\nEnd Sub", "", 28, 2},
    {"ExitFunctionKeepsTheResult",
     "Function G()\nG = 4\nExit Function\nG = 5\nEnd Function\nSub Main()\nDebug.Print "
     "G()\nEnd Sub",
     " 4 "},
    {"CallAcrossModulesByPublicName",
     "Public Function Twice(x)\nTwice = 2 * x\nEnd Function\nSub Main()\nDebug.Print "
     "Twice(21)\nEnd Sub",
     " 42 "},
    // ---- errors ----
    {"OnErrorGoToHandler",
     "On Error GoTo failed\nx = 1 / 0\nDebug.Print \"not here\"\nExit Sub\nfailed:\nDebug.Print "
     "Err.Number; Err.Description",
     " 11 Division by zero"},
    {"ResumeNextPastA438",
     "On Error Resume Next\nSet o = Err\no.NoSuchMember 1\nDebug.Print Err.Number\nErr.Clear\n"
     "Debug.Print Err.Number",
     " 438 | 0 "},
    {"ResumeRetriesAndResumeNextSkips",
     "On Error GoTo fix\nd = 0\nDebug.Print 10 / d\nx = 1 / 0\nDebug.Print \"end\"\nExit Sub\n"
     "fix:\nIf d = 0 Then d = 5: Resume\nResume Next",
     " 2 |end"},
    {"ErrorHandledInACaller",
     "Sub Inner()\nx = CInt(\"zz\")\nDebug.Print \"not here\"\nEnd Sub\nSub Main()\nOn Error "
     "GoTo h\nInner\nDebug.Print \"not here\"\nExit Sub\nh:\nDebug.Print Err.Number; \"in "
     "caller\"\nEnd Sub",
     " 13 in caller"},
    {"ErrRaiseAndErrorStatement",
     "On Error Resume Next\nErr.Raise 1001, , \"custom\"\nDebug.Print Err.Number; "
     "Err.Description\nError 5\nDebug.Print Err.Number; Err.Description",
     " 1001 custom| 5 Invalid procedure call or argument"},
    {"ErrSourceIsRaisesSourceElseTheProjectsName",
     "On Error Resume Next\nErr.Raise 1001, \"Mine\", \"text\"\nDebug.Print Err.Source; \" \"; "
     "Err.Description\nx = 1 / 0\nDebug.Print Err.Source\nErr.Raise 5\nDebug.Print Err.Source\n"
     "Err.Clear\nDebug.Print \"[\" & Err.Source & \"]\"",
     "Mine text|Project|Project|[]"},
    {"OnErrorGoToZeroStopsHandling", "On Error Resume Next\nx = 1 / 0\nOn Error GoTo 0\ny = 1 / 0",
     "", 11, 5},
    {"ErrorInsideAHandlerGoesToTheCaller",
     "Sub Inner()\nOn Error GoTo h\nx = 1 / 0\nExit Sub\nh:\ny = CLng(\"q\")\nEnd Sub\n"
     "Sub Main()\nInner\nEnd Sub",
     "", 13, 6},
    {"ResumeWithoutError", "Resume Next", "", 20, 2},
    {"ResumeNextLeavesALoopWhoseStartFails",
     "On Error Resume Next\nFor Each v In 5\nn = n + 1\nNext\nFor i = 1 To \"x\"\nm = m + 1\nNext\n"
     "Do While 1 / 0\nk = k + 1\nLoop\nFor j = \"1\" To \"3\": t = t + j: Next\nDebug.Print n; m; "
     "k; t",
     " 6 "},
    {"ResumeAtALabel",
     "On Error GoTo h\nx = 1 / 0\nDebug.Print \"skipped\"\nback:\nDebug.Print \"back\"; "
     "Err.Number\nExit Sub\nh:\nResume back",
     "back 0 "},
    // ---- built-ins ----
    {"ConversionsFromPlatform",
     "Debug.Print CLng(\"12.5\"); Val(\" 1 2abc\"); Str(5); CStr(0.5); CDbl(\"1.5\") * 2",
     " 12  12  50.5 3 "},
    {"FormatPatterns",
     "Debug.Print Format(1234.5, \"#,##0.00\"); \" \"; Format(0.256, \"0.0%\"); \" \"; "
     "Format(3, \"000\")",
     "1,234.50 25.6% 003"},
    {"TextFunctions",
     "s = \"  Hello World  \"\nDebug.Print Len(s); \"[\" & Trim(s) & \"]\"; InStr(s, \"World\"); "
     "InStr(10, s, \"o\"); Replace(s, \"o\", \"0\"); Right(Trim(s), 3); LCase(\"AbC\")",
     " 15 [Hello World] 9  10   Hell0 W0rld  rldabc"},
    {"CharacterCodes", "Debug.Print Chr(65); Asc(\"a\"); Len(Chr(233)); Asc(Chr(233))",
     "A 97  1  233 "},
    {"StringRepeatsACharacter",
     "Debug.Print String(3, \"ab\"); String(2, 65); String$(2, 321); Len(String(0, \"x\")); "
     "Len(String(2, Chr(233))); IsNull(String(Null, \"x\"))",
     "aaaAAAA 0  2 True"},
    {"StringOfANegativeCountIsAnInvalidCall", "s = String(-1, \"x\")", "", 5, 2},
    {"StringTooLongIsOutOfStringSpace", "s = String(2147483647, \"x\")", "", 14, 2},
    {"NumberFunctions",
     "Debug.Print Abs(-3); Int(-2.5); Fix(-2.5); Round(2.5); Round(1.2345, 2); Sqr(16); Sgn(-4)",
     " 3 -3 -2  2  1.23  4 -1 "},
    {"RunawayTextIsOutOfStringSpace", "s = \"x\"\nDo\ns = s & s\nLoop", "", 14, 4},
    // ---- a text that grows where it is (s = s & ...) ----
    {"ACopyStaysAsItWasWhenTheTextGrows",
     "s = \"ab\": t = s\ns = s & \"c\": s = s & \"d\"\nDebug.Print s; \" \"; t", "abcd ab"},
    {"AnArrayElementCopyStays",
     "Dim a(1) As String, s As String\ns = \"ab\": a(0) = s\ns = s & \"c\"\nDebug.Print a(0); s",
     "ababc"},
    {"AVariantTextTakesNumbersAndBooleans",
     "v = \"ab\": w = v\nv = v & 1 & True\nDebug.Print v; \" \"; w; TypeName(v)",
     "ab1True abString"},
    {"ByRefGrowsTheCallersTextAndByValueACopy",
     "Sub Grow(ByRef p As String)\np = p & \"x\"\nEnd Sub\nSub Keep(ByVal p As String)\n"
     "p = p & \"y\"\nEnd Sub\nSub Main()\nDim s As String\ns = \"a\"\nGrow s\nKeep s\n"
     "Call Grow((s))\nDebug.Print s\nEnd Sub",
     "ax"},
    {"TheTextItselfAsAPiece", "s = \"ab\"\ns = s & s & \"c\"\nDebug.Print s", "ababc"},
    {"APieceThatChangesTheTextComesAfterTheOldText",
     "Dim s As String\nFunction F() As String\ns = \"zz\"\nF = \"y\"\nEnd Function\nSub Main()\n"
     "s = \"ab\"\ns = s & F()\nDebug.Print s\nEnd Sub",
     "aby"},
    {"AModuleTextGrownThroughItsByRefAlias",
     "Dim g As String\nSub Twice(ByRef p As String)\np = p & g\nEnd Sub\nSub Main()\n"
     "g = \"ab\"\nTwice g\nDebug.Print g\nEnd Sub",
     "abab"},
    {"NullAndEmptyGiveWhatTheOperatorGives",
     "v = Null: v = v & Null: Debug.Print IsNull(v)\nv = v & \"x\": Debug.Print v\nDim e\n"
     "e = e & 1: Debug.Print TypeName(e); e",
     "True|x|String1"},
    {"ANumberVariableConvertsTheText",
     "Dim n As Long\nn = 1\nn = n & \"5\" & 2\nDebug.Print n; TypeName(n)", " 152 Long"},
    {"AFailingPieceLeavesTheTextAsItWas",
     "s = \"ab\": a = Array(1)\nOn Error Resume Next\ns = s & \"x\" & a\nDebug.Print Err.Number; s",
     " 13 ab"},
    {"AFunctionBuildsItsResult",
     "Function F() As String\nF = F & \"a\"\nF = F & \"b\"\nEnd Function\nSub Main()\n"
     "Debug.Print F()\nEnd Sub",
     "ab"},
    {"TextGrownPastTheLimitIsOutOfStringSpace", "Dim s As String\nDo\ns = s & Space(1000000)\nLoop",
     "", 14, 4},
    {"TextGrownInPlaceCountsTowardsTheBudget", "Dim s As String\nDo\ns = s & Space(100000)\nLoop",
     "", 7, 4, 8 << 20},
    {"HugeArraysAreOutOfMemory", "ReDim a(100000, 100000)", "", 7, 2},
    // Copies of a 400 kB array under a budget of 8 MB.
    {"PassingTheMemoryBudgetIsError7AtTheStatement",
     "Dim a(99999) As Long, c(100)\nFor i = 0 To 100\nc(i) = a\nNext", "", 7, 4, 8 << 20},
    {"AHandlerTakesError7AndTheRunGoesOn",
     "Dim a(99999) As Long, c(100)\nOn Error GoTo full\nFor i = 0 To 100\nc(i) = a\nNext\n"
     "Exit Sub\nfull:\nDebug.Print Err.Number; i > 10 And i < 30\nReDim c(1)\nc(1) = a\n"
     "Debug.Print UBound(c(1))",
     " 7 True| 99999 ", 0, 0, 8 << 20},
    {"TextsCountTowardsTheBudget",
     "Dim t(100) As String\nFor i = 0 To 100\nt(i) = Space(200000)\nNext", "", 7, 4, 8 << 20},
    {"AnArrayOverTheBudgetIsRefusedBeforeItExists", "ReDim a(3000000) As Double", "", 7, 2,
     8 << 20},
    {"SplitIntoTooManyPartsIsOutOfMemory", "a = Split(Space(5000000))", "", 7, 2},
    {"SqrOfANegativeIsAnInvalidCall", "Debug.Print Sqr(-1)", "", 5, 2},
    {"TypeNamesAndIsNumeric",
     "Debug.Print TypeName(1); TypeName(1&); TypeName(1.5); TypeName(\"\"); TypeName(Array()); "
     "IsNumeric(\"1e3\"); IsNumeric(\"x\")",
     "IntegerLongDoubleStringVariant()TrueFalse"},
    {"ArrayAndUBound", "a = Array(1, \"b\", 3)\nDebug.Print UBound(a); a(1); LBound(a)", " 2 b 0 "},
    {"UBoundOfAScalarIsAMismatch", "x = 1\nDebug.Print UBound(x)", "", 13, 3},
    {"RndRepeatsFromItsSeed", "a = Rnd: b = Rnd(0)\nDebug.Print a = b; a >= 0 And a < 1",
     "TrueTrue"},
    {"NowAndTimerComeFromTheHostClock", "Debug.Print Format(Now, \"yyyy\"); Timer >= 0",
     "2023True"},
};

// The objects a program may name, and its memory budget.
void prepareHost(testing::MemoryHost& host, const Program& p) {
    using testing::SampleCollection;
    // Globals are keyed in lower case, while programs write Items. The values 1, 2 and 3 give
    // "123" when joined, and 36 when the products of all pairs are added up in the nested loops,
    // which need two enumerators at once.
    host.globals["items"] =
        makeCom<SampleCollection>(std::vector<Variant>{Variant(1), Variant(2), Variant(3)});
    // With nothing to enumerate the loop body is skipped and the loop variable stays Empty.
    host.globals["noitems"] = makeCom<SampleCollection>(std::vector<Variant>{});
    // Here the request for an enumerator succeeds but brings none, which programs see as error
    // 451. That is a different case from the object named plain below.
    host.globals["notacollection"] = makeCom<SampleCollection>(
        std::vector<Variant>{Variant(1)}, SampleCollection::Answer::NoEnumerator);
    // Gives its one element and then fails, so a program sees n = 1 first and the enumerator's own
    // code, 80004005, after it. The same row checks that no enumerator is left alive.
    host.globals["failing"] = makeCom<SampleCollection>(
        std::vector<Variant>{Variant(1)}, SampleCollection::Answer::FailingEnumerator);
    // An ordinary object with no enumerator member at all: For Each over it ends with 438, the
    // code for an unknown member.
    host.globals["plain"] = makeCom<sample::Sample>();
    // Zero leaves the host's default budget as it is, so rows that do not test memory need not
    // name one.
    if (p.memoryBudget != 0) {
        host.budget = p.memoryBudget;
    }
}

// Returns void because the ASSERT macros need that. A failed one leaves this function alone, so
// callers make it their last step. The pointer to the failure may be null and is looked at for
// rows that expect an error.
void expectOutcome(const Program& p, const Expected<Variant>& result, const RunFailure* failure,
                   const testing::MemoryHost& host, const std::string& source) {
    // The row decides which branch is taken, not the result: a program that fails unexpectedly and
    // one that succeeds unexpectedly both end at the first ASSERT of their branch.
    if (p.errorNumber == 0) {
        ASSERT_TRUE(result) << result.error().message << "\n" << source;
    } else {
        // There is no error text to show in this case, so the message gives the printed output,
        // which tells how far the program got.
        ASSERT_FALSE(result) << "no error; printed " << host.output();
        EXPECT_EQ(result.error().code, p.errorNumber) << result.error().message;
        // Stops the test before the next line reads through the pointer.
        ASSERT_NE(failure, nullptr);
        // The line comes from the failure record and not from the message text, so the wording of
        // messages can change without touching the table.
        EXPECT_EQ(failure->line, p.errorLine) << result.error().message;
    }
    EXPECT_EQ(host.output(), p.output) << source;
}

// Empty on purpose: each test builds its own host, since printed text is compared as a whole and
// must not hold output of another run.
class MacroConformance : public ::testing::TestWithParam<Program> {};

TEST_P(MacroConformance, RunsAsVisualBasicDoes) {
    const Program& p = GetParam();
    testing::MemoryHost host;
    // Done before the project exists, so the row's objects can be found by the time Main is
    // compiled and run.
    prepareHost(host, p);
    // Declared after the host it works on, and so destroyed before it.
    MacroProject project(host);
    const std::string source = moduleSource(p.source);
    // Even rows that must fail have to be accepted here, because the errors in the table are
    // run-time errors.
    ASSERT_TRUE(project.addModule("Module1", source)) << source;
    auto result = project.run("Main");
    // The failure is asked for after the run, since it describes that run. Rows that succeed do
    // not look at it.
    expectOutcome(p, result, project.lastFailure(), host, source);
}

// Compiled without typed code, every value a Variant, each program gives the same: typed code
// changes nothing a program sees.
TEST_P(MacroConformance, RunsAsVisualBasicDoesWithVariantsOnly) {
    const Program& p = GetParam();
    // A host of its own, prepared from the same row, so collections and enumerator counts start
    // afresh here.
    testing::MemoryHost host;
    prepareHost(host, p);
    const std::string source = moduleSource(p.source);
    // The steps MacroProject takes on its own are spelled out from here on, because the switch for
    // typed code is an argument of compileProgram.
    auto module = parseModule(source, "Module1");
    ASSERT_TRUE(module) << module.error().message;
    auto program = compileProgram(std::span(&*module, 1), host, false);
    ASSERT_TRUE(program) << program.error().message;
    // A named variable, because the machine is given its address and a temporary would be gone
    // before the run. Its text is the one the row on Err.Source expects for errors raised without
    // a source; the other test gets the same text from MacroProject.
    const std::string projectName = "Project";
    // Works on the program, host and name declared above, so it stands after them and is destroyed
    // first.
    Machine machine(*program, host, nullptr, &projectName);
    // Has to succeed before run is called. A failure here would otherwise be mistaken for the
    // program's own outcome.
    ASSERT_TRUE(machine.initialize());
    std::int32_t main = 0;
    // The machine starts a procedure by its index, not by name, so Main is searched for. Each
    // program has one, its own or the one moduleSource writes, so the search ends at a match.
    // Where Inner or Fact comes first in the source, Main need not be at index 0.
    while (program->procedures[static_cast<std::size_t>(main)].name != "Main") {
        ++main;
    }
    // Main takes no parameters, hence the empty argument list.
    auto result = machine.run(main, {});
    // The machine's own failure record takes the place of lastFailure, so this way of running must
    // report the same code and the same line as the other.
    expectOutcome(p, result, &machine.failure(), host, source);
}

// Each row is paired with both tests above, so a new row is checked with and without typed code
// and needs no further registration.
INSTANTIATE_TEST_SUITE_P(Programs, MacroConformance, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             // Shows the row's name in place of a running number. GoogleTest
                             // accepts letters, digits and underscores here, which limits how rows
                             // may be named.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace platform::macro
