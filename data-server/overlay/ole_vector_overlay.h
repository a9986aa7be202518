// COleVectorOverlay: the automation object of one vector overlay model (IOleVectorOverlay).
//
// Lifetime: the model makes it on first request and keeps one reference; when the model goes it
// calls Detach. A client may hold the object longer: from then on every member reports "No
// access to overlay data!" and returns 0, FALSE, an empty string or an empty VARIANT.
// User-interface thread only.
#pragma once

#include <data-server/interface/ole_vector_overlay_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>

namespace ostra {

class CVectorOverlayModel;

// The model's drawing mode or element type of a client's enumerator, and back; values without
// a counterpart give 0 (none).
std::int32_t DrawingModeToInternal(std::int32_t mode);
std::int32_t InternalToDrawingMode(std::int32_t code);

class COleVectorOverlay final : public platform::DispatchObject<COleVectorOverlay> {
public:
    explicit COleVectorOverlay(CVectorOverlayModel& model) : m_model(&model) {}

    static const platform::DispatchMap& dispatchMap();

    void Detach() { m_model = nullptr; }

    std::int32_t GetNumberDrawingElements();
    std::int32_t GetIndexOfCurrentDrawingElement();
    std::int16_t SetCurrentDrawingElement(std::int32_t index);
    void RemoveAllDrawingElements();
    std::int32_t GetDrawingMode();
    void SetDrawingMode(std::int32_t mode);
    void ShowNumbers(std::int16_t show);
    void SetOverlayEnabled(std::int16_t enabled);
    std::int16_t IsOverlayEnabled();
    // The fields new elements take, read and written directly: no lock, no side effects.
    std::int32_t GetLineWidth();
    void SetLineWidth(std::int32_t width);
    std::int32_t GetColor();
    void SetColor(std::int32_t color);
    std::string GetFontName();
    void SetFontName(const std::string& name);
    std::int32_t GetFontSize();
    void SetFontSize(std::int32_t size);
    std::int16_t IsMeasureMode();
    void SetMeasureMode(std::int16_t on);

    std::int16_t AddTextDrawingElement(std::int32_t left, std::int32_t top,
                                       const std::string& text);
    std::int16_t AddDrawingElement(std::int32_t type, std::int32_t knots,
                                   const platform::Variant& xs, const platform::Variant& ys);
    std::int16_t AddSimpleDrawingElement(std::int32_t type, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2);
    std::int16_t GetKnot(std::int32_t index, std::int32_t knot, std::int32_t& x, std::int32_t& y);
    std::int32_t GetDrawingElemetType(std::int32_t index);
    void RemoveDrawingElement(std::int32_t index);
    std::int16_t MoveDrawingElement(std::int32_t index, std::int32_t dx, std::int32_t dy);
    void SetElementEnabled(std::int32_t index, std::int16_t on);
    std::int16_t IsElementEnabled(std::int32_t index);
    std::int32_t GetElementLineWidth(std::int32_t index);
    void SetElementLineWidth(std::int32_t index, std::int32_t width);
    std::int32_t GetElementColor(std::int32_t index);
    void SetElementColor(std::int32_t index, std::int32_t color);
    std::string GetElementFontName(std::int32_t index);
    void SetElementFontName(std::int32_t index, const std::string& name);
    std::int32_t GetElementFontSize(std::int32_t index);
    void SetElementFontSize(std::int32_t index, std::int32_t size);
    std::int16_t IsElementMeasureMode(std::int32_t index);
    void SetElementMeasureMode(std::int32_t index, std::int16_t on);
    platform::Variant MakeRoiMask(std::int32_t& left, std::int32_t& top, std::int32_t& right,
                                  std::int32_t& bottom, std::int32_t boundaryLeft,
                                  std::int32_t boundaryTop, std::int32_t boundaryRight,
                                  std::int32_t boundaryBottom, std::int16_t includeOutline);
    platform::Variant OneElementRoiMask(std::int32_t index, std::int32_t& left, std::int32_t& top,
                                        std::int32_t& right, std::int32_t& bottom,
                                        std::int32_t boundaryLeft, std::int32_t boundaryTop,
                                        std::int32_t boundaryRight, std::int32_t boundaryBottom,
                                        std::int16_t includeOutline);

private:
    // The model, or null after reporting that it is gone.
    CVectorOverlayModel* Model();

    CVectorOverlayModel* m_model;
};

} // namespace ostra
