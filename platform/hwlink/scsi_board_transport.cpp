// Shared rules of the SCSI board transports.
#include <platform/hwlink/scsi_board_transport.h>

#include <platform/base/cformat.h>

namespace platform::hwlink {

ScsiAddress ScsiAddress::fromCode(std::uint32_t code) {
    return ScsiAddress{static_cast<int>((code >> 8) & 0x7), static_cast<int>((code >> 4) & 0xF),
                       static_cast<int>(code & 0x7)};
}

std::uint32_t ScsiAddress::code() const {
    return (static_cast<std::uint32_t>(hostAdapter & 0x7) << 8) |
           (static_cast<std::uint32_t>(target & 0xF) << 4) | static_cast<std::uint32_t>(lun & 0x7);
}

std::optional<std::uint32_t> parseScsiAddressCode(std::string_view text) {
    if (text.substr(0, 2) != "0x") {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (char c : text.substr(2)) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break; // like a scanf conversion, the number ends at the first other character
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
        ++digits;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

RequestResult checkTransferShape(std::uint32_t payloadBytes, std::size_t transferBytes,
                                 std::size_t maxTransferBytes) {
    if (transferBytes == 0 || transferBytes % kScsiBlockBytes != 0) {
        return RequestResult::failure(
            formatC("transfer of %zu bytes is not a positive multiple of 512", transferBytes));
    }
    if (transferBytes > maxTransferBytes) {
        return RequestResult::failure(formatC("transfer of %zu bytes exceeds the maximum of %zu",
                                              transferBytes, maxTransferBytes));
    }
    if (payloadBytes > transferBytes) {
        return RequestResult::failure(formatC("payload of %u bytes exceeds the transfer of %zu",
                                              static_cast<unsigned>(payloadBytes), transferBytes));
    }
    return RequestResult::success();
}

} // namespace platform::hwlink
