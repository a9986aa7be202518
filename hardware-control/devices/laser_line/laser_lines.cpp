// The laser lines of the system.
#include <hardware-control/devices/laser_line/laser_lines.h>

#include <hardware-control/devices/attenuator/attenuator_devices.h>
#include <hardware-control/devices/device_lookup.h>

#include <hardware-control/core/device_state_observer.h>
#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/registry_settings.h>

namespace mavik {

namespace {
constexpr const char* kVisibleShutter = "MainShutter1";
constexpr const char* kInvisibleShutter = "MainShutter2";
// Answer of the voltage and position reads when the line is unknown or its attenuator is of
// another hardware kind.
constexpr double kNoValue = -1000.0;
// The kinds GetAttenuatorKind reports, separate from the hwtype values it translates.
constexpr std::int32_t kKindAotf = 0;
constexpr std::int32_t kKindFilterWheel = 1;
constexpr std::int32_t kKindServo = 2;

// Null without a root, and also when the slot's object is not a CKyrCollection, because the cast
// then fails.
platform::ComPtr<CKyrCollection> rootCollection(CKyr* root, BootSlot slot) {
    if (!root)
        return nullptr;
    auto dispatch = root->GetCollectionDispatch(TableOf(slot));
    return platform::ComPtr<CKyrCollection>(dynamic_cast<CKyrCollection*>(dispatch.get()));
}

// Any member may come back null. The operations check for that on each use, so a system lacking a
// shutter or a signal processor still runs.
LaserLineDevices rootDevices() {
    LaserLineDevices devices;
    CKyr* root = CKyr::Current();
    devices.attenuators = rootCollection(root, BootSlot::Attenuators);
    devices.lasers = rootCollection(root, BootSlot::Lasers);
    devices.visibleShutter =
        dynamic_cast<CSwitchColl*>(FindDevice(TableOf(BootSlot::Switches), kVisibleShutter));
    devices.invisibleShutter =
        dynamic_cast<CSwitchColl*>(FindDevice(TableOf(BootSlot::Switches), kInvisibleShutter));
    devices.signalProcessor = FindDevice(TableOf(BootSlot::Dsps), kSignalProcessorName);
    return devices;
}

// Null for a missing collection, an index the collection refuses, or an item of another type, so
// callers need a single check.
template <class T>
T* itemAt(CKyrCollection* collection, std::int32_t index) {
    CKyrObject* item = nullptr;
    if (!collection || !collection->ReturnObject(index, item))
        return nullptr;
    return dynamic_cast<T*>(item);
}

// A missing collection counts as empty, which makes the search loops below run zero times.
std::int32_t countOf(CKyrCollection* collection) {
    return collection ? collection->ReadNumOfObjects() : 0;
}
} // namespace

// Starts without user hooks. Until SetUsers supplies them, only lines that are switched on count
// as used.
CLaserLines::CLaserLines() : CLaserLines(rootDevices(), {}) {}

CLaserLines::CLaserLines(LaserLineDevices devices, LaserLineUsers users)
    : CKyrObject("CLaserLines"), m_devices(std::move(devices)), m_users(std::move(users)) {
    m_name = kName;
    // Replaces the header's defaults. IsVisible excludes both limits: with 420 and 650, a line at
    // 488 is visible, while 420 and 650 themselves count as invisible.
    m_uvThreshold = ReadDwordSetting(settings::kUvThreshold);
    m_irThreshold = ReadDwordSetting(settings::kIrThreshold);
    // Must come after m_devices is set, since the table takes its wavelengths from the
    // attenuators.
    fillTrackTable();
}

// Takes the lock because AutoLaserStandby calls the hooks while holding it; they cannot be
// replaced in the middle of a decision.
void CLaserLines::SetUsers(LaserLineUsers users) {
    platform::CriticalSectionLock lock(m_lock);
    m_users = std::move(users);
}

// Gives entry i of each track the wavelength of attenuator i, switched off and at 0 per cent.
// Indexes without an attenuator get wavelength 0, which SelectTrack skips.
void CLaserLines::fillTrackTable() {
    for (auto& track : m_tracks)
        for (std::size_t i = 0; i < CTrackLineSettings::kEntries; ++i) {
            auto* attenuator = itemAt<CAttenuatorChannels>(m_devices.attenuators.get(),
                                                           static_cast<std::int32_t>(i));
            track.entries[i] = {attenuator ? attenuator->GetWavelength() : 0, false, 0.0};
        }
}

// Afterwards no line or laser is found, so lookups give their not-found answers and switching does
// nothing. The shutters and the signal processor stay held.
void CLaserLines::Detach() {
    platform::CriticalSectionLock lock(m_lock);
    m_devices.attenuators = nullptr;
    m_devices.lasers = nullptr;
}

// Null when there is no such device or it does not offer the AOTF interface; callers test the
// result before use.
IAotfSignalProcessor* CLaserLines::processor() const {
    return dynamic_cast<IAotfSignalProcessor*>(m_devices.signalProcessor.get());
}

bool CLaserLines::isVeltan() const {
    return IsVeltanLaserModule();
}

std::int32_t CLaserLines::GetLineCount() {
    platform::CriticalSectionLock lock(m_lock);
    return countOf(m_devices.attenuators.get());
}

// If two attenuators share a wavelength, the one with the lower index wins. Methods that go on to
// use the pointer take the lock first and keep it, which works because the lock is re-entrant.
CAttenuatorChannels* CLaserLines::FindAttenuator(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    const std::int32_t count = countOf(m_devices.attenuators.get());
    for (std::int32_t i = 0; i < count; ++i)
        if (auto* attenuator = itemAt<CAttenuatorChannels>(m_devices.attenuators.get(), i);
            attenuator && attenuator->GetWavelength() == nm)
            return attenuator;
    return nullptr;
}

// One laser can carry several lines, so different wavelengths may lead to the same laser.
CLaserColl* CLaserLines::FindLaser(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    const std::int32_t count = countOf(m_devices.lasers.get());
    for (std::int32_t i = 0; i < count; ++i)
        if (auto* laser = itemAt<CLaserColl>(m_devices.lasers.get(), i);
            laser && laser->HasLine(nm))
            return laser;
    return nullptr;
}

bool CLaserLines::GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation,
                              std::int16_t& on, std::string& laserName) {
    platform::CriticalSectionLock lock(m_lock);
    // Cleared first, so that a bad index leaves defined values in the outputs.
    nm = 0;
    attenuation = 0.0;
    on = 0;
    laserName.clear();
    auto* attenuator = itemAt<CAttenuatorChannels>(m_devices.attenuators.get(), index);
    if (!attenuator)
        return false;
    nm = attenuator->GetWavelength();
    attenuation = attenuator->GetAttenuation();
    on = attenuator->IsOn() ? 1 : 0;
    CLaserColl* laser = FindLaser(nm);
    // A line without a laser returns false too, but its wavelength, attenuation and switch are
    // already filled in.
    if (!laser)
        return false;
    laserName = laser->GetName();
    return true;
}

bool CLaserLines::GetLineInfo(std::int32_t index, std::int32_t& nm, double& attenuation, bool& on) {
    std::int16_t switched = 0;
    std::string laserName;
    const bool found = GetLineInfo(index, nm, attenuation, switched, laserName);
    // Set even when the lookup fails: an attenuator without a laser still reports its switch.
    on = switched != 0;
    return found;
}

bool CLaserLines::ExistsLine(std::int32_t nm) {
    return FindAttenuator(nm) != nullptr;
}

double CLaserLines::GetLineAttenuation(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    // An unknown line gives 0.0, the same as a line at zero; ExistsLine tells them apart.
    return attenuator ? attenuator->GetAttenuation() : 0.0;
}

bool CLaserLines::SetLineAttenuation(std::int32_t set, std::int32_t nm, double percent) {
    platform::CriticalSectionLock lock(m_lock);
    // With the Veltan module, sets 0 to 3 are tracks and the value is stored first. If track 0 is
    // current, a write to set 2 ends in the table and returns true; SelectTrack applies it later.
    // Set 5 is no track and goes straight to the attenuator.
    if (isVeltan() && isTrack(set)) {
        m_tracks[static_cast<std::size_t>(set)].SetAttenuation(nm, percent);
        if (set != m_currentTrack.load())
            return true;
    }
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator && attenuator->WriteAttenuation(set, percent);
}

bool CLaserLines::IsLaserOn(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CLaserColl* laser = FindLaser(nm);
    // Any mode but 0 counts as on, including mode 2, the standby that AutoLaserStandby selects.
    return laser && laser->Mode() != 0;
}

std::int32_t CLaserLines::GetAttenuatorKind(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    if (!attenuator)
        return -1;
    switch (attenuator->GetHardwareType()) {
    case hwtype::kAotfNC:
        return kKindAotf;
    case hwtype::kFilterwheel:
        return kKindFilterWheel;
    case hwtype::kServo:
        return kKindServo;
    default:
        return -1;
    }
}

std::string CLaserLines::GetChannelName(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator ? attenuator->GetName() : std::string();
}

double CLaserLines::GetAOTFCoefficient(std::int32_t nm, std::int32_t set, std::int32_t index) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator ? attenuator->GetAOTFCoefficient(set, index) : 0.0;
}

bool CLaserLines::SetAOTFCoefficient(std::int32_t nm, std::int32_t set, std::int32_t index,
                                     double value) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator && attenuator->SetAOTFCoefficient(set, index, value);
}

bool CLaserLines::IsLineOn(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator && attenuator->IsOn();
}

void CLaserLines::SetLineOn(std::int32_t set, std::int32_t nm, std::int16_t on) {
    // While the hold is set the request is dropped completely: it is not stored in the track table
    // either, so it does not take effect once the hold ends.
    if (m_doNotSwitch.load() != 0)
        return;
    platform::CriticalSectionLock lock(m_lock);
    const bool lineOn = on != 0;
    if (isVeltan() && isTrack(set)) {
        m_tracks[static_cast<std::size_t>(set)].SetOn(nm, lineOn);
        // A track that is not current only has its entry changed; hardware, notification and
        // standby are left alone.
        if (set != m_currentTrack.load())
            return;
    }
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    if (!attenuator)
        return;
    (void)attenuator->SetOnOff(set, lineOn);
    // Reports the state read back from the attenuator, not the requested one, because the result
    // of the switching is not checked.
    NotifyLaserLine(nm, attenuator->IsOn());
    // Has to follow the switching, since the standby decision reads which lines are on.
    AutoLaserStandby(nm);
}

double CLaserLines::GetChannelVoltage(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    // Only an AOTF channel has its voltage read here; other kinds give kNoValue.
    if (!attenuator || attenuator->GetHardwareType() != hwtype::kAotfNC)
        return kNoValue;
    return attenuator->ReadVoltage();
}

double CLaserLines::GetChannelPosition(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    if (!attenuator || attenuator->GetHardwareType() != hwtype::kServo)
        return kNoValue;
    return attenuator->ReadPosition();
}

void CLaserLines::SetChannelPosition(std::int32_t nm, double position) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    // For an unknown line or one that is not a servo the call has no effect.
    if (attenuator && attenuator->GetHardwareType() == hwtype::kServo)
        (void)attenuator->WritePosition(0, position);
}

double CLaserLines::GetMaxValue(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator ? attenuator->MaxValue() : 0.0;
}

double CLaserLines::UpdatePowerPerc(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    return attenuator ? attenuator->UpdateAttenuation() : 0.0;
}

bool CLaserLines::IsAnyAttenuatorBusy() {
    platform::CriticalSectionLock lock(m_lock);
    const std::int32_t count = countOf(m_devices.attenuators.get());
    for (std::int32_t i = 0; i < count; ++i)
        if (auto* attenuator = itemAt<CAttenuatorChannels>(m_devices.attenuators.get(), i);
            attenuator && attenuator->IsBusy())
            return true;
    return false;
}

bool CLaserLines::OpenMainShutter(std::int32_t nm, double volts) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    if (!attenuator)
        return false;
    // An AOTF line needs no separate shutter: its mode is changed and then the voltage is written
    // to set 0. The voltage write alone decides the result.
    if (attenuator->GetHardwareType() == hwtype::kAotfNC) {
        (void)attenuator->SetAOTFMode(1);
        return attenuator->WriteVoltage(0, volts);
    }
    // The flag is shared by all servo lines, so a second open sends no further command to the
    // signal processor.
    if (attenuator->GetHardwareType() == hwtype::kServo && !m_scannerShutterOpen.load()) {
        if (IAotfSignalProcessor* dsp = processor()) {
            (void)dsp->SetScannerShutter(true);
            // Set only when there is a processor to command; without one, the next call tries
            // again.
            m_scannerShutterOpen = true;
        }
        return true;
    }
    return false;
}

bool CLaserLines::CloseMainShutter(std::int32_t nm, double volts) {
    platform::CriticalSectionLock lock(m_lock);
    CAttenuatorChannels* attenuator = FindAttenuator(nm);
    if (!attenuator)
        return false;
    if (attenuator->GetHardwareType() == hwtype::kAotfNC) {
        (void)attenuator->SetAOTFMode(0);
        return attenuator->WriteVoltage(0, volts);
    }
    // Acts only on a shutter that OpenMainShutter opened, and for whichever servo line asks first.
    if (attenuator->GetHardwareType() == hwtype::kServo && m_scannerShutterOpen.load()) {
        if (IAotfSignalProcessor* dsp = processor()) {
            (void)dsp->SetScannerShutter(false);
            m_scannerShutterOpen = false;
        }
    }
    return false;
}

// Looks at the attenuators' switches only, not at what the scan or correlation hooks ask for.
// Invisible covers both ends, at or below the lower limit and at or above the upper one.
bool CLaserLines::anyLineOn(bool visible) {
    platform::CriticalSectionLock lock(m_lock);
    const std::int32_t count = countOf(m_devices.attenuators.get());
    for (std::int32_t i = 0; i < count; ++i) {
        auto* attenuator = itemAt<CAttenuatorChannels>(m_devices.attenuators.get(), i);
        if (attenuator && attenuator->IsOn() && IsVisible(attenuator->GetWavelength()) == visible)
            return true;
    }
    return false;
}

bool CLaserLines::IsVisibleLineOn() {
    return anyLineOn(true);
}

bool CLaserLines::IsInvisibleLineOn() {
    return anyLineOn(false);
}

void CLaserLines::SelectTrack(std::int32_t count, std::int32_t first) {
    if (count > 1)
        return;
    platform::CriticalSectionLock lock(m_lock);
    // Must be set before the entries are applied: SetLineOn and SetLineAttenuation reach the
    // hardware only for the current track and would otherwise just store the values again.
    m_currentTrack = first;
    if (!isVeltan() || !isTrack(first))
        return;
    // A copy: applying an entry stores it again.
    const CTrackLineSettings settings = m_tracks[static_cast<std::size_t>(first)];
    for (const auto& entry : settings.entries) {
        // Wavelength 0 marks a slot that had no attenuator when the table was filled.
        if (entry.wavelength == 0)
            continue;
        // Each call also runs the standby decision for the line's laser. Under the do-not-switch
        // hold it does nothing, yet the attenuation below is still written.
        SetLineOn(first, entry.wavelength, entry.on ? 1 : 0);
        (void)SetLineAttenuation(first, entry.wavelength, entry.attenuation);
    }
}

bool CLaserLines::lineInUse(std::int32_t nm) {
    // A line that is switched on is used; so is one that an acquired illumination channel of
    // the scan or an acquired correlation attenuator asks for.
    if (CAttenuatorChannels* attenuator = FindAttenuator(nm); attenuator && attenuator->IsOn())
        return true;
    // The test for an empty hook is needed, as calling an empty std::function throws.
    if (m_users.usedByScan && m_users.usedByScan(nm))
        return true;
    return m_users.usedByCorrelation && m_users.usedByCorrelation(nm);
}

// Decides for the whole laser, not just the line given, and changes the mode only between running
// (1) and standby or off.
void CLaserLines::AutoLaserStandby(std::int32_t nm) {
    platform::CriticalSectionLock lock(m_lock);
    // Read on each call, so a changed setting applies from the next decision.
    const bool autoStandby = ReadDwordSetting(settings::kAutoLaserStandby) != 0;
    CLaserColl* laser = FindLaser(nm);
    if (!laser)
        return;
    bool inUse = false;
    // One used line is enough to keep the laser running. If a laser has 458, 488 and 514,
    // switching off 488 while 514 is on leaves it in mode 1.
    for (std::int32_t i = laser->GetLineCount() - 1; i >= 0 && !inUse; --i)
        inUse = lineInUse(laser->GetLine(i));
    const bool visible = IsVisible(nm);
    CSwitchColl* shutter = (visible ? m_devices.visibleShutter : m_devices.invisibleShutter).get();
    if (!inUse) {
        // Only a running laser is taken down; one already off or in standby keeps its mode. The
        // Veltan module goes to 0 whatever the setting says, others go to 2 only if automatic
        // standby is enabled.
        if (laser->Mode() == 1) {
            if (isVeltan())
                (void)laser->SelectMode(0);
            else if (autoStandby)
                (void)laser->SelectMode(2);
        }
        // The shutter serves all lines of its kind of light, so it stays as it is while a line of
        // another laser is still on.
        if (shutter && !anyLineOn(visible))
            (void)shutter->SelectPosition(0);
        return;
    }
    // Wakes a laser from standby only. One in mode 0 is not started here.
    if (laser->Mode() == 2)
        (void)laser->SelectMode(1);
    // Opens the shutter only during grabbing, whereas the closing above has no such condition.
    // Without a signal processor it is not opened here.
    if (IAotfSignalProcessor* dsp = processor(); dsp && dsp->IsGrabbing() && shutter)
        (void)shutter->SelectPosition(1);
}

} // namespace mavik
