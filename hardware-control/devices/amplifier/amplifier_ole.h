// The automation face of the detector amplifiers: the dispatch interface IAmplifier.
#pragma once

#include <hardware-control/devices/amplifier/amplifier_coll.h>

#include <hardware-control/core/family_dispatch.h>

namespace mavik {

// IAmplifier has no bReboot.
inline constexpr FamilyDispIds kAmplifierIds{.lCount = 4,
                                             .bExists = 5,
                                             .pItem = 6,
                                             .bRebootAll = 7,
                                             .lGetLastErrorCode = 8,
                                             .HideErrorMessages = 9,
                                             .strName = 10,
                                             .strStatus = 11,
                                             .lStatus = 12,
                                             .strSummary = 13};

// The members of IAmplifier beyond the common ones.
struct IAmplifier {
    using V = platform::VarType;
    static constexpr platform::MemberInfo dGain{1, "dGain", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dOffset{2, "dOffset", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dGainCorrection{3, "dGainCorrection", platform::kProperty,
                                                          V::R8};
    static constexpr platform::MemberInfo dMinGain{14, "dMinGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxGain{15, "dMaxGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMinOffset{16, "dMinOffset", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxOffset{17, "dMaxOffset", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dUpdateGain{18, "dUpdateGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dUpdateOffset{19, "dUpdateOffset", platform::kMethod,
                                                        V::R8};
};

// The object the boot creates for "Mavik Amplifier".
class CAmplifierOle : public CAmplifierColl {
public:
    explicit CAmplifierOle(const char* className = "CAmplifierOle") : CAmplifierColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The boot's factory of the family: an empty collection object, filled by CreateObjects.
platform::ComPtr<CKyrObject> CreateAmplifierCollection();

} // namespace mavik
