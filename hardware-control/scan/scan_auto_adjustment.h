// The scan controller's automatic adjustments, each run as repeated scans that the end of the
// grab evaluates: brightness and contrast of one track's detection channels, and the phase
// (DDS) correction of bidirectional scans; with the brightness and contrast settings kept in
// the user's registry.
#pragma once

#include <hardware-control/scan/auto_adjust.h>

#include <array>
#include <cstdint>
#include <vector>

namespace mavik {

class CGrabBuffers;
class CScanRecording;
class ScanControllerServices;
class ScanDevices;
class ScanFrameGeometry;
class ScanRunHost;
class ScanTimeSeries;
class ScanTrackSwitch;
class ScanZSectioning;
class ScannerOutputs;
struct ScanRunState;

// States: idle --StartAutoBC / AutoDdsCorrection--> running (the grab store's mode says which)
// --ContinueAfterRun true--> running --ContinueAfterRun false (finished, failed or stopped;
// eEventAutoBCEnd fired)--> idle.
// Invariant: the settings are saved when the adjustment goes away if they changed.
// Threads: the starts and the settings on the user-interface thread; ContinueAfterRun on the
// grab thread, while the user-interface thread only reads the settings.
class ScanAutoAdjustment {
public:
    static constexpr std::int32_t kAutoBcChannels = 4;

    // All outlive the adjustment. The settings are read from the registry here.
    ScanAutoAdjustment(ScanDevices& devices, CScanRecording& recording, CGrabBuffers& grab,
                       ScanRunState& run, ScannerOutputs& outputs, ScanTrackSwitch& tracks,
                       ScanFrameGeometry& frame, ScanTimeSeries& series, ScanZSectioning& zSections,
                       ScanControllerServices& services, ScanRunHost& host);
    ~ScanAutoAdjustment();

    // Brightness and contrast of the track of MultiplexOrder `multiplexOrder`.
    bool StartAutoBC(std::int32_t multiplexOrder);
    bool AutoDdsCorrection();
    // After a run of an adjustment: evaluates it; true when another run is needed (then
    // prepared), false when the adjustment ended.
    bool ContinueAfterRun();
    // One evaluation after a run; true when another run is needed.
    bool EvaluateAutoBc();
    bool EvaluateAutoDds();
    std::int32_t AutoBcPasses() const { return m_autoBc.passes; }
    std::int32_t DdsState() const { return m_dds.state; }

    // ---- settings, channels 1 to 4 (others read 0 and are not set) ----
    double GetPmtGainProzent(std::int32_t channel) const;
    void SetPmtGainProzent(double percent, std::int32_t channel);
    double GetAutoBcThresholdHigh(std::int32_t channel) const;
    void SetAutoBcThresholdHigh(double percent, std::int32_t channel);
    bool GetOnlyHVAutoBc() const { return m_autoBc.onlyHighVoltage != 0; }
    void SetOnlyHVAutoBc(std::int16_t value);
    // Reads and writes the settings in the user's registry.
    void LoadAutoBcSettings();
    void SaveAutoBcSettings() const;

private:
    struct AutoBcSettings {
        std::int16_t onlyHighVoltage = 0;
        std::array<double, kAutoBcChannels> low{};
        std::array<double, kAutoBcChannels> high{100.0, 100.0, 100.0, 100.0};
        std::array<double, kAutoBcChannels> gainPercent{100.0, 100.0, 100.0, 100.0};
        std::vector<scan::AutoBcChannel> channels; // the working table of a running adjustment
        std::int32_t passes = 0;
    };

    struct DdsCorrection {
        std::int32_t state = 0;
        scan::DdsScanSize size;
        bool lastRangeFailure = false;
    };

    bool prepareAutoBcRun();
    // The histogram of channel `k`, which the store counts afresh for every pass.
    scan::Histogram histogramOfPass(std::size_t k);
    bool sendSimpleLineScan(double angleDegrees);
    void resetRunFlags();

    ScanDevices* m_devices;
    CScanRecording* m_recording;
    CGrabBuffers* m_grab;
    ScanRunState* m_run;
    ScannerOutputs* m_outputs;
    ScanTrackSwitch* m_tracks;
    ScanFrameGeometry* m_frame;
    ScanTimeSeries* m_series;
    ScanZSectioning* m_zSections;
    ScanControllerServices* m_services;
    ScanRunHost* m_host;
    AutoBcSettings m_autoBc;
    bool m_autoBcChanged = false;
    std::int32_t m_autoBcTrack = -1; // the track index being adjusted
    DdsCorrection m_dds;
};

} // namespace mavik
