// Fuzz target: the signal processor's answer table, fed with any sequence of callers that
// allocate, give up and free tags and of answer records that arrive for any tag.
//
// Input: a list of operations, each a byte choosing it followed by its arguments. The table
// must keep its pending count, never write outside a caller's buffer and never write into a
// buffer after its caller gave up (the buffer is freed at once, so the sanitizer sees it).
#include "fuzz_check.h"

#include <hardware-control/dsp/dsp_answer_table.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using mavik::CDspAnswerTable;
using mavik::DspAnswerTicket;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool empty() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    mavik::DspCommand record() {
        std::array<std::byte, mavik::kDspRecordSize> bytes{};
        for (std::byte& b : bytes)
            b = static_cast<std::byte>(byte());
        return mavik::DspCommand::FromBytes(bytes);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A caller waiting for its answer, with the buffer it handed over.
struct Caller {
    DspAnswerTicket ticket;
    std::unique_ptr<std::byte[]> buffer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDspAnswerTable table;
    Input in(data, size);
    std::map<std::uint8_t, Caller> waiting; // by tag
    std::vector<DspAnswerTicket> finished;  // tickets whose use of the tag ended
    auto anyCaller = [&](std::uint8_t pick) {
        auto it = waiting.begin();
        std::advance(it, pick % waiting.size());
        return it;
    };
    auto finish = [&](std::map<std::uint8_t, Caller>::iterator it) {
        finished.push_back(it->second.ticket);
        waiting.erase(it); // frees the buffer: the table must not touch it any more
    };

    while (!in.empty()) {
        const std::uint8_t op = in.byte();
        switch (op % 6) {
        case 0: { // a caller asks with a buffer of 0..255 bytes
            const std::size_t room = in.byte();
            const std::uint32_t code = in.byte() % 4;
            auto buffer = std::make_unique<std::byte[]>(room);
            const DspAnswerTicket ticket = table.Allocate({buffer.get(), room}, code);
            if (!ticket) {
                FUZZ_CHECK(waiting.size() == CDspAnswerTable::kSlots - 1,
                           "no tag with " + std::to_string(waiting.size()) + " callers");
                break;
            }
            FUZZ_CHECK(waiting.count(ticket.tag) == 0,
                       "tag " + std::to_string(ticket.tag) + " handed out twice");
            waiting[ticket.tag] = Caller{ticket, std::move(buffer)};
            break;
        }
        case 1:   // a caller gives up
        case 2: { // or waits no time, then gives up
            if (waiting.empty())
                break;
            const auto it = anyCaller(in.byte());
            const bool answered = op % 6 == 1 ? table.Abandon(it->second.ticket)
                                              : table.WaitForAnswer(it->second.ticket, 0);
            FUZZ_CHECK(!answered, "a pending answer counted as complete");
            finish(it);
            break;
        }
        case 3: { // a command that was never sent
            if (waiting.empty())
                break;
            const auto it = anyCaller(in.byte());
            table.Free(it->second.ticket);
            finish(it);
            break;
        }
        case 4: { // an old ticket gives up or frees again: the tag's new caller keeps it
            if (finished.empty())
                break;
            const DspAnswerTicket& old = finished[in.byte() % finished.size()];
            if (in.byte() % 2)
                (void)table.Abandon(old);
            else
                table.Free(old);
            if (waiting.count(old.tag))
                FUZZ_CHECK(table.IsPending(old.tag), "an old ticket ended a new caller's wait");
            break;
        }
        case 5: { // an answer record arrives
            const mavik::DspCommand record = in.record();
            const auto outcome = table.TakeRecord(record);
            const auto it = waiting.find(static_cast<std::uint8_t>(record.GetTag()));
            if (outcome == CDspAnswerTable::RecordOutcome::completed) {
                FUZZ_CHECK(it != waiting.end(), "an answer completed for no caller");
                FUZZ_CHECK(!table.IsPending(it->first), "a completed tag is still pending");
                finish(it);
            } else if (outcome == CDspAnswerTable::RecordOutcome::partial) {
                FUZZ_CHECK(it != waiting.end(), "part of an answer taken for no caller");
            }
            break;
        }
        }
        FUZZ_CHECK(table.GetPendingCount() == static_cast<std::int32_t>(waiting.size()),
                   "pending count " + std::to_string(table.GetPendingCount()) + " with " +
                       std::to_string(waiting.size()) + " callers");
    }
    return 0;
}
