// Fuzz target: what the scan-controller board sends and takes: its information block, board
// commands and INQUIRY data.
//
// Input: the first 4 bytes are the payload size of a written block, the rest is the block.
#include "fuzz_check.h"

#include <platform/hwlink/board_protocol.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::hwlink;
    if (size < 4)
        return 0;
    std::uint32_t payload = 0;
    std::memcpy(&payload, data, sizeof payload);
    const std::span<const std::byte> block(reinterpret_cast<const std::byte*>(data) + 4, size - 4);
    const std::string what = std::to_string(block.size()) + " bytes";

    // The information block: its words survive a round trip through the encoder.
    const auto info = decodeBoardInformation(block);
    FUZZ_CHECK(info.has_value() == (block.size() >= kScsiBlockBytes), what);
    if (info) {
        const BoardBlock encoded = encodeBoardInformation(*info);
        const auto again = decodeBoardInformation(encoded);
        FUZZ_CHECK(again && again->firmwareVersion == info->firmwareVersion &&
                       again->flags == info->flags &&
                       again->interfaceVersion == info->interfaceVersion &&
                       again->hardware == info->hardware && again->syncSpeed == info->syncSpeed,
                   what);
        for (int kind = -1; kind <= 10; ++kind)
            FUZZ_CHECK(!boardInfoText(*info, kind).empty() || kind == 5, what);
    }

    // A written block is a command only as the board defines one, and encodes to the same words.
    if (const auto command = parseBoardCommand(payload, block)) {
        FUZZ_CHECK(payload == 0 && command->command < 0, what);
        const BoardBlock made = makeBoardCommand(command->command, command->argument);
        const auto again = parseBoardCommand(0, made);
        FUZZ_CHECK(again && again->command == command->command &&
                       again->argument == command->argument,
                   what);
        FUZZ_CHECK(std::memcmp(made.data(), block.data(), 8) == 0, what);
    }

    // INQUIRY data, read from the block and made from its text.
    if (block.size() >= kInquiryBytes)
        (void)inquiryNamesBoard(
            std::span<const std::byte, kInquiryBytes>(block.data(), kInquiryBytes));
    const std::string_view text(reinterpret_cast<const char*>(block.data()), block.size());
    const auto made = makeInquiryData(text.substr(0, std::min<std::size_t>(8, text.size())),
                                      text.substr(std::min<std::size_t>(8, text.size())),
                                      text.substr(std::min<std::size_t>(24, text.size())));
    FUZZ_CHECK(inquiryNamesBoard(made) ==
                   (text.substr(0, 8).find(kBoardVendor) != std::string_view::npos),
               what);
    return 0;
}
