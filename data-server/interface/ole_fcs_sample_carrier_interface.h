// IID_IOleFcsSampleCarrier: the dispatch interface of a correlation sample carrier (class
// FcsSampleCarrier), one row per member, shared by the serving class and its clients. The DISPID
// is the member's position; the indexed properties take the zero-based index first (a put: index,
// then value). Lengths are metres.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

inline constexpr const char* kIOleFcsSampleCarrierInterfaceName = "IID_IOleFcsSampleCarrier";
inline constexpr const char* kFcsSampleCarrierClassName = "FcsSampleCarrier";

struct IOleFcsSampleCarrier {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto P = platform::kProperty;

    static constexpr Row Name{1, "Name", P, V::Bstr};
    static constexpr Row ReferencePositionX{2, "ReferencePositionX", P, V::R8};
    static constexpr Row ReferencePositionY{3, "ReferencePositionY", P, V::R8};
    static constexpr Row Rows{4, "Rows", P, V::I4};
    static constexpr Row Columns{5, "Columns", P, V::I4};
    static constexpr Row RowGap{6, "RowGap", P, V::R8};
    static constexpr Row ColumnGap{7, "ColumnGap", P, V::R8};
    static constexpr Row NumberSamplePositions{8, "NumberSamplePositions", P, V::I4};
    static constexpr Row SamplePositionX{
        9, "SamplePositionX", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row SamplePositionY{
        10, "SamplePositionY", P, V::R8, {platform::param("Index", V::I4)}};
    static constexpr Row SamplePositionZ{
        11, "SamplePositionZ", P, V::R8, {platform::param("Index", V::I4)}};
    // A byte array (VT_ARRAY | VT_UI1) of the cells as little-endian 32-bit integers, row after
    // row; empty when the carrier has no grid.
    static constexpr Row SampleDistribution{12, "SampleDistribution", P, V::Variant};
    // Read as -1 or 0; any non-zero value written means TRUE.
    static constexpr Row SampleInChamber{
        13, "SampleInChamber", P, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row KyrPositions{14, "KyrPositions", P, V::Bool};
};

inline constexpr std::array<const platform::MemberInfo*, 14> kIOleFcsSampleCarrierRows{
    &IOleFcsSampleCarrier::Name,
    &IOleFcsSampleCarrier::ReferencePositionX,
    &IOleFcsSampleCarrier::ReferencePositionY,
    &IOleFcsSampleCarrier::Rows,
    &IOleFcsSampleCarrier::Columns,
    &IOleFcsSampleCarrier::RowGap,
    &IOleFcsSampleCarrier::ColumnGap,
    &IOleFcsSampleCarrier::NumberSamplePositions,
    &IOleFcsSampleCarrier::SamplePositionX,
    &IOleFcsSampleCarrier::SamplePositionY,
    &IOleFcsSampleCarrier::SamplePositionZ,
    &IOleFcsSampleCarrier::SampleDistribution,
    &IOleFcsSampleCarrier::SampleInChamber,
    &IOleFcsSampleCarrier::KyrPositions,
};

} // namespace ostra
