// The signal processor's trigger table of a time series (ten entries: trigger inputs 1-4 at
// entries 0-3, the bleach-after-scan number at entry 8), built from the recording's start and
// stop events, the bleach track, the timers, the markers and the user-trigger switches; and the
// set and clear commands that bring the processor's copy from the cached table to a new one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace mavik::scan {

namespace trigger_bits {
inline constexpr std::int32_t kReport = 0x01;
inline constexpr std::int32_t kStart = 0x02;
inline constexpr std::int32_t kStop = 0x04;
inline constexpr std::int32_t kSetInterval = 0x08;
inline constexpr std::int32_t kBleach = 0x10;
inline constexpr std::int32_t kPulseOutputs = 0x20;
} // namespace trigger_bits

inline constexpr std::int32_t kTriggerInputs = 4;
inline constexpr std::size_t kTriggerEntries = 10;
inline constexpr std::size_t kBleachAfterScanEntry = 8;

struct TriggerEntry {
    std::int32_t flags = 0;
    float value = 0.0f;
    std::int32_t mask = 0; // trigger output lines
    std::int32_t integer = 0;
    bool operator==(const TriggerEntry&) const = default;
};
using TriggerTable = std::array<TriggerEntry, kTriggerEntries>;

struct TriggerTimer {
    std::int32_t input = 0;
    std::int32_t output = 0;
    float interval = 0.0f;
};
struct TriggerMarker {
    std::int32_t input = 0;
    std::int32_t output = 0;
};

struct TriggerTableInput {
    bool processorDriven = true;
    bool stopPending = false;
    std::int32_t startEvent = 0; // 3: on StartScanTriggerIn
    std::int32_t stopEvent = 0;  // 1: on StopScanTriggerIn
    std::int32_t startIn = 0;
    std::int32_t stopIn = 0;
    std::int32_t startOut = 0;
    std::int32_t stopOut = 0;
    bool bleachTrack = false; // a bleach mask is bound and a bleach track exists
    std::int32_t bleachIn = 0;
    std::int32_t bleachOut = 0;
    std::int32_t bleachAfterScan = -1; // -1: none
    std::vector<TriggerTimer> timers;
    std::vector<TriggerMarker> markers;
    bool markersActive = true; // not while the series ends
    std::array<bool, kTriggerInputs> userTrigger{};
};

// The mask bit of a trigger output line (1-based); 0 for lines outside 1-31.
std::int32_t TriggerLineMask(std::int32_t line);

TriggerTable BuildTriggerTable(const TriggerTableInput& input);

// One SetChannelSetup command: entry, flags, set (else clear), integer, value, mask.
struct TriggerTableCommand {
    std::int32_t entry = 0;
    std::int32_t flags = 0;
    bool set = true;
    std::int32_t integer = 0;
    float value = 0.0f;
    std::int32_t mask = 0;
    bool operator==(const TriggerTableCommand&) const = default;
};

std::vector<TriggerTableCommand> TriggerTableChanges(const TriggerTable& cached,
                                                     const TriggerTable& wanted);

} // namespace mavik::scan
