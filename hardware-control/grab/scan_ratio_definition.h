// The ratio part of a data channel: how a computed channel is formed from two others.
#pragma once

#include <cstdint>
#include <string>

namespace mavik {

struct ScanRatioDefinition {
    std::int32_t RatioType = 0; // 0 none (a plain channel), 1, 2 or 3
    double RatioConstant1 = 0.0;
    double RatioConstant2 = 0.0;
    double RatioConstant3 = 0.0;
    double RatioConstant4 = 0.0;
    std::string RatioChannel1;
    std::int32_t RatioTrack1 = 0;
    std::int32_t resolvedIndex1 = -1; // buffer index of source 1, filled by the users
    std::string RatioChannel2;
    std::int32_t RatioTrack2 = 0;
    std::int32_t resolvedIndex2 = -1;

    bool operator==(const ScanRatioDefinition&) const = default;
};

} // namespace mavik
