// IOleVectorOverlay: the dispatch interface of a vector overlay's automation object, one row per
// member, shared by the serving class and its clients; and the drawing modes as its clients
// number them. The member and parameter names are those clients know, misspellings included
// (GetDrawingElemetType, CoorinateX, CoorinateY).
#pragma once

#include <platform/automation/member_info.h>

#include <cstdint>

namespace ostra {

inline constexpr const char* kIOleVectorOverlayInterfaceId =
    "{633584E9-AA53-11D2-ABDE-00805FC13A04}";
inline constexpr const char* kVectorOverlayClassId = "{633584EA-AA53-11D2-ABDE-00805FC13A04}";
inline constexpr const char* kVectorOverlayClassName = "VectorOverlay";

// enumOverlayDrawingMode.
enum OverlayDrawingMode : std::int32_t {
    eDrawingModeNone = 0,
    eDrawingModeSelect = 1,
    eDrawingModeLine = 2,
    eDrawingModeScaleBar = 3,
    eDrawingModeRectangle = 4,
    eDrawingModeEllipse = 5,
    eDrawingModeCircle = 6,
    eDrawingModeOpenPolyLine = 7,
    eDrawingModeClosedPolyLine = 8,
    eDrawingModeOpenBezier = 9,
    eDrawingModeClosedBezier = 10,
    eDrawingModeOpenArrow = 11,
    eDrawingModeClosedArrow = 12,
    eDrawingModeText = 13,
    eDrawingModePalette = 14,
};

struct IOleVectorOverlay {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr platform::MemberInfo GetNumberDrawingElements{1, "GetNumberDrawingElements", M,
                                                                   V::I4};
    static constexpr platform::MemberInfo GetIndexOfCurrentDrawingElement{
        2, "GetIndexOfCurrentDrawingElement", M, V::I4};
    static constexpr platform::MemberInfo SetCurrentDrawingElement{
        3, "SetCurrentDrawingElement", M, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo RemoveAllDrawingElements{4, "RemoveAllDrawingElements", M,
                                                                   V::Empty};
    static constexpr platform::MemberInfo GetDrawingMode{5, "GetDrawingMode", M, V::I4};
    static constexpr platform::MemberInfo SetDrawingMode{
        6, "SetDrawingMode", M, V::Empty, {platform::param("Mode", V::I4)}};
    static constexpr platform::MemberInfo ShowNumbers{
        7, "ShowNumbers", M, V::Empty, {platform::param("Show", V::I2)}};
    static constexpr platform::MemberInfo SetOverlayEnabled{
        8, "SetOverlayEnabled", M, V::Empty, {platform::param("Enabled", V::I2)}};
    static constexpr platform::MemberInfo IsOverlayEnabled{9, "IsOverlayEnabled", M, V::I2};
    static constexpr platform::MemberInfo GetLineWidth{10, "GetLineWidth", M, V::I4};
    static constexpr platform::MemberInfo SetLineWidth{
        11, "SetLineWidth", M, V::Empty, {platform::param("LineWidth", V::I4)}};
    static constexpr platform::MemberInfo GetColor{12, "GetColor", M, V::I4};
    static constexpr platform::MemberInfo SetColor{
        13, "SetColor", M, V::Empty, {platform::param("Color", V::I4)}};
    static constexpr platform::MemberInfo GetFontName{14, "GetFontName", M, V::Bstr};
    static constexpr platform::MemberInfo SetFontName{
        15, "SetFontName", M, V::Empty, {platform::param("FontName", V::Bstr)}};
    static constexpr platform::MemberInfo GetFontSize{16, "GetFontSize", M, V::I4};
    static constexpr platform::MemberInfo SetFontSize{
        17, "SetFontSize", M, V::Empty, {platform::param("Size", V::I4)}};
    static constexpr platform::MemberInfo IsMeasureMode{18, "IsMeasureMode", M, V::I2};
    static constexpr platform::MemberInfo SetMeasureMode{
        19, "SetMeasureMode", M, V::Empty, {platform::param("Set", V::I2)}};
    static constexpr platform::MemberInfo AddTextDrawingElement{20,
                                                                "AddTextDrawingElement",
                                                                M,
                                                                V::I2,
                                                                {platform::param("Left", V::I4),
                                                                 platform::param("Top", V::I4),
                                                                 platform::param("Text", V::Bstr)}};
    static constexpr platform::MemberInfo AddDrawingElement{
        21,
        "AddDrawingElement",
        M,
        V::I2,
        {platform::param("Type", V::I4), platform::param("NumberKnots", V::I4),
         platform::variantAsPassed("CoordinatesX"), platform::variantAsPassed("CoordinatesY")}};
    static constexpr platform::MemberInfo AddSimpleDrawingElement{
        22,
        "AddSimpleDrawingElement",
        M,
        V::I2,
        {platform::param("Type", V::I4), platform::param("X1", V::I4), platform::param("Y1", V::I4),
         platform::param("X2", V::I4), platform::param("Y2", V::I4)}};
    static constexpr platform::MemberInfo GetKnot{
        23,
        "GetKnot",
        M,
        V::I2,
        {platform::param("Index", V::I4), platform::param("Knot", V::I4),
         platform::outParam("CoorinateX", V::I4), platform::outParam("CoorinateY", V::I4)}};
    static constexpr platform::MemberInfo GetDrawingElemetType{
        24, "GetDrawingElemetType", M, V::I4, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo RemoveDrawingElement{
        25, "RemoveDrawingElement", M, V::Empty, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo MoveDrawingElement{26,
                                                             "MoveDrawingElement",
                                                             M,
                                                             V::I2,
                                                             {platform::param("Index", V::I4),
                                                              platform::param("OffsetX", V::I4),
                                                              platform::param("OffsetY", V::I4)}};
    static constexpr platform::MemberInfo SetElementEnabled{
        27,
        "SetElementEnabled",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Set", V::I2)}};
    static constexpr platform::MemberInfo IsElementEnabled{
        28, "IsElementEnabled", M, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo GetElementLineWidth{
        29, "GetElementLineWidth", M, V::I4, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo SetElementLineWidth{
        30,
        "SetElementLineWidth",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("LineWidth", V::I4)}};
    static constexpr platform::MemberInfo GetElementColor{
        31, "GetElementColor", M, V::I4, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo SetElementColor{
        32,
        "SetElementColor",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Color", V::I4)}};
    static constexpr platform::MemberInfo GetElementFontName{
        33, "GetElementFontName", M, V::Bstr, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo SetElementFontName{
        34,
        "SetElementFontName",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("FontName", V::Bstr)}};
    static constexpr platform::MemberInfo GetElementFontSize{
        35, "GetElementFontSize", M, V::I4, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo SetElementFontSize{
        36,
        "SetElementFontSize",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Size", V::I4)}};
    static constexpr platform::MemberInfo IsElementMeasureMode{
        37, "IsElementMeasureMode", M, V::I2, {platform::param("Index", V::I4)}};
    static constexpr platform::MemberInfo SetElementMeasureMode{
        38,
        "SetElementMeasureMode",
        M,
        V::Empty,
        {platform::param("Index", V::I4), platform::param("Set", V::I2)}};
    static constexpr platform::MemberInfo MakeRoiMask{
        39,
        "MakeRoiMask",
        M,
        V::Variant,
        {platform::outParam("RoiLeft", V::I4), platform::outParam("RoiTop", V::I4),
         platform::outParam("RoiRight", V::I4), platform::outParam("RoiBottom", V::I4),
         platform::param("BoundaryLeft", V::I4), platform::param("BoundaryTop", V::I4),
         platform::param("BoundaryRight", V::I4), platform::param("BoundaryBottom", V::I4),
         platform::param("IncludeOutline", V::I2)}};
    static constexpr platform::MemberInfo OneElementRoiMask{
        40,
        "OneElementRoiMask",
        M,
        V::Variant,
        {platform::param("Index", V::I4), platform::outParam("RoiLeft", V::I4),
         platform::outParam("RoiTop", V::I4), platform::outParam("RoiRight", V::I4),
         platform::outParam("RoiBottom", V::I4), platform::param("BoundaryLeft", V::I4),
         platform::param("BoundaryTop", V::I4), platform::param("BoundaryRight", V::I4),
         platform::param("BoundaryBottom", V::I4), platform::param("IncludeOutline", V::I2)}};
};

inline constexpr const platform::MemberInfo* kIOleVectorOverlayRows[] = {
    &IOleVectorOverlay::GetNumberDrawingElements,
    &IOleVectorOverlay::GetIndexOfCurrentDrawingElement,
    &IOleVectorOverlay::SetCurrentDrawingElement,
    &IOleVectorOverlay::RemoveAllDrawingElements,
    &IOleVectorOverlay::GetDrawingMode,
    &IOleVectorOverlay::SetDrawingMode,
    &IOleVectorOverlay::ShowNumbers,
    &IOleVectorOverlay::SetOverlayEnabled,
    &IOleVectorOverlay::IsOverlayEnabled,
    &IOleVectorOverlay::GetLineWidth,
    &IOleVectorOverlay::SetLineWidth,
    &IOleVectorOverlay::GetColor,
    &IOleVectorOverlay::SetColor,
    &IOleVectorOverlay::GetFontName,
    &IOleVectorOverlay::SetFontName,
    &IOleVectorOverlay::GetFontSize,
    &IOleVectorOverlay::SetFontSize,
    &IOleVectorOverlay::IsMeasureMode,
    &IOleVectorOverlay::SetMeasureMode,
    &IOleVectorOverlay::AddTextDrawingElement,
    &IOleVectorOverlay::AddDrawingElement,
    &IOleVectorOverlay::AddSimpleDrawingElement,
    &IOleVectorOverlay::GetKnot,
    &IOleVectorOverlay::GetDrawingElemetType,
    &IOleVectorOverlay::RemoveDrawingElement,
    &IOleVectorOverlay::MoveDrawingElement,
    &IOleVectorOverlay::SetElementEnabled,
    &IOleVectorOverlay::IsElementEnabled,
    &IOleVectorOverlay::GetElementLineWidth,
    &IOleVectorOverlay::SetElementLineWidth,
    &IOleVectorOverlay::GetElementColor,
    &IOleVectorOverlay::SetElementColor,
    &IOleVectorOverlay::GetElementFontName,
    &IOleVectorOverlay::SetElementFontName,
    &IOleVectorOverlay::GetElementFontSize,
    &IOleVectorOverlay::SetElementFontSize,
    &IOleVectorOverlay::IsElementMeasureMode,
    &IOleVectorOverlay::SetElementMeasureMode,
    &IOleVectorOverlay::MakeRoiMask,
    &IOleVectorOverlay::OneElementRoiMask,
};

} // namespace ostra
