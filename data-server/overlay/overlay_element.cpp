// The shared behaviour of overlay elements: label, hit rules, measurement texts and the common
// record fields.
#include <data-server/overlay/overlay_element.h>

#include <data-server/overlay/overlay_errors.h>
#include <data-server/overlay/overlay_record_bytes.h>
#include <data-server/overlay/overlay_transform.h>

#include <algorithm>
#include <cmath>

namespace ostra {

// Holds the state and default behaviour that the element kinds build on. The measurement text is
// built through BeginMeasurement and the append helpers; DrawLabel paints it and keeps its
// rectangle in image coordinates, and AdjustForLabel tests hits against that rectangle, so a label
// hit depends on the last drawing. Records are written in the current form only, while reading
// also takes the older one. Both directions find their fields through a layout table, and reading
// scales positions on the way in.
COverlayElement::COverlayElement(std::int32_t family, std::uint32_t kindNameId)
    : m_family(family), m_kindNameId(kindNameId) {}

COverlayElement::~COverlayElement() = default;

bool COverlayElement::CannotSetKnot() {
    return ReportOverlayError(OverlayError::kCannotSetKnot);
}

bool COverlayElement::CannotMoveKnot() {
    return ReportOverlayError(OverlayError::kCannotMoveKnot);
}

OverlayFont COverlayElement::LabelFont(const COverlayTransform* transform) const {
    OverlayFont font;
    font.standard = true;
    font.standardFace = m_labelFontFace.IsEmpty() ? kDefaultLabelFace : m_labelFontFace.GetString();
    std::int32_t size = m_labelFontSize;
    // A label size of 0 follows the zoom: zoom 1.5 gives 15. Zoom 0.05 gives 0.5, truncated to 0,
    // which the lower bound below raises to 1, as it does a size of 0 without a transform.
    if (size == 0 && transform)
        size = TruncToInt(10 * transform->GetZoom());
    font.standardSize = std::max(size, 1);
    return font;
}

bool COverlayElement::DrawLabel(OverlayPainter& painter, const COverlayTransform* transform) {
    if (!LabelShown())
        return true;
    const OverlayFont font = LabelFont(transform);
    OverlayRect measured;
    painter.MeasureText(m_measureText.View(), font, kTextSingleLine, measured);
    const IntPoint at = TruncPoint(MapToWindow(transform, m_label));
    // The text is measured first and then shifted to the label position. Saturating sums keep a
    // label far outside the window from overflowing the integer range.
    const OverlayRect window{SaturatingAdd(measured.left, at.x), SaturatingAdd(measured.top, at.y),
                             SaturatingAdd(measured.right, at.x),
                             SaturatingAdd(measured.bottom, at.y)};
    // The stored rectangle is in image coordinates, for the hit test; its corners keep their
    // order.
    m_labelRect = window;
    // Without a transform the rectangle stays as drawn.
    if (transform) {
        transform->WindowToImage(window.left, window.top, m_labelRect.left, m_labelRect.top);
        transform->WindowToImage(window.right, window.bottom, m_labelRect.right,
                                 m_labelRect.bottom);
    }
    return painter.DrawText(m_measureText.View(), font, window, kTextSingleLine, m_color);
}

bool COverlayElement::DrawOutline(OutlineRaster&, double, double, double, double, std::int32_t&,
                                  std::int32_t&) {
    return false;
}

bool COverlayElement::GetMaskRect(OverlayRect&) {
    return false;
}

void COverlayElement::SetActivePart(std::int32_t knot) {
    m_activeKnot = knot;
}

bool COverlayElement::UpdateMeasurement() {
    return true;
}

bool COverlayElement::SetPoints(const OverlayPoint* points, std::int32_t n) {
    // Points added before a failure are not taken back here.
    for (std::int32_t i = 0; i < n; ++i)
        if (!AddPoint(&points[i], nullptr))
            return false;
    return true;
}

std::int32_t COverlayElement::HitPart(OverlayPoint, double* distance) {
    if (distance)
        *distance = kNoKnot;
    return 0;
}

std::int32_t COverlayElement::NearestKnot(OverlayPoint point, std::span<const OverlayPoint> knots,
                                          double* distance) const {
    std::int32_t best = 0;
    double bestDistance = kNoKnot;
    for (std::size_t i = 0; i < knots.size(); ++i) {
        const OverlayPoint k = knots[i];
        // The tolerance is a square around the knot, not a circle: with tolerance 6, a knot 5
        // pixels off in both x and y is still a candidate at distance 7.07.
        if (std::abs(point.x - k.x) > m_hitTolerance || std::abs(point.y - k.y) > m_hitTolerance)
            continue;
        const double d = Distance(point, k);
        // best == 0 accepts the first candidate whatever its distance; the strict comparison then
        // keeps the earlier knot on a tie.
        if (best == 0 || d < bestDistance) {
            best = std::int32_t(i) + 1;
            bestDistance = d;
        }
    }
    if (distance)
        *distance = bestDistance;
    return best;
}

std::uint32_t COverlayElement::GetRecordSize() {
    return kCommonRecordSize;
}

std::int32_t COverlayElement::CurrentKindCode() const {
    const ElementKindCodes* codes = KindCodesOfType(m_type);
    return codes ? codes->currentKind : 0;
}

bool COverlayElement::WriteRecord(std::span<std::byte> buffer) {
    // Both calls of GetRecordSize here and in WritePoints are virtual, so a kind with a longer
    // record passes its own size.
    return WriteCommonFields(buffer, CurrentKindCode(), GetRecordSize());
}

bool COverlayElement::ReadRecord(std::span<const std::byte> record, double scaleX, double scaleY) {
    return ReadCommonFields(record, scaleX, scaleY);
}

bool COverlayElement::GetCenterAndSize(double&, double&, double&, double&) {
    return false;
}

bool COverlayElement::SetCenterAndSize(double, double, double, double) {
    return false;
}

bool COverlayElement::EnclosesArea() {
    return false;
}

bool COverlayElement::HasEqualSides() {
    return false;
}

bool COverlayElement::SetLookupTables(const std::uint8_t*, const std::uint8_t*,
                                      const std::uint8_t*) {
    return true;
}

bool COverlayElement::SetMeasureFlags(std::int32_t flags) {
    m_measureFlags = flags;
    // Zero flags leave the text and the number display as they are, so a number can stay visible
    // after the measurements are switched off.
    if (flags == 0)
        return true;
    m_numberShown = false;
    return UpdateMeasurement();
}

bool COverlayElement::SetNumber(std::int32_t number) {
    m_number = number;
    m_numberShown = number > 0;
    // Zero or less only switches the number display off; the text is not emptied.
    if (number > 0)
        return m_measureText.Format(" %ld ", long(number));
    return true;
}

void COverlayElement::SetPixelSize(double x, double y) {
    if (x == m_pixelSizeX && y == m_pixelSizeY)
        return;
    m_pixelSizeX = x;
    m_pixelSizeY = y;
    UpdateMeasurement();
}

bool COverlayElement::GetTypeName(CSafeString& name) const {
    const char* text = OverlayText(m_kindNameId);
    return text && name.Assign(text);
}

double COverlayElement::AdjustForLabel(OverlayPoint point, double distance) {
    // Cleared before any return, so a grab from an earlier hit test cannot outlast this call.
    m_labelGrabbed = false;
    if (!LabelShown())
        return distance;
    // A clear hit on the shape goes before the label. With tolerance 6, distances below 5.99999
    // are returned unchanged.
    if (distance < m_hitTolerance - kLabelHitMargin)
        return distance;
    if (m_labelRect.Contains(TruncToInt(point.x), TruncToInt(point.y))) {
        m_labelGrabbed = true;
        // The result lies just under the tolerance, so the label counts as a hit but ranks behind
        // any closer shape.
        return m_hitTolerance - kLabelHitMargin;
    }
    return kNoHit;
}

bool COverlayElement::DrawHandles(OverlayPainter& painter, const COverlayTransform* transform,
                                  std::span<const OverlayPoint> knots) {
    bool drawn = true;
    // The call stands before && drawn, so the remaining handles are still drawn after one fails,
    // and the failure is kept in the result.
    for (const OverlayPoint& k : knots)
        drawn = painter.DrawHandle(TruncPoint(MapToWindow(transform, k)), m_handleSize, m_color) &&
                drawn;
    return drawn;
}

std::int32_t COverlayElement::BeginMeasurement(std::int32_t defaultSet) {
    m_measureText.Empty();
    // The default bit is removed and the kind's set merged with the other bits: flags 0x21 with
    // default set 0x02 give 0x22, width and length.
    if (m_measureFlags & MeasureFlag::kDefault)
        return (m_measureFlags & ~MeasureFlag::kDefault) | defaultSet;
    return m_measureFlags;
}

bool COverlayElement::AppendMeasurement(const char* format, double value) {
    if (m_measureText.IsEmpty())
        return m_measureText.Format(format, value);
    // The separator is written only when text is present, which is why BeginMeasurement has to
    // empty the text before the first item.
    return m_measureText.Append(" ,  ") && m_measureText.AppendFormat(format, value);
}

bool COverlayElement::AppendWidthAndHeight(std::int32_t flags, double dx, double dy) {
    bool written = true;
    // Pixel differences may be negative, and 1e6 turns metres into µm: dx = -30 at 1e-7 m per
    // pixel is shown as 3.00. The height item is tried even when the width item failed.
    if (flags & MeasureFlag::kWidth)
        written = AppendMeasurement(kWidthFormat, std::abs(dx) * m_pixelSizeX * 1e6);
    if (flags & MeasureFlag::kHeight)
        written = AppendMeasurement(kHeightFormat, std::abs(dy) * m_pixelSizeY * 1e6) && written;
    return written;
}

double COverlayElement::PhysicalDistance(OverlayPoint a, OverlayPoint b) const {
    // Each axis is scaled before the root is taken, since pixels need not be square: dx = 3, dy =
    // 2 with sizes 1e-6 and 2e-6 give legs of 3e-6 and 4e-6, so 5e-6 m.
    return std::hypot((b.x - a.x) * m_pixelSizeX, (b.y - a.y) * m_pixelSizeY);
}

bool COverlayElement::WriteCommonFields(std::span<std::byte> buffer, std::int32_t kind,
                                        std::uint32_t size) const {
    // Both bounds are needed: the common block is written in full whatever size says, and
    // first(size) requires the buffer to hold size bytes.
    if (buffer.size() < kCommonRecordSize || buffer.size() < size)
        return false;
    const ElementRecordLayout& l = kCurrentRecordLayout;
    RecordWriter out(buffer.first(size));
    // Clearing must come before the stores, so that gaps between fields do not carry old buffer
    // contents. Bytes beyond the common block are left to the caller.
    out.Zero(0, kCommonRecordSize);
    out.Store(l.kind, kind);
    out.Store(l.size, std::int32_t(size));
    out.Store(l.penWidth, m_penWidth);
    out.Store(l.measureFlags, m_measureFlags);
    out.Store(l.labelX, m_label.x);
    out.Store(l.labelY, m_label.y);
    out.Store(l.color, m_color);
    out.Store(l.finished, std::int32_t(m_finished));
    out.Store(l.handleSize, m_handleSize);
    // The tolerance is a double in memory but an integer in the record, so 6.7 comes back as 6.
    out.Store(l.hitTolerance, TruncToInt(m_hitTolerance));
    const std::int32_t integers[5] = {m_font.height, m_font.width, m_font.escapement,
                                      m_font.orientation, m_font.weight};
    for (std::uint32_t i = 0; i < 5; ++i)
        out.Store(l.fontIntegers + 4 * i, integers[i]);
    const std::uint8_t bytes[8] = {m_font.italic,  m_font.underline,     m_font.strikeOut,
                                   m_font.charSet, m_font.outPrecision,  m_font.clipPrecision,
                                   m_font.quality, m_font.pitchAndFamily};
    // Each font byte takes a 32-bit slot, hence the step of 4; ReadSharedFields narrows it back to
    // a byte.
    for (std::uint32_t i = 0; i < 8; ++i)
        out.Store(l.fontBytes + 4 * i, std::int32_t(bytes[i]));
    out.StoreUtf16(l.faceName, m_font.face, kFaceNameUnits);
    // Both flags are stored inverted, so zero means enabled and movable. ReadCommonFields must
    // invert them in the same way.
    out.Store(*l.disabled, std::int32_t(!m_enabled));
    out.Store(*l.fixed, std::int32_t(!m_movable));
    out.Store(*l.number, m_number);
    return true;
}

bool COverlayElement::WritePoints(std::span<std::byte> buffer, std::int32_t kind,
                                  std::span<const OverlayPoint> points) {
    const std::uint32_t size = GetRecordSize();
    const std::uint64_t needed = PointListRecordSize(std::uint32_t(points.size()));
    // The size reported by the kind must cover the whole point list, because the stores below go
    // by the number of points and not by that size.
    if (buffer.size() < size || size < needed || !WriteCommonFields(buffer, kind, size))
        return false;
    RecordWriter out(buffer.first(size));
    const std::uint32_t at = kCurrentRecordLayout.data;
    out.Store(at, std::int32_t(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The count takes 4 bytes, then each point takes 16: point 0 has x at +4 and y at +12,
        // point 1 has them at +20 and +28.
        out.Store(at + 4 + 16 * i, points[i].x);
        out.Store(at + 12 + 16 * i, points[i].y);
    }
    return true;
}

namespace {

std::int32_t int32At(const RecordReader& in, std::uint64_t offset) {
    return in.Load<std::int32_t>(offset).value_or(0);
}

double coordinateAt(const RecordReader& in, const ElementRecordLayout& l, std::uint64_t offset) {
    if (l.doubleCoordinates)
        return in.Load<double>(offset).value_or(0);
    return double(int32At(in, offset));
}

} // namespace

bool COverlayElement::ReadSharedFields(std::span<const std::byte> record,
                                       const ElementRecordLayout& l, double scaleX, double scaleY) {
    const RecordReader in(record);
    // Checked before any field is assigned, so a record that is too short leaves the element
    // unchanged.
    if (!in.Holds(0, l.data))
        return false;
    m_penWidth = int32At(in, l.penWidth);
    m_measureFlags = int32At(in, l.measureFlags);
    m_label = {coordinateAt(in, l, l.labelX) * scaleX, coordinateAt(in, l, l.labelY) * scaleY};
    m_color = in.Load<std::uint32_t>(l.color).value_or(0);
    m_finished = int32At(in, l.finished) != 0;
    m_handleSize = int32At(in, l.handleSize);
    m_hitTolerance = int32At(in, l.hitTolerance);
    LogFont font;
    // The font height follows the vertical scale and the width the horizontal one; angles and
    // weight are not lengths and stay unscaled.
    font.height = TruncToInt(int32At(in, l.fontIntegers) * scaleY);
    font.width = TruncToInt(int32At(in, l.fontIntegers + 4) * scaleX);
    font.escapement = int32At(in, l.fontIntegers + 8);
    font.orientation = int32At(in, l.fontIntegers + 12);
    font.weight = int32At(in, l.fontIntegers + 16);
    std::uint8_t* bytes[8] = {&font.italic,  &font.underline,     &font.strikeOut,
                              &font.charSet, &font.outPrecision,  &font.clipPrecision,
                              &font.quality, &font.pitchAndFamily};
    for (std::uint32_t i = 0; i < 8; ++i)
        *bytes[i] = std::uint8_t(int32At(in, l.fontBytes + 4 * i));
    font.face = in.LoadUtf16(l.faceName, kFaceNameUnits, kFaceNameMaxChars);
    m_font = std::move(font);
    return true;
}

bool COverlayElement::ReadCommonFields(std::span<const std::byte> record, double scaleX,
                                       double scaleY) {
    const ElementRecordLayout& l = kCurrentRecordLayout;
    if (!ReadSharedFields(record, l, scaleX, scaleY))
        return false;
    const RecordReader in(record);
    m_enabled = int32At(in, *l.disabled) == 0;
    m_movable = int32At(in, *l.fixed) == 0;
    m_number = int32At(in, *l.number);
    // The text is not among the fields read here, so SetNumber is called to rebuild it and to
    // switch the number display on.
    if (m_number > 0)
        SetNumber(m_number);
    return true;
}

bool COverlayElement::ReadOlderCommonFields(std::span<const std::byte> record, double scaleX,
                                            double scaleY) {
    if (!ReadSharedFields(record, kOlderRecordLayout, scaleX, scaleY))
        return false;
    m_enabled = false;
    return true;
}

bool COverlayElement::ReadPoints(std::span<const std::byte> record, std::int32_t olderKind,
                                 std::int32_t currentKind, double scaleX, double scaleY,
                                 std::int32_t capacity, std::vector<OverlayPoint>& points) {
    const RecordReader in(record);
    const auto kind = in.Load<std::int32_t>(0);
    // An older code of 0 means the kind has no older form; without that test a record whose kind
    // is 0 would be accepted.
    if (!kind || (*kind != currentKind && (olderKind == 0 || *kind != olderKind)))
        return false;
    const ElementRecordLayout& l = *kind == currentKind ? kCurrentRecordLayout : kOlderRecordLayout;
    const std::int32_t count = int32At(in, l.data);
    // The multiplication is done in 64 bits so that a huge count cannot wrap and pass. All the
    // points counted must fit, even when capacity takes fewer of them.
    if (count <= 0 || !in.Holds(l.data + 4, std::uint64_t(count) * l.pointSize()))
        return false;
    // The common fields change from here on, so running out of memory below returns false with
    // them already replaced.
    const bool read = &l == &kCurrentRecordLayout ? ReadCommonFields(record, scaleX, scaleY)
                                                  : ReadOlderCommonFields(record, scaleX, scaleY);
    if (!read)
        return false;
    // A record of 5 points with capacity 2 gives the first 2; capacity 0 gives an empty list and
    // still succeeds.
    const std::int32_t n = capacity < 0 ? count : std::min(count, capacity);
    try {
        points.assign(std::size_t(n), OverlayPoint{});
    } catch (const std::bad_alloc&) {
        return ReportOverlayError(OverlayError::kLowMemory);
    }
    for (std::int32_t i = 0; i < n; ++i) {
        // The point size comes from the layout, as older records hold integer coordinates and
        // current ones doubles. With 16-byte points, point 2 starts 36 bytes after the start of
        // the list.
        const std::uint64_t at = l.data + 4 + std::uint64_t(i) * l.pointSize();
        points[std::size_t(i)] = {coordinateAt(in, l, at) * scaleX,
                                  coordinateAt(in, l, at + l.coordinateSize()) * scaleY};
    }
    return true;
}

} // namespace ostra
