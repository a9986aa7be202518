// The overlay model's mouse gestures, its view transform, drawing and the update rectangle.
#include <data-server/overlay/vector_overlay_model.h>

#include <data-server/overlay/overlay_element_factory.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>

namespace ostra {
namespace {

// What any window surface can address.
constexpr std::int32_t kUpdateLimit = 32000;

} // namespace

// Finds what a press in select mode takes hold of. A selected element keeps the selection as long
// as HitPart finds a part of it at the position, even if another element lies nearer; only
// otherwise is the list searched. The position is kept in m_lastPointer, from which OnDrag
// measures its first step. The caller holds the lock.
void CVectorOverlayModel::HitTest(OverlayPoint position) {
    m_lastPointer = position;
    if (COverlayElement* selected = Selected()) {
        if (selected->HitPart(position, nullptr) == 0)
            m_selected = -1;
    }
    if (m_selected < 0 && !m_elements.empty()) {
        // With a hit distance of 6 and elements 7, 4 and 4 away, the first is out of reach and
        // index 1 is taken.
        double best = kNoHit;
        std::int32_t bestIndex = -1;
        for (std::size_t i = 0; i < m_elements.size(); ++i) {
            COverlayElement& e = *m_elements[i];
            if (!e.Enabled())
                continue;
            const double d = e.GetDistance(position);
            // Strictly smaller only, so that the earlier element wins a tie.
            if (d < double(m_hitDistance) && d < best) {
                best = d;
                bestIndex = std::int32_t(i);
            }
        }
        if (best < kNoHit)
            m_selected = bestIndex;
    }
    // The part is worked out afresh for an old and a new selection alike: OnDrag moves a knot when
    // it is above 0 and the whole element otherwise.
    if (COverlayElement* selected = Selected())
        m_selectedPart = selected->HitPart(position, nullptr);
    SetWholeUpdate();
}

// Settles the last element after its closing point: one that is still unfinished is removed, a
// finished one becomes the selection and is reported.
void CVectorOverlayModel::EndElement() {
    COverlayElement* last = Last();
    if (last && !last->Finished()) {
        RemoveAt(m_elements.size() - 1);
    } else if (last) {
        m_selected = std::int32_t(m_elements.size()) - 1;
        m_listChanged = true;
        RaiseFinishedNotice();
    }
    SetWholeUpdate();
    MarkChanged();
}

bool CVectorOverlayModel::BeginNewElement(OverlayPoint position) {
    // Both points are set at the press position, so OnDrag only has to move knot 2 of a shape that
    // is already there. The comma expression lets SetType run in the middle of the chain without
    // its result deciding anything.
    std::unique_ptr<COverlayElement> e = CreateOverlayElement(m_gestureMode);
    const bool begun = e && (e->SetType(m_gestureMode), true) && e->AddPoint(&position, nullptr) &&
                       e->AddPoint(&position, nullptr);
    if (!begun) {
        m_gestureMode = OverlayMode::kNone;
        return false;
    }
    e->SetActivePart(0);
    // Has to come before Append, which moves the element out of `e`.
    AddBoundsToUpdate(*e);
    if (!Append(e)) {
        m_gestureMode = OverlayMode::kNone;
        return false;
    }
    m_captureRequest = true;
    return true;
}

bool CVectorOverlayModel::OnButtonDown(std::int32_t x, std::int32_t y) {
    Lock lock(m_lock);
    if (!m_enabled) {
        m_gestureMode = OverlayMode::kNone;
        return false;
    }
    m_captureRequest = false;
    // The mode is fixed at the press: OnDrag and OnTrack follow m_gestureMode, so a drag goes on
    // as it began even if the drawing mode changes meanwhile.
    m_gestureMode = m_drawingMode;
    const OverlayPoint position = ToImage(x, y);
    if (m_gestureMode == OverlayMode::kSelect) {
        HitTest(position);
        if (Selected())
            m_captureRequest = true;
        return true;
    }
    if (OverlayMode::IsMultiClick(m_gestureMode) && LastUnderConstruction()) {
        // Without a transform no point counts as inside. An outside click is passed on as a null
        // point, which asks the element to end, and EndElement then keeps or removes it.
        const bool inside = m_transform && m_transform->ImageRect().Contains(
                                               TruncToInt(position.x), TruncToInt(position.y));
        bool ended = false;
        if (!Last()->AddPoint(inside ? &position : nullptr, &ended))
            return false;
        // A point outside the image ends the element whatever it reports.
        if (inside && !ended) {
            m_captureRequest = true;
            return true;
        }
        EndElement();
        return true;
    }
    if (OverlayMode::DrawsElements(m_gestureMode))
        return BeginNewElement(position);
    return true;
}

bool CVectorOverlayModel::OnDrag(std::int32_t x, std::int32_t y) {
    Lock lock(m_lock);
    if (!m_enabled)
        return false;
    const OverlayPoint position = ToImage(x, y);
    if (m_gestureMode == OverlayMode::kSelect) {
        COverlayElement* selected = Selected();
        if (!selected || !selected->Movable())
            return true;
        // Bounds are added before and after the change, so the update covers the place left as
        // well as the new one.
        AddBoundsToUpdate(*selected);
        bool moved = true;
        if (m_selectedPart > 0) {
            selected->SetActivePart(m_selectedPart);
            moved = selected->SetKnot(m_selectedPart, position);
            m_captureRequest = true;
        } else {
            // The step is relative, so the pointer is stored after each one: a pointer going from
            // 10 to 14 to 20 moves the element by 4 and then by 6. With the old m_lastPointer the
            // second step would be 10.
            moved = selected->Move(position.x - m_lastPointer.x, position.y - m_lastPointer.y);
            m_lastPointer = position;
        }
        AddBoundsToUpdate(*selected);
        MarkChanged();
        return moved;
    }
    if (OverlayMode::IsMultiClick(m_gestureMode))
        return OnTrack(x, y);
    if (OverlayMode::IsSingleDrag(m_gestureMode) && !m_elements.empty()) {
        COverlayElement& last = *Last();
        AddBoundsToUpdate(last);
        last.SetActivePart(0);
        const bool set = last.SetKnot(2, position);
        AddBoundsToUpdate(last);
        MarkChanged();
        return set;
    }
    return true;
}

// Knot 0 of the last element follows the pointer between two clicks. With nothing under
// construction this does nothing and still returns true.
bool CVectorOverlayModel::OnTrack(std::int32_t x, std::int32_t y) {
    Lock lock(m_lock);
    if (!m_enabled)
        return false;
    if (!OverlayMode::IsMultiClick(m_gestureMode) || !LastUnderConstruction())
        return true;
    COverlayElement& last = *Last();
    last.SetActivePart(0);
    AddBoundsToUpdate(last);
    const bool set = last.SetKnot(0, ToImage(x, y));
    AddBoundsToUpdate(last);
    MarkChanged();
    return set;
}

bool CVectorOverlayModel::OnButtonUp(std::int32_t, std::int32_t) {
    Lock lock(m_lock);
    if (!m_enabled)
        return true;
    m_captureRequest = false;
    COverlayElement* last = Last();
    if (!last)
        return true;
    if (last->Finished()) {
        // In select mode the release ends an edit, so only the list change is reported. In a
        // drawing mode it completes a new element, which becomes the selection.
        if (m_drawingMode == OverlayMode::kSelect && Selected()) {
            m_listChanged = true;
        } else if (OverlayMode::DrawsElements(m_drawingMode)) {
            m_selected = std::int32_t(m_elements.size()) - 1;
            SetWholeUpdate();
            RaiseFinishedNotice();
            MarkChanged();
            m_listChanged = true;
        }
    } else if (LastUnderConstruction()) {
        m_captureRequest = true;
    }
    return true;
}

bool CVectorOverlayModel::OnRightButtonDown(std::int32_t, std::int32_t) {
    Lock lock(m_lock);
    if (!m_enabled) {
        m_gestureMode = OverlayMode::kNone;
        return false;
    }
    m_captureRequest = false;
    m_gestureMode = m_drawingMode;
    if (!OverlayMode::IsMultiClick(m_gestureMode) || !LastUnderConstruction())
        return true;
    if (!Last()->AddPoint(nullptr, nullptr)) {
        m_gestureMode = OverlayMode::kNone;
        return false;
    }
    EndElement();
    return true;
}

bool CVectorOverlayModel::OnDoubleClick(std::int32_t x, std::int32_t y) {
    Lock lock(m_lock);
    if (!m_enabled || m_drawingMode != OverlayMode::kSelect)
        return true;
    const OverlayPoint position = ToImage(x, y);
    for (auto& e : m_elements) {
        // Only a distance of exactly 0 counts here, not the hit distance of HitTest, and the first
        // such text in list order raises the request.
        if (!e->Enabled() || e->Family() != OverlayFamily::kText || e->GetDistance(position) != 0)
            continue;
        m_textEditRequest = true;
        RaiseFinishedNotice();
        SetWholeUpdate();
        break;
    }
    return true;
}

bool CVectorOverlayModel::SetViewTransform(const OverlayRect& image, const OverlayRect& window,
                                           double zoomX, double zoomY) {
    Lock lock(m_lock);
    // The offset is added with saturation, since a window edge and the offset together may leave
    // the 32-bit range.
    const OverlayRect shifted{
        SaturatingAdd(window.left, m_viewOffsetX), SaturatingAdd(window.top, m_viewOffsetY),
        SaturatingAdd(window.right, m_viewOffsetX), SaturatingAdd(window.bottom, m_viewOffsetY)};
    if (!m_transform)
        m_transform = std::make_unique<COverlayTransform>();
    const bool set = m_transform->Set(shifted, image, zoomX, zoomY);
    if (set && m_adaptHitDistance) {
        double scale = m_transform->GetZoom();
        if (scale < 1e-10)
            scale = 1.0;
        // Keeps the reach near 6 window pixels at any zoom: a scale of 2 gives 3, 0.5 gives 12,
        // and 10 gives 0.6, which is cut to 0 and raised to 1 so that something can still be hit.
        m_hitDistance = std::max(TruncToInt(6.0 / scale), 1);
        for (auto& e : m_elements)
            e->SetHitTolerance(m_hitDistance);
    }
    m_aspect = zoomX < 1e-10 ? 1.0 : zoomY / zoomX;
    return set;
}

void CVectorOverlayModel::SetViewOffset(std::int32_t x, std::int32_t y) {
    // Only stored: it takes effect at the next SetViewTransform.
    m_viewOffsetX = x;
    m_viewOffsetY = y;
}

bool CVectorOverlayModel::Draw(OverlayPainter& painter) {
    Lock lock(m_lock);
    if (!m_enabled)
        return true;
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        COverlayElement& e = *m_elements[i];
        if (!e.Enabled())
            continue;
        const bool handles = std::int32_t(i) == m_selected && m_drawingMode == OverlayMode::kSelect;
        if (!e.Draw(painter, m_transform.get(), handles))
            return false;
    }
    return true;
}

bool CVectorOverlayModel::GetUpdateRect(OverlayRect* rect) {
    Lock lock(m_lock);
    if (!rect)
        return !m_update.IsEmpty();
    if (m_update.IsEmpty()) {
        *rect = {};
        return false;
    }
    *rect = ToGrownWindowRect(m_update);
    return true;
}

OverlayRect CVectorOverlayModel::ToGrownWindowRect(const OverlayRect& u) const {
    double l = u.left, t = u.top, r = u.right, b = u.bottom;
    if (m_transform) {
        m_transform->ImageToWindow(double(u.left), double(u.top), l, t);
        m_transform->ImageToWindow(double(u.right), double(u.bottom), r, b);
    }
    // The handle size and widest pen may come from a stored block: sum them in 64 bits.
    const std::int64_t grow = std::int64_t{m_maxLineWidth} / 2 + m_handleSize + 1;
    const auto clamp = [](std::int64_t v) {
        return std::int32_t(std::clamp<std::int64_t>(v, -kUpdateLimit, kUpdateLimit));
    };
    // A transform may turn an axis round, hence min and max before growing outwards. With a widest
    // pen of 5 and a handle size of 3 the margin is 2 + 3 + 1 = 6, so a right edge at 31998
    // becomes 32004 and is cut to 32000.
    const std::int64_t left = TruncToInt(std::min(l, r)), right = TruncToInt(std::max(l, r));
    const std::int64_t top = TruncToInt(std::min(t, b)), bottom = TruncToInt(std::max(t, b));
    return {clamp(left - grow), clamp(top - grow), clamp(right + grow), clamp(bottom + grow)};
}

bool CVectorOverlayModel::GetUpdateParts(std::vector<OverlayRect>* rects) {
    Lock lock(m_lock);
    // False means that the changes are not known as separate parts, and the caller has to fall
    // back on GetUpdateRect.
    if (!rects || !m_updatePartsKnown)
        return false;
    rects->clear();
    for (const OverlayRect& part : m_updateParts)
        rects->push_back(ToGrownWindowRect(part));
    return true;
}

void CVectorOverlayModel::ClearUpdateRect() {
    Lock lock(m_lock);
    m_update = {};
    m_updateParts.clear();
    // An empty list of parts describes an empty update exactly, so the parts count as known until
    // AddToUpdate brings in a rectangle without parts.
    m_updatePartsKnown = true;
}

// Reads and clears under one lock, so a notice raised by another thread in between is not lost.
// `field` is used right after the switch, so a new OverlayFlag needs its own case.
bool CVectorOverlayModel::ReadFlag(OverlayFlag flag, bool clear) {
    Lock lock(m_lock);
    bool* field = nullptr;
    switch (flag) {
    case OverlayFlag::kCaptureRequest:
        field = &m_captureRequest;
        break;
    case OverlayFlag::kFinishedElement:
        field = &m_finishedNotice;
        break;
    case OverlayFlag::kTextEditRequest:
        field = &m_textEditRequest;
        break;
    case OverlayFlag::kChanged:
        field = &m_changed;
        break;
    case OverlayFlag::kListChanged:
        field = &m_listChanged;
        break;
    case OverlayFlag::kEditable:
        field = &m_editable;
        break;
    }
    const bool value = *field;
    if (clear && flag != OverlayFlag::kEditable) // a setting, not a notice
        *field = false;
    return value;
}

} // namespace ostra
