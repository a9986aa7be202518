// The simulated signal processor behind the simulated scan-controller board.
#include <hardware-control/dsp/simulated_dsp_board.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace mavik {

namespace {
using platform::hwlink::RequestResult;
// The first record leaves the first four argument bytes out of the data copy, so it carries 24
// bytes where every following record carries 28 (4 + 24 = 28).
constexpr std::size_t kFirstData = 24;
constexpr std::size_t kNextData = 28;
// Processor ticks that pass per exchange.
constexpr std::uint32_t kTicksPerCycle = 1000;

// Tells a request block from a program chunk that happens to have the same size. The size check
// comes first so that the copy below has kDspBlockSize bytes to read. The bound on commandCount is
// what lets runRequestBlock index block.commands without a check of its own; a block with a count
// outside it is collected as program bytes instead.
bool looksLikeRequestBlock(const platform::hwlink::SimulatedScsiBoard::Request& request) {
    if (request.payloadBytes != kDspBlockSize || request.data.size() < kDspBlockSize)
        return false;
    DspRequestBlock block;
    std::memcpy(&block, request.data.data(), kDspBlockSize);
    return block.word4 == DspRequestBlock::kConstantWord4 && block.reserved[0] == 0 &&
           block.reserved[1] == 0 && block.reserved[2] == 0 && block.commandCount >= 0 &&
           block.commandCount <= kDspCommandsPerBlock;
}
} // namespace

// Puts the words one after another, four bytes each, in the order of the list: {205, 100, 100}
// becomes 12 bytes.
std::vector<std::byte> AnswerWords(std::initializer_list<std::uint32_t> words) {
    std::vector<std::byte> bytes(words.size() * 4);
    std::size_t i = 0;
    for (std::uint32_t w : words) {
        std::memcpy(bytes.data() + i, &w, 4);
        i += 4;
    }
    return bytes;
}

// An answer of 60 bytes becomes three records: 24 bytes in the first, 28 at position 1 and the
// last 8 at position 2. An empty answer still gives one record, with length 0, so the waiting
// caller hears of it.
std::vector<DspCommand> MakeAnswerRecords(std::uint32_t tag, std::uint32_t code,
                                          std::span<const std::byte> data) {
    std::vector<DspCommand> records;
    DspCommand first;
    first.SetTag(tag);
    first.SetCode(code);
    // This is the length of the whole answer, not this record's share, so the receiver knows from
    // the first record whether more must follow.
    first.SetInt(1, static_cast<std::int32_t>(data.size()));
    const std::size_t head = std::min(data.size(), kFirstData);
    if (head > 0) // an empty answer may come without any storage
        std::memcpy(reinterpret_cast<std::byte*>(first.args.data()) + 4, data.data(), head);
    records.push_back(first);
    std::size_t offset = head;
    // Answers of up to 24 bytes skip this loop. Positions start at 1 because the first record,
    // whose subcode is not set here, stands for the start of the data.
    for (std::uint32_t position = 1; offset < data.size(); ++position) {
        DspCommand next;
        next.SetTag(tag);
        next.SetCode(code);
        next.SetSubcode(position);
        const std::size_t n = std::min(data.size() - offset, kNextData);
        std::memcpy(next.args.data(), data.data() + offset, n);
        records.push_back(next);
        offset += n;
    }
    return records;
}

SimulatedDspBoard::SimulatedDspBoard() = default;

void SimulatedDspBoard::setResponder(std::uint32_t code, Responder responder) {
    std::lock_guard lock(mutex());
    // One responder is kept per code. setAnswer and setSilent also end up here, so the last of the
    // three calls for a code wins.
    m_responders[code] = std::move(responder);
}

void SimulatedDspBoard::setAnswer(std::uint32_t code, std::vector<std::byte> answer) {
    setResponder(code, [answer = std::move(answer)](const DspCommand&) { return answer; });
}

void SimulatedDspBoard::setSilent(std::uint32_t code) {
    // Nothing is returned rather than an empty vector, because an empty vector would still be sent
    // as an answer of length 0.
    setResponder(code, [](const DspCommand&) { return std::nullopt; });
}

void SimulatedDspBoard::setAnswerDelay(int cycles) {
    std::lock_guard lock(mutex());
    m_answerDelay = std::max(cycles, 0);
}

void SimulatedDspBoard::queueEvent(const DspEvent& event) {
    std::lock_guard lock(mutex());
    m_events.push_back(event);
}

void SimulatedDspBoard::raiseErrorKind(std::int32_t kind, int blocks) {
    std::lock_guard lock(mutex());
    // A second call replaces the kind and the number of blocks still to come; it does not add to
    // them.
    m_errorKind = kind;
    m_errorBlocks = blocks;
}

void SimulatedDspBoard::queuePixels(std::span<const std::byte> bytes) {
    std::lock_guard lock(mutex());
    m_pixels.insert(m_pixels.end(), bytes.begin(), bytes.end());
}

void SimulatedDspBoard::queuePixelsOnCommand(std::uint32_t code, std::vector<std::byte> frame) {
    std::lock_guard lock(mutex());
    m_framesOnCommand[code] = std::move(frame);
}

void SimulatedDspBoard::setPixelSource(PixelSource source) {
    std::lock_guard lock(mutex());
    m_pixelSource = std::move(source);
}

void SimulatedDspBoard::setUnitSize(std::int32_t bytes) {
    std::lock_guard lock(mutex());
    m_unitSize = bytes;
}

void SimulatedDspBoard::setStatusWords(std::int32_t status, std::int32_t secondStatus) {
    std::lock_guard lock(mutex());
    m_status = status;
    m_secondStatus = secondStatus;
}

void SimulatedDspBoard::setLoad(float load, std::int32_t userAdc) {
    std::lock_guard lock(mutex());
    m_load = load;
    m_userAdc = userAdc;
}

void SimulatedDspBoard::injectAnswerRecords(const std::vector<DspCommand>& records) {
    // These records go straight to the due queue, past the answer delay, and stand behind records
    // already due there.
    std::lock_guard lock(mutex());
    m_answerRecords.insert(m_answerRecords.end(), records.begin(), records.end());
}

std::vector<DspCommand> SimulatedDspBoard::commands() const {
    std::lock_guard lock(mutex());
    return m_commands;
}

std::vector<SimulatedDspBoard::RequestHeader> SimulatedDspBoard::requestHeaders() const {
    std::lock_guard lock(mutex());
    return m_headers;
}

std::vector<std::byte> SimulatedDspBoard::programBytes() const {
    std::lock_guard lock(mutex());
    return m_program;
}

std::size_t SimulatedDspBoard::waitingPixelBytes() const {
    std::lock_guard lock(mutex());
    return m_pixels.size();
}

RequestResult SimulatedDspBoard::onWrite(const Request& request) {
    if (platform::hwlink::parseBoardCommand(request.payloadBytes, request.data)) {
        const RequestResult result = SimulatedScsiBoard::onWrite(request);
        // A reset forgets the program, the prepared stream and the answers on their way.
        // Responders, queued pixels and events, the processor time and the recorded commands and
        // headers stay, so a test can set its knobs before the host resets the board.
        if (auto command = lastBoardCommand();
            command && command->command == platform::hwlink::board_command::reset) {
            m_program.clear();
            m_stream.clear();
            m_streamRead = 0;
            m_delayedAnswers.clear();
            m_answerRecords.clear();
        }
        return result;
    }
    if (looksLikeRequestBlock(request)) {
        DspRequestBlock block;
        std::memcpy(&block, request.data.data(), kDspBlockSize);
        runRequestBlock(block);
        return RequestResult::success();
    }
    m_program.insert(m_program.end(), request.data.begin(),
                     request.data.begin() + static_cast<std::ptrdiff_t>(request.payloadBytes));
    return RequestResult::success();
}

void SimulatedDspBoard::answer(const DspCommand& command) {
    // A command with tag 0 gets no answer, and its responder is not called either.
    if (command.GetTag() == 0)
        return;
    std::optional<std::vector<std::byte>> data = std::vector<std::byte>{};
    if (auto it = m_responders.find(command.GetCode()); it != m_responders.end())
        data = it->second(command);
    if (!data)
        return;
    // The records join the newest cycle's entry. runRequestBlock must have added that entry before
    // it calls this, since back() needs a queue that is not empty.
    for (const DspCommand& record : MakeAnswerRecords(command.GetTag(), command.GetCode(), *data))
        m_delayedAnswers.back().push_back(record);
}

void SimulatedDspBoard::runRequestBlock(const DspRequestBlock& block) {
    m_headers.push_back({block.bytesPerSet, block.sets, block.word2, block.commandCount});
    // Every request adds an entry, even one without commands, because the length of this queue
    // measures the delay. With a delay of 2, the answers of request 1 wait while the queue holds
    // one and then two entries, and become due when request 3 makes it three.
    m_delayedAnswers.emplace_back();
    for (int i = 0; i < block.commandCount; ++i) {
        const DspCommand& command = block.commands[static_cast<std::size_t>(i)];
        m_commands.push_back(command);
        if (auto it = m_framesOnCommand.find(command.GetCode()); it != m_framesOnCommand.end())
            m_pixels.insert(m_pixels.end(), it->second.begin(), it->second.end());
        answer(command);
    }
    // Answers of the cycles whose delay has run out become due now.
    while (static_cast<int>(m_delayedAnswers.size()) > m_answerDelay) {
        for (const DspCommand& record : m_delayedAnswers.front())
            m_answerRecords.push_back(record);
        // Several entries can leave in one request when the delay was lowered in between.
        m_delayedAnswers.pop_front();
    }

    // The source runs before the transfers are cut, so what it adds can leave with this request,
    // and the unit size it sets is the one these answer blocks report.
    if (m_pixelSource)
        m_pixelSource(m_pixels, m_unitSize);

    // Transfers not read by the host are dropped: each request starts a fresh stream.
    m_stream.clear();
    m_streamRead = 0;
    // At least one set is cut, so a request for no pixels still brings an answer block. Negative
    // sizes become 0 before the cast to an unsigned type could turn them into huge ones.
    const int sets = std::max(block.sets, 1);
    const auto perSet = static_cast<std::size_t>(std::max(block.bytesPerSet, 0));
    for (int s = 0; s < sets; ++s) {
        // A set keeps its full length even when pixels run short. With 1500 bytes waiting and two
        // sets of 1000, the first is full and the second holds 500 valid bytes and 500 zeros;
        // validBytes tells them apart.
        const std::size_t valid = std::min(perSet, m_pixels.size());
        const std::size_t start = m_stream.size();
        m_stream.resize(start + perSet + kDspBlockSize, std::byte{0});
        std::copy_n(m_pixels.begin(), valid, m_stream.begin() + static_cast<std::ptrdiff_t>(start));
        m_pixels.erase(m_pixels.begin(), m_pixels.begin() + static_cast<std::ptrdiff_t>(valid));
        // This comes after the erase because the block reports the pixels left behind as its queue
        // fill: 500 and then 0 in the example above.
        const DspAnswerBlock answerBlock = nextAnswerBlock(static_cast<std::int32_t>(valid));
        std::memcpy(m_stream.data() + start + perSet, &answerBlock, kDspBlockSize);
    }
}

// Each call uses up state: it advances the time, counts down the error blocks and removes the
// records it hands out. It must therefore run exactly once per set.
DspAnswerBlock SimulatedDspBoard::nextAnswerBlock(std::int32_t validBytes) {
    DspAnswerBlock block;
    m_time += kTicksPerCycle;
    block.status = m_status;
    block.secondStatus = m_secondStatus;
    block.load = m_load;
    block.userAdc = m_userAdc;
    block.unitSize = m_unitSize;
    block.validBytes = validBytes;
    block.processorTime = m_time;
    block.outputQueueFill = static_cast<std::int32_t>(m_pixels.size());
    if (m_errorBlocks > 0) {
        block.errorKind = m_errorKind;
        --m_errorBlocks;
    }
    int slot = 0;
    while (slot < kDspAnswerSlots && !m_answerRecords.empty()) {
        block.records[static_cast<std::size_t>(slot++)] = m_answerRecords.front();
        m_answerRecords.pop_front();
    }
    // The count is taken before events fill the remaining slots. With 20 slots, 25 due answers and
    // 3 events, the first block carries 20 answers and no event, the next one 5 answers and 3
    // events.
    block.answerCount = slot;
    while (slot < kDspAnswerSlots && !m_events.empty()) {
        block.records[static_cast<std::size_t>(slot++)] = m_events.front().ToRecord();
        m_events.pop_front();
    }
    block.eventCount = slot - block.answerCount;
    for (int u = 0; u < kDspUnitStamps; ++u)
        block.unitStamps[static_cast<std::size_t>(u)] = m_time + static_cast<std::uint64_t>(u);
    return block;
}

RequestResult SimulatedDspBoard::onRead(std::uint32_t payloadBytes, std::span<std::byte> transfer) {
    if (payloadBytes == 0)
        return SimulatedScsiBoard::onRead(payloadBytes, transfer);
    std::fill(transfer.begin(), transfer.end(), std::byte{0});
    // The read position is reset whenever the stream is replaced or cleared and grows by no more
    // than what is available, so this difference cannot wrap below zero.
    const std::size_t available = m_stream.size() - m_streamRead;
    const std::size_t n = std::min<std::size_t>({payloadBytes, available, transfer.size()});
    std::memcpy(transfer.data(), m_stream.data() + m_streamRead, n);
    m_streamRead += n;
    return RequestResult::success();
}

} // namespace mavik
