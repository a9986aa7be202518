// Keys without case: folding over Unicode and the UTF-16 units that hashes count.
#include <support-library/core/key_text.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace calivox {
namespace {

// Collects the units that forEachUtf16Unit reports, so that the tests can compare whole sequences;
// the default limit is far above the length of any text used here, and the tests that cut a text
// short pass their own.
std::vector<char16_t> unitsOf(std::string_view text, std::size_t limit = 1000) {
    std::vector<char16_t> units;
    forEachUtf16Unit(text, limit, [&](char16_t u) { units.push_back(u); });
    return units;
}

TEST(KeyText, FoldingLowersEveryLetterAndKeepsTheRest) {
    EXPECT_EQ(foldKey("Key 12_X"), "key 12_x");
    EXPECT_EQ(foldKey("ÄÖÜ straße"), "äöü straße");
    EXPECT_EQ(foldKey("ΣΑ"), "σα");
    EXPECT_EQ(foldKey(""), "");
}

TEST(KeyText, Utf16UnitsIncludeSurrogatePairsAndReplaceBrokenBytes) {
    EXPECT_EQ(unitsOf("aÄ"), (std::vector<char16_t>{u'a', u'\u00C4'}));
    // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give D83D, its low ten bits 0x200 give
    // DE00.
    EXPECT_EQ(unitsOf("\xF0\x9F\x98\x80"), (std::vector<char16_t>{0xD83D, 0xDE00}));
    // The limit counts units, not characters, so it may split a pair.
    EXPECT_EQ(unitsOf("\xF0\x9F\x98\x80", 1), (std::vector<char16_t>{0xD83D}));
    EXPECT_EQ(unitsOf("\xC3"), (std::vector<char16_t>{0xFFFD}));
    EXPECT_EQ(unitsOf("\xC0\xAF"), (std::vector<char16_t>{0xFFFD, 0xFFFD})); // overlong
    // These bytes decode to the surrogate 0xD800, so ED is refused, and A0 and 80 cannot start a
    // sequence.
    EXPECT_EQ(unitsOf("\xED\xA0\x80"), (std::vector<char16_t>{0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(unitsOf("abc", 2), (std::vector<char16_t>{u'a', u'b'}));
}

} // namespace
} // namespace calivox
