// The table of commands whose answers callers are waiting for, and the reassembly of answer
// records into the callers' buffers.
#pragma once

#include <hardware-control/core/dsp_command.h>

#include <platform/sync/event.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

namespace mavik {

// What Allocate hands to a caller. The generation tells this caller's use of the slot apart
// from later uses of the same tag, so that a caller who gives up never frees somebody else's
// slot.
struct DspAnswerTicket {
    std::uint8_t tag = 0; // 0: no tag was free
    std::uint32_t generation = 0;
    platform::Event* event = nullptr; // auto reset; set when the answer is complete
    // No tag and nothing to wait for: the command was answered at once (simulated processor).
    bool done = false;

    explicit operator bool() const { return tag != 0; }
};

// Slots 1..49 (slot 0 is never used). Each slot is
//
//   free --Allocate--> pending --last record copied--> free           (caller woken)
//                      pending --Abandon (caller gave up)--> abandoned
//                      abandoned --last record of the late answer--> free
//                      abandoned --Allocate finds no free slot--> pending (reclaimed)
//
// Invariants:
//  1. m_pending == number of slots in state pending.
//  2. A slot's buffer is written only while it is pending, and never beyond the room the caller
//     gave; after Abandon or completion the table keeps no pointer into the caller's memory.
//  3. An abandoned slot is handed out again only when no slot is free, so a late answer for a
//     caller who timed out is dropped instead of landing in a new caller's buffer.
//
// Threads: every member takes the table's lock except GetPendingCount, which the transfer
// thread reads without it to choose its idle wait. Callers wait on the event outside the lock.
class CDspAnswerTable {
public:
    static constexpr int kSlots = kDspTagCount;

    enum class RecordOutcome {
        partial,     // data copied, more records to come
        completed,   // the answer is complete and the caller is woken
        wrongAnswer, // no caller waits for this tag (or for this command): dropped
    };

    CDspAnswerTable() = default;
    CDspAnswerTable(const CDspAnswerTable&) = delete;
    CDspAnswerTable& operator=(const CDspAnswerTable&) = delete;

    // The lowest free tag, its buffer (may be empty) and its event, reset. `code` is the
    // command's code: a record that carries another non-zero code is not taken as its answer.
    // An empty ticket when all 49 tags are pending.
    DspAnswerTicket Allocate(std::span<std::byte> buffer, std::uint32_t code = 0);
    // The caller gives up: true when the answer completed meanwhile (the caller may take it),
    // false when the slot was still pending and is now abandoned.
    bool Abandon(const DspAnswerTicket& ticket);
    // Waits until this caller's answer is complete (true) or the time-out passes; then the
    // slot is abandoned in the same step (false), so no answer can slip in between. Unlike a
    // wait on the slot's event, a new caller of the same tag cannot reset this wait away.
    bool WaitForAnswer(const DspAnswerTicket& ticket, std::int64_t timeoutMs);
    // Frees a tag that was never sent (a failed send); the slot becomes free at once.
    void Free(const DspAnswerTicket& ticket);

    bool IsPending(std::uint32_t tag) const;
    std::int32_t GetPendingCount() const { return m_pending.load(std::memory_order_acquire); }

    // Reassembles one answer record (its tag in word 0).
    RecordOutcome TakeRecord(const DspCommand& record);

private:
    enum class State : std::uint8_t { free, pending, abandoned };
    struct Slot {
        State state = State::free;
        std::uint32_t generation = 0;
        std::uint32_t code = 0;
        std::byte* buffer = nullptr; // next byte to fill
        std::size_t room = 0;        // bytes the caller's buffer still takes
        std::int64_t remaining = 0;  // answer bytes still to come
        std::unique_ptr<platform::Event> event;
    };

    // With the lock held.
    Slot* ownedSlot(const DspAnswerTicket& ticket);
    static bool validTag(std::uint32_t tag) { return tag >= 1 && tag < kSlots; }

    // With the lock held.
    void abandonLocked(Slot& slot);

    mutable std::mutex m_mutex;
    std::condition_variable m_completed;    // notified whenever an answer completes
    std::array<Slot, kSlots> m_slots{};     // guarded by m_mutex
    std::atomic<std::int32_t> m_pending{0}; // written under m_mutex
};

} // namespace mavik
