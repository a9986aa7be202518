// The dispatch interface IStage of the motorised xy stage, as rows that clients and the server
// share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// The stage has no bRebootAll.
inline constexpr FamilyDispIds kStageIds{.lCount = 3,
                                         .bExists = 4,
                                         .pItem = 5,
                                         .lGetLastErrorCode = 6,
                                         .HideErrorMessages = 7,
                                         .strName = 8,
                                         .strStatus = 9,
                                         .lStatus = 10,
                                         .strSummary = 11,
                                         .bReboot = 12};

// The members beyond the common ones. Positions are user coordinates in micrometres (the
// stage's raw position plus the offset set by Zero); marks are kept in the raw frame, their z in
// the focus drive's raw frame (-1e10: none). Short results are 1 or 0.
struct IStage {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo MinMarkDist{1, "MinMarkDist", platform::kProperty, V::R8};
    // The speed index 0..2.
    static constexpr platform::MemberInfo lMotorSpeed{2, "lMotorSpeed", platform::kProperty, V::I4};
    static constexpr platform::MemberInfo ReadPosition{
        13,
        "ReadPosition",
        M,
        V::Empty,
        {platform::outParam("pdXPosition", V::R8), platform::outParam("pdYPosition", V::R8)}};
    static constexpr platform::MemberInfo MoveToPosition{
        14,
        "MoveToPosition",
        M,
        V::Empty,
        {platform::param("dXPosition", V::R8), platform::param("dYPosition", V::R8)}};
    static constexpr platform::MemberInfo Zero{15, "Zero", M, V::Empty};
    static constexpr platform::MemberInfo bIsBusy{16, "bIsBusy", M, V::I2};
    static constexpr platform::MemberInfo ClearAllMarks{17, "ClearAllMarks", M, V::Empty};
    static constexpr platform::MemberInfo ClearMark{
        18, "ClearMark", M, V::I2, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo GetMark{19,
                                                  "GetMark",
                                                  M,
                                                  V::I2,
                                                  {platform::param("lIndex", V::I4),
                                                   platform::outParam("pdXPosition", V::R8),
                                                   platform::outParam("pdYPosition", V::R8)}};
    static constexpr platform::MemberInfo MoveToMark{
        20, "MoveToMark", M, V::Empty, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo lMarkCount{21, "lMarkCount", M, V::I4};
    static constexpr platform::MemberInfo lAddMark{
        22,
        "lAddMark",
        M,
        V::I4,
        {platform::param("dXPosition", V::R8), platform::param("dYPosition", V::R8)}};
    static constexpr platform::MemberInfo lAddMarkRelativ{
        23,
        "lAddMarkRelativ",
        M,
        V::I4,
        {platform::param("dXPosition", V::R8), platform::param("dYPosition", V::R8)}};
    static constexpr platform::MemberInfo lGetIndex{
        24,
        "lGetIndex",
        M,
        V::I4,
        {platform::param("dXPosition", V::R8), platform::param("dYPosition", V::R8)}};
    static constexpr platform::MemberInfo dGetStageSpeed{
        25, "dGetStageSpeed", M, V::R8, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo ZdrNull{26, "ZdrNull", M, V::Empty};
    static constexpr platform::MemberInfo bFindLowerLimit{
        27,
        "bFindLowerLimit",
        M,
        V::I2,
        {platform::outParam("plxAxis", V::I4), platform::outParam("plyAxis", V::I4)}};
    static constexpr platform::MemberInfo lAddMarkZ{
        28,
        "lAddMarkZ",
        M,
        V::I4,
        {platform::param("dX", V::R8), platform::param("dY", V::R8), platform::param("dZ", V::R8)}};
    static constexpr platform::MemberInfo lAddMarkZRelativ{
        29,
        "lAddMarkZRelativ",
        M,
        V::I4,
        {platform::param("dX", V::R8), platform::param("dY", V::R8), platform::param("dZ", V::R8)}};
    static constexpr platform::MemberInfo MoveToMarkZ{
        30, "MoveToMarkZ", M, V::Empty, {platform::param("lIndex", V::I4)}};
    static constexpr platform::MemberInfo GetMarkZ{
        31,
        "GetMarkZ",
        M,
        V::I2,
        {platform::param("lIndex", V::I4), platform::outParam("dX", V::R8),
         platform::outParam("dY", V::R8), platform::outParam("dZ", V::R8)}};
    // Index 0: the motors are released (manual operation); 1: the joystick is enabled.
    static constexpr platform::MemberInfo bSwitchOnManual{
        32, "bSwitchOnManual", platform::kProperty, V::I2, {platform::param("bJoystick", V::I2)}};
    // Index 0: x, 1: y, 2 and above: the fine z drive's usable window in stage x.
    static constexpr platform::MemberInfo dUpperLimit{
        33, "dUpperLimit", platform::kProperty, V::R8, {platform::param("lAxis", V::I4)}};
    static constexpr platform::MemberInfo dLowerLimit{
        34, "dLowerLimit", platform::kProperty, V::R8, {platform::param("lAxis", V::I4)}};
    // Every mark's x and y at once, as GetMark gives them one by one: an array of doubles
    // x0, y0, x1, y1, … (empty without marks), so that a client draws a long list in one call.
    static constexpr platform::MemberInfo vMarkPositions{35, "vMarkPositions", M, V::Variant};
};

inline constexpr auto kIStageRows =
    FamilyRows<kStageIds, IStage::MinMarkDist, IStage::lMotorSpeed, IStage::ReadPosition,
               IStage::MoveToPosition, IStage::Zero, IStage::bIsBusy, IStage::ClearAllMarks,
               IStage::ClearMark, IStage::GetMark, IStage::MoveToMark, IStage::lMarkCount,
               IStage::lAddMark, IStage::lAddMarkRelativ, IStage::lGetIndex, IStage::dGetStageSpeed,
               IStage::ZdrNull, IStage::bFindLowerLimit, IStage::lAddMarkZ,
               IStage::lAddMarkZRelativ, IStage::MoveToMarkZ, IStage::GetMarkZ,
               IStage::bSwitchOnManual, IStage::dUpperLimit, IStage::dLowerLimit,
               IStage::vMarkPositions>::kRows;

inline constexpr FamilyInterface kStageInterface{"pStage", "IStage", kIStageRows};

} // namespace mavik
