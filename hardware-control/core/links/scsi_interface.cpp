// The SCSI board link: finds, identifies and initialises the scan-controller board and moves
// byte blocks to and from it.
#include <hardware-control/core/links/scsi_interface.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/core/registry_settings.h>
#include <hardware-control/core/string_table.h>

#include <platform/hwlink/hwlink_errors.h>
#include <platform/hwlink/simulated_scsi_board.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <new>

namespace mavik {

namespace {

// Transfers move in whole blocks of this size; ReadData, WriteData and the double-buffered read
// pad other lengths with roundUpToBlock.
constexpr std::size_t kBlock = platform::hwlink::kScsiBlockBytes;
constexpr int kIdentifyTries = 2;

constexpr std::int32_t kSuccess =
    static_cast<std::int32_t>(platform::hwlink::RequestStatus::complete);
constexpr std::int32_t kPending =
    static_cast<std::int32_t>(platform::hwlink::RequestStatus::pending);
constexpr std::int32_t kFailed = static_cast<std::int32_t>(platform::hwlink::RequestStatus::error);

// Adding kBlock - 1 before the integer division makes a remainder count as a full block: 448 gives
// 512, while 512 and 0 stay as they are.
std::size_t roundUpToBlock(std::size_t n) {
    return (n + kBlock - 1) / kBlock * kBlock;
}

// Drops the target status, so identifyBoard, which needs it, looks at the RequestResult itself.
std::int32_t statusOf(const platform::hwlink::RequestResult& result) {
    return static_cast<std::int32_t>(result.status);
}
} // namespace

// The delay is read here alone, so a changed setting needs a new link object; ReadFieldsData
// refreshes just the record fields.
CiSCSI::CiSCSI(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record)
    : CInterfacesOle("CiSCSI", std::move(environment)) {
    m_hardwareType = hwtype::kScsiDevice;
    apply(record);
    readScsiDelay();
}

CiSCSI::~CiSCSI() {
    freeBuffers();
}

void CiSCSI::apply(const LinkRecord& record) {
    m_name = record.name;
    m_statusText = record.status;
    CheckDummyStatus();
    m_summary = record.summary;
    // The SCSI record carries the board memory in its baud-rate field.
    m_boardMemoryMb = record.baudRate;
    // Kept as text until open() parses it, so a changed address takes effect with the next Init.
    m_address = record.address;
}

void CiSCSI::ReadFieldsData() {
    apply(ReadLinkRecord(hwtype::kScsiDevice));
}

void CiSCSI::readScsiDelay() {
    m_scsiDelayMs = ReadDoubleSetting(settings::kScsiDelayMs);
}

void CiSCSI::WaitMilliseconds(double ms) {
    // The negated comparison also lets NaN return at once, along with zero and negative delays.
    if (!(ms >= 0.001))
        return;
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (clock::now() < end) {
        // spin: sleeping has no sub-millisecond resolution
    }
}

void CiSCSI::ReleaseResources() {
    // Comes before the lock: a user's thread may be waiting for m_lock in WriteBlock, and
    // StopUsingLink returns only when that thread is done, so holding the lock here could
    // deadlock.
    stopUsers();
    std::lock_guard lock(m_lock);
    freeBuffers();
    m_transport.reset();
}

void CiSCSI::AddUser(IScsiLinkUser* user) {
    std::lock_guard lock(m_usersMutex);
    // Null and repeated registrations are ignored, so a single RemoveUser is enough.
    if (user && std::find(m_users.begin(), m_users.end(), user) == m_users.end())
        m_users.push_back(user);
}

void CiSCSI::RemoveUser(IScsiLinkUser* user) {
    std::lock_guard lock(m_usersMutex);
    std::erase(m_users, user);
}

void CiSCSI::stopUsers() {
    std::vector<IScsiLinkUser*> users;
    {
        // Copying the list frees m_usersMutex before StopUsingLink runs; a user calling RemoveUser
        // from there would otherwise block on this non-recursive mutex.
        std::lock_guard lock(m_usersMutex);
        users = m_users;
    }
    for (IScsiLinkUser* user : users)
        user->StopUsingLink();
}

// ---- buffers -------------------------------------------------------------------------------

bool CiSCSI::allocateBuffers() {
    freeBuffers();
    const LinkEnvironment& environment = Environment();
    if (auto first = environment.lockBuffer(kDriverBufferBytes)) {
        m_locked[0] = std::move(*first);
        m_buffers[0] = m_locked[0].data();
        m_fromDriver = true;
        m_bufferSize = kDriverBufferBytes;
        // With one locked buffer the double-buffered read alternates between its halves, so a
        // chunk is limited to 266240 / 2 = 133120 bytes. A second buffer lifts the limit to the
        // full 266240.
        m_transferSize = static_cast<std::int32_t>(kDriverBufferBytes / 2);
        if (auto second = environment.lockBuffer(kDriverBufferBytes)) {
            m_locked[1] = std::move(*second);
            m_buffers[1] = m_locked[1].data();
            m_transferSize = static_cast<std::int32_t>(kDriverBufferBytes);
        }
    }
    try {
        if (!m_buffers[0]) {
            m_heap.assign(kHeapBufferBytes, std::byte{0});
            m_buffers[0] = m_heap.data();
            m_bufferSize = kHeapBufferBytes;
            m_transferSize = kDefaultTransferSize;
        }
        // Init already holds m_lock here, so the lock has to be re-entrant; WriteData calling
        // WriteBlock depends on that too.
        std::lock_guard lock(m_lock);
        m_bounce.assign(kBounceBytes, std::byte{0});
    } catch (const std::bad_alloc&) {
        freeBuffers();
        ReportErrorId(ids::kMalloc);
        return false;
    }
    return true;
}

void CiSCSI::freeBuffers() {
    for (auto& buffer : m_locked)
        buffer.release();
    m_heap.clear();
    m_heap.shrink_to_fit();
    // These raw pointers refer to the memory just released; once null, they make GetTransferBuffer
    // return null and StartRead fail.
    m_buffers = {};
    m_bufferSize = 0;
    m_fromDriver = false;
    std::lock_guard lock(m_lock);
    m_bounce.clear();
    m_bounce.shrink_to_fit();
}

std::byte* CiSCSI::GetTransferBuffer(int which) const {
    if (which == 0)
        return m_buffers[0];
    if (m_buffers[1])
        return m_buffers[1];
    // The upper half of the only buffer starts at byte 133120 of a locked buffer, or at byte
    // 262144 of the heap buffer.
    return m_buffers[0] ? m_buffers[0] + m_bufferSize / 2 : nullptr;
}

// Must match GetTransferBuffer: when two halves alternate, a longer chunk would run into the other
// half's data.
std::size_t CiSCSI::bufferRoom() const {
    return m_buffers[1] ? m_bufferSize : m_bufferSize / 2;
}

// The buffer size is not checked here; the double-buffered read caps its chunks with bufferRoom.
// ReadData and WriteData load the size anew for each chunk, so a change can take effect in the
// middle of a transfer.
bool CiSCSI::SetTransferSize(std::int32_t bytes) {
    if (bytes < static_cast<std::int32_t>(kBlock) || bytes % static_cast<std::int32_t>(kBlock))
        return false;
    m_transferSize = bytes;
    return true;
}

// ---- opening -------------------------------------------------------------------------------

bool CiSCSI::Init() {
    SetStatus(ids::kStatusInaccessible);
    stopUsers();
    std::lock_guard lock(m_lock);
    m_transport.reset();
    const bool buffers = allocateBuffers();
    if (IsDummy()) {
        m_transport = std::make_unique<platform::hwlink::SimulatedScsiBoard>();
        SetStatus(ids::kStatusConnected);
        return true;
    }
    if (buffers && open()) {
        SetStatus(ids::kStatusConnected);
        return true;
    }
    // open() can fail after storing a transport, for example on an interface version that is not
    // accepted. Dropping it makes later block calls return kFailed instead of reaching a board
    // that was not fully brought up.
    m_transport.reset();
    ReportErrorId(ids::kScsiInit);
    return false;
}

// The steps build on each other: the inquiry confirms the right board before any command is
// written to it, and the information block is read only after initialisation. Init adds its
// general error to whichever one is reported here.
bool CiSCSI::open() {
    const auto code = platform::hwlink::parseScsiAddressCode(m_address);
    if (!code) {
        ReportErrorId(ids::kScsiAddress);
        return false;
    }
    m_addressCode = *code;
    auto transport = Environment().openBoard(m_addressCode);
    if (!transport) {
        ReportError(transport.error().message);
        ReportErrorId(transport.error().code == platform::hwlink::error::notConfigured
                          ? ids::kNoScsi
                          : ids::kNoIdentAspi);
        return false;
    }
    m_transport = std::move(*transport);
    if (!identifyBoard()) {
        ReportErrorId(ids::kNoHema);
        return false;
    }
    if (!initBoard()) {
        ReportErrorId(ids::kHcsInit);
        return false;
    }
    std::optional<platform::hwlink::BoardInformation> information;
    {
        // Enters the lock Init holds once more, keeping the rule for m_bounce. The bounce buffer
        // has its full size because Init calls open() only after allocateBuffers succeeded.
        std::lock_guard lock(m_lock);
        if (ReadBlock(0, kBlock, m_bounce.data()) == kSuccess)
            information = platform::hwlink::decodeBoardInformation(
                std::span<const std::byte>(m_bounce.data(), kBlock));
    }
    if (!information) {
        ReportErrorId(ids::kHcsStatus);
        return false;
    }
    m_information = *information;
    return platform::hwlink::isAcceptedInterfaceVersion(m_information.interfaceVersion);
}

bool CiSCSI::identifyBoard() {
    for (int attempt = 0; attempt < kIdentifyTries; ++attempt) {
        std::array<std::byte, platform::hwlink::kInquiryBytes> data{};
        const auto result = m_transport->inquiry(data, kInquiryTimeoutMs);
        // A check condition still counts as an answer, and the inquiry data then decides. An
        // answer that does not name the board gets one more try; any other failure ends the search
        // at once.
        const bool answered =
            result.ok() || (result.status == platform::hwlink::RequestStatus::error &&
                            result.targetStatus == platform::hwlink::kTargetCheckCondition);
        if (!answered)
            return false;
        if (platform::hwlink::inquiryNamesBoard(data))
            return true;
    }
    return false;
}

// A command is one block with payload size 0. True means that the transfer completed; no reply
// from the board is read.
bool CiSCSI::writeBoardCommand(std::int32_t command, std::int32_t argument) {
    const auto block = platform::hwlink::makeBoardCommand(command, argument);
    return WriteBlock(0, kBlock, block.data()) == kSuccess;
}

bool CiSCSI::initBoard() {
    using namespace platform::hwlink;
    // The handshake goes out twice, and && stops at the first failed write, so no initialise
    // command follows a failed handshake.
    return writeBoardCommand(board_command::handshake, kBoardHandshakeWord) &&
           writeBoardCommand(board_command::handshake, kBoardHandshakeWord) &&
           writeBoardCommand(board_command::initialiseFirst, kBoardInitialiseArgument) &&
           writeBoardCommand(board_command::initialiseSecond, kBoardInitialiseArgument);
}

bool CiSCSI::ResetBoard() {
    return writeBoardCommand(platform::hwlink::board_command::reset, 0);
}

std::string CiSCSI::GetBoardInfoText(int kind) const {
    if (IsDummy())
        return platform::hwlink::dummyBoardInfoText(kind);
    return platform::hwlink::boardInfoText(m_information, kind);
}

// ---- blocks --------------------------------------------------------------------------------

std::int32_t CiSCSI::WriteBlock(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                                const std::byte* buffer) {
    // Waiting ahead of the lock keeps the spin from holding up other threads, except for
    // WriteData's padded block, where the caller already has the lock.
    WaitMilliseconds(m_scsiDelayMs);
    std::lock_guard lock(m_lock);
    if (!m_transport || !buffer)
        return kFailed;
    return statusOf(m_transport->writeBlock(
        payloadBytes, std::span<const std::byte>(buffer, transferBytes), kRequestTimeoutMs));
}

std::int32_t CiSCSI::ReadBlock(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                               std::byte* buffer) {
    // No lock is taken here: ReadData and open() hold it around the call, while the
    // double-buffered read relies on there being one reading thread.
    WaitMilliseconds(m_scsiDelayMs);
    if (!m_transport || !buffer)
        return kFailed;
    return statusOf(m_transport->readBlock(
        payloadBytes, std::span<std::byte>(buffer, transferBytes), kRequestTimeoutMs));
}

std::int32_t CiSCSI::StartRead(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                               std::byte* buffer) {
    // Unlike ReadBlock this spends no delay. Once the read is under way, the buffer belongs to it
    // until waitRead returns.
    if (!m_transport || !buffer)
        return kFailed;
    return statusOf(
        m_transport->startRead(payloadBytes, std::span<std::byte>(buffer, transferBytes)));
}

namespace {
// One step of ReadData and WriteData: how many bytes move, and whether straight from or into
// the caller's buffer (else through the bounce buffer, padded to a whole block).
struct Chunk {
    std::size_t bytes;
    bool direct;
};

// Needs left > 0, which both loops ensure. With a transfer size of 266240, 600000 bytes go as
// 266240 and 266240; the 67520 left exceed 65536, so 131 whole blocks (67072) go direct, and the
// last 448 take the bounce buffer as one 512-byte block.
Chunk nextChunk(std::int64_t left, std::int64_t transferSize) {
    const auto n = static_cast<std::size_t>(left);
    if (left >= transferSize)
        return {static_cast<std::size_t>(transferSize), true};
    if (n >= CiSCSI::kBounceBytes)
        return {n / kBlock * kBlock, true};
    if (n % kBlock == 0)
        return {n, true};
    // n is below 65536 here, so even 65535 rounded up still fits the bounce buffer.
    return {n, false};
}
} // namespace

bool CiSCSI::ReadData(std::byte* buffer, std::int64_t byteCount) {
    std::lock_guard lock(m_lock);
    // A count of zero or less succeeds without a transfer.
    for (std::int64_t left = byteCount; left > 0;) {
        const Chunk chunk = nextChunk(left, m_transferSize.load());
        std::int32_t status = kFailed;
        if (chunk.direct) {
            status = ReadBlock(chunk.bytes, chunk.bytes, buffer);
        } else {
            if (m_bounce.size() < kBounceBytes)
                return false;
            status = ReadBlock(chunk.bytes, roundUpToBlock(chunk.bytes), m_bounce.data());
            // Copies only the meaningful bytes; the padding would run past the end of the caller's
            // buffer.
            if (status == kSuccess)
                std::memcpy(buffer, m_bounce.data(), chunk.bytes);
        }
        if (status != kSuccess)
            return false;
        buffer += chunk.bytes;
        left -= static_cast<std::int64_t>(chunk.bytes);
    }
    return true;
}

bool CiSCSI::WriteData(const std::byte* buffer, std::int64_t byteCount) {
    for (std::int64_t left = byteCount; left > 0;) {
        const Chunk chunk = nextChunk(left, m_transferSize.load());
        std::int32_t status = kFailed;
        if (chunk.direct) {
            status = WriteBlock(chunk.bytes, chunk.bytes, buffer);
        } else {
            // The bounce buffer is shared with reads: fill and send it under the link lock.
            std::lock_guard lock(m_lock);
            if (m_bounce.size() < kBounceBytes)
                return false;
            std::memcpy(m_bounce.data(), buffer, chunk.bytes);
            // Clears the padding so that the block carries no bytes of an earlier transfer: 64 of
            // them for a 448-byte rest.
            std::memset(m_bounce.data() + chunk.bytes, 0,
                        roundUpToBlock(chunk.bytes) - chunk.bytes);
            status = WriteBlock(chunk.bytes, roundUpToBlock(chunk.bytes), m_bounce.data());
        }
        if (status != kSuccess)
            return false;
        buffer += chunk.bytes;
        left -= static_cast<std::int64_t>(chunk.bytes);
    }
    return true;
}

// ---- double-buffered read ------------------------------------------------------------------

bool CiSCSI::startNextChunk() {
    // Stays 0 when nothing is left or the start fails, which makes the next NextDoubleBufferedRead
    // return false.
    m_readPending = 0;
    if (m_readRemaining <= 0)
        return true;
    // m_readRemaining counts a chunk until it has arrived. The room is a multiple of 512 in each
    // buffer layout, so padding a short last chunk cannot overrun the buffer.
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(
        {m_transferSize.load(), m_readRemaining, static_cast<std::int64_t>(bufferRoom())}));
    const std::int32_t status =
        StartRead(static_cast<std::uint32_t>(chunk),
                  roundUpToBlock(static_cast<std::size_t>(chunk)), GetTransferBuffer(m_readIndex));
    // Success is accepted beside pending, for a read that completes at once;
    // NextDoubleBufferedRead calls waitRead either way.
    if (status != kPending && status != kSuccess)
        return false;
    m_readPending = chunk;
    return true;
}

bool CiSCSI::StartDoubleBufferedRead(std::byte*& data, std::int64_t totalBytes,
                                     std::int32_t& chunkBytes) {
    m_readRemaining = totalBytes;
    m_readPending = 0;
    m_readIndex = 0;
    data = GetTransferBuffer(0);
    chunkBytes = static_cast<std::int32_t>(std::min<std::int64_t>(
        {m_transferSize.load(), totalBytes, static_cast<std::int64_t>(bufferRoom())}));
    if (chunkBytes > 0) {
        // The first chunk is read synchronously, so the caller has data on return while the second
        // is on its way. With two buffers, 600000 bytes arrive as 266240 in buffer 0, 266240 in
        // buffer 1 and 67520 in buffer 0, the last as a block of 67584.
        if (ReadBlock(static_cast<std::uint32_t>(chunkBytes),
                      roundUpToBlock(static_cast<std::size_t>(chunkBytes)), data) != kSuccess)
            return false;
        m_readRemaining -= chunkBytes;
    }
    m_readIndex = 1;
    return startNextChunk();
}

bool CiSCSI::NextDoubleBufferedRead(std::byte*& data, std::int32_t& chunkBytes) {
    data = nullptr;
    chunkBytes = 0;
    if (m_readPending == 0 || !m_transport)
        return false;
    if (!m_transport->waitRead(kRequestTimeoutMs).ok())
        return false;
    // The caller must be done with this chunk before its next call, which starts a read into the
    // same buffer.
    data = GetTransferBuffer(m_readIndex);
    chunkBytes = m_readPending;
    // Both updates come before startNextChunk, which takes the size and the target buffer of the
    // next read from them.
    m_readRemaining -= m_readPending;
    m_readIndex = 1 - m_readIndex;
    return startNextChunk();
}

} // namespace mavik
