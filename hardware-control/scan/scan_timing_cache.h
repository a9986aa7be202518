// The scan timing of the last inputs it was asked for, computed again only when the inputs
// differ from those or the cache was invalidated.
#pragma once

#include <hardware-control/scan/scan_geometry.h>

#include <cstdint>
#include <mutex>
#include <optional>

namespace mavik::scan {

// Invariant: when m_inputs is set, m_timing is ComputeScanTiming(*m_inputs).
// Any thread; m_mutex guards every field.
class ScanTimingCache {
public:
    struct Entry {
        ScanTiming timing;
        bool computed = false; // by this call, for inputs new to the cache
    };
    Entry Get(const ScanTimingInputs& inputs);
    // The next Get computes, whatever its inputs.
    void Invalidate();
    // How often a timing was computed.
    std::uint64_t Computations() const;

private:
    mutable std::mutex m_mutex;
    std::optional<ScanTimingInputs> m_inputs;
    ScanTiming m_timing;
    std::uint64_t m_computations = 0;
};

} // namespace mavik::scan
