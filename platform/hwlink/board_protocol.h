// What the scan-controller board says about itself: its INQUIRY identification, its board
// commands and the 512-byte information block, with the texts the link shows for it.
//
// Information block (512 bytes, little-endian 32-bit words):
//   offset  size  meaning
//   16      4     firmware version times 1000 (1033 is version 1.033)
//   20      4     flag word; -1 means not available
//   28      4     board interface version word
//   68      4     hardware word: bits 0-15 board kind, 20-23 second clock, 24-27 first clock,
//                 28-31 PAL version
//   80      4     synchronous transfer speed in hundredths of MB/s
// Every other byte is zero.
//
// Board commands are one 512-byte block written with payload 0: word 0 the (negative) command,
// word 1 its argument, the rest zero.
#pragma once

#include <platform/hwlink/scsi_board_transport.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::hwlink {

inline constexpr std::string_view kBoardVendor = "hema hcs";
inline constexpr std::size_t kInquiryVendorOffset = 8;
inline constexpr std::size_t kInquiryVendorBytes = 8;

namespace board_command {
inline constexpr std::int32_t reset = -1;
inline constexpr std::int32_t handshake = -3;
inline constexpr std::int32_t initialiseFirst = -6;
inline constexpr std::int32_t initialiseSecond = -5;
} // namespace board_command
// The word the board expects with the handshake command.
inline constexpr std::int32_t kBoardHandshakeWord = 0x4B595231;
inline constexpr std::int32_t kBoardInitialiseArgument = 500;

inline constexpr std::uint32_t kInterfaceVersionA = 0x01020009;
inline constexpr std::uint32_t kInterfaceVersionB = 0x0101001F;
bool isAcceptedInterfaceVersion(std::uint32_t word);

struct BoardInformation {
    std::int32_t firmwareVersion = 0;
    std::int32_t flags = -1;
    std::uint32_t interfaceVersion = 0;
    std::uint32_t hardware = 0;
    std::int32_t syncSpeed = 0;
};

using BoardBlock = std::array<std::byte, kScsiBlockBytes>;

BoardBlock encodeBoardInformation(const BoardInformation& info);
// Reads the words back from a block of at least 512 bytes; nothing for a shorter one.
std::optional<BoardInformation> decodeBoardInformation(std::span<const std::byte> block);

BoardBlock makeBoardCommand(std::int32_t command, std::int32_t argument = 0);
struct BoardCommand {
    std::int32_t command;
    std::int32_t argument;
};
// The command in a written block, when it is one (payload 0, at least 512 bytes, word 0
// negative).
std::optional<BoardCommand> parseBoardCommand(std::uint32_t payloadBytes,
                                              std::span<const std::byte> block);

// INQUIRY data naming a processor device with the given vendor, product and revision fields
// (cut or blank-padded to 8, 16 and 4 characters).
std::array<std::byte, kInquiryBytes>
makeInquiryData(std::string_view vendor, std::string_view product, std::string_view revision);
// True when the vendor field (bytes 8-15) contains the board's vendor text.
bool inquiryNamesBoard(std::span<const std::byte, kInquiryBytes> data);

// The text of one kind (0-9) of board information, as the link shows it; "Unknown Info Type"
// for other kinds. In dummy mode every kind reads "Dummy" except kind 5, which is empty.
std::string boardInfoText(const BoardInformation& info, int kind);
std::string dummyBoardInfoText(int kind);

} // namespace platform::hwlink
