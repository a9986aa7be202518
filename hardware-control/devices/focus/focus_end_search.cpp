// The focus item's side of the lower end search: background and waiting starts, abort,
// readiness and the ends found.
#include <hardware-control/devices/focus/focus.h>

#include <platform/automation/variant.h>

#include <string>

namespace mavik {

namespace {
// Finds the two travel ends of the focus, from the ends the command set already holds or by a new
// search. findEndStart hands the search to the worker thread, findEndWait runs it on the calling
// thread, and both skip it when the end is known. After a background start, FindEndReady tells
// whether the search is over and FindEndAbort stops it.
constexpr std::int32_t kEventEndFound = 2;
constexpr std::int32_t kEventStartRefused = 4;
} // namespace

bool CFocus::FindLowerEndPos(double& position) {
    if (!m_command || !m_command->IsLowerEndFound())
        return false;
    position = m_command->GetLowerEnd();
    return true;
}

bool CFocus::FindUpperEndPos(double& position) {
    if (!m_command || !m_command->IsUpperEndFound())
        return false;
    position = m_command->GetUpperEnd();
    return true;
}

bool CFocus::FindEndPos(double& position, bool lower) {
    if (!m_command)
        return false;
    if (!(lower ? FindLowerEndPos(position) : FindUpperEndPos(position))) {
        if (!m_command->FindEndPos(position, lower))
            return false;
    }
    // Stored and newly searched ends both arrive here unscaled: with a step size of 0.05, an end
    // of 2000 becomes 100.
    position *= m_stepSize;
    return true;
}

bool CFocus::findEndStart(bool lower) {
    double end = 0.0;
    if (lower ? FindLowerEndPos(end) : FindUpperEndPos(end)) {
        fireFocusEvent(kEventEndFound, platform::Variant(end));
        return true;
    }
    if (!m_command || fineZControlWithoutSection())
        return false;
    if (m_workerBusy.load()) {
        const std::int32_t running = m_workerOperation.load();
        std::string text = "an other focus thread is running";
        if (running == kOpFindLowerEnd && lower)
            text = "thread FindLowerEndPos already runs";
        else if (running == kOpFindUpperEnd && !lower)
            text = "thread FindUpperEndPos already runs";
        fireFocusEvent(kEventStartRefused, platform::Variant(text));
        return false;
    }
    // Both flags keep their state from an earlier search or abort, so they are reset before the
    // worker starts; otherwise FindEndReady could answer for the previous search.
    m_command->SetAbort(false);
    m_command->SetEndSearchFinished(false);
    return startWorker(lower ? kOpFindLowerEnd : kOpFindUpperEnd);
}

bool CFocus::findEndWait(double& position, bool lower) {
    if (lower ? FindLowerEndPos(position) : FindUpperEndPos(position))
        return true;
    if (!m_command || m_workerBusy.load())
        return false;
    runOperation(lower ? kOpFindLowerEnd : kOpFindUpperEnd);
    // runOperation drops the end it receives, so the result is read back from the command set.
    position = lower ? m_command->GetLowerEnd() : m_command->GetUpperEnd();
    return true;
}

void CFocus::FindEndAbort() {
    if (!m_command)
        return;
    (void)m_command->StopFoc();
    m_command->SetAbort(true);
}

bool CFocus::FindEndReady() {
    return m_command && m_command->IsEndSearchFinished();
}

} // namespace mavik
