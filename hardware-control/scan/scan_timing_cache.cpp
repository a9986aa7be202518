// The scan timing cache.
#include <hardware-control/scan/scan_timing_cache.h>

namespace mavik::scan {

// Keeps a single timing: a request with the inputs it was computed from returns it with computed
// false, other inputs replace it, and invalidation drops only the inputs to force a computation.
ScanTimingCache::Entry ScanTimingCache::Get(const ScanTimingInputs& inputs) {
    std::lock_guard lock(m_mutex);
    if (m_inputs && *m_inputs == inputs)
        return {m_timing, false};
    m_timing = ComputeScanTiming(inputs);
    m_inputs = inputs;
    ++m_computations;
    return {m_timing, true};
}

void ScanTimingCache::Invalidate() {
    std::lock_guard lock(m_mutex);
    m_inputs.reset();
}

std::uint64_t ScanTimingCache::Computations() const {
    std::lock_guard lock(m_mutex);
    return m_computations;
}

} // namespace mavik::scan
