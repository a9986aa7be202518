// The automation interface IInterfaces that the link collection and every link serve.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

struct IInterfaces {
    using V = platform::VarType;

    static constexpr FamilyDispIds kCommonIds{.lCount = 1,
                                              .bExists = 2,
                                              .pItem = 3,
                                              .bRebootAll = 4,
                                              .lGetLastErrorCode = 5,
                                              .HideErrorMessages = 6,
                                              .strName = 7,
                                              .strStatus = 8,
                                              .lStatus = 9,
                                              .strSummary = 10,
                                              .bReboot = 11};
    using Common = FamilyCommonRows<kCommonIds>;

    static constexpr platform::MemberInfo bSendCmd{
        12, "bSendCmd", platform::kMethod, V::I2, {platform::param("pstrCmd", V::Bstr)}};
    static constexpr platform::MemberInfo bSendCmdWait4Answer{
        13,
        "bSendCmdWait4Answer",
        platform::kMethod,
        V::I2,
        {platform::param("pstrCmd", V::Bstr), platform::outParam("pstrAnswer", V::Bstr)}};
    static constexpr platform::MemberInfo strFirmwareVersion{14, "strFirmwareVersion",
                                                             platform::kMethod, V::Bstr};
    static constexpr platform::MemberInfo Reset{15, "Reset", platform::kMethod, V::I2};
    static constexpr platform::MemberInfo bSendCmdWait4AnswerTout{
        16,
        "bSendCmdWait4AnswerTout",
        platform::kMethod,
        V::I2,
        {platform::param("pstrCmd", V::Bstr), platform::outParam("pstrAnswer", V::Bstr),
         platform::param("lToutms", V::I4)}};
    static constexpr platform::MemberInfo SuspendUpdate{17, "SuspendUpdate", platform::kMethod,
                                                        V::Empty};
    static constexpr platform::MemberInfo ResumeUpdate{18, "ResumeUpdate", platform::kMethod,
                                                       V::Empty};
    static constexpr platform::MemberInfo bSendCmdWait4AnswerToChar{
        19,
        "bSendCmdWait4AnswerToChar",
        platform::kMethod,
        V::I2,
        {platform::param("pstrCmd", V::Bstr), platform::outParam("pstrAnswer", V::Bstr),
         platform::param("Char", V::I2)}};
};

inline constexpr auto kIInterfacesRows =
    FamilyRows<IInterfaces::kCommonIds, IInterfaces::bSendCmd, IInterfaces::bSendCmdWait4Answer,
               IInterfaces::strFirmwareVersion, IInterfaces::Reset,
               IInterfaces::bSendCmdWait4AnswerTout, IInterfaces::SuspendUpdate,
               IInterfaces::ResumeUpdate, IInterfaces::bSendCmdWait4AnswerToChar>::kRows;

inline constexpr FamilyInterface kInterfacesInterface{"pInterfaces", "IInterfaces",
                                                      kIInterfacesRows};

} // namespace mavik
