// The faces through which the module calls the data server and the automation server: every row
// each of them publishes for the interfaces the module reaches, so that the module's calls go by
// the servers' own rows and never by copies of them.
#pragma once

#include <automation/interface/kyr7_rows.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>
#include <data-server/interface/ole_fcs_device_interface.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/interface/ole_fcs_method_database_interface.h>
#include <data-server/interface/ole_fcs_sample_carrier_interface.h>

#include <platform/automation/dispatch_driver.h>

namespace fluctor {

using platform::CDispatchDriver;

struct OstraFace {
    static constexpr const char* kName = "IOstra";
    static constexpr const auto& kRows = ostra::kIOstraRows;
};
struct FcsBeamPathFace {
    static constexpr const char* kName = ostra::kIOleFcsBeamPathInterfaceName;
    static constexpr const auto& kRows = ostra::kIOleFcsBeamPathRows;
};
struct FcsSampleCarrierFace {
    static constexpr const char* kName = ostra::kIOleFcsSampleCarrierInterfaceName;
    static constexpr const auto& kRows = ostra::kIOleFcsSampleCarrierRows;
};
struct FcsMeasureParametersFace {
    static constexpr const char* kName = ostra::kIOleFcsMeasureParametersInterfaceName;
    static constexpr const auto& kRows = ostra::kIOleFcsMeasureParametersRows;
};
struct FcsMethodDatabaseFace {
    static constexpr const char* kName = ostra::kIOleFcsMethodDatabaseInterfaceName;
    static constexpr const auto& kRows = ostra::kIOleFcsMethodDatabaseRows;
};
struct FcsDeviceFace {
    static constexpr const char* kName = ostra::kIOleFcsDeviceInterfaceName;
    static constexpr const auto& kRows = ostra::kIOleFcsDeviceRows;
};
struct Kyr7Face {
    static constexpr const char* kName = "IKyr7";
    static constexpr const auto& kRows = kyr7vba::IKyr7::kRows;
};
struct EventHandlerFace {
    static constexpr const char* kName = "IEventInferface";
    static constexpr const platform::MemberInfo* kRows[] = {
        &ostra::IEventInferface::ThrowEvent, &ostra::IEventInferface::ThrowObjectPropertyChanged};
};

using COstraDriver = CDispatchDriver<OstraFace>;
using COleFcsBeamPathDriver = CDispatchDriver<FcsBeamPathFace>;
using COleFcsSampleCarrierDriver = CDispatchDriver<FcsSampleCarrierFace>;
using COleFcsMeasureParametersDriver = CDispatchDriver<FcsMeasureParametersFace>;
using COleFcsMethodDatabaseDriver = CDispatchDriver<FcsMethodDatabaseFace>;
using COleFcsDeviceDriver = CDispatchDriver<FcsDeviceFace>;

} // namespace fluctor
