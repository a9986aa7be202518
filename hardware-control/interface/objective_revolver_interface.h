// The dispatch interfaces of the objective revolvers (IObjRev), their objectives (IObjective)
// and their favourite objectives (ISalesObjectivOle), as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

#include <array>

namespace mavik {

inline constexpr FamilyDispIds kObjRevIds{.lCount = 2,
                                          .bExists = 23,
                                          .pItem = 3,
                                          .bRebootAll = 4,
                                          .lGetLastErrorCode = 5,
                                          .HideErrorMessages = 6,
                                          .strName = 7,
                                          .strStatus = 8,
                                          .lStatus = 24,
                                          .strSummary = 9,
                                          .bReboot = 10};

// Positions are turret positions from 1; magnifications are factors.
struct IObjRev {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo bUseLoadPosition{1, "bUseLoadPosition",
                                                           platform::kProperty, V::I2};
    static constexpr platform::MemberInfo lPositionCount{11, "lPositionCount", M, V::I4};
    static constexpr platform::MemberInfo lGetPosition{12, "lGetPosition", M, V::I4};
    static constexpr platform::MemberInfo bSetByPosition{
        13, "bSetByPosition", M, V::I2, {platform::param("lPosition", V::I4)}};
    static constexpr platform::MemberInfo bSetByObjectiveID{
        14, "bSetByObjectiveID", M, V::I2, {platform::param("strObjectiveName", V::Bstr)}};
    static constexpr platform::MemberInfo bSetByMagnification{
        15, "bSetByMagnification", M, V::I2, {platform::param("dMagnification", V::R8)}};
    static constexpr platform::MemberInfo strGetCurrentObjectiveID{16, "strGetCurrentObjectiveID",
                                                                   M, V::Bstr};
    static constexpr platform::MemberInfo bExistsObjective{
        17, "bExistsObjective", M, V::I2, {platform::param("strObjectiveName", V::Bstr)}};
    static constexpr platform::MemberInfo pObjectiveByID{
        18, "pObjectiveByID", M, V::Dispatch, {platform::param("strObjectiveName", V::Bstr)}};
    static constexpr platform::MemberInfo pObjectiveByPosition{
        19, "pObjectiveByPosition", M, V::Dispatch, {platform::param("lPosition", V::I4)}};
    static constexpr platform::MemberInfo pCurrentObjective{20, "pCurrentObjective", M,
                                                            V::Dispatch};
    static constexpr platform::MemberInfo lKind{21, "lKind", M, V::I4};
    static constexpr platform::MemberInfo bIsBusy{22, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo bSetByPotentialID{
        25, "bSetByPotentialID", M, V::I2, {platform::param("strObjectiveNr", V::Bstr)}};
    static constexpr platform::MemberInfo pObjectiveByPotentialID{
        26,
        "pObjectiveByPotentialID",
        M,
        V::Dispatch,
        {platform::param("strObjectiveNr", V::Bstr)}};
    static constexpr platform::MemberInfo strGetCurrentIDPotential{27, "strGetCurrentIDPotential",
                                                                   M, V::Bstr};
    static constexpr platform::MemberInfo bGetFocusStepsByPosition{
        28,
        "bGetFocusStepsByPosition",
        M,
        V::I2,
        {platform::param("lPosition", V::I4), platform::outParam("plValue", V::I4)}};
    static constexpr platform::MemberInfo bSetFocusStepsByPosition{
        29,
        "bSetFocusStepsByPosition",
        M,
        V::I2,
        {platform::param("lPosition", V::I4), platform::param("lValue", V::I4)}};
    static constexpr platform::MemberInfo bGetParfocalCorrByPosition{
        30,
        "bGetParfocalCorrByPosition",
        M,
        V::I2,
        {platform::param("lPosition", V::I4), platform::outParam("plValue", V::I4)}};
    static constexpr platform::MemberInfo bSetParfocalCorrByPosition{
        31,
        "bSetParfocalCorrByPosition",
        M,
        V::I2,
        {platform::param("lPosition", V::I4), platform::param("lValue", V::I4)}};
    static constexpr platform::MemberInfo bSetParfocalActivation{
        32, "bSetParfocalActivation", M, V::I2, {platform::param("bEnable", V::I2)}};
    static constexpr platform::MemberInfo bGetParfocalActivation{
        33, "bGetParfocalActivation", M, V::I2, {platform::outParam("pbEnable", V::I2)}};
    static constexpr platform::MemberInfo GetFocusStepRange{
        34,
        "GetFocusStepRange",
        M,
        V::Empty,
        {platform::outParam("plMin", V::I4), platform::outParam("plMax", V::I4)}};
    static constexpr platform::MemberInfo lGetSoldObjectivesCount{35, "lGetSoldObjectivesCount", M,
                                                                  V::I4};
    static constexpr platform::MemberInfo pSoldObjectiveByIndex{
        36, "pSoldObjectiveByIndex", M, V::Dispatch, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo bAddSoldObjectiveByPotentialID{
        37,
        "bAddSoldObjectiveByPotentialID",
        M,
        V::I2,
        {platform::param("strObjectiveNr", V::Bstr)}};
    static constexpr platform::MemberInfo bDelSoldObjectiveByPotentialID{
        38,
        "bDelSoldObjectiveByPotentialID",
        M,
        V::I2,
        {platform::param("strObjectiveNr", V::Bstr)}};
};

inline constexpr auto kIObjRevRows = FamilyRows<
    kObjRevIds, IObjRev::bUseLoadPosition, IObjRev::lPositionCount, IObjRev::lGetPosition,
    IObjRev::bSetByPosition, IObjRev::bSetByObjectiveID, IObjRev::bSetByMagnification,
    IObjRev::strGetCurrentObjectiveID, IObjRev::bExistsObjective, IObjRev::pObjectiveByID,
    IObjRev::pObjectiveByPosition, IObjRev::pCurrentObjective, IObjRev::lKind, IObjRev::bIsBusy,
    IObjRev::bSetByPotentialID, IObjRev::pObjectiveByPotentialID, IObjRev::strGetCurrentIDPotential,
    IObjRev::bGetFocusStepsByPosition, IObjRev::bSetFocusStepsByPosition,
    IObjRev::bGetParfocalCorrByPosition, IObjRev::bSetParfocalCorrByPosition,
    IObjRev::bSetParfocalActivation, IObjRev::bGetParfocalActivation, IObjRev::GetFocusStepRange,
    IObjRev::lGetSoldObjectivesCount, IObjRev::pSoldObjectiveByIndex,
    IObjRev::bAddSoldObjectiveByPotentialID, IObjRev::bDelSoldObjectiveByPotentialID>::kRows;

inline constexpr FamilyInterface kObjRevInterface{"pObjectiveRevolvers", "IObjRev", kIObjRevRows};

// One objective mounted on a revolver.
struct IObjective {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo strName{1, "strName", M, V::Bstr};
    static constexpr platform::MemberInfo strSummary{2, "strSummary", M, V::Bstr};
    static constexpr platform::MemberInfo dMagnification{3, "dMagnification", M, V::R8};
    static constexpr platform::MemberInfo dAperture{4, "dAperture", M, V::R8};
    static constexpr platform::MemberInfo bIsActive{5, "bIsActive", M, V::I2};
    static constexpr platform::MemberInfo lPosition{6, "lPosition", M, V::I4};
    static constexpr platform::MemberInfo dFreeWorkingDistance{7, "dFreeWorkingDistance", M, V::R8};
    static constexpr platform::MemberInfo dImmersionRefraction{8, "dImmersionRefraction", M, V::R8};
    static constexpr platform::MemberInfo strIDPotential{9, "strIDPotential", M, V::Bstr};
    static constexpr std::array<const platform::MemberInfo*, 9> kRows{
        &strName,   &strSummary,           &dMagnification,       &dAperture,     &bIsActive,
        &lPosition, &dFreeWorkingDistance, &dImmersionRefraction, &strIDPotential};
};

// One favourite objective of a revolver.
struct ISalesObjectivOle {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo strName{1, "strName", M, V::Bstr};
    static constexpr platform::MemberInfo strSummary{2, "strSummary", M, V::Bstr};
    static constexpr platform::MemberInfo strIDPotential{3, "strIDPotential", M, V::Bstr};
    static constexpr platform::MemberInfo dMagnification{4, "dMagnification", M, V::R8};
    static constexpr platform::MemberInfo dAperture{5, "dAperture", M, V::R8};
    static constexpr platform::MemberInfo lFocusSteps{6, "lFocusSteps", M, V::I4};
    static constexpr platform::MemberInfo bSetOnPosition{
        7, "bSetOnPosition", M, V::I2, {platform::param("lPosition", V::I4)}};
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{
        &strName,   &strSummary,  &strIDPotential, &dMagnification,
        &dAperture, &lFocusSteps, &bSetOnPosition};
};

} // namespace mavik
