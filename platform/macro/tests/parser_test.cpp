// Lexing and parsing of macro modules: what is accepted, and where the errors point.
#include <platform/macro/lexer.h>
#include <platform/macro/parser.h>

#include <gtest/gtest.h>

#include <string>

namespace platform::macro {
namespace {

// Feeds short macro sources to tokenize and parseModule and checks token values, the shape of the
// parsed module and the wording of errors. The lexer tests look at tokens directly, while the
// parser tests go through whole modules, since statements are accepted only inside a procedure.
// The last three tests use very large generated input: nesting and long chains must end in a
// compile error instead of exhausting the call stack, while a long run of plain operators must
// still parse.
TEST(MacroLexer, NumberFormsTakeTheTypeTheirSpellingGives) {
    struct Case {
        const char* source;
        Variant value;
    };
    // A plain 12 fits 16 bits, while 40000 is above 32767 and becomes 32 bits wide. &HFFFF is read
    // as a 16-bit pattern and so gives -1, but with the suffix & it is 32 bits wide and gives
    // 65535. &O17 is octal, 8 + 7 = 15.
    const Case cases[] = {
        {"12", Variant(std::int16_t{12})},
        {"40000", Variant(std::int32_t{40000})},
        {"4.48E-06", Variant(4.48E-06)},
        {"&HFFFF", Variant(std::int16_t{-1})},
        {"&HFFFF&", Variant(std::int32_t{65535})},
        {"&O17", Variant(std::int16_t{15})},
        {"3#", Variant(3.0)},
        {"3!", Variant(3.0f)},
        {"7&", Variant(std::int32_t{7})},
    };
    for (const Case& c : cases) {
        auto tokens = tokenize(c.source, "M");
        ASSERT_TRUE(tokens) << c.source;
        ASSERT_EQ((*tokens)[0].kind, TokenKind::Number) << c.source;
        EXPECT_EQ((*tokens)[0].value, c.value) << c.source;
    }
}

TEST(MacroLexer, CommentsContinuationsAndQuotesFold) {
    // One source with a doubled quote, a continued line, a trailing comment, a Rem line and a name
    // with a type suffix.
    auto tokens = tokenize("x = \"a\"\"b\" _\n  & y ' note\nRem all of this\nz$ = 1", "M");
    ASSERT_TRUE(tokens);
    std::string seen;
    for (const Token& t : *tokens) {
        if (t.kind == TokenKind::End) {
            break;
        }
        seen += t.kind == TokenKind::Newline ? std::string("|") : t.text;
        seen += ' ';
    }
    // The continuation leaves no bar before the &, and the Rem line adds none of its own, so a
    // single bar separates the two statements. The last bar is there although the source does not
    // end in a line break.
    EXPECT_EQ(seen, "x = a\"b & y | z = 1 | ");
    // Token 6 is z, counting x, =, the string, &, y and the line break as 0 to 5. Its text above
    // is a bare z because the $ is kept in suffix.
    EXPECT_EQ((*tokens)[6].suffix, '$');
}

TEST(MacroParser, AcceptsTheStatementsOfTheSubset) {
    // Most of this text is tested only by being accepted. It mixes forms that are easily lost in a
    // parser change, such as several statements on one line, a one-line If with Else, a print list
    // ending in a comma, and members that start with a dot inside With.
    const char* source = R"(Option Explicit
Private Const kLimit As Long = 10
Public Counter As Integer
Dim Names() As String

Sub Main()
    Dim i As Integer, total, grid(1 To 3, 0 To 2) As Double
    On Error GoTo Failed
    For i = 1 To kLimit Step 2: total = total + i: Next i
    For Each item In Array(1, 2)
        If item > 1 Then Exit For Else total = total - 1
    Next
    Do While total > 0: total = total - 1: Loop
    Do
        total = total + 1
    Loop Until total >= 3
    While False
    Wend
    Select Case total
        Case 1, 2 To 3, Is > 5: Debug.Print "low"; total,
        Case Else
    End Select
    With kyr7.Tools
        .WaitForScanEnd FALSE, 20
        Set t = .Track(1)
    End With
    ReDim Preserve Names(5)
    Call Helper((i), total)
    Helper i, total
    kyr7.Tools.Gain(2) = 4.5
    x = -2 ^ 2 & "a" Like "a*" And Not y Is Nothing
    Exit Sub
Failed:
    Resume Next
End Sub

Function Helper(ByVal a As Integer, Optional ByRef b = 3) As Long
    Helper = a + b
End Function
)";
    auto module = parseModule(source, "Module1");
    ASSERT_TRUE(module) << module.error().message;
    EXPECT_TRUE(module->optionExplicit);
    ASSERT_EQ(module->procedures.size(), 2u);
    EXPECT_EQ(module->procedures[1].params.size(), 2u);
    EXPECT_TRUE(module->procedures[1].params[1].optional);
}

TEST(MacroParser, ErrorsNameModuleLineAndColumn) {
    struct Case {
        const char* source;
        const char* message;
    };
    // Columns count from 1 and include the indentation. In "  x = (1 + " the last blank is column
    // 11, so the missing operand is reported at 12, the end of the line. An unclosed string is
    // reported at its opening quote, and a missing End If at the End Sub that was found in its
    // place.
    const Case cases[] = {
        {"Sub A()\n  x = (1 + \nEnd Sub", "Mod (line 2, column 12): Expected: expression"},
        {"Sub A()\n  If x Then\n  y = 1\nEnd Sub", "Mod (line 4, column 1): Expected: End If"},
        {"Sub A()\n  x = \"open\nEnd Sub", "Mod (line 2, column 7): Expected: \""},
        {"Sub A()\n  x = 1 2\nEnd Sub", "Mod (line 2, column 9): Expected: end of statement"},
        {"Sub A()\n  Next\nEnd Sub", "Mod (line 2, column 3): Next without block start"},
        {"Sub A()\n  f a:=1\nEnd Sub", "Named arguments are not supported"},
        {"x = 1", "Mod (line 1, column 1): Only comments"},
        {"Sub A()\n  x = 1 ? 2\nEnd Sub", "Mod (line 2, column 9): Invalid character"},
    };
    for (const Case& c : cases) {
        auto module = parseModule(c.source, "Mod");
        ASSERT_FALSE(module) << c.source;
        // Only part of the message is compared, so the text after it may change without touching
        // this table.
        EXPECT_NE(module.error().message.find(c.message), std::string::npos)
            << c.source << "\n -> " << module.error().message;
    }
}

TEST(MacroParser, DeepNestingIsACompileErrorNotACrash) {
    std::string deepExpression =
        "Sub A()\nx = " + std::string(100000, '(') + "1" + std::string(100000, ')') + "\nEnd Sub";
    std::string deepBlocks = "Sub A()\n";
    for (int i = 0; i < 5000; ++i) {
        deepBlocks += "If x Then\n";
    }
    std::string deepNegation = "Sub A()\nx = " + std::string(100000, '-') + "1\nEnd Sub";
    // Parentheses, blocks and signs nest in different ways, so each needs its own input to show
    // that its depth is limited.
    for (const std::string* source : {&deepExpression, &deepBlocks, &deepNegation}) {
        auto module = parseModule(*source, "Deep");
        ASSERT_FALSE(module);
        EXPECT_NE(module.error().message.find("Too many nested"), std::string::npos)
            << module.error().message;
    }
}

TEST(MacroParser, LongChainsOfMembersAndCallsAreACompileErrorNotACrash) {
    std::string members = "x = a";
    std::string calls = "x = f";
    // These chains have no brackets inside each other, but each link wraps the expression before
    // it, so the tree would become 300000 levels deep.
    for (int i = 0; i < 300000; ++i) {
        members += ".b";
        calls += "(1)";
    }
    for (const std::string& line : {members, calls}) {
        auto module = parseModule("Sub A()\n" + line + "\nEnd Sub", "Long");
        ASSERT_FALSE(module);
        EXPECT_NE(module.error().message.find("(line 2, column"), std::string::npos);
        EXPECT_NE(module.error().message.find("Expression too complex"), std::string::npos)
            << module.error().message.substr(0, 200);
    }
}

TEST(MacroParser, ALongRunOfOneLevelsOperatorsStaysFlat) {
    std::string sum = "x = 1";
    for (int i = 0; i < 100000; ++i) {
        // Alternates & and +, two operators of different precedence, starting with & at i = 0.
        sum += i % 2 ? "+1" : "&1";
    }
    auto module = parseModule("Sub A()\n" + sum + "\nEnd Sub", "Long");
    ASSERT_TRUE(module) << module.error().message;
    const Expr& value = *module->procedures[0].body[0]->value;
    // A tree with one level per operator would be tens of thousands deep, so this bound holds only
    // if operands of equal precedence are gathered side by side in one node.
    EXPECT_LE(value.depth, 3);
}

} // namespace
} // namespace platform::macro
