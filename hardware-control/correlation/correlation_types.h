// Small types of the correlation controller shared by its data path, its live display and its
// workers: the measurement states, a correlation's channel pair and the timing constants.
#pragma once

#include <hardware-control/core/roles/correlation_processor_role.h>

#include <cstdint>
#include <vector>

namespace mavik {

enum enumFcsState : std::int32_t {
    eFcsStateReady = 0,
    eFcsStateRunning = 1,
    eFcsStateWaiting = 2,
    eFcsStateMeasuring = 3,
    eFcsStateBleaching = 4,
    eFcsStateOverload = 5,
    eFcsStateOverTemperature = 6,
};

// Channels are the detector inputs 1 and 2; 0 means none. Channel A above 0 makes the
// correlation active: the cross-correlation of A and B when B is above 0, else the
// autocorrelation of A.
struct FcsCorrelationRecord {
    std::int32_t channelA = 0;
    std::int32_t channelB = 0;

    bool isActive() const { return channelA > 0; }
    bool isCross() const { return channelB > 0; }
};

using FcsCorrelationList = std::vector<FcsCorrelationRecord>;

inline constexpr double kFcsPulseDensityBinTime = 2e-4;
inline constexpr double kFcsDefaultCountRateBinTime = 1e-4;

} // namespace mavik
