// CFcsOperationList: the operations working on one correlation document (or, for operations
// handed over by closed documents, on the session), oldest first. The document counts as busy
// while its first operation carries the busy flag.
//
// Invariants (user-interface thread only; the operations change only their own flags):
//  1. The list holds one reference on each of its entries.
//  2. A purge drops exactly the finished entries and keeps the order of the others.
//  3. After FinishAll the list is empty; every entry was stopped with a bounded wait. None is
//     killed: one that did not end in time is reported and ends by itself, holding its own
//     reference.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace ostra {

class CFcsOperation;

class OSTRA_EXPORT CFcsOperationList {
public:
    static constexpr std::int64_t kStopTimeoutMs = 5000;

    CFcsOperationList() = default;
    // FinishAll.
    ~CFcsOperationList();
    CFcsOperationList(const CFcsOperationList&) = delete;
    CFcsOperationList& operator=(const CFcsOperationList&) = delete;

    // Purges the finished entries, then appends `operation` (when given) with a reference of the
    // list's own. `becameBusy`/`becameIdle` (when asked for) compare the first entry's busy flag
    // before the purge with the one after the append. False when the list cannot grow (reported
    // as low memory; the out-parameters are left untouched).
    bool Add(CFcsOperation* operation, bool* becameBusy = nullptr, bool* becameIdle = nullptr);
    // Releases every finished entry; the number left.
    std::int32_t Purge();
    // Called for each finished entry as a purge lets it go (the list's owner concludes what the
    // job did for it).
    void SetFinishedHandler(std::function<void(CFcsOperation&)> handler) {
        m_onFinished = std::move(handler);
    }
    // The first entry (no reference added), or null. With `becameIdle` the finished entries are
    // purged first and it tells whether that made the list idle.
    CFcsOperation* GetFirst(bool* becameIdle = nullptr);
    std::int32_t GetCount() const { return std::int32_t(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }

    // Moves the entries that are still needed once their document goes (unfinished jobs that do
    // not rebuild the document: saving, exporting, fitting) to `other`, keeping their order.
    void HandOverStillNeeded(CFcsOperationList& other);

    // Stops (at most `timeoutMs` each, handling the user-interface queue meanwhile when called
    // on its thread) and releases every entry in order; the list is empty after it. Questions
    // the entries ask from then on are answered "No" without a box.
    void FinishAll(std::int64_t timeoutMs = kStopTimeoutMs);
    void Clear() { FinishAll(); }

private:
    bool firstIsBusy() const;

    std::vector<CFcsOperation*> m_entries;
    std::function<void(CFcsOperation&)> m_onFinished;
};

} // namespace ostra
