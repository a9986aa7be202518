// The overlay model's list: building it, selecting, per-element queries, styles, measurement
// and the crop rectangle.
#include <data-server/overlay/vector_overlay_model.h>

#include <data-server/core/error_report.h>
#include <data-server/overlay/ole_vector_overlay.h>
#include <data-server/overlay/overlay_element_factory.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_text.h>
#include <data-server/overlay/overlay_transform.h>

#include <platform/base/answers.h>

#include <algorithm>
#include <new>

namespace ostra {

CVectorOverlayModel::CVectorOverlayModel() = default;

// The automation object refers back to this model and a client may hold it longer, so it is
// detached first and only then given up. After Release the pointer may no longer be used.
CVectorOverlayModel::~CVectorOverlayModel() {
    if (m_automation) {
        m_automation->Detach();
        m_automation->Release();
    }
}

std::int32_t CVectorOverlayModel::AddRef() {
    return m_references.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Deletes the model when the last reference goes, which suits only a model made with new. The
// acquire and release order makes what other threads wrote before their own Release visible to the
// destructor.
std::int32_t CVectorOverlayModel::Release() {
    const std::int32_t left = m_references.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        delete this;
    return left;
}

platform::ComPtr<platform::IDispatch> CVectorOverlayModel::GetAutomationObject() {
    Lock lock(m_lock);
    // Made on the first request and shared by later ones. The AddRef is the model's own reference,
    // given back in the destructor; the returned pointer is for the caller.
    if (!m_automation) {
        m_automation = new COleVectorOverlay(*this);
        m_automation->AddRef();
    }
    return platform::ComPtr<platform::IDispatch>(m_automation);
}

// Gives null for an index outside the list, so Selected() can pass m_selected on even at -1, its
// value for no selection.
COverlayElement* CVectorOverlayModel::Element(std::int32_t index) const {
    return InRange(index) ? m_elements[std::size_t(index)].get() : nullptr;
}

COverlayElement* CVectorOverlayModel::Selected() const {
    return Element(m_selected);
}

COverlayElement* CVectorOverlayModel::Last() const {
    return m_elements.empty() ? nullptr : m_elements.back().get();
}

// Only a multi-click element counts as open between presses; an unfinished element of another
// family does not.
bool CVectorOverlayModel::LastUnderConstruction() const {
    const COverlayElement* last = Last();
    return last && last->Family() == OverlayFamily::kMultiClick && !last->Finished();
}

// A rectangle added here has no matching parts, so the list of parts no longer describes the whole
// update and GetUpdateParts refuses until ClearUpdateRect.
void CVectorOverlayModel::AddToUpdate(const OverlayRect& r) {
    m_update = UnionRect(m_update, r);
    m_updatePartsKnown = false;
}

// Adds four strips, each two pixels wide, along the edges of the box round both corners. For a box
// {10, 20, 40, 50} the top strip covers rows 20 and 21 and the right one columns 38 and 39. The
// inside goes into m_update alone, and m_updatePartsKnown stays as it was, since the strips are
// themselves the parts.
void CVectorOverlayModel::AddEdgesToUpdate(OverlayPoint a, OverlayPoint b) {
    const OverlayRect box = UnionRect(BoxAround(a), BoxAround(b));
    const std::int32_t left = box.left + 1, top = box.top + 1;
    const std::int32_t right = box.right - 1, bottom = box.bottom - 1;
    for (const OverlayRect& edge : {OverlayRect{box.left, box.top, box.right, top + 1},
                                    OverlayRect{box.left, bottom - 1, box.right, box.bottom},
                                    OverlayRect{box.left, box.top, left + 1, box.bottom},
                                    OverlayRect{right - 1, box.top, box.right, box.bottom}})
        m_updateParts.push_back(edge);
    m_update = UnionRect(m_update, box);
}

void CVectorOverlayModel::AddBoundsToUpdate(COverlayElement& e) {
    OverlayRect r;
    if (e.GetBoundingRect(r, true))
        AddToUpdate(r);
}

// MakeMask relies on the cached rectangle as long as it is valid, so an edit that alters a region
// has to come through here or reset the cache itself, as RemoveAllLocked does.
void CVectorOverlayModel::MarkChanged() {
    m_changed = true;
    m_maskCache.valid = false;
}

// Numbers follow list order from 1; 0 takes the number away. An insertion or removal calls this
// while numbers are shown, because elements may have changed places.
void CVectorOverlayModel::Renumber() {
    for (std::size_t i = 0; i < m_elements.size(); ++i)
        m_elements[i]->SetNumber(m_showNumbers ? std::int32_t(i) + 1 : 0);
}

void CVectorOverlayModel::RaiseFinishedNotice() {
    if (!m_multiDraw)
        m_finishedNotice = true;
}

std::int32_t CVectorOverlayModel::TypeMeasureFlags(std::int32_t type) const {
    if (type < 2 || type >= 2 + kMeasureTypes)
        return 0;
    return m_typeMeasureFlags[type - 2];
}

// Types count from 2. Flags stored for a type are cut to bits 1 to 6: 0x83 gives 0x02, and a
// stored 1 gives 0, which counts as not measuring. A stored 0 means that no flags were set and
// yields the default.
std::int32_t CVectorOverlayModel::MeasureFlagsFor(std::int32_t type, bool on) const {
    if (!on || type < 2 || type >= 2 + kMeasureTypes)
        return 0;
    const std::int32_t stored = m_typeMeasureFlags[type - 2];
    return stored != 0 ? stored & 0x7E : MeasureFlag::kDefault;
}

// Without a transform, window and image coordinates are taken as the same.
OverlayPoint CVectorOverlayModel::ToImage(std::int32_t x, std::int32_t y) const {
    OverlayPoint p{double(x), double(y)};
    if (m_transform)
        m_transform->WindowToImage(double(x), double(y), p.x, p.y);
    return p;
}

// Gives an element the model's current settings. Callers that must keep an element's own colour or
// width set them afterwards, as SetElementKnots and AppendElementsOf do. m_tables holds red, green
// and blue in turn, 256 bytes each.
void CVectorOverlayModel::ApplyModelStyle(COverlayElement& e) {
    e.SetColor(m_color);
    e.SetPenWidth(m_lineWidth);
    e.SetPixelSize(m_pixelSizeX, m_pixelSizeY);
    e.SetMeasureFlags(MeasureFlagsFor(e.Type(), m_measureMode));
    e.SetLabelFont(m_labelFontSize, m_labelFontName.GetString());
    if (m_tables.empty())
        e.SetLookupTables(nullptr, nullptr, nullptr);
    else
        e.SetLookupTables(&m_tables[0], &m_tables[256], &m_tables[512]);
}

// The reserve comes first so that push_back no longer has to allocate: if memory runs out, the
// list is unchanged and the caller still owns the element. On success `element` is empty, so
// anything needed from it must be taken before the call.
bool CVectorOverlayModel::Append(std::unique_ptr<COverlayElement>& element) {
    try {
        m_elements.reserve(m_elements.size() + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ApplyModelStyle(*element);
    m_elements.push_back(std::move(element));
    MarkChanged();
    if (m_showNumbers)
        Renumber();
    return true;
}

// Builds an element without adding or styling it. Texts are refused; AddTextLocked makes them from
// a string. On a failure the half-built element is destroyed with `e` and null comes back.
std::unique_ptr<COverlayElement> CVectorOverlayModel::MakeElement(std::int32_t type, std::int32_t n,
                                                                  const OverlayPoint* points) {
    if (!points || n < 0 || type == OverlayMode::kText)
        return nullptr;
    std::unique_ptr<COverlayElement> e = CreateOverlayElement(type);
    if (!e)
        return nullptr;
    e->SetType(type);
    if (!e->SetPoints(points, n))
        return nullptr;
    // The closed shapes end the way a click on their first point ends them.
    if ((type == OverlayMode::kClosedPolyline || type == OverlayMode::kClosedBezier) && n >= 1 &&
        !e->AddPoint(&points[0], nullptr))
        return nullptr;
    e->SetActivePart(0);
    return e;
}

bool CVectorOverlayModel::AddElementLocked(std::int32_t type, std::int32_t n,
                                           const OverlayPoint* points) {
    std::unique_ptr<COverlayElement> e = MakeElement(type, n, points);
    if (!e)
        return false;
    AddBoundsToUpdate(*e);
    m_changed = true;
    return Append(e);
}

bool CVectorOverlayModel::AddElement(std::int32_t type, std::int32_t n,
                                     const OverlayPoint* points) {
    Lock lock(m_lock);
    return AddElementLocked(type, n, points);
}

// Points come in window coordinates and are converted under the same lock that adds the element,
// so a change of the transform cannot fall in between.
bool CVectorOverlayModel::AddElementFromPoints(std::int32_t type, std::int32_t n,
                                               const IntPoint* points) {
    if (!points || n < 0)
        return false;
    Lock lock(m_lock);
    std::vector<OverlayPoint> converted;
    try {
        converted.reserve(std::size_t(n));
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (std::int32_t i = 0; i < n; ++i)
        converted.push_back(ToImage(points[i].x, points[i].y));
    return AddElementLocked(type, n, converted.data());
}

bool CVectorOverlayModel::AddWindowLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                        std::int32_t y2) {
    const IntPoint points[] = {{x1, y1}, {x2, y2}};
    return AddElementFromPoints(OverlayMode::kLine, 2, points);
}

bool CVectorOverlayModel::AddTextLocked(OverlayPoint position, std::int32_t fontHeight,
                                        const char* text) {
    auto e = std::make_unique<COverlayText>();
    LogFont font = m_font;
    // Only a positive height replaces the one in the model's font; SetText passes 0 to keep it.
    if (fontHeight > 0)
        font.height = fontHeight;
    e->SetFont(font);
    e->SetPosition(position);
    if (!e->SetText(text ? text : ""))
        return false;
    AddBoundsToUpdate(*e);
    std::unique_ptr<COverlayElement> element = std::move(e);
    return Append(element);
}

bool CVectorOverlayModel::AddText(OverlayPoint position, std::int32_t fontHeight,
                                  const char* text) {
    Lock lock(m_lock);
    return AddTextLocked(position, fontHeight, text);
}

bool CVectorOverlayModel::AddTextAtWindowPoint(OverlayPoint position, std::int32_t fontHeight,
                                               const char* text) {
    Lock lock(m_lock);
    OverlayPoint p = position;
    if (m_transform)
        m_transform->WindowToImage(position.x, position.y, p.x, p.y);
    return AddTextLocked(p, fontHeight, text);
}

// Changes the selected text, or adds a new one if the selection is not a text. The new text starts
// at the window's top left corner, converted to image coordinates, and becomes the selection, so
// that the next call edits it.
bool CVectorOverlayModel::SetText(const char* text) {
    Lock lock(m_lock);
    if (!m_enabled)
        return false;
    COverlayElement* selected = Selected();
    if (selected && selected->Family() == OverlayFamily::kText) {
        AddBoundsToUpdate(*selected);
        if (!selected->SetText(text ? text : ""))
            return false;
    } else {
        OverlayPoint origin;
        if (m_transform) {
            const OverlayRect& w = m_transform->WindowRect();
            m_transform->WindowToImage(double(w.left), double(w.top), origin.x, origin.y);
        }
        if (!AddTextLocked(origin, 0, text))
            return false;
        m_selected = std::int32_t(m_elements.size()) - 1;
    }
    SetWholeUpdate();
    MarkChanged();
    m_listChanged = true;
    return true;
}

bool CVectorOverlayModel::GetSelectedText(CSafeString& text) {
    Lock lock(m_lock);
    const COverlayElement* selected = Selected();
    return selected && text.Assign(selected->Text().GetString());
}

// The other model's block is made before this model's lock is taken, so two models copying from
// each other do not wait for one another. No block with a size of 0 is a failure and leaves this
// list alone; a null `other`, or no block with another size, empties it.
bool CVectorOverlayModel::CopyFrom(CVectorOverlayModel* other) {
    std::int64_t size = 0;
    std::unique_ptr<std::byte[]> block;
    if (other && other != this)
        block = other->SaveToMemory(size);
    else if (other == this)
        return true;
    Lock lock(m_lock);
    if (!block) {
        if (size == 0 && other)
            return false;
        RemoveAllLocked();
        return true;
    }
    return ReadBlockLocked({block.get(), std::size_t(size)}, 1.0, 1.0);
}

bool CVectorOverlayModel::AppendElementsOf(CVectorOverlayModel& other) {
    if (&other == this)
        return false;
    // Knots are read out under the other model's lock and added under this one's, never both.
    struct Copy {
        std::int32_t type;
        std::vector<OverlayPoint> knots;
        OverlayColor color;
        std::int32_t penWidth;
        std::int32_t number;
        bool movable;
    };
    std::vector<Copy> copies;
    {
        Lock lock(other.m_lock);
        copies.reserve(other.m_elements.size());
        for (const auto& e : other.m_elements) {
            Copy copy{e->Type(), {}, e->Color(), e->PenWidth(), e->Number(), e->Movable()};
            OverlayPoint point;
            constexpr std::size_t kMostKnots = 1U << 20;
            // Knots are read until GetKnot refuses an index; the limit ends the loop even if it
            // never does.
            while (copy.knots.size() < kMostKnots &&
                   e->GetKnot(static_cast<std::int32_t>(copy.knots.size()), point))
                copy.knots.push_back(point);
            copies.push_back(std::move(copy));
        }
    }
    for (const Copy& copy : copies) {
        // Copies are added one at a time, and the first that is refused ends the work with false;
        // those already added stay. AddElement gives each one this model's style, so the copied
        // values have to be set after it.
        if (!AddElement(copy.type, static_cast<std::int32_t>(copy.knots.size()), copy.knots.data()))
            return false;
        Lock lock(m_lock);
        COverlayElement& e = *m_elements.back();
        e.SetColor(copy.color);
        e.SetPenWidth(copy.penWidth);
        e.SetMovable(copy.movable);
        (void)e.SetNumber(copy.number);
    }
    return true;
}

void CVectorOverlayModel::RemoveAllLocked() {
    m_elements.clear();
    m_selected = -1;
    SetWholeUpdate();
    m_changed = true;
    m_maskCache.valid = false;
    m_listChanged = true;
}

void CVectorOverlayModel::RemoveAll() {
    Lock lock(m_lock);
    RemoveAllLocked();
}

// Keeps m_selected on the same element: with 5 selected, removing 2 turns it into 4, and removing
// 5 leaves no selection. The index must be in range, since nothing here checks it.
void CVectorOverlayModel::RemoveAt(std::size_t index) {
    const auto i = std::int32_t(index);
    if (m_selected == i)
        m_selected = -1;
    else if (m_selected > i)
        --m_selected;
    m_elements.erase(m_elements.begin() + std::ptrdiff_t(index));
    SetWholeUpdate();
    MarkChanged();
    m_listChanged = true;
    if (m_showNumbers)
        Renumber();
}

// An index of 0 or more removes that element, even when the overlay is disabled. A negative one
// removes the selected element or, with none selected, asks whether to remove them all.
bool CVectorOverlayModel::RemoveElement(std::int32_t index) {
    Lock lock(m_lock);
    if (index >= 0) {
        if (!InRange(index))
            return false;
        RemoveAt(std::size_t(index));
        return true;
    }
    if (!m_enabled)
        return false;
    if (Selected()) {
        RemoveAt(std::size_t(m_selected));
        return true;
    }
    // The question box may run a message loop: nothing holds the list meanwhile.
    lock.unlock();
    const char* question = OverlayText(OverlayStringId::kDeleteAllElements);
    const int answer = ShowErrorText(OverlayError::kDeleteAllQuestion, question ? question : "");
    lock.lock();
    if (answer != platform::IDYES)
        return false;
    RemoveAllLocked();
    return true;
}

// Closes or drops an element still being drawn: the null point asks it to end, and if it is
// unfinished even then it is removed. One that can end with the points it has stays in the list.
// On an enabled overlay the selection is cleared in either case.
bool CVectorOverlayModel::CancelIncompleteLocked() {
    if (!m_enabled)
        return false;
    m_selected = -1;
    SetWholeUpdate();
    if (!LastUnderConstruction())
        return true;
    COverlayElement* last = Last();
    if (!last->AddPoint(nullptr, nullptr))
        return false;
    if (!last->Finished())
        RemoveAt(m_elements.size() - 1);
    return true;
}

bool CVectorOverlayModel::CancelIncompleteElement() {
    Lock lock(m_lock);
    return CancelIncompleteLocked();
}

// A negative index moves the whole list and stops at the first element that refuses, leaving
// earlier ones moved. The cached mask is therefore dropped before the first step.
bool CVectorOverlayModel::MoveElement(std::int32_t index, std::int32_t dx, std::int32_t dy) {
    Lock lock(m_lock);
    if (index >= 0) {
        if (!InRange(index))
            return false;
        MarkChanged();
        return m_elements[std::size_t(index)]->Move(dx, dy);
    }
    MarkChanged();
    for (auto& e : m_elements)
        if (!e->Move(dx, dy))
            return false;
    return true;
}

bool CVectorOverlayModel::SetElementKnots(std::int32_t index, std::int32_t type, std::int32_t n,
                                          const OverlayPoint* points) {
    Lock lock(m_lock);
    if (!InRange(index) || m_elements[std::size_t(index)]->Type() != type)
        return false;
    // The replacement is built in full before the old element is touched, so bad points leave the
    // list as it was.
    std::unique_ptr<COverlayElement> e = MakeElement(type, n, points);
    if (!e || !e->Finished())
        return false;
    std::unique_ptr<COverlayElement>& slot = m_elements[std::size_t(index)];
    // Model style first, then the old element's own values over it; the other way round the
    // element would take the model's current colour and width.
    ApplyModelStyle(*e);
    e->SetColor(slot->Color());
    e->SetPenWidth(slot->PenWidth());
    e->SetEnabled(slot->Enabled());
    e->SetMovable(slot->Movable());
    (void)e->SetNumber(slot->Number());
    // A rectangle without a label changes only along its edges (the handles lie on them).
    OverlayPoint a0, a1, b0, b1;
    const bool edgesOnly = type == OverlayMode::kRectangle && !slot->LabelShown() &&
                           !e->LabelShown() && !m_showNumbers && slot->GetKnot(0, a0) &&
                           slot->GetKnot(1, a1) && e->GetKnot(0, b0) && e->GetKnot(1, b1);
    if (edgesOnly) {
        // Old and new edges are both needed: the old ones to wipe, the new ones to draw.
        AddEdgesToUpdate(a0, a1);
        AddEdgesToUpdate(b0, b1);
    } else {
        AddBoundsToUpdate(*slot);
        AddBoundsToUpdate(*e);
    }
    slot = std::move(e);
    m_changed = true;
    MarkChanged();
    if (m_showNumbers)
        Renumber();
    return true;
}

// --- Selection and per-element queries -----------------------------------------------------

void CVectorOverlayModel::SetCurrentElement(std::int32_t index) {
    Lock lock(m_lock);
    // On an enabled overlay an index outside the list, such as -1, clears the selection and ends
    // an element under construction.
    if (!InRange(index)) {
        CancelIncompleteLocked();
        return;
    }
    m_selected = index;
    SetWholeUpdate();
}

// A shape being drawn need not be selected; without a selection the last element is the current
// one in a drawing gesture. On an empty list that gives -1 too, the same as no element.
std::int32_t CVectorOverlayModel::GetIndexOfCurrentElement() {
    Lock lock(m_lock);
    if (m_selected >= 0)
        return m_selected;
    if (OverlayMode::DrawsElements(m_gestureMode))
        return std::int32_t(m_elements.size()) - 1;
    return -1;
}

std::int32_t CVectorOverlayModel::GetNumberElements() {
    Lock lock(m_lock);
    return std::int32_t(m_elements.size());
}

std::int32_t CVectorOverlayModel::GetNumberEnabledElements() {
    return std::int32_t(
        std::count_if(m_elements.begin(), m_elements.end(), [](auto& e) { return e->Enabled(); }));
}

bool CVectorOverlayModel::IsElementEnabled(std::int32_t index) {
    if (index < 0)
        return GetNumberEnabledElements() > 0;
    const COverlayElement* e = Element(index);
    return e && e->Enabled();
}

void CVectorOverlayModel::SetElementEnabled(std::int32_t index, bool enabled) {
    Lock lock(m_lock);
    COverlayElement* e = Element(index);
    if (!e)
        return;
    // Enabling and disabling both end the selection of this element.
    if (m_selected == index)
        m_selected = -1;
    AddBoundsToUpdate(*e);
    e->SetEnabled(enabled);
    AddBoundsToUpdate(*e);
    MarkChanged();
    m_listChanged = true;
}

std::int32_t CVectorOverlayModel::GetElementType(std::int32_t index) {
    const COverlayElement* e = Element(index);
    return e ? e->Type() : 0;
}

bool CVectorOverlayModel::GetElementTypeName(CSafeString& name, std::int32_t index) {
    const COverlayElement* e = Element(index);
    return e && e->GetTypeName(name);
}

bool CVectorOverlayModel::GetKnot(std::int32_t index, std::int32_t knot, OverlayPoint& point) {
    Lock lock(m_lock);
    COverlayElement* e = Element(index);
    return e && e->GetKnot(knot, point);
}

bool CVectorOverlayModel::GetElementCenterAndSize(std::int32_t index, double& cx, double& cy,
                                                  double& width, double& height) {
    COverlayElement* e = Element(index);
    return e && e->GetCenterAndSize(cx, cy, width, height);
}

bool CVectorOverlayModel::SetElementCenterAndSize(std::int32_t index, double cx, double cy,
                                                  double width, double height) {
    COverlayElement* e = Element(index);
    if (!e)
        return false;
    AddBoundsToUpdate(*e);
    const bool set = e->SetCenterAndSize(cx, cy, width, height);
    AddBoundsToUpdate(*e);
    MarkChanged();
    return set;
}

bool CVectorOverlayModel::HasElementEqualSides(std::int32_t index) {
    COverlayElement* e = Element(index);
    return e && e->HasEqualSides();
}

bool CVectorOverlayModel::SetElementMovable(std::int32_t index, bool movable) {
    COverlayElement* e = Element(index);
    if (!e)
        return false;
    e->SetMovable(movable);
    return true;
}

bool CVectorOverlayModel::SetElementNumber(std::int32_t index, std::int32_t number) {
    COverlayElement* e = Element(index);
    return e && e->SetNumber(number);
}

std::int32_t CVectorOverlayModel::GetElementNumber(std::int32_t index) {
    const COverlayElement* e = Element(index);
    return e ? e->Number() : 0;
}

bool CVectorOverlayModel::IsElementMovable(std::int32_t index) {
    const COverlayElement* e = Element(index);
    return e && e->Movable();
}

std::int32_t CVectorOverlayModel::ShowNumbers(bool show) {
    m_showNumbers = show;
    Renumber();
    return std::int32_t(m_elements.size());
}

void CVectorOverlayModel::SetOverlayEnabled(bool enabled) {
    Lock lock(m_lock);
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_changed = true;
    m_listChanged = true;
    SetWholeUpdate();
}

bool CVectorOverlayModel::OverlayEnabled() {
    Lock lock(m_lock);
    return m_enabled;
}

// --- Style, measurement and labels ---------------------------------------------------------

void CVectorOverlayModel::SetDrawingMode(std::int32_t mode, bool cancel) {
    Lock lock(m_lock);
    // Done before the mode changes. Without `cancel` an unfinished shape stays in the list;
    // m_gestureMode picks up the new mode at the next press.
    if (cancel)
        CancelIncompleteLocked();
    m_drawingMode = mode;
}

// With `all` each element is changed, disabled ones too; otherwise only the selected one, and only
// in select mode. If neither applies, nothing changes but the model's default, which the callers
// set beforehand.
template <class Apply>
void CVectorOverlayModel::ApplyToAllOrSelected(bool all, Apply apply) {
    if (all) {
        for (auto& e : m_elements)
            apply(*e);
    } else if (m_drawingMode == OverlayMode::kSelect && Selected()) {
        apply(*Selected());
    }
}

void CVectorOverlayModel::SetLineWidth(std::int32_t width, bool all) {
    Lock lock(m_lock);
    // Only raised here, never lowered: ToGrownWindowRect takes its margin from it, and after a
    // change from 9 to 3 the repaint must still cover the old line, 9 wide.
    m_maxLineWidth = std::max({m_lineWidth, width, 1, m_maxLineWidth});
    m_lineWidth = width;
    if (!m_enabled)
        return;
    const auto apply = [&](COverlayElement& e) {
        AddBoundsToUpdate(e);
        e.SetPenWidth(width);
        AddBoundsToUpdate(e);
    };
    ApplyToAllOrSelected(all, apply);
}

std::int32_t CVectorOverlayModel::GetLineWidth() {
    Lock lock(m_lock);
    // In select mode the selected element answers, so the caller sees its width and not the one
    // meant for new elements.
    if (m_drawingMode == OverlayMode::kSelect && Selected())
        return Selected()->PenWidth();
    return m_lineWidth;
}

std::int32_t CVectorOverlayModel::GetElementLineWidth(std::int32_t index) {
    Lock lock(m_lock);
    const COverlayElement* e = Element(index);
    return e ? e->PenWidth() : 0;
}

bool CVectorOverlayModel::SetElementLineWidth(std::int32_t index, std::int32_t width) {
    Lock lock(m_lock);
    COverlayElement* e = Element(index);
    if (!e)
        return false;
    e->SetPenWidth(width);
    m_maxLineWidth = std::max(m_maxLineWidth, width);
    return true;
}

void CVectorOverlayModel::SetColor(OverlayColor color, bool all) {
    Lock lock(m_lock);
    m_color = color;
    if (!m_enabled)
        return;
    const auto apply = [&](COverlayElement& e) {
        e.SetColor(color);
        AddBoundsToUpdate(e);
    };
    ApplyToAllOrSelected(all, apply);
}

OverlayColor CVectorOverlayModel::GetColor() {
    Lock lock(m_lock);
    if (m_drawingMode == OverlayMode::kSelect && Selected())
        return Selected()->Color();
    return m_color;
}

OverlayColor CVectorOverlayModel::GetElementColor(std::int32_t index) {
    Lock lock(m_lock);
    const COverlayElement* e = Element(index);
    return e ? e->Color() : 0;
}

bool CVectorOverlayModel::SetElementColor(std::int32_t index, OverlayColor color) {
    Lock lock(m_lock);
    COverlayElement* e = Element(index);
    if (!e)
        return false;
    e->SetColor(color);
    AddBoundsToUpdate(*e);
    return true;
}

void CVectorOverlayModel::SetFont(const LogFont& font) {
    Lock lock(m_lock);
    // A font given to a disabled overlay is dropped; width and colour are stored as defaults even
    // then.
    if (!m_enabled)
        return;
    m_font = font;
    if (COverlayElement* selected = Selected()) {
        selected->SetFont(font);
        AddBoundsToUpdate(*selected);
    }
}

void CVectorOverlayModel::GetFont(LogFont& font) {
    Lock lock(m_lock);
    const COverlayElement* selected = Selected();
    font = selected ? selected->Font() : m_font;
}

void CVectorOverlayModel::GetElementFont(std::int32_t index, LogFont& font) {
    Lock lock(m_lock);
    const COverlayElement* e = Element(index);
    if (e) {
        font = e->Font();
        return;
    }
    font = LogFont{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}};
}

bool CVectorOverlayModel::SetElementFont(std::int32_t index, const LogFont& font) {
    Lock lock(m_lock);
    COverlayElement* e = Element(index);
    if (!e)
        return false;
    AddBoundsToUpdate(*e);
    e->SetFont(font);
    AddBoundsToUpdate(*e);
    MarkChanged();
    return true;
}

bool CVectorOverlayModel::SetLabelFontName(const char* name, bool all) {
    Lock lock(m_lock);
    if (!m_labelFontName.Assign(name ? name : ""))
        return false;
    if (!m_enabled)
        return true;
    // Each element keeps its own label size; only the name changes. The selected element gets the
    // name even without `all`, but only in select mode.
    if (all)
        for (auto& e : m_elements)
            e->SetLabelFont(e->LabelFontSize(), m_labelFontName.GetString());
    if (m_drawingMode == OverlayMode::kSelect && Selected())
        Selected()->SetLabelFont(Selected()->LabelFontSize(), m_labelFontName.GetString());
    SetWholeUpdate();
    return true;
}

void CVectorOverlayModel::SetLabelFontSize(std::int32_t size, bool all) {
    Lock lock(m_lock);
    m_labelFontSize = size;
    if (!m_enabled)
        return;
    const auto apply = [&](COverlayElement& e) {
        e.SetLabelFont(size, m_labelFontName.GetString());
    };
    if (all)
        for (auto& e : m_elements)
            apply(*e);
    if (m_drawingMode == OverlayMode::kSelect && Selected())
        apply(*Selected());
    SetWholeUpdate();
}

void CVectorOverlayModel::SetPixelSize(double x, double y) {
    Lock lock(m_lock);
    m_pixelSizeX = x;
    m_pixelSizeY = y;
    for (auto& e : m_elements)
        e->SetPixelSize(x, y);
}

bool CVectorOverlayModel::SetLookupTables(const std::uint8_t* red, const std::uint8_t* green,
                                          const std::uint8_t* blue) {
    Lock lock(m_lock);
    const std::uint8_t* given[3] = {red, green, blue};
    if (m_tables.empty()) {
        try {
            m_tables.resize(3 * 256);
        } catch (const std::bad_alloc&) {
            // If the tables cannot be stored, a request without a single table still succeeds,
            // because empty m_tables already stands for no lookup in ApplyModelStyle.
            if (!red && !green && !blue)
                return true;
            return ReportOverlayError(OverlayError::kLowMemory);
        }
    }
    // A channel without a table gets the identity: with only red given, green 10 stays 10.
    for (std::size_t t = 0; t < 3; ++t)
        for (std::size_t i = 0; i < 256; ++i)
            m_tables[t * 256 + i] = given[t] ? given[t][i] : std::uint8_t(i);
    for (auto& e : m_elements)
        if (!e->SetLookupTables(red, green, blue))
            return false;
    return true;
}

void CVectorOverlayModel::SetMeasureMode(bool on) {
    Lock lock(m_lock);
    m_measureMode = on;
    if (!m_enabled)
        return;
    if (COverlayElement* selected = Selected()) {
        selected->SetMeasureFlags(MeasureFlagsFor(selected->Type(), on));
        SetWholeUpdate();
    }
}

bool CVectorOverlayModel::IsMeasureMode() {
    Lock lock(m_lock);
    // Asking has a side effect: with an element selected, the model's own mode takes over whether
    // that element measures, and ApplyModelStyle then uses it for new elements.
    if (const COverlayElement* selected = Selected())
        m_measureMode = selected->MeasureFlags() != 0;
    return m_measureMode;
}

bool CVectorOverlayModel::SetStyleValue(std::int32_t value) {
    Lock lock(m_lock);
    m_styleValue = value;
    return true;
}

std::int32_t CVectorOverlayModel::GetStyleValue() {
    Lock lock(m_lock);
    return m_styleValue;
}

void CVectorOverlayModel::SetEditable(bool editable) {
    Lock lock(m_lock);
    m_editable = editable;
}

void CVectorOverlayModel::SetTextOption(std::int32_t option) {
    Lock lock(m_lock);
    m_textOption = option;
}

std::int32_t CVectorOverlayModel::GetTextOption() {
    Lock lock(m_lock);
    return m_textOption;
}

void CVectorOverlayModel::SetOption(std::int32_t option) {
    Lock lock(m_lock);
    m_option = option;
}

std::int32_t CVectorOverlayModel::GetOption() {
    Lock lock(m_lock);
    return m_option;
}

bool CVectorOverlayModel::SetTypeMeasureFlags(std::int32_t type, std::int32_t flags, bool apply) {
    Lock lock(m_lock);
    // Types outside the table are ignored and still count as success.
    if (type < 2 || type >= 2 + kMeasureTypes)
        return true;
    m_typeMeasureFlags[type - 2] = flags;
    // Without `apply`, or on a disabled overlay, only the stored flags change and existing
    // elements keep theirs.
    if (m_enabled && apply) {
        for (auto& e : m_elements)
            if (e->Type() == type)
                e->SetMeasureFlags(flags);
        SetWholeUpdate();
    }
    return true;
}

bool CVectorOverlayModel::IsElementMeasureMode(std::int32_t index) {
    Lock lock(m_lock);
    const COverlayElement* e = Element(index);
    return e && e->MeasureFlags() != 0;
}

void CVectorOverlayModel::SetElementMeasureMode(std::int32_t index, bool on) {
    Lock lock(m_lock);
    if (COverlayElement* e = Element(index)) {
        e->SetMeasureFlags(MeasureFlagsFor(e->Type(), on));
        SetWholeUpdate();
    }
}

// --- Crop rectangle and area queries -------------------------------------------------------

bool CVectorOverlayModel::SetCropRectangle(const OverlayPoint* corner1,
                                           const OverlayPoint* corner2) {
    Lock lock(m_lock);
    // Runs backwards because RemoveAt shifts the elements behind the removed one; those still to
    // be checked keep their index. `i-- > 0` tests before it counts down, so an empty list is
    // skipped.
    for (std::size_t i = m_elements.size(); i-- > 0;)
        if (m_elements[i]->Family() == OverlayFamily::kCrop)
            RemoveAt(i);
    m_selected = -1;
    SetWholeUpdate();
    m_changed = true;
    m_listChanged = true;
    // Without both corners the call only removes the old crop rectangle.
    if (!corner1 || !corner2)
        return true;
    const OverlayPoint corners[] = {*corner1, *corner2};
    if (!AddElementLocked(OverlayMode::kCrop, 2, corners))
        return false;
    m_selected = std::int32_t(m_elements.size()) - 1;
    RaiseFinishedNotice();
    return true;
}

bool CVectorOverlayModel::GetCropRectangle(OverlayPoint& corner1, OverlayPoint& corner2) {
    Lock lock(m_lock);
    // The first crop element in the list answers; SetCropRectangle removes the old ones before it
    // adds another.
    for (auto& e : m_elements)
        if (e->Family() == OverlayFamily::kCrop)
            return e->GetKnot(0, corner1) && e->GetKnot(1, corner2);
    return false;
}

bool CVectorOverlayModel::IsCropRectangleSelected() {
    const COverlayElement* selected = Selected();
    return selected && selected->Family() == OverlayFamily::kCrop;
}

bool CVectorOverlayModel::SelectedEnclosesArea() {
    COverlayElement* selected = Selected();
    return selected && selected->Family() != OverlayFamily::kCrop && selected->EnclosesArea();
}

bool CVectorOverlayModel::CurrentEnclosesArea() {
    Lock lock(m_lock);
    // GetIndexOfCurrentElement locks again on this thread, so m_lock has to allow nested locking.
    // Unlike Selected(), it also finds the shape being drawn.
    COverlayElement* current = Element(GetIndexOfCurrentElement());
    return current && current->Family() != OverlayFamily::kCrop && current->EnclosesArea();
}

// A selection decides alone: if the selected element encloses no area, the answer is false even
// when others do. Only without one is the list searched, and a crop rectangle does not count in
// either case.
bool CVectorOverlayModel::AnyEnclosesArea() {
    if (Selected())
        return SelectedEnclosesArea();
    return std::any_of(m_elements.begin(), m_elements.end(), [](auto& e) {
        return e->Family() != OverlayFamily::kCrop && e->EnclosesArea();
    });
}

} // namespace ostra
