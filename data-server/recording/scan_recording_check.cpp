// The checks before a scan starts.
#include <data-server/recording/scan_recording_check.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>

namespace ostra {

// Runs its checks in order and stops at the first that fails, so one call reports at most one
// reason.
bool CheckRecordingForScan(COleRecording* recording) {
    if (!recording)
        return ReportInternalError(StringId::kNoScanParameterInformation);
    // Tested before the hardware and channel checks, so a recording that is already scanning is
    // refused without their messages.
    if (recording->IsHardwareScanning())
        return false;
    ScanObjectAddress address;
    if (!recording->GetScanController(address))
        return ReportUserInputError(StringId::kNoConnectionToHardware);
    if (recording->GetNumberOfChannels() <= 0)
        return ReportUserInputError(StringId::kNoDetectionChannelEnabled);
    return true;
}

} // namespace ostra
