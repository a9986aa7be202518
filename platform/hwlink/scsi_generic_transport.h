// The board on the Linux SCSI generic driver: synchronous requests through SG_IO, the started
// read through the driver's write/read interface.
#pragma once

#include <platform/base/result.h>
#include <platform/hwlink/scsi_board_transport.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::hwlink {

// The largest transfer by default: one transfer buffer of the link.
inline constexpr std::size_t kDefaultScsiMaxTransfer = 266240;

class ScsiGenericTransport : public ScsiBoardTransport {
public:
    // Opens a SCSI generic node (checked as device_names.h describes) and makes sure it is the
    // target and logical unit of `address`; the host adapter number is not compared, since
    // Linux numbers its hosts in its own order.
    static Expected<std::unique_ptr<ScsiGenericTransport>>
    open(std::string_view devicePath, ScsiAddress address,
         std::size_t maxTransferBytes = kDefaultScsiMaxTransfer);
    ~ScsiGenericTransport() override;
    ScsiGenericTransport(const ScsiGenericTransport&) = delete;
    ScsiGenericTransport& operator=(const ScsiGenericTransport&) = delete;

    RequestResult inquiry(std::span<std::byte, kInquiryBytes> out, std::int32_t timeoutMs) override;
    RequestResult writeBlock(std::uint32_t payloadBytes, std::span<const std::byte> transfer,
                             std::int32_t timeoutMs) override;
    RequestResult readBlock(std::uint32_t payloadBytes, std::span<std::byte> transfer,
                            std::int32_t timeoutMs) override;
    RequestResult startRead(std::uint32_t payloadBytes, std::span<std::byte> transfer) override;
    RequestResult waitRead(std::int32_t timeoutMs) override;
    std::size_t maxTransferBytes() const override { return m_maxTransfer; }
    std::string description() const override;

private:
    ScsiGenericTransport(int fd, std::string path, ScsiAddress address, std::size_t maxTransfer);

    RequestResult execute(std::span<const std::uint8_t> cdb, int direction, void* data,
                          std::size_t length, std::int32_t timeoutMs);

    const int m_fd;
    const std::string m_path;
    const ScsiAddress m_address;
    const std::size_t m_maxTransfer;

    std::mutex m_readMutex; // guards the started read below
    bool m_readPending = false;
    std::array<std::uint8_t, 10> m_readCdb{};
    std::array<std::uint8_t, 32> m_readSense{};
};

} // namespace platform::hwlink
