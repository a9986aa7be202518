// The overlay records of a view's painter.
#include <data-server/views/painter_overlay_records.h>

#include <data-server/display/render/image_painter.h>
#include <data-server/views/view_context.h>

namespace ostra {

// Forwards the calls of a view's overlay records to the bound painter, adding the view's image
// container where the painter needs to know which overlay model is meant. The container is asked
// from the view at the moment of the call and is not kept here, so a record follows the view when
// its container changes. Without a view a null container is passed on. Bind must have supplied a
// painter before a call can take effect: until then setters do nothing and queries answer false,
// null or a fixed default.
CImageContainer* CPainterOverlayRecord::Container() const {
    return m_view ? m_view->GetImageContainer() : nullptr;
}

void IPainterOverlay::SetDrawingMode(std::int32_t tool) {
    if (m_painter)
        m_painter->SetOverlayDrawingMode(Container(), tool);
}

// The format stores the opposite sense, a hidden flag, so true writes 0 and false writes 1. The
// flag is written straight into the painter's format, without going through a container or an
// overlay model.
void IPainterOverlay::ShowOverlays(bool show) {
    if (m_painter)
        m_painter->GetFormat().m_overlayHidden = show ? 0 : 1;
}

void IPainterOverlay::SetLineWidth(std::int32_t width, bool all) {
    if (m_painter)
        m_painter->SetOverlayLineWidth(Container(), width, all);
}

std::int32_t IPainterOverlay::GetLineWidth() const {
    return m_painter ? m_painter->GetOverlayLineWidth(Container())
                     : CImagePainter::kDefaultLineWidth;
}

// Without a painter the short circuit leaves the font as the caller passed it, so the result must
// be checked before the font is used.
bool IPainterOverlay::GetFont(LogFont& font) const {
    return m_painter && m_painter->GetOverlayFont(Container(), font);
}

void IPainterOverlay::SetFont(const LogFont& font) {
    if (m_painter)
        m_painter->SetOverlayFont(Container(), font);
}

void IPainterOverlay::SetColor(OverlayColor color, bool all) {
    if (m_painter)
        m_painter->SetOverlayColor(Container(), color, all);
}

bool IPainterOverlay::SetPixelSize(double x, double y) {
    return m_painter && m_painter->SetOverlayPixelSize(Container(), x, y);
}

bool IPainterOverlay::AddElement(std::int32_t type, std::int32_t count,
                                 const OverlayPoint* points) {
    return m_painter && m_painter->AddElement(Container(), type, count, points);
}

bool IPainterOverlay::RemoveElement() {
    return m_painter && m_painter->RemoveSelectedElement(Container());
}

bool IPainterOverlay::SetElementKnots(std::int32_t element, std::int32_t type, std::int32_t count,
                                      const OverlayPoint* points) {
    return m_painter && m_painter->SetElementKnots(Container(), element, type, count, points);
}

void IPainterOverlay::RemoveAll() {
    if (m_painter)
        m_painter->RemoveAllElements(Container());
}

bool IPainterOverlay::GetKnot(std::int32_t element, std::int32_t knot, OverlayPoint& point) const {
    return m_painter && m_painter->GetKnot(Container(), element, knot, point);
}

bool IPainterOverlay::CancelIncompleteElement() {
    return m_painter && m_painter->CancelIncompleteElement(Container());
}

// The common path of the six mouse gestures. They differ only in the painter method called, so the
// method comes in as a member pointer and the painter and container handling stays in one place. A
// new gesture fits here only if its painter method has this same signature.
bool IPainterOverlay::Gesture(bool (CImagePainter::*gesture)(CImageContainer*, std::int32_t,
                                                             std::int32_t),
                              IntPoint point) {
    return m_painter && (m_painter->*gesture)(Container(), point.x, point.y);
}

bool IPainterOverlay::OnButtonDown(IntPoint p) {
    return Gesture(&CImagePainter::OnButtonDown, p);
}
bool IPainterOverlay::OnButtonUp(IntPoint p) {
    return Gesture(&CImagePainter::OnButtonUp, p);
}
bool IPainterOverlay::CheckScaleBarHit(IntPoint p) {
    return Gesture(&CImagePainter::CheckScaleBarHit, p);
}
bool IPainterOverlay::FinishElement(IntPoint p) {
    return Gesture(&CImagePainter::FinishElement, p);
}
bool IPainterOverlay::OnMouseMove(IntPoint p) {
    return Gesture(&CImagePainter::OnMouseMove, p);
}
bool IPainterOverlay::TrackNewElement(IntPoint p) {
    return Gesture(&CImagePainter::TrackNewElement, p);
}

// The painter fills the caller's rectangle through its address. Without a painter it stays
// untouched and the answer is false.
bool IPainterOverlay::GetUpdateRect(OverlayRect& rect, bool clear) {
    return m_painter && m_painter->GetUpdateRect(Container(), &rect, clear);
}

bool IPainterOverlay::GetUpdateParts(std::vector<OverlayRect>& rects, bool clear) {
    return m_painter && m_painter->GetUpdateParts(Container(), &rects, clear);
}

bool IPainterOverlay::ReadChangeFlag(std::int32_t flag) {
    return m_painter && m_painter->ReadChangeFlag(Container(), flag);
}

CVectorOverlayModel* IPainterOverlay::GetEditModel(std::int32_t mode) const {
    return m_painter ? m_painter->GetAlternativeOverlay(mode) : nullptr;
}

// The result is true with or without a painter, so it does not tell whether a model was handed
// over.
bool IPainterOverlay::SetEditModel(std::int32_t mode, CVectorOverlayModel* model) {
    if (m_painter)
        m_painter->SetAlternativeOverlay(mode, model);
    return true;
}

void IPainterOverlay::SetEditMode(std::int32_t mode, bool on) {
    if (m_painter)
        m_painter->EnableAlternativeOverlay(mode, on);
}

// The true argument asks for the model to be made when there is none yet, so this query can change
// the painter.
CVectorOverlayModel* IPainterOverlay::GetTemporaryModel() {
    return m_painter ? m_painter->GetDrawingOverlay(true) : nullptr;
}

bool IPainterOverlay::CopyFrom(CVectorOverlayModel* model) {
    return m_painter && m_painter->CopyOverlayFrom(Container(), model);
}

bool IPainterRegions::AddElement(std::int32_t kind, std::int32_t count, const OverlayPoint* points,
                                 std::int32_t width, OverlayColor color) {
    return m_painter &&
           m_painter->AddOverlayElement(Container(), kind, count, points, width, color);
}

bool IPainterRegions::AddLine(double x1, double y1, double x2, double y2, std::int32_t width,
                              OverlayColor color, const ClipRect& within) {
    // The painter receives the address of the caller's rectangle, which is certain to exist only
    // until this call returns.
    return m_painter &&
           m_painter->AddOverlayLine(Container(), x1, y1, x2, y2, width, color, &within);
}

// Clears the painter's own temporary drawing model. That is why no container is passed, unlike in
// IPainterOverlay::RemoveAll, which removes the elements of the container's overlay.
void IPainterRegions::RemoveAll() {
    if (m_painter)
        m_painter->ClearDrawingOverlay();
}

// The answer is -1 rather than 0 without a painter, because 0 would read as the first element.
std::int32_t IPainterOverlayLists::GetIndexOfCurrentElement() const {
    return m_painter ? m_painter->GetIndexOfCurrentElement(Container()) : -1;
}

} // namespace ostra
