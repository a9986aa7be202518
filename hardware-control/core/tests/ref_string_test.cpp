// Tests of the shared, non-throwing string.
#include <hardware-control/core/ref_string.h>

#include <hardware-control/core/string_table.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace mavik {
namespace {

// Makes every buffer allocation fail while it lives.
class FailingAllocations {
public:
    // The setter hands back the allocator it replaces; keeping it lets the destructor undo the
    // change, also when a test leaves early.
    FailingAllocations() { m_previous = internal::setRefStringAllocator(&fail); }
    ~FailingAllocations() { internal::setRefStringAllocator(m_previous); }

private:
    static void* fail(std::size_t) { return nullptr; }
    internal::RefStringAllocator m_previous;
};

TEST(RefString, ChangingACopyLeavesTheOriginalUnchanged) {
    CRefString first("abcdef");
    CRefString second;
    second.AssignString(first);
    EXPECT_TRUE(first.IsShared());
    // Compares the two addresses, not the texts, which is what proves that the buffer is shared.
    EXPECT_EQ(first.GetString(), second.GetString()); // one buffer

    // The first change has to give second its own buffer; Append then works on that one, going
    // from "Xbcdef" to "Xbcdefgh".
    ASSERT_TRUE(second.SetAt(0, 'X'));
    ASSERT_TRUE(second.Append("gh"));
    EXPECT_STREQ(first.GetString(), "abcdef");
    EXPECT_STREQ(second.GetString(), "Xbcdefgh");
    // With second moved to its own buffer, first is the sole holder of the old one.
    EXPECT_FALSE(first.IsShared());
}

TEST(RefString, StoringZeroCutsTheString) {
    CRefString s("abcdef");
    // The zero at index 2 becomes the new end, so the length drops from 6 to 2. Index 2 is then
    // outside the text, which is why the next SetAt there is refused.
    ASSERT_TRUE(s.SetAt(2, '\0'));
    EXPECT_STREQ(s.GetString(), "ab");
    EXPECT_EQ(s.GetLength(), 2);
    EXPECT_FALSE(s.SetAt(2, 'x'));
    EXPECT_FALSE(s.SetAt(-1, 'x'));
    // Positions from the end start at 0 for the last character, so "ab" becomes "aZ".
    ASSERT_TRUE(s.SetAtFromEnd(0, 'Z'));
    EXPECT_STREQ(s.GetString(), "aZ");
    EXPECT_EQ(s.GetAt(5), '\0');
    EXPECT_EQ(s.GetAtFromEnd(1), 'a');
}

TEST(RefString, AssignTakesAtMostCountCharactersAndEmptiesOnNothing) {
    CRefString s;
    EXPECT_TRUE(s.Assign("abcdef", 3));
    EXPECT_STREQ(s.GetString(), "abc");
    // The count is an upper limit: copying stops at the end of the source even though ten
    // characters were allowed.
    EXPECT_TRUE(s.Assign("ab", 10));
    EXPECT_STREQ(s.GetString(), "ab");
    // A null text and a count of zero are valid ways to empty the string, so both report success.
    EXPECT_TRUE(s.Assign(nullptr));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.Assign("xyz", 0));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(RefString, AppendingToItselfDoublesTheText) {
    CRefString s("ab");
    ASSERT_TRUE(s.AppendString(s));
    EXPECT_STREQ(s.GetString(), "abab");
    // The source points into the string's own buffer: two characters from index 1 of "abab" are
    // "ba". Append must still read them correctly if it has to move the text to a larger buffer.
    ASSERT_TRUE(s.Append(s.GetString() + 1, 2));
    EXPECT_STREQ(s.GetString(), "ababba");
}

TEST(RefString, PartsAreClampedToTheString) {
    const CRefString s("hello");
    CRefString out("previous");
    struct Case {
        const char* what;
        bool (*take)(const CRefString&, CRefString&);
        const char* expected;
    };
    // A negative start is moved to 0 without shortening the count, so Mid -2,3 gives "hel" and not
    // "h". A start behind the end or a negative count gives an empty text and still succeeds.
    const Case cases[] = {
        {"Mid from 10", [](const CRefString& s, CRefString& o) { return s.Mid(o, 10); }, ""},
        {"Mid 1,3", [](const CRefString& s, CRefString& o) { return s.Mid(o, 1, 3); }, "ell"},
        {"Mid -2,3", [](const CRefString& s, CRefString& o) { return s.Mid(o, -2, 3); }, "hel"},
        {"Mid 3,99", [](const CRefString& s, CRefString& o) { return s.Mid(o, 3, 99); }, "lo"},
        {"Left 9", [](const CRefString& s, CRefString& o) { return s.Left(o, 9); }, "hello"},
        {"Left -1", [](const CRefString& s, CRefString& o) { return s.Left(o, -1); }, ""},
        {"Right 2", [](const CRefString& s, CRefString& o) { return s.Right(o, 2); }, "lo"},
    };
    // The output is reused from case to case and starts as "previous", so an expected empty text
    // shows that the old content was really replaced.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.take(s, out)) << c.what;
        EXPECT_STREQ(out.GetString(), c.expected) << c.what;
    }
    CRefString self("abcdef");
    // Source and target are the same object, so the part must be taken before the old text is
    // given up.
    ASSERT_TRUE(self.Mid(self, 2, 2));
    EXPECT_STREQ(self.GetString(), "cd");
}

TEST(RefString, SearchesAnswerIndexOrMinusOneAndZeroForAMissingArgument) {
    const CRefString s("a.b/c.d");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.ReverseFind('.'), 5);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("c.d"), 4);
    EXPECT_EQ(s.Find("zz"), -1);
    // A missing text answers 0, the same as a match at the start, so callers cannot read 0 as
    // proof of a match.
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(s.FindOneOf("/d"), 3);
    // The search starts at index 4, but the answer is counted from the start of the string: the
    // dot is at 5, not at 1.
    EXPECT_EQ(s.FindOneOf(4, "./"), 5);
    EXPECT_EQ(s.FindOneOf("xyz"), -1);
    EXPECT_EQ(s.FindOneOf(""), 0);
    EXPECT_EQ(s.FindOneOf(nullptr), 0);
}

TEST(RefString, ComparisonsGiveSignsAndTreatAMissingTextAsSmallest) {
    const CRefString s("Beta");
    EXPECT_EQ(s.Compare("Beta"), 0);
    EXPECT_EQ(s.Compare("Alpha"), 1);
    // Upper-case letters have smaller codes than lower-case ones ('B' is 66, 'b' is 98), so "Beta"
    // sorts before "beta". The results are exactly 1 and -1, not just any positive or negative
    // number.
    EXPECT_EQ(s.Compare("beta"), -1);
    EXPECT_EQ(s.CompareNoCase("bETA"), 0);
    EXPECT_EQ(s.CompareNoCase("gamma"), -1);
    EXPECT_EQ(s.Compare(nullptr), 1);
    // An empty string and a missing text count as equal, whereas any characters at all make the
    // string larger, as in the line before.
    EXPECT_EQ(CRefString().Compare(nullptr), 0);
}

TEST(RefString, InPlaceEditsCopyASharedBufferFirst) {
    const CRefString original("  Mixed Case a/b  ");
    struct Case {
        const char* what;
        bool (*edit)(CRefString&);
        const char* expected;
    };
    const Case cases[] = {
        {"upper", [](CRefString& s) { return s.MakeUpper(); }, "  MIXED CASE A/B  "},
        {"lower", [](CRefString& s) { return s.MakeLower(); }, "  mixed case a/b  "},
        {"reverse", [](CRefString& s) { return s.MakeReverse(); }, "  b/a esaC dexiM  "},
        {"trim left", [](CRefString& s) { return s.TrimLeft(); }, "Mixed Case a/b  "},
        {"trim right", [](CRefString& s) { return s.TrimRight(); }, "  Mixed Case a/b"},
        {"replace", [](CRefString& s) { return s.Replace(' ', '_'); }, "__Mixed_Case_a/b__"},
        {"file name", [](CRefString& s) { return s.KeepFileNameChars(); }, "MixedCaseab"},
    };
    for (const Case& c : cases) {
        // A fresh copy shares the buffer of original at the start of each case. An edit that wrote
        // straight into that buffer would show up in the last check of the loop.
        CRefString copy(original);
        EXPECT_TRUE(c.edit(copy)) << c.what;
        EXPECT_STREQ(copy.GetString(), c.expected) << c.what;
        EXPECT_STREQ(original.GetString(), "  Mixed Case a/b  ") << c.what;
    }
}

TEST(RefString, KeepFileNameCharsDropsBlanksSlashesAndDots) {
    CRefString s("a b/c.d");
    ASSERT_TRUE(s.KeepFileNameChars());
    EXPECT_STREQ(s.GetString(), "abcd");
    // The last eight characters, from the backslash to the bar, are the ones dropped; the
    // punctuation before them stays.
    CRefString special("@!#$%&'()-^_`{}~\\:*?\"<>|");
    ASSERT_TRUE(special.KeepFileNameChars());
    EXPECT_STREQ(special.GetString(), "@!#$%&'()-^_`{}~");
}

TEST(RefString, FormatGrowsBeyondItsFirstScratchSize) {
    CRefString s;
    ASSERT_TRUE(s.Format("%s-%05d-%.2f", "channel", 42, 1.5));
    EXPECT_STREQ(s.GetString(), "channel-00042-1.50");
    ASSERT_TRUE(s.AppendFormat(" [%c]", 'x'));
    EXPECT_STREQ(s.GetString(), "channel-00042-1.50 [x]");
    // A null format is refused before the old text is touched.
    EXPECT_FALSE(s.Format(nullptr));
    EXPECT_STREQ(s.GetString(), "channel-00042-1.50 [x]");
}

TEST(RefString, ResourceTextsComeFromTheStringTable) {
    CRefString s;
    ASSERT_TRUE(s.LoadString(ids::kObjectPrefix));
    EXPECT_STREQ(s.GetString(), "Object: ");
    ASSERT_TRUE(s.AppendResource(ids::kStatusConnected));
    EXPECT_STREQ(s.GetString(), "Object: connected");
    // An identifier without a text in the table fails and keeps the current content instead of
    // emptying it.
    EXPECT_FALSE(s.LoadString(1));
    EXPECT_STREQ(s.GetString(), "Object: connected");
    // The wording of a system message depends on the platform, so the test asks just for some
    // text.
    ASSERT_TRUE(s.FormatSystemMessage(ENOENT));
    EXPECT_FALSE(s.IsEmpty());
}

TEST(RefString, PathsAreComposedAndSplitWithEitherSeparator) {
    CRefString path;
    // The drive does not appear in the result, backslashes become slashes, and the missing
    // separator and the dot before "raw" are added.
    ASSERT_TRUE(path.MakePath("C", "data\\fcs", "run1", "raw"));
    EXPECT_STREQ(path.GetString(), "data/fcs/run1.raw");
    // A separator or dot that is already there is not doubled: "/tmp/" and ".log" give
    // "/tmp/x.log".
    ASSERT_TRUE(path.MakePath(nullptr, "/tmp/", "x", ".log"));
    EXPECT_STREQ(path.GetString(), "/tmp/x.log");

    // The name begins after the last separator and the extension at the last dot of the name. The
    // dot in "data.v2" therefore stays in the folder, and "scan.tar.kyr" splits into "scan.tar"
    // and ".kyr".
    const CRefString stored("D:\\Kyr\\data.v2\\scan.tar.kyr");
    CRefString drive, dir, name, ext;
    ASSERT_TRUE(stored.SplitPath(&drive, &dir, &name, &ext));
    EXPECT_STREQ(drive.GetString(), "D:");
    EXPECT_STREQ(dir.GetString(), "\\Kyr\\data.v2\\");
    EXPECT_STREQ(name.GetString(), "scan.tar");
    EXPECT_STREQ(ext.GetString(), ".kyr");
    // A part the caller does not want is passed as null. The other outputs still hold the previous
    // results, so the empty ones show that they are overwritten.
    ASSERT_TRUE(CRefString("noext").SplitPath(nullptr, &dir, &name, &ext));
    EXPECT_STREQ(dir.GetString(), "");
    EXPECT_STREQ(name.GetString(), "noext");
    EXPECT_STREQ(ext.GetString(), "");
}

TEST(RefString, RawBufferAccessKeepsTheTextAndSetsTheLength) {
    CRefString s("abc");
    const CRefString shared(s);
    // The buffer is shared at this point, so GetBuffer has to make a private copy, with the old
    // text in it, before handing out a writable pointer.
    char* buffer = s.GetBuffer(10);
    ASSERT_NE(buffer, nullptr);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_GE(s.GetCapacity(), 10);
    std::strcpy(buffer, "abcdefg");
    // Without an argument the length is taken from the terminating zero, here 7. This call has to
    // follow direct writes, since the string cannot notice them itself.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_STREQ(shared.GetString(), "abc");
    ASSERT_TRUE(s.FreeExtra());
    EXPECT_EQ(s.GetCapacity(), 7);
    s.GetBuffer(0);
    // A given length cuts the text there, whatever the buffer holds behind it.
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s.GetString(), "ab");

    char* zeroed = s.SetLengthZeroed(4);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(s.GetLength(), 4);
    // Compares five bytes: the four zeroed characters and the terminator, which the literal
    // supplies as well. The length stays 4 although the text reads as empty.
    EXPECT_EQ(std::memcmp(zeroed, "\0\0\0\0", 5), 0);
}

TEST(RefString, CopyToTruncatesAndDuplicateMakesAHeapCopy) {
    const CRefString s("abcdef");
    char small[4];
    // The size includes the terminator, so four bytes take "abc" and a zero.
    ASSERT_TRUE(s.CopyTo(small, 4));
    EXPECT_STREQ(small, "abc");
    EXPECT_FALSE(s.CopyTo(nullptr, 4));
    EXPECT_FALSE(s.CopyTo(small, -1));
    EXPECT_EQ(s.GetBufferSize(), 7);
    // The caller owns the copy and must release it with free.
    char* copy = s.Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abcdef");
    std::free(copy);
}

TEST(RefString, WideConversionRoundTripsOutsideTheBasicPlane) {
    const CRefString s("a\xC3\xA9\xF0\x9F\x98\x80"); // a, e-acute, an emoji (two UTF-16 units)
    // Seven UTF-8 bytes become one unit for the letter, one for the accented letter, two for the
    // emoji and one for the terminator.
    EXPECT_EQ(s.GetWideLength(), 5);
    char16_t wide[5];
    ASSERT_TRUE(s.ToWide(wide, 5));
    EXPECT_EQ(wide[0], u'a');
    EXPECT_EQ(wide[1], u'\u00E9');
    // The emoji is U+1F600. Less 0x10000 that is 0xF600; its upper ten bits, 0x3D, give 0xD83D and
    // its lower ten bits, 0x200, give 0xDE00.
    EXPECT_EQ(wide[2], 0xD83D);
    EXPECT_EQ(wide[3], 0xDE00);
    EXPECT_EQ(wide[4], 0);
    CRefString back;
    ASSERT_TRUE(back.FromWide(wide));
    EXPECT_STREQ(back.GetString(), s.GetString());

    // A surrogate pair that does not fit is left out whole.
    char16_t three[3];
    // After two letters one unit is left, and it is needed for the terminator, so neither half of
    // the pair is written.
    ASSERT_TRUE(s.ToWide(three, 3));
    EXPECT_EQ(three[1], u'\u00E9');
    EXPECT_EQ(three[2], 0);
    ASSERT_TRUE(back.FromWide(u""));
    EXPECT_TRUE(back.IsEmpty());
    EXPECT_EQ(s.AllocSysString().value_or(""), s.GetString());
}

TEST(RefString, FailedAllocationsLeaveTheStringUnchanged) {
    CRefString s("abc");
    const CRefString shared(s);
    // Declared after the two strings, so that they are built with the working allocator, and
    // destroyed before them, so that it is back when they are released.
    FailingAllocations failing;
    EXPECT_FALSE(s.Append("def"));
    EXPECT_FALSE(s.SetAt(0, 'x')); // needs a private copy first
    EXPECT_FALSE(s.Format("%d", 12345));
    EXPECT_FALSE(s.MakeUpper());
    EXPECT_EQ(s.GetBuffer(100), nullptr);
    EXPECT_EQ(s.Duplicate(), nullptr);
    EXPECT_STREQ(s.GetString(), "abc");
    EXPECT_STREQ(shared.GetString(), "abc");
    // Sharing needs no memory.
    CRefString third;
    third.AssignString(s);
    EXPECT_STREQ(third.GetString(), "abc");
}

TEST(RefString, CopiesSharingABufferMayBeReleasedOnSeveralThreads) {
    const CRefString source("shared text");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The capture gives each thread its own holder of the shared buffer; mutable is needed
        // because Empty changes that captured copy.
        threads.emplace_back([copy = source]() mutable {
            for (int i = 0; i < 1000; ++i) {
                // Even rounds merely take and drop a share, while odd rounds also split off a
                // private buffer, so both paths run against the other threads.
                CRefString another(copy);
                if (i % 2)
                    another.Append("!");
            }
            copy.Empty();
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The closures are gone after the joins. A lost decrement of the share count would leave
    // source marked as shared here.
    EXPECT_FALSE(source.IsShared());
    EXPECT_STREQ(source.GetString(), "shared text");
}

} // namespace
} // namespace mavik
