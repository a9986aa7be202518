// SCSI generic transport of the board.
#include <platform/hwlink/scsi_generic_transport.h>

#include <platform/base/cformat.h>
#include <platform/hwlink/device_names.h>
#include <platform/hwlink/hwlink_errors.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform::hwlink {
namespace {

constexpr std::uint8_t kOpInquiry = 0x12;
constexpr std::uint8_t kOpRead10 = 0x28;
constexpr std::uint8_t kOpWrite10 = 0x2A;
constexpr int kFirstSgInterfaceVersion = 30000;
constexpr unsigned char kSenseBytes = 14;

// READ(10)/WRITE(10): the address field carries the payload count, the length field counts
// 512-byte blocks; the logical unit also stands in bits 5-7 of byte 1.
std::array<std::uint8_t, 10> blockCdb(std::uint8_t opcode, int lun, std::uint32_t payload,
                                      std::size_t transferBytes) {
    const auto blocks = static_cast<std::uint32_t>(transferBytes / kScsiBlockBytes);
    return {opcode,
            static_cast<std::uint8_t>((lun & 0x7) << 5),
            static_cast<std::uint8_t>(payload >> 24),
            static_cast<std::uint8_t>(payload >> 16),
            static_cast<std::uint8_t>(payload >> 8),
            static_cast<std::uint8_t>(payload),
            0,
            static_cast<std::uint8_t>(blocks >> 8),
            static_cast<std::uint8_t>(blocks),
            0};
}

sg_io_hdr_t makeHeader(std::span<const std::uint8_t> cdb, int direction, void* data,
                       std::size_t length, unsigned char* sense, std::int32_t timeoutMs) {
    sg_io_hdr_t header{};
    header.interface_id = 'S';
    header.dxfer_direction = direction;
    header.cmd_len = static_cast<unsigned char>(cdb.size());
    header.cmdp = const_cast<unsigned char*>(cdb.data());
    header.dxfer_len = static_cast<unsigned int>(length);
    header.dxferp = data;
    header.mx_sb_len = kSenseBytes;
    header.sbp = sense;
    header.timeout = static_cast<unsigned int>(timeoutMs < 0 ? 0 : timeoutMs);
    return header;
}

RequestResult resultOf(const sg_io_hdr_t& header, const std::string& path) {
    if ((header.info & SG_INFO_OK_MASK) == SG_INFO_OK) {
        return RequestResult::success();
    }
    return RequestResult::failure(formatC("request on %s failed: SCSI status 0x%02x, host 0x%x, "
                                          "driver 0x%x",
                                          path.c_str(), header.status, header.host_status,
                                          header.driver_status),
                                  header.status);
}

} // namespace

Expected<std::unique_ptr<ScsiGenericTransport>>
ScsiGenericTransport::open(std::string_view devicePath, ScsiAddress address,
                           std::size_t maxTransferBytes) {
    if (maxTransferBytes == 0 || maxTransferBytes % kScsiBlockBytes != 0) {
        return Error{error::invalidArgument,
                     formatC("largest transfer %zu is not a multiple of 512", maxTransferBytes)};
    }
    Expected<std::filesystem::path> checked = checkDevicePath(devicePath);
    if (!checked) {
        return Error{checked.error().code, "SCSI board: " + checked.error().message};
    }
    const std::string path = checked->string();
    int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return Error{err, "SCSI board " + path + " cannot be opened: " + std::strerror(err)};
    }
    int version = 0;
    if (::ioctl(fd, SG_GET_VERSION_NUM, &version) != 0 || version < kFirstSgInterfaceVersion) {
        ::close(fd);
        return Error{error::wrongDevice, path + " is not a SCSI generic device"};
    }
    sg_scsi_id id{};
    if (::ioctl(fd, SG_GET_SCSI_ID, &id) == 0 &&
        (id.scsi_id != address.target || id.lun != address.lun)) {
        ::close(fd);
        return Error{error::wrongDevice,
                     formatC("%s is target %d lun %d, the board is configured as target %d lun %d",
                             path.c_str(), id.scsi_id, id.lun, address.target, address.lun)};
    }
    // A reserved buffer of the largest transfer keeps big reads from failing on fragmentation.
    int reserve = static_cast<int>(maxTransferBytes);
    (void)::ioctl(fd, SG_SET_RESERVED_SIZE, &reserve);
    return std::unique_ptr<ScsiGenericTransport>(
        new ScsiGenericTransport(fd, path, address, maxTransferBytes));
}

ScsiGenericTransport::ScsiGenericTransport(int fd, std::string path, ScsiAddress address,
                                           std::size_t maxTransfer)
    : m_fd(fd), m_path(std::move(path)), m_address(address), m_maxTransfer(maxTransfer) {}

// Closing with a read outstanding is safe: the driver copies data to the caller's buffer only
// when the answer is read, and drops unread answers with the descriptor.
ScsiGenericTransport::~ScsiGenericTransport() {
    ::close(m_fd);
}

std::string ScsiGenericTransport::description() const {
    return formatC("SCSI generic %s (target %d, lun %d)", m_path.c_str(), m_address.target,
                   m_address.lun);
}

RequestResult ScsiGenericTransport::execute(std::span<const std::uint8_t> cdb, int direction,
                                            void* data, std::size_t length,
                                            std::int32_t timeoutMs) {
    std::array<unsigned char, 32> sense{};
    sg_io_hdr_t header = makeHeader(cdb, direction, data, length, sense.data(), timeoutMs);
    if (::ioctl(m_fd, SG_IO, &header) != 0) {
        const int err = errno;
        return RequestResult::failure("SG_IO on " + m_path + " failed: " + std::strerror(err));
    }
    return resultOf(header, m_path);
}

RequestResult ScsiGenericTransport::inquiry(std::span<std::byte, kInquiryBytes> out,
                                            std::int32_t timeoutMs) {
    const std::array<std::uint8_t, 6> cdb{kOpInquiry,
                                          static_cast<std::uint8_t>((m_address.lun & 0x7) << 5),
                                          0,
                                          0,
                                          static_cast<std::uint8_t>(kInquiryBytes),
                                          0};
    return execute(cdb, SG_DXFER_FROM_DEV, out.data(), out.size(), timeoutMs);
}

RequestResult ScsiGenericTransport::writeBlock(std::uint32_t payloadBytes,
                                               std::span<const std::byte> transfer,
                                               std::int32_t timeoutMs) {
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    const auto cdb = blockCdb(kOpWrite10, m_address.lun, payloadBytes, transfer.size());
    // The driver only reads from the buffer on a write.
    return execute(cdb, SG_DXFER_TO_DEV, const_cast<std::byte*>(transfer.data()), transfer.size(),
                   timeoutMs);
}

RequestResult ScsiGenericTransport::readBlock(std::uint32_t payloadBytes,
                                              std::span<std::byte> transfer,
                                              std::int32_t timeoutMs) {
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    const auto cdb = blockCdb(kOpRead10, m_address.lun, payloadBytes, transfer.size());
    return execute(cdb, SG_DXFER_FROM_DEV, transfer.data(), transfer.size(), timeoutMs);
}

RequestResult ScsiGenericTransport::startRead(std::uint32_t payloadBytes,
                                              std::span<std::byte> transfer) {
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    std::lock_guard lock(m_readMutex);
    if (m_readPending) {
        return RequestResult::failure("a started read on " + m_path + " is still outstanding");
    }
    m_readCdb = blockCdb(kOpRead10, m_address.lun, payloadBytes, transfer.size());
    sg_io_hdr_t header = makeHeader(m_readCdb, SG_DXFER_FROM_DEV, transfer.data(), transfer.size(),
                                    m_readSense.data(), 0);
    header.timeout = 20000; // the driver's own bound; waitRead may give up earlier
    if (::write(m_fd, &header, sizeof header) != static_cast<ssize_t>(sizeof header)) {
        const int err = errno;
        return RequestResult::failure("starting a read on " + m_path +
                                      " failed: " + std::strerror(err));
    }
    m_readPending = true;
    return RequestResult{RequestStatus::pending, 0, {}};
}

RequestResult ScsiGenericTransport::waitRead(std::int32_t timeoutMs) {
    std::lock_guard lock(m_readMutex);
    if (!m_readPending) {
        return RequestResult::failure("no read was started on " + m_path);
    }
    pollfd pfd{m_fd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (ready == 0) {
        return RequestResult{RequestStatus::pending, 0,
                             formatC("read on %s still pending after %d ms", m_path.c_str(),
                                     static_cast<int>(timeoutMs))};
    }
    sg_io_hdr_t header{};
    header.interface_id = 'S';
    const ssize_t got = ::read(m_fd, &header, sizeof header);
    if (got != static_cast<ssize_t>(sizeof header)) {
        const int err = errno;
        if (err == EAGAIN) {
            return RequestResult{RequestStatus::pending, 0, "read on " + m_path + " not done"};
        }
        m_readPending = false;
        return RequestResult::failure("collecting a read on " + m_path +
                                      " failed: " + std::strerror(err));
    }
    m_readPending = false;
    return resultOf(header, m_path);
}

} // namespace platform::hwlink
