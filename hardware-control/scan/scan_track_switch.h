// The scan controller's track switching: which track's hardware is applied, switching tracks
// inside the processor or between frames and stacks, the line frequency of a track's pixel
// time, the wait for the tracks' devices, and which grab buffer receives each detection channel
// of each track.
#pragma once

#include <hardware-control/grab/scan_ratio_definition.h>

#include <atomic>
#include <cstdint>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
class CScanTrack;
class FreeLineScan;
class ScanControllerServices;
class ScanDevices;
class ScannerOutputs;

// Invariant: the current track index is -1 or the index of the track whose hardware was applied
// last (bleach tracks excepted).
// Threads: the user-interface thread at starts and records; the grab thread between frames and
// stacks.
class ScanTrackSwitch {
public:
    static constexpr std::int32_t kTrackBusyWaitMs = 2000;

    // All outlive the track switch.
    ScanTrackSwitch(ScanDevices& devices, CScanRecording& recording, CGrabBuffers& grab,
                    ScannerOutputs& outputs, const FreeLineScan& freeLine,
                    ScanControllerServices& services);

    std::int32_t CurrentTrackIndex() const { return m_currentTrackIndex.load(); }
    CScanTrack* CurrentTrack() const;
    // When a record of `track` moves its devices (ScanApplyMode).
    std::int32_t ApplyModeFor(const CScanTrack& track) const;

    // Moves the objective, sends the scan direction and the geometry, then applies the track
    // (-1: the first active track) with the track sequence that selects it.
    bool SelectTrack(std::int32_t applyMode, std::int32_t trackIndex);
    bool SwitchToFirstTrack(std::int32_t applyMode);
    // The next active track of a controller-switched scan (after the last, the first).
    bool NextTrack();
    // The next track, then the wait for its devices.
    void AdvanceTrack();
    // Applies the track's hardware and sets the line frequency from its pixel time.
    bool ApplyTrackTiming(std::int32_t trackIndex, std::int32_t applyMode);
    // Polls the track (-1: every active track) until its devices are idle, at most
    // `milliseconds` (three times as long with the Veltan laser module); then reports them.
    void WaitWhileTracksBusy(std::int32_t milliseconds, std::int32_t trackIndex);

    // Binds the grab buffers of every active track (trackIndex and adjustmentIndex -1), of one
    // track (trackIndex), or of every channel as a placeholder for the phase scan
    // (adjustmentIndex).
    bool BindGrabBuffers(std::int32_t trackIndex, std::int32_t adjustmentIndex);
    // The grab buffer of a computed channel's source 1 or 2: its image buffer, its placeholder
    // (negative), or -1 when there is no such channel.
    std::int32_t FindSourceBuffer(const ScanRatioDefinition& ratio, std::int32_t source);

private:
    ScanDevices* m_devices;
    CScanRecording* m_recording;
    CGrabBuffers* m_grab;
    ScannerOutputs* m_outputs;
    const FreeLineScan* m_freeLine;
    ScanControllerServices* m_services;
    std::atomic<std::int32_t> m_currentTrackIndex{-1};
};

} // namespace mavik
