// The simulated scan-controller board.
#include <platform/hwlink/simulated_scsi_board.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::hwlink {
namespace {

constexpr std::uint32_t kBoardKindXelb = 256;

} // namespace

BoardInformation SimulatedScsiBoard::defaultInformation() {
    BoardInformation info;
    info.firmwareVersion = 1033;
    info.flags = 0x0101;
    info.interfaceVersion = kInterfaceVersionA;
    info.hardware = kBoardKindXelb | (0u << 20) | (1u << 24) | (3u << 28);
    info.syncSpeed = 1000;
    return info;
}

SimulatedScsiBoard::SimulatedScsiBoard(std::size_t maxTransferBytes)
    : m_maxTransfer(maxTransferBytes), m_vendor(kBoardVendor), m_information(defaultInformation()) {
}

void SimulatedScsiBoard::setVendor(std::string vendor) {
    std::lock_guard lock(m_mutex);
    m_vendor = std::move(vendor);
}

void SimulatedScsiBoard::setInformation(const BoardInformation& info) {
    std::lock_guard lock(m_mutex);
    m_information = info;
}

void SimulatedScsiBoard::failNextRequests(int count, RequestStatus status,
                                          std::uint8_t targetStatus) {
    std::lock_guard lock(m_mutex);
    m_failures = count;
    m_failureStatus = status;
    m_failureTarget = targetStatus;
}

void SimulatedScsiBoard::queueAnswerBlock(std::vector<std::byte> block) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::move(block));
}

std::vector<SimulatedScsiBoard::Request> SimulatedScsiBoard::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void SimulatedScsiBoard::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::size_t SimulatedScsiBoard::queuedAnswerBlocks() const {
    std::lock_guard lock(m_mutex);
    return m_answers.size();
}

bool SimulatedScsiBoard::isInitialised() const {
    std::lock_guard lock(m_mutex);
    return m_initialised;
}

int SimulatedScsiBoard::resetCount() const {
    std::lock_guard lock(m_mutex);
    return m_resets;
}

std::optional<BoardCommand> SimulatedScsiBoard::lastBoardCommand() const {
    std::lock_guard lock(m_mutex);
    return m_lastCommand;
}

std::optional<RequestResult> SimulatedScsiBoard::takeScriptedFailure() {
    if (m_failures <= 0) {
        return std::nullopt;
    }
    --m_failures;
    return RequestResult{m_failureStatus, m_failureTarget, "scripted failure"};
}

RequestResult SimulatedScsiBoard::inquiry(std::span<std::byte, kInquiryBytes> out, std::int32_t) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(Request{RequestKind::inquiry, 0, kInquiryBytes, {}});
    const auto data = makeInquiryData(m_vendor, "XELB", "1033");
    std::copy(data.begin(), data.end(), out.begin());
    // A check condition still delivers the identification, as a board fresh from power-up does.
    if (std::optional<RequestResult> failure = takeScriptedFailure()) {
        return *failure;
    }
    return RequestResult::success();
}

RequestResult SimulatedScsiBoard::writeBlock(std::uint32_t payloadBytes,
                                             std::span<const std::byte> transfer, std::int32_t) {
    std::lock_guard lock(m_mutex);
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    m_requests.push_back(Request{RequestKind::write, payloadBytes,
                                 static_cast<std::uint32_t>(transfer.size()),
                                 std::vector<std::byte>(transfer.begin(), transfer.end())});
    if (std::optional<RequestResult> failure = takeScriptedFailure()) {
        return *failure;
    }
    return onWrite(m_requests.back());
}

RequestResult SimulatedScsiBoard::readBlock(std::uint32_t payloadBytes,
                                            std::span<std::byte> transfer, std::int32_t) {
    std::lock_guard lock(m_mutex);
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    return readLocked(payloadBytes, transfer);
}

RequestResult SimulatedScsiBoard::readLocked(std::uint32_t payloadBytes,
                                             std::span<std::byte> transfer) {
    m_requests.push_back(
        Request{RequestKind::read, payloadBytes, static_cast<std::uint32_t>(transfer.size()), {}});
    if (std::optional<RequestResult> failure = takeScriptedFailure()) {
        return *failure;
    }
    return onRead(payloadBytes, transfer);
}

RequestResult SimulatedScsiBoard::startRead(std::uint32_t payloadBytes,
                                            std::span<std::byte> transfer) {
    std::lock_guard lock(m_mutex);
    if (RequestResult shape = checkTransferShape(payloadBytes, transfer.size(), m_maxTransfer);
        !shape.ok()) {
        return shape;
    }
    if (m_readPending) {
        return RequestResult::failure("a started read is still outstanding");
    }
    m_readPending = true;
    m_pendingPayload = payloadBytes;
    m_pendingTransfer = transfer;
    return RequestResult{RequestStatus::pending, 0, {}};
}

RequestResult SimulatedScsiBoard::waitRead(std::int32_t) {
    std::lock_guard lock(m_mutex);
    if (!m_readPending) {
        return RequestResult::failure("no read was started");
    }
    m_readPending = false;
    return readLocked(m_pendingPayload, std::exchange(m_pendingTransfer, {}));
}

RequestResult SimulatedScsiBoard::onWrite(const Request& request) {
    if (std::optional<BoardCommand> command =
            parseBoardCommand(request.payloadBytes, request.data)) {
        return takeBoardCommand(*command);
    }
    return RequestResult::success();
}

RequestResult SimulatedScsiBoard::takeBoardCommand(const BoardCommand& command) {
    m_lastCommand = command;
    switch (command.command) {
    case board_command::reset:
        ++m_resets;
        m_handshakes = 0;
        m_firstInitDone = false;
        m_initialised = false;
        m_answers.clear();
        return RequestResult::success();
    case board_command::handshake:
        if (command.argument != kBoardHandshakeWord) {
            return RequestResult::failure(
                formatC("handshake word 0x%08x refused", static_cast<unsigned>(command.argument)));
        }
        ++m_handshakes;
        return RequestResult::success();
    case board_command::initialiseFirst:
        if (m_handshakes < 2 || command.argument != kBoardInitialiseArgument) {
            return RequestResult::failure("initialisation out of order");
        }
        m_firstInitDone = true;
        return RequestResult::success();
    case board_command::initialiseSecond:
        if (!m_firstInitDone || command.argument != kBoardInitialiseArgument) {
            return RequestResult::failure("initialisation out of order");
        }
        m_initialised = true;
        return RequestResult::success();
    default:
        return RequestResult::failure(formatC("unknown board command %d", command.command));
    }
}

RequestResult SimulatedScsiBoard::onRead(std::uint32_t payloadBytes,
                                         std::span<std::byte> transfer) {
    std::fill(transfer.begin(), transfer.end(), std::byte{0});
    if (payloadBytes == 0) {
        const BoardBlock block = encodeBoardInformation(m_information);
        std::copy_n(block.begin(), std::min(block.size(), transfer.size()), transfer.begin());
        return RequestResult::success();
    }
    if (!m_answers.empty()) {
        const std::vector<std::byte>& answer = m_answers.front();
        std::copy_n(answer.begin(), std::min(answer.size(), transfer.size()), transfer.begin());
        m_answers.pop_front();
    }
    return RequestResult::success();
}

} // namespace platform::hwlink
