// CXString's editing and parsing on the cases that tell its rules apart.
#include <pinhole/shared/x_string.h>

#include <gtest/gtest.h>

namespace pinhole {
namespace {

TEST(CXString, EditsPadWithBlanksAndTrimOnlyBlanks) {
    EXPECT_EQ(CXString("abc").InsertAt(5, "ab"), "abc  ab");
    EXPECT_EQ(CXString("abc").InsertAt(1, "XY"), "aXYbc");
    EXPECT_EQ(CXString("abc").InsertAt(3, "d"), "abcd");
    EXPECT_EQ(CXString("abc").InsertAt(1, ""), "abc");
    EXPECT_EQ(CXString("abc").PadRight(6), "abc   ");
    EXPECT_EQ(CXString("abcdefg").PadRight(6), "abcdefg");
    EXPECT_EQ(CXString("  a\t").TrimSpaces(), "a\t");
    EXPECT_EQ(CXString(" \ta  ").TrimSpaces(), "\ta");
    EXPECT_EQ(CXString("   ").TrimSpaces(), "");
}

TEST(CXString, SearchesStartWhereTheyAreToldAndFoldCaseOnlyWhenAsked) {
    const CXString text("abcbAB");
    EXPECT_EQ(text.FindFrom("b", 2), 3);
    EXPECT_EQ(text.FindCharFrom('b', 4), -1);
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
    EXPECT_EQ(fields.GetField(1, ","), "");
    EXPECT_EQ(fields.GetField(2, ","), "b");
    EXPECT_EQ(fields.GetField(3, ","), "");
    EXPECT_EQ(CXString("1|x|2").GetFieldByChar(1, '|'), "x");
    EXPECT_EQ(CXString("k::v::w").GetField(1, "::"), "v");

    EXPECT_EQ(CXString("one\ntwo").CountPieces('\n'), 2);
    EXPECT_EQ(CXString("").CountPieces('\n'), 1);
    EXPECT_EQ(CXString("a--b--c").CountPieces("--"), 3);
    EXPECT_EQ(CXString("abc").CountPieces(""), 1);

    EXPECT_EQ(CXString("12 34:56").Between(" ", ":", 0), "34");
    EXPECT_EQ(CXString("1234:56").Between(" ", ":", 0), "");
    // Each further start marker is looked for behind the end marker before.
    EXPECT_EQ(CXString("[a] [b] [c]").Between("[", "]", 2), "c");
    EXPECT_EQ(CXString("[a] [b").Between("[", "]", 1), "");
}

} // namespace
} // namespace pinhole
