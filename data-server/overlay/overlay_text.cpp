// The text element.
#include <data-server/overlay/overlay_text.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_transform.h>

#include <limits>

namespace ostra {

COverlayText::COverlayText() : COverlayElement(OverlayFamily::kText, OverlayStringId::kKindText) {
    SetType(kType);
}

bool COverlayText::DrawLabel(OverlayPainter&, const COverlayTransform*) {
    return true;
}

bool COverlayText::UpdateMeasurement() {
    return true;
}

bool COverlayText::AddPoint(const OverlayPoint*, bool*) {
    return false;
}

bool COverlayText::SetKnot(std::int32_t, OverlayPoint) {
    return true;
}

bool COverlayText::Move(double dx, double dy) {
    m_label.x += dx;
    m_label.y += dy;
    if (!m_labelGrabbed) {
        m_position.x += dx;
        m_position.y += dy;
    }
    return true;
}

double COverlayText::GetDistance(OverlayPoint point) {
    if (m_textRect.Contains(TruncToInt(point.x), TruncToInt(point.y)))
        return 0;
    return AdjustForLabel(point, kNoHit);
}

bool COverlayText::GetBoundingRect(OverlayRect& rect, bool) {
    rect = kWholeRange;
    return true;
}

bool COverlayText::GetKnot(std::int32_t index, OverlayPoint& point) {
    if (index != 0)
        return false;
    point = m_position;
    return true;
}

bool COverlayText::Draw(OverlayPainter& painter, const COverlayTransform* transform,
                        bool selected) {
    OverlayFont font;
    font.standard = false;
    font.logical = m_font;
    if (transform)
        font.logical.height = TruncToInt(m_font.height * transform->GetZoom());
    OverlayRect measured;
    if (!painter.MeasureText(m_text.View(), font, kTextNoPrefix, measured))
        return false;
    const IntPoint at = TruncPoint(MapToWindow(transform, m_position));
    const OverlayRect window{SaturatingAdd(measured.left, at.x), SaturatingAdd(measured.top, at.y),
                             SaturatingAdd(measured.right, at.x),
                             SaturatingAdd(measured.bottom, at.y)};
    if (transform)
        transform->WindowRectToImage(m_textRect, window.left, window.top, window.right,
                                     window.bottom);
    else
        m_textRect = window;
    bool drawn = painter.DrawText(m_text.View(), font, window, kTextNoPrefix, m_color);
    if (selected) {
        const OverlayRect frame{SaturatingAdd(window.left, -2), SaturatingAdd(window.top, -2),
                                SaturatingAdd(window.right, 2), SaturatingAdd(window.bottom, 2)};
        drawn = painter.FrameRect(frame, m_color) && drawn;
    }
    return drawn;
}

std::uint32_t COverlayText::GetRecordSize() {
    const std::size_t units = Utf16Units(m_text.View());
    // A text too long for a record is cut to what one can hold.
    constexpr std::size_t kMaxUnits =
        (std::numeric_limits<std::int32_t>::max() - kTextOffset) / 2 - 1;
    return TextRecordSize(std::uint32_t(std::min(units, kMaxUnits)));
}

bool COverlayText::WriteRecord(std::span<std::byte> buffer) {
    const std::uint32_t size = GetRecordSize();
    if (!WriteCommonFields(buffer, CurrentKindCode(), size))
        return false;
    RecordWriter out(buffer.first(size));
    out.Store(kCommonRecordSize, m_position.x);
    out.Store(kCommonRecordSize + 8, m_position.y);
    out.StoreUtf16(kTextOffset, m_text.View(), (size - kTextOffset) / 2);
    return true;
}

bool COverlayText::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    const RecordReader in(record);
    const auto kind = in.Load<std::int32_t>(0);
    const ElementKindCodes* codes = KindCodesOfType(m_type);
    if (!kind || !codes)
        return false;
    std::uint64_t textOffset = 0;
    if (*kind == codes->currentKind) {
        if (!in.Holds(kCommonRecordSize, 16) || !ReadCommonFields(record, scaleX, scaleY))
            return false;
        m_position = {*in.Load<double>(kCommonRecordSize) * scaleX,
                      *in.Load<double>(kCommonRecordSize + 8) * scaleY};
        textOffset = kTextOffset;
    } else if (*kind == codes->olderKind) {
        const std::uint32_t at = kOlderRecordLayout.data;
        if (!in.Holds(at, 8) || !ReadOlderCommonFields(record, scaleX, scaleY))
            return false;
        m_position = {*in.Load<std::int32_t>(at) * scaleX, *in.Load<std::int32_t>(at + 4) * scaleY};
        textOffset = kOlderTextOffset;
    } else {
        return false;
    }
    const std::size_t units = in.Size() > textOffset ? (in.Size() - textOffset) / 2 : 0;
    return m_text.Assign(in.LoadUtf16(textOffset, units, units));
}

} // namespace ostra
