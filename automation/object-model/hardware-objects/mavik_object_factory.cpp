// The device classes by name and the object each name makes.
#include <automation/object-model/hardware-objects/mavik_object_factory.h>

#include <automation/interface/mavik_object_classes.h>
#include <automation/object-model/hardware-objects/mavik_amplifiers.h>
#include <automation/object-model/hardware-objects/mavik_aom_drv.h>
#include <automation/object-model/hardware-objects/mavik_collimators.h>
#include <automation/object-model/hardware-objects/mavik_filter_sets.h>
#include <automation/object-model/hardware-objects/mavik_focus.h>
#include <automation/object-model/hardware-objects/mavik_integrators.h>
#include <automation/object-model/hardware-objects/mavik_lamps.h>
#include <automation/object-model/hardware-objects/mavik_laser_lines.h>
#include <automation/object-model/hardware-objects/mavik_lasers.h>
#include <automation/object-model/hardware-objects/mavik_objective_revolver.h>
#include <automation/object-model/hardware-objects/mavik_pinholes.h>
#include <automation/object-model/hardware-objects/mavik_pmts.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/hardware-objects/mavik_servos.h>
#include <automation/object-model/hardware-objects/mavik_shutters.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>
#include <automation/object-model/hardware-objects/mavik_triggers.h>
#include <automation/object-model/hardware-objects/mavik_zdr.h>

#include <platform/base/strings.h>

#include <array>

namespace kyr7vba {

namespace {

using Maker = platform::ComPtr<platform::IDispatch> (*)(const CDispatchDriver<HardwareFace>&);

template <class T>
platform::ComPtr<platform::IDispatch> Make(const CDispatchDriver<HardwareFace>& hardware) {
    auto object = platform::makeCom<T>();
    (void)object->Attach(&hardware);
    return platform::ComPtr<platform::IDispatch>(object);
}

struct Entry {
    const char* className;
    Maker make;
};

// Every class of kMavikObjectClasses; the factory's test holds the two lists together.
constexpr std::array<Entry, 18> kMakers{{
    {"MavikAmplifiers", &Make<MavikAmplifiers>},
    {"MavikAomDrv", &Make<MavikAomDrv>},
    {"MavikCollimators", &Make<MavikCollimators>},
    {"MavikFilterSets", &Make<MavikFilterSets>},
    {"MavikFocus", &Make<MavikFocus>},
    {"MavikZdr", &Make<MavikZdr>},
    {"MavikIntegrators", &Make<MavikIntegrators>},
    {"MavikLamps", &Make<MavikLamps>},
    {"MavikLaserLines", &Make<MavikLaserLines>},
    {"MavikLasers", &Make<MavikLasers>},
    {"MavikObjectiveRevolver", &Make<MavikObjectiveRevolver>},
    {"MavikPinholes", &Make<MavikPinholes>},
    {"MavikPmts", &Make<MavikPmts>},
    {"MavikScancontrol", &Make<MavikScancontrol>},
    {"MavikServos", &Make<MavikServos>},
    {"MavikShutters", &Make<MavikShutters>},
    {"MavikStages", &Make<MavikStages>},
    {"MavikTriggers", &Make<MavikTriggers>},
}};
static_assert(kMakers.size() == kMavikObjectClasses.size());

} // namespace

platform::ComPtr<platform::IDispatch>
CreateMavikObject(std::string_view className, const CDispatchDriver<HardwareFace>& hardware) {
    for (const Entry& entry : kMakers)
        if (platform::equalsNoCase(entry.className, className))
            return entry.make(hardware);
    return {};
}

} // namespace kyr7vba
