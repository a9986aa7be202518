// IKyr7Hardware: one member per kind of hardware device object; each hands out a new object of
// its class (kMavikObjectClasses names which), shared by the serving class and its clients.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

inline constexpr const char* kIKyr7HardwareId = "{DCA8E5E3-2C50-11D1-A9C1-0020AF394243}";
inline constexpr const char* kKyr7HardwareClassId = "{DCA8E5E5-2C50-11D1-A9C1-0020AF394243}";
inline constexpr const char* kKyr7HardwareHelp = "This is the Kyr7Hardware object.";

struct IKyr7Hardware {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo MavikFilterSets{1, "MavikFilterSets", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikObjectiveRevolver{2, "MavikObjectiveRevolver", M,
                                                                 V::Dispatch};
    static constexpr platform::MemberInfo MavikAmplifiers{3, "MavikAmplifiers", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikPinholes{4, "MavikPinholes", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikScancontrol{5, "MavikScancontrol", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikFocus{6, "MavikFocus", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikCollimators{7, "MavikCollimators", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikLamps{8, "MavikLamps", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikLasers{9, "MavikLasers", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikPmts{10, "MavikPmts", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikServos{11, "MavikServos", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikShutters{12, "MavikShutters", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikStages{13, "MavikStages", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikIntegrators{14, "MavikIntegrators", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikLaserLines{15, "MavikLaserLines", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikTriggers{16, "MavikTriggers", M, V::Dispatch};
    static constexpr platform::MemberInfo MavikZdr{17, "MavikZdr", M, V::Dispatch};
    static constexpr platform::MemberInfo AomDrv{18, "AomDrv", M, V::Dispatch};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 19> kRows{&MavikFilterSets,
                                                                       &MavikObjectiveRevolver,
                                                                       &MavikAmplifiers,
                                                                       &MavikPinholes,
                                                                       &MavikScancontrol,
                                                                       &MavikFocus,
                                                                       &MavikCollimators,
                                                                       &MavikLamps,
                                                                       &MavikLasers,
                                                                       &MavikPmts,
                                                                       &MavikServos,
                                                                       &MavikShutters,
                                                                       &MavikStages,
                                                                       &MavikIntegrators,
                                                                       &MavikLaserLines,
                                                                       &MavikTriggers,
                                                                       &MavikZdr,
                                                                       &AomDrv,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
