#include <data-server/correlation/jobs/fcs_operation_list.h>

#include <data-server/core/error_report.h>
#include <data-server/correlation/jobs/fcs_operation.h>

#include <new>

namespace ostra {

CFcsOperationList::~CFcsOperationList() {
    FinishAll();
}

bool CFcsOperationList::firstIsBusy() const {
    return !m_entries.empty() && m_entries.front()->IsBusy();
}

bool CFcsOperationList::Add(CFcsOperation* operation, bool* becameBusy, bool* becameIdle) {
    // Before the purge, so that a finished busy first entry still counts.
    const bool before = firstIsBusy();
    Purge();
    if (operation) {
        try {
            m_entries.reserve(m_entries.size() + 1);
        } catch (const std::bad_alloc&) {
            ReportLowMemory();
            return false;
        }
        operation->AddRef();
        m_entries.push_back(operation);
    }
    const bool after = firstIsBusy();
    if (becameBusy)
        *becameBusy = after && !before;
    if (becameIdle)
        *becameIdle = before && !after;
    return true;
}

std::int32_t CFcsOperationList::Purge() {
    std::vector<CFcsOperation*> finished;
    std::erase_if(m_entries, [&](CFcsOperation* operation) {
        if (!operation->IsFinished())
            return false;
        finished.push_back(operation);
        return true;
    });
    // Released after the list is consistent: a release may stop a thread for a while.
    for (CFcsOperation* operation : finished) {
        if (m_onFinished)
            m_onFinished(*operation);
        operation->Release();
    }
    return GetCount();
}

CFcsOperation* CFcsOperationList::GetFirst(bool* becameIdle) {
    if (becameIdle)
        Add(nullptr, nullptr, becameIdle);
    return m_entries.empty() ? nullptr : m_entries.front();
}

void CFcsOperationList::HandOverStillNeeded(CFcsOperationList& other) {
    std::vector<CFcsOperation*> kept;
    for (CFcsOperation* operation : m_entries) {
        if (!operation->IsFinished() && !operation->IsBusy() && other.Add(operation)) {
            operation->Release(); // the reference of this list; `other` holds its own
            continue;
        }
        kept.push_back(operation);
    }
    m_entries = std::move(kept);
}

void CFcsOperationList::FinishAll(std::int64_t timeoutMs) {
    // Taken out first: stopping serves the user-interface queue, whose work may come back here.
    std::vector<CFcsOperation*> entries;
    entries.swap(m_entries);
    // Nobody waits for what these jobs would ask now: each question gets its "No" at once,
    // also one already waiting behind the first job's stop.
    for (CFcsOperation* operation : entries)
        operation->DeclineQuestions();
    for (CFcsOperation* operation : entries) {
        StopServingUiQueue(*operation, timeoutMs);
        operation->Release();
    }
}

} // namespace ostra
