// CPendingOperationList: the background jobs that work on one recording document or one session,
// kept so that the owner can show that it is busy and so that closing the document or ending the
// session finishes every job first.
//
// Invariants (user-interface thread; the jobs change only their own flags and progress):
//  1. The list holds one reference for each of its entries.
//  2. The list is busy exactly when its first entry has the busy flag.
//  3. After FinishAll the list is empty; every entry it held was stopped with a bounded wait,
//     waited for while it made progress, or handed to the other list. No job is waited for
//     without a limit, and none is killed: a job that does not stop in time is reported and ends
//     by itself, holding its own reference.
//  4. A job the list lets go after its run ended has had its end work done.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

class CProgressThread;
class CSharedObjectThread;

class OSTRA_EXPORT CPendingOperationList {
public:
    static constexpr std::int64_t kStopTimeoutMs = 5000;
    // How long a job that is waited for without a dialog may go without progress before it is
    // stopped.
    static constexpr std::int64_t kStallLimitMs = 60000;

    // Shows the remaining-operations dialog for a job until it ends or the user cancels; true
    // when it ended with OK. Without one nobody can be asked: a job that asked for the dialog is
    // waited for (WaitWhileProgressing).
    using RemainingOperationsPrompt = std::function<bool(CSharedObjectThread&)>;

    // Waits until the job's run has ended, for as long as its progress moves on within
    // `stallLimitMs`; true when it ended, false when it stalled (it still runs then).
    static bool WaitWhileProgressing(CProgressThread& job,
                                     std::int64_t stallLimitMs = kStallLimitMs);

    explicit CPendingOperationList(RemainingOperationsPrompt prompt = {});
    // Finishes what is still listed as FinishAllHere does, without a dialog.
    ~CPendingOperationList();
    CPendingOperationList(const CPendingOperationList&) = delete;
    CPendingOperationList& operator=(const CPendingOperationList&) = delete;

    // Drops the ended entries, then appends `operation` (when given) with a reference of the
    // list's own. `becameBusy`/`becameIdle` (when asked for) tell whether the busy state changed.
    // False when the list cannot grow (reported as low memory; the caller keeps its reference).
    bool AddOperation(CSharedObjectThread* operation, bool* becameBusy = nullptr,
                      bool* becameIdle = nullptr);
    // Releases every entry whose run has ended, keeping the order of the others; the number left.
    int PurgeEnded();
    int GetCount() const { return int(m_entries.size()); }
    bool IsBusy() const;
    // The first entry after the ended ones were dropped (no reference added), or null.
    CSharedObjectThread* GetFirst(bool* becameIdle = nullptr);
    // Asks the first entry to stop.
    void StopFirst();

    // Empties the list in order: a job that asked for the dialog goes to `other` (when given)
    // and keeps running there, unless it is to be finished with this list's owner; every other
    // job is stopped (5000 ms) and released, the dialog (this list's, else the other's) shown
    // first (or, without one, the job waited for) for one that asked for it and stayed here.
    void FinishAll(CPendingOperationList* other);
    void FinishAllHere() { FinishAll(nullptr); }

    // Tests: the stall limit of the waits without a dialog.
    void SetStallLimit(std::int64_t milliseconds) { m_stallLimitMs = milliseconds; }

private:
    void finish(CSharedObjectThread& operation, CPendingOperationList* other);
    // Releases the list's reference of a job that leaves it, its end work done if it ended.
    static void letGo(CSharedObjectThread& operation);

    std::vector<CSharedObjectThread*> m_entries;
    RemainingOperationsPrompt m_prompt;
    std::int64_t m_stallLimitMs = kStallLimitMs;
};

} // namespace ostra
