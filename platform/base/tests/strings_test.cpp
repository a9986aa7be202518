// Tests of ASCII case folding, the case-insensitive containers and the text helpers.
#include <platform/base/strings.h>

#include <gtest/gtest.h>

#include <map>
#include <unordered_map>

namespace {

using namespace platform;

TEST(Strings, CaseFoldingTouchesOnlyAsciiLetters) {
    EXPECT_EQ(toLowerAscii("Bin\\PINHOLE.Adj"), "bin\\pinhole.adj");
    EXPECT_EQ(toUpperAscii("größe"), "GRößE"); // UTF-8 bytes pass unchanged
    EXPECT_TRUE(equalsNoCase("Software\\Maker", "SOFTWARE\\maker"));
    // In UTF-8 these letters differ in their second byte, 0x84 and 0xA4, and neither byte is
    // folded.
    EXPECT_FALSE(equalsNoCase("Ä", "ä"));
    EXPECT_FALSE(equalsNoCase("abc", "abcd"));
    EXPECT_TRUE(startsWithNoCase("Mavik.Document", "MAVIK."));
    EXPECT_TRUE(endsWithNoCase("image.TIF", ".tif"));
    // A suffix longer than the text must give false, not an offset below zero.
    EXPECT_FALSE(endsWithNoCase("tif", ".tif"));
}

TEST(Strings, NoCaseMapsFindKeysInAnyCaseWithoutCopies) {
    std::map<std::string, int, NoCaseLess> ordered{{"Laser", 1}, {"Detector", 2}};
    // Looking up a string_view without building a std::string needs a comparator that accepts
    // mixed types.
    EXPECT_EQ(ordered.find(std::string_view("LASER"))->second, 1);
    EXPECT_EQ(ordered.count("detector"), 1u);
    // "laser" is equivalent to the stored "Laser", so emplace inserts nothing and the first value
    // stays.
    EXPECT_FALSE(ordered.emplace("laser", 3).second);

    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> hashed{{"ScanSpeed", 7}};
    EXPECT_EQ(hashed.at("scanspeed"), 7);
    // Keys that compare equal must hash equally, or at() above would search the wrong bucket.
    EXPECT_EQ(NoCaseHash{}("ZoomFactor"), NoCaseHash{}("zoomfactor"));
}

TEST(Strings, CompareNoCaseOrdersBytesAsUnsigned) {
    EXPECT_LT(compareNoCase("abc", "ABD"), 0);
    EXPECT_EQ(compareNoCase("abc", "ABC"), 0);
    EXPECT_LT(compareNoCase("ab", "abc"), 0);
    // As a signed char 0xC3 would be -61 and sort before "z"; as unsigned it is 195 and sorts
    // after 122.
    EXPECT_LT(compareNoCase("z", "\xC3\xA4"), 0); // a UTF-8 lead byte sorts after ASCII
}

TEST(Strings, TrimRemovesBlanksAtBothEnds) {
    EXPECT_EQ(trim("  \t a b \r\n"), "a b");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim(""), "");
}

TEST(Strings, SplitKeepsEmptyFieldsAndJoinRebuilds) {
    struct Case {
        std::string_view text;
        std::vector<std::string> parts;
    };
    // Empty text yields no field at all, not one empty field. Both would join to "", so joining
    // cannot tell them apart.
    const Case cases[] = {
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a", ""}},
        {"single", {"single"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitString(c.text, ','), c.parts) << c.text;
        EXPECT_EQ(joinStrings(c.parts, ","), c.text);
    }
}

TEST(Strings, ReplaceAllDoesNotRescanReplacedText) {
    EXPECT_EQ(replaceAll("a\\b\\c", "\\", "/"), "a/b/c");
    // Each "a" turns into two, giving six. Searching the inserted text again would find "a"
    // without end.
    EXPECT_EQ(replaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(replaceAll("abc", "x", "y"), "abc");
}

} // namespace
