// Tests of the CAN module text framing and the controller error texts.
#include <platform/hwlink/can_framing.h>

#include <gtest/gtest.h>
#include <set>

namespace platform::hwlink {
namespace {

// "I" and "Tv\r" are joined with a P between them. Parsing strips the address and the P but leaves
// the carriage return on the command, so code comparing commands must include it.
TEST(CanFraming, CommandIsAddressThenPThenTextWithItsCarriageReturn) {
    EXPECT_EQ(formatCanCommand("I", kCanVersionQuery), "IPTv\r");
    std::optional<CanCommand> parsed = parseCanCommand("IPTv\r");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->address, 'I');
    EXPECT_EQ(parsed->command, "Tv\r");
    EXPECT_EQ(parseCanCommand("I\r"), std::nullopt);
    EXPECT_EQ(parseCanCommand("IXTv\r"), std::nullopt);
    // Nothing after the P is still a valid frame with an empty command, unlike "I\r", whose second
    // character is not a P.
    ASSERT_TRUE(parseCanCommand("IP").has_value());
    EXPECT_EQ(parseCanCommand("IP")->command, "");
}

// Answers turn the order round: P comes first and the address second, so "PI..." answers a command
// that began with "IP".
TEST(CanFraming, AnswerMustComeFromTheSameOneCharacterAddress) {
    EXPECT_TRUE(isCanAnswerFrom("PIV2.13", "I"));
    EXPECT_FALSE(isCanAnswerFrom("PHV2.13", "I"));
    EXPECT_FALSE(isCanAnswerFrom("Error", "I"));
    EXPECT_FALSE(isCanAnswerFrom("P", "I"));
    EXPECT_FALSE(isCanAnswerFrom("PIV2.13", "IH")) << "a longer address never passes";
    EXPECT_EQ(formatCanAnswer("I", "0"), "PI0");
}

TEST(CanFraming, AnswerNumberCountsLeadingLettersAsZero) {
    struct Case {
        const char* answer;
        std::int32_t value;
    };
    // Reading starts after any leading letters and stops at the next non-digit, so "12ab3" gives
    // 12. Digits are decimal despite leading zeros, and a value too large is held at 2147483647.
    // An answer without digits gives 0, which a caller cannot tell from a real "PI0".
    const Case cases[] = {{"PI64", 64},
                          {"PI0", 0},
                          {"PI", 0},
                          {"", 0},
                          {"12ab3", 12},
                          {"PI007", 7},
                          {"PI99999999999", 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(canAnswerToLong(c.answer), c.value) << c.answer;
    }
}

TEST(CanFraming, ErrorStatusTextUsesTheTableOnlyWhenAsked) {
    // After "PI" come two hex digits of address and two of error code: "1A3F" is address 1A with
    // code 3F.
    EXPECT_EQ(canErrorStatusText("PI1A3F", true), "HexAdr: 1A read timeout");
    EXPECT_EQ(canErrorStatusText("PI1A3F", false), " PI1A3F");
    EXPECT_EQ(canErrorStatusText("PI1A7E", true), "HexAdr: 1A unknown error code");
    // Digits that are not hex end in the same text as a code missing from the table.
    EXPECT_EQ(canErrorStatusText("PI1Azz", true), "HexAdr: 1A unknown error code");
    EXPECT_EQ(canErrorStatusCode("PI1A2a"), 0x2A);
}

TEST(CanFraming, ServoAndRevolverPositionErrorsShareTheirTexts) {
    EXPECT_EQ(canErrorCodeText(0x24), "invalid servo position");
    EXPECT_EQ(canErrorCodeText(0x39), "invalid servo position");
    EXPECT_EQ(canErrorCodeText(0x25), "invalid revolver position");
    EXPECT_EQ(canErrorCodeText(0x3A), "invalid revolver position");
    EXPECT_EQ(canErrorCodeText(0x41), "unknown error code");
}

TEST(CanFraming, ErrorCodeTableHasUniqueCodesAndATextForEach) {
    std::set<int> codes;
    for (std::size_t i = 0; i < canErrorCodeCount(); ++i) {
        const CanErrorCode& entry = canErrorCodeAt(i);
        EXPECT_TRUE(codes.insert(entry.code).second) << entry.code;
        EXPECT_FALSE(entry.text.empty()) << entry.code;
        // Looking a code up must lead back to its own entry; with a duplicate code, one of the two
        // entries would be unreachable.
        EXPECT_EQ(canErrorCodeText(entry.code), entry.text);
    }
}

} // namespace
} // namespace platform::hwlink
