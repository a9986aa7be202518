// The rows the pinhole panel calls by name, and its calls on the hardware object's collections.
#pragma once

#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/member_calls.h>
#include <user-interface/shell/shell_state.h>

#include <hardware-control/interface/device_interfaces.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/objective_revolver_interface.h>

namespace kyr710::pinhole_rows {

using mavik::IFilter;
using mavik::IFiltersets;
using mavik::IFocus;
using mavik::IPhotoDetector;
using mavik::IPinhole;
using mavik::IServo;
using PinholeCommon = mavik::FamilyCommonRows<mavik::kPinholeIds>;
using ServoCommon = mavik::FamilyCommonRows<mavik::kServoIds>;
using DetectorCommon = mavik::FamilyCommonRows<mavik::kPhotoDetectorIds>;
using FilterSetCommon = mavik::FamilyCommonRows<mavik::kFiltersetsIds>;
using FocusCommon = mavik::FamilyCommonRows<mavik::kFocusIds>;
using mavik::IObjective;
using mavik::IObjRev;
using RevolverCommon = mavik::FamilyCommonRows<mavik::kObjRevIds>;

inline constexpr const char* kFilterClass = "IFilter";
inline constexpr const char* kObjectiveClass = "IObjective";

// The calls on the hardware object and on the objects of each kind the panel uses.
struct HardwareCalls {
    explicit HardwareCalls(MemberNames& names)
        : hardware(names, kHardwareClass), pinholes(names, mavik::kPinholeInterface.interfaceName),
          servos(names, mavik::kServoInterface.interfaceName),
          detectors(names, mavik::kPhotoDetectorInterface.interfaceName),
          filterSets(names, mavik::kFiltersetsInterface.interfaceName),
          filters(names, kFilterClass), focus(names, mavik::kFocusInterface.interfaceName),
          revolvers(names, mavik::kObjRevInterface.interfaceName),
          objectives(names, kObjectiveClass) {}

    // The collection of a kind; none when the system has no such kind.
    Object Collection(const ShellState& state, const platform::MemberInfo& member) const {
        return hardware.CallRow(state.hardwareObjects, member).toDispatch().valueOr(nullptr);
    }

    ClassCalls hardware;
    ClassCalls pinholes;
    ClassCalls servos;
    ClassCalls detectors;
    ClassCalls filterSets;
    ClassCalls filters;
    ClassCalls focus;
    ClassCalls revolvers;
    ClassCalls objectives;
};

} // namespace kyr710::pinhole_rows
