// A scan-controller board in memory, behind the same transport as the real one: it answers
// INQUIRY as the board does, takes the board commands (reset, handshake, initialisation),
// hands out its information block, and records every request so tests can check the sizes the
// link chose.
//
// Extending it (a signal-processor simulation, for instance): override onWrite to interpret
// written blocks, and queue answer blocks with queueAnswerBlock; reads with a payload hand them
// out in order. Both hooks run under the board's recursive lock, so they may call the public
// members.
//
// States: fresh --(reset)--> reset --(handshake twice, then -6 500, then -5 500)--> initialised;
// a reset from any state goes back to reset and drops queued answer blocks.
#pragma once

#include <platform/hwlink/board_protocol.h>
#include <platform/hwlink/scsi_board_transport.h>

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::hwlink {

class SimulatedScsiBoard : public ScsiBoardTransport {
public:
    enum class RequestKind { inquiry, read, write };
    struct Request {
        RequestKind kind;
        std::uint32_t payloadBytes = 0;
        std::uint32_t transferBytes = 0;
        std::vector<std::byte> data; // what was written; empty for reads and inquiries
    };

    // A board of kind XELB, firmware 1.033, an accepted interface version, 50/20 MHz clocks,
    // PAL version 3 and 10.0 MB/s.
    static BoardInformation defaultInformation();

    explicit SimulatedScsiBoard(std::size_t maxTransferBytes = 266240);

    // Knobs.
    void setVendor(std::string vendor);
    void setInformation(const BoardInformation& info);
    // The next `count` requests of any kind fail with this status and target status.
    void failNextRequests(int count, RequestStatus status = RequestStatus::error,
                          std::uint8_t targetStatus = 0);
    void queueAnswerBlock(std::vector<std::byte> block);

    // What happened.
    std::vector<Request> requests() const;
    void clearRequests();
    std::size_t queuedAnswerBlocks() const;
    bool isInitialised() const;
    int resetCount() const;
    std::optional<BoardCommand> lastBoardCommand() const;

    RequestResult inquiry(std::span<std::byte, kInquiryBytes> out, std::int32_t timeoutMs) override;
    RequestResult writeBlock(std::uint32_t payloadBytes, std::span<const std::byte> transfer,
                             std::int32_t timeoutMs) override;
    RequestResult readBlock(std::uint32_t payloadBytes, std::span<std::byte> transfer,
                            std::int32_t timeoutMs) override;
    RequestResult startRead(std::uint32_t payloadBytes, std::span<std::byte> transfer) override;
    RequestResult waitRead(std::int32_t timeoutMs) override;
    std::size_t maxTransferBytes() const override { return m_maxTransfer; }
    std::string description() const override { return "Simulated scan-controller board"; }

protected:
    // A written block, already recorded. The default takes the board commands and ignores
    // other data.
    virtual RequestResult onWrite(const Request& request);
    // Fills a read: payload 0 gives the information block, any other payload the next queued
    // answer block (cut or zero-padded to the transfer), or zeros when none is queued.
    virtual RequestResult onRead(std::uint32_t payloadBytes, std::span<std::byte> transfer);

    std::recursive_mutex& mutex() const { return m_mutex; }

private:
    // With the lock held: a scripted failure for this request, if one is due.
    std::optional<RequestResult> takeScriptedFailure();
    RequestResult takeBoardCommand(const BoardCommand& command);
    RequestResult readLocked(std::uint32_t payloadBytes, std::span<std::byte> transfer);

    mutable std::recursive_mutex m_mutex; // guards every member below
    const std::size_t m_maxTransfer;
    std::string m_vendor;
    BoardInformation m_information;
    std::deque<std::vector<std::byte>> m_answers;
    std::vector<Request> m_requests;
    int m_failures = 0;
    RequestStatus m_failureStatus = RequestStatus::error;
    std::uint8_t m_failureTarget = 0;
    int m_handshakes = 0;
    bool m_firstInitDone = false;
    bool m_initialised = false;
    int m_resets = 0;
    std::optional<BoardCommand> m_lastCommand;
    // The started read, completed in waitRead like the real driver does.
    bool m_readPending = false;
    std::uint32_t m_pendingPayload = 0;
    std::span<std::byte> m_pendingTransfer;
};

} // namespace platform::hwlink
