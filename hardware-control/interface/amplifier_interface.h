// The dispatch interface IAmplifier of the detector amplifiers,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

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
    // Ids 1 to 3 are the properties. The common members take 4 to 13, so the methods below resume
    // at 14; together the ids run from 1 to 19 without a gap or duplicate. Automation clients call
    // members by these numbers, so a new member needs a fresh id and existing ones must stay.
    static constexpr platform::MemberInfo dGain{1, "dGain", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dOffset{2, "dOffset", platform::kProperty, V::R8};
    static constexpr platform::MemberInfo dGainCorrection{3, "dGainCorrection", platform::kProperty,
                                                          V::R8};
    // The limits are methods without parameters, unlike the properties above, and return R8 just
    // as dGain and dOffset do.
    static constexpr platform::MemberInfo dMinGain{14, "dMinGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxGain{15, "dMaxGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMinOffset{16, "dMinOffset", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dMaxOffset{17, "dMaxOffset", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dUpdateGain{18, "dUpdateGain", platform::kMethod, V::R8};
    static constexpr platform::MemberInfo dUpdateOffset{19, "dUpdateOffset", platform::kMethod,
                                                        V::R8};
};

// Combines the common ids with the members named here. A member declared in IAmplifier but missing
// from this list is not handed to FamilyRows, so declaring a new one takes both steps.
inline constexpr auto kIAmplifierRows =
    FamilyRows<kAmplifierIds, IAmplifier::dGain, IAmplifier::dOffset, IAmplifier::dGainCorrection,
               IAmplifier::dMinGain, IAmplifier::dMaxGain, IAmplifier::dMinOffset,
               IAmplifier::dMaxOffset, IAmplifier::dUpdateGain, IAmplifier::dUpdateOffset>::kRows;

// Ties the collection name, the interface name and the rows together; the list of all families
// refers to this object by address.
inline constexpr FamilyInterface kAmplifierInterface{"pAmplifiers", "IAmplifier", kIAmplifierRows};

} // namespace mavik
