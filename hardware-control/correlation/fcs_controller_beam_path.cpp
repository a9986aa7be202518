// The correlation unit's beam path: pinholes, detector and channel filter sets, beam splitters,
// collimators, the laser lines and main shutters behind the lighting counts, the camera mirror,
// and the busy and health checks over these devices.
#include <hardware-control/correlation/fcs_controller.h>

#include <cmath>
#include <strings.h>

namespace mavik {

namespace {

// The track that the laser lines are switched on for the correlation light. The camera lighting
// uses it too, together with track 0.
constexpr std::int32_t kFcsTrack = 5;
// In percent, the unit SetLineAttenuation receives here. The attenuator records hold a fraction
// instead, which ApplyLaserLines multiplies by 100.
constexpr double kCameraPowerPercent = 10.0;

// Filter set names of detectors and channel filters are matched without regard to case, so "NFT1"
// and "nft1" are one set.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A laser line (whole nm) and an attenuator record (metres) match within half a nanometre.
bool lineMatches(std::int32_t nanometres, double metres) {
    // Rounding alone would make an exact comparison fail. For a 488 nm line a record of 488.4e-9 m
    // is 4e-10 away and matches, while 488.6e-9 m is 6e-10 away and does not.
    return std::fabs(metres - nanometres * 1e-9) < 5e-10;
}

// A copy of entry `index` of a list that `lock` guards; false outside the list.
template <class Record>
bool copyEntry(platform::CriticalSection& lock, const std::vector<Record>& list, std::int32_t index,
               Record& out) {
    // The entry is copied so that the caller can talk to the hardware without holding the lock; a
    // device call under it would block the other users of the lists.
    platform::CriticalSectionLock guard(lock);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return false;
    }
    out = list[static_cast<std::size_t>(index)];
    return true;
}

} // namespace

// There are two kinds of null: an index outside the list or a name that is no device name gives
// null silently, while a device name that leads to no pinhole is also reported. The name is filled
// in as soon as the record is found, so that callers can use it in their own messages.
DeviceHandle<IPinholeRole> CFcsController::findPinhole(std::int32_t index, std::string& name) {
    FcsDetectorRecord record;
    if (!copyEntry(m_lock, m_detectors, index, record)) {
        return nullptr;
    }
    name = record.pinholeName;
    if (!IsDeviceName(name)) {
        return nullptr;
    }
    DeviceHandle<IPinholeRole> pinhole = named<IPinholeRole>(BootSlot::Pinholes, name);
    if (!pinhole) {
        ReportErrorF("Pinhole %s is inaccessible", name.c_str());
    }
    return pinhole;
}

// Pushes the stored diameter and the three positions of one detector to its pinhole. True means
// that the pinhole was found; a value the device refuses is reported but does not change the
// result.
bool CFcsController::ApplyPinhole(std::int32_t index) {
    std::string name;
    DeviceHandle<IPinholeRole> pinhole = findPinhole(index, name);
    if (!pinhole) {
        return false;
    }
    FcsDetectorRecord record;
    // The record is read a second time because findPinhole gives back the name alone. The lock was
    // released in between, so the list may have become shorter and the index has to be checked
    // again.
    if (!copyEntry(m_lock, m_detectors, index, record)) {
        return false;
    }
    // Every step runs whatever the earlier ones gave.
    if (!pinhole->WriteDiameter(record.pinholeDiameter * 1e6)) {
        ReportErrorF("Pinhole %s can not set diameter to %.0lf \xC2\xB5m", name.c_str(),
                     record.pinholeDiameter * 1e6);
    }
    // The positions are stored as doubles but driven as whole steps; the cast cuts towards zero,
    // so 120.9 becomes 120.
    const auto x = static_cast<std::int32_t>(record.pinholeX);
    const auto y = static_cast<std::int32_t>(record.pinholeY);
    const auto z = static_cast<std::int32_t>(record.pinholeZ);
    if (!pinhole->WriteXValue(x)) {
        ReportErrorF("Pinhole %s can not set position X to %ld", name.c_str(), long{x});
    }
    if (!pinhole->WriteYValue(y)) {
        ReportErrorF("Pinhole %s can not set position Y to %ld", name.c_str(), long{y});
    }
    if (!pinhole->WriteZValue(z)) {
        ReportErrorF("Pinhole %s can not set position Z to %ld", name.c_str(), long{z});
    }
    return true;
}

// Moves a single axis to a given value without touching the stored record, so a later ApplyPinhole
// brings the stored position back. Here 0, 1 and 2 are X, Y and Z and anything else is the
// diameter. The automation table numbers its pinhole fields differently, with 0 for the diameter
// and 1 to 3 for the axes, so the two numbers must not be mixed.
bool CFcsController::MovePinholeAxis(std::int32_t index, std::int32_t kind, double value) {
    std::string name;
    DeviceHandle<IPinholeRole> pinhole = findPinhole(index, name);
    if (!pinhole) {
        return false;
    }
    const auto steps = static_cast<std::int32_t>(value);
    switch (kind) {
    case 0:
        if (!pinhole->WriteXValue(steps)) {
            ReportErrorF("Pinhole %s can not set position X to %ld", name.c_str(), long{steps});
        }
        break;
    case 1:
        if (!pinhole->WriteYValue(steps)) {
            ReportErrorF("Pinhole %s can not set position Y to %ld", name.c_str(), long{steps});
        }
        break;
    case 2:
        if (!pinhole->WriteZValue(steps)) {
            ReportErrorF("Pinhole %s can not set position Z to %ld", name.c_str(), long{steps});
        }
        break;
    default:
        // The diameter comes in metres and the device takes micrometres: 50e-6 becomes 50. It uses
        // the unrounded value, because the step count above would be 0 for such a number.
        if (!pinhole->WriteDiameter(value * 1e6)) {
            ReportErrorF("Pinhole %s can not set diameter to %.0lf \xC2\xB5m", name.c_str(),
                         value * 1e6);
        }
        break;
    }
    return true;
}

// Brings the filter set of one detector to its filter, or to the block position when the channel
// that uses the set is switched off. The light is held off during the change.
bool CFcsController::ApplyDetectorFilter(std::int32_t index) {
    FcsDetectorRecord record;
    std::int32_t channel = -1;
    bool block = false;
    {
        // The detector and its channel filter are read under one lock, so that the two belong to
        // the same state of the lists.
        platform::CriticalSectionLock guard(m_lock);
        if (index < 0 || static_cast<std::size_t>(index) >= m_detectors.size()) {
            return false;
        }
        record = m_detectors[static_cast<std::size_t>(index)];
        // The first channel filter with the same set name decides. Without one, channel stays -1
        // and block stays false: the filter is selected and there is no blocked mark to keep up to
        // date.
        for (std::size_t i = 0; i < m_channelFilters.size(); ++i) {
            if (equalsIgnoringCase(m_channelFilters[i].filterSetName, record.filterSetName)) {
                channel = static_cast<std::int32_t>(i);
                block = !m_channelFilters[i].inUse;
                break;
            }
        }
    }
    if (!IsDeviceName(record.filterName)) {
        return false;
    }
    DeviceHandle<IFilterSetRole> set =
        named<IFilterSetRole>(BootSlot::FilterSets, record.filterSetName);
    if (!set) {
        ReportErrorF("Filterset %s is inaccessible", record.filterSetName.c_str());
        return false;
    }
    // The index was found under an earlier lock and the list may have shrunk since, so it is
    // checked again before the write.
    const auto markBlocked = [&](bool blocked) {
        platform::CriticalSectionLock guard(m_lock);
        if (channel >= 0 && static_cast<std::size_t>(channel) < m_channelFilters.size()) {
            m_channelFilters[static_cast<std::size_t>(channel)].blocked = blocked;
        }
    };
    // From here on there must be no early return. The disable is counted, and leaving without the
    // matching call at the end would keep the light off for good.
    SetLightingDisabled(true);
    bool result = true;
    if (block) {
        if (!set->SelectBlockPosition()) {
            ReportErrorF("Filterset %s can not move to block position",
                         record.filterSetName.c_str());
        }
        markBlocked(true);
    } else if (!set->SelectFilterfromName(record.filterName)) {
        ReportErrorF("Filterset %s has no filter %s", record.filterSetName.c_str(),
                     record.filterName.c_str());
        result = false;
    } else {
        markBlocked(false);
    }
    // Releases the hold. If light is still requested and no other hold remains, this switches it
    // on again, after a wait for the light path that includes the filter set just moved.
    SetLightingDisabled(false);
    return result;
}

// Brings the filter sets of the channels in line with their inUse flags. A set that cannot be
// found is skipped, but a filter that cannot be selected ends the walk, and the entries after it
// are not driven.
bool CFcsController::ApplyChannelFilters() {
    std::size_t count = 0;
    {
        platform::CriticalSectionLock guard(m_lock);
        count = m_channelFilters.size();
    }
    for (std::size_t i = 0; i < count; ++i) {
        FcsChannelFilterRecord record;
        // Blocking is the default: a set that no detector names, or whose detector has no usable
        // filter name, goes to the block position even when the channel is in use.
        bool block = true;
        std::string filterName;
        {
            platform::CriticalSectionLock guard(m_lock);
            // The count was taken before the loop and the lock is released in each pass, so the
            // list may have become shorter.
            if (i >= m_channelFilters.size()) {
                break;
            }
            record = m_channelFilters[i];
            // The two flags are opposites when the set already stands right: in use and not
            // blocked, or unused and blocked. Equal flags call for a move. With both true the
            // filter is selected and blocked becomes false, so the next call passes over this
            // entry.
            if (record.inUse != record.blocked) {
                continue; // only a change of state is driven
            }
            for (const FcsDetectorRecord& detector : m_detectors) {
                if (equalsIgnoringCase(detector.filterSetName, record.filterSetName)) {
                    if (IsDeviceName(detector.filterName)) {
                        block = !record.inUse;
                        filterName = detector.filterName;
                    }
                    break;
                }
            }
        }
        DeviceHandle<IFilterSetRole> set =
            named<IFilterSetRole>(BootSlot::FilterSets, record.filterSetName);
        if (!set) {
            continue;
        }
        const auto mark = [&](bool blocked) {
            platform::CriticalSectionLock guard(m_lock);
            if (i < m_channelFilters.size()) {
                m_channelFilters[i].blocked = blocked;
            }
        };
        if (block) {
            if (!set->SelectBlockPosition()) {
                ReportErrorF("Filterset %s can not move to block position",
                             record.filterSetName.c_str());
            }
            mark(true);
        } else if (!set->SelectFilterfromName(filterName)) {
            ReportErrorF("Filterset %s has no filter %s", record.filterSetName.c_str(),
                         filterName.c_str());
            return false;
        } else {
            mark(false);
        }
    }
    return true;
}

// Selects the splitter of one entry with the light held off, as ApplyDetectorFilter does. The
// checks come before the hold, so their early returns leave the count of holds alone.
bool CFcsController::ApplyBeamSplitter(std::int32_t index) {
    FcsBeamSplitterRecord record;
    if (!copyEntry(m_lock, m_beamSplitters, index, record)) {
        return false;
    }
    if (!IsDeviceName(record.filterName)) {
        return false;
    }
    DeviceHandle<IFilterSetRole> set =
        named<IFilterSetRole>(BootSlot::FilterSets, record.filterSetName);
    if (!set) {
        ReportErrorF("Beam splitter %s is inaccessible", record.filterSetName.c_str());
        return false;
    }
    SetLightingDisabled(true);
    const bool selected = set->SelectFilterfromName(record.filterName);
    if (!selected) {
        ReportErrorF("Beam splitter %s has no splitter %s", record.filterSetName.c_str(),
                     record.filterName.c_str());
    }
    SetLightingDisabled(false);
    return selected;
}

// Moves one collimator to its stored position. Unlike the filter changes, this does not hold the
// light off.
bool CFcsController::ApplyCollimator(std::int32_t index) {
    FcsCollimatorRecord record;
    if (!copyEntry(m_lock, m_collimators, index, record)) {
        return false;
    }
    if (!IsDeviceName(record.name)) {
        return false;
    }
    DeviceHandle<ICollimatorRole> collimator =
        named<ICollimatorRole>(BootSlot::Collimators, record.name);
    if (!collimator) {
        ReportErrorF("Collimator %s is inaccessible", record.name.c_str());
        return false;
    }
    // The returned flag is taken as whether the position was accepted.
    if (!collimator->_GetbValue(record.position)) {
        ReportErrorF("Can not set Collimator %s to position %ld", record.name.c_str(),
                     long{record.position});
        return false;
    }
    return true;
}

// ---- lighting ---------------------------------------------------------------------------------

void CFcsController::switchLight(bool on, bool waitForPath) {
    // The order is mirrored: going on, the lines are set before the shutters, and going off, the
    // shutters are switched before the lines. That way the lines are not changed behind a shutter
    // that is already open for them. Callers hold m_lightingLock.
    if (on) {
        if (waitForPath) {
            (void)WaitLightPathIdle(3000);
        }
        (void)ApplyLaserLines(true);
        (void)ApplyMainShutters(true);
    } else {
        (void)ApplyMainShutters(false);
        (void)ApplyLaserLines(false);
    }
}

// Requests are counted, so users of the light can overlap. The first request (0 to 1) switches it
// on, a second (1 to 2) changes nothing, and only the release that goes from 1 to 0 switches it
// off. Each request needs its release.
void CFcsController::RequestLighting(bool on) {
    std::lock_guard guard(m_lightingLock);
    const std::int32_t before = m_lightRequests;
    m_lightRequests += on ? 1 : -1;
    // While a hold is active only the count changes. The light then follows when the last hold is
    // released, as SetLightingDisabled looks at the count.
    if (m_lightDisables > 0) {
        return;
    }
    if (on && before == 0) {
        switchLight(true, true);
    } else if (!on && before == 1) {
        switchLight(false, false);
    }
}

// Counts holds that override the requests. With one request open, the first hold (0 to 1) puts the
// light out, a nested one (1 to 2) does nothing, going back to 1 does nothing, and going back to 0
// lights it again. Without a request only the count is kept.
void CFcsController::SetLightingDisabled(bool disabled) {
    std::lock_guard guard(m_lightingLock);
    const std::int32_t before = m_lightDisables;
    m_lightDisables += disabled ? 1 : -1;
    if (m_lightRequests <= 0) {
        return;
    }
    if (disabled && before == 0) {
        switchLight(false, false);
    } else if (!disabled && before <= 1) {
        switchLight(true, true);
    }
}

// Sends changed settings to light that is on already, hence without waiting for the path. When the
// light is off nothing needs doing, because the next switching on reads the records afresh.
void CFcsController::ReapplyLighting() {
    std::lock_guard guard(m_lightingLock);
    if (m_lightDisables <= 0 && m_lightRequests > 0) {
        switchLight(true, false);
    }
}

// Goes through the lines the device offers, not through the records, so that a line without an
// acquiring record is switched off as well. True means that the laser lines were found; it does
// not vouch for each single setting.
bool CFcsController::ApplyLaserLines(bool on) {
    // With the camera mirror in, the attenuator records do not apply. ApplyMainShutters makes the
    // same turn, so both steps of switchLight end up in ApplyCameraLighting.
    if (m_cameraMirrorIn.load()) {
        return ApplyCameraLighting(on);
    }
    DeviceHandle<ILaserLinesRole> lines =
        m_services.devices->FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
    if (!lines) {
        return false;
    }
    std::vector<FcsAttenuatorRecord> attenuators;
    {
        platform::CriticalSectionLock guard(m_lock);
        attenuators = m_attenuators;
    }
    const std::int32_t count = lines->GetLineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t wavelength = 0;
        double power = 0.0;
        std::int16_t lineOn = 0;
        std::string laser;
        (void)lines->GetLineInfo(i, wavelength, power, lineOn, laser);
        if (wavelength == 0) {
            continue; // the line did not report
        }
        // Points into the local copy, which stays unchanged for the whole loop. The first record
        // that fits the line wins, even if a later one for the same line is set to acquire.
        const FcsAttenuatorRecord* match = nullptr;
        for (const FcsAttenuatorRecord& record : attenuators) {
            if (lineMatches(wavelength, record.wavelength)) {
                match = &record;
                break;
            }
        }
        // A line is lit when light is wanted and its record acquires; a relative power of 0.25 is
        // sent as 25 percent. Otherwise the line is switched off on this track.
        if (on && match && match->acquire) {
            lines->SetLineOn(kFcsTrack, wavelength, 1);
            (void)lines->SetLineAttenuation(kFcsTrack, wavelength, match->relativePower * 100.0);
        } else {
            lines->SetLineOn(kFcsTrack, wavelength, 0);
        }
    }
    if (DeviceHandle<ICorrelationProcessorRole> processor = dsp();
        processor && processor->IsFcsMode()) {
        (void)processor->SetFcsPair(5, 1);
    }
    return true;
}

bool CFcsController::ApplyCameraLighting(bool on) {
    DeviceHandle<ILaserLinesRole> lines =
        m_services.devices->FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
    if (!lines) {
        return false;
    }
    const std::int32_t count = lines->GetLineCount();
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t wavelength = 0;
        double power = 0.0;
        std::int16_t lineOn = 0;
        std::string laser;
        (void)lines->GetLineInfo(i, wavelength, power, lineOn, laser);
        if (wavelength == 0) {
            continue;
        }
        if (!on) {
            (void)lines->OpenMainShutter(wavelength, 0.0);
            continue;
        }
        // For the camera each reporting line is lit at the fixed power on both tracks, whatever
        // the attenuator records say.
        lines->SetLineOn(kFcsTrack, wavelength, 1);
        (void)lines->SetLineAttenuation(kFcsTrack, wavelength, kCameraPowerPercent);
        lines->SetLineOn(0, wavelength, 1);
        (void)lines->SetLineAttenuation(0, wavelength, kCameraPowerPercent);
        (void)lines->CloseMainShutter(wavelength, 2.0);
    }
    for (const char* name : {"MainShutter1", "MainShutter2"}) {
        if (auto shutter = named<ISwitchRole>(BootSlot::Switches, name)) {
            (void)shutter->SelectPosition(on ? 1 : 0);
        }
    }
    return true;
}

bool CFcsController::ApplyMainShutters(bool on) {
    if (m_cameraMirrorIn.load()) {
        return ApplyCameraLighting(on);
    }
    bool visible = false;
    {
        platform::CriticalSectionLock guard(m_lock);
        for (const FcsAttenuatorRecord& record : m_attenuators) {
            // Looks for at least one acquired line strictly between 400 and 650 nm. An acquired
            // 488 nm record counts; the same record without acquire does not.
            visible = visible ||
                      (record.acquire && record.wavelength > 4e-7 && record.wavelength < 6.5e-7);
        }
    }
    if (auto shutter = named<ISwitchRole>(BootSlot::Switches, "MainShutter1")) {
        (void)shutter->SelectPosition(on && visible ? 1 : 0);
    }
    if (auto shutter = named<ISwitchRole>(BootSlot::Switches, "MainShutter2")) {
        (void)shutter->SelectPosition(0);
    }
    return true;
}

// Any non-zero position means in and is sent to the switch as 1.
bool CFcsController::SetCameraMirror(std::int16_t position) {
    DeviceHandle<ISwitchRole> mirror = named<ISwitchRole>(BootSlot::Switches, "FCS_CMIR");
    if (!mirror) {
        CKyrObject::ReportError("Camera mirror is inaccessible");
        return false;
    }
    if (!mirror->SelectPosition(position != 0 ? 1 : 0)) {
        return false;
    }
    // Stored only after the switch accepted the move, since the flag decides which lighting is
    // applied. After a refused move the lighting goes on following the earlier state.
    m_cameraMirrorIn.store(position);
    return true;
}

// The same half-nanometre window as lineMatches, but for a wavelength given as a double. Here a
// later acquiring record counts even if an earlier one for the same line does not acquire.
bool CFcsController::IsLineAcquired(double nanometres) {
    platform::CriticalSectionLock guard(m_lock);
    for (const FcsAttenuatorRecord& record : m_attenuators) {
        if (record.acquire && std::fabs(record.wavelength - nanometres * 1e-9) < 5e-10) {
            return true;
        }
    }
    return false;
}

// ---- busy and health --------------------------------------------------------------------------

// The whole hardware (stage, detector filter sets and pinholes, beam splitters, collimators)
// or the light path only (detector filter sets, pinhole diameters, beam splitters).
bool CFcsController::collectBusy(bool lightPathOnly, std::string* text) {
    // Collects one line of text per busy device, and the result is simply whether any text came
    // together. A device that cannot be found counts as not busy, in contrast to CheckHardwareOk.
    // A filter set shared by two detectors is listed twice.
    std::string busy;
    const auto append = [&](const std::string& name) { busy += name + " is busy\n"; };
    if (!lightPathOnly) {
        if (DeviceHandle<IStageRole> stage = stageDevice(); stage && stage->IsBusy()) {
            append("Stage");
        }
    }
    std::vector<FcsDetectorRecord> detectors;
    std::vector<FcsBeamSplitterRecord> splitters;
    std::vector<FcsCollimatorRecord> collimators;
    {
        platform::CriticalSectionLock guard(m_lock);
        detectors = m_detectors;
        splitters = m_beamSplitters;
        if (!lightPathOnly) {
            // For the light path the list stays empty, so the collimator loop at the end does
            // nothing.
            collimators = m_collimators;
        }
    }
    const auto filterSetBusy = [&](const std::string& name) {
        auto set = named<IFilterSetRole>(BootSlot::FilterSets, name);
        return set && set->IsBusy();
    };
    for (const FcsDetectorRecord& detector : detectors) {
        if (IsDeviceName(detector.filterName) && filterSetBusy(detector.filterSetName)) {
            append(detector.filterSetName);
        }
        auto pinhole = named<IPinholeRole>(BootSlot::Pinholes, detector.pinholeName);
        // A pinhole that is still moving sideways does not hold up the light path; there only its
        // diameter matters.
        if (pinhole && (lightPathOnly ? pinhole->IsDiameterBusy() : pinhole->IsBusy())) {
            append(detector.pinholeName);
        }
    }
    for (const FcsBeamSplitterRecord& splitter : splitters) {
        if (filterSetBusy(splitter.filterSetName)) {
            append(splitter.filterSetName);
        }
    }
    for (const FcsCollimatorRecord& record : collimators) {
        auto collimator = named<ICollimatorRole>(BootSlot::Collimators, record.name);
        if (collimator && collimator->_bIsBusy()) {
            append(record.name);
        }
    }
    if (text) {
        *text = busy;
    }
    return !busy.empty();
}

bool CFcsController::CollectBusyHardware(std::string* text) {
    return collectBusy(false, text);
}

bool CFcsController::CollectBusyLightPath(std::string* text) {
    return collectBusy(true, text);
}

// False has two causes: the stop event, which is not reported, and the timeout, which is reported
// with the names of the devices still busy.
bool CFcsController::waitIdle(bool lightPathOnly, platform::Event* stop, std::int64_t timeoutMs) {
    // One look per 100 ms: 3000 ms gives 30 looks. The time the device queries take comes on top,
    // so the wait can last longer than the timeout.
    const std::int64_t polls = timeoutMs / 100;
    // A timeout below 100 ms gives no look at all and is answered as idle; zero therefore means do
    // not wait.
    if (polls <= 0) {
        return true;
    }
    std::string busy;
    for (std::int64_t i = 0; i < polls; ++i) {
        if (!collectBusy(lightPathOnly, &busy)) {
            return true;
        }
        // Without an event the pause cannot be cut short. With one, the pause is a wait on that
        // event, so a stop takes effect without waiting for the rest of the interval.
        if (!stop) {
            sleepMs(100);
        } else if (stop->wait(scaled(100))) {
            return false;
        }
    }
    ReportErrorF("Hardware busy for more than %ld sec", static_cast<long>(timeoutMs / 1000));
    // The text is from the last look, since collectBusy replaces it each time.
    CKyrObject::ReportError(busy);
    return false;
}

bool CFcsController::WaitHardwareIdle(platform::Event* stop, std::int64_t timeoutMs) {
    return waitIdle(false, stop, timeoutMs);
}

bool CFcsController::WaitLightPathIdle(std::int64_t timeoutMs) {
    return waitIdle(true, nullptr, timeoutMs);
}

// Stage and focus have to be present and free of errors. Filter sets and collimators are checked
// only where an entry holds a device name, while each detector needs a pinhole that can be found.
// The first failure ends the check, and nothing is reported.
bool CFcsController::CheckHardwareOk() {
    DeviceHandle<IStageRole> stage = stageDevice();
    DeviceHandle<IFocusRole> focus = focusDevice();
    if (!stage || stage->GetLastErrorCode() != 0 || !focus || focus->GetLastErrorCode() != 0) {
        return false;
    }
    std::vector<FcsDetectorRecord> detectors;
    std::vector<FcsBeamSplitterRecord> splitters;
    std::vector<FcsCollimatorRecord> collimators;
    {
        platform::CriticalSectionLock guard(m_lock);
        detectors = m_detectors;
        splitters = m_beamSplitters;
        collimators = m_collimators;
    }
    for (const FcsDetectorRecord& detector : detectors) {
        if (IsDeviceName(detector.filterSetName)) {
            auto set = named<IFilterSetRole>(BootSlot::FilterSets, detector.filterSetName);
            if (!set || set->GetLastErrorCode() != 0) {
                return false;
            }
        }
        auto pinhole = named<IPinholeRole>(BootSlot::Pinholes, detector.pinholeName);
        if (!pinhole || pinhole->GetLastErrorCode() != 0) {
            return false;
        }
    }
    for (const FcsBeamSplitterRecord& splitter : splitters) {
        if (IsDeviceName(splitter.filterSetName)) {
            auto set = named<IFilterSetRole>(BootSlot::FilterSets, splitter.filterSetName);
            if (!set || set->GetLastErrorCode() != 0) {
                return false;
            }
        }
    }
    for (const FcsCollimatorRecord& record : collimators) {
        if (IsDeviceName(record.name)) {
            auto collimator = named<ICollimatorRole>(BootSlot::Collimators, record.name);
            if (!collimator || collimator->GetLastErrorCode() != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace mavik
