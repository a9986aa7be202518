// The dispatch interface IScanner of the galvanometer scanners,
// as rows that clients and the server share.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// IScanner has neither bRebootAll nor bReboot.
inline constexpr FamilyDispIds kScannerIds{.lCount = 2,
                                           .bExists = 3,
                                           .pItem = 4,
                                           .lGetLastErrorCode = 5,
                                           .HideErrorMessages = 6,
                                           .strName = 7,
                                           .strStatus = 8,
                                           .lStatus = 9,
                                           .strSummary = 10};

// The members of IScanner beyond the common ones.
struct IScanner {
    using V = platform::VarType;
    // Id 1 stands apart because kScannerIds takes 2 to 10 for the common members; the family's own
    // members go on at 11 and end at 18, so a new one would start at 19. Clients may hold these
    // numbers, so an existing id must not be renumbered or reused.
    static constexpr platform::MemberInfo dScannerFrequency{1, "dScannerFrequency",
                                                            platform::kProperty, V::R8};
    // Takes an integer (V::I4), whereas bMoveToPosition takes a double (V::R8), so the two moves
    // are not interchangeable.
    static constexpr platform::MemberInfo bMoveScanner{
        11, "bMoveScanner", platform::kMethod, V::I2, {platform::param("lDACValue", V::I4)}};
    // Being a method, unlike dScannerFrequency, this has no form that assigns a value; a position
    // is passed in through bMoveToPosition.
    static constexpr platform::MemberInfo dScannerPosition{12, "dScannerPosition",
                                                           platform::kMethod, V::R8};
    static constexpr platform::MemberInfo bMoveToPosition{
        13, "bMoveToPosition", platform::kMethod, V::I2, {platform::param("dPosition", V::R8)}};
    static constexpr platform::MemberInfo ReadSpecialCalibrationFreqIndexMax{
        14, "ReadSpecialCalibrationFreqIndexMax", platform::kMethod, V::I4};
    // One value goes in and five come back through out parameters, apart from the V::I2 result.
    // The outputs stand in the order in which WriteSpecialCalibrationFreq takes its inputs, so a
    // client can pass on what it read position by position; keep both lists aligned.
    static constexpr platform::MemberInfo ReadSpecialCalibrationFreq{
        15,
        "ReadSpecialCalibrationFreq",
        platform::kMethod,
        V::I2,
        {platform::param("lSpreedIndex", V::I4), platform::outParam("plPixelClock", V::I4),
         platform::outParam("plCoeffCount", V::I4), platform::outParam("pvFreq", V::Variant),
         platform::outParam("pvAmpl", V::Variant), platform::outParam("pvPhase", V::Variant)}};
    // Has the same six positions as ReadSpecialCalibrationFreq, but all are inputs. The
    // coefficient count is an argument of its own next to the three variants, so the caller
    // supplies it explicitly.
    static constexpr platform::MemberInfo WriteSpecialCalibrationFreq{
        16,
        "WriteSpecialCalibrationFreq",
        platform::kMethod,
        V::I2,
        {platform::param("lSpeedIndex", V::I4), platform::param("lPixelClock", V::I4),
         platform::param("lCoeffCount", V::I4), platform::param("vFreq", V::Variant),
         platform::param("vAmpl", V::Variant), platform::param("vPhase", V::Variant)}};
    // Repeats the parameter list of WriteSpecialCalibrationFreq under its own id. The two lists
    // are separate literals, so a change to one does not reach the other.
    static constexpr platform::MemberInfo WriteSpecialCalibrationFreq2DSP{
        17,
        "WriteSpecialCalibrationFreq2DSP",
        platform::kMethod,
        V::I2,
        {platform::param("lSpeedIndex", V::I4), platform::param("lPixelClock", V::I4),
         platform::param("lCoeffCount", V::I4), platform::param("vFreq", V::Variant),
         platform::param("vAmpl", V::Variant), platform::param("vPhase", V::Variant)}};
    // Takes no inputs: the four outputs match the last four of ReadSpecialCalibrationFreq, without
    // the index and the pixel clock.
    static constexpr platform::MemberInfo ReadCalibrationTable{
        18,
        "ReadCalibrationTable",
        platform::kMethod,
        V::I2,
        {platform::outParam("plCoeffCount", V::I4), platform::outParam("pvFreq", V::Variant),
         platform::outParam("pvAmpl", V::Variant), platform::outParam("pvPhase", V::Variant)}};
};

// Declaring a member in IScanner does not put it in this table; it must also be named in this
// list. The arguments are template arguments, so the ids and each member have to stay compile-time
// constants.
inline constexpr auto kIScannerRows =
    FamilyRows<kScannerIds, IScanner::dScannerFrequency, IScanner::bMoveScanner,
               IScanner::dScannerPosition, IScanner::bMoveToPosition,
               IScanner::ReadSpecialCalibrationFreqIndexMax, IScanner::ReadSpecialCalibrationFreq,
               IScanner::WriteSpecialCalibrationFreq, IScanner::WriteSpecialCalibrationFreq2DSP,
               IScanner::ReadCalibrationTable>::kRows;

// Ties the table to its two names and so must follow kIScannerRows. The first name is singular
// here but plural in pServos, so it cannot be derived from the interface name by one rule.
inline constexpr FamilyInterface kScannerInterface{"pScanner", "IScanner", kIScannerRows};

} // namespace mavik
