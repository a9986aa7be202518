// IID_IOleFcsBeamPath: the dispatch interface of a correlation beam path (class FcsBeamPath), one
// row per member, shared by the serving class and its clients. The DISPID is the member's
// position; the indexed properties take the zero-based index first (a put: index, then value).
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

// Describes a beam path as 21 constant rows and gathers their addresses in one array for binding.
// Four counts, DISPIDs 3, 12, 16 and 19, each open a group of indexed properties for detectors,
// attenuators, beam splitters and collimators. A client reads the count first and then addresses
// the elements one at a time by index.
inline constexpr const char* kIOleFcsBeamPathInterfaceName = "IID_IOleFcsBeamPath";
inline constexpr const char* kIOleFcsBeamPathInterfaceId = "{66D8205B-8DD5-11D2-ABCB-00805FC13A04}";
inline constexpr const char* kFcsBeamPathClassName = "FcsBeamPath";
// Differs from the interface's identifier in one digit, 205C against 205B, so the two are easily
// swapped.
inline constexpr const char* kFcsBeamPathClassId = "{66D8205C-8DD5-11D2-ABCB-00805FC13A04}";

struct IOleFcsBeamPath {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    // Shortens the rows below; each member of this interface is a property, the counts included.
    static constexpr auto P = platform::kProperty;

    static constexpr Row Name{1, "Name", P, V::Bstr};
    // Typed as a date, and without an index: one value for the whole beam path.
    static constexpr Row PinholeAdjustment{2, "PinholeAdjustment", P, V::Date};
    // Goes with the indexed rows 4 to 11. A count of 2 means indices 0 and 1.
    static constexpr Row DetectorCount{3, "DetectorCount", P, V::I4};
    // The declared parameter is the index alone; the value of a put is not listed in the row.
    static constexpr Row DetectorName{
        4, "DetectorName", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorPinholeName{
        5, "DetectorPinholeName", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorPinholeDiameter{
        6, "DetectorPinholeDiameter", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorPinholePositionX{
        7, "DetectorPinholePositionX", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorPinholePositionY{
        8, "DetectorPinholePositionY", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorPinholePositionZ{
        9, "DetectorPinholePositionZ", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorFilterSet{
        10, "DetectorFilterSet", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row DetectorFilterName{
        11, "DetectorFilterName", P, V::Bstr, {platform::param("Index", V::I4)}};
    // Goes with rows 13 to 15.
    static constexpr Row AttenuatorCount{12, "AttenuatorCount", P, V::I4};
    static constexpr Row AttenuatorWavelength{
        13, "AttenuatorWavelength", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row AttenuatorRelativePower{
        14, "AttenuatorRelativePower", P, V::R8, {platform::param("Index", V::I4)}};
    // Read as -1 or 0; any non-zero value written means TRUE.
    static constexpr Row AttenuatorAcquire{
        15, "AttenuatorAcquire", P, V::Bool, {platform::param("Index", V::I4)}};
    // Goes with rows 17 and 18.
    static constexpr Row BeamSplitterCount{16, "BeamSplitterCount", P, V::I4};
    static constexpr Row BeamSplitterFilterSet{
        17, "BeamSplitterFilterSet", P, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr Row BeamSplitterFilterName{
        18, "BeamSplitterFilterName", P, V::Bstr, {platform::param("Index", V::I4)}};
    // Goes with rows 20 and 21.
    static constexpr Row CollimatorCount{19, "CollimatorCount", P, V::I4};
    static constexpr Row CollimatorName{
        20, "CollimatorName", P, V::Bstr, {platform::param("Index", V::I4)}};
    // An I4, unlike the pinhole positions, which are R8.
    static constexpr Row CollimatorPosition{
        21, "CollimatorPosition", P, V::I4, {platform::param("Index", V::I4)}};
};

// DISPID n is at position n - 1. The length is explicit, so a forgotten address would leave a null
// pointer at the end and not a compile error.
inline constexpr std::array<const platform::MemberInfo*, 21> kIOleFcsBeamPathRows{
    &IOleFcsBeamPath::Name,
    &IOleFcsBeamPath::PinholeAdjustment,
    &IOleFcsBeamPath::DetectorCount,
    &IOleFcsBeamPath::DetectorName,
    &IOleFcsBeamPath::DetectorPinholeName,
    &IOleFcsBeamPath::DetectorPinholeDiameter,
    &IOleFcsBeamPath::DetectorPinholePositionX,
    &IOleFcsBeamPath::DetectorPinholePositionY,
    &IOleFcsBeamPath::DetectorPinholePositionZ,
    &IOleFcsBeamPath::DetectorFilterSet,
    &IOleFcsBeamPath::DetectorFilterName,
    &IOleFcsBeamPath::AttenuatorCount,
    &IOleFcsBeamPath::AttenuatorWavelength,
    &IOleFcsBeamPath::AttenuatorRelativePower,
    &IOleFcsBeamPath::AttenuatorAcquire,
    &IOleFcsBeamPath::BeamSplitterCount,
    &IOleFcsBeamPath::BeamSplitterFilterSet,
    &IOleFcsBeamPath::BeamSplitterFilterName,
    &IOleFcsBeamPath::CollimatorCount,
    &IOleFcsBeamPath::CollimatorName,
    &IOleFcsBeamPath::CollimatorPosition,
};

} // namespace ostra
