// The rows of a region table and their scroll bar.
#include <data-server/panels/bars/roi_row_table.h>

#include <data-server/core/safe_string.h>
#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/vector_overlay_model.h>

#include <algorithm>
#include <strings.h>

namespace ostra {

// Turns the elements of an overlay model into table rows and keeps the window of rows that is
// visible. Build() copies the elements into records, looking up a picture for each type name, and
// the scroll methods move the index of the first visible record. Those moves pass through
// SetFirstVisible(), which limits the index and reports whether it changed. Visible() then maps a
// row on screen to its record, while FindElement() searches by the model's own index.
std::int32_t RoiTypeBitmapOf(const char* typeName) {
    struct TypePicture {
        std::uint32_t textId;
        std::int32_t bitmap;
    };
    static constexpr TypePicture kPictures[] = {
        {OverlayStringId::kKindRectangle, RoiTypeBitmap::kRectangle},
        {OverlayStringId::kKindEllipse, RoiTypeBitmap::kEllipse},
        {OverlayStringId::kKindCircle, RoiTypeBitmap::kCircle},
        {OverlayStringId::kKindPolyline, RoiTypeBitmap::kPolyline},
        {OverlayStringId::kKindBezier, RoiTypeBitmap::kBezier},
    };
    if (!typeName)
        return 0;
    // The comparison ignores case and skips kinds without a text; a name that matches none gives
    // 0.
    for (const TypePicture& picture : kPictures) {
        const char* text = OverlayText(picture.textId);
        if (text && ::strcasecmp(text, typeName) == 0)
            return picture.bitmap;
    }
    return 0;
}

void CRoiRowTable::Clear() {
    m_records.clear();
    m_first = 0;
}

// The result tells whether the first visible row had to move, not whether the records changed.
// With 4 rows on screen and the first at 6, a rebuild to 8 records moves it to 4 and returns true.
// A null model leaves the table empty.
bool CRoiRowTable::Build(CVectorOverlayModel* model, Source source) {
    m_records.clear();
    if (model) {
        const std::int32_t elements = model->GetNumberElements();
        m_records.reserve(std::size_t(std::max(0, elements)));
        for (std::int32_t k = 0; k < elements; ++k) {
            const bool enabled = model->IsElementEnabled(k);
            if (source == Source::kEnabledElements && !enabled)
                continue;
            RoiRow row;
            // Keeps the model's index, which differs from the position in the table once disabled
            // elements are skipped: with element 1 disabled, the second record holds element 2.
            row.element = k;
            row.checked = source == Source::kEnabledElements || enabled;
            CSafeString name;
            if (model->GetElementTypeName(name, k))
                row.typeBitmap = RoiTypeBitmapOf(name.GetString());
            row.geometryValid =
                model->GetElementCenterAndSize(k, row.centerX, row.centerY, row.width, row.height);
            m_records.push_back(row);
        }
    }
    return ClampFirstVisible();
}

// Null means the row lies outside the window or below the last record. The pointer refers into
// m_records and is valid only until the next Build() or Clear().
const RoiRow* CRoiRowTable::Visible(std::int32_t row) const {
    if (row < 0 || row >= m_rows)
        return nullptr;
    const std::int32_t index = m_first + row;
    return index < Count() ? &m_records[std::size_t(index)] : nullptr;
}

RoiRow* CRoiRowTable::Visible(std::int32_t row) {
    return const_cast<RoiRow*>(std::as_const(*this).Visible(row));
}

const RoiRow* CRoiRowTable::FindElement(std::int32_t element) const {
    for (const RoiRow& row : m_records)
        if (row.element == element)
            return &row;
    return nullptr;
}

std::int32_t CRoiRowTable::ClampedFirst(std::int32_t first) const {
    const std::int32_t n = Count();
    // Besides pinning a short table to its top, this keeps the upper bound below from going
    // negative, which std::clamp does not allow.
    if (n <= m_rows)
        return 0;
    return std::clamp(first, 0, n - m_rows);
}

bool CRoiRowTable::ClampFirstVisible() {
    return SetFirstVisible(m_first);
}

bool CRoiRowTable::SetFirstVisible(std::int32_t first) {
    const std::int32_t clamped = ClampedFirst(first);
    if (clamped == m_first)
        return false;
    m_first = clamped;
    return true;
}

// Scrolls no further than needed: with 4 rows and the first at 0, record 6 moves the first to 3. A
// negative current asks for no record, yet the position is still clamped.
bool CRoiRowTable::EnsureVisible(std::int32_t current) {
    std::int32_t first = m_first;
    if (current >= 0) {
        if (first + m_rows - 1 < current)
            first = current - (m_rows - 1);
        if (current < first)
            first = current;
    }
    return SetFirstVisible(first);
}

// The steps may overshoot, as SetFirstVisible() limits them: with 10 records and 4 rows, a page
// down from 5 aims at 9 and ends at 6. A second one returns false.
bool CRoiRowTable::Scroll(RoiScrollCode code, std::int32_t thumbPosition) {
    std::int32_t first = m_first;
    switch (code) {
    case RoiScrollCode::kLineUp:
        first -= 1;
        break;
    case RoiScrollCode::kLineDown:
        first += 1;
        break;
    case RoiScrollCode::kPageUp:
        first -= m_rows;
        break;
    case RoiScrollCode::kPageDown:
        first += m_rows;
        break;
    case RoiScrollCode::kThumbPosition:
    case RoiScrollCode::kThumbTrack:
        first = thumbPosition;
        break;
    case RoiScrollCode::kTop:
    case RoiScrollCode::kBottom:
    case RoiScrollCode::kEndScroll:
        return false;
    }
    return SetFirstVisible(first);
}

RoiScrollBarState CRoiRowTable::ScrollBar() const {
    RoiScrollBarState bar;
    // The maximum is the last record's index, not the last position. With 10 records and a page of
    // 4 it is 9, and the thumb reaches 9 - 4 + 1 = 6, the same limit ClampedFirst() sets.
    bar.maximum = std::max(Count() - 1, 0);
    bar.page = m_rows;
    bar.position = m_first;
    bar.shown = Count() > m_rows;
    return bar;
}

} // namespace ostra
