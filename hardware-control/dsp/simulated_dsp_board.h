// A scan-controller board whose signal processor speaks the command protocol: it takes
// request blocks, runs their commands, and hands back transfers of pixel bytes and answer
// blocks with answers, events, queue fills and error kinds. Tests turn its knobs.
#pragma once

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/dsp/dsp_blocks.h>

#include <platform/hwlink/simulated_scsi_board.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

namespace mavik {

// What the board does with a written block:
//   board command (payload 0)            as the plain simulated board (reset, handshake ...)
//   2048 bytes with word 4 = 400 and
//     words 5-7 = 0                       a request block: its commands run, its transfers
//                                         are prepared for the following reads
//   anything else                         program bytes (collected since the last reset)
// Reads with a payload take the prepared transfers as one byte stream, so a transfer may be
// read in several chunks; reads beyond the stream give zeros.
//
// Answers: a command with a tag is answered by its code's responder (default: an answer of
// length 0); a responder that returns nothing leaves the command unanswered. Answer records
// carry the tag, the command code and their position; they appear in the answer block of the
// cycle `answerDelay` cycles later, first in line, 20 records per block at most, with the
// queued events behind them.
//
// Threads: every member takes the board's lock; the transport calls in from its threads.
class SimulatedDspBoard : public platform::hwlink::SimulatedScsiBoard {
public:
    using Responder = std::function<std::optional<std::vector<std::byte>>(const DspCommand&)>;
    // A scan that goes on producing: called with the board's lock held before each request
    // block's transfers are cut, with the pixel bytes waiting in board memory, to which it may
    // add, and the unit size the answer blocks report, which it may change.
    using PixelSource = std::function<void(std::deque<std::byte>& pixels, std::int32_t& unitSize)>;

    struct RequestHeader {
        std::int32_t bytesPerSet = 0;
        std::int32_t sets = 0;
        std::int32_t word2 = 0;
        std::int32_t commandCount = 0;
    };

    SimulatedDspBoard();

    // ---- knobs ----
    void setResponder(std::uint32_t code, Responder responder);
    void setAnswer(std::uint32_t code, std::vector<std::byte> answer);
    // Commands of this code get no answer.
    void setSilent(std::uint32_t code);
    void setAnswerDelay(int cycles);
    void queueEvent(const DspEvent& event);
    // The error kind of the next `blocks` answer blocks.
    void raiseErrorKind(std::int32_t kind, int blocks = 1);
    // Pixel bytes waiting in board memory, handed out as the host asks for them.
    void queuePixels(std::span<const std::byte> bytes);
    // Every command of `code` queues `frame` as pixels (a scan start that acquires one frame).
    void queuePixelsOnCommand(std::uint32_t code, std::vector<std::byte> frame);
    void setPixelSource(PixelSource source);
    void setUnitSize(std::int32_t bytes);
    void setStatusWords(std::int32_t status, std::int32_t secondStatus);
    void setLoad(float load, std::int32_t userAdc);
    // Records handed out in the next answer block as they stand (late or stray answers).
    void injectAnswerRecords(const std::vector<DspCommand>& records);

    // ---- what happened ----
    std::vector<DspCommand> commands() const;
    std::vector<RequestHeader> requestHeaders() const;
    std::vector<std::byte> programBytes() const;
    std::size_t waitingPixelBytes() const;

protected:
    platform::hwlink::RequestResult onWrite(const Request& request) override;
    platform::hwlink::RequestResult onRead(std::uint32_t payloadBytes,
                                           std::span<std::byte> transfer) override;

private:
    // With the lock held.
    void runRequestBlock(const DspRequestBlock& block);
    void answer(const DspCommand& command);
    DspAnswerBlock nextAnswerBlock(std::int32_t validBytes);

    // Guarded by the board's lock (mutex()).
    std::map<std::uint32_t, Responder> m_responders;
    int m_answerDelay = 0;
    std::deque<std::vector<DspCommand>> m_delayedAnswers; // per cycle still to wait
    std::deque<DspCommand> m_answerRecords;               // due, not yet handed out
    std::deque<DspEvent> m_events;
    std::int32_t m_errorKind = 0;
    int m_errorBlocks = 0;
    std::deque<std::byte> m_pixels;
    std::map<std::uint32_t, std::vector<std::byte>> m_framesOnCommand;
    PixelSource m_pixelSource;
    std::int32_t m_unitSize = 0;
    std::int32_t m_status = 0;
    std::int32_t m_secondStatus = 0;
    float m_load = 0.0f;
    std::int32_t m_userAdc = 0;
    std::uint32_t m_time = 0;
    std::vector<DspCommand> m_commands;
    std::vector<RequestHeader> m_headers;
    std::vector<std::byte> m_program;
    std::vector<std::byte> m_stream; // prepared transfers
    std::size_t m_streamRead = 0;
};

// Little-endian words as the processor answers them.
std::vector<std::byte> AnswerWords(std::initializer_list<std::uint32_t> words);

// Splits answer data into answer records for `tag` and `code` as the processor sends them.
std::vector<DspCommand> MakeAnswerRecords(std::uint32_t tag, std::uint32_t code,
                                          std::span<const std::byte> data);

} // namespace mavik
