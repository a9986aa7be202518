// Board identification, commands, information block and its texts.
#include <platform/hwlink/board_protocol.h>

#include <platform/base/cformat.h>

#include <algorithm>

namespace platform::hwlink {
namespace {

// Converts board information and commands to and from fixed-size blocks, builds and checks inquiry
// data, and turns decoded information into display texts. Words are stored least significant byte
// first at fixed offsets through putWord and getWord, so encoding and decoding agree whatever the
// host's byte order. The information block and the command block are separate layouts: a command
// uses the first two words, which the information encoder leaves zero. The texts read four-bit
// fields out of the decoded hardware and flags words.
constexpr std::size_t kFirmwareOffset = 16;
constexpr std::size_t kFlagsOffset = 20;
constexpr std::size_t kInterfaceOffset = 28;
constexpr std::size_t kHardwareOffset = 68;
constexpr std::size_t kSpeedOffset = 80;
// Texts of kinds 2 to 5 exist from this firmware on.
constexpr std::int32_t kFirstDetailedFirmware = 1033;

// Writes 1033 (0x409) as the bytes 09 04 00 00. The span is not range-checked here, so the caller
// must leave four bytes from offset.
void putWord(std::span<std::byte> block, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        block[offset + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
    }
}

std::uint32_t getWord(std::span<const std::byte> block, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Widened to 32 bits unsigned before the shift, so a top byte of 0x80 or more does not
        // reach a sign bit.
        value |= static_cast<std::uint32_t>(block[offset + i]) << (8 * i);
    }
    return value;
}

// Fixed-width text without a terminator: "AB" in a field of four becomes "AB" and two spaces, and
// text longer than the field is cut.
void putText(std::span<std::byte> field, std::string_view text) {
    std::fill(field.begin(), field.end(), std::byte{' '});
    for (std::size_t i = 0; i < field.size() && i < text.size(); ++i) {
        field[i] = static_cast<std::byte>(text[i]);
    }
}

// Bits 20 to 23 select this clock and bits 24 to 27 the first one. The leading slash lets the two
// texts be joined: 0x01100000 gives "50 MHz/ 26.7 MHz".
std::string secondClockText(std::uint32_t hardware) {
    switch ((hardware >> 20) & 0xF) {
    case 0:
        return "/ 20 MHz";
    case 1:
        return "/ 26.7 MHz";
    default:
        return "/ ??";
    }
}

std::string firstClockText(std::uint32_t hardware) {
    switch ((hardware >> 24) & 0xF) {
    case 0:
        return "40 MHz";
    case 1:
        return "50 MHz";
    case 2:
        return "60 MHz";
    default:
        return "??";
    }
}

std::string boardKindText(std::uint32_t hardware) {
    switch (hardware & 0xFFFF) {
    case 0:
        return "XELS";
    case 16:
        return "XELI";
    case 256:
        return "XELB";
    default:
        return "very old";
    }
}

const char* onOff(std::uint32_t bits) {
    return bits == 0 ? "OFF" : "ON";
}

} // namespace

bool isAcceptedInterfaceVersion(std::uint32_t word) {
    return word == kInterfaceVersionA || word == kInterfaceVersionB;
}

BoardBlock encodeBoardInformation(const BoardInformation& info) {
    BoardBlock block{};
    putWord(block, kFirmwareOffset, static_cast<std::uint32_t>(info.firmwareVersion));
    putWord(block, kFlagsOffset, static_cast<std::uint32_t>(info.flags));
    putWord(block, kInterfaceOffset, info.interfaceVersion);
    putWord(block, kHardwareOffset, info.hardware);
    putWord(block, kSpeedOffset, static_cast<std::uint32_t>(info.syncSpeed));
    return block;
}

// A longer block is accepted and its tail ignored. Only the length is checked; the interface
// version is returned as found, to be tested with isAcceptedInterfaceVersion.
std::optional<BoardInformation> decodeBoardInformation(std::span<const std::byte> block) {
    if (block.size() < kScsiBlockBytes) {
        return std::nullopt;
    }
    BoardInformation info;
    info.firmwareVersion = static_cast<std::int32_t>(getWord(block, kFirmwareOffset));
    info.flags = static_cast<std::int32_t>(getWord(block, kFlagsOffset));
    info.interfaceVersion = getWord(block, kInterfaceOffset);
    info.hardware = getWord(block, kHardwareOffset);
    info.syncSpeed = static_cast<std::int32_t>(getWord(block, kSpeedOffset));
    return info;
}

// Takes any command number, but parseBoardCommand recognises only negative ones, so a block made
// with 0 or more does not parse back.
BoardBlock makeBoardCommand(std::int32_t command, std::int32_t argument) {
    BoardBlock block{};
    putWord(block, 0, static_cast<std::uint32_t>(command));
    putWord(block, 4, static_cast<std::uint32_t>(argument));
    return block;
}

std::optional<BoardCommand> parseBoardCommand(std::uint32_t payloadBytes,
                                              std::span<const std::byte> block) {
    if (payloadBytes != 0 || block.size() < kScsiBlockBytes) {
        return std::nullopt;
    }
    const auto command = static_cast<std::int32_t>(getWord(block, 0));
    // The sign tells a command from other content: a first word of 0xFFFFFFFF is command -1, while
    // an all-zero block is no command.
    if (command >= 0) {
        return std::nullopt;
    }
    return BoardCommand{command, static_cast<std::int32_t>(getWord(block, 4))};
}

std::array<std::byte, kInquiryBytes>
makeInquiryData(std::string_view vendor, std::string_view product, std::string_view revision) {
    std::array<std::byte, kInquiryBytes> data{};
    data[0] = std::byte{0x03};              // processor device
    data[2] = std::byte{0x02};              // SCSI-2
    // This field counts the bytes that follow byte 4, hence the total less five.
    data[4] = std::byte{kInquiryBytes - 5}; // additional length
    putText(std::span(data).subspan(kInquiryVendorOffset, kInquiryVendorBytes), vendor);
    putText(std::span(data).subspan(16, 16), product);
    putText(std::span(data).subspan(32, 4), revision);
    return data;
}

bool inquiryNamesBoard(std::span<const std::byte, kInquiryBytes> data) {
    std::string vendor;
    for (std::byte b : data.subspan(kInquiryVendorOffset, kInquiryVendorBytes)) {
        vendor.push_back(static_cast<char>(b));
    }
    // A match anywhere in the field is enough, so the padding spaces need no trimming.
    return vendor.find(kBoardVendor) != std::string::npos;
}

std::string boardInfoText(const BoardInformation& info, int kind) {
    const bool detailed = info.firmwareVersion >= kFirstDetailedFirmware;
    // Flags of -1 mean unknown. Without this test all bits would read as set, and kinds 6 and 9
    // would say "ON".
    const bool flagsKnown = info.flags != -1;
    // Each flag kind reads its own four bits: 0x1053 gives "ON" for kind 6 (3), " 5" for kind 7,
    // "Communication device" for kind 8 (0) and "ON" for kind 9 (1).
    const auto flags = static_cast<std::uint32_t>(info.flags);
    switch (kind) {
    case 0:
        // The version is held in thousandths, and the zero padding matters: 1033 shows as
        // "V1.033", not "V1.33".
        return formatC("V%d.%03d", info.firmwareVersion / 1000, info.firmwareVersion % 1000);
    case 1:
        return boardKindText(info.hardware);
    case 2:
        return detailed ? firstClockText(info.hardware) + secondClockText(info.hardware) : "??";
    case 3:
        return detailed ? secondClockText(info.hardware) : "??";
    case 4:
        return detailed ? formatC("PALs %02x", (info.hardware >> 28) & 0xF) : "??";
    case 5:
        // The speed is held in hundredths of MB/s, so 1000 shows as "10.0".
        return detailed ? formatC(", SyncSpeed %4.1f MB/s", info.syncSpeed * 0.01) : "??";
    case 6:
        return flagsKnown ? onOff(flags & 0xF) : "??";
    case 7:
        return flagsKnown ? formatC("%2u", (flags >> 4) & 0xF) : "??";
    case 8:
        if (!flagsKnown) {
            return "??";
        }
        return ((flags >> 8) & 0xF) != 0 ? "Direct access device" : "Communication device";
    case 9:
        return flagsKnown ? onOff((flags >> 12) & 0xF) : "??";
    default:
        return "Unknown Info Type";
    }
}

std::string dummyBoardInfoText(int kind) {
    // Kind 5 is empty here; its real text brings its own leading comma.
    return kind == 5 ? std::string() : "Dummy";
}

} // namespace platform::hwlink
