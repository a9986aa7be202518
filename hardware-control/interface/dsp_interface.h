// The dispatch interface IDsp of the signal processors,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// IDsp has no bRebootAll, lGetLastErrorCode or HideErrorMessages.
inline constexpr FamilyDispIds kDspIds{.lCount = 3,
                                       .bExists = 4,
                                       .pItem = 5,
                                       .strName = 6,
                                       .strStatus = 7,
                                       .lStatus = 8,
                                       .strSummary = 9,
                                       .bReboot = 10};

// The members of IDsp beyond the common ones; all are methods.
struct IDsp {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dMeanPixelValue{1, "dMeanPixelValue", platform::kMethod,
                                                          V::R8};
    static constexpr platform::MemberInfo dSetFixedPixelClockScan{
        2,
        "dSetFixedPixelClockScan",
        platform::kMethod,
        V::R8,
        {platform::param("dPixelClock", V::R8), platform::param("lMode", V::I4)}};
    static constexpr platform::MemberInfo lTriggerInCount{11, "lTriggerInCount", platform::kMethod,
                                                          V::I4};
    static constexpr platform::MemberInfo lTriggerOutCount{12, "lTriggerOutCount",
                                                           platform::kMethod, V::I4};
    static constexpr platform::MemberInfo TriggerName{
        13,
        "TriggerName",
        platform::kMethod,
        V::Bstr,
        {platform::param("lTriggerNo", V::I4), platform::param("lInOrOut", V::I4)}};
    static constexpr platform::MemberInfo SetPhase{
        14,
        "SetPhase",
        platform::kMethod,
        V::Empty,
        {platform::param("dPhaseX", V::R8), platform::param("dPhaseY", V::R8)}};
    static constexpr platform::MemberInfo GetPhase{
        15, "GetPhase", platform::kMethod, V::R8, {platform::param("nr", V::I2)}};
    static constexpr platform::MemberInfo SetTriggerOutTime{
        16,
        "SetTriggerOutTime",
        platform::kMethod,
        V::I2,
        {platform::param("lTriggerOut", V::I4), platform::param("dTimeSec", V::R8)}};
    static constexpr platform::MemberInfo GetTriggerOutTime{
        17, "GetTriggerOutTime", platform::kMethod, V::R8, {platform::param("lTriggerOut", V::I4)}};
    static constexpr platform::MemberInfo DspTestCmd{
        18,
        "DspTestCmd",
        platform::kMethod,
        V::I2,
        {platform::param("lCmd", V::I4), platform::param("lPar", V::I4)}};
    static constexpr platform::MemberInfo GetSystemLoad{19, "GetSystemLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetIQueueLoad{20, "GetIQueueLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetOQueueLoad{21, "GetOQueueLoad", platform::kMethod,
                                                        V::R8};
    static constexpr platform::MemberInfo GetUserADCValue{22, "GetUserADCValue", platform::kMethod,
                                                          V::I4};
    static constexpr platform::MemberInfo SetUserDACValue{
        23, "SetUserDACValue", platform::kMethod, V::I2, {platform::param("lValue", V::I4)}};
};

inline constexpr auto kIDspRows =
    FamilyRows<kDspIds, IDsp::dMeanPixelValue, IDsp::dSetFixedPixelClockScan, IDsp::lTriggerInCount,
               IDsp::lTriggerOutCount, IDsp::TriggerName, IDsp::SetPhase, IDsp::GetPhase,
               IDsp::SetTriggerOutTime, IDsp::GetTriggerOutTime, IDsp::DspTestCmd,
               IDsp::GetSystemLoad, IDsp::GetIQueueLoad, IDsp::GetOQueueLoad, IDsp::GetUserADCValue,
               IDsp::SetUserDACValue>::kRows;

inline constexpr FamilyInterface kDspInterface{"pDsps", "IDsp", kIDspRows};

} // namespace mavik
