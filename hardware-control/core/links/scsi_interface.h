// The SCSI board link: finds, identifies and initialises the scan-controller board and moves
// byte blocks to and from it, through page-locked transfer buffers.
#pragma once

#include <hardware-control/core/links/interfaces_ole.h>
#include <hardware-control/core/registry_settings.h>

#include <platform/hwlink/board_protocol.h>
#include <platform/hwlink/locked_buffer.h>
#include <platform/hwlink/scsi_board_transport.h>
#include <platform/sync/critical_section.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace mavik {

// Something that works on the link's transfer buffers and transport from threads of its own
// (the signal processor's transfer thread). The link stops its users before it lets the
// buffers or the transport go.
class IScsiLinkUser {
public:
    virtual ~IScsiLinkUser() = default;
    // Returns once no thread of the user touches the link any more.
    virtual void StopUsingLink() = 0;
};

// Block operations return the completion status of the last request (RequestStatus as a
// number): 1 is success, anything else failure. A block of `transferBytes` (a multiple of 512)
// moves, of which the board takes `payloadBytes` as meaningful.
//
// Chunking of ReadData and WriteData, for the n bytes still to move:
//   n >= transfer size       one transfer-size block
//   n >= 65536               n rounded down to a multiple of 512
//   n a multiple of 512      n
//   else                     n bytes through the bounce buffer, as a block of n rounded up
//
// Buffers: two page-locked buffers of 266240 bytes (transfer size 266240), one (transfer size
// 133120), or, when none can be locked, one heap buffer of 524288 bytes (transfer size 65536).
// A 65536-byte bounce buffer carries partial blocks and board commands.
//
// Lock: the link lock serialises writes and whole reads, so that a ReadData and a write never
// interleave; ReadBlock, StartRead and the double-buffered read take no lock and are meant for
// one reading thread. The bounce buffer is used only with the lock held. The buffers and the
// transport are released only under the lock and after every user has stopped.
//
// Open on Linux: the board is reached through LinkEnvironment::openBoard; a board that is not
// configured is reported as "No SCSI Adapter installed", one that does not open as "Unable to
// identify aspi manager", each after the transport's own message. In dummy mode the link
// works on a simulated board without opening anything.
class CiSCSI : public CInterfacesOle, public IBoardTexts {
public:
    static constexpr std::size_t kDriverBufferBytes = 266240;
    static constexpr std::size_t kHeapBufferBytes = 524288;
    static constexpr std::size_t kBounceBytes = 65536;
    static constexpr std::int32_t kDefaultTransferSize = 65536;
    static constexpr std::int32_t kRequestTimeoutMs = 20000;
    static constexpr std::int32_t kInquiryTimeoutMs = 4000;
    static constexpr double kDefaultScsiDelayMs = settings::kScsiDelayMs.doubleDefault;

    CiSCSI(std::shared_ptr<const LinkEnvironment> environment, const LinkRecord& record);
    ~CiSCSI() override;

    void ReadFieldsData() override;
    // Status "inaccessible", transfer buffers, then in dummy mode or after a successful Open
    // "connected"; otherwise "Cant initialize SCSI" and false.
    bool Init() override;

    std::int32_t WriteBlock(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                            const std::byte* buffer);
    std::int32_t ReadBlock(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                           std::byte* buffer);
    // Issues a read without waiting: 0 (pending) when it is under way.
    std::int32_t StartRead(std::uint32_t payloadBytes, std::uint32_t transferBytes,
                           std::byte* buffer);
    bool WriteData(const std::byte* buffer, std::int64_t byteCount);
    bool ReadData(std::byte* buffer, std::int64_t byteCount);

    // 0: the first buffer; 1: the second, or the second half of the only one.
    std::byte* GetTransferBuffer(int which) const;
    bool ResetBoard();
    // A read of `totalBytes` alternating between the transfer buffers, one chunk ahead.
    bool StartDoubleBufferedRead(std::byte*& data, std::int64_t totalBytes,
                                 std::int32_t& chunkBytes);
    bool NextDoubleBufferedRead(std::byte*& data, std::int32_t& chunkBytes);
    std::string GetBoardInfoText(int kind) const;
    std::string GetBoardText(std::int32_t index) override { return GetBoardInfoText(index); }
    // Users are stopped before every release of the buffers and the transport (a reboot of
    // the link, Init); a user removes itself before it goes away.
    void AddUser(IScsiLinkUser* user);
    void RemoveUser(IScsiLinkUser* user);

    // Accepts multiples of 512 from 512 up.
    bool SetTransferSize(std::int32_t bytes);

    std::int32_t GetTransferSize() const { return m_transferSize.load(); }
    std::int32_t GetBoardMemory() const { return m_boardMemoryMb; }
    std::size_t GetBufferSize() const { return m_bufferSize; }
    bool BuffersFromDriver() const { return m_fromDriver; }
    double GetScsiDelay() const { return m_scsiDelayMs; }
    const platform::hwlink::BoardInformation& GetBoardInformation() const { return m_information; }

    // Busy-waits `ms` milliseconds, for sub-millisecond gaps; below 0.001 ms returns at once.
    static void WaitMilliseconds(double ms);

protected:
    void ReleaseResources() override;

private:
    void apply(const LinkRecord& record);
    void readScsiDelay();
    bool open();
    bool identifyBoard();
    bool initBoard();
    bool allocateBuffers();
    void freeBuffers();
    bool writeBoardCommand(std::int32_t command, std::int32_t argument);
    // The room of one transfer buffer for the double-buffered read.
    std::size_t bufferRoom() const;
    bool startNextChunk();
    void stopUsers();

    std::uint32_t m_addressCode = 0;
    std::int32_t m_boardMemoryMb = 0;
    std::unique_ptr<platform::hwlink::ScsiBoardTransport> m_transport;
    std::array<platform::hwlink::LockedBuffer, 2> m_locked;
    std::vector<std::byte> m_heap;
    std::array<std::byte*, 2> m_buffers{};
    std::size_t m_bufferSize = 0;
    bool m_fromDriver = false;
    std::vector<std::byte> m_bounce; // guarded by m_lock
    std::atomic<std::int32_t> m_transferSize{kDefaultTransferSize};
    platform::CriticalSection m_lock;
    double m_scsiDelayMs = kDefaultScsiDelayMs;
    platform::hwlink::BoardInformation m_information;

    // The double-buffered read, used by one reading thread.
    int m_readIndex = 0;
    std::int64_t m_readRemaining = 0;
    std::int32_t m_readPending = 0;

    std::mutex m_usersMutex;
    std::vector<IScsiLinkUser*> m_users; // guarded by m_usersMutex
};

} // namespace mavik
