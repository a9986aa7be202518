// Tests of CSafeString: sharing and copy on write, block growth, search, editing, formatting,
// string-table texts and paths.
#include <data-server/core/safe_string.h>

#include <data-server/core/string_table.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace ostra {
namespace {

// Exercises CSafeString through its public calls, with each test building its own strings so that
// no state passes between tests. Together they settle which objects share one text block, what
// edits and searches return at the edges of the text, and what a clamped or refused call leaves
// behind. Comparing the pointers from GetString() or asking SharesTextWith() reveals whether a
// block was shared, kept or replaced, and the text comparisons show that a write to one string
// never reaches another.
TEST(SafeString, EmptyStringsShareOneInstance) {
    CSafeString a, b, c("x");
    EXPECT_TRUE(a.IsSharedEmpty());
    EXPECT_TRUE(a.SharesTextWith(b));
    // Null counts as empty text, not as a failure: the call succeeds and the string ends up on the
    // shared empty instance.
    EXPECT_TRUE(c.Assign(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(c.IsSharedEmpty());
    c.Assign("x");
    EXPECT_TRUE(c.Assign(""));
    EXPECT_TRUE(c.IsSharedEmpty());
    EXPECT_STREQ(a.GetString(), "");
    // GetSize() counts the terminator, hence 1 for a text of no characters.
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(SafeString, CopiesShareUntilOneIsWritten) {
    CSafeString a("abcd");
    CSafeString b(a);
    EXPECT_TRUE(a.SharesTextWith(b));
    // The write has to detach b onto a block of its own first, or a would change with it.
    EXPECT_TRUE(b.SetAt(0, 'X'));
    EXPECT_FALSE(a.SharesTextWith(b));
    EXPECT_STREQ(a.GetString(), "abcd");
    EXPECT_STREQ(b.GetString(), "Xbcd");

    CSafeString c;
    c.AssignShared(a);
    // Room to spare in the block does not permit extending it in place while a still shares it.
    EXPECT_TRUE(c.Append("e"));
    EXPECT_STREQ(a.GetString(), "abcd");
    EXPECT_STREQ(c.GetString(), "abcde");
}

TEST(SafeString, SharedTextsLiveAcrossThreads) {
    CSafeString source("shared text");
    std::vector<std::thread> threads;
    // Four threads take and drop 2000 shares each of one block. A share count that lost an update
    // could free the block early, and the copies would then read dead memory.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&source] {
            for (int i = 0; i < 2000; ++i) {
                CSafeString copy(source);
                // ASSERT_EQ returns from the function it stands in, here the lambda, so a mismatch
                // ends only this thread's loop and the joins still run.
                ASSERT_EQ(copy.Compare("shared text"), 0);
            }
        });
    // The threads hold source by reference, so they must be joined before it goes out of scope;
    // destroying a joinable std::thread would also terminate the program.
    for (auto& t : threads)
        t.join();
    CSafeString last(source);
    EXPECT_TRUE(last.SharesTextWith(source));
}

TEST(SafeString, BlocksHaveThirtySpareCharacters) {
    CSafeString s("a");
    // One character of text plus 30 spare gives 31.
    EXPECT_EQ(s.GetCapacity(), 31);
    const char* before = s.GetString();
    EXPECT_TRUE(s.AppendFill('b', 30));
    EXPECT_EQ(s.GetString(), before) << "30 more characters fit the block";
    EXPECT_EQ(s.GetLength(), 31);

    CSafeString t("a");
    const char* old = t.GetString();
    // 1 + 31 = 32 is one character more than the block holds, so the text moves to a new one with
    // 30 spare again: 32 + 30 = 62.
    EXPECT_TRUE(t.AppendFill('b', 31));
    EXPECT_NE(t.GetString(), old);
    EXPECT_EQ(t.GetLength(), 32);
    EXPECT_EQ(t.GetCapacity(), 62);
}

TEST(SafeString, AppendingItsOwnTextIsSafe) {
    CSafeString s("abc");
    EXPECT_TRUE(s.Append(s.GetString() + 1)); // in place: the source lies in the block
    EXPECT_STREQ(s.GetString(), "abcbc");
    EXPECT_TRUE(s.AppendString(s));
    EXPECT_STREQ(s.GetString(), "abcbcabcbc");
    // Source and destination overlap: characters 2 to 4 of "abcbcabcbc" become the whole text, so
    // they must be read before anything overwrites them.
    EXPECT_TRUE(s.AssignN(s.GetString() + 2, 3));
    EXPECT_STREQ(s.GetString(), "cbc");
    // A null text, a count of 0 and a negative fill count add nothing and still report success.
    EXPECT_TRUE(s.Append(nullptr));
    EXPECT_TRUE(s.AppendN("xyz", 0));
    EXPECT_TRUE(s.AppendN("xyz", 10)); // clamped to the text
    EXPECT_TRUE(s.AppendFill('-', -1));
    EXPECT_STREQ(s.GetString(), "cbcxyz");
}

TEST(SafeString, CharacterAccessByPositionFromEitherEnd) {
    CSafeString s("abcd");
    EXPECT_EQ(s.GetAt(0), 'a');
    EXPECT_EQ(s.GetAtFromEnd(0), 'd');
    // Position 4 is one past the last character. Reading there gives 0, while writing there is
    // refused below.
    EXPECT_EQ(s.GetAt(4), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.GetAtFromEnd(4), 0);
    EXPECT_FALSE(s.SetAt(4, 'x'));
    EXPECT_FALSE(s.SetAtFromEnd(-1, 'x'));
    EXPECT_TRUE(s.SetAtFromEnd(0, 'D'));
    EXPECT_STREQ(s.GetString(), "abcD");
    // Writing a 0 ends the text at that position, so the length drops from 4 to 2 and the 'D'
    // behind it is lost.
    EXPECT_TRUE(s.SetAt(2, 0));
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_STREQ(s.GetString(), "ab");
}

TEST(SafeString, CopyToWritesTheTerminatorOnlyWhenThereIsRoom) {
    CSafeString s("abcd");
    char buffer[8];
    // The filler makes an untouched byte visible: a size of 4 takes just "abcd", and the fifth
    // byte must still be '#'.
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_TRUE(s.CopyTo(buffer, 4));
    EXPECT_EQ(std::string(buffer, 5), "abcd#");
    EXPECT_TRUE(s.CopyTo(buffer, 8));
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_FALSE(s.CopyTo(nullptr, 4));
    EXPECT_FALSE(s.CopyTo(buffer, -1));
    // The caller owns the duplicate, an array that has to be released with delete[].
    std::unique_ptr<char[]> copy(s.Duplicate());
    EXPECT_STREQ(copy.get(), "abcd");
}

TEST(SafeString, SearchAndCompare) {
    CSafeString s("one two three");
    EXPECT_EQ(s.Find("two"), 4);
    EXPECT_EQ(s.Find("four"), -1);
    EXPECT_EQ(s.Find(nullptr), 0);
    EXPECT_EQ(s.FindChar('t'), 4);
    EXPECT_EQ(s.FindChar('z'), -1);
    EXPECT_EQ(s.FindOneOf("xyzw"), 5);
    EXPECT_EQ(s.FindOneOf(nullptr), 0);
    // The search starts at 6 but the result still counts from the start of the text.
    EXPECT_EQ(s.FindOneOfFrom(6, "e"), 11);
    EXPECT_EQ(s.FindOneOfFrom(13, "e"), -1);
    // A negative start gives 0, neither -1 nor the first 'e' at 2, so 0 does not prove a match
    // here.
    EXPECT_EQ(s.FindOneOfFrom(-1, "e"), 0);

    EXPECT_EQ(s.Compare("one two three"), 0);
    EXPECT_LT(s.Compare("pne"), 0);
    EXPECT_GT(s.Compare("one"), 0);
    EXPECT_EQ(s.CompareNoCase("ONE TWO THREE"), 0);
    // Null ranks as empty text: any characters are greater than it, and an empty string equals it.
    EXPECT_EQ(s.Compare(nullptr), 1);
    EXPECT_EQ(CSafeString().Compare(nullptr), 0);
}

TEST(SafeString, PartsAreClampedToTheText) {
    CSafeString s("abcdef"), out("old");
    EXPECT_TRUE(s.MidN(out, 10, 2));
    EXPECT_TRUE(out.IsEmpty());
    // Only the start is clamped, from -3 to 0; the count stays 2, so the result is "ab" and not
    // empty.
    EXPECT_TRUE(s.MidN(out, -3, 2));
    EXPECT_STREQ(out.GetString(), "ab");
    EXPECT_TRUE(s.MidN(out, 4, 100));
    EXPECT_STREQ(out.GetString(), "ef");
    EXPECT_TRUE(s.Mid(out, 2));
    EXPECT_STREQ(out.GetString(), "cdef");
    EXPECT_TRUE(s.Right(out, 2));
    EXPECT_STREQ(out.GetString(), "ef");
    EXPECT_TRUE(s.Right(out, 99));
    EXPECT_STREQ(out.GetString(), "abcdef");
}

TEST(SafeString, ReplaceTrimAndFileNameCharacters) {
    CSafeString s("aXXbXXXc");
    // Matches are taken from the left without overlap: "XX" at 1 and at 4 are replaced, and the
    // third X of the second run stays.
    EXPECT_TRUE(s.Replace("XX", "-"));
    EXPECT_STREQ(s.GetString(), "a-b-Xc");
    // There is nothing to search for, so the call returns false and leaves the text alone.
    EXPECT_FALSE(s.Replace("", "y"));
    EXPECT_FALSE(s.Replace(nullptr, "y"));
    EXPECT_TRUE(s.ReplaceChar('-', '+'));
    EXPECT_STREQ(s.GetString(), "a+b+Xc");

    CSafeString t(" \t\r\n\v\fmiddle \f\v\n\r\t ");
    EXPECT_TRUE(t.TrimLeft());
    EXPECT_TRUE(t.TrimRight());
    EXPECT_STREQ(t.GetString(), "middle");

    CSafeString name("a b.c");
    // The dot goes as well as the space, so a name must be filtered before its extension is added.
    EXPECT_TRUE(name.RemoveInvalidFileNameChars());
    EXPECT_STREQ(name.GetString(), "abc");
    // The last two bytes are one accented letter in UTF-8; bytes outside ASCII are dropped too.
    CSafeString all("!#$%&'()-09@AZ^_`az{}~ .\\/:*?\"<>|,;=+[]\xC3\xA9");
    EXPECT_TRUE(all.RemoveInvalidFileNameChars());
    EXPECT_STREQ(all.GetString(), "!#$%&'()-09@AZ^_`az{}~");
}

TEST(SafeString, FormattingOfShortAndLongResults) {
    CSafeString s;
    EXPECT_TRUE(s.Format("%s-%d-%.2f", "x", 42, 1.5));
    EXPECT_STREQ(s.GetString(), "x-42-1.50");
    for (int length : {99, 100, 101, 1000}) {
        EXPECT_TRUE(s.Format("%s", std::string(static_cast<std::size_t>(length), 'z').c_str()));
        EXPECT_EQ(s.GetLength(), length);
    }
    // Both arguments point into the block being assigned, so the result must be complete before
    // the old text is overwritten or released.
    CSafeString self("abc");
    EXPECT_TRUE(
        self.Format("%s%s", self.GetString(), self.GetString())); // arguments in its own text
    EXPECT_STREQ(self.GetString(), "abcabc");
    EXPECT_TRUE(self.AppendFormat("[%d]", 7));
    EXPECT_STREQ(self.GetString(), "abcabc[7]");
}

TEST(SafeString, StringTableTexts) {
    CSafeString s("old");
    EXPECT_TRUE(s.LoadString(StringId::kLowOnMemory));
    EXPECT_STREQ(s.GetString(), "System is low on memory.");
    // An unknown id still returns true and clears the old text, so success alone does not show
    // that a text was found.
    EXPECT_TRUE(s.LoadString(0x7FFE)); // no such text
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.FormatResource(StringId::kCannotCreateDirectory, "/d"));
    EXPECT_STREQ(s.GetString(), "Can not create directory \"/d\".");
    EXPECT_TRUE(s.AppendResourceString(StringId::kVersionSeparator));
    EXPECT_TRUE(s.AppendFormatResource(StringId::kValueOutOfRange, 1, 5.0, 1, 0.0, 1, 2.0));
    EXPECT_STREQ(s.GetString(), "Can not create directory \"/d\". Version 5.0 \n Value is out of "
                                "range \n (  0.0 ... 2.0 )");
}

TEST(SafeString, DirectBufferWriting) {
    CSafeString s;
    char* buffer = s.GetBuffer(10);
    ASSERT_NE(buffer, nullptr);
    std::strcpy(buffer, "written");
    // The length is measured afresh here after the raw write; without this call the string would
    // not know about the 7 characters.
    EXPECT_TRUE(s.ReleaseBuffer());
    EXPECT_EQ(s.GetLength(), 7);
    CSafeString shared(s);
    // Asking for a buffer detaches the string and keeps its text: only the first character is
    // written, yet "ri" is still there afterwards.
    buffer = shared.GetBuffer(3);
    EXPECT_FALSE(shared.SharesTextWith(s));
    buffer[0] = 'W';
    EXPECT_TRUE(shared.ReleaseBuffer(3));
    EXPECT_STREQ(shared.GetString(), "Wri");
    EXPECT_STREQ(s.GetString(), "written");
}

TEST(SafeString, WideTextConversion) {
    CSafeString s;
    EXPECT_TRUE(s.AssignWide(u"Gr\u00FC\u00DFe \U0001F600"));
    // The literal is split because a hex escape takes every hex digit after it, and the 'e' would
    // be read as part of \x9F.
    EXPECT_STREQ(s.GetString(), "Gr\xC3\xBC\xC3\x9F"
                                "e \xF0\x9F\x98\x80");
    EXPECT_EQ(s.GetWideLength(), 9); // 8 units (the emoji needs two) + 1
    char16_t wide[9];
    EXPECT_TRUE(s.ToWide(wide, 9));
    EXPECT_EQ(std::u16string(wide), u"Gr\u00FC\u00DFe \U0001F600");
    // Eight units would hold the characters but not the terminator, and the call refuses rather
    // than cutting the text.
    EXPECT_FALSE(s.ToWide(wide, 8)); // too small
    // False does not always mean a small buffer: an empty text gives it too.
    EXPECT_FALSE(CSafeString().ToWide(wide, 9));
    EXPECT_TRUE(s.AssignWideN(u"abcdef", 3));
    EXPECT_STREQ(s.GetString(), "abc");
}

TEST(SafeString, PathsThroughItsParts) {
    CSafeString path, drive, dir, name, ext;
    // The directory comes without a trailing separator and one is added; SplitPath then returns
    // the directory with it.
    EXPECT_TRUE(path.MakePath("C:", "\\data", "image", ".kyr"));
    EXPECT_STREQ(path.GetString(), "C:\\data\\image.kyr");
    // A null part is one the caller does not want, and it is skipped.
    EXPECT_TRUE(path.SplitPath(&drive, &dir, &name, nullptr));
    EXPECT_STREQ(drive.GetString(), "C:");
    EXPECT_STREQ(dir.GetString(), "\\data\\");
    EXPECT_STREQ(name.GetString(), "image");
    EXPECT_TRUE(ext.IsEmpty());
}

} // namespace
} // namespace ostra
