// The dispatch interfaces of the positioner device objects (servos, shutters and sliders,
// collimators, pinholes), shared by the serving classes and their clients. Rows stand in DISPID
// order; the base member InterfaceName comes last.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

// Describes four automation interfaces for moving devices as constant rows, each struct closing
// with a kRows table of pointers to them. The serving class and its clients name the same rows and
// so share ids and signatures; the data never changes at run time. The interfaces resemble each
// other but are not interchangeable: Position is a double for servos and an I4 for shutters and
// collimators, while pinholes have Diameter and Value instead. An own row's DISPID is one above
// its table index, so ids, table entries and array size have to change together.
struct IMavikServos {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Position{1, "Position", mavik_rows::P, V::R8};
    // The servo's whole-number value: read as a double, written truncated toward zero.
    static constexpr platform::MemberInfo Value{2, "Value", mavik_rows::P, V::R8};
    // The one row here built with mavik_rows::G. The shutters have a member of the same name with
    // mavik_rows::M and DISPID 9, so neither row can stand in for the other.
    static constexpr platform::MemberInfo IsManualChangeable{3, "IsManualChangeable", mavik_rows::G,
                                                             V::Bool};
    static constexpr platform::MemberInfo Count{4, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        5, "Exist", mavik_rows::M, V::Bool, {platform::param("servo", V::Bstr)}};
    // The Variant lets the caller choose the argument's type, while Exist accepts text only. The
    // returned Bool is automation's, where true is -1, so test it against zero and not against 1.
    static constexpr platform::MemberInfo Select{
        6, "Select", mavik_rows::M, V::Bool, {platform::param("servo", V::Variant)}};
    static constexpr platform::MemberInfo Name{7, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{8, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{9, "Summary", mavik_rows::M, V::Bstr};
    // Value and Position have separate limits, and all four are doubles. Value takes whole numbers
    // only: writing 7.9 gives the servo 7, and -7.9 gives -7. Compare a Value with MinValue and
    // MaxValue, not with the position limits.
    static constexpr platform::MemberInfo MaxValue{10, "MaxValue", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinValue{11, "MinValue", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MaxPosition{12, "MaxPosition", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinPosition{13, "MinPosition", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo IsSelected{14, "IsSelected", mavik_rows::M, V::Bool};

    // Fourteen own rows and the base member, read row by row from left to right: &Select is the
    // sixth entry, index 5, and has DISPID 6. Reordering the columns for looks would break that
    // match.
    static constexpr std::array<const platform::MemberInfo*, 15> kRows{
        &Position,    &Value,      &IsManualChangeable,
        &Count,       &Exist,      &Select,
        &Name,        &Status,     &Summary,
        &MaxValue,    &MinValue,   &MaxPosition,
        &MinPosition, &IsSelected, &kInterfaceNameOfDerived};
};

struct IMavikShutters {
    using V = platform::VarType;
    // A whole number, unlike the servo Position, which is a double; shared client code has to
    // convert one of them. No limit members accompany it in this interface.
    static constexpr platform::MemberInfo Position{1, "Position", mavik_rows::P, V::I4};
    static constexpr platform::MemberInfo Count{2, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        3, "Exist", mavik_rows::M, V::Bool, {platform::param("shutter", V::Bstr)}};
    static constexpr platform::MemberInfo Select{
        4, "Select", mavik_rows::M, V::Bool, {platform::param("shutter", V::Variant)}};
    static constexpr platform::MemberInfo Name{5, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{6, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{7, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo IsMotorized{8, "IsMotorized", mavik_rows::M, V::Bool};
    // Declared apart from IsMotorized, so the two answers are independent as far as the signatures
    // go, and a client should ask for both instead of deriving one from the other.
    static constexpr platform::MemberInfo IsManualChangeable{9, "IsManualChangeable", mavik_rows::M,
                                                             V::Bool};
    static constexpr platform::MemberInfo IsSelected{10, "IsSelected", mavik_rows::M, V::Bool};

    // Ten own rows and the base member. With a size of 12 and no further entry the code would
    // still compile, leaving a null pointer behind the base member.
    static constexpr std::array<const platform::MemberInfo*, 11> kRows{&Position,
                                                                       &Count,
                                                                       &Exist,
                                                                       &Select,
                                                                       &Name,
                                                                       &Status,
                                                                       &Summary,
                                                                       &IsMotorized,
                                                                       &IsManualChangeable,
                                                                       &IsSelected,
                                                                       &kInterfaceNameOfDerived};
};

struct IMavikCollimators {
    using V = platform::VarType;
    static constexpr platform::MemberInfo Position{1, "Position", mavik_rows::P, V::I4};
    // Comes before Count here, the reverse of the shutters: DISPID 2 is Exist for collimators and
    // Count for shutters. A client that used the shutter ids would reach the wrong member.
    static constexpr platform::MemberInfo Exist{
        2, "Exist", mavik_rows::M, V::Bool, {platform::param("collimator", V::Bstr)}};
    static constexpr platform::MemberInfo Count{3, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Select{
        4, "Select", mavik_rows::M, V::Bool, {platform::param("collimator", V::Variant)}};
    static constexpr platform::MemberInfo Name{5, "Name", mavik_rows::M, V::Bstr};
    // Never readable: every call fails.
    static constexpr platform::MemberInfo MinPosition{6, "MinPosition", mavik_rows::M, V::I2};
    // An I2, like MinPosition, although Position itself is an I4.
    static constexpr platform::MemberInfo MaxPosition{7, "MaxPosition", mavik_rows::M, V::I2};
    static constexpr platform::MemberInfo Status{8, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{9, "Summary", mavik_rows::M, V::Bstr};
    // The only collimator member with an index argument. Name takes none, so the two cannot
    // replace each other in a call.
    static constexpr platform::MemberInfo CollimatorName{
        10, "CollimatorName", mavik_rows::M, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo IsSelected{11, "IsSelected", mavik_rows::M, V::Bool};

    // Eleven own rows and the base member. MinPosition keeps its entry although its calls fail;
    // without it each later row would move up one index and no longer match its DISPID,
    // MaxPosition landing at index 5 with DISPID 7.
    static constexpr std::array<const platform::MemberInfo*, 12> kRows{
        &Position,    &Exist,  &Count,   &Select,         &Name,       &MinPosition,
        &MaxPosition, &Status, &Summary, &CollimatorName, &IsSelected, &kInterfaceNameOfDerived};
};

struct IMavikPinholes {
    using V = platform::VarType;
    // A double, while Value is an I4, and each has its own limits: MinDiameter and MaxDiameter are
    // R8, MinValue and MaxValue are I4. Check a number against the pair of its own type.
    static constexpr platform::MemberInfo Diameter{1, "Diameter", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Value{2, "Value", mavik_rows::P, V::I4};
    static constexpr platform::MemberInfo Count{3, "Count", mavik_rows::M, V::I4};
    // Precedes Exist here, whereas in the other three interfaces of this group Exist has the lower
    // id.
    static constexpr platform::MemberInfo Select{
        4, "Select", mavik_rows::M, V::Bool, {platform::param("pinhole", V::Variant)}};
    static constexpr platform::MemberInfo Exist{
        5, "Exist", mavik_rows::M, V::Bool, {platform::param("pinhole", V::Bstr)}};
    static constexpr platform::MemberInfo Name{6, "Name", mavik_rows::M, V::Bstr};
    // Wavelengths in whole nanometres: the fraction is cut off.
    static constexpr platform::MemberInfo AiryUnits{
        7,
        "AiryUnits",
        mavik_rows::M,
        V::R8,
        {platform::param("lambda", V::R8), platform::param("dDiameter", V::R8)}};
    // The three arguments are all doubles, so only their order tells them apart. In a raw
    // IDispatch::Invoke call they stand last first: dDiameter is rgvarg[0], lambda2 is rgvarg[1]
    // and lambda1 is rgvarg[2]. For AiryUnits, whose wavelength loses its fraction, 488.7 counts
    // as 488.
    static constexpr platform::MemberInfo ZResolution{8,
                                                      "ZResolution",
                                                      mavik_rows::M,
                                                      V::R8,
                                                      {platform::param("lambda1", V::R8),
                                                       platform::param("lambda2", V::R8),
                                                       platform::param("dDiameter", V::R8)}};
    // The maximum has the lower id in both limit pairs. The two halves share a signature, so a
    // swap would not show up in a type check.
    static constexpr platform::MemberInfo MaxDiameter{9, "MaxDiameter", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinDiameter{10, "MinDiameter", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MaxValue{11, "MaxValue", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo MinValue{12, "MinValue", mavik_rows::M, V::I4};
    // Neither this nor SavePosition takes an argument, so a caller cannot name a storage place or
    // a pinhole in the call.
    static constexpr platform::MemberInfo MoveToStoredPosition{13, "MoveToStoredPosition",
                                                               mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo SavePosition{14, "SavePosition", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo Summary{15, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo IsSelected{16, "IsSelected", mavik_rows::M, V::Bool};

    // Sixteen own rows and the base member, which has to stay last when a row with DISPID 17 is
    // added.
    static constexpr std::array<const platform::MemberInfo*, 17> kRows{&Diameter,
                                                                       &Value,
                                                                       &Count,
                                                                       &Select,
                                                                       &Exist,
                                                                       &Name,
                                                                       &AiryUnits,
                                                                       &ZResolution,
                                                                       &MaxDiameter,
                                                                       &MinDiameter,
                                                                       &MaxValue,
                                                                       &MinValue,
                                                                       &MoveToStoredPosition,
                                                                       &SavePosition,
                                                                       &Summary,
                                                                       &IsSelected,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
