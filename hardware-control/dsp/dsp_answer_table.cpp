// The answer table: tags, callers' buffers and the reassembly of multi-record answers.
#include <hardware-control/dsp/dsp_answer_table.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace mavik {

namespace {
constexpr std::size_t kFirstRecordData = 24; // words 2-7
constexpr std::size_t kNextRecordData = 28;  // words 1-7
} // namespace

DspAnswerTicket CDspAnswerTable::Allocate(std::span<std::byte> buffer, std::uint32_t code) {
    std::lock_guard lock(m_mutex);
    Slot* chosen = nullptr;
    std::uint8_t tag = 0;
    for (State wanted : {State::free, State::abandoned}) {
        for (int t = 1; t < kSlots && !chosen; ++t) {
            if (m_slots[static_cast<std::size_t>(t)].state == wanted) {
                chosen = &m_slots[static_cast<std::size_t>(t)];
                tag = static_cast<std::uint8_t>(t);
            }
        }
        if (chosen)
            break;
    }
    if (!chosen)
        return {};
    if (!chosen->event)
        chosen->event = std::make_unique<platform::Event>(false, false);
    chosen->event->reset();
    chosen->state = State::pending;
    ++chosen->generation;
    chosen->code = code & 0x3FFu;
    chosen->buffer = buffer.data();
    chosen->room = buffer.size();
    chosen->remaining = 0;
    m_pending.fetch_add(1, std::memory_order_acq_rel);
    return {tag, chosen->generation, chosen->event.get()};
}

CDspAnswerTable::Slot* CDspAnswerTable::ownedSlot(const DspAnswerTicket& ticket) {
    if (!validTag(ticket.tag))
        return nullptr;
    Slot& slot = m_slots[ticket.tag];
    if (slot.generation != ticket.generation || slot.state != State::pending)
        return nullptr;
    return &slot;
}

void CDspAnswerTable::abandonLocked(Slot& slot) {
    slot.state = State::abandoned;
    slot.buffer = nullptr;
    slot.room = 0;
    m_pending.fetch_sub(1, std::memory_order_acq_rel);
}

bool CDspAnswerTable::Abandon(const DspAnswerTicket& ticket) {
    std::lock_guard lock(m_mutex);
    if (!validTag(ticket.tag))
        return false;
    Slot* slot = ownedSlot(ticket);
    if (!slot) {
        // This use of the slot ended before we got the lock, and only an answer ends it
        // besides this caller: the answer is in place (the tag may already serve another).
        return true;
    }
    abandonLocked(*slot);
    return false;
}

bool CDspAnswerTable::WaitForAnswer(const DspAnswerTicket& ticket, std::int64_t timeoutMs) {
    std::unique_lock lock(m_mutex);
    if (!validTag(ticket.tag))
        return false;
    const auto answered = [&] { return ownedSlot(ticket) == nullptr; };
    if (timeoutMs < 0)
        m_completed.wait(lock, answered);
    else
        m_completed.wait_for(lock, std::chrono::milliseconds(timeoutMs), answered);
    if (Slot* slot = ownedSlot(ticket)) {
        abandonLocked(*slot);
        return false;
    }
    return true;
}

void CDspAnswerTable::Free(const DspAnswerTicket& ticket) {
    std::lock_guard lock(m_mutex);
    Slot* slot = ownedSlot(ticket);
    if (!slot)
        return;
    slot->state = State::free;
    slot->buffer = nullptr;
    slot->room = 0;
    slot->remaining = 0;
    m_pending.fetch_sub(1, std::memory_order_acq_rel);
}

bool CDspAnswerTable::IsPending(std::uint32_t tag) const {
    std::lock_guard lock(m_mutex);
    return validTag(tag) && m_slots[tag].state == State::pending;
}

CDspAnswerTable::RecordOutcome CDspAnswerTable::TakeRecord(const DspCommand& record) {
    const std::uint32_t tag = record.GetTag();
    const bool first = record.GetSubcode() == 0;
    const auto* data = reinterpret_cast<const std::byte*>(record.args.data()) + (first ? 4 : 0);
    const std::size_t available = first ? kFirstRecordData : kNextRecordData;

    std::lock_guard lock(m_mutex);
    if (!validTag(tag))
        return RecordOutcome::wrongAnswer;
    Slot& slot = m_slots[tag];
    const auto bytesOf = [&](std::int64_t remaining) {
        return std::min<std::int64_t>(std::max<std::int64_t>(remaining, 0),
                                      static_cast<std::int64_t>(available));
    };

    if (slot.state == State::abandoned) {
        // The late answer of a caller who gave up: let it run out, then the slot is free again.
        if (first)
            slot.remaining = record.GetInt(1);
        slot.remaining -= bytesOf(slot.remaining);
        if (slot.remaining <= 0) {
            slot.state = State::free;
            slot.remaining = 0;
        }
        return RecordOutcome::wrongAnswer;
    }
    const std::uint32_t code = record.GetCode();
    if (slot.state != State::pending || (code != 0 && slot.code != 0 && code != slot.code))
        return RecordOutcome::wrongAnswer;

    if (first)
        slot.remaining = record.GetInt(1);
    const std::int64_t n = bytesOf(slot.remaining);
    const std::size_t copy = std::min(static_cast<std::size_t>(n), slot.room);
    if (copy > 0 && slot.buffer) {
        std::memcpy(slot.buffer, data, copy);
        slot.buffer += copy;
        slot.room -= copy;
    }
    slot.remaining -= n;
    if (slot.remaining > 0)
        return RecordOutcome::partial;

    slot.state = State::free;
    slot.remaining = 0;
    slot.buffer = nullptr;
    slot.room = 0;
    m_pending.fetch_sub(1, std::memory_order_acq_rel);
    slot.event->set();
    m_completed.notify_all();
    return RecordOutcome::completed;
}

} // namespace mavik
