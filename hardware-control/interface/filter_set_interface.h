// The dispatch interfaces of the filter wheels (IFiltersets) and their filters (IFilter), as
// rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

#include <array>

namespace mavik {

// Describes the filter wheels and the filters on them as compile-time tables of dispatch ids,
// names, call kinds, result types and parameters; nothing here moves hardware. The common members
// take ids 1 to 11 and the wheel's own members go on from 12, so 1 to 28 are used with no gap or
// repeat. FamilyRows merges both groups into one row table, and a FamilyInterface pairs that table
// with its names. IFilter has no common family ids, so it numbers its members from 1 again and
// lists its rows itself.
inline constexpr FamilyDispIds kFiltersetsIds{.lCount = 1,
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

// Logical positions are the filters' indices for clients; physical positions are places on the
// wheel. Wavelengths in nm, transmissions as factors.
struct IFiltersets {
    using V = platform::VarType;
    // Every member of this interface is a method, even one that just returns a number, so no row
    // here can be declared as a property without changing how clients invoke it.
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo lPositionCount{12, "lPositionCount", M, V::I4};
    static constexpr platform::MemberInfo lPhysicalPositionCount{13, "lPhysicalPositionCount", M,
                                                                 V::I4};
    // Takes a place on the wheel, while bSetByPosition takes a filter's index. Both arguments are
    // I4, so the types do not stop a client from mixing them up. The result is I2, a 16-bit
    // integer, not the automation Boolean type.
    static constexpr platform::MemberInfo bSetPhysicalPosition{
        14, "bSetPhysicalPosition", M, V::I2, {platform::param("lPosition", V::I4)}};
    static constexpr platform::MemberInfo lGetPhysicalPosition{15, "lGetPhysicalPosition", M,
                                                               V::I4};
    static constexpr platform::MemberInfo lGetPosition{16, "lGetPosition", M, V::I4};
    static constexpr platform::MemberInfo bSetByPosition{
        17, "bSetByPosition", M, V::I2, {platform::param("lValue", V::I4)}};
    // The argument is R8 because a transmission is a factor: a quarter of the light is 0.25, not
    // 25.
    static constexpr platform::MemberInfo bSetByTransmission{
        18, "bSetByTransmission", M, V::I2, {platform::param("dTransm", V::R8)}};
    // I4 allows whole nanometres only, in line with the numeric wavelengths of IFilter.
    static constexpr platform::MemberInfo bSetByWavelength{
        19, "bSetByWavelength", M, V::I2, {platform::param("lWavelength", V::I4)}};
    static constexpr platform::MemberInfo bSetByFilterID{
        20, "bSetByFilterID", M, V::I2, {platform::param("strFilterID", V::Bstr)}};
    static constexpr platform::MemberInfo strGetCurrentFilterID{21, "strGetCurrentFilterID", M,
                                                                V::Bstr};
    // Lets a client test an ID first, so that it need not depend on what pFilterByID gives for an
    // unknown one.
    static constexpr platform::MemberInfo bExistsFilter{
        22, "bExistsFilter", M, V::I2, {platform::param("strFilterID", V::Bstr)}};
    // The result is a dispatch object for one filter, with the members listed in IFilter, and not
    // a position or an ID.
    static constexpr platform::MemberInfo pFilterByID{
        23, "pFilterByID", M, V::Dispatch, {platform::param("strFilterID", V::Bstr)}};
    static constexpr platform::MemberInfo pFilterByPosition{
        24, "pFilterByPosition", M, V::Dispatch, {platform::param("lPosition", V::I4)}};
    static constexpr platform::MemberInfo pCurrentFilter{25, "pCurrentFilter", M, V::Dispatch};
    static constexpr platform::MemberInfo lKind{26, "lKind", M, V::I4};
    static constexpr platform::MemberInfo bIsManualChangeable{27, "bIsManualChangeable", M, V::I2};
    static constexpr platform::MemberInfo bIsBusy{28, "bIsBusy", M, V::I2};
};

// A member declared in IFiltersets but not listed here gets no row. The 17 listed members and the
// 11 common ids give the 28 ids of the interface.
inline constexpr auto kIFiltersetsRows = FamilyRows<
    kFiltersetsIds, IFiltersets::lPositionCount, IFiltersets::lPhysicalPositionCount,
    IFiltersets::bSetPhysicalPosition, IFiltersets::lGetPhysicalPosition, IFiltersets::lGetPosition,
    IFiltersets::bSetByPosition, IFiltersets::bSetByTransmission, IFiltersets::bSetByWavelength,
    IFiltersets::bSetByFilterID, IFiltersets::strGetCurrentFilterID, IFiltersets::bExistsFilter,
    IFiltersets::pFilterByID, IFiltersets::pFilterByPosition, IFiltersets::pCurrentFilter,
    IFiltersets::lKind, IFiltersets::bIsManualChangeable, IFiltersets::bIsBusy>::kRows;

inline constexpr FamilyInterface kFiltersetsInterface{"pFilterSets", "IFiltersets",
                                                      kIFiltersetsRows};

// One filter of a wheel.
struct IFilter {
    using V = platform::VarType;
    // These ids belong to IFilter alone: 1 is strName here but lCount on IFiltersets, so an id
    // means nothing without its interface.
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo strName{1, "strName", M, V::Bstr};
    static constexpr platform::MemberInfo strSummary{2, "strSummary", M, V::Bstr};
    // Each wavelength has two ids, one for a number and one for a string: 3 and 4 for the centre,
    // 5 and 6 for the lower, 7 and 8 for the upper.
    static constexpr platform::MemberInfo lCenterWavelength{3, "lCenterWavelength", M, V::I4};
    static constexpr platform::MemberInfo strCenterWavelength{4, "strCenterWavelength", M, V::Bstr};
    static constexpr platform::MemberInfo lLowerWavelength{5, "lLowerWavelength", M, V::I4};
    static constexpr platform::MemberInfo strLowerWavelength{6, "strLowerWavelength", M, V::Bstr};
    static constexpr platform::MemberInfo lUpperWavelength{7, "lUpperWavelength", M, V::I4};
    static constexpr platform::MemberInfo strUpperWavelength{8, "strUpperWavelength", M, V::Bstr};
    static constexpr platform::MemberInfo dTransmission{9, "dTransmission", M, V::R8};
    static constexpr platform::MemberInfo bIsActive{10, "bIsActive", M, V::I2};
    static constexpr platform::MemberInfo lPosition{11, "lPosition", M, V::I4};
    static constexpr platform::MemberInfo lPhysicalPosition{12, "lPhysicalPosition", M, V::I4};
    static constexpr platform::MemberInfo strIDPotential{13, "strIDPotential", M, V::Bstr};
    // The size is written out and must grow with the list. With 14 as the size and 13 entries the
    // last pointer would be null; with more entries than the size it would not compile.
    static constexpr std::array<const platform::MemberInfo*, 13> kRows{
        &strName,          &strSummary,         &lCenterWavelength, &strCenterWavelength,
        &lLowerWavelength, &strLowerWavelength, &lUpperWavelength,  &strUpperWavelength,
        &dTransmission,    &bIsActive,          &lPosition,         &lPhysicalPosition,
        &strIDPotential};
};

} // namespace mavik
