// The overlay records of a view's painter: IPainterOverlay (the vector overlay and region
// elements shown over the view's image: drawing mode, visibility, line width, colour, font,
// elements, the mouse gestures of editing, the update rectangle and the painter's two
// alternative models that the overlay-edit mouse modes 6 and 7 draw on), IPainterRegions (the
// temporary elements the painter draws with the image) and IPainterOverlayLists (the current
// element). Each works on the painter's overlay model for the view's image container; without a
// painter or model a query answers 0, none, or the value its comment gives.
#pragma once

#include <data-server/display/render/row_render_frame.h>
#include <data-server/overlay/overlay_geometry.h>
#include <data-server/overlay/overlay_painter.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;
class CImagePainter;
class CVectorOverlayModel;
class IViewContext;

class CPainterOverlayRecord {
public:
    void Bind(CImagePainter* painter, IViewContext* view) {
        m_painter = painter;
        m_view = view;
    }

protected:
    CImageContainer* Container() const;
    CImagePainter* m_painter = nullptr;
    IViewContext* m_view = nullptr;
};

// The painter's alternative models: 0 for mouse mode 6, 1 for mouse mode 7.
namespace OverlayEditMode {
inline constexpr std::int32_t kRoi = 0;
inline constexpr std::int32_t kPosition = 1;
} // namespace OverlayEditMode

// The painter's change flags as ReadChangeFlag reads them (2 and 3 are cleared by the reading).
namespace OverlayChangeFlag {
inline constexpr std::int32_t kCapture = 1;
inline constexpr std::int32_t kBackToSelection = 2;
inline constexpr std::int32_t kTextInput = 3;
inline constexpr std::int32_t kContentChanged = 5;
} // namespace OverlayChangeFlag

class IPainterOverlay : public CPainterOverlayRecord {
public:
    void SetDrawingMode(std::int32_t tool);
    // The views pass TRUE to show the overlays.
    void ShowOverlays(bool show);
    void SetLineWidth(std::int32_t width, bool all);
    // 3 without a model.
    std::int32_t GetLineWidth() const;
    // The current overlay font; a model's default when there is none.
    bool GetFont(LogFont& font) const;
    void SetFont(const LogFont& font);
    void SetColor(OverlayColor color, bool all);
    bool SetPixelSize(double x, double y);
    bool AddElement(std::int32_t type, std::int32_t count, const OverlayPoint* points);
    // The selected element.
    bool RemoveElement();
    // Element `element`, of kind `type`, moved onto new knots: only its old and new bounds are
    // redrawn, where removing and adding it again redraws every tile whole. False without such
    // an element.
    bool SetElementKnots(std::int32_t element, std::int32_t type, std::int32_t count,
                         const OverlayPoint* points);
    void RemoveAll();
    bool GetKnot(std::int32_t element, std::int32_t knot, OverlayPoint& point) const;
    bool CancelIncompleteElement();
    // The gestures of editing, in window coordinates (while a mouse mode 6 or 7 is set they
    // work on that mode's model).
    bool OnButtonDown(IntPoint point);
    bool OnButtonUp(IntPoint point);
    bool CheckScaleBarHit(IntPoint point);
    bool FinishElement(IntPoint point);
    bool OnMouseMove(IntPoint point);
    bool TrackNewElement(IntPoint point);
    // What the model asks to be redrawn; `clear` forgets it.
    bool GetUpdateRect(OverlayRect& rect, bool clear);
    // Its parts, while only rectangles were moved onto new knots since the last clear: the
    // bands along their old and new edges; false when the parts are not known.
    bool GetUpdateParts(std::vector<OverlayRect>& rects, bool clear);
    bool ReadChangeFlag(std::int32_t flag);
    // The model of an overlay-edit mode while the mode's flag is set, else none.
    CVectorOverlayModel* GetEditModel(std::int32_t mode) const;
    // Hands the model to an overlay-edit mode (TRUE).
    bool SetEditModel(std::int32_t mode, CVectorOverlayModel* model);
    // The flags of the overlay-edit modes.
    void SetEditMode(std::int32_t mode, bool on);
    // The painter's temporary drawing model, made on first use.
    CVectorOverlayModel* GetTemporaryModel();
    bool CopyFrom(CVectorOverlayModel* model);

private:
    bool Gesture(bool (CImagePainter::*gesture)(CImageContainer*, std::int32_t, std::int32_t),
                 IntPoint point);
};

class IPainterRegions : public CPainterOverlayRecord {
public:
    // An element of any kind, in image coordinates.
    bool AddElement(std::int32_t kind, std::int32_t count, const OverlayPoint* points,
                    std::int32_t width, OverlayColor color);
    // A straight line in window coordinates within the rectangle.
    bool AddLine(double x1, double y1, double x2, double y2, std::int32_t width, OverlayColor color,
                 const ClipRect& within);
    // Removes every temporary element.
    void RemoveAll();
};

class IPainterOverlayLists : public CPainterOverlayRecord {
public:
    // -1 without a painter or model.
    std::int32_t GetIndexOfCurrentElement() const;
};

} // namespace ostra
