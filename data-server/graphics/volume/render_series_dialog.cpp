// The "Render Series" dialog's block, rules, arrangement and dial.
#include <data-server/graphics/volume/render_series_dialog.h>

#include <data-server/image-operations/normalize_angle.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

namespace Id = RenderSeriesControlId;
constexpr double kRayShare = 0.45;
constexpr double kNearestPick = 2.0; // pixels around the centre and beyond the rays
constexpr double kSameRays = 0.001;  // degrees between rays that lie on each other
constexpr double kMostAngle = 360.0;
constexpr std::int32_t kMostViews = 1000;
// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr double kDegrees = 180.0 / std::numbers::pi;

bool IsTurn(std::int32_t mode) {
    return mode == TurnAroundX || mode == TurnAroundY;
}

} // namespace

// The shift by 180 before and after moves the cut of the circle to the far side: 350 becomes 530,
// wraps to 170 and ends as -10. The drag code relies on this to take the short way round.
double SignedAngle(double degrees) {
    return NormalizeAngle360(degrees + 180.0) - 180.0;
}

// The smaller side decides, so the fan fits in both directions: a dial of 200 by 100 has rays of
// 45 pixels.
double SeriesDial::RayLength() const {
    return kRayShare * std::min(rect.width, rect.height);
}

// Sine goes to x and cosine to y because y grows downwards: angle 0 ends straight below the centre
// and 90 to its right. AngleOf swaps the atan2 arguments to match, so the two must change
// together.
void SeriesDial::RayEnd(double angle, double& x, double& y) const {
    const double a = angle / kDegrees;
    x = centreX() + std::sin(a) * RayLength();
    y = centreY() + std::cos(a) * RayLength();
}

double SeriesDial::AngleOf(double x, double y) const {
    return std::atan2(x - centreX(), y - centreY()) * kDegrees;
}

double SeriesDial::DistanceOf(double x, double y) const {
    return std::hypot(x - centreX(), y - centreY());
}

// The right and bottom edges are outside. Close to the centre a tiny movement would change the
// angle greatly, so such presses pick nothing.
std::int32_t PickSeriesRay(const SeriesDial& dial, std::int32_t rays, double first,
                           double difference, double x, double y) {
    const DefineRect& r = dial.rect;
    if (rays < 1 || x < r.left || x >= r.right() || y < r.top || y >= r.bottom())
        return -1;
    const double distance = dial.DistanceOf(x, y);
    if (distance < kNearestPick || distance > dial.RayLength() + kNearestPick)
        return -1;
    return NearestSeriesRay(rays, first, difference, dial.AngleOf(x, y));
}

std::int32_t NearestSeriesRay(std::int32_t rays, double first, double difference, double mouse) {
    // When all rays coincide the angle cannot tell them apart, so the first is taken.
    if (std::abs(difference) < kSameRays)
        return 0;
    const double at = NormalizeAngle360(mouse);
    std::int32_t best = 0;
    double bestDifference = 1e300;
    for (std::int32_t i = 0; i < rays; ++i) {
        // Around the circle: a ray just left of 0 is near a point just right of it.
        const double apart = std::abs(NormalizeAngle360(first + i * difference) - at);
        // For a mouse at 355 and a ray at 5, apart is 350 but the way around is 10.
        const double around = std::min(apart, kMostAngle - apart);
        // The strict comparison keeps the lower index when two rays are equally near.
        if (around < bestDifference) {
            bestDifference = around;
            best = i;
        }
    }
    return best;
}

bool SeriesArrangement::IsShown(unsigned id) const {
    return std::find(shown.begin(), shown.end(), id) != shown.end();
}

// Computes only; the caller moves and shows the controls. With row tops of 20, 50 and 60 the
// first-angle row moves by 50 + 30 - 60 = 20, one row step below the difference row.
SeriesArrangement ArrangeSeriesControls(const SeriesMeasures& m, std::int32_t mode,
                                        bool timeSeriesAllowed) {
    SeriesArrangement out;
    out.timeSeriesEnabled = timeSeriesAllowed;
    auto place = [&](const auto& ids, bool show) {
        for (unsigned id : ids)
            (show ? out.shown : out.hidden).push_back(id);
    };
    const bool turn = IsTurn(mode);
    place(Id::kNumberRow, mode != TimeSeries);
    place(Id::kDifferenceRow, turn);
    place(Id::kFirstRow, turn);
    place(Id::kViewRows, mode == StartAndEnd);
    // One row step below the difference row.
    out.firstRowOffset = m.differenceRowTop + (m.differenceRowTop - m.numberRowTop) - m.firstRowTop;
    // Panorama's distance from the frame's right edge also serves as the gap above and below the
    // dial.
    const int inset = m.frame.right() - m.panorama.right();
    out.dial.left = m.fortyFive.left;
    out.dial.width = m.panorama.right() - m.fortyFive.left;
    out.dial.top = m.panorama.bottom() + inset;
    // A frame too low for the dial gives height 0, and PickSeriesRay then rejects every point.
    out.dial.height = std::max(0, m.frame.bottom() - inset - out.dial.top);
    return out;
}

CRenderSeriesDialog::CRenderSeriesDialog() : CDisplayDialog(kTopOffset) {}

bool CRenderSeriesDialog::Open() {
    m_series.LoadSeries(kSection);
    // Changed in memory only; the profile keeps its mode until the next Save.
    if (!m_timeSeriesAllowed && m_series.Mode == TimeSeries)
        m_series.Mode = TurnAroundX;
    m_endSelected = false;
    m_open = true;
    return true;
}

bool CRenderSeriesDialog::ShowsRays() const {
    return IsTurn(m_series.Mode);
}

// Any index other than 0, 1 or 2 gives the distance. A write through the pointer is neither
// limited nor stored until OnViewChanged runs.
double* CRenderSeriesDialog::CurrentViewValue(int index) {
    switch (index) {
    case 0:
        return &m_current.x;
    case 1:
        return &m_current.y;
    case 2:
        return &m_current.z;
    default:
        return &m_current.distance;
    }
}

SeriesView CRenderSeriesDialog::StartView() const {
    return {m_series.StartAngleX, m_series.StartAngleY, m_series.StartAngleZ,
            m_series.StartDistance};
}

SeriesView CRenderSeriesDialog::EndView() const {
    return {m_series.EndAngleX, m_series.EndAngleY, m_series.EndAngleZ, m_series.EndDistance};
}

// Updates the block only. Of its callers, OnViewChanged also saves to the profile; SetCurrentView
// and SetAllViews do not.
void CRenderSeriesDialog::StoreCurrentView() {
    const SeriesView& v = m_current;
    if (m_endSelected) {
        m_series.EndAngleX = v.x;
        m_series.EndAngleY = v.y;
        m_series.EndAngleZ = v.z;
        m_series.EndDistance = v.distance;
    } else {
        m_series.StartAngleX = v.x;
        m_series.StartAngleY = v.y;
        m_series.StartAngleZ = v.z;
        m_series.StartDistance = v.distance;
    }
}

void CRenderSeriesDialog::Save() const {
    m_series.SaveSeries(kSection);
}

void CRenderSeriesDialog::SetCurrentView(double x, double y, double z, double distance) {
    m_current = {x, y, z, distance};
    StoreCurrentView();
    RefreshWindow();
}

void CRenderSeriesDialog::SetAllViews(double x, double y, double z, double distance) {
    m_current = {x, y, z, distance};
    // StoreCurrentView writes to the side m_endSelected names, so the flag is switched to reach
    // both sides and then put back.
    const bool end = m_endSelected;
    m_endSelected = false;
    StoreCurrentView();
    m_endSelected = true;
    StoreCurrentView();
    m_endSelected = end;
    RefreshWindow();
}

void CRenderSeriesDialog::GetCurrentView(double& x, double& y, double& z, double& distance) const {
    x = m_current.x;
    y = m_current.y;
    z = m_current.z;
    distance = m_current.distance;
}

void CRenderSeriesDialog::SetTimeSeriesAllowed(bool allowed) {
    m_timeSeriesAllowed = allowed;
    if (!allowed && m_series.Mode == TimeSeries)
        m_series.Mode = TurnAroundX;
    RefreshWindow();
}

void CRenderSeriesDialog::ChooseMode(std::int32_t mode) {
    // The range test relies on TurnAroundX being the lowest mode and TimeSeries the highest. A
    // refused mode changes, saves and posts nothing.
    if (mode < TurnAroundX || mode > TimeSeries || (mode == TimeSeries && !m_timeSeriesAllowed))
        return;
    m_series.Mode = mode;
    Save();
    RefreshWindow();
    if (mode == StartAndEnd)
        NotifyOwner(Id::kCurrentViewChanged);
}

void CRenderSeriesDialog::ChooseStartOrEnd(bool end) {
    m_endSelected = end;
    // Replaces the current view with the stored one; the block itself is unchanged, so there is
    // nothing to save.
    m_current = end ? EndView() : StartView();
    RefreshWindow();
    NotifyOwner(Id::kCurrentViewChanged);
}

void CRenderSeriesDialog::OnViewChanged() {
    // Limits come before storing, so the block and the profile receive the limited values.
    m_current.x = std::clamp(m_current.x, -180.0, 180.0);
    m_current.y = std::clamp(m_current.y, -180.0, 180.0);
    m_current.z = std::clamp(m_current.z, -180.0, 180.0);
    m_current.distance = std::clamp(m_current.distance, 0.5, 2.0);
    StoreCurrentView();
    Save();
    NotifyOwner(Id::kCurrentViewChanged);
}

void CRenderSeriesDialog::OnFanChanged() {
    // At least one view, since the count is used as a divisor elsewhere.
    m_series.NumberProjections = std::clamp(m_series.NumberProjections, 1, kMostViews);
    m_series.FirstAngle = std::clamp(m_series.FirstAngle, -kMostAngle, kMostAngle);
    m_series.DifferenceAngle = std::clamp(m_series.DifferenceAngle, -kMostAngle, kMostAngle);
    Save();
    RefreshWindow();
}

void CRenderSeriesDialog::ChooseNumber(std::int32_t views) {
    m_series.NumberProjections = std::clamp(views, 1, kMostViews);
    // The step shrinks when the views would pass one full turn: 16 views at 45 make 720, so the
    // step becomes 22.5. With 4 views at 45 it stays.
    if (m_series.NumberProjections * m_series.DifferenceAngle > kMostAngle)
        m_series.DifferenceAngle = kMostAngle / m_series.NumberProjections;
    Save();
    RefreshWindow();
}

void CRenderSeriesDialog::ChooseDifference(double degrees) {
    m_series.DifferenceAngle = degrees;
    Save();
    RefreshWindow();
}

void CRenderSeriesDialog::ChoosePanorama() {
    // Eight views get a step of 45, so the last lies at 315 from the first and does not repeat it.
    // The test avoids a division by zero.
    if (m_series.NumberProjections >= 1)
        m_series.DifferenceAngle = kMostAngle / m_series.NumberProjections;
    Save();
    RefreshWindow();
}

bool CRenderSeriesDialog::BeginDialDrag(const SeriesDial& dial, double x, double y, bool turn) {
    // Both are cleared first, so at most one of them names a ray and a press that picks nothing
    // leaves no drag active.
    m_dragged = m_turned = -1;
    if (!ShowsRays())
        return false;
    const std::int32_t n = m_series.NumberProjections;
    const std::int32_t ray =
        PickSeriesRay(dial, n, m_series.FirstAngle, m_series.DifferenceAngle, x, y);
    if (ray < 0)
        return false;
    if (turn)
        m_turned = ray;
    else
        m_dragged = ray == 0 || ray < n / 2 ? 0 : n - 1;
    return true;
}

void CRenderSeriesDialog::DragDial(const SeriesDial& dial, double x, double y) {
    const double mouse = dial.AngleOf(x, y);
    const std::int32_t n = m_series.NumberProjections;
    double& first = m_series.FirstAngle;
    double& difference = m_series.DifferenceAngle;
    if (m_turned >= 0) {
        // Shifts the whole fan so that the held ray lands on the mouse; the step stays.
        first += SignedAngle(mouse - (first + m_turned * difference));
    } else if (m_dragged > 0 && m_dragged == n - 1) {
        const std::int32_t k = m_dragged;
        // The first ray stays and the change is spread over k steps: with 5 rays from 0 at 45,
        // moving the last from 180 to 160 makes the step 40. The condition keeps k above 0 and
        // ignores a drag whose ray is no longer the last.
        difference += SignedAngle(mouse - (first + k * difference)) / k;
    } else if (m_dragged == 0) {
        const double old = first;
        first = SignedAngle(mouse);
        // Keeps the last ray in place: with 5 rays from 0 at 45, a first ray moved to 20 gets a
        // step of 40, and 20 + 4 * 40 is still 180. A single ray has no step to adjust.
        if (n >= 2)
            difference += SignedAngle(old - mouse) / (n - 1);
    } else {
        return;
    }
    // Both names refer straight into m_series, so these limits hold the block to the ranges of
    // OnFanChanged. Saving waits for EndDialDrag.
    first = std::clamp(first, -kMostAngle, kMostAngle);
    difference = std::clamp(difference, -kMostAngle, kMostAngle);
    RefreshWindow();
}

void CRenderSeriesDialog::EndDialDrag() {
    // A release without a picked ray writes nothing to the profile.
    if (m_dragged < 0 && m_turned < 0)
        return;
    m_dragged = m_turned = -1;
    Save();
}

void CRenderSeriesDialog::NotifyOwner(std::int32_t id) {
    PostToOwner(id == 0 ? Id::kNoticeDefault : id);
}

} // namespace ostra
