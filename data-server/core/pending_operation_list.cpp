// The pending-operation list of a recording document or a session.
#include <data-server/core/pending_operation_list.h>

#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/worker_thread.h>

#include <algorithm>
#include <chrono>
#include <new>

namespace ostra {

CPendingOperationList::CPendingOperationList(RemainingOperationsPrompt prompt)
    : m_prompt(std::move(prompt)) {}

CPendingOperationList::~CPendingOperationList() {
    m_prompt = nullptr; // no dialog runs from a destructor
    FinishAllHere();
}

bool CPendingOperationList::IsBusy() const {
    return !m_entries.empty() && m_entries.front()->m_busy.load();
}

bool CPendingOperationList::AddOperation(CSharedObjectThread* operation, bool* becameBusy,
                                         bool* becameIdle) {
    const bool wasBusy = IsBusy();
    PurgeEnded();
    bool added = true;
    if (operation) {
        try {
            m_entries.push_back(operation);
            operation->AddRef();
        } catch (const std::bad_alloc&) {
            ReportLowMemory();
            added = false;
        }
    }
    const bool busy = IsBusy();
    if (becameBusy)
        *becameBusy = busy && !wasBusy;
    if (becameIdle)
        *becameIdle = wasBusy && !busy;
    return added;
}

int CPendingOperationList::PurgeEnded() {
    for (;;) {
        const auto ended =
            std::find_if(m_entries.begin(), m_entries.end(),
                         [](const CSharedObjectThread* entry) { return entry->IsFinished(); });
        if (ended == m_entries.end())
            return GetCount();
        CSharedObjectThread* entry = *ended;
        m_entries.erase(ended);
        // Let go once it is off the list: its end work and a last release's destructor may
        // reach back into this list.
        letGo(*entry);
    }
}

CSharedObjectThread* CPendingOperationList::GetFirst(bool* becameIdle) {
    AddOperation(nullptr, nullptr, becameIdle);
    return m_entries.empty() ? nullptr : m_entries.front();
}

void CPendingOperationList::StopFirst() {
    if (!m_entries.empty())
        m_entries.front()->RequestStop();
}

void CPendingOperationList::FinishAll(CPendingOperationList* other) {
    if (other == this)
        other = nullptr;
    // A dialog runs the event loop, where more jobs may be queued here: they are finished too.
    while (!m_entries.empty()) {
        std::vector<CSharedObjectThread*> taken;
        taken.swap(m_entries);
        for (CSharedObjectThread* operation : taken)
            finish(*operation, other);
    }
}

void CPendingOperationList::finish(CSharedObjectThread& operation, CPendingOperationList* other) {
    if (!operation.m_noDialog.load()) {
        const bool staysHere = operation.m_finishWithDocument.load();
        if (other && !staysHere && other->AddOperation(&operation)) {
            operation.Release(); // the other list holds it now
            return;
        }
        if (!operation.IsFinished()) {
            // A document's list has no dialog of its own: it shows the session's.
            const RemainingOperationsPrompt& prompt =
                m_prompt || other == nullptr ? m_prompt : other->m_prompt;
            try {
                if (prompt)
                    (void)prompt(operation);
                else
                    (void)WaitWhileProgressing(operation, m_stallLimitMs);
            } catch (...) {
                ReportCaughtException();
            }
        }
    }
    // Also after OK, Cancel, a failed dialog or a stalled wait while the job still runs: the stop
    // is bounded.
    operation.StopAndExit(kStopTimeoutMs);
    letGo(operation);
}

void CPendingOperationList::letGo(CSharedObjectThread& operation) {
    if (operation.IsFinished())
        operation.DoEndWork();
    operation.Release();
}

bool CPendingOperationList::WaitWhileProgressing(CProgressThread& job, std::int64_t stallLimitMs) {
    constexpr std::int64_t kLookMs = 50;
    using Clock = std::chrono::steady_clock;
    double progress = job.GetProgress();
    Clock::time_point moved = Clock::now();
    while (!job.WaitUntilEnded(kLookMs)) {
        const double now = job.GetProgress();
        if (now != progress) {
            progress = now;
            moved = Clock::now();
        } else if (Clock::now() - moved > std::chrono::milliseconds(stallLimitMs)) {
            return false;
        }
    }
    return true;
}

} // namespace ostra
