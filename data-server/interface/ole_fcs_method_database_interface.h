// IID_IOleFcsMethodDatabase: the dispatch interface of the correlation method database (class
// FcsMethodDatabase), one row per member, shared by the serving class and its clients. Every
// member is a method; the DISPID is its position. Three navigators, one per table (methods,
// sample carriers, beam paths), each stand on a current record that the move, add and delete
// members change; the boolean results are automation booleans.
#pragma once

#include <platform/automation/member_info.h>

#include <array>

namespace ostra {

inline constexpr const char* kIOleFcsMethodDatabaseInterfaceName = "IID_IOleFcsMethodDatabase";
inline constexpr const char* kFcsMethodDatabaseClassName = "FcsMethodDatabase";

struct IOleFcsMethodDatabase {
    using V = platform::VarType;
    using Row = platform::MemberInfo;
    static constexpr auto M = platform::kMethod;

    static constexpr Row MethodMoveIndex{
        1, "MethodMoveIndex", M, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row MethodMove{
        2, "MethodMove", M, V::Bool, {platform::param("MethodName", V::Bstr)}};
    static constexpr Row MethodMoveSilent{
        3, "MethodMoveSilent", M, V::Bool, {platform::param("MethodName", V::Bstr)}};
    static constexpr Row GetMethodCount{4, "GetMethodCount", M, V::I4};
    static constexpr Row MethodName{5, "MethodName", M, V::Bstr};
    static constexpr Row MethodCategory{6, "MethodCategory", M, V::Bstr};
    static constexpr Row MethodStatus{7, "MethodStatus", M, V::Bstr};
    static constexpr Row MethodUser{8, "MethodUser", M, V::Bstr};
    static constexpr Row MethodDateTime{9, "MethodDateTime", M, V::Date};
    static constexpr Row MethodBeamPathName{10, "MethodBeamPathName", M, V::Bstr};
    static constexpr Row MethodAdd{11, "MethodAdd", M, V::Bool};
    static constexpr Row MethodDelete{12, "MethodDelete", M, V::Bool};
    static constexpr Row MethodMeasureParameters{13, "MethodMeasureParameters", M, V::Dispatch};
    static constexpr Row SampleCarrierMoveIndex{
        14, "SampleCarrierMoveIndex", M, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row SampleCarrierMove{
        15, "SampleCarrierMove", M, V::Bool, {platform::param("SampleCarrierName", V::Bstr)}};
    static constexpr Row SampleCarrierMoveSilent{
        16, "SampleCarrierMoveSilent", M, V::Bool, {platform::param("SampleCarrierName", V::Bstr)}};
    static constexpr Row GetSampleCarrierCount{17, "GetSampleCarrierCount", M, V::I4};
    static constexpr Row SampleCarrierName{18, "SampleCarrierName", M, V::Bstr};
    static constexpr Row SampleCarrierAdd{19, "SampleCarrierAdd", M, V::Bool};
    static constexpr Row SampleCarrierDelete{20, "SampleCarrierDelete", M, V::Bool};
    static constexpr Row SampleCarrierParameters{21, "SampleCarrierParameters", M, V::Dispatch};
    static constexpr Row BeamPathMoveIndex{
        22, "BeamPathMoveIndex", M, V::Bool, {platform::param("Index", V::I4)}};
    static constexpr Row BeamPathMove{
        23, "BeamPathMove", M, V::Bool, {platform::param("BeamPathName", V::Bstr)}};
    static constexpr Row BeamPathMoveSilent{
        24, "BeamPathMoveSilent", M, V::Bool, {platform::param("BeamPathName", V::Bstr)}};
    static constexpr Row GetBeamPathCount{25, "GetBeamPathCount", M, V::I4};
    static constexpr Row BeamPathName{26, "BeamPathName", M, V::Bstr};
    static constexpr Row BeamPathAdd{27, "BeamPathAdd", M, V::Bool};
    static constexpr Row BeamPathDelete{28, "BeamPathDelete", M, V::Bool};
    static constexpr Row IsBeamPathInUse{29, "IsBeamPathInUse", M, V::Bool};
    static constexpr Row ListMethodsUsingTheBeamPath{30, "ListMethodsUsingTheBeamPath", M, V::Bstr};
    static constexpr Row BeamPath{31, "BeamPath", M, V::Dispatch};
    static constexpr Row GetLastDatabaseError{32, "GetLastDatabaseError", M, V::I4};
};

inline constexpr std::array<const platform::MemberInfo*, 32> kIOleFcsMethodDatabaseRows{
    &IOleFcsMethodDatabase::MethodMoveIndex,
    &IOleFcsMethodDatabase::MethodMove,
    &IOleFcsMethodDatabase::MethodMoveSilent,
    &IOleFcsMethodDatabase::GetMethodCount,
    &IOleFcsMethodDatabase::MethodName,
    &IOleFcsMethodDatabase::MethodCategory,
    &IOleFcsMethodDatabase::MethodStatus,
    &IOleFcsMethodDatabase::MethodUser,
    &IOleFcsMethodDatabase::MethodDateTime,
    &IOleFcsMethodDatabase::MethodBeamPathName,
    &IOleFcsMethodDatabase::MethodAdd,
    &IOleFcsMethodDatabase::MethodDelete,
    &IOleFcsMethodDatabase::MethodMeasureParameters,
    &IOleFcsMethodDatabase::SampleCarrierMoveIndex,
    &IOleFcsMethodDatabase::SampleCarrierMove,
    &IOleFcsMethodDatabase::SampleCarrierMoveSilent,
    &IOleFcsMethodDatabase::GetSampleCarrierCount,
    &IOleFcsMethodDatabase::SampleCarrierName,
    &IOleFcsMethodDatabase::SampleCarrierAdd,
    &IOleFcsMethodDatabase::SampleCarrierDelete,
    &IOleFcsMethodDatabase::SampleCarrierParameters,
    &IOleFcsMethodDatabase::BeamPathMoveIndex,
    &IOleFcsMethodDatabase::BeamPathMove,
    &IOleFcsMethodDatabase::BeamPathMoveSilent,
    &IOleFcsMethodDatabase::GetBeamPathCount,
    &IOleFcsMethodDatabase::BeamPathName,
    &IOleFcsMethodDatabase::BeamPathAdd,
    &IOleFcsMethodDatabase::BeamPathDelete,
    &IOleFcsMethodDatabase::IsBeamPathInUse,
    &IOleFcsMethodDatabase::ListMethodsUsingTheBeamPath,
    &IOleFcsMethodDatabase::BeamPath,
    &IOleFcsMethodDatabase::GetLastDatabaseError,
};

} // namespace ostra
