// CFcsItemQueue: the finished curves of a correlation operation, handed from its worker to the
// views. The head's own item is the curve the operation is working on; the queue behind it holds
// the finished ones, oldest first.
//
// Threads: the worker pushes, the user-interface thread pops; both under one lock, so a push
// appends at the tail and a pop takes the head, and neither sees the other half done.
#pragma once

#include <data-server/core/ostra_export.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace ostra {

// One correlation curve of a document.
struct FcsItem {
    std::int32_t position = 0;
    std::int32_t kinetics = 0;
    std::int32_t repeat = 0;
    std::int32_t correlation = 0;
    std::int32_t dataSet = 0;

    friend bool operator==(const FcsItem&, const FcsItem&) = default;
};

class OSTRA_EXPORT CFcsItemQueue {
public:
    // The current item starts as every correlation of the first measurement point.
    static constexpr FcsItem kInitialCurrent{0, 0, 0, -1, 0};

    CFcsItemQueue() = default;
    CFcsItemQueue(const CFcsItemQueue&) = delete;
    CFcsItemQueue& operator=(const CFcsItemQueue&) = delete;

    // Empties the queue and sets the current item to zeros.
    void Init();
    // Appends a finished item; false when it cannot be stored (nothing is reported).
    bool Push(const FcsItem& item);
    // Appends several under one lock, all or (when memory runs out) none.
    bool Push(std::span<const FcsItem> items);
    // Takes the oldest finished item; false (and `item` untouched) when there is none.
    bool Pop(FcsItem& item);
    bool IsEmpty() const;

    FcsItem GetCurrent() const;
    void SetCurrent(const FcsItem& item);

private:
    void dropTaken();

    mutable std::mutex m_lock;
    FcsItem m_current = kInitialCurrent;
    // The finished items from m_head on; the ones before it are taken. A queue emptied starts
    // again at the front of its storage, which it keeps, so that a worker and a view passing
    // items along allocate nothing once the storage holds the most ever waiting.
    std::vector<FcsItem> m_finished;
    std::size_t m_head = 0;
};

} // namespace ostra
