// The dispatch interface IIntegrator of the integrators,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

inline constexpr FamilyDispIds kIntegratorIds{.lCount = 4,
                                              .bExists = 5,
                                              .pItem = 6,
                                              .bRebootAll = 7,
                                              .lGetLastErrorCode = 8,
                                              .HideErrorMessages = 9,
                                              .strName = 10,
                                              .strStatus = 11,
                                              .lStatus = 12,
                                              .strSummary = 13,
                                              .bReboot = 14};

// The members of IIntegrator beyond the common ones.
struct IIntegrator {
    using V = platform::VarType;
    static constexpr platform::MemberInfo lModeBits{1, "lModeBits", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo dIntegrationTime{2, "dIntegrationTime",
                                                           platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dCountingTrigger{3, "dCountingTrigger",
                                                           platform::kProperty, V::R8};
    static constexpr platform::MemberInfo bStoreCallibrationData{
        15,
        "bStoreCallibrationData",
        platform::kMethod,
        V::I2,
        {platform::param("k0", V::R8), platform::param("b0", V::R8), platform::param("k1", V::R8),
         platform::param("b1", V::R8), platform::param("k2", V::R8), platform::param("b2", V::R8),
         platform::param("k3", V::R8), platform::param("b3", V::R8), platform::param("s0", V::R8)}};
    static constexpr platform::MemberInfo dGainCorrection{16, "dGainCorrection", platform::kMethod,
                                                          V::R8};
};

inline constexpr auto kIIntegratorRows =
    FamilyRows<kIntegratorIds, IIntegrator::lModeBits, IIntegrator::dIntegrationTime,
               IIntegrator::dCountingTrigger, IIntegrator::bStoreCallibrationData,
               IIntegrator::dGainCorrection>::kRows;

inline constexpr FamilyInterface kIntegratorInterface{"pIntegrators", "IIntegrator",
                                                      kIIntegratorRows};

} // namespace mavik
