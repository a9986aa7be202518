// Tests of the Windows-1252 <-> UTF-8 conversion.
#include <platform/base/codepage.h>

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(CodePage, EveryByteSurvivesTheRoundTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
}

TEST(CodePage, BytesMapToTheirCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},        {0x80, "\xE2\x82\xAC"}, // euro sign
        {0x81, "\xC2\x81"},                         // undefined: C1 control U+0081
        {0x8D, "\xC2\x8D"}, {0x8F, "\xC2\x8F"},     {0x90, "\xC2\x90"},
        {0x9D, "\xC2\x9D"}, {0x92, "\xE2\x80\x99"}, // right single quotation mark
        {0x9F, "\xC5\xB8"},                         // Y with diaeresis
        {0xB5, "\xC2\xB5"},                         // micro sign
        {0xE4, "\xC3\xA4"},                         // a with diaeresis
        {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(cp1252ToUtf8(byte), c.utf8) << int(c.byte);
        EXPECT_EQ(utf8ToCp1252(c.utf8), byte) << int(c.byte);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("x\xE2\x88\x9Ey"), "x?y"); // infinity sign
    EXPECT_EQ(utf8ToCp1252("\xF0\x9F\x94\xAC"), "?"); // four-byte character
    EXPECT_EQ(utf8ToCp1252("\xC2\x80"), "?");         // U+0080 has no byte here
}

TEST(CodePage, MalformedUtf8BecomesQuestionMarksWithoutReadingPastTheEnd) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         "a?b"},                      // invalid lead byte
        {"\x80", "?"},                // stray continuation byte
        {"ab\xE2\x82", "ab??"},       // truncated at the end
        {"\xC0\xAF", "??"},           // overlong "/"
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xF4\x90\x80\x80", "????"}, // past U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.input), c.expected);
        EXPECT_EQ(isValidUtf8(c.input), c.input == c.expected);
    }
}

} // namespace
