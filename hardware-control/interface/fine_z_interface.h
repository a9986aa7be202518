// The dispatch interface IHighResFoc of the fine z drive, as rows that clients and the server
// share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Describes the fine z drive as one table of dispatch rows. The common ids sit in the middle, 4 to
// 13, because the drive's three properties hold 1 to 3 and its methods follow from 14 to 28.
// FamilyRows joins the two groups, and the descriptor at the end names the result. No id is given
// for bReboot, which keeps the default of FamilyDispIds.
inline constexpr FamilyDispIds kFineZIds{.lCount = 4,
                                         .bExists = 5,
                                         .pItem = 6,
                                         .bRebootAll = 7,
                                         .lGetLastErrorCode = 8,
                                         .HideErrorMessages = 9,
                                         .strName = 10,
                                         .strStatus = 11,
                                         .lStatus = 12,
                                         .strSummary = 13};

// Lengths in µm, calibration values in mm.
struct IHighResFoc {
    using V = platform::VarType;
    static constexpr auto P = platform::kProperty;
    static constexpr auto M = platform::kMethod;
    // In millimetres, unlike dPosition: 0.001 here is the same length as 1.0 there. The limits
    // dMaxCalibrate and dMinCalibrate use this unit too.
    static constexpr platform::MemberInfo dCalibrate{1, "dCalibrate", P, V::R8};
    static constexpr platform::MemberInfo dStep{2, "dStep", P, V::R8};
    static constexpr platform::MemberInfo dPosition{3, "dPosition", P, V::R8};
    // V::Empty means that the call returns no value, so a client gets no result to test, unlike
    // with the b methods.
    static constexpr platform::MemberInfo SetPriorityPosition{
        14, "SetPriorityPosition", M, V::Empty, {platform::param("lPosIndex", V::I4)}};
    static constexpr platform::MemberInfo SetCloseCondition{15, "SetCloseCondition", M, V::Empty};
    // The step depends on the bZoom argument, so it is a method, while dStep takes no argument and
    // is a property.
    static constexpr platform::MemberInfo dZdrStep{
        16, "dZdrStep", M, V::R8, {platform::param("bZoom", V::I2)}};
    static constexpr platform::MemberInfo dMaxPosition{17, "dMaxPosition", M, V::R8};
    static constexpr platform::MemberInfo dMinPosition{18, "dMinPosition", M, V::R8};
    static constexpr platform::MemberInfo dMaxCalibrate{19, "dMaxCalibrate", M, V::R8};
    static constexpr platform::MemberInfo dMinCalibrate{20, "dMinCalibrate", M, V::R8};
    static constexpr platform::MemberInfo bIsManuellCalibratable{21, "bIsManuellCalibratable", M,
                                                                 V::I2};
    static constexpr platform::MemberInfo bIsBusy{22, "bIsBusy", M, V::I2};
    // All three arguments are R8 lengths in µm, so only their order tells them apart: current
    // position, step size, section height. IFocus has a method of the same name and parameters
    // under id 22, so the ids of the two interfaces cannot be exchanged.
    static constexpr platform::MemberInfo bZSectStart{23,
                                                      "bZSectStart",
                                                      M,
                                                      V::I2,
                                                      {platform::param("dCurrpos", V::R8),
                                                       platform::param("dStepsize", V::R8),
                                                       platform::param("dSectHeigth", V::R8)}};
    static constexpr platform::MemberInfo bZSectStep{24, "bZSectStep", M, V::I2};
    static constexpr platform::MemberInfo bZSectFinish{25, "bZSectFinish", M, V::I2};
    static constexpr platform::MemberInfo bIsZSectEnable{26, "bIsZSectEnable", M, V::I2};
    static constexpr platform::MemberInfo Leveling{27, "Leveling", M, V::Empty};
    static constexpr platform::MemberInfo dMaxRange{28, "dMaxRange", M, V::R8};
};

// The struct only declares the members; this list puts them in the table. A new member needs an
// unused id, from 29 on, and an entry here.
inline constexpr auto kIHighResFocRows =
    FamilyRows<kFineZIds, IHighResFoc::dCalibrate, IHighResFoc::dStep, IHighResFoc::dPosition,
               IHighResFoc::SetPriorityPosition, IHighResFoc::SetCloseCondition,
               IHighResFoc::dZdrStep, IHighResFoc::dMaxPosition, IHighResFoc::dMinPosition,
               IHighResFoc::dMaxCalibrate, IHighResFoc::dMinCalibrate,
               IHighResFoc::bIsManuellCalibratable, IHighResFoc::bIsBusy, IHighResFoc::bZSectStart,
               IHighResFoc::bZSectStep, IHighResFoc::bZSectFinish, IHighResFoc::bIsZSectEnable,
               IHighResFoc::Leveling, IHighResFoc::dMaxRange>::kRows;

inline constexpr FamilyInterface kFineZInterface{"pHighResFoc", "IHighResFoc", kIHighResFocRows};

} // namespace mavik
