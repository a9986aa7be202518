// CTolvenDoc: the automation document behind "Tolven.Document", served from the ITolven rows. A
// client creates one per adjustment of a detection channel's pinhole, calls AdjustPinhole (or
// AdjustPinholeFast) with the channel and the data server's session root, and releases it when
// the call has returned. Every document keeps the library loaded while it lives (LiveCount).
//
// One call, on the caller's thread, under the document's critical section:
//   unbound --AttachServers--> data server bound --Attach<devices>--> devices bound
//   --SaveSettings--> settings saved --PrepareScan--> line scan running --procedure-->
//   --EndScan--> scan ended --RestoreHardwareSettings--> restored --ReleaseDrivers--> unbound
// A failed binding step returns from the middle; its drivers stay bound until the next call's
// AttachServers or the destructor, unless ReportFailure (codes 1 and 5) has released them.
//
// Invariants:
//   1. A driver that is not bound holds no reference; every driver is released by
//      ReleaseDrivers, in the order of its table.
//   2. EndScan and RestoreHardwareSettings write back only what this call saved (m_saved marks).
//   3. The session root's reference of its own is held exactly while m_pOstra is bound.
//
// The binding steps are in tolven_binding.cpp, the line scan in tolven_scan.cpp, the saved
// settings and the release in tolven_settings.cpp.
#pragma once

#include <pinhole/engine/adjust_host.h>
#include <pinhole/engine/line_buffers.h>
#include <pinhole/library/interface/tolven_interface.h>
#include <pinhole/shared/history_line.h>
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/ostra_faces.h>

#include <platform/automation/dispatch_map.h>
#include <platform/sync/critical_section.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pinhole {
class AdjustEngine;
} // namespace pinhole

namespace tolven {

// The names and positions of the current filters of the wheels "HT", "NT1", "NT2" and "NT3", as
// the last binding found them ("???" and 0 for a wheel or filter that could not be bound).
using WheelFilters = pinhole::WheelFilters;

class CTolvenDoc : public platform::DispatchObject<CTolvenDoc> {
public:
    // With the process's adjustment host (pinhole::AdjustHost()).
    CTolvenDoc();
    // The host must outlive the document.
    explicit CTolvenDoc(pinhole::IAdjustHost& host);
    ~CTolvenDoc() override;
    CTolvenDoc(const CTolvenDoc&) = delete;
    CTolvenDoc& operator=(const CTolvenDoc&) = delete;

    static const platform::DispatchMap& dispatchMap();
    // Documents alive in the process.
    static long LiveCount();

    std::int16_t AdjustPinhole(std::int32_t channel, platform::ComPtr<platform::IDispatch> ostra);
    std::int16_t AdjustPinholeFast(std::int32_t channel,
                                   platform::ComPtr<platform::IDispatch> ostra);
    std::int16_t ErrorStatus() const { return m_nErrorStatus; }
    // Safe from any thread; only the procedure's checks act on it.
    void CancelAdjust() { m_bCancel = true; }
    // The system's version, compiled in.
    std::string GetVersion() const;

    // What a call runs once the line scan is set up: the engine's AdjustLoop unless replaced.
    // Its result is the call's; an automation error it throws ends the call as a failure.
    // RunEngine runs the engine's procedure (a replacement may call it).
    using Procedure = std::function<bool(CTolvenDoc&)>;
    void SetProcedure(Procedure procedure) { m_procedure = std::move(procedure); }
    bool RunEngine();
    // What RunEngine runs on the engine it makes for the call: AdjustLoop unless replaced.
    using EngineProcedure = std::function<bool(pinhole::AdjustEngine&)>;
    void SetEngineProcedure(EngineProcedure procedure) { m_engineProcedure = std::move(procedure); }
    // Where the history line goes: the file below the hardware control program's folder unless
    // set (an empty path writes no line).
    void SetHistoryFile(std::optional<std::filesystem::path> file) {
        m_historyFile = std::move(file);
    }

    // What the last call found and decided.
    std::int32_t Channel() const { return m_lChannel; }
    std::int32_t ScanChannel() const { return m_lScanChannel; }
    std::int32_t SamplesPerLine() const { return m_lSamplesPerLine; }
    bool IsFast() const { return m_bFast; }
    bool IsCancelled() const { return m_bCancel; }
    bool IsFixedStage() const { return m_bFixedStage; }
    const WheelFilters& Filters() const { return m_filters; }

private:
    // The values this call read before it changed them; a value without a mark was not read and
    // is not written back.
    struct SavedValues {
        std::optional<std::string> scanMode;
        std::optional<std::int32_t> samplesPerLine, linesPerPlane, planesPerVolume;
        std::optional<double> zoomX, zoomY;      // written by the line scan set-up
        std::optional<std::int32_t> pinholeZ;    // channel 1: by the line scan set-up
        std::optional<std::int16_t> focusLimits; // by the line scan set-up
        std::optional<std::int32_t> x, y, z, pinholeValue, collimator1, collimator2,
            emissionPosition;
        std::optional<double> amplifierGain, amplifierOffset, detectorVoltage, settingsZoomX,
            settingsZoomY, sampleTime;
    };
    // How a write-back meets an automation error: it ends the call, or (once the call is
    // already failing) it is logged and the next write goes on.
    enum class WriteBack { Strict, EachOnItsOwn };

    // tolven_doc.cpp: the call.
    std::int16_t Adjust(std::int32_t channel, const platform::ComPtr<platform::IDispatch>& ostra);
    bool RunAdjustment();
    void EndAfterFailure(std::string_view reason);
    void ReportFailure(std::int16_t code, std::string_view text);
    bool CheckAllocated(const void* pointer, std::string_view what);
    bool CheckNotEmpty(std::int32_t count, std::string_view what);
    void StandardWarning(std::string_view text);

    // tolven_binding.cpp: the binding steps; an automation error of a server call ends a step
    // with false and without a message.
    bool AttachServers(const platform::ComPtr<platform::IDispatch>& ostra);
    bool AttachLaserLines();
    bool AttachPinhole(std::int32_t channel);
    bool AttachAmplifier(std::int32_t channel);
    bool AttachFilterWheels(std::int32_t channel);
    bool AttachDetector(std::int32_t channel);
    bool CheckConnected(std::string_view status, std::string_view description);
    bool BindServers(const platform::ComPtr<platform::IDispatch>& ostra);
    bool BindLaserLines();
    bool BindFilterWheels(std::int32_t channel);
    template <class Face, const platform::MemberInfo& CollectionRow>
    bool BindChannelDevice(platform::CDispatchDriver<Face>& driver, std::string_view emptyWhat,
                           const std::string& itemName, const std::string& statusDescription);

    // tolven_scan.cpp: the line scan.
    bool OpenOwnScanWindow();
    bool PrepareScan();
    void EndScan(WriteBack mode = WriteBack::Strict);
    // Stops a running scan and waits until it has ended.
    void HaltScan();
    void FreeLineBuffers();

    // tolven_settings.cpp: the hardware settings and the drivers.
    void SaveSettings();
    void RestoreHardwareSettings(WriteBack mode = WriteBack::Strict);
    void ReleaseDrivers();

    pinhole::IAdjustHost& m_host;
    Procedure m_procedure;
    EngineProcedure m_engineProcedure;
    std::optional<std::filesystem::path> m_historyFile;
    platform::CriticalSection m_section;

    // Call state.
    std::int32_t m_lChannel = 1;
    std::int32_t m_lScanChannel = 0;
    std::int16_t m_nErrorStatus = error_status::kNone;
    std::atomic<bool> m_bCancel{false};
    bool m_bResult = false;
    bool m_bFast = false;
    bool m_bFixedStage = false;
    std::int32_t m_lLaserLine = 0; // the chosen line, nm
    WheelFilters m_filters;

    // Options, fixed at construction.
    const bool m_bEfNone = true;

    // The line buffers of the scan.
    std::int32_t m_lSamplesPerLine = 512;
    pinhole::LineBuffers m_line; // the raw line and its vectors
    std::unique_ptr<std::uint8_t[]> m_pSmoothedLine;
    double* m_pSmoothedFirst = nullptr;
    double* m_pSmoothedMiddle = nullptr;
    double* m_pSmoothedLast = nullptr;

    SavedValues m_saved;

    // The drivers, bound for the duration of a call.
    pinhole::COstraDriver m_pOstra;
    pinhole::COleRecordingDriver m_pRecording;
    pinhole::COleTrackDriver m_pTrack;
    pinhole::CRecordingDocumentDriver m_pRecordingDocument;
    pinhole::CMavikDriver m_pMavik;
    pinhole::CHardwareDriver m_pHardware;
    pinhole::CScanControllerDriver m_pScanController;
    pinhole::CFocusDriver m_pFocus;
    pinhole::CCollimDriver m_pCollimator1, m_pCollimator2;
    pinhole::CPinholeDriver m_pPinhole;
    pinhole::CAmplifierDriver m_pAmplifier;
    pinhole::CFiltersetsDriver m_pEmissionFilter;
    pinhole::CPhotoDetectorDriver m_pDetector;
};

} // namespace tolven
