// Block transfers to the scan-controller board over SCSI: INQUIRY, READ(10) and WRITE(10)
// whose address field carries the payload byte count and whose length counts 512-byte blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::hwlink {

inline constexpr std::size_t kScsiBlockBytes = 512;
inline constexpr std::size_t kInquiryBytes = 36;
// The SCSI status byte of a target that has sense data to report.
inline constexpr std::uint8_t kTargetCheckCondition = 2;

// The completion states the link reports: 1 is success, everything else failure.
enum class RequestStatus : std::uint8_t { pending = 0, complete = 1, aborted = 2, error = 4 };

struct [[nodiscard]] RequestResult {
    RequestStatus status = RequestStatus::error;
    std::uint8_t targetStatus = 0; // the SCSI status byte when the target answered
    std::string message;           // empty on success

    bool ok() const { return status == RequestStatus::complete; }
    static RequestResult success() { return {RequestStatus::complete, 0, {}}; }
    static RequestResult failure(std::string message, std::uint8_t targetStatus = 0) {
        return {RequestStatus::error, targetStatus, std::move(message)};
    }
};

// The board's address code: bits 8-10 host adapter, bits 4-7 target id, bits 0-2 logical unit.
struct ScsiAddress {
    int hostAdapter = 0;
    int target = 0;
    int lun = 0;

    static ScsiAddress fromCode(std::uint32_t code);
    std::uint32_t code() const;
};
// The "Address" text of the link record: "0x" followed by hexadecimal digits.
std::optional<std::uint32_t> parseScsiAddressCode(std::string_view text);

// One board. A transfer span's size is the transfer byte count: a multiple of 512 up to
// maxTransferBytes(); the payload count (what the board takes as meaningful) may not exceed it.
// Implementations serialise their own requests, so the link's transfer threads may call from
// any thread; at most one started read is outstanding.
class ScsiBoardTransport {
public:
    virtual ~ScsiBoardTransport() = default;

    // INQUIRY of 36 bytes into `out`.
    virtual RequestResult inquiry(std::span<std::byte, kInquiryBytes> out,
                                  std::int32_t timeoutMs) = 0;
    virtual RequestResult writeBlock(std::uint32_t payloadBytes,
                                     std::span<const std::byte> transfer,
                                     std::int32_t timeoutMs) = 0;
    virtual RequestResult readBlock(std::uint32_t payloadBytes, std::span<std::byte> transfer,
                                    std::int32_t timeoutMs) = 0;
    // Issues a read and returns at once (status pending on success). `transfer` must stay valid
    // until waitRead has returned something other than pending: the data land in it there.
    virtual RequestResult startRead(std::uint32_t payloadBytes, std::span<std::byte> transfer) = 0;
    // Completes the started read; pending when it did not finish in time (it stays outstanding).
    virtual RequestResult waitRead(std::int32_t timeoutMs) = 0;

    virtual std::size_t maxTransferBytes() const = 0;
    virtual std::string description() const = 0;
};

// Checks the shape of a transfer against the rules above; a failed result says what is wrong.
RequestResult checkTransferShape(std::uint32_t payloadBytes, std::size_t transferBytes,
                                 std::size_t maxTransferBytes);

} // namespace platform::hwlink
