// The code panes' colours: each line against a mask of its characters (k keyword, s string,
// c comment, n number, . plain), as the lexer reads them, and the bound on long lines.
#include <platform/macro/compile_error.h>
#include <platform/macro/parser.h>
#include <platform/macro/syntax_colouring.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::macro {
namespace {

// Each char becomes one UTF-16 unit by value, which is right only for ASCII text.
std::u16string wide(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

std::string maskOf(std::u16string_view line, const std::vector<SyntaxSpan>& spans) {
    std::string mask(line.size(), '.');
    for (const SyntaxSpan& span : spans) {
        // The kind's numeric value is the index into the letters, so the enumerators must keep the
        // order keyword, string, comment, number. Reordering them would make the masks wrong
        // without a compile error.
        const char mark = "kscn"[static_cast<int>(span.kind)];
        for (std::uint32_t i = span.start; i < span.start + span.length; ++i) {
            mask[i] = mark;
        }
    }
    return mask;
}

struct ColourCase {
    const char* name;
    const char* line;
    const char* mask;
};

class ColourLine : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColourLine, MarksEachStretch) {
    const std::u16string line = wide(GetParam().line);
    std::vector<SyntaxSpan> spans;
    colourLine(line, spans);
    EXPECT_EQ(maskOf(line, spans), GetParam().mask);
}

// A mask has one letter per character of its line, quotes included: in the first case "If" gives
// kk, the five characters up to the quote are plain, and "a" with its quotes gives sss. The case
// names become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColourLine,
    ::testing::Values(
        ColourCase{"KeywordsStringsAndComments", R"(If x = "a" Then ' hi)", "kk.....sss.kkkk.cccc"},
        ColourCase{"KeywordsInAnyCaseButNotAsMembers", "dim d: d.End = END", "kkk............kkk"},
        ColourCase{"NumbersInTheirForms", "n = 12 + 1.5E3 + &HFF& + .5# - a1",
                   "....nn...nnnnn...nnnnn...nnn....."},
        ColourCase{"AQuoteInAStringIsNoComment", R"(s = "it's ""so""" ' c)",
                   "....sssssssssssss.ccc"},
        ColourCase{"AnOpenStringRunsToTheEnd", R"(s = "open ' no comment)",
                   "....ssssssssssssssssss"},
        ColourCase{"RemStartsAComment", "Rem all of this: Dim", "cccccccccccccccccccc"},
        ColourCase{"RemAfterAColonToo", "x = 1: rem x", "....n..ccccc"},
        ColourCase{"ANameStartingWithRemIsNone", "Remark = 1", ".........n"},
        // The lexer continues statements, never comments, with " _".
        ColourCase{"AContinuedCommentEndsWithItsLine", "' text _", "cccccccc"},
        ColourCase{"AnAmpersandBeforeNoDigitIsNoNumber", "s = a &Hz", "........."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourLine, ALongLineGetsSpansOnlyWithinTheBound) {
    std::u16string line;
    // Each piece is 13 characters long and holds two coloured stretches, the string and the
    // number. That is fewer than one span in four columns, which is the limit on the count below.
    while (line.size() < 100000) {
        line += u"x = \"s\" + 1: ";
    }
    std::vector<SyntaxSpan> spans;
    colourLine(line, spans);
    ASSERT_FALSE(spans.empty());
    // The last span is taken as the one that reaches furthest, so this check relies on spans being
    // added from left to right.
    EXPECT_LE(spans.back().start + spans.back().length, kMaxColouredColumns);
    EXPECT_LT(spans.size(), kMaxColouredColumns / 4);
}

TEST(CompileErrorPlace, ReadsBackTheModuleLineAndColumnOfARealError) {
    auto tree = parseModule("Sub Main()\n    x = = 1\nEnd Sub\n", "Module1");
    ASSERT_FALSE(tree);
    const auto place = compileErrorPlace(tree.error());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->module, "Module1");
    EXPECT_EQ(place->pos.line, 2);
    EXPECT_GT(place->pos.column, 1);
    EXPECT_FALSE(place->message.empty());
    // The code is that of a compile error, but "x" is no line number, so no place may be returned.
    // The next check has another code and a message without any place.
    EXPECT_FALSE(compileErrorPlace(Error{kCompileErrorCode, "Module1 (line x, column 1): y"}));
    EXPECT_FALSE(compileErrorPlace(Error{13, "Type mismatch"}));
}

} // namespace
} // namespace platform::macro
