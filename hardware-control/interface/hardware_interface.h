// The automation interface IHardware of the hardware root: one row per member, shared by the
// server and its clients.
#pragma once

#include <platform/automation/member_info.h>

namespace mavik {

struct IHardware {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo pFilterSets{1, "pFilterSets", M, V::Dispatch};
    static constexpr platform::MemberInfo pObjectiveRevolvers{2, "pObjectiveRevolvers", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo pCollimators{3, "pCollimators", M, V::Dispatch};
    static constexpr platform::MemberInfo pDsps{4, "pDsps", M, V::Dispatch};
    static constexpr platform::MemberInfo pPinholes{5, "pPinholes", M, V::Dispatch};
    static constexpr platform::MemberInfo pServos{6, "pServos", M, V::Dispatch};
    static constexpr platform::MemberInfo pFocus{7, "pFocus", M, V::Dispatch};
    static constexpr platform::MemberInfo pStage{8, "pStage", M, V::Dispatch};
    static constexpr platform::MemberInfo pPhotoDetectors{9, "pPhotoDetectors", M, V::Dispatch};
    static constexpr platform::MemberInfo pShutters{10, "pShutters", M, V::Dispatch};
    static constexpr platform::MemberInfo pScanController{11, "pScanController", M, V::Dispatch};
    static constexpr platform::MemberInfo pLasers{12, "pLasers", M, V::Dispatch};
    static constexpr platform::MemberInfo pLaserLines{13, "pLaserLines", M, V::Dispatch};
    static constexpr platform::MemberInfo pDACs{14, "pDACs", M, V::Dispatch};
    static constexpr platform::MemberInfo pSwitches{15, "pSwitches", M, V::Dispatch};
    static constexpr platform::MemberInfo pDIOs{16, "pDIOs", M, V::Dispatch};
    static constexpr platform::MemberInfo pIntegrators{17, "pIntegrators", M, V::Dispatch};
    static constexpr platform::MemberInfo pScanner{18, "pScanner", M, V::Dispatch};
    static constexpr platform::MemberInfo pAmplifiers{19, "pAmplifiers", M, V::Dispatch};
    static constexpr platform::MemberInfo pLamps{20, "pLamps", M, V::Dispatch};
    static constexpr platform::MemberInfo pSystemInfo{21, "pSystemInfo", M, V::Dispatch};
    static constexpr platform::MemberInfo pStatus{22, "pStatus", M, V::Dispatch};
    static constexpr platform::MemberInfo pInterfaces{23, "pInterfaces", M, V::Dispatch};
    static constexpr platform::MemberInfo pHighResFoc{24, "pHighResFoc", M, V::Dispatch};
    static constexpr platform::MemberInfo pAOMDrivers{25, "pAOMDrivers", M, V::Dispatch};
    static constexpr platform::MemberInfo pFirmwareParameters{26, "pFirmwareParameters", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo pFcsController{27, "pFcsController", M, V::Dispatch};
    static constexpr platform::MemberInfo pTemperatureSensors{28, "pTemperatureSensors", M,
                                                              V::Dispatch};
    static constexpr platform::MemberInfo bGetSystemState{
        29,
        "bGetSystemState",
        M,
        V::I2,
        {platform::outParam("pState", V::I4), platform::outParam("pKind", V::I4)}};
    static constexpr platform::MemberInfo bSetSystemState{
        30, "bSetSystemState", M, V::I2, {platform::param("lState", V::I4)}};
    static constexpr platform::MemberInfo pPotentialObjectives{31, "pPotentialObjectives", M,
                                                               V::Dispatch};
    static constexpr platform::MemberInfo bIsAnyHardwareBusy{32, "bIsAnyHardwareBusy", M, V::I2};
};

} // namespace mavik
