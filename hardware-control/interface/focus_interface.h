// The dispatch interface IFocus of the focus drives, as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Describes the focus drive as dispatch rows for positions, limits, z sections and the search for
// the end positions. The ids come in blocks: properties 1 to 8, common members 9 to 18, methods 19
// to 26, the common bReboot at 27, then methods 28 to 41. FamilyRows merges the common ids with
// the members of IFocus, and the descriptor at the end gives the table its names. A free id must
// be looked for across both groups, as neither is contiguous alone.
inline constexpr FamilyDispIds kFocusIds{.lCount = 9,
                                         .bExists = 10,
                                         .pItem = 11,
                                         .bRebootAll = 12,
                                         .lGetLastErrorCode = 13,
                                         .HideErrorMessages = 14,
                                         .strName = 15,
                                         .strStatus = 16,
                                         .lStatus = 17,
                                         .strSummary = 18,
                                         .bReboot = 27};

// Positions in µm as clients see them (with the zero offset), speeds in µm/s; end positions
// in motor steps.
struct IFocus {
    using V = platform::VarType;
    // Just ids 1 to 8 are properties; from 19 on every member of the struct is a method. Changing
    // one from P to M alters how a client has to invoke it, even if the id stays.
    static constexpr auto P = platform::kProperty;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo dPosition{1, "dPosition", P, V::R8};
    static constexpr platform::MemberInfo lZStepMode{2, "lZStepMode", P, V::I4};
    // The limits are client positions in µm, so they compare directly with dPosition but not with
    // the end positions, which are in motor steps.
    static constexpr platform::MemberInfo dUpperLimit{3, "dUpperLimit", P, V::R8};
    static constexpr platform::MemberInfo dLowerLimit{4, "dLowerLimit", P, V::R8};
    static constexpr platform::MemberInfo dRefractionCorrection{5, "dRefractionCorrection", P,
                                                                V::R8};
    static constexpr platform::MemberInfo bSwitchOnManual{6, "bSwitchOnManual", P, V::I2};
    static constexpr platform::MemberInfo bLimits{7, "bLimits", P, V::I2};
    static constexpr platform::MemberInfo bConnectZdrToFocus{8, "bConnectZdrToFocus", P, V::I2};
    static constexpr platform::MemberInfo GoToWorkPosition{
        19, "GoToWorkPosition", M, V::Empty, {platform::param("bWork", V::I2)}};
    // The parameter names are part of the interface as much as the ids, since automation clients
    // may pass arguments by name. The I2 result differs from GoToWorkPosition, which returns
    // nothing.
    static constexpr platform::MemberInfo MoveToPositionCorr{
        20,
        "MoveToPositionCorr",
        M,
        V::I2,
        {platform::param("dPopsition", V::R8), platform::param("bAbs", V::I2)}};
    static constexpr platform::MemberInfo Zero{21, "Zero", M, V::Empty};
    // Start, step and finish have ids 22, 29 and 23, so they are not neighbours and cannot be
    // derived from one another by counting.
    static constexpr platform::MemberInfo bZSectStart{22,
                                                      "bZSectStart",
                                                      M,
                                                      V::I2,
                                                      {platform::param("dCurrpos", V::R8),
                                                       platform::param("dStepsize", V::R8),
                                                       platform::param("dSectHeigth", V::R8)}};
    static constexpr platform::MemberInfo bZSectFinish{23, "bZSectFinish", M, V::I2};
    // The argument is a speed in µm/s and not a target position, although it is an R8 like the
    // positions.
    static constexpr platform::MemberInfo bGoWithSpeed{
        24, "bGoWithSpeed", M, V::I2, {platform::param("dSpeed", V::R8)}};
    static constexpr platform::MemberInfo bIsBusy{25, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo dFocusStep{26, "dFocusStep", M, V::R8};
    static constexpr platform::MemberInfo bIsZSectEnable{28, "bIsZSectEnable", M, V::I2};
    static constexpr platform::MemberInfo bZSectStep{29, "bZSectStep", M, V::I2};
    // A second set of section calls, with the same parameters as bZSectStart but ids 30 to 32 of
    // its own. A change to the parameters of one set does not reach the other.
    static constexpr platform::MemberInfo bZSectStartZdr{30,
                                                         "bZSectStartZdr",
                                                         M,
                                                         V::I2,
                                                         {platform::param("dCurrpos", V::R8),
                                                          platform::param("dStepsize", V::R8),
                                                          platform::param("dSectHeigth", V::R8)}};
    static constexpr platform::MemberInfo bZSectStepZdr{31, "bZSectStepZdr", M, V::I2};
    static constexpr platform::MemberInfo bZSectFinishZdr{32, "bZSectFinishZdr", M, V::I2};
    // Motor steps are whole numbers, hence I4 here against the R8 of dPosition, which is in µm and
    // includes the zero offset. The two cannot be compared without a conversion.
    static constexpr platform::MemberInfo bGetStepPosition{
        33, "bGetStepPosition", M, V::I2, {platform::outParam("plStepPosition", V::I4)}};
    static constexpr platform::MemberInfo FindEndDoAbort{34, "FindEndDoAbort", M, V::Empty};
    // The search is split over several calls: bFindLowerEnd and bFindUpperEnd take no arguments
    // and return an I2, not a position. The positions are read separately through bGetLowerEndPos
    // and bGetUpperEndPos.
    static constexpr platform::MemberInfo bFindEndReady{35, "bFindEndReady", M, V::I2};
    static constexpr platform::MemberInfo bFindLowerEnd{36, "bFindLowerEnd", M, V::I2};
    static constexpr platform::MemberInfo bFindUpperEnd{37, "bFindUpperEnd", M, V::I2};
    // The position is in motor steps but travels as R8, unlike the I4 of bGetStepPosition. It
    // comes back through the out parameter, so a position of 0 stays distinct from the I2 result.
    static constexpr platform::MemberInfo bGetLowerEndPos{
        38, "bGetLowerEndPos", M, V::I2, {platform::outParam("dPosEnd", V::R8)}};
    static constexpr platform::MemberInfo bGetUpperEndPos{
        39, "bGetUpperEndPos", M, V::I2, {platform::outParam("dPosEnd", V::R8)}};
    static constexpr platform::MemberInfo dMinStackStep{40, "dMinStackStep", M, V::R8};
    // The parameter init is an I2 flag next to an R8 correction, so swapping the two arguments
    // would force a conversion and could lose the fraction of the correction.
    static constexpr platform::MemberInfo bCorrFocusPosition{
        41,
        "bCorrFocusPosition",
        M,
        V::I2,
        {platform::param("dCorr", V::R8), platform::param("init", V::I2)}};
};

// The 30 members of the struct and the 11 common ids fill 1 to 41 exactly. The next unused id is
// therefore 42, and a member left out of this list would get no row.
inline constexpr auto kIFocusRows =
    FamilyRows<kFocusIds, IFocus::dPosition, IFocus::lZStepMode, IFocus::dUpperLimit,
               IFocus::dLowerLimit, IFocus::dRefractionCorrection, IFocus::bSwitchOnManual,
               IFocus::bLimits, IFocus::bConnectZdrToFocus, IFocus::GoToWorkPosition,
               IFocus::MoveToPositionCorr, IFocus::Zero, IFocus::bZSectStart, IFocus::bZSectFinish,
               IFocus::bGoWithSpeed, IFocus::bIsBusy, IFocus::dFocusStep, IFocus::bIsZSectEnable,
               IFocus::bZSectStep, IFocus::bZSectStartZdr, IFocus::bZSectStepZdr,
               IFocus::bZSectFinishZdr, IFocus::bGetStepPosition, IFocus::FindEndDoAbort,
               IFocus::bFindEndReady, IFocus::bFindLowerEnd, IFocus::bFindUpperEnd,
               IFocus::bGetLowerEndPos, IFocus::bGetUpperEndPos, IFocus::dMinStackStep,
               IFocus::bCorrFocusPosition>::kRows;

// Clients and the server share this one descriptor, so both see the same ids and types after a
// change once both are rebuilt.
inline constexpr FamilyInterface kFocusInterface{"pFocus", "IFocus", kIFocusRows};

} // namespace mavik
