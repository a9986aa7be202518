/*
 * Lays out a sample carrier's chambers as squares in a drawing area, finds chambers under the
 * mouse or near a stage position, and keeps a mark for each. Attach supplies the area, so it comes
 * before Load, which checks the grid and has Layout compute the pixel centres; Attach itself
 * empties the map. Chambers are numbered row by row from 0, and this index links centres, marks,
 * names and positions. Pixel geometry serves drawing and mouse hits, while ChamberCentre works in
 * millimetres from the carrier's own distances. Changes of marks and of the selection band ask for
 * repainting through the callback.
 */
#include <correlation-module/carrier_map.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluctor {

namespace {

constexpr double kMinimumDistance = 2.25; // mm: closer chambers are drawn as if this far apart
constexpr int kLargestChamber = 75;
constexpr int kSmallestChamber = 8;
constexpr int kLabelEveryPitch = 15; // pixels: closer rows or columns label every second one
constexpr int kMaxLetterRows = 16;
constexpr double kFarthestChamber = 1000; // mm

// The pitch of n rows or columns along `length` pixels for a distance in mm over `span` mm.
int Pitch(int n, int length, double distance, double span) {
    if (n < 2)
        return 0;
    // Compared before truncating: a distance from the database may be far beyond any int.
    const double byDistance = length * distance / span + 0.5;
    // Limits the grid to nine tenths of the length. For 8 columns on 400 pixels over 120 mm this
    // is 45: a distance of 9 mm gives 30.5 and so a pitch of 30, while 20 mm gives about 67 and is
    // held at 45.
    const int byCount = static_cast<int>(length * 0.9 / n);
    return byDistance < byCount ? static_cast<int>(byDistance) : byCount;
}

} // namespace

void CCarrierMap::Attach(const MapRect& drawing, MapPoint mouseOffset, Invalidate invalidate) {
    m_drawing = drawing;
    m_offset = mouseOffset;
    m_invalidate = std::move(invalidate);
    Reset();
}

void CCarrierMap::Reset() {
    m_rows = m_columns = 0;
    m_rowDistance = m_columnDistance = 0;
    m_referenceX = m_referenceY = kNotOrientated;
    m_current = -1;
    m_centres.clear();
    m_marks.clear();
    m_bandCorner = {-1, -1};
}

void CCarrierMap::Load(const CarrierGeometry& carrier) {
    // Emptying the map first means that a refused grid leaves no chambers of the previous carrier
    // behind.
    Reset();
    // Counts from the database are outside input: a negative or absurd grid loads as empty.
    // No carrier has more chambers than kMaxChambers: a larger grid would only tie up memory
    // and painting for squares too small to see.
    constexpr int kMaxSide = 10000;
    constexpr int kMaxChambers = 100000;
    if (carrier.rows <= 0 || carrier.columns <= 0 || carrier.rows > kMaxSide ||
        carrier.columns > kMaxSide || carrier.rows * carrier.columns > kMaxChambers)
        return;
    m_rows = carrier.rows;
    m_columns = carrier.columns;
    const auto mm = [](double metres) { return std::isfinite(metres) ? metres * 1000 : 0.0; };
    m_rowDistance = mm(carrier.rowGap);
    m_columnDistance = mm(carrier.columnGap);
    m_referenceX = std::isfinite(carrier.referenceX) ? carrier.referenceX * 1000 : kNotOrientated;
    m_referenceY = std::isfinite(carrier.referenceY) ? carrier.referenceY * 1000 : kNotOrientated;
    Layout();
}

void CCarrierMap::Layout() {
    const int w = m_drawing.width();
    const int h = m_drawing.height();
    // The minimum applies to the drawing alone. The members keep the true distances, which
    // ChamberCentre uses, so a distance of 0 still draws separate columns.
    const double dx = std::max(m_columnDistance, kMinimumDistance);
    const double dy = std::max(m_rowDistance, kMinimumDistance);
    const int m = Pitch(m_columns, w, dx, 120);
    const int r = Pitch(m_rows, h, dy, 80);
    m_columnPitch = m;
    m_rowPitch = r;
    if (m == 0 && r == 0) {
        m_size = kLargestChamber;
    } else {
        // A pitch of 0 means a single row or column and says nothing about the room for a square,
        // so the other pitch decides.
        const int pitch = m == 0 ? r : r == 0 ? m : std::min(m, r);
        // Integer division leaves a wider gap in small grids: 8 x 12 chambers get 25 / 12 + 1 = 3
        // pixels, 2 x 2 chambers get 13.
        m_size = pitch - (25 / std::max(m_rows, m_columns) + 1);
    }
    m_size = std::clamp(m_size, kSmallestChamber, kLargestChamber);

    const int y0 = m_drawing.top + (h - (m_rows - 1) * r) / 2;
    // Centres the grid: 8 columns at pitch 30 span 210 pixels, so in a width of 400 the first and
    // last centres lie 95 pixels from the edges.
    const int x0 = m_drawing.left + (w - (m_columns - 1) * m) / 2;
    m_centres.resize(static_cast<std::size_t>(ChamberCount()));
    for (int j = 0; j < m_rows; ++j)
        for (int k = 0; k < m_columns; ++k)
            m_centres[static_cast<std::size_t>(j * m_columns + k)] = {x0 + k * m, y0 + j * r};
    m_marks.assign(m_centres.size(), ChamberMark::None);

    m_columnLabelStep = (m_columns < 2 || m > kLabelEveryPitch) ? 1 : 2;
    m_rowLabelStep = (m_rows < 2 || r > kLabelEveryPitch) ? 1 : 2;
    const int half = m_size / 2;
    // Needs at least one chamber, as does the division by the larger side above; Load calls Layout
    // only for a grid with both counts above 0.
    const MapPoint first = m_centres.front();
    const MapPoint last = m_centres.back();
    m_leftLabelX = first.x - half - 10;
    m_rightLabelX = last.x + half + 10;
    m_topLabelY = first.y - half;
    m_bottomLabelY = last.y + half + 14;
}

void CCarrierMap::SetReference(double xMetres, double yMetres) {
    m_referenceX = xMetres * 1000;
    m_referenceY = yMetres * 1000;
}

bool CCarrierMap::IsOrientated() const {
    return m_referenceX != kNotOrientated && m_referenceY != kNotOrientated;
}

std::string CCarrierMap::RowLabel(int row) const {
    if (m_rows <= kMaxLetterRows)
        return std::string(1, static_cast<char>('A' + row));
    return std::to_string(row + 1);
}

std::string CCarrierMap::ChamberName(int index) const {
    if (!IsChamber(index))
        return {};
    // With 12 columns, index 13 is row 1 and column 1, hence "B - 2".
    return RowLabel(index / m_columns) + " - " + std::to_string(index % m_columns + 1);
}

std::string CCarrierMap::NameAt(int mouseX, int mouseY) const {
    return ChamberName(HitTest(mouseX, mouseY));
}

MapPoint CCarrierMap::ChamberCentrePixels(int index) const {
    return IsChamber(index) ? m_centres[static_cast<std::size_t>(index)] : MapPoint{};
}

MapRect CCarrierMap::ChamberRect(int index) const {
    if (!IsChamber(index))
        return {};
    const MapPoint c = m_centres[static_cast<std::size_t>(index)];
    const int left = c.x - m_size / 2;
    const int top = c.y - m_size / 2;
    return {left, top, left + m_size, top + m_size};
}

bool CCarrierMap::IsInDrawing(int mouseX, int mouseY) const {
    return m_drawing.contains(MapPoint{mouseX + m_offset.x, mouseY + m_offset.y});
}

int CCarrierMap::HitTest(int mouseX, int mouseY) const {
    if (!IsInDrawing(mouseX, mouseY))
        return -1;
    const MapPoint p{mouseX + m_offset.x, mouseY + m_offset.y};
    // Where the smallest square is larger than the pitch, neighbours overlap and the lowest index
    // wins.
    for (int i = 0; i < ChamberCount(); ++i)
        if (ChamberRect(i).contains(p))
            return i;
    return -1;
}

void CCarrierMap::ChamberCentre(int index, double& x, double& y) const {
    if (!IsChamber(index)) {
        x = y = 0;
        return;
    }
    const int j = index / m_columns;
    const int k = index % m_columns;
    if (m_referenceX > kNotOrientated && m_referenceY > kNotOrientated) {
        // The reference point is the centre of chamber 0; x grows with the column and y falls with
        // the row.
        x = m_referenceX + k * m_columnDistance;
        y = m_referenceY - j * m_rowDistance;
    } else {
        // Without a reference the grid is centred on 0: 12 columns at 9 mm run from (1 - 6.5) * 9
        // = -49.5 to 49.5, and 8 rows from 31.5 down to -31.5.
        x = (k + 1 - (m_columns + 1) / 2.0) * m_columnDistance;
        y = ((m_rows + 1) / 2.0 - (j + 1)) * m_rowDistance;
    }
}

int CCarrierMap::NearestChamber(double x, double y) const {
    // Chamber 0 is also the answer when the map is empty or no chamber lies within 1000 mm, so the
    // result alone does not prove a chamber is there. On a tie the lower index stays.
    int best = 0;
    double bestDistance = kFarthestChamber;
    for (int i = 0; i < ChamberCount(); ++i) {
        double cx = 0, cy = 0;
        ChamberCentre(i, cx, cy);
        const double d = std::hypot(cx - x, cy - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void CCarrierMap::Repaint(const MapRect& area, bool erase) const {
    if (m_invalidate && !area.isEmpty())
        m_invalidate(area, erase);
}

void CCarrierMap::SetCurrent(int index) {
    // The old mark goes before the new one is set, so choosing the current chamber again leaves it
    // marked. An index outside the grid just ends the selection.
    if (IsChamber(m_current)) {
        m_marks[static_cast<std::size_t>(m_current)] = ChamberMark::None;
        Repaint(ChamberRect(m_current), true);
    }
    if (IsChamber(index)) {
        m_marks[static_cast<std::size_t>(index)] = ChamberMark::Current;
        Repaint(ChamberRect(index), true);
    }
    m_current = IsChamber(index) ? index : -1;
}

ChamberMark CCarrierMap::Mark(int index) const {
    return IsChamber(index) ? m_marks[static_cast<std::size_t>(index)] : ChamberMark::None;
}

bool CCarrierMap::IsMarked(int index) const {
    return Mark(index) != ChamberMark::None;
}

void CCarrierMap::SetMark(int index, ChamberMark mark) {
    if (IsChamber(index))
        m_marks[static_cast<std::size_t>(index)] = mark;
}

void CCarrierMap::MarkAll(bool on) {
    // Overwrites the current chamber's mark as well, while m_current keeps its index.
    std::fill(m_marks.begin(), m_marks.end(), on ? ChamberMark::Measure : ChamberMark::None);
    Repaint(m_drawing, true);
}

void CCarrierMap::BeginBand(int mouseX, int mouseY) {
    m_bandStart = {mouseX + m_offset.x, mouseY + m_offset.y};
    // The corner {-1, -1} means that no band is shown yet; BandRect is then empty and Repaint
    // skips it.
    m_bandCorner = {-1, -1};
}

void CCarrierMap::TrackBand(int mouseX, int mouseY) {
    // The old rectangle must be taken before the corner moves, or the previous outline would not
    // be repainted.
    const MapRect old = BandRect();
    m_bandCorner = {mouseX + m_offset.x, mouseY + m_offset.y};
    Repaint(old, false);
    Repaint(BandRect(), false);
}

MapRect CCarrierMap::BandRect() const {
    if (m_bandCorner == MapPoint{-1, -1})
        return {};
    return {std::min(m_bandStart.x, m_bandCorner.x), std::min(m_bandStart.y, m_bandCorner.y),
            std::max(m_bandStart.x, m_bandCorner.x), std::max(m_bandStart.y, m_bandCorner.y)};
}

void CCarrierMap::EndBand(int mouseX, int mouseY, bool mark) {
    const MapRect drawn = BandRect();
    // Cleared before the repaint request, so that BandRect is already empty when the callback
    // runs.
    m_bandCorner = {-1, -1};
    Repaint(drawn, false);
    const ChamberMark value = mark ? ChamberMark::Measure : ChamberMark::None;
    // HitTest adds the mouse offset itself, so it is taken off the stored start point first.
    const int atStart = HitTest(m_bandStart.x - m_offset.x, m_bandStart.y - m_offset.y);
    const int atEnd = HitTest(mouseX, mouseY);
    // A click on one chamber toggles it. A band from one gap between squares to another is a
    // band all the same, not a click on "no chamber".
    if (atStart == atEnd && IsChamber(atStart)) {
        m_marks[static_cast<std::size_t>(atStart)] = value;
        Repaint(ChamberRect(atStart), true);
        return;
    }
    const MapPoint end{mouseX + m_offset.x, mouseY + m_offset.y};
    const MapRect band{std::min(m_bandStart.x, end.x), std::min(m_bandStart.y, end.y),
                       std::max(m_bandStart.x, end.x), std::max(m_bandStart.y, end.y)};
    for (int i = 0; i < ChamberCount(); ++i) {
        const MapRect r = ChamberRect(i);
        // Only squares lying wholly inside the band change; one that the band merely cuts keeps
        // its mark.
        if (r.left >= band.left && r.top >= band.top && r.right <= band.right &&
            r.bottom <= band.bottom)
            m_marks[static_cast<std::size_t>(i)] = value;
    }
    Repaint(band, true);
}

} // namespace fluctor
