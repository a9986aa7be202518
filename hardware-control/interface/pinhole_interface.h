// The dispatch interface IPinhole of the confocal pinholes, as rows that clients and the server
// share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// strName is the pinhole's own (it answers "PH1" for every pinhole of a Veltan system).
inline constexpr FamilyDispIds kPinholeIds{.lCount = 6,
                                           .bExists = 7,
                                           .pItem = 8,
                                           .bRebootAll = 9,
                                           .lGetLastErrorCode = 10,
                                           .HideErrorMessages = 11,
                                           .strStatus = 13,
                                           .lStatus = 14,
                                           .strSummary = 15,
                                           .bReboot = 16};

// The members beyond the common ones. Values are servo device values; diameters are µm;
// wavelengths nm.
struct IPinhole {
    using V = platform::VarType;
    // A row's third argument says how a client reaches the member, as a call or as a property.
    // Exchanging the two on a row changes the contract even though name, DISPID and type stay the
    // same.
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    // The settable values take DISPIDs 1 to 5. The common members follow at 6 to 11 and 13 to 16,
    // and the remaining rows here use 12 and 17 to 35, so no number up to 35 is free.
    static constexpr platform::MemberInfo lValue{1, "lValue", P, V::I4};
    static constexpr platform::MemberInfo dDiameter{2, "dDiameter", P, V::R8};
    static constexpr platform::MemberInfo lXPosition{3, "lXPosition", P, V::I4};
    static constexpr platform::MemberInfo lYPosition{4, "lYPosition", P, V::I4};
    static constexpr platform::MemberInfo lZPosition{5, "lZPosition", P, V::I4};
    // Declared here because kPinholeIds leaves its strName unset. It fills DISPID 12, the gap
    // between HideErrorMessages at 11 and strStatus at 13; setting the common one too would
    // describe the same name twice.
    static constexpr platform::MemberInfo strName{12, "strName", M, V::Bstr};
    // From here to lMinZPosition the limits come in pairs with the maximum first: odd DISPIDs from
    // 17 to 25 are maxima, and the even number after each is its minimum. A client that expects
    // minimum before maximum would read the range reversed.
    static constexpr platform::MemberInfo lMaxValue{17, "lMaxValue", M, V::I4};
    static constexpr platform::MemberInfo lMinValue{18, "lMinValue", M, V::I4};
    static constexpr platform::MemberInfo dMaxDiameter{19, "dMaxDiameter", M, V::R8};
    static constexpr platform::MemberInfo dMinDiameter{20, "dMinDiameter", M, V::R8};
    static constexpr platform::MemberInfo lMaxXPosition{21, "lMaxXPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinXPosition{22, "lMinXPosition", M, V::I4};
    static constexpr platform::MemberInfo lMaxYPosition{23, "lMaxYPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinYPosition{24, "lMinYPosition", M, V::I4};
    static constexpr platform::MemberInfo lMaxZPosition{25, "lMaxZPosition", M, V::I4};
    static constexpr platform::MemberInfo lMinZPosition{26, "lMinZPosition", M, V::I4};
    // Neither this member nor bStoreCurrentPosition takes an argument, so a client can't choose
    // among several stored positions through this interface.
    static constexpr platform::MemberInfo bMoveToStoredPosition{27, "bMoveToStoredPosition", M,
                                                                V::I2};
    static constexpr platform::MemberInfo bStoreCurrentPosition{28, "bStoreCurrentPosition", M,
                                                                V::I2};
    // The eight strings are four R and F pairs, interleaved: pair n sits at places 2n-1 and 2n, so
    // strR3 is the fifth argument and strF3 the sixth. There is no count argument; the list has a
    // fixed length.
    static constexpr platform::MemberInfo bIsPinholeAdjusted{
        29,
        "bIsPinholeAdjusted",
        M,
        V::I2,
        {platform::param("strR1", V::Bstr), platform::param("strF1", V::Bstr),
         platform::param("strR2", V::Bstr), platform::param("strF2", V::Bstr),
         platform::param("strR3", V::Bstr), platform::param("strF3", V::Bstr),
         platform::param("strR4", V::Bstr), platform::param("strF4", V::Bstr)}};
    static constexpr platform::MemberInfo bIsBusy{30, "bIsBusy", M, V::I2};
    // The wavelength is a whole number of nanometres, so 632.8 has to go in as 633. The diameter
    // is an argument of its own, which lets a client ask about a diameter other than the one in
    // the dDiameter property.
    static constexpr platform::MemberInfo dAiryUnits{
        31,
        "dAiryUnits",
        M,
        V::R8,
        {platform::param("lWavelength", V::I4), platform::param("dDiameter", V::R8)}};
    // The two lines are both I4, so exchanging them still matches the signature; the excitation
    // line goes first, as in 488, 520, 50.0.
    static constexpr platform::MemberInfo dZResolution{32,
                                                       "dZResolution",
                                                       M,
                                                       V::R8,
                                                       {platform::param("lExcLine", V::I4),
                                                        platform::param("lFluoLine", V::I4),
                                                        platform::param("dDiameter", V::R8)}};
    static constexpr platform::MemberInfo lGetPinholeType{33, "lGetPinholeType", M, V::I4};
    // The focal lengths (mm) of the pinhole lens and the scan lens in front of this pinhole,
    // its configuration values "f PH" and "f SC", which its Airy units and section thickness
    // use.
    static constexpr platform::MemberInfo dfPinholeLens{34, "dfPinholeLens", M, V::R8};
    static constexpr platform::MemberInfo dfScanLens{35, "dfScanLens", M, V::R8};
};

// Joins the 25 rows of the struct with the ten common members numbered in kPinholeIds, 35 in
// total. The list is kept by hand: a row declared above but not named here stays out of the table.
inline constexpr auto kIPinholeRows =
    FamilyRows<kPinholeIds, IPinhole::lValue, IPinhole::dDiameter, IPinhole::lXPosition,
               IPinhole::lYPosition, IPinhole::lZPosition, IPinhole::strName, IPinhole::lMaxValue,
               IPinhole::lMinValue, IPinhole::dMaxDiameter, IPinhole::dMinDiameter,
               IPinhole::lMaxXPosition, IPinhole::lMinXPosition, IPinhole::lMaxYPosition,
               IPinhole::lMinYPosition, IPinhole::lMaxZPosition, IPinhole::lMinZPosition,
               IPinhole::bMoveToStoredPosition, IPinhole::bStoreCurrentPosition,
               IPinhole::bIsPinholeAdjusted, IPinhole::bIsBusy, IPinhole::dAiryUnits,
               IPinhole::dZResolution, IPinhole::lGetPinholeType, IPinhole::dfPinholeLens,
               IPinhole::dfScanLens>::kRows;

// The two strings are names of their own and don't follow from the C++ identifiers, so renaming a
// constant leaves them unchanged.
inline constexpr FamilyInterface kPinholeInterface{"pPinholes", "IPinhole", kIPinholeRows};

} // namespace mavik
