// MavikScancontrol: the hardware program's scan controller: stopping and finishing a scan, the
// scanning and bleaching states, timings for a track of the current recording, scan-field
// sizes, triggers and the pinhole-adjustment check. The object has no current item.
//
// Waiting for a scan to end blocks the calling thread without running its event loop, on a
// clock that tests can replace.
#pragma once

#include <automation/object-model/hardware-objects/mavik_helpers.h>
#include <automation/object-model/hardware-objects/mavik_object.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class Clock;
}

namespace kyr7vba {

class MavikScancontrol : public CMavikObject<MavikScancontrol, CMavikScancontrol> {
public:
    MavikScancontrol() : CMavikObject("MavikScancontrol") {}
    static const platform::DispatchMap& dispatchMap();

    // The number of tracks of the current recording, against which track indexes are checked;
    // until one is given (or while it answers none) the track members answer 0 without a call.
    using TrackCount = std::function<std::optional<std::int32_t>()>;
    void SetTrackCount(TrackCount count) { m_trackCount = std::move(count); }
    std::optional<std::int32_t> CurrentTrackCount() const {
        return m_trackCount ? m_trackCount() : std::nullopt;
    }

private:
    TrackCount m_trackCount;
};

// Whether a scan or a bleach runs (the bleach asked only when no scan runs); FALSE unbound.
bool IsScanningOrBleaching(const CMavikScancontrol& scan);

// Waits until neither a scan nor a bleach runs: TRUE at once when none runs (nothing halted);
// otherwise halts first when `halt` is set, then polls every 10 ms for at least 8 seconds
// (`limitSeconds` when longer) and answers FALSE when the time ran out.
bool WaitForScanEnd(const CMavikScancontrol& scan, std::int16_t halt, std::int32_t limitSeconds,
                    platform::Clock& clock);
bool WaitForScanEnd(const CMavikScancontrol& scan, std::int16_t halt, std::int32_t limitSeconds);

} // namespace kyr7vba
