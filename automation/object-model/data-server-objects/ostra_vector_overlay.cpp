// The members of OstraVectorOverlay, each passed through to the data server's overlay member.
#include <automation/object-model/data-server-objects/ostra_vector_overlay.h>

#include <automation/interface/ostra_vector_overlay_rows.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>

#include <vector>

namespace kyr7vba {

// Builds the table through which macro calls on the overlay reach the data server. Each entry
// pairs a member of the macro interface with the server members behind it: a property names its
// getter and then its setter, a method names one call. The pairing is made by template arguments,
// so there is no handler body here to edit; a new member needs its interface row and one entry.
// The last entry stands apart, since it names no server member.
const platform::DispatchMap& OstraVectorOverlay::dispatchMap() {
    using Self = OstraVectorOverlay;
    using I = IOstraVectorOverlay;
    using S = ostra::IOleVectorOverlay;
    // Passed as the last template argument, this picks the answer given while no overlay is bound;
    // entries without it take the template's default. The choice is made entry by entry:
    // ElementLineWidth and ElementColor pass it, LineWidth and Color do not, so check both forms
    // when changing one.
    constexpr UnboundAnswer kMinusOne = kUnboundMinusOne;
    // Being a function-local static, the map is built once, on the first call, and C++ guards that
    // construction against concurrent first calls. The returned reference stays valid after the
    // function returns.
    static const platform::DispatchMap map(
        "IOstraVectorOverlay", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            ForwardedProperty<Self, I::DrawingMode, S::GetDrawingMode, S::SetDrawingMode,
                              kMinusOne>(),
            ForwardedProperty<Self, I::OverlayEnabled, S::IsOverlayEnabled, S::SetOverlayEnabled>(),
            ForwardedProperty<Self, I::LineWidth, S::GetLineWidth, S::SetLineWidth>(),
            ForwardedProperty<Self, I::Color, S::GetColor, S::SetColor>(),
            ForwardedProperty<Self, I::FontName, S::GetFontName, S::SetFontName>(),
            ForwardedProperty<Self, I::FontSize, S::GetFontSize, S::SetFontSize, kMinusOne>(),
            ForwardedProperty<Self, I::MeasureMode, S::IsMeasureMode, S::SetMeasureMode>(),
            ForwardedCall<Self, I::GetNumberDrawingElements, S::GetNumberDrawingElements,
                          kMinusOne>(),
            ForwardedCall<Self, I::GetIndexOfCurrentDrawingElement,
                          S::GetIndexOfCurrentDrawingElement, kMinusOne>(),
            ForwardedCall<Self, I::SetCurrentDrawingElement, S::SetCurrentDrawingElement>(),
            ForwardedCall<Self, I::RemoveAllDrawingElements, S::RemoveAllDrawingElements>(),
            ForwardedCall<Self, I::ShowNumbers, S::ShowNumbers>(),
            ForwardedCall<Self, I::AddTextDrawingElement, S::AddTextDrawingElement>(),
            ForwardedCall<Self, I::AddDrawingElement, S::AddDrawingElement>(),
            ForwardedCall<Self, I::AddSimpleDrawingElement, S::AddSimpleDrawingElement>(),
            ForwardedCall<Self, I::GetKnot, S::GetKnot>(),
            ForwardedCall<Self, I::GetDrawingElemetType, S::GetDrawingElemetType, kMinusOne>(),
            ForwardedCall<Self, I::RemoveDrawingElement, S::RemoveDrawingElement>(),
            ForwardedCall<Self, I::MoveDrawingElement, S::MoveDrawingElement>(),
            ForwardedCall<Self, I::MakeRoiMask, S::MakeRoiMask>(),
            ForwardedCall<Self, I::OneElementRoiMask, S::OneElementRoiMask>(),
            ForwardedProperty<Self, I::ElementEnabled, S::IsElementEnabled, S::SetElementEnabled>(),
            ForwardedProperty<Self, I::ElementLineWidth, S::GetElementLineWidth,
                              S::SetElementLineWidth, kMinusOne>(),
            ForwardedProperty<Self, I::ElementColor, S::GetElementColor, S::SetElementColor,
                              kMinusOne>(),
            ForwardedProperty<Self, I::ElementFontName, S::GetElementFontName,
                              S::SetElementFontName>(),
            ForwardedProperty<Self, I::ElementFontSize, S::GetElementFontSize,
                              S::SetElementFontSize, kMinusOne>(),
            ForwardedProperty<Self, I::ElementMeasureMode, S::IsElementMeasureMode,
                              S::SetElementMeasureMode>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
