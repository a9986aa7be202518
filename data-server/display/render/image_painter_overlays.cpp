// The image painter's overlay editing: the window transform, drawing modes, mouse input with
// the fill tool, and the operations passed on to the display kind's overlay model.
#include <data-server/display/render/image_painter.h>

#include <data-server/recording/image_container.h>

namespace ostra {
namespace {

// Sets up and edits the vector overlay drawn over an image, with nearly all the work done by the
// overlay model that belongs to the container. Each public call first fetches that model through
// CurrentModel or GetOverlayModel and then passes its arguments on; without a model it does
// nothing or returns false or a default. Mouse input runs through ForwardGesture, which holds
// gestures back in fill mode, so that FinishElement can fill a region of the work buffer instead.
// The crop rectangle is the one piece of state kept here as well as in the model: m_crop holds its
// size in unscaled coordinates.
constexpr std::int32_t kFillMode = OverlayMode::kFill;
// Scan kinds whose third axis is z: their masks are scaled by x over z voxel size.
constexpr std::int32_t kMaskedImageScanTypes[] = {1, 4, 8, 9};

// Select mode keeps an element under construction; every other known mode ends it.
bool CancelsIncompleteElement(std::int32_t mode) {
    return mode != OverlayMode::kSelect;
}
// The gaps are deliberate cases for the caller: 0, 12, 15 and everything above 18 count as
// unknown, and SetOverlayDrawingMode turns them into kNone.
bool IsKnownDrawingMode(std::int32_t mode) {
    return (mode >= 1 && mode <= 11) || mode == 13 || mode == 14 || (mode >= 16 && mode <= 18);
}

} // namespace

// Picks the rectangle that the image extent is mapped to: the caller's target if given, the
// natural rectangle if fitting is off, otherwise the largest centred rectangle with the extent's
// proportions. If the model or either rectangle cannot be had, it returns false before any
// transform is set.
bool CImagePainter::SetOverlayTransformForWindow(CImageContainer* container, const ClipRect& window,
                                                 const ClipRect* target) {
    CVectorOverlayModel* model = CurrentModel(container);
    ClipRect extent;
    ClipRect natural;
    if (!container || !model || !GetExtentRect(extent, container, true) ||
        !GetNaturalRect(natural, container, true))
        return false;
    ClipRect destination;
    if (target) {
        destination = *target;
    } else if (m_format.GetFitFlag() == 0) {
        // Only shifts the natural rectangle, so its size stays as it is: natural 0 to 512 with
        // window.left at 100 gives -100 to 412.
        destination = {natural.left - window.left, natural.top - window.top,
                       natural.right - window.left, natural.bottom - window.top};
    } else {
        // The sizes are held in 64 bits because the products below can exceed 32 bits.
        const std::int64_t w = window.right - window.left;
        const std::int64_t h = window.bottom - window.top;
        const std::int64_t ew = extent.right - extent.left;
        const std::int64_t eh = extent.bottom - extent.top;
        std::int64_t width = 0;
        std::int64_t height = 0;
        // Compares the proportions ew/eh and w/h by cross-multiplying, which avoids rounding. An
        // extent of 1000 x 500 in a window of 800 x 600 gives 600000 >= 400000, so the width fills
        // the window at 800 and the height becomes 500 * 800 / 1000 = 400.
        if (ew * h >= eh * w) {
            width = w;
            height = eh < 1 ? 0 : eh * w / ew;
        } else {
            width = ew <= 0 ? 0 : ew * h / eh;
            height = h;
        }
        // Half of the spare space goes before the picture. In the 800 x 600 example left gains 0
        // and top gains 100; an odd spare of 5 puts 2 before and 3 after.
        const auto left = static_cast<std::int32_t>(window.left + ((w - width) >> 1));
        const auto top = static_cast<std::int32_t>(window.top + ((h - height) >> 1));
        destination = {left, top, left + static_cast<std::int32_t>(width),
                       top + static_cast<std::int32_t>(height)};
    }
    return SetOverlayTransform(container, model, destination, extent);
}

// Mode 0 asks for the model with a false flag and returns early if there is none; any other mode
// asks with true.
void CImagePainter::SetOverlayDrawingMode(CImageContainer* container, std::int32_t mode) {
    CVectorOverlayModel* model = GetOverlayModel(container, mode != 0);
    if (!model)
        return;
    // An unknown mode is not rejected: 12, for example, switches the model to kNone and ends the
    // element under construction.
    if (!IsKnownDrawingMode(mode))
        model->SetDrawingMode(OverlayMode::kNone, true);
    else
        model->SetDrawingMode(mode, CancelsIncompleteElement(mode));
}

// Shared path of the mouse calls; handler is the model method to run. In fill mode the gesture is
// reported as handled without reaching the model, so a fill click cannot start or drag an element.
// Otherwise the handler's own result is returned.
bool CImagePainter::ForwardGesture(CImageContainer* container, GestureHandler handler,
                                   std::int32_t x, std::int32_t y) {
    CVectorOverlayModel* model = CurrentModel(container);
    if (!model)
        return false;
    return model->DrawingMode() == kFillMode || (model->*handler)(x, y);
}

bool CImagePainter::OnButtonDown(CImageContainer* container, std::int32_t x, std::int32_t y) {
    return ForwardGesture(container, &CVectorOverlayModel::OnButtonDown, x, y);
}

bool CImagePainter::OnButtonUp(CImageContainer* container, std::int32_t x, std::int32_t y) {
    return ForwardGesture(container, &CVectorOverlayModel::OnButtonUp, x, y);
}

bool CImagePainter::OnMouseMove(CImageContainer* container, std::int32_t x, std::int32_t y) {
    return ForwardGesture(container, &CVectorOverlayModel::OnDrag, x, y);
}

// Runs the model's double-click handler. In fill mode it returns true without testing the point,
// so true does not prove a hit.
bool CImagePainter::CheckScaleBarHit(CImageContainer* container, std::int32_t x, std::int32_t y) {
    return ForwardGesture(container, &CVectorOverlayModel::OnDoubleClick, x, y);
}

bool CImagePainter::TrackNewElement(CImageContainer* container, std::int32_t x, std::int32_t y) {
    return ForwardGesture(container, &CVectorOverlayModel::OnTrack, x, y);
}

// Gives the vertical scale for masks, shared by FinishElement and MakeOverlayMask so that filled
// and generated masks agree. For a listed scan kind with voxels of 0.1 in x and 0.5 in z it is
// 0.2; other kinds get 1.0.
double CImagePainter::MaskYScale(CImageContainer& container) const {
    for (const std::int32_t type : kMaskedImageScanTypes) {
        if (container.m_scanType != type)
            continue;
        const double z = container.GetVoxelSizeZ();
        // A z size of zero, nearly zero or below would make the ratio meaningless, so the mask
        // stays unscaled.
        return z > 1e-10 ? container.GetVoxelSizeX() / z : 1.0;
    }
    return 1.0;
}

// Has two jobs: in fill mode it fills the region at the clicked point of the work buffer, in other
// modes it hands the point to the model's right-button handler.
bool CImagePainter::FinishElement(CImageContainer* container, std::int32_t x, std::int32_t y) {
    CVectorOverlayModel* model = CurrentModel(container);
    if (!model)
        return false;
    // The work buffer is fetched in fill mode only. The null pointer of the other modes, like a
    // buffer without data, leads to the right-button path below.
    CRowBuffer* buffer = model->DrawingMode() == kFillMode ? GetWorkBuffer() : nullptr;
    if (!buffer || !buffer->GetData())
        return model->OnRightButtonDown(x, y); // ends a multi-click element
    // Set before the fill is tried, so the buffer counts as changed even when FillMaskRegion
    // returns false.
    buffer->m_changed = 1;
    MaskImage mask;
    mask.pixels = buffer->GetData();
    mask.width = buffer->m_width;
    mask.height = buffer->m_height;
    // Rows are one byte per pixel without padding, so the row step equals the width.
    mask.bytesPerRow = buffer->m_width;
    mask.aspect = MaskYScale(*container);
    mask.inside = 255;
    mask.outside = 0;
    mask.click = {x, y};
    return model->FillMaskRegion(mask);
}

// ---- passed on to the kind's model ------------------------------------------------------------

void CImagePainter::SetOverlayLineWidth(CImageContainer* container, std::int32_t width, bool all) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, true))
        model->SetLineWidth(width, all);
}

void CImagePainter::SetOverlayColor(CImageContainer* container, OverlayColor color, bool all) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, true))
        model->SetColor(color, all);
}

void CImagePainter::SetOverlayFont(CImageContainer* container, const LogFont& font) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, true))
        model->SetFont(font);
}

bool CImagePainter::GetOverlayFont(CImageContainer* container, LogFont& font) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, false)) {
        model->GetFont(font);
        return true;
    }
    // A model made for the call gives the default font.
    auto temporary =
        platform::ComPtr<CVectorOverlayModel>::adopt(new (std::nothrow) CVectorOverlayModel);
    // The nothrow allocation yields null instead of throwing; the caller's font is then left
    // unwritten.
    if (!temporary)
        return false;
    temporary->GetFont(font);
    return true;
}

bool CImagePainter::SetOverlayText(CImageContainer* container, const char* text) {
    CVectorOverlayModel* model = GetOverlayModel(container, true);
    return model && model->SetText(text);
}

bool CImagePainter::GetOverlayText(CImageContainer* container, CSafeString& text) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->GetSelectedText(text);
}

bool CImagePainter::SetOverlayPixelSize(CImageContainer* container, double x, double y) {
    CVectorOverlayModel* model = GetOverlayModel(container, true);
    if (!model)
        return false;
    model->SetPixelSize(x, y);
    return true;
}

bool CImagePainter::SetOverlayStyle(CImageContainer* container, std::int32_t style) {
    CVectorOverlayModel* model = GetOverlayModel(container, true);
    return model && model->SetStyleValue(style);
}

// A result of 0 also stands for a container without a model.
std::int32_t CImagePainter::GetOverlayStyle(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model ? model->GetStyleValue() : 0;
}

// Unlike the colour, font and line width setters, this asks for the model with false; without one
// the setting is dropped.
void CImagePainter::SetOverlayEditable(CImageContainer* container, bool editable) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, false))
        model->SetEditable(editable);
}

bool CImagePainter::IsOverlayEditable(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->ReadFlag(OverlayFlag::kEditable, false);
}

std::int32_t CImagePainter::GetOverlayTextOption(CImageContainer* container) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, false))
        return model->GetTextOption();
    // A model made for the call gives the default.
    auto temporary =
        platform::ComPtr<CVectorOverlayModel>::adopt(new (std::nothrow) CVectorOverlayModel);
    return temporary ? temporary->GetTextOption() : 0;
}

// True means only that a model was there to take the option; SetOption reports nothing back.
// SetNumbering works the same way.
bool CImagePainter::SetOverlayOption(CImageContainer* container, std::int32_t option) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    if (!model)
        return false;
    model->SetOption(option);
    return true;
}

bool CImagePainter::AddElement(CImageContainer* container, std::int32_t type, std::int32_t count,
                               const OverlayPoint* points) {
    // Type 0 is still passed to the model, but only if the lookup with false finds one.
    CVectorOverlayModel* model = GetOverlayModel(container, type != 0);
    return model && model->AddElement(type, count, points);
}

bool CImagePainter::RemoveSelectedElement(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->RemoveElement(-1);
}

bool CImagePainter::SetElementKnots(CImageContainer* container, std::int32_t index,
                                    std::int32_t type, std::int32_t count,
                                    const OverlayPoint* points) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->SetElementKnots(index, type, count, points);
}

void CImagePainter::RemoveAllElements(CImageContainer* container) {
    if (CVectorOverlayModel* model = GetOverlayModel(container, false))
        model->RemoveAll();
}

bool CImagePainter::GetKnot(CImageContainer* container, std::int32_t element, std::int32_t knot,
                            OverlayPoint& point) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->GetKnot(element, knot, point);
}

std::int32_t CImagePainter::GetElementType(CImageContainer* container, std::int32_t index) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    // With 3 elements the indices 0 to 2 are valid; -1 or 3 gives 0, the same answer as no model.
    if (!model || index < 0 || index >= model->GetNumberElements())
        return 0;
    return model->GetElementType(index);
}

bool CImagePainter::SetNumbering(CImageContainer* container, bool on) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    if (!model)
        return false;
    model->ShowNumbers(on);
    return true;
}

bool CImagePainter::CopyOverlayFrom(CImageContainer* container, CVectorOverlayModel* source) {
    CVectorOverlayModel* model = GetOverlayModel(container, true);
    return model && model->CopyFrom(source);
}

bool CImagePainter::SetPaletteEntries(CImageContainer* container, const std::uint8_t* red,
                                      const std::uint8_t* green, const std::uint8_t* blue) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->SetLookupTables(red, green, blue);
}

bool CImagePainter::CancelIncompleteElement(CImageContainer* container) {
    CVectorOverlayModel* model = CurrentModel(container);
    return model && model->CancelIncompleteElement();
}

// A missing model or null rect returns false before the clearing, so a pending update is kept.
bool CImagePainter::GetUpdateRect(CImageContainer* container, OverlayRect* rect, bool clear) {
    CVectorOverlayModel* model = CurrentModel(container);
    if (!model || !rect)
        return false;
    // The rectangle must be read before it is cleared. Clearing then happens whatever the read
    // returned.
    const bool result = model->GetUpdateRect(rect);
    if (clear)
        model->ClearUpdateRect();
    return result;
}

bool CImagePainter::GetUpdateParts(CImageContainer* container, std::vector<OverlayRect>* rects,
                                   bool clear) {
    CVectorOverlayModel* model = CurrentModel(container);
    if (!model || !rects)
        return false;
    const bool known = model->GetUpdateParts(rects);
    // This is the same clearing call as in GetUpdateRect, so a caller wanting both answers should
    // clear only with the last one.
    if (clear)
        model->ClearUpdateRect();
    return known;
}

// Maps the caller's numbers 1 to 5 to model flags. Numbers 1, 4 and 5 ask the current model, 2 and
// 3 the one from GetOverlayModel; only 1 passes false as ReadFlag's second argument. Any other
// number, or no model, gives false.
bool CImagePainter::ReadChangeFlag(CImageContainer* container, std::int32_t flag) {
    switch (flag) {
    case 1:
        if (CVectorOverlayModel* model = CurrentModel(container))
            return model->ReadFlag(OverlayFlag::kCaptureRequest, false);
        return false;
    case 2:
    case 3:
        if (CVectorOverlayModel* model = GetOverlayModel(container, false))
            return model->ReadFlag(
                flag == 2 ? OverlayFlag::kFinishedElement : OverlayFlag::kTextEditRequest, true);
        return false;
    case 4:
    case 5:
        if (CVectorOverlayModel* model = CurrentModel(container))
            return model->ReadFlag(flag == 4 ? OverlayFlag::kChanged : OverlayFlag::kListChanged,
                                   true);
        return false;
    default:
        return false;
    }
}

// Stores the rectangle unscaled in m_crop and gives the model its corners with y multiplied by
// yScale: top 10 and bottom 50 at scale 2 become 20 and 100. Without a model m_crop stays as it
// was.
bool CImagePainter::SetCropRect(CImageContainer* container, const ClipRect* rect, double yScale) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    if (!model)
        return false;
    if (!rect) {
        // The zeroed rectangle makes GetCropRect return false from now on.
        m_crop = {};
        return model->SetCropRectangle(nullptr, nullptr);
    }
    m_crop = *rect;
    const OverlayPoint first{double(rect->left), rect->top * yScale};
    const OverlayPoint second{double(rect->right), rect->bottom * yScale};
    return model->SetCropRectangle(&first, &second);
}

// Needs the yScale that SetCropRect was given, since it divides by it. If a 100 x 40 rectangle is
// stored and its element now starts at (30, 60), scale 2 gives left 30, top 30, right 130, bottom
// 70.
bool CImagePainter::GetCropRect(CImageContainer* container, ClipRect& rect, double yScale) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    OverlayPoint first;
    OverlayPoint second;
    // The stored rectangle counts as unset only when neither its width nor its height is positive.
    if (!model || (m_crop.right <= m_crop.left && m_crop.bottom <= m_crop.top) ||
        !model->GetCropRectangle(first, second))
        return false;
    // The element may have been moved: the stored size at the element's corner.
    const auto left = static_cast<std::int32_t>(first.x);
    // The cast drops the fraction, and a scale too small to divide by leaves y as it is.
    const auto top = static_cast<std::int32_t>(yScale > 1e-10 ? first.y / yScale : first.y);
    // Taking the size from m_crop keeps it exact, however the corner was rounded.
    rect = {left, top, left + (m_crop.right - m_crop.left), top + (m_crop.bottom - m_crop.top)};
    return true;
}

bool CImagePainter::IsCropSelected(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->IsCropRectangleSelected();
}

// Answers whether the selected element encloses an area, not merely whether one is selected; the
// next two ask the same of the current element and of any element.
bool CImagePainter::QuerySelectedElement(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->SelectedEnclosesArea();
}

bool CImagePainter::QueryCurrentElement(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->CurrentEnclosesArea();
}

bool CImagePainter::QueryAnyElement(CImageContainer* container) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    return model && model->AnyEnclosesArea();
}

bool CImagePainter::MakeOverlayMask(std::vector<std::uint8_t>* mask, OverlayRect& bounds,
                                    CImageContainer* container, std::int32_t element,
                                    bool includeOutline) {
    CVectorOverlayModel* model = GetOverlayModel(container, false);
    ClipRect extent;
    if (!model || !GetExtentRect(extent, container, true))
        return false;
    // The mask is built within the full image extent, and bounds is filled by the model.
    const OverlayRect frame{extent.left, extent.top, extent.right, extent.bottom};
    return model->MakeMask(mask, bounds, frame, element, MaskYScale(*container), includeOutline);
}

} // namespace ostra
