// CXString's editing and parsing on the cases that tell its rules apart.
#include <pinhole/shared/x_string.h>

#include <gtest/gtest.h>

namespace pinhole {
namespace {

// Pins down the rules of CXString on short texts: padding and trimming, searching in both
// directions with and without case, splitting at separators, and replacing or deleting parts.
// Edits at a position are checked by the whole resulting text. Searches return a position, or -1
// when nothing is found. The ReplaceAll calls change the object itself and return how many places
// they replaced, so the checks look at the count first and the text second.
TEST(CXString, EditsPadWithBlanksAndTrimOnlyBlanks) {
    // Position 5 lies two beyond the end of abc, so two blanks fill the gap before the inserted
    // text.
    EXPECT_EQ(CXString("abc").InsertAt(5, "ab"), "abc  ab");
    EXPECT_EQ(CXString("abc").InsertAt(1, "XY"), "aXYbc");
    EXPECT_EQ(CXString("abc").InsertAt(3, "d"), "abcd");
    EXPECT_EQ(CXString("abc").InsertAt(1, ""), "abc");
    EXPECT_EQ(CXString("abc").PadRight(6), "abc   ");
    EXPECT_EQ(CXString("abcdefg").PadRight(6), "abcdefg");
    // Trimming stops at the tab, although it is white space too, and whatever stands behind it is
    // kept.
    EXPECT_EQ(CXString("  a\t").TrimSpaces(), "a\t");
    EXPECT_EQ(CXString(" \ta  ").TrimSpaces(), "\ta");
    EXPECT_EQ(CXString("   ").TrimSpaces(), "");
}

TEST(CXString, SearchesStartWhereTheyAreToldAndFoldCaseOnlyWhenAsked) {
    // Positions used below: a 0, b 1, c 2, b 3, A 4, B 5.
    const CXString text("abcbAB");
    EXPECT_EQ(text.FindFrom("b", 2), 3);
    EXPECT_EQ(text.FindCharFrom('b', 4), -1);
    // An empty text is found at the start position itself, even when that is the end of the
    // string.
    EXPECT_EQ(text.FindFrom("", 6), 6);
    EXPECT_EQ(text.FindFrom("b", 7), -1); // a start beyond the end finds nothing
    EXPECT_EQ(text.FindNoCase("ab", 1), 4);
    EXPECT_EQ(text.FindFrom("ab", 1), -1);
    EXPECT_TRUE(text.Contains(""));
    EXPECT_TRUE(text.Contains("cbA"));
    EXPECT_FALSE(text.Contains("cba"));
}

TEST(CXString, FieldsPiecesAndMarkedTextFollowTheSeparators) {
    const CXString fields("a,,b");
    EXPECT_EQ(fields.GetField(0, ","), "a");
    // Two separators in a row enclose an empty field, which keeps its index, so b stays field 2.
    EXPECT_EQ(fields.GetField(1, ","), "");
    EXPECT_EQ(fields.GetField(2, ","), "b");
    // An index past the last field gives an empty text as well, so the result alone does not tell
    // a missing field from an empty one.
    EXPECT_EQ(fields.GetField(3, ","), "");
    EXPECT_EQ(CXString("1|x|2").GetFieldByChar(1, '|'), "x");
    EXPECT_EQ(CXString("k::v::w").GetField(1, "::"), "v");

    EXPECT_EQ(CXString("one\ntwo").CountPieces('\n'), 2);
    // The count is the separators found plus one, so an empty text is still one piece.
    EXPECT_EQ(CXString("").CountPieces('\n'), 1);
    EXPECT_EQ(CXString("a--b--c").CountPieces("--"), 3);
    EXPECT_EQ(CXString("abc").CountPieces(""), 1);

    EXPECT_EQ(CXString("12 34:56").Between(" ", ":", 0), "34");
    EXPECT_EQ(CXString("1234:56").Between(" ", ":", 0), "");
    // Each further start marker is looked for behind the end marker before.
    EXPECT_EQ(CXString("[a] [b] [c]").Between("[", "]", 2), "c");
    // The second start marker exists but has no end marker behind it, so the result is empty and
    // not the rest of the text.
    EXPECT_EQ(CXString("[a] [b").Between("[", "]", 1), "");
}

TEST(CXString, ReplacementsResumeBehindWhatTheyInserted) {
    CXString text("aaa");
    // The search goes on behind the inserted aa. If it looked into the new text, it would find
    // another a each time and never finish.
    EXPECT_EQ(text.ReplaceAll("a", "aa", true), 3);
    EXPECT_EQ(text, "aaaaaa");
    text = "a-b-c";
    // With false only the first match is replaced, so the second dash stays.
    EXPECT_EQ(text.ReplaceAll("-", "+", false), 1);
    EXPECT_EQ(text, "a+b-c");
    EXPECT_EQ(text.ReplaceAll("", "x", true), 0); // an empty old text replaces nothing
    EXPECT_EQ(text, "a+b-c");
    text = "Key kEY key";
    EXPECT_EQ(text.ReplaceAllNoCase("KEY", "Schluessel", true), 3);
    EXPECT_EQ(text, "Schluessel Schluessel Schluessel");
    text = "AbAB";
    EXPECT_EQ(text.ReplaceAllNoCase("ab", "x", true), 2);
    EXPECT_EQ(text, "xx");
    EXPECT_EQ(CXString(" a b  c ").RemoveSpaces(), "abc");
}

TEST(CXString, EditsAtAPositionCutTheirCountToTheText) {
    EXPECT_EQ(CXString("abcdef").DeleteAt(2, 2), "abef");
    EXPECT_EQ(CXString("abcdef").DeleteAt(4, 99), "abcd");
    // A count of -1 means everything up to the end.
    EXPECT_EQ(CXString("abcdef").DeleteAt(1, -1), "a");
    // A position at the end or below zero deletes nothing; it is not moved into the text.
    EXPECT_EQ(CXString("abc").DeleteAt(3, 1), "abc");
    EXPECT_EQ(CXString("abc").DeleteAt(-1, 1), "abc");
    // The three characters bcd give way to two, so the text may shrink or grow.
    EXPECT_EQ(CXString("abcdef").ReplaceAt(1, 3, "XY"), "aXYef");
    EXPECT_EQ(CXString("ab").InsertAt(4, 'z'), "ab  z");
    EXPECT_EQ(CXString("ab").InsertAt(1, 'z'), "azb");
    EXPECT_EQ(CXString("ab").PadLeft(5), "   ab");
    EXPECT_EQ(CXString("abcdef").PadLeft(3), "abcdef");
}

TEST(CXString, ReverseAndCaseFreeSearchesFindTheirEnds) {
    const CXString text("abcabcABC");
    // A start of -1 searches from the end. With case respected, the matches begin at 0 and 3; the
    // one at 6 counts only for the case-free search.
    EXPECT_EQ(text.ReverseFindFrom("abc", -1), 3);
    EXPECT_EQ(text.ReverseFindFrom("abc", 99), 3);
    EXPECT_EQ(text.ReverseFindFrom("abc", 2), 0);
    EXPECT_EQ(text.ReverseFindFrom("x", -1), -1);
    // Backwards an empty text is never found, unlike in the forward search, which returns its
    // start position.
    EXPECT_EQ(text.ReverseFindFrom("", -1), -1);
    EXPECT_EQ(CXString("").ReverseFindFrom("a", -1), -1);
    EXPECT_EQ(text.ReverseFindNoCase("abc", -1), 6);
    // Position 5 is a c, so the search steps back to the b at 4; the B at 7 lies beyond the start.
    EXPECT_EQ(text.ReverseFindNoCase('B', 5), 4);
    EXPECT_EQ(text.FindCharNoCase('C', 0), 2);
    EXPECT_EQ(text.FindCharNoCase('c', 6), 8);
    EXPECT_EQ(text.FindCharNoCase('z', 0), -1);
    xString alias("same class");
    EXPECT_TRUE(alias.Contains("class"));
}

} // namespace
} // namespace pinhole
