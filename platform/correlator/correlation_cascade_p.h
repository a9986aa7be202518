// One multiple-tau cascade shared by the correlators of an engine run that bin alike: the
// photon events are binned and correlated once for all of their pairs.
#pragma once

#include <platform/correlator/multi_tau.h>
#include <platform/correlator/photon_events.h>
#include <platform/correlator/tick_divider.h>

#include <vector>

namespace platform::internal {

struct CorrelationCascade {
    TickDivider baseBin;
    MultiTauCorrelator::Shape shape;
    std::vector<MultiTauCorrelator::Pair> pairs;
    MultiTauCorrelator correlator;

    bool bins(std::uint64_t baseTicks, const MultiTauCorrelator::Shape& other) const {
        return baseBin.divisor() == baseTicks && shape == other &&
               pairs.size() < MultiTauCorrelator::kMaxPairs;
    }
    void feed(const PhotonEvents& events) {
        correlator.addPhotons(std::span(events.ticks).first(events.count),
                              std::span(events.inputs).first(events.count), baseBin);
    }
    void finishAt(std::uint64_t endTick) { correlator.finish(baseBin(endTick)); }
};

} // namespace platform::internal
