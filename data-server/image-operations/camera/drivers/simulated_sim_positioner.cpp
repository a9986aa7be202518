// The simulated SIM positioner.
#include <data-server/image-operations/camera/drivers/simulated_sim_positioner.h>

namespace ostra {

namespace code = sim_positioner_code;

// The outcome is stored in both directions, so a refused call on an open positioner leaves it
// closed. The kept calls and counters survive a reopening.
bool CSimulatedSimPositioner::Open() {
    std::lock_guard guard(m_lock);
    m_open = !m_refuseOpen;
    return m_open;
}

void CSimulatedSimPositioner::CloseDevice() {
    std::lock_guard guard(m_lock);
    m_open = false;
}

bool CSimulatedSimPositioner::IsOpen() const {
    std::lock_guard guard(m_lock);
    return m_open;
}

bool CSimulatedSimPositioner::MoveAndExpose(const SimMoveRecord& record) {
    std::lock_guard guard(m_lock);
    if (!m_open) {
        ++m_callsWhileClosed;
        return false;
    }
    // A refused move leaves neither a record nor a new busy count, so Calls() holds the accepted
    // moves alone.
    if (m_refuseMove)
        return false;
    m_calls.push_back({code::kMoveAndExpose, record});
    // The count is replaced, not added to: with 2 answers the questions after a move get true,
    // true, false, even if an earlier move was still running.
    m_busyLeft = m_busyAnswers;
    return true;
}

bool CSimulatedSimPositioner::SetOutput(std::uint32_t position) {
    std::lock_guard guard(m_lock);
    if (!m_open) {
        ++m_callsWhileClosed;
        return false;
    }
    m_calls.push_back({code::kSetOutput, {position, 0, 0}});
    return true;
}

bool CSimulatedSimPositioner::IsBusy() {
    std::lock_guard guard(m_lock);
    if (!m_open)
        return false; // a failed question counts as idle
    // Tested before the countdown, because -1 would otherwise be decremented and lose its meaning.
    if (m_busyLeft == kBusyForEver)
        return true;
    if (m_busyLeft == 0)
        return false;
    --m_busyLeft;
    return true;
}

bool CSimulatedSimPositioner::Stop() {
    std::lock_guard guard(m_lock);
    if (!m_open) {
        ++m_callsWhileClosed;
        return false;
    }
    m_calls.push_back({code::kStop, {}});
    // This ends even an endless busy state, but m_busyAnswers stays, so the next move is busy
    // again.
    m_busyLeft = 0;
    return true;
}

void CSimulatedSimPositioner::SetBusyAnswers(std::int32_t answers) {
    std::lock_guard guard(m_lock);
    m_busyAnswers = answers;
    // For ever takes effect at once, without a move; a finite number waits for the next accepted
    // move.
    if (answers == kBusyForEver)
        m_busyLeft = kBusyForEver;
}

void CSimulatedSimPositioner::SetRefuseOpen(bool refuse) {
    std::lock_guard guard(m_lock);
    m_refuseOpen = refuse;
}

void CSimulatedSimPositioner::SetRefuseMove(bool refuse) {
    std::lock_guard guard(m_lock);
    m_refuseMove = refuse;
}

std::vector<CSimulatedSimPositioner::Call> CSimulatedSimPositioner::Calls() const {
    std::lock_guard guard(m_lock);
    return m_calls;
}

std::int32_t CSimulatedSimPositioner::CallsWhileClosed() const {
    std::lock_guard guard(m_lock);
    return m_callsWhileClosed;
}

} // namespace ostra
