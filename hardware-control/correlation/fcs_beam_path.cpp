// The correlation unit's beam path: pinholes, detector and channel filter sets, beam splitters
// and collimators, and the busy and health checks over them.
#include <hardware-control/correlation/fcs_beam_path.h>

#include <hardware-control/core/roles/collimator_role.h>
#include <hardware-control/core/roles/filter_set_role.h>
#include <hardware-control/correlation/fcs_lighting.h>

#include <strings.h>
#include <vector>

namespace mavik {

namespace {

// Filter set names link a detector to its channel filter, and their case may differ: FW1 and fw1
// match.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The pinhole fields 0-3 in the order of their automation members: diameter, X, Y, Z.
constexpr const char* kPinholeGetMessages[] = {
    "Pinhole diameter request out of range", "Pinhole X-position request out of range",
    "Pinhole y-position request out of range", "Pinhole z-position request out of range"};
// Both message tables are indexed by the field number, so their entries must stay in the order
// pinholeField uses.
constexpr const char* kPinholePutMessages[] = {
    "Set pinhole diameter out of range", "Set pinhole x-position out of range",
    "Set pinhole y-position out of range", "Set pinhole z-position out of range"};

// Returns a reference so that one switch serves reading and writing. These numbers are not the
// kinds of writePinholeAxis: field 1 is X here, but kind 0 is X there.
double& pinholeField(FcsDetectorRecord& r, std::int32_t field) {
    switch (field) {
    case 1:
        return r.pinholeX;
    case 2:
        return r.pinholeY;
    case 3:
        return r.pinholeZ;
    default:
        return r.pinholeDiameter;
    }
}

// MovePinholeAxis: 0-2 move the X, Y or Z axis, any other kind sets the diameter.
constexpr std::int32_t kPinholeDiameter = 3;

} // namespace

FcsBeamPath::FcsBeamPath(FcsControllerContext& context, FcsLighting& lighting)
    : m_context(context), m_lighting(lighting), m_detectors(context), m_channelFilters(context),
      m_beamSplitters(context), m_collimators(context) {}

// ---- the records ------------------------------------------------------------------------------

void FcsBeamPath::PutDetectorCount(std::int32_t count) {
    // Channel filters take their filter names from the detector records, so a change in the number
    // of detectors may change what a channel needs.
    if (m_detectors.Resize(count)) {
        (void)ApplyChannelFilters();
    }
}

std::string FcsBeamPath::GetDetectorPinholeName(std::int32_t index) {
    // Like the other getters, this gives Read a message for a bad index and a function that picks
    // the value out of the record.
    return m_detectors.Read<std::string>(index, "Pinhole name request out of range",
                                         [](const FcsDetectorRecord& r) { return r.pinholeName; });
}

void FcsBeamPath::PutDetectorPinholeName(std::int32_t index, std::string value) {
    // The pinhole is driven only when the record was written. The result is ignored, so the new
    // name stays in the record even when no such pinhole can be reached.
    if (m_detectors.Write(index, "Set pinhole name out of range",
                          [&](FcsDetectorRecord& r) { r.pinholeName = value; })) {
        (void)ApplyPinhole(index);
    }
}

// `field` must be 0 to 3, because it indexes the message table before the record is looked up.
double FcsBeamPath::GetDetectorPinholeValue(std::int32_t index, std::int32_t field) {
    return m_detectors.Read<double>(
        index, kPinholeGetMessages[field], [field](const FcsDetectorRecord& r) {
            // pinholeField needs a record it could change; the cast is used only to read the
            // value.
            return pinholeField(const_cast<FcsDetectorRecord&>(r), field);
        });
}

// Writes one field, but ApplyPinhole then sends all four values of the record to the pinhole.
// MovePinholeAxis drives a single value and leaves the record alone. `field` must be 0 to 3 here
// too.
void FcsBeamPath::PutDetectorPinholeValue(std::int32_t index, std::int32_t field, double value) {
    if (m_detectors.Write(index, kPinholePutMessages[field],
                          [&](FcsDetectorRecord& r) { pinholeField(r, field) = value; })) {
        (void)ApplyPinhole(index);
    }
}

// The flag chooses between two names in the same record: true gives the filter, false the filter
// set it sits in.
std::string FcsBeamPath::GetDetectorFilter(std::int32_t index, bool filterName) {
    return m_detectors.Read<std::string>(
        index, filterName ? "Filtername request out of range" : "Filterset request out of range",
        [filterName](const FcsDetectorRecord& r) {
            return filterName ? r.filterName : r.filterSetName;
        });
}

// ApplyDetectorFilter drives this detector's own set at once. ApplyChannelFilters follows because
// a channel takes its filter from the detector that shares its set, so a new name can change what
// a channel needs.
void FcsBeamPath::PutDetectorFilter(std::int32_t index, bool filterName, std::string value) {
    if (m_detectors.Write(
            index,
            filterName ? "Set filtername out of range" : "Set filterset position out of range",
            [&](FcsDetectorRecord& r) { (filterName ? r.filterName : r.filterSetName) = value; })) {
        (void)ApplyDetectorFilter(index);
        (void)ApplyChannelFilters();
    }
}

std::string FcsBeamPath::GetChannelFilterSet(std::int32_t index) {
    return m_channelFilters.Read<std::string>(
        index, nullptr, [](const FcsChannelFilterRecord& r) { return r.filterSetName; });
}

void FcsBeamPath::PutChannelFilterSet(std::int32_t index, std::string value) {
    if (m_channelFilters.Write(index, "Set channel filterset position out of range",
                               [&](FcsChannelFilterRecord& r) { r.filterSetName = value; })) {
        (void)ApplyDetectorFilter(index);
    }
}

std::string FcsBeamPath::GetBeamSplitter(std::int32_t index, bool filter) {
    return m_beamSplitters.Read<std::string>(index,
                                             filter
                                                 ? "Beam splitter filter request out of range"
                                                 : "Beam splitter filter set request out of range",
                                             [filter](const FcsBeamSplitterRecord& r) {
                                                 return filter ? r.filterName : r.filterSetName;
                                             });
}

// Each call drives the splitter with the names the record holds at that moment. Changing both set
// and filter takes two calls, and the first one combines a new name with an old one.
void FcsBeamPath::PutBeamSplitter(std::int32_t index, bool filter, std::string value) {
    if (m_beamSplitters.Write(
            index,
            filter ? "Set beam splitter filter out of range"
                   : "Set beam splitter filter set out of range",
            [&](FcsBeamSplitterRecord& r) { (filter ? r.filterName : r.filterSetName) = value; })) {
        (void)ApplyBeamSplitter(index);
    }
}

std::string FcsBeamPath::GetCollimatorName(std::int32_t index) {
    return m_collimators.Read<std::string>(index, "Collimator name request out of range",
                                           [](const FcsCollimatorRecord& r) { return r.name; });
}

void FcsBeamPath::PutCollimatorName(std::int32_t index, std::string value) {
    if (m_collimators.Write(index, "Set collimator name out of range",
                            [&](FcsCollimatorRecord& r) { r.name = value; })) {
        (void)ApplyCollimator(index);
    }
}

std::int32_t FcsBeamPath::GetCollimatorPosition(std::int32_t index) {
    return m_collimators.Read<std::int32_t>(
        index, "Collimator position request out of range",
        [](const FcsCollimatorRecord& r) { return r.position; });
}

// The position is stored before the device is asked, so a value the collimator refuses is reported
// by ApplyCollimator but stays in the record.
void FcsBeamPath::PutCollimatorPosition(std::int32_t index, std::int32_t value) {
    if (m_collimators.Write(index, "Set collimator position out of range",
                            [&](FcsCollimatorRecord& r) { r.position = value; })) {
        (void)ApplyCollimator(index);
    }
}

// Goes to the device by name and not through the record list, so the list's positions are
// unaffected. False means that the collimator was not found; the device's own answer is not passed
// on.
bool FcsBeamPath::SetCollimatorDefaultPosition(const std::string& name, std::int32_t value) {
    DeviceHandle<ICollimatorRole> collimator =
        m_context.Named<ICollimatorRole>(BootSlot::Collimators, name);
    if (!collimator) {
        return false;
    }
    (void)collimator->SetDefaultPosition(value);
    return true;
}

std::int32_t FcsBeamPath::GetCollimatorDefaultPosition(const std::string& name) {
    DeviceHandle<ICollimatorRole> collimator =
        m_context.Named<ICollimatorRole>(BootSlot::Collimators, name);
    // -1 tells the caller that there is no such collimator.
    return collimator ? collimator->_lValueDef() : -1;
}

// ---- driving the devices ----------------------------------------------------------------------

template <class Role>
DeviceHandle<Role> FcsBeamPath::accessible(BootSlot family, const char* kind,
                                           const std::string& name) {
    // A failed lookup is reported here with kind and name, so callers only test the handle and
    // return.
    DeviceHandle<Role> device = m_context.Named<Role>(family, name);
    if (!device) {
        m_context.ReportErrorF("%s %s is inaccessible", kind, name.c_str());
    }
    return device;
}

// Copies the record and works from the copy. `driven` is the name that decides whether there is
// anything to drive, `device` the name that is looked up: filter and filter set for a beam
// splitter, the same field twice for a pinhole or collimator. A missing entry or a driven name
// that is no device name gives null without a report; a device that cannot be found is reported by
// accessible.
template <class Role, class Record>
DeviceHandle<Role> FcsBeamPath::recordDevice(FcsRecordList<Record>& list, std::int32_t index,
                                             const RecordDevice<Record>& where, Record& record) {
    if (!list.CopyEntry(index, record) || !IsDeviceName(record.*where.driven)) {
        return nullptr;
    }
    return accessible<Role>(where.family, where.kind, record.*where.device);
}

DeviceHandle<IPinholeRole> FcsBeamPath::findPinhole(std::int32_t index, std::string& name) {
    static constexpr RecordDevice<FcsDetectorRecord> kPinhole{&FcsDetectorRecord::pinholeName,
                                                              &FcsDetectorRecord::pinholeName,
                                                              BootSlot::Pinholes, "Pinhole"};
    FcsDetectorRecord record;
    DeviceHandle<IPinholeRole> pinhole =
        recordDevice<IPinholeRole>(m_detectors, index, kPinhole, record);
    name = record.pinholeName;
    return pinhole;
}

// A failed write is reported here and not returned, so one axis that fails does not keep the
// caller from driving the others.
void FcsBeamPath::writePinholeAxis(IPinholeRole& pinhole, const std::string& name,
                                   std::int32_t kind, double value) {
    // Only a move of an axis counts motor steps.
    const auto steps = [value] { return static_cast<std::int32_t>(value); };
    // The cast to steps drops the fraction, so 12.9 moves to 12 and -12.9 to -12. The diameter
    // branch never calls `steps` and keeps its fraction.
    switch (kind) {
    case 0:
        if (!pinhole.WriteXValue(steps())) {
            m_context.ReportErrorF("Pinhole %s can not set position X to %ld", name.c_str(),
                                   long{steps()});
        }
        break;
    case 1:
        if (!pinhole.WriteYValue(steps())) {
            m_context.ReportErrorF("Pinhole %s can not set position Y to %ld", name.c_str(),
                                   long{steps()});
        }
        break;
    case 2:
        if (!pinhole.WriteZValue(steps())) {
            m_context.ReportErrorF("Pinhole %s can not set position Z to %ld", name.c_str(),
                                   long{steps()});
        }
        break;
    default:
        // The record's diameter is in metres and the device takes micrometres: 50e-6 is sent as
        // 50.
        if (!pinhole.WriteDiameter(value * 1e6)) {
            m_context.ReportErrorF("Pinhole %s can not set diameter to %.0lf \xC2\xB5m",
                                   name.c_str(), value * 1e6);
        }
        break;
    }
}

// findPinhole gives only the device and its name, so the record is copied again for the values.
// True means that the pinhole was reached; a write that failed shows only in the reported errors.
bool FcsBeamPath::ApplyPinhole(std::int32_t index) {
    std::string name;
    DeviceHandle<IPinholeRole> pinhole = findPinhole(index, name);
    if (!pinhole) {
        return false;
    }
    FcsDetectorRecord record;
    if (!m_detectors.CopyEntry(index, record)) {
        return false;
    }
    // Every step runs whatever the earlier ones gave.
    writePinholeAxis(*pinhole, name, kPinholeDiameter, record.pinholeDiameter);
    writePinholeAxis(*pinhole, name, 0, record.pinholeX);
    writePinholeAxis(*pinhole, name, 1, record.pinholeY);
    writePinholeAxis(*pinhole, name, 2, record.pinholeZ);
    return true;
}

// Moves the device without touching the record, so a later ApplyPinhole takes the pinhole back to
// the stored values.
bool FcsBeamPath::MovePinholeAxis(std::int32_t index, std::int32_t kind, double value) {
    std::string name;
    DeviceHandle<IPinholeRole> pinhole = findPinhole(index, name);
    if (!pinhole) {
        return false;
    }
    writePinholeAxis(*pinhole, name, kind, value);
    return true;
}

// Moves one filter set and notes the outcome through markBlocked. ApplyChannelFilters compares
// that mark with inUse to decide which channels still need a move, so each move of a channel's set
// should go through here.
bool FcsBeamPath::driveChannelFilter(IFilterSetRole& set, const std::string& setName,
                                     const std::string& filterName, std::int32_t channel,
                                     bool block) {
    if (block) {
        if (!set.SelectBlockPosition()) {
            m_context.ReportErrorF("Filterset %s can not move to block position", setName.c_str());
        }
        markBlocked(channel, true);
        return true;
    }
    // When the set has no such filter, the mark stays as it was. A channel in use that was blocked
    // therefore still counts as needing a move at the next ApplyChannelFilters.
    if (!set.SelectFilterfromName(filterName)) {
        m_context.ReportErrorF("Filterset %s has no filter %s", setName.c_str(),
                               filterName.c_str());
        return false;
    }
    markBlocked(channel, false);
    return true;
}

// The range is tested because ApplyDetectorFilter passes -1 for a set that belongs to no channel,
// and because the list may have changed while the device was moving.
void FcsBeamPath::markBlocked(std::int32_t channel, bool blocked) {
    platform::CriticalSectionLock guard(m_context.Lock());
    std::vector<FcsChannelFilterRecord>& filters = m_channelFilters.Records();
    if (channel >= 0 && static_cast<std::size_t>(channel) < filters.size()) {
        filters[static_cast<std::size_t>(channel)].blocked = blocked;
    }
}

// Drives the filter set of one detector at once, without looking at the blocked mark as
// ApplyChannelFilters does. The channel sharing the set decides between the filter and the block
// position.
bool FcsBeamPath::ApplyDetectorFilter(std::int32_t index) {
    FcsDetectorRecord record;
    std::int32_t channel = -1;
    bool block = false;
    {
        // The detector and the channel list are read under one lock so that they belong together.
        // It is released before the device is moved.
        platform::CriticalSectionLock guard(m_context.Lock());
        if (!m_detectors.CopyEntry(index, record)) {
            return false;
        }
        const std::vector<FcsChannelFilterRecord>& filters = m_channelFilters.Records();
        for (std::size_t i = 0; i < filters.size(); ++i) {
            if (equalsIgnoringCase(filters[i].filterSetName, record.filterSetName)) {
                channel = static_cast<std::int32_t>(i);
                // The set of an unused channel goes to its block position instead of the
                // detector's filter. Without a matching channel `block` stays false and the filter
                // is selected.
                block = !filters[i].inUse;
                break;
            }
        }
    }
    // A detector without a named filter has nothing to select, so its set is not moved, not even
    // to the block position.
    if (!IsDeviceName(record.filterName)) {
        return false;
    }
    DeviceHandle<IFilterSetRole> set =
        accessible<IFilterSetRole>(BootSlot::FilterSets, "Filterset", record.filterSetName);
    if (!set) {
        return false;
    }
    // Lighting stays disabled while the filter set moves. Both calls must run, so do not return
    // between them, or lighting is left disabled.
    m_lighting.SetLightingDisabled(true);
    const bool result =
        driveChannelFilter(*set, record.filterSetName, record.filterName, channel, block);
    m_lighting.SetLightingDisabled(false);
    return result;
}

// Brings the channel filter sets into line with inUse, as set by SetChannelInUse. Each channel is
// decided under the lock and driven outside it, so the lists may change between two channels.
bool FcsBeamPath::ApplyChannelFilters() {
    const std::size_t count = static_cast<std::size_t>(m_channelFilters.Count());
    for (std::size_t i = 0; i < count; ++i) {
        FcsChannelFilterRecord record;
        bool block = true;
        std::string filterName;
        {
            platform::CriticalSectionLock guard(m_context.Lock());
            // The count was taken before the loop, so a list that has become shorter since then
            // ends the pass here.
            if (!m_channelFilters.CopyEntry(static_cast<std::int32_t>(i), record)) {
                break;
            }
            // The flags differ when a channel is settled: in use and not blocked, or unused and
            // blocked. Equal flags need a move: both true opens the channel, both false blocks it.
            if (record.inUse != record.blocked) {
                continue; // only a change of state is driven
            }
            for (const FcsDetectorRecord& detector : m_detectors.Records()) {
                // The first detector with this set decides, even when it names no filter. In that
                // case, or when no detector has the set, `block` stays true and the channel is
                // blocked although it may be in use.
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
            m_context.Named<IFilterSetRole>(BootSlot::FilterSets, record.filterSetName);
        // A set that cannot be found is passed over without a report, and the other channels are
        // still driven.
        if (!set) {
            continue;
        }
        // A filter name the set does not know ends the pass, so later channels keep their position
        // until the next call.
        if (!driveChannelFilter(*set, record.filterSetName, filterName,
                                static_cast<std::int32_t>(i), block)) {
            return false;
        }
    }
    return true;
}

bool FcsBeamPath::ApplyBeamSplitter(std::int32_t index) {
    // The splitter's filter set is driven when the record names a splitter of it.
    static constexpr RecordDevice<FcsBeamSplitterRecord> kSplitterSet{
        &FcsBeamSplitterRecord::filterName, &FcsBeamSplitterRecord::filterSetName,
        BootSlot::FilterSets, "Beam splitter"};
    FcsBeamSplitterRecord record;
    DeviceHandle<IFilterSetRole> set =
        recordDevice<IFilterSetRole>(m_beamSplitters, index, kSplitterSet, record);
    if (!set) {
        return false;
    }
    // The failed selection is only noted and reported below, not returned at once, so that
    // lighting is enabled again on both outcomes.
    m_lighting.SetLightingDisabled(true);
    const bool selected = set->SelectFilterfromName(record.filterName);
    if (!selected) {
        m_context.ReportErrorF("Beam splitter %s has no splitter %s", record.filterSetName.c_str(),
                               record.filterName.c_str());
    }
    m_lighting.SetLightingDisabled(false);
    return selected;
}

bool FcsBeamPath::ApplyCollimator(std::int32_t index) {
    static constexpr RecordDevice<FcsCollimatorRecord> kCollimator{
        &FcsCollimatorRecord::name, &FcsCollimatorRecord::name, BootSlot::Collimators,
        "Collimator"};
    FcsCollimatorRecord record;
    DeviceHandle<ICollimatorRole> collimator =
        recordDevice<ICollimatorRole>(m_collimators, index, kCollimator, record);
    if (!collimator) {
        return false;
    }
    // _GetbValue is given the target position; false is taken as a failed move and reported with
    // that position.
    if (!collimator->_GetbValue(record.position)) {
        m_context.ReportErrorF("Can not set Collimator %s to position %ld", record.name.c_str(),
                               long{record.position});
        return false;
    }
    return true;
}

// Changes only the mark. The filter sets move when ApplyChannelFilters runs next, so a caller can
// set several channels first and drive them once.
bool FcsBeamPath::SetChannelInUse(std::int32_t index, bool inUse) {
    platform::CriticalSectionLock guard(m_context.Lock());
    if (index < 0) {
        return false;
    }
    std::vector<FcsChannelFilterRecord>& filters = m_channelFilters.Records();
    // Index 0 can only fall short of an empty list, and then nothing is stored. A higher index
    // makes the list longer: index 1 on a list of one entry gives two, the new one with default
    // values.
    if (filters.size() < static_cast<std::size_t>(index) + 1) {
        if (index == 0) {
            return true; // no channel filter sets configured
        }
        filters.resize(static_cast<std::size_t>(index) + 1);
    }
    filters[static_cast<std::size_t>(index)].inUse = inUse;
    return true;
}

// ---- busy and health --------------------------------------------------------------------------

// The whole hardware (stage, detector filter sets and pinholes, beam splitters, collimators)
// or the light path only (detector filter sets, pinhole diameters, beam splitters).
bool FcsBeamPath::collectBusy(bool lightPathOnly, std::string* text) {
    // Each busy device adds one line, so an empty text at the end means that all devices asked
    // were idle.
    std::string busy;
    const auto append = [&](const std::string& name) { busy += name + " is busy\n"; };
    if (!lightPathOnly) {
        if (DeviceHandle<IStageRole> stage = m_context.Stage(); stage && stage->IsBusy()) {
            append("Stage");
        }
    }
    std::vector<FcsDetectorRecord> detectors;
    std::vector<FcsBeamSplitterRecord> splitters;
    std::vector<FcsCollimatorRecord> collimators;
    {
        // The records are copied under the lock and the devices asked after its release, so other
        // threads need not wait for them. For the light path the collimator copy stays empty and
        // the last loop does nothing.
        platform::CriticalSectionLock guard(m_context.Lock());
        detectors = m_detectors.Records();
        splitters = m_beamSplitters.Records();
        if (!lightPathOnly) {
            collimators = m_collimators.Records();
        }
    }
    // A set that cannot be found counts as idle, so a missing device does not hold up a wait.
    // CheckHardwareOk is the check that treats it as a failure.
    const auto filterSetBusy = [&](const std::string& name) {
        auto set = m_context.Named<IFilterSetRole>(BootSlot::FilterSets, name);
        return set && set->IsBusy();
    };
    for (const FcsDetectorRecord& detector : detectors) {
        if (IsDeviceName(detector.filterName) && filterSetBusy(detector.filterSetName)) {
            append(detector.filterSetName);
        }
        // For the light path only the diameter matters; a pinhole still moving along X, Y or Z
        // does not count as busy.
        auto pinhole = m_context.Named<IPinholeRole>(BootSlot::Pinholes, detector.pinholeName);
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
        auto collimator = m_context.Named<ICollimatorRole>(BootSlot::Collimators, record.name);
        if (collimator && collimator->_bIsBusy()) {
            append(record.name);
        }
    }
    // The caller's text is replaced, not added to, and becomes empty when nothing is busy.
    if (text) {
        *text = busy;
    }
    return !busy.empty();
}

bool FcsBeamPath::CollectBusyHardware(std::string* text) {
    return collectBusy(false, text);
}

bool FcsBeamPath::CollectBusyLightPath(std::string* text) {
    return collectBusy(true, text);
}

bool FcsBeamPath::waitIdle(bool lightPathOnly, platform::Event* stop, std::int64_t timeoutMs) {
    // The timeout is cut to whole polls of 100 ms: 3000 gives 30, 250 gives 2. Below 100 there are
    // no polls, and the wait returns true without asking the devices. Time spent asking them is
    // not counted.
    const std::int64_t polls = timeoutMs / 100;
    if (polls <= 0) {
        return true;
    }
    std::string busy;
    for (std::int64_t i = 0; i < polls; ++i) {
        if (!collectBusy(lightPathOnly, &busy)) {
            return true;
        }
        // With an event the pause is a wait on it, so a stop ends the pause early. That returns
        // false without reporting an error, unlike a timeout.
        if (!stop) {
            m_context.SleepMs(100);
        } else if (stop->wait(m_context.Scaled(100))) {
            return false;
        }
    }
    // Reached only on timeout, when `busy` still holds the devices from the last poll. Seconds are
    // rounded down, so 3500 is reported as 3.
    m_context.ReportErrorF("Hardware busy for more than %ld sec",
                           static_cast<long>(timeoutMs / 1000));
    m_context.ReportError(busy);
    return false;
}

// `stop` may be null; the wait then ends only when the hardware is idle or the time is up.
bool FcsBeamPath::WaitHardwareIdle(platform::Event* stop, std::int64_t timeoutMs) {
    return waitIdle(false, stop, timeoutMs);
}

// The start hook of the grab uses this with 3000. It has no stop event, so nothing can cut the
// wait short.
bool FcsBeamPath::WaitLightPathIdle(std::int64_t timeoutMs) {
    return waitIdle(true, nullptr, timeoutMs);
}

// Stops at the first device that is missing or holds an error code and returns false without
// saying which. It asks for errors only, so a device that is still moving can pass.
bool FcsBeamPath::CheckHardwareOk() {
    DeviceHandle<IStageRole> stage = m_context.Stage();
    DeviceHandle<IFocusRole> focus = m_context.Focus();
    // Stage and focus are required: a missing one fails the check just as an error code does.
    if (!stage || stage->GetLastErrorCode() != 0 || !focus || focus->GetLastErrorCode() != 0) {
        return false;
    }
    std::vector<FcsDetectorRecord> detectors;
    std::vector<FcsBeamSplitterRecord> splitters;
    std::vector<FcsCollimatorRecord> collimators;
    {
        // All three lists are copied under one lock, so the check works on one consistent set of
        // names while the devices are asked without it.
        platform::CriticalSectionLock guard(m_context.Lock());
        detectors = m_detectors.Records();
        splitters = m_beamSplitters.Records();
        collimators = m_collimators.Records();
    }
    // Here a set that cannot be found is a failure, so the callers below first leave out names
    // that are no device names.
    const auto filterSetOk = [&](const std::string& name) {
        auto set = m_context.Named<IFilterSetRole>(BootSlot::FilterSets, name);
        return set && set->GetLastErrorCode() == 0;
    };
    for (const FcsDetectorRecord& detector : detectors) {
        if (IsDeviceName(detector.filterSetName) && !filterSetOk(detector.filterSetName)) {
            return false;
        }
        // Each detector record needs a pinhole that can be found and holds no error code.
        auto pinhole = m_context.Named<IPinholeRole>(BootSlot::Pinholes, detector.pinholeName);
        if (!pinhole || pinhole->GetLastErrorCode() != 0) {
            return false;
        }
    }
    for (const FcsBeamSplitterRecord& splitter : splitters) {
        if (IsDeviceName(splitter.filterSetName) && !filterSetOk(splitter.filterSetName)) {
            return false;
        }
    }
    for (const FcsCollimatorRecord& record : collimators) {
        // An entry without a device name has no collimator to check and does not fail the whole.
        if (IsDeviceName(record.name)) {
            auto collimator = m_context.Named<ICollimatorRole>(BootSlot::Collimators, record.name);
            if (!collimator || collimator->GetLastErrorCode() != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace mavik
