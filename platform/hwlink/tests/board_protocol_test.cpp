// Tests of the board's identification, commands, information block and texts.
#include <platform/hwlink/board_protocol.h>

#include <gtest/gtest.h>

namespace platform::hwlink {
namespace {

// Distinct bytes are picked so that a wrong offset or a swapped byte order shows up. The words
// checked here start at offsets 16, 20, 28, 68 and 80, lowest byte first.
TEST(BoardProtocol, InformationBlockWordsSitAtTheirOffsetsLittleEndian) {
    BoardInformation info;
    info.firmwareVersion = 1033;
    info.flags = -1;
    info.interfaceVersion = kInterfaceVersionB;
    info.hardware = 0x3100'0100;
    info.syncSpeed = 1234;
    const BoardBlock block = encodeBoardInformation(info);
    // 1033 is 0x0409, so offset 16 holds 0x09 and offset 17 holds 0x04.
    EXPECT_EQ(block[16], std::byte{0x09});
    EXPECT_EQ(block[17], std::byte{0x04});
    EXPECT_EQ(block[20], std::byte{0xFF});
    EXPECT_EQ(block[28], std::byte{0x1F});
    EXPECT_EQ(block[31], std::byte{0x01});
    // The hardware word 0x31000100 starts at 68: its second byte 0x01 lands at 69 and its top byte
    // 0x31 at 71.
    EXPECT_EQ(block[69], std::byte{0x01});
    EXPECT_EQ(block[71], std::byte{0x31});
    EXPECT_EQ(block[80], std::byte{0xD2});
    std::optional<BoardInformation> back = decodeBoardInformation(block);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->firmwareVersion, 1033);
    EXPECT_EQ(back->flags, -1);
    EXPECT_EQ(back->hardware, 0x3100'0100u);
    EXPECT_EQ(back->syncSpeed, 1234);
    // One byte short of a whole 512-byte block gives no result, so a truncated read cannot pass
    // for board information.
    EXPECT_FALSE(decodeBoardInformation(std::span(block).first(511)).has_value());
    EXPECT_TRUE(isAcceptedInterfaceVersion(back->interfaceVersion));
    EXPECT_FALSE(isAcceptedInterfaceVersion(0x01020008));
}

TEST(BoardProtocol, InfoTextsFollowFirmwareAndFlagWord) {
    BoardInformation info;
    info.firmwareVersion = 1033;
    info.flags = 0x1A01;
    // This packs 256 into the low bits, 1 at bit 20, 2 at bit 24 and 0xC at bit 28. The last shows
    // up as "PALs 0c", in lower-case hex with two digits.
    info.hardware = 256u | (1u << 20) | (2u << 24) | (0xCu << 28);
    info.syncSpeed = 1000;
    struct Case {
        int kind;
        const char* text;
    };
    // Scaled numbers: firmware 1033 prints as V1.033 (thousandths) and speed 1000 as 10.0 MB/s
    // (hundredths). Kinds outside 0 to 9, negative ones included, get a fixed text instead of an
    // error.
    const Case cases[] = {
        {0, "V1.033"},
        {1, "XELB"},
        {2, "60 MHz/ 26.7 MHz"},
        {3, "/ 26.7 MHz"},
        {4, "PALs 0c"},
        {5, ", SyncSpeed 10.0 MB/s"},
        {6, "ON"},
        {7, " 0"},
        {8, "Direct access device"},
        {9, "ON"},
        {10, "Unknown Info Type"},
        {-1, "Unknown Info Type"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boardInfoText(info, c.kind), c.text) << "kind " << c.kind;
    }
    // Firmware, flags and hardware all change together here, so a failure below does not tell
    // which of them mattered.
    BoardInformation old = info;
    old.firmwareVersion = 1032;
    old.flags = -1;
    old.hardware = 16u | (7u << 20) | (9u << 24);
    for (int kind = 2; kind <= 9; ++kind) {
        EXPECT_EQ(boardInfoText(old, kind), "??") << "kind " << kind;
    }
    EXPECT_EQ(boardInfoText(old, 1), "XELI");
    // The name in kind 1 follows the hardware word: 256 gave XELB, 16 gave XELI, and 5 gives "very
    // old" with the same firmware and flags as before.
    old.hardware = 5;
    EXPECT_EQ(boardInfoText(old, 1), "very old");
}

TEST(BoardProtocol, DummyTextsAreDummyExceptTheSpeed) {
    for (int kind = 0; kind <= 10; ++kind) {
        EXPECT_EQ(dummyBoardInfoText(kind), kind == 5 ? "" : "Dummy") << "kind " << kind;
    }
}

TEST(BoardProtocol, BoardCommandsRoundTripAndDataBlocksAreNoCommands) {
    const BoardBlock block = makeBoardCommand(board_command::handshake, kBoardHandshakeWord);
    std::optional<BoardCommand> parsed = parseBoardCommand(0, block);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->command, board_command::handshake);
    EXPECT_EQ(parsed->argument, kBoardHandshakeWord);
    // The bytes are those just parsed as a command; the payload count alone decides. Zero payload
    // marks a command, 512 marks data.
    EXPECT_FALSE(parseBoardCommand(512, block).has_value()) << "payload makes it data";
    EXPECT_FALSE(parseBoardCommand(0, makeBoardCommand(5)).has_value());
    EXPECT_FALSE(parseBoardCommand(0, std::span(block).first(256)).has_value());
}

TEST(BoardProtocol, InquiryVendorFieldMustNameTheBoard) {
    auto good = makeInquiryData(kBoardVendor, "XELB", "1033");
    EXPECT_TRUE(inquiryNamesBoard(good));
    EXPECT_EQ(good[0], std::byte{0x03});
    auto other = makeInquiryData("hema", "hcs", "1033");
    EXPECT_FALSE(inquiryNamesBoard(other)) << "\"hcs\" in the product field does not count";
}

TEST(ScsiAddressCode, NeedsTheHexPrefixAndSplitsIntoItsFields) {
    EXPECT_EQ(parseScsiAddressCode("0x120"), 0x120u);
    EXPECT_EQ(parseScsiAddressCode("0x1aF"), 0x1AFu);
    EXPECT_EQ(parseScsiAddressCode("120"), std::nullopt);
    EXPECT_EQ(parseScsiAddressCode("0x"), std::nullopt);
    // The prefix must have a small x, although the digits may mix cases, as 0x1aF above shows.
    EXPECT_EQ(parseScsiAddressCode("0X12"), std::nullopt);
    // Nine hex digits do not fit in 32 bits, and the code is refused rather than cut.
    EXPECT_EQ(parseScsiAddressCode("0x123456789"), std::nullopt);
    // Each field takes one hex digit: 0x352 splits into adapter 3, target 5 and lun 2, and code()
    // puts them back together.
    const ScsiAddress address = ScsiAddress::fromCode(0x352);
    EXPECT_EQ(address.hostAdapter, 3);
    EXPECT_EQ(address.target, 5);
    EXPECT_EQ(address.lun, 2);
    EXPECT_EQ(address.code(), 0x352u);
}

} // namespace
} // namespace platform::hwlink
