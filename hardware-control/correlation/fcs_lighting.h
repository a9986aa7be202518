// The light of the correlation unit: the attenuator records that say which laser lines a
// measurement uses and at what power, the lighting requests and vetoes that switch those lines
// and the main shutters, and the camera mirror that sends the light to the camera instead.
#pragma once

#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_record_list.h>

#include <atomic>
#include <cstdint>
#include <mutex>

namespace mavik {

class FcsBeamPath;
class FcsControllerContext;

// Invariants:
//   1. The request and veto counts change only under m_lightingLock, together with the
//      switching each change causes; the light is on while requests > 0 and vetoes <= 0.
//   2. With the camera mirror in, every switching lights all lines for the camera instead of
//      the measurement's lines.
//
// The attenuator records are guarded by the controller's lock; the counts by m_lightingLock,
// which is taken before the controller's lock and held while the devices switch (a switch on
// first waits for the light path to settle).
//
// Threads: automation calls, the grab thread's hooks, the measurement and temperature workers.
class FcsLighting {
public:
    FcsLighting(FcsControllerContext& context, FcsBeamPath& beamPath);

    // ---- the attenuator records (wavelength in metres, relative power 0..1) ----
    std::int32_t GetAttenuatorCount() { return m_attenuators.Count(); }
    void PutAttenuatorCount(std::int32_t count);
    double GetAttenuatorValue(std::int32_t index, bool power);
    void PutAttenuatorValue(std::int32_t index, bool power, double value);
    std::int16_t GetAttenuatorAqcuire(std::int32_t index);
    void PutAttenuatorAqcuire(std::int32_t index, std::int16_t value);
    // Whether an acquired attenuator uses the line (within half a nanometre).
    bool IsLineAcquired(double nanometres);

    // ---- requests and vetoes ----
    void RequestLighting(bool on);
    void SetLightingDisabled(bool disabled);
    // Switches the light again after a change of the attenuators, if it is on.
    void ReapplyLighting();
    std::int32_t LightingRequests();
    std::int32_t LightingDisables();

    // ---- the camera mirror ----
    bool SetCameraMirror(std::int16_t position);
    // The mirror in takes a lighting request once it has moved; out gives one back first.
    bool SwitchCameraMirror(std::int16_t position);

private:
    void switchLight(bool on, bool waitForPath);
    bool applyLaserLines(bool on);
    bool applyCameraLighting(bool on);
    bool applyMainShutters(bool on);

    FcsControllerContext& m_context;
    FcsBeamPath& m_beamPath;
    FcsRecordList<FcsAttenuatorRecord> m_attenuators;

    std::recursive_mutex m_lightingLock;
    std::int32_t m_lightRequests = 0; // guarded by m_lightingLock
    std::int32_t m_lightDisables = 0; // guarded by m_lightingLock
    std::atomic<std::int16_t> m_cameraMirrorIn{0};
};

} // namespace mavik
