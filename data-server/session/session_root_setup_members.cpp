// The session root's members that act on its scan set-up directly: a recording of the client's
// own, the bleach scan, the automatic DDS correction, the validity of the region lists, and the
// options dialog, whose options then reach every window.
#include <data-server/session/session_root.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/options/options_store.h>
#include <data-server/session/scan_field_units.h>
#include <data-server/session/session_member_guard.h>

#include <platform/base/answers.h>

namespace ostra {

namespace {

// "No access to microscope hardware": the session has no scan controller to ask.
constexpr ErrorCodeWord kNoAccessToHardware =
    ErrorCode::kBoxOk | ErrorCode::kHardwareAccess | StringId::kNoAccessToHardware;

// Null covers two cases, a session without a scan set-up and a set-up without a live recording, so
// callers check one pointer and cannot tell the two apart.
COleRecording* LiveRecordingOf(COstraSessionRoot& root) {
    IScanSetup* setup = root.GetScanSetup();
    return setup ? setup->LiveRecording() : nullptr;
}

} // namespace

platform::ComPtr<platform::IDispatch> COstraSessionRoot::CreateBackupRecording() {
    return Guarded(platform::ComPtr<platform::IDispatch>(), [] {
        return platform::ComPtr<platform::IDispatch>(platform::makeCom<COleRecording>());
    });
}

// The answer is an automation boolean, -1 for true and 0 for false. A session with no live
// recording answers 0, the same as a scan that did not start.
std::int16_t COstraSessionRoot::Bleach(std::int32_t multiplexOrder) {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        (void)StopCorrelationMeasurement(kCorrelationStopWaitMs);
        // Looked up only after the stop has had its wait, so no recording pointer is held across
        // that time. The result of the stop is dropped: the scan is attempted even when the
        // measurement did not end.
        COleRecording* recording = LiveRecordingOf(*this);
        return recording &&
                       recording->StartScanOnHardware(false, false, true, false, multiplexOrder)
                   ? -1
                   : 0;
    });
}

std::int16_t COstraSessionRoot::AutoDdsShiftCorrection() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        (void)StopCorrelationMeasurement(kCorrelationStopWaitMs);
        COleRecording* recording = LiveRecordingOf(*this);
        // Unlike Bleach, a missing recording is reported as an error here before the 0, which sets
        // it apart from a correction that ran and answered 0.
        if (!recording) {
            ReportError(kNoAccessToHardware);
            return 0;
        }
        // Any non-zero result becomes -1, so the client gets a proper automation true.
        return recording->AutoDdsCorrection() != 0 ? -1 : 0;
    });
}

std::int16_t COstraSessionRoot::IsValidRoi() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        IScanFieldSetup* setup = ScanFieldSetup();
        // 0 means either an invalid list or no scan-field set-up at all; nothing is reported in
        // the second case.
        return setup && setup->IsRoiListValid() ? -1 : 0;
    });
}

std::int16_t COstraSessionRoot::IsValidBleachRoi() {
    return Guarded(std::int16_t{0}, [&]() -> std::int16_t {
        IScanFieldSetup* setup = ScanFieldSetup();
        return setup && setup->IsBleachRoiListValid() ? -1 : 0;
    });
}

void COstraSessionRoot::FullScreen() {
    Guarded(0, [&] {
        if (ISessionDocuments* documents = Documents())
            (void)documents->ShowActiveFullScreen();
        // The 0 carries no answer, since this member returns nothing and the value of Guarded is
        // dropped.
        return 0;
    });
}

void COstraSessionRoot::OptionsDialog() {
    Guarded(0, [&] {
        OptionsSheetRequest request;
        // The request borrows the address of the session's own entries. Without a list of recent
        // databases the field keeps its default.
        if (m_recentDatabases)
            request.recentDatabases = &m_recentDatabases->Entries();
        request.showImagePages = true;
        // The options reach the windows only when the dialog is closed with OK; any other answer
        // skips ApplyOptions.
        if (GetOptionsStore().OptionsDialog(request) == platform::IDOK)
            ApplyOptions();
        return 0;
    });
}

void COstraSessionRoot::OptionsFcs() {
    Guarded(0, [&] {
        OptionsSheetRequest request;
        request.showImagePages = false;
        request.showCorrelationPages = true;
        if (GetOptionsStore().OptionsDialog(request) == platform::IDOK)
            ApplyOptions();
        return 0;
    });
}

} // namespace ostra
