// The recording configuration set up for a one-off scan.
#include <automation/macro-host/dialogs/one_off_scan_setup.h>

#include <data-server/interface/acquisition_interfaces.h>

#include <platform/base/oledate.h>

namespace kyr7vba {

void SetUpOneOffScan(const CDispatchDriver<OleRecordingFace>& configuration, double rotation,
                     const std::string& scanMode) {
    using R = ostra::IOleRecording;
    configuration.Put<R::PlanesPerVolume>(std::int32_t{1});
    configuration.Put<R::StacksPerRecord>(std::int32_t{1});
    configuration.Put<R::ZoomX>(1.0);
    configuration.Put<R::ZoomY>(1.0);
    configuration.Put<R::ZoomZ>(1.0);
    configuration.Put<R::Rotation>(rotation);
    configuration.Put<R::ScanDirection>(std::int32_t{0});
    configuration.Put<R::ScanMode>(scanMode);
    configuration.Put<R::SpecialScanMode>(std::string("NoSpecialMode"));
    configuration.Put<R::TimeSeries>(std::int16_t{0});
    const std::string none = "None";
    configuration.Put<R::StartScanTriggerIn>(none);
    configuration.Put<R::StopScanTriggerIn>(none);
    configuration.Put<R::StartScanTriggerOut>(none);
    configuration.Put<R::StopScanTriggerOut>(none);
    configuration.Put<R::StartScanTime>(platform::OleDate{});
    configuration.Put<R::StopScanTime>(platform::OleDate{});
    configuration.Put<R::UseROIs>(std::int16_t{0});
}

} // namespace kyr7vba
