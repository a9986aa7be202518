// The dispatch interface of the vector overlay object (IOstraVectorOverlay), shared by the
// serving class and its clients. Rows stand in DISPID order (properties, methods, the properties
// with parameters); the base member InterfaceName comes last. Member and parameter names keep
// the spellings clients know (GetDrawingElemetType, CoorinateX).
#pragma once

#include <automation/interface/kyr_interface_rows.h>
#include <automation/interface/ostra_recording_doc_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

// Describes each member of the overlay's dispatch interface as a compile-time row holding its
// DISPID, name, kind, result type and parameters. The rows carry no behaviour of their own; kRows
// gathers pointers to them, so one table can be walked by both the server and its clients. Ids,
// names and parameter order are the contract between the two sides, so changing a row here changes
// it for both at once. The parameter builders come from the recording document's rows, which ties
// the two interfaces together.
struct IOstraVectorOverlay {
    using V = platform::VarType;
    static constexpr auto P = platform::kProperty;
    static constexpr auto M = platform::kMethod;
    // In and Out take only a parameter name, so its type is settled in ostra_doc_rows; parameters
    // of another type spell it out through platform::param.
    static constexpr auto In = ostra_doc_rows::In;
    static constexpr auto Out = ostra_doc_rows::Out;

    // enumOverlayDrawingMode travels as a long.
    static constexpr platform::MemberInfo DrawingMode{1, "DrawingMode", P, V::I4};
    static constexpr platform::MemberInfo OverlayEnabled{2, "OverlayEnabled", P, V::Bool};
    static constexpr platform::MemberInfo LineWidth{3, "LineWidth", P, V::I4};
    static constexpr platform::MemberInfo Color{4, "Color", P, V::I4};
    static constexpr platform::MemberInfo FontName{5, "FontName", P, V::Bstr};
    static constexpr platform::MemberInfo FontSize{6, "FontSize", P, V::I4};
    static constexpr platform::MemberInfo MeasureMode{7, "MeasureMode", P, V::Bool};
    static constexpr platform::MemberInfo GetNumberDrawingElements{8, "GetNumberDrawingElements", M,
                                                                   V::I4};
    static constexpr platform::MemberInfo GetIndexOfCurrentDrawingElement{
        9, "GetIndexOfCurrentDrawingElement", M, V::I4};
    static constexpr platform::MemberInfo SetCurrentDrawingElement{
        10, "SetCurrentDrawingElement", M, V::Bool, {In("Index")}};
    // An Empty result type means the caller gets nothing back, as with ShowNumbers and
    // RemoveDrawingElement, while SetCurrentDrawingElement answers with a Bool.
    static constexpr platform::MemberInfo RemoveAllDrawingElements{11, "RemoveAllDrawingElements",
                                                                   M, V::Empty};
    static constexpr platform::MemberInfo ShowNumbers{
        12, "ShowNumbers", M, V::Empty, {platform::param("Show", V::Bool)}};
    static constexpr platform::MemberInfo AddTextDrawingElement{
        13,
        "AddTextDrawingElement",
        M,
        V::Bool,
        {In("Left"), In("Top"), platform::param("Text", V::Bstr)}};
    // Coordinates travel as two parallel variants, X and Y apart, beside a knot count;
    // AddSimpleDrawingElement instead spells out two points as four plain arguments.
    static constexpr platform::MemberInfo AddDrawingElement{
        14,
        "AddDrawingElement",
        M,
        V::Bool,
        {In("Type"), In("NumberKnots"), platform::variantAsPassed("CoordinatesX"),
         platform::variantAsPassed("CoordinatesY")}};
    static constexpr platform::MemberInfo AddSimpleDrawingElement{
        15,
        "AddSimpleDrawingElement",
        M,
        V::Bool,
        {In("Type"), In("X1"), In("Y1"), In("X2"), In("Y2")}};
    // The result slot holds the Bool, so the coordinates have to leave through the two Out
    // parameters.
    static constexpr platform::MemberInfo GetKnot{
        16, "GetKnot", M, V::Bool, {In("Index"), In("Knot"), Out("CoorinateX"), Out("CoorinateY")}};
    static constexpr platform::MemberInfo GetDrawingElemetType{
        17, "GetDrawingElemetType", M, V::I4, {In("Index")}};
    static constexpr platform::MemberInfo RemoveDrawingElement{
        18, "RemoveDrawingElement", M, V::Empty, {In("Index")}};
    static constexpr platform::MemberInfo MoveDrawingElement{
        19, "MoveDrawingElement", M, V::Bool, {In("Index"), In("OffsetX"), In("OffsetY")}};
    // The four Out edges come before the four In edges. OneElementRoiMask puts Index in front and
    // so shifts every position by one: counted from 0, IncludeOutline is argument 8 here and 9
    // there.
    static constexpr platform::MemberInfo MakeRoiMask{
        20,
        "MakeRoiMask",
        M,
        V::Variant,
        {Out("RoiLeft"), Out("RoiTop"), Out("RoiRight"), Out("RoiBottom"), In("BoundaryLeft"),
         In("BoundaryTop"), In("BoundaryRight"), In("BoundaryBottom"),
         platform::param("IncludeOutline", V::Bool)}};
    static constexpr platform::MemberInfo OneElementRoiMask{
        21,
        "OneElementRoiMask",
        M,
        V::Variant,
        {In("Index"), Out("RoiLeft"), Out("RoiTop"), Out("RoiRight"), Out("RoiBottom"),
         In("BoundaryLeft"), In("BoundaryTop"), In("BoundaryRight"), In("BoundaryBottom"),
         platform::param("IncludeOutline", V::Bool)}};
    // From here on the properties take an Index, so even a read carries an argument. Each repeats
    // the type of its overlay-wide counterpart, whose id is 20 lower: ElementLineWidth is 23,
    // LineWidth is 3.
    static constexpr platform::MemberInfo ElementEnabled{
        22, "ElementEnabled", P, V::Bool, {In("Index")}};
    static constexpr platform::MemberInfo ElementLineWidth{
        23, "ElementLineWidth", P, V::I4, {In("Index")}};
    static constexpr platform::MemberInfo ElementColor{24, "ElementColor", P, V::I4, {In("Index")}};
    static constexpr platform::MemberInfo ElementFontName{
        25, "ElementFontName", P, V::Bstr, {In("Index")}};
    static constexpr platform::MemberInfo ElementFontSize{
        26, "ElementFontSize", P, V::I4, {In("Index")}};
    static constexpr platform::MemberInfo ElementMeasureMode{
        27, "ElementMeasureMode", P, V::Bool, {In("Index")}};

    // The size is written out, so a new member needs its row, its pointer here and a higher count.
    // Too small a count fails to compile, but too large a one leaves null pointers at the end. Up
    // to the last entry, index i holds DISPID i + 1: kRows[15] is GetKnot, 16.
    static constexpr std::array<const platform::MemberInfo*, 28> kRows{
        &DrawingMode,
        &OverlayEnabled,
        &LineWidth,
        &Color,
        &FontName,
        &FontSize,
        &MeasureMode,
        &GetNumberDrawingElements,
        &GetIndexOfCurrentDrawingElement,
        &SetCurrentDrawingElement,
        &RemoveAllDrawingElements,
        &ShowNumbers,
        &AddTextDrawingElement,
        &AddDrawingElement,
        &AddSimpleDrawingElement,
        &GetKnot,
        &GetDrawingElemetType,
        &RemoveDrawingElement,
        &MoveDrawingElement,
        &MakeRoiMask,
        &OneElementRoiMask,
        &ElementEnabled,
        &ElementLineWidth,
        &ElementColor,
        &ElementFontName,
        &ElementFontSize,
        &ElementMeasureMode,
        &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
