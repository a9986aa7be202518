// The correlation unit's light: laser lines and main shutters behind the lighting counts, and
// the camera mirror.
#include <hardware-control/correlation/fcs_lighting.h>

#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/switch_role.h>
#include <hardware-control/correlation/fcs_beam_path.h>

#include <cmath>
#include <string>
#include <vector>

namespace mavik {

namespace {

// Switches the laser lines and main shutters from two counters, and moves the camera mirror.
// RequestLighting and SetLightingDisabled change a counter and call switchLight only when that
// change turns the light on or off; an edit of the attenuator records goes through ReapplyLighting
// instead. switchLight drives applyLaserLines and applyMainShutters, which both hand over to
// applyCameraLighting while m_cameraMirrorIn is non-zero. The mirror position is therefore stored
// only after the mirror has moved, and it decides what the next switching does.
constexpr std::int32_t kFcsTrack = 5;
constexpr double kCameraPowerPercent = 10.0;

// A laser line (whole nm) and an attenuator record (metres) match within half a nanometre.
bool lineMatches(std::int32_t nanometres, double metres) {
    // For a line of 488 nm, a record of 4.884e-7 m is 0.4 nm away and matches; one of 4.886e-7 m
    // is 0.6 nm away and does not.
    return std::fabs(metres - nanometres * 1e-9) < 5e-10;
}

// visit(wavelength) for every line that reports its wavelength (nm).
template <class Visit>
void forEachLine(ILaserLinesRole& lines, Visit visit) {
    const std::int32_t count = lines.GetLineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t wavelength = 0;
        double power = 0.0;
        std::int16_t lineOn = 0;
        std::string laser;
        (void)lines.GetLineInfo(i, wavelength, power, lineOn, laser);
        // The result of GetLineInfo is not used; a line whose wavelength is still the preset 0 is
        // skipped.
        if (wavelength != 0) {
            visit(wavelength);
        }
    }
}

} // namespace

FcsLighting::FcsLighting(FcsControllerContext& context, FcsBeamPath& beamPath)
    : m_context(context), m_beamPath(beamPath), m_attenuators(context) {}

// ---- the attenuator records -------------------------------------------------------------------

void FcsLighting::PutAttenuatorCount(std::int32_t count) {
    if (m_attenuators.Resize(count)) {
        ReapplyLighting();
    }
}

double FcsLighting::GetAttenuatorValue(std::int32_t index, bool power) {
    return m_attenuators.Read<double>(
        index,
        power ? "Attenuator power request out of range"
              : "Attenuator wavelength request out of range",
        [power](const FcsAttenuatorRecord& r) { return power ? r.relativePower : r.wavelength; });
}

void FcsLighting::PutAttenuatorValue(std::int32_t index, bool power, double value) {
    // The conditional yields a reference to the chosen field, so one lambda writes either of them.
    // The light is switched again only if Write returns true.
    if (m_attenuators.Write(
            index,
            power ? "Set attenuator power out of range" : "Set attenuator wavelength out of range",
            [&](FcsAttenuatorRecord& r) { (power ? r.relativePower : r.wavelength) = value; })) {
        ReapplyLighting();
    }
}

std::int16_t FcsLighting::GetAttenuatorAqcuire(std::int32_t index) {
    return m_attenuators.Read<std::int16_t>(index, "Attenuator acquire request out of range",
                                            [](const FcsAttenuatorRecord& r) { return r.acquire; });
}

void FcsLighting::PutAttenuatorAqcuire(std::int32_t index, std::int16_t value) {
    if (m_attenuators.Write(index, "Set attenuator acquire out of range",
                            [&](FcsAttenuatorRecord& r) { r.acquire = value; })) {
        ReapplyLighting();
    }
}

bool FcsLighting::IsLineAcquired(double nanometres) {
    platform::CriticalSectionLock guard(m_context.Lock());
    // Records are compared in metres, so the argument is scaled by 1e-9. A matching record that is
    // not acquired does not end the search.
    for (const FcsAttenuatorRecord& record : m_attenuators.Records()) {
        if (record.acquire && std::fabs(record.wavelength - nanometres * 1e-9) < 5e-10) {
            return true;
        }
    }
    return false;
}

// ---- requests and vetoes ----------------------------------------------------------------------

void FcsLighting::switchLight(bool on, bool waitForPath) {
    // Switching on sets the lines and their attenuation before the main shutters; switching off
    // goes the other way round, shutters first.
    if (on) {
        // The result of the wait is not used: the light is switched on even if the path has not
        // become idle.
        if (waitForPath) {
            (void)m_beamPath.WaitLightPathIdle(3000);
        }
        (void)applyLaserLines(true);
        (void)applyMainShutters(true);
    } else {
        (void)applyMainShutters(false);
        (void)applyLaserLines(false);
    }
}

void FcsLighting::RequestLighting(bool on) {
    std::lock_guard guard(m_lightingLock);
    const std::int32_t before = m_lightRequests;
    m_lightRequests += on ? 1 : -1;
    // Under a veto the count still moves, so lifting the last veto finds the current number of
    // requests.
    if (m_lightDisables > 0) {
        return;
    }
    // Only the steps 0 to 1 and 1 to 0 switch. Two requests followed by two releases count 1, 2,
    // 1, 0 and switch at the first and the last call.
    if (on && before == 0) {
        switchLight(true, true);
    } else if (!on && before == 1) {
        switchLight(false, false);
    }
}

void FcsLighting::SetLightingDisabled(bool disabled) {
    std::lock_guard guard(m_lightingLock);
    const std::int32_t before = m_lightDisables;
    m_lightDisables += disabled ? 1 : -1;
    // Without a request the light is off already, so a veto changes only its count.
    if (m_lightRequests <= 0) {
        return;
    }
    // The first veto darkens. Lifting one relights when the count falls to 0 or below, so with two
    // vetoes the first lift (2 to 1) leaves the light off.
    if (disabled && before == 0) {
        switchLight(false, false);
    } else if (!disabled && before <= 1) {
        switchLight(true, true);
    }
}

void FcsLighting::ReapplyLighting() {
    std::lock_guard guard(m_lightingLock);
    // Applies the current records to a light that is already on, so it does not wait for the light
    // path. While the light is off nothing is done; the next switch on reads the records anyway.
    if (m_lightDisables <= 0 && m_lightRequests > 0) {
        switchLight(true, false);
    }
}

std::int32_t FcsLighting::LightingRequests() {
    std::lock_guard guard(m_lightingLock);
    return m_lightRequests;
}

std::int32_t FcsLighting::LightingDisables() {
    std::lock_guard guard(m_lightingLock);
    return m_lightDisables;
}

// ---- the devices ------------------------------------------------------------------------------

bool FcsLighting::applyLaserLines(bool on) {
    if (m_cameraMirrorIn.load()) {
        return applyCameraLighting(on);
    }
    DeviceHandle<ILaserLinesRole> lines =
        m_context.Devices().FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
    if (!lines) {
        return false;
    }
    // A copy, so the device calls below run without holding the controller's lock for the records.
    const std::vector<FcsAttenuatorRecord> attenuators = m_attenuators.Copy();
    forEachLine(*lines, [&](std::int32_t wavelength) {
        const FcsAttenuatorRecord* match = nullptr;
        // The first matching record decides, even if it is not acquired and a later one for the
        // same line is.
        for (const FcsAttenuatorRecord& record : attenuators) {
            if (lineMatches(wavelength, record.wavelength)) {
                match = &record;
                break;
            }
        }
        // A line without a record, or with one that is not acquired, is switched off explicitly,
        // so nothing stays lit from earlier records. A relative power of 0.25 becomes 25 percent.
        if (on && match && match->acquire) {
            lines->SetLineOn(kFcsTrack, wavelength, 1);
            (void)lines->SetLineAttenuation(kFcsTrack, wavelength, match->relativePower * 100.0);
        } else {
            lines->SetLineOn(kFcsTrack, wavelength, 0);
        }
    });
    if (DeviceHandle<ICorrelationProcessorRole> processor = m_context.Dsp();
        processor && processor->IsFcsMode()) {
        (void)processor->SetFcsPair(5, 1);
    }
    // True means that the laser lines were reachable, not that each setting was accepted.
    return true;
}

bool FcsLighting::applyCameraLighting(bool on) {
    DeviceHandle<ILaserLinesRole> lines =
        m_context.Devices().FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
    if (!lines) {
        return false;
    }
    // The attenuator records play no part here: each line that reports a wavelength is treated
    // alike, at the fixed camera power.
    forEachLine(*lines, [&](std::int32_t wavelength) {
        if (!on) {
            (void)lines->OpenMainShutter(wavelength, 0.0);
            return;
        }
        lines->SetLineOn(kFcsTrack, wavelength, 1);
        (void)lines->SetLineAttenuation(kFcsTrack, wavelength, kCameraPowerPercent);
        lines->SetLineOn(0, wavelength, 1);
        (void)lines->SetLineAttenuation(0, wavelength, kCameraPowerPercent);
        (void)lines->CloseMainShutter(wavelength, 2.0);
    });
    // A shutter that is not found is skipped without an error.
    for (const char* name : {"MainShutter1", "MainShutter2"}) {
        if (auto shutter = m_context.Named<ISwitchRole>(BootSlot::Switches, name)) {
            (void)shutter->SelectPosition(on ? 1 : 0);
        }
    }
    return true;
}

bool FcsLighting::applyMainShutters(bool on) {
    if (m_cameraMirrorIn.load()) {
        return applyCameraLighting(on);
    }
    // True once an acquired record lies strictly between 400 and 650 nm: 488 nm counts, 780 nm
    // does not.
    bool visible = false;
    {
        platform::CriticalSectionLock guard(m_context.Lock());
        for (const FcsAttenuatorRecord& record : m_attenuators.Records()) {
            visible = visible ||
                      (record.acquire && record.wavelength > 4e-7 && record.wavelength < 6.5e-7);
        }
    }
    // With only lines outside that range acquired, this shutter goes to position 0 even when the
    // light is switched on.
    if (auto shutter = m_context.Named<ISwitchRole>(BootSlot::Switches, "MainShutter1")) {
        (void)shutter->SelectPosition(on && visible ? 1 : 0);
    }
    // Goes to position 0 for on and off alike; applyCameraLighting is what puts this shutter to 1.
    if (auto shutter = m_context.Named<ISwitchRole>(BootSlot::Switches, "MainShutter2")) {
        (void)shutter->SelectPosition(0);
    }
    return true;
}

// ---- the camera mirror ------------------------------------------------------------------------

bool FcsLighting::SetCameraMirror(std::int16_t position) {
    DeviceHandle<ISwitchRole> mirror = m_context.Named<ISwitchRole>(BootSlot::Switches, "FCS_CMIR");
    if (!mirror) {
        m_context.ReportError("Camera mirror is inaccessible");
        return false;
    }
    // Any non-zero position drives the mirror to 1, while the value stored below is the one passed
    // in.
    if (!mirror->SelectPosition(position != 0 ? 1 : 0)) {
        return false;
    }
    // A failed move returns before this, so switching keeps following the last position the mirror
    // reached.
    m_cameraMirrorIn.store(position);
    return true;
}

bool FcsLighting::SwitchCameraMirror(std::int16_t position) {
    // The request is given back while m_cameraMirrorIn still holds the old position, so if it was
    // the last one, the camera lighting itself is switched off before the mirror leaves.
    if (position == 0) {
        RequestLighting(false);
        return SetCameraMirror(0);
    }
    const bool switched = SetCameraMirror(position);
    // A failed move takes no request, which keeps the count balanced for the caller.
    if (switched) {
        RequestLighting(true);
    }
    return switched;
}

} // namespace mavik
