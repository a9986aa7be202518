// The correlation unit's beam path: the detector records (pinhole and emission filter of each
// input), the channel filter sets, the beam splitters and the collimators, the devices they are
// driven to, and the busy and health checks over these devices and the stage and focus.
#pragma once

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/roles/pinhole_role.h>
#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_record_list.h>

#include <platform/sync/event.h>

#include <cstdint>
#include <string>

namespace mavik {

class FcsControllerContext;
class FcsLighting;
class IFilterSetRole;

// Invariants:
//   1. A channel filter set is driven only when its use changed since it was last driven:
//      `blocked` records what was driven last, and a set in use is unblocked, one out of use
//      blocked.
//   2. Every drive of a filter set vetoes the light for its duration.
//
// The records are guarded by the controller's lock, which is never held while a device moves.
//
// Threads: automation calls, the grab thread's end hook, the measurement, pinhole adjustment
// and z-scan workers.
class FcsBeamPath {
public:
    FcsBeamPath(FcsControllerContext& context, FcsLighting& lighting);

    // ---- the records (automation) ----
    std::int32_t GetDetectorCount() { return m_detectors.Count(); }
    void PutDetectorCount(std::int32_t count);
    std::int32_t GetChannelFilterSetCount() { return m_channelFilters.Count(); }
    void PutChannelFilterSetCount(std::int32_t count) { (void)m_channelFilters.Resize(count); }
    std::int32_t GetBeamSplitterCount() { return m_beamSplitters.Count(); }
    void PutBeamSplitterCount(std::int32_t count) { (void)m_beamSplitters.Resize(count); }
    std::int32_t GetCollimatorCount() { return m_collimators.Count(); }
    void PutCollimatorCount(std::int32_t count) { (void)m_collimators.Resize(count); }

    std::string GetDetectorPinholeName(std::int32_t index);
    void PutDetectorPinholeName(std::int32_t index, std::string value);
    // Field 0 the diameter (m), 1-3 the X, Y and Z positions (motor steps).
    double GetDetectorPinholeValue(std::int32_t index, std::int32_t field);
    void PutDetectorPinholeValue(std::int32_t index, std::int32_t field, double value);
    std::string GetDetectorFilter(std::int32_t index, bool filterName);
    void PutDetectorFilter(std::int32_t index, bool filterName, std::string value);
    std::string GetChannelFilterSet(std::int32_t index);
    void PutChannelFilterSet(std::int32_t index, std::string value);
    std::string GetBeamSplitter(std::int32_t index, bool filter);
    void PutBeamSplitter(std::int32_t index, bool filter, std::string value);
    std::string GetCollimatorName(std::int32_t index);
    void PutCollimatorName(std::int32_t index, std::string value);
    std::int32_t GetCollimatorPosition(std::int32_t index);
    void PutCollimatorPosition(std::int32_t index, std::int32_t value);
    // A collimator's own default position, by device name.
    bool SetCollimatorDefaultPosition(const std::string& name, std::int32_t value);
    std::int32_t GetCollimatorDefaultPosition(const std::string& name);

    // ---- driving the devices ----
    bool ApplyPinhole(std::int32_t index);
    // Kind 0-2 moves the X, Y or Z axis (motor steps), any other the diameter (m).
    bool MovePinholeAxis(std::int32_t index, std::int32_t kind, double value);
    bool ApplyDetectorFilter(std::int32_t index);
    // Drives every channel filter set whose use changed.
    bool ApplyChannelFilters();
    bool ApplyBeamSplitter(std::int32_t index);
    bool ApplyCollimator(std::int32_t index);
    // Marks a detector input (0 or 1) in use or not; ApplyChannelFilters drives the change.
    bool SetChannelInUse(std::int32_t index, bool inUse);

    // ---- busy and health ----
    // The stage, the detectors' filter sets and pinholes, the beam splitters and collimators;
    // `text` gets a line per busy device.
    bool CollectBusyHardware(std::string* text);
    // The detectors' filter sets and pinhole diameters and the beam splitters.
    bool CollectBusyLightPath(std::string* text);
    // Polls every 100 ms until idle; false (reported) after `timeoutMs`, false at once when
    // `stop` is set.
    bool WaitHardwareIdle(platform::Event* stop, std::int64_t timeoutMs);
    bool WaitLightPathIdle(std::int64_t timeoutMs);
    // The stage, the focus and every named device of the records without an error code.
    bool CheckHardwareOk();

private:
    // Where a record names its device: the field that must name a device for the record to be
    // driven, the field the device is found by, its family, and what a report calls it.
    template <class Record>
    struct RecordDevice {
        std::string Record::*driven;
        std::string Record::*device;
        BootSlot family;
        const char* kind;
    };

    // The device `name` of `family`; a missing one is reported as "<kind> <name> is
    // inaccessible".
    template <class Role>
    DeviceHandle<Role> accessible(BootSlot family, const char* kind, const std::string& name);
    // The device of entry `index` of `list` (copied into `record`); null when there is no such
    // entry, the entry names no device to drive, or the device is inaccessible (reported).
    template <class Role, class Record>
    DeviceHandle<Role> recordDevice(FcsRecordList<Record>& list, std::int32_t index,
                                    const RecordDevice<Record>& where, Record& record);
    DeviceHandle<IPinholeRole> findPinhole(std::int32_t index, std::string& name);
    // Writes one value of a pinhole (a MovePinholeAxis kind), reporting a refusal.
    void writePinholeAxis(IPinholeRole& pinhole, const std::string& name, std::int32_t kind,
                          double value);
    // A channel's filter set to its block position or to `filterName`, the channel marked as
    // blocked or not; false (reported) when the set has no such filter.
    bool driveChannelFilter(IFilterSetRole& set, const std::string& setName,
                            const std::string& filterName, std::int32_t channel, bool block);
    bool collectBusy(bool lightPathOnly, std::string* text);
    bool waitIdle(bool lightPathOnly, platform::Event* stop, std::int64_t timeoutMs);
    // Records that channel filter set `channel` was last driven blocked or not.
    void markBlocked(std::int32_t channel, bool blocked);

    FcsControllerContext& m_context;
    FcsLighting& m_lighting;
    FcsRecordList<FcsDetectorRecord> m_detectors;
    FcsRecordList<FcsChannelFilterRecord> m_channelFilters;
    FcsRecordList<FcsBeamSplitterRecord> m_beamSplitters;
    FcsRecordList<FcsCollimatorRecord> m_collimators;
};

} // namespace mavik
