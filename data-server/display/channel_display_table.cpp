// The channel display tables: settings, curve editing and the lookup tables built from them.
#include <data-server/display/channel_display_table.h>

#include <data-server/core/error_report.h>
#include <data-server/display/display_errors.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace ostra {

namespace {

// Holds each channel's transfer curve in several forms (two-point ramp, knots, gamma, 4096-entry
// rows), of which the curve mode selects the one in effect, and turns it with brightness and
// contrast into lookup tables. An empty settings array means that every channel has the default,
// and the first edit allocates it for all channels. Setters that affect the output empty the
// caches, and the next lookup rebuilds them through buildTable. Entry points take m_lock
// themselves or through the method they call, while helpers such as setAdjustment, ensureKnots and
// buildTable rely on the caller holding it.
constexpr double kDefaultGamma = 1.0;
constexpr double kDefaultBrightness = 0.5;
constexpr double kDefaultContrast = 0.5;
// SetContrast caps its value here, which limits the gain to 0.5 / 0.01 = 50.
constexpr double kMaxContrast = 0.99;
// Starting value for the minimum searches, far beyond any distance inside the 255 x 255 curve
// area; it is also what callers get when there is nothing to measure.
constexpr double kNoDistance = 1e10;
constexpr std::size_t kRow = 4096;

using Lock = platform::CriticalSectionLock;

// Returns false so that callers can report and fail in one return statement; lowMemory works the
// same way.
bool invalidParameter() {
    ReportError(DisplayError::kInvalidLookupTable);
    return false;
}

bool lowMemory() {
    ReportError(DisplayError::kLowMemory);
    return false;
}

// Truncation toward zero, then clamping; NaN gives 0.
std::int32_t toEntry(double value, std::int32_t top) {
    if (!(value > 0.0))
        return 0;
    // The range is tested before the cast, because converting a double that does not fit into
    // int32 is undefined and a high contrast gain can produce large values.
    if (value >= top)
        return top;
    return static_cast<std::int32_t>(value);
}

double pointDistance(double ax, double ay, double bx, double by) {
    return std::hypot(bx - ax, by - ay);
}

// Euclidean distance truncated to an integer, as the knot searches compare them.
std::int32_t knotDistance(const LookupKnot& a, const LookupKnot& b) {
    // Truncation makes near distances equal: 3.2 and 3.9 both compare as 3, and the searches then
    // keep the first.
    return static_cast<std::int32_t>(pointDistance(a.x, a.y, b.x, b.y));
}

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    // t is the position of the foot of the perpendicular along the segment. For (0,0)-(10,0) the
    // point (4,3) has t = 0.4 and distance 3, while (13,4) has t = 1.3 and falls through to the
    // nearer end, distance 5. A segment of zero length also takes that way, which avoids the
    // division by zero.
    if (length2 > 0.0) {
        const double t = ((px - ax) * dx + (py - ay) * dy) / length2;
        if (t >= 0.0 && t <= 1.0)
            return pointDistance(px, py, ax + t * dx, ay + t * dy);
    }
    return std::min(pointDistance(px, py, ax, ay), pointDistance(px, py, bx, by));
}

// Puts knot `at` back between its neighbours after it moved: raised to its index, left
// neighbours pushed down, lowered to its upper bound, right neighbours pushed up.
void restoreKnotOrder(LookupKnot* knots, std::int32_t count, std::int32_t at) {
    // The index is the smallest x that leaves room for distinct values on the left, and 255 -
    // (count - 1 - at) the largest that leaves room on the right. With five knots at 0, 63, 127,
    // 191, 255, moving knot 2 to 255 lowers it to 253 and pushes knot 3 to 254. The loops leave
    // the first and last knot alone.
    knots[at].x = std::max(knots[at].x, at);
    for (std::int32_t j = at - 1; j >= 1; --j)
        if (knots[j].x >= knots[j + 1].x)
            knots[j].x = knots[j + 1].x - 1;
    knots[at].x = std::min(knots[at].x, 255 - (count - 1 - at));
    for (std::int32_t j = at + 1; j <= count - 2; ++j)
        if (knots[j].x <= knots[j - 1].x)
            knots[j].x = knots[j - 1].x + 1;
}

// Inserts a knot in the middle of the widest gap (the first of equals).
void insertKnot(std::vector<LookupKnot>& knots) {
    // Needs at least two knots. The distance includes y, so a steep step counts as a wide gap even
    // when its ends are close in x.
    std::size_t widest = 0;
    std::int32_t widestDistance = -1;
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        const std::int32_t d = knotDistance(knots[i], knots[i + 1]);
        if (d > widestDistance) {
            widest = i;
            widestDistance = d;
        }
    }
    const LookupKnot& left = knots[widest];
    const LookupKnot& right = knots[widest + 1];
    const LookupKnot middle{(left.x + right.x) / 2, (left.y + right.y) / 2};
    // Evaluated before the insertion, which invalidates the references left and right. For
    // neighbours at x = 10 and 11 the integer middle is 10, so the order has to be restored
    // afterwards.
    const bool between = left.x < middle.x && middle.x < right.x;
    const auto at = static_cast<std::int32_t>(widest + 1);
    knots.insert(knots.begin() + at, middle);
    if (!between)
        restoreKnotOrder(knots.data(), static_cast<std::int32_t>(knots.size()), at);
}

// Removes the inner knot whose outer neighbours are nearest to each other (the first of equals).
void removeKnot(std::vector<LookupKnot>& knots) {
    // Needs at least three knots. Index m stands for the triple m, m + 1, m + 2, of which the
    // middle one is erased, so both end knots survive.
    std::size_t nearest = 0;
    std::int32_t nearestDistance = 0;
    for (std::size_t m = 0; m + 2 < knots.size(); ++m) {
        const std::int32_t d = knotDistance(knots[m], knots[m + 2]);
        if (m == 0 || d < nearestDistance) {
            nearest = m;
            nearestDistance = d;
        }
    }
    knots.erase(knots.begin() + static_cast<std::ptrdiff_t>(nearest + 1));
}

// The polyline through the knots at level i; the last knot's y from its x on.
double polylineValue(const LookupKnot* knots, std::size_t count, std::int32_t i) {
    for (std::size_t m = 0; m + 1 < count; ++m) {
        const LookupKnot& a = knots[m];
        const LookupKnot& b = knots[m + 1];
        // The half-open test can match only when b.x > a.x, so the division is never by zero. A
        // vertical ramp with both points at x = 100 matches nothing: levels below 100 give the
        // first y, and 100 and above give the last.
        if (i >= a.x && i < b.x)
            return a.y + static_cast<double>(b.y - a.y) * (i - a.x) / (b.x - a.x);
    }
    return i < knots[0].x ? knots[0].y : knots[count - 1].y;
}

bool isIdentityRow(const std::uint16_t* row) {
    // Only the upper eight of twelve bits count, as buildTable drops the lower four too: 0x123 at
    // index 0x12F passes. Rows may hold values above 4095, which are compared as 4095 because the
    // output is capped there.
    for (std::size_t j = 0; j < kRow; ++j)
        if ((std::min<std::uint32_t>(row[j], 4095) >> 4) != (j >> 4))
            return false;
    return true;
}

bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

} // namespace

double ContrastGain(double contrast) {
    // Contrast 0.5 gives gain 1, 0.75 gives 2 and 0 gives 0.5. The fixed gain near 1 avoids
    // dividing by zero.
    return contrast > 0.995 ? 10000.0 : 0.5 / (1.0 - contrast);
}

// An empty cache is the signal for cachedRow to rebuild, so whatever changes a table's content or
// the number of channels has to come through here under the same lock. shrink_to_fit asks for the
// memory back, which clear alone would keep.
void CChannelDisplayTable::freeCaches() {
    m_cache256.clear();
    m_cache256.shrink_to_fit();
    m_cache4096.clear();
    m_cache4096.shrink_to_fit();
    m_cache12.clear();
    m_cache12.shrink_to_fit();
}

void CChannelDisplayTable::FreeDerivedTables() {
    const Lock lock(m_lock);
    freeCaches();
}

// The knot array is dropped together with its count, since the count determines its layout. The
// curve mode and the editor values stay as they are.
void CChannelDisplayTable::Reset() {
    const Lock lock(m_lock);
    m_gamma = {};
    m_brightness = {};
    m_contrast = {};
    m_ramps = {};
    m_knots = {};
    m_direct = {};
    m_custom = {};
    freeCaches();
    m_knotCount = kDefaultKnotCount;
    m_channels = 3;
    m_more = 0;
}

// Ramps, knots and custom rows survive; only the direct rows and the three scalar adjustments
// return to their defaults.
void CChannelDisplayTable::ClearAdjustments() {
    const Lock lock(m_lock);
    m_direct = {};
    m_gamma = {};
    m_brightness = {};
    m_contrast = {};
    freeCaches();
}

std::int32_t CChannelDisplayTable::GetChannelCount() const {
    const Lock lock(m_lock);
    return m_channels;
}

std::int32_t CChannelDisplayTable::GetKnotCount() const {
    const Lock lock(m_lock);
    return m_knotCount;
}

std::int32_t CChannelDisplayTable::GetCurveMode() const {
    const Lock lock(m_lock);
    return m_mode;
}

// The mode is stored unchecked; buildTable passes the input through for one it does not know.
// Settings of the other modes are kept, so switching back brings their curves back.
void CChannelDisplayTable::SetCurveMode(std::int32_t mode) {
    const Lock lock(m_lock);
    m_mode = mode;
    freeCaches();
}

std::int32_t CChannelDisplayTable::GetMoreFlag() const {
    const Lock lock(m_lock);
    return m_more;
}

void CChannelDisplayTable::SetMoreFlag(std::int32_t on) {
    const Lock lock(m_lock);
    // No table is computed from this flag, so the caches stay valid.
    m_more = on;
}

void CChannelDisplayTable::defaultKnots(LookupKnot* knots) const {
    for (std::int32_t i = 0; i < m_knotCount; ++i) {
        // Spreads the knots along the identity line in integer steps: five knots lie at 0, 63,
        // 127, 191 and 255. The divisor needs a count of at least two, which setKnotCountLocked
        // enforces.
        const std::int32_t at = 255 * i / (m_knotCount - 1);
        knots[i] = {at, at};
    }
}

bool CChannelDisplayTable::SetChannelCount(std::int32_t n) {
    const Lock lock(m_lock);
    if (n == m_channels)
        return true;
    // Zero or a negative count drops the settings of all channels, but the curve mode and the knot
    // count remain.
    if (n < 1) {
        m_gamma = {};
        m_brightness = {};
        m_contrast = {};
        m_ramps = {};
        m_knots = {};
        m_direct = {};
        m_custom = {};
        freeCaches();
        m_channels = 0;
        return true;
    }
    const auto newCount = static_cast<std::size_t>(n);
    const std::size_t kept = std::min(channels(), newCount);
    // Every array is rebuilt aside first, so that running out of memory changes nothing.
    auto resized = [&](const auto& from, std::size_t perChannel, auto fill) {
        std::remove_cvref_t<decltype(from)> to;
        // An empty array already stands for defaults in any number of channels, so it stays empty
        // and costs nothing.
        if (from.empty())
            return to;
        // Copies the channels that remain, then lets fill set the added ones to their defaults;
        // when shrinking, the fill loop does not run.
        to.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(kept * perChannel));
        to.resize(newCount * perChannel);
        for (std::size_t c = kept; c < newCount; ++c)
            fill(to.data() + c * perChannel);
        return to;
    };
    auto rowFill = [](std::uint16_t* row) {
        for (std::size_t j = 0; j < kRow; ++j)
            row[j] = static_cast<std::uint16_t>(j);
    };
    try {
        auto gamma = resized(m_gamma, 1, [](double* v) { *v = kDefaultGamma; });
        auto brightness = resized(m_brightness, 1, [](double* v) { *v = kDefaultBrightness; });
        auto contrast = resized(m_contrast, 1, [](double* v) { *v = kDefaultContrast; });
        auto ramps = resized(m_ramps, 1, [](Ramp* r) { *r = Ramp{}; });
        auto knots = resized(m_knots, knotCount(), [this](LookupKnot* k) { defaultKnots(k); });
        auto direct = resized(m_direct, kRow, rowFill);
        auto custom = resized(m_custom, kRow, rowFill);
        // Everything that can run out of memory is done by now; the moves only exchange buffers.
        m_gamma = std::move(gamma);
        m_brightness = std::move(brightness);
        m_contrast = std::move(contrast);
        m_ramps = std::move(ramps);
        m_knots = std::move(knots);
        m_direct = std::move(direct);
        m_custom = std::move(custom);
    } catch (const std::bad_alloc&) {
        return lowMemory();
    }
    // The caches hold one row per channel, so one built for fewer channels would be read past its
    // end.
    freeCaches();
    m_channels = n;
    return true;
}

bool CChannelDisplayTable::SetKnotCount(std::int32_t k) {
    const Lock lock(m_lock);
    return setKnotCountLocked(k);
}

bool CChannelDisplayTable::setKnotCountLocked(std::int32_t k) {
    if (k == m_knotCount)
        return true;
    // Fewer than two knots make no curve, and more than 256 cannot keep x strictly increasing.
    if (k < 2 || k > kMaxKnotCount)
        return invalidParameter();
    if (!m_knots.empty()) {
        try {
            std::vector<LookupKnot> all;
            all.reserve(channels() * static_cast<std::size_t>(k));
            for (std::size_t c = 0; c < channels(); ++c) {
                // Each channel is adapted on its own copy, one knot at a time, with the gaps
                // measured anew after each step. From (0,0) and (255,255) to four knots, first 127
                // is added, then 191, because the right gap (181) is wider than the left (179).
                // The result 0, 127, 191, 255 therefore differs from the evenly spaced default.
                std::vector<LookupKnot> knots(knotsOf(c), knotsOf(c) + knotCount());
                while (knots.size() < static_cast<std::size_t>(k))
                    insertKnot(knots);
                while (knots.size() > static_cast<std::size_t>(k))
                    removeKnot(knots);
                all.insert(all.end(), knots.begin(), knots.end());
            }
            m_knots = std::move(all);
        } catch (const std::bad_alloc&) {
            return lowMemory();
        }
    }
    // The count changes only after the array has its new layout, so a failure leaves both as they
    // were.
    m_knotCount = k;
    freeCaches();
    return true;
}

// A channel out of range addresses all channels at once, which is an error only when there are
// none. The first call creates the array with the default, so setting one channel leaves the
// others' effective value alone.
bool CChannelDisplayTable::setAdjustment(std::vector<double>& values, double fallback,
                                         std::int32_t channel, double value) {
    if (!inRange(channel) && m_channels == 0)
        return invalidParameter();
    if (values.empty()) {
        try {
            values.assign(channels(), fallback);
        } catch (const std::bad_alloc&) {
            return lowMemory();
        }
    }
    if (inRange(channel))
        values[static_cast<std::size_t>(channel)] = value;
    else
        std::fill(values.begin(), values.end(), value);
    freeCaches();
    return true;
}

// A channel out of range asks for the mean: gammas 1.0, 1.0 and 2.5 give 1.5. The array is not
// empty at that point, so the division is defined.
double CChannelDisplayTable::getAdjustment(const std::vector<double>& values, double fallback,
                                           std::int32_t channel) const {
    if (values.empty())
        return fallback;
    if (inRange(channel))
        return values[static_cast<std::size_t>(channel)];
    double sum = 0.0;
    for (const double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

bool CChannelDisplayTable::SetBrightness(std::int32_t channel, double value) {
    const Lock lock(m_lock);
    return setAdjustment(m_brightness, kDefaultBrightness, channel, value);
}

bool CChannelDisplayTable::SetContrast(std::int32_t channel, double value) {
    const Lock lock(m_lock);
    return setAdjustment(m_contrast, kDefaultContrast, channel, std::min(value, kMaxContrast));
}

bool CChannelDisplayTable::SetGamma(std::int32_t channel, double value) {
    const Lock lock(m_lock);
    return setAdjustment(m_gamma, kDefaultGamma, channel, value);
}

double CChannelDisplayTable::GetBrightness(std::int32_t channel) const {
    const Lock lock(m_lock);
    return getAdjustment(m_brightness, kDefaultBrightness, channel);
}

double CChannelDisplayTable::GetContrast(std::int32_t channel) const {
    const Lock lock(m_lock);
    return getAdjustment(m_contrast, kDefaultContrast, channel);
}

double CChannelDisplayTable::GetGamma(std::int32_t channel) const {
    const Lock lock(m_lock);
    return getAdjustment(m_gamma, kDefaultGamma, channel);
}

// Allocates for all channels on the first edit and does nothing afterwards; ensureKnots and
// ensureRows follow the same pattern, so callers may index any existing channel after success.
bool CChannelDisplayTable::ensureRamps() {
    if (!m_ramps.empty())
        return true;
    try {
        m_ramps.assign(channels(), Ramp{});
    } catch (const std::bad_alloc&) {
        return lowMemory();
    }
    return true;
}

bool CChannelDisplayTable::ensureKnots() {
    if (!m_knots.empty())
        return true;
    try {
        m_knots.resize(channels() * knotCount());
    } catch (const std::bad_alloc&) {
        return lowMemory();
    }
    // resize alone would leave the knots without a curve, so each channel receives the default
    // line.
    for (std::size_t c = 0; c < channels(); ++c)
        defaultKnots(knotsOf(c));
    return true;
}

bool CChannelDisplayTable::ensureRows(std::vector<std::uint16_t>& rows) {
    if (!rows.empty())
        return true;
    try {
        rows.resize(channels() * kRow);
    } catch (const std::bad_alloc&) {
        return lowMemory();
    }
    // The remainder restarts at each channel's row: element 4101 is entry 5 of channel 1 and gets
    // 5, the identity.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<std::uint16_t>(i % kRow);
    return true;
}

bool CChannelDisplayTable::SetKnot(std::int32_t channel, std::int32_t knot, std::int32_t x,
                                   std::int32_t y) {
    const Lock lock(m_lock);
    return setKnotLocked(channel, knot, x, y);
}

bool CChannelDisplayTable::setKnotLocked(std::int32_t channel, std::int32_t knot, std::int32_t x,
                                         std::int32_t y) {
    if (!inRange(channel))
        return invalidParameter();
    x = std::clamp(x, 0, 255);
    y = std::clamp(y, 0, 255);
    // Dropping the caches before the edit is enough, because the lock is held until the edit is
    // done and no lookup can rebuild them in between.
    freeCaches();
    const auto c = static_cast<std::size_t>(channel);
    // The same call edits whatever the current mode uses, so the meaning of the knot number
    // depends on the mode; the gamma and row modes ignore it.
    switch (m_mode) {
    case CurveMode::kRamp: {
        if (knot != 0 && knot != 1)
            return invalidParameter();
        if (!ensureRamps())
            return false;
        Ramp& ramp = m_ramps[c];
        if (knot == 0) {
            ramp.x0 = x;
            ramp.y0 = y;
            // Keeps x0 <= x1 by dragging the other point along: moving point 0 to x = 200 while
            // point 1 is at 150 moves point 1 to 200 as well.
            ramp.x1 = std::max(ramp.x1, ramp.x0);
        } else {
            ramp.x1 = x;
            ramp.y1 = y;
            ramp.x0 = std::min(ramp.x0, ramp.x1);
        }
        return true;
    }
    case CurveMode::kPolyline:
    case CurveMode::kSpline: {
        if (knot < 0 || knot >= m_knotCount)
            return invalidParameter();
        if (!ensureKnots())
            return false;
        LookupKnot* knots = knotsOf(c);
        knots[knot].y = y;
        // The ends stay at 0 and 255.
        if (knot != 0 && knot != m_knotCount - 1)
            knots[knot].x = x;
        // A knot moved past its neighbours does not change places with them; it pushes them along,
        // so knot numbers stay stable during a drag.
        restoreKnotOrder(knots, m_knotCount, knot);
        return true;
    }
    case CurveMode::kGamma: {
        if (m_gamma.empty()) {
            try {
                m_gamma.assign(channels(), kDefaultGamma);
            } catch (const std::bad_alloc&) {
                return lowMemory();
            }
        }
        // Solves (x/255)^gamma = y/255 for gamma, so the curve passes through the given point:
        // (128, 64) gives about 2.006. The limits 1 and 254 keep both logarithms finite and the
        // divisor away from log(1) = 0.
        const double px = std::min(std::max(x, 1), 254);
        const double py = std::min(std::max(y, 1), 254);
        m_gamma[c] = std::log(py / 255.0) / std::log(px / 255.0);
        return true;
    }
    // One 8-bit level covers sixteen row entries: x = 10, y = 20 writes 320 into entries 160 to
    // 175.
    case CurveMode::kDirect:
    case CurveMode::kCustom: {
        if (!ensureRows(m_direct))
            return false;
        // The rows hold 12-bit values: the 8-bit level is scaled up.
        std::fill_n(directRow(c) + 16 * x, 16, static_cast<std::uint16_t>(y * 16));
        return true;
    }
    default:
        return invalidParameter();
    }
}

bool CChannelDisplayTable::GetKnot(std::int32_t channel, std::int32_t knot,
                                   std::int32_t out[2]) const {
    const Lock lock(m_lock);
    if (knot < 0 || m_channels == 0 || out == nullptr)
        return false;
    // Unlike setKnotLocked, a channel out of range reads channel 0 here. Failures return false
    // without an error report.
    const auto c = static_cast<std::size_t>(inRange(channel) ? channel : 0);
    switch (m_mode) {
    case CurveMode::kRamp: {
        if (knot > 1)
            return false;
        const Ramp ramp = m_ramps.empty() ? Ramp{} : m_ramps[c];
        out[0] = knot == 0 ? ramp.x0 : ramp.x1;
        out[1] = knot == 0 ? ramp.y0 : ramp.y1;
        return true;
    }
    case CurveMode::kPolyline:
    case CurveMode::kSpline: {
        if (knot >= m_knotCount)
            return false;
        if (m_knots.empty()) {
            // The formula of defaultKnots, worked out for one knot so that reading does not
            // allocate the array.
            out[0] = out[1] = 255 * knot / (m_knotCount - 1);
        } else {
            out[0] = knotsOf(c)[knot].x;
            out[1] = knotsOf(c)[knot].y;
        }
        return true;
    }
    default:
        return false;
    }
}

bool CChannelDisplayTable::FindNearestKnot(std::int32_t channel, std::int32_t x, std::int32_t y,
                                           std::int32_t& knot, double& distance) const {
    const Lock lock(m_lock);
    // Set before any test, so the caller has a defined distance on failure too.
    distance = kNoDistance;
    if (m_channels == 0)
        return false;
    if (!inRange(channel))
        return invalidParameter();
    const auto c = static_cast<std::size_t>(channel);
    std::vector<LookupKnot> points;
    switch (m_mode) {
    case CurveMode::kRamp: {
        const Ramp ramp = m_ramps.empty() ? Ramp{} : m_ramps[c];
        points = {{ramp.x0, ramp.y0}, {ramp.x1, ramp.y1}};
        break;
    }
    case CurveMode::kPolyline:
    case CurveMode::kSpline:
        // Works on a copy, so a channel whose knots were never edited can be searched by its
        // default positions without creating the array.
        points.resize(knotCount());
        if (m_knots.empty())
            defaultKnots(points.data());
        else
            std::copy_n(knotsOf(c), knotCount(), points.begin());
        break;
    case CurveMode::kGamma: {
        // The distance from the curve is given, but the curve itself is no knot to pick.
        const double gamma = m_gamma.empty() ? kDefaultGamma : m_gamma[c];
        // The distance is measured vertically at this x, from the curve value rounded down. The
        // caller gets it together with a false result.
        const double px = std::clamp(x, 0, 254);
        distance = std::fabs(std::floor(std::pow(px / 255.0, gamma) * 255.0) - y);
        knot = 0;
        return false;
    }
    default:
        return false;
    }
    bool found = false;
    const LookupKnot at{x, y};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double d = knotDistance(at, points[i]);
        // The strict comparison keeps the first of equally distant knots, which decides between
        // two that lie on the same spot.
        if (d < distance) {
            distance = d;
            knot = static_cast<std::int32_t>(i);
            found = true;
        }
    }
    return found;
}

// Takes the smallest distance over the straight pieces of the drawn curve. The gamma, direct and
// custom modes have no case here and return kNoDistance without a report.
double CChannelDisplayTable::DistanceToCurve(std::int32_t channel, std::int32_t x,
                                             std::int32_t y) const {
    const Lock lock(m_lock);
    if (!inRange(channel)) {
        invalidParameter();
        return kNoDistance;
    }
    const auto c = static_cast<std::size_t>(channel);
    double best = kNoDistance;
    auto consider = [&](double ax, double ay, double bx, double by) {
        best = std::min(best, segmentDistance(x, y, ax, ay, bx, by));
    };
    switch (m_mode) {
    case CurveMode::kRamp: {
        const Ramp r = m_ramps.empty() ? Ramp{} : m_ramps[c];
        // The ramp is flat outside its two points, so the runs to x = 0 and x = 255 belong to the
        // curve as well.
        consider(0, r.y0, r.x0, r.y0);
        consider(r.x0, r.y0, r.x1, r.y1);
        consider(r.x1, r.y1, 255, r.y1);
        break;
    }
    case CurveMode::kPolyline: {
        std::vector<LookupKnot> points(knotCount());
        if (m_knots.empty())
            defaultKnots(points.data());
        else
            std::copy_n(knotsOf(c), knotCount(), points.begin());
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            consider(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        break;
    }
    case CurveMode::kSpline: {
        std::array<std::uint8_t, 256> table{};
        // The raw table leaves out brightness and contrast, so the distance refers to the curve
        // through the knots; its 256 values are joined into 255 short segments.
        if (!buildTable(c, Output::Bytes256, true, table.data()))
            return kNoDistance;
        for (std::int32_t k = 0; k < 255; ++k)
            consider(k, table[static_cast<std::size_t>(k)], k + 1,
                     table[static_cast<std::size_t>(k) + 1]);
        break;
    }
    default:
        break;
    }
    return best;
}

void CChannelDisplayTable::ResetCurve(std::int32_t channel) {
    const Lock lock(m_lock);
    // A channel out of range resets all channels. Only ramps and knots are reset, and only those
    // of the current mode.
    const std::size_t first = inRange(channel) ? static_cast<std::size_t>(channel) : 0;
    const std::size_t end = inRange(channel) ? first + 1 : channels();
    for (std::size_t c = first; c < end; ++c) {
        if (m_mode == CurveMode::kRamp && !m_ramps.empty())
            m_ramps[c] = Ramp{};
        if ((m_mode == CurveMode::kPolyline || m_mode == CurveMode::kSpline) && !m_knots.empty())
            defaultKnots(knotsOf(c));
    }
    freeCaches();
}

void CChannelDisplayTable::AverageChannels() {
    const Lock lock(m_lock);
    if (m_channels == 0)
        return;
    // Sums are 64-bit, and the integer division truncates the means.
    const auto n = static_cast<std::int64_t>(m_channels);
    if (m_mode == CurveMode::kRamp && !m_ramps.empty()) {
        std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const Ramp& r : m_ramps) {
            x0 += r.x0;
            y0 += r.y0;
            x1 += r.x1;
            y1 += r.y1;
        }
        const Ramp mean{static_cast<std::int32_t>(x0 / n), static_cast<std::int32_t>(y0 / n),
                        static_cast<std::int32_t>(x1 / n), static_cast<std::int32_t>(y1 / n)};
        std::fill(m_ramps.begin(), m_ramps.end(), mean);
    }
    if ((m_mode == CurveMode::kPolyline || m_mode == CurveMode::kSpline) && !m_knots.empty()) {
        for (std::size_t k = 0; k < knotCount(); ++k) {
            std::int64_t x = 0, y = 0;
            for (std::size_t c = 0; c < channels(); ++c) {
                x += knotsOf(c)[k].x;
                y += knotsOf(c)[k].y;
            }
            // Averaging keeps x strictly increasing: neighbouring sums differ by at least the
            // channel count, so the truncated means differ by at least 1. Knots at 10, 11 in one
            // channel and 20, 21 in another become 15, 16.
            const LookupKnot mean{static_cast<std::int32_t>(x / n),
                                  static_cast<std::int32_t>(y / n)};
            for (std::size_t c = 0; c < channels(); ++c)
                knotsOf(c)[k] = mean;
        }
    }
    if (m_mode == CurveMode::kGamma && !m_gamma.empty()) {
        // Channel -1 is outside the range and so selects the mean of all channels.
        const double mean = getAdjustment(m_gamma, kDefaultGamma, -1);
        std::fill(m_gamma.begin(), m_gamma.end(), mean);
    }
    freeCaches();
}

bool CChannelDisplayTable::SetDirectTable8(std::int32_t channel, const std::uint8_t* table) {
    const Lock lock(m_lock);
    if (!inRange(channel) || table == nullptr)
        return invalidParameter();
    if (!ensureRows(m_direct))
        return false;
    std::uint16_t* row = directRow(static_cast<std::size_t>(channel));
    // Each of the 256 table entries fills sixteen row entries and is scaled to 12 bits: table[10]
    // = 20 becomes 320 in entries 160 to 175.
    for (std::size_t j = 0; j < kRow; ++j)
        row[j] = static_cast<std::uint16_t>(table[j / 16] * 16);
    freeCaches();
    return true;
}

bool CChannelDisplayTable::SetDirectTable12(std::int32_t channel, const std::uint16_t* table) {
    const Lock lock(m_lock);
    return setDirectTable12Locked(channel, table);
}

bool CChannelDisplayTable::setDirectTable12Locked(std::int32_t channel,
                                                  const std::uint16_t* table) {
    // A channel past the end is allowed here and extends the channel count, whereas
    // SetDirectTable8 refuses it. The table must have 4096 entries, which are copied without
    // limiting them to 4095.
    if (channel < 0 || table == nullptr)
        return invalidParameter();
    if (!growForChannel(channel) || !ensureRows(m_direct))
        return false;
    std::copy_n(table, kRow, directRow(static_cast<std::size_t>(channel)));
    freeCaches();
    return true;
}

bool CChannelDisplayTable::SetCustomTable8(std::int32_t channel, const std::uint8_t* table) {
    const Lock lock(m_lock);
    // Writes the table to both the direct and the custom rows. SetDirectTable8 has checked the
    // channel and the pointer once it succeeds, so the code below uses them untested. It takes
    // m_lock again on the same thread, so the lock has to be re-entrant.
    if (!SetDirectTable8(channel, table) || !ensureRows(m_custom))
        return false;
    std::uint16_t* row = m_custom.data() + static_cast<std::size_t>(channel) * kRow;
    for (std::size_t j = 0; j < kRow; ++j)
        row[j] = static_cast<std::uint16_t>(table[j / 16] * 16);
    freeCaches();
    return true;
}

void CChannelDisplayTable::ApplyCustomTables() {
    const Lock lock(m_lock);
    m_mode = CurveMode::kCustom;
    // Without custom rows there is nothing to copy, and clearing the adjustments leaves custom
    // mode with the identity.
    if (m_custom.empty()) {
        ClearAdjustments();
        return;
    }
    // The source pointer lies inside m_custom. These channels exist already, so the call does not
    // resize the arrays, which would leave the pointer dangling.
    for (std::size_t c = 0; c < channels(); ++c)
        setDirectTable12Locked(static_cast<std::int32_t>(c), m_custom.data() + c * kRow);
}

bool CChannelDisplayTable::HasCustomTables() const {
    const Lock lock(m_lock);
    return !m_custom.empty();
}

bool CChannelDisplayTable::SetPalette(const std::uint8_t* red, const std::uint8_t* green,
                                      const std::uint8_t* blue) {
    const Lock lock(m_lock);
    if (red == nullptr || green == nullptr || blue == nullptr)
        return false;
    // A palette needs exactly three channels, with red, green and blue as channels 0, 1 and 2;
    // settings of further channels are dropped. The mode changes only after all three tables are
    // stored.
    if (!SetChannelCount(3))
        return false;
    const std::uint8_t* tables[3] = {red, green, blue};
    for (std::int32_t c = 0; c < 3; ++c)
        if (!SetCustomTable8(c, tables[c]))
            return false;
    m_mode = CurveMode::kCustom;
    freeCaches();
    return true;
}

bool CChannelDisplayTable::SetPalette16(const std::uint16_t* red, const std::uint16_t* green,
                                        const std::uint16_t* blue) {
    if (red == nullptr || green == nullptr || blue == nullptr)
        return false;
    const std::uint16_t* wide[3] = {red, green, blue};
    // One decision for all three tables: a single entry above 255 marks the palette as 16-bit and
    // the high bytes are used, so 0x8000 becomes 0x80. Otherwise the values are taken as 8-bit,
    // and 200 stays 200.
    bool highBytes = false;
    for (const std::uint16_t* table : wide)
        highBytes = highBytes ||
                    std::any_of(table, table + 256, [](std::uint16_t v) { return (v >> 8) != 0; });
    std::array<std::array<std::uint8_t, 256>, 3> narrow{};
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 256; ++i)
            narrow[c][i] = static_cast<std::uint8_t>(highBytes ? wide[c][i] >> 8 : wide[c][i]);
    return SetPalette(narrow[0].data(), narrow[1].data(), narrow[2].data());
}

bool CChannelDisplayTable::GetPalette(std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
    const Lock lock(m_lock);
    // The result includes brightness and contrast. With fewer than three channels, GetOutputLut
    // adds the missing ones, so this getter can change the channel count.
    return GetOutputLut(0, red, false) && GetOutputLut(1, green, false) &&
           GetOutputLut(2, blue, false);
}

bool CChannelDisplayTable::GetPalette16(std::uint16_t* red, std::uint16_t* green,
                                        std::uint16_t* blue) {
    std::uint16_t* wide[3] = {red, green, blue};
    std::array<std::array<std::uint8_t, 256>, 3> narrow{};
    if (red == nullptr || green == nullptr || blue == nullptr)
        return invalidParameter();
    if (!GetPalette(narrow[0].data(), narrow[1].data(), narrow[2].data()))
        return false;
    // Multiplying by 257 repeats the byte in both halves, so 255 becomes 65535 and 128 becomes
    // 0x8080; SetPalette16 gets the same bytes back from the high halves.
    for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t i = 0; i < 256; ++i)
            wide[c][i] = static_cast<std::uint16_t>(narrow[c][i] * 257);
    return true;
}

// Lets a caller name a channel that does not exist yet; the channels added on the way get default
// settings from SetChannelCount.
bool CChannelDisplayTable::growForChannel(std::int32_t channel) {
    if (channel < m_channels)
        return true;
    // One past the largest index is no count: it would wrap to a negative one and drop every
    // channel.
    if (channel == std::numeric_limits<std::int32_t>::max())
        return invalidParameter();
    return SetChannelCount(channel + 1);
}

bool CChannelDisplayTable::buildTable(std::size_t c, Output output, bool raw, void* dst) const {
    const bool words = output == Output::Words4096;
    const bool bytes256 = output == Output::Bytes256;
    double gain = 1.0;
    double offset = 0.0;
    if (!raw) {
        const double brightness = m_brightness.empty() ? kDefaultBrightness : m_brightness[c];
        const double contrast = m_contrast.empty() ? kDefaultContrast : m_contrast[c];
        gain = ContrastGain(contrast);
        // The second term keeps mid-scale fixed while the gain changes. With contrast 0.75 the
        // gain is 2 and the 8-bit offset -128, so 128 stays 128, 64 becomes 0 and 192 reaches 256,
        // which is capped at 255. Brightness 0.6 adds 51.2 levels, or 819.2 in 12 bits.
        offset = words ? (brightness - 0.5) * 8192.0 + (1.0 - gain) * 2048.0
                       : (brightness - 0.5) * 512.0 + (1.0 - gain) * 128.0;
    }
    // From three knots on, the spline routine fills the whole table and applies gain and offset
    // itself; two knots are handled as a straight line further down.
    if (m_mode == CurveMode::kSpline && !m_knots.empty() && m_knotCount >= 3)
        return ComputeSplineLookupTable(!bytes256, words, dst, m_knotCount, knotsOf(c), gain,
                                        offset);

    const std::int32_t entries = bytes256 ? 256 : 4096;
    const std::int32_t top = words ? 4095 : 255;
    // Stays null unless a row mode is active and its rows exist, and then the curve falls back to
    // the identity.
    const std::uint16_t* rows = nullptr;
    if (m_mode == CurveMode::kDirect && !m_direct.empty())
        rows = m_direct.data() + c * kRow;
    if (m_mode == CurveMode::kCustom && !m_custom.empty())
        rows = m_custom.data() + c * kRow;
    const double gamma = m_gamma.empty() ? kDefaultGamma : m_gamma[c];

    // The curve at input i; the 4096-entry forms read 8-bit curves at i / 16, and the 12-bit
    // output scales 8-bit curve values by 16.
    auto curve = [&](std::int32_t i) -> double {
        const std::int32_t level = bytes256 ? i : i / 16;
        const double scale = words ? 16.0 : 1.0;
        if (rows != nullptr) {
            // The low four bits of a row entry are dropped even for 12-bit output: 0x123 becomes
            // 0x12 and is scaled back to 0x120.
            const auto v = static_cast<std::int32_t>(rows[bytes256 ? 16 * i : i] >> 4);
            return v * scale;
        }
        switch (m_mode) {
        case CurveMode::kRamp:
            if (!m_ramps.empty()) {
                const Ramp& r = m_ramps[c];
                const LookupKnot points[2] = {{r.x0, r.y0}, {r.x1, r.y1}};
                return polylineValue(points, 2, level) * scale;
            }
            break;
        case CurveMode::kPolyline:
            if (!m_knots.empty())
                return polylineValue(knotsOf(c), knotCount(), level) * scale;
            break;
        case CurveMode::kSpline:
            if (!m_knots.empty()) {
                const LookupKnot& a = knotsOf(c)[0];
                const LookupKnot& b = knotsOf(c)[1];
                // Reached only with two knots. The ends stay at x = 0 and 255, so the line spans
                // the full table and only the y values matter.
                const double v = a.y + static_cast<double>(b.y - a.y) * i / (entries - 1);
                return v * scale;
            }
            break;
        case CurveMode::kGamma:
            // Computed from the full input index rather than from i / 16, so 12-bit input keeps
            // its fine steps. With gamma 2, input 128 of 256 gives 64.25, stored as 64.
            return std::pow(static_cast<double>(i) / (entries - 1), gamma) * (words ? 4095 : 255);
        default:
            break;
        }
        // The identity for modes without settings; only the 12-bit to 8-bit table has to scale the
        // input down.
        return bytes256 || words ? i : i / 16;
    };
    for (std::int32_t i = 0; i < entries; ++i) {
        const std::int32_t value = toEntry(offset + gain * curve(i), top);
        if (words)
            static_cast<std::uint16_t*>(dst)[i] = static_cast<std::uint16_t>(value);
        else
            static_cast<std::uint8_t*>(dst)[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

template <class Entry>
const Entry* CChannelDisplayTable::cachedRow(std::vector<Entry>& cache, Output output,
                                             std::size_t channel) {
    // The first request builds the rows of all channels in one go. The pointer returned is good
    // only while the lock is held, since the next setter empties the cache.
    const std::size_t entries = output == Output::Bytes256 ? 256 : kRow;
    if (cache.empty()) {
        try {
            cache.resize(channels() * entries);
        } catch (const std::bad_alloc&) {
            lowMemory();
            return nullptr;
        }
        for (std::size_t c = 0; c < channels(); ++c)
            if (!buildTable(c, output, false, cache.data() + c * entries)) {
                // A partly filled cache would pass for a finished one on the next call, so it is
                // emptied again.
                cache.clear();
                return nullptr;
            }
    }
    return cache.data() + channel * entries;
}

template <class Entry>
bool CChannelDisplayTable::copyOutput(std::int32_t channel, Entry* dst, std::vector<Entry>& cache,
                                      Output output, bool raw) {
    const Lock lock(m_lock);
    if (dst == nullptr)
        return invalidParameter();
    // A negative channel reads channel 0, and one past the end is created first, so asking for a
    // table can raise the channel count. The destination must hold 256 or 4096 entries, depending
    // on the output form.
    channel = std::max(channel, 0);
    if (!growForChannel(channel))
        return false;
    const auto c = static_cast<std::size_t>(channel);
    // The caches hold only tables with brightness and contrast applied, so a raw table is computed
    // directly into the destination.
    if (raw)
        return buildTable(c, output, true, dst);
    const Entry* row = cachedRow(cache, output, c);
    if (row == nullptr)
        return false;
    std::copy_n(row, output == Output::Bytes256 ? 256 : kRow, dst);
    return true;
}

bool CChannelDisplayTable::GetOutputLut(std::int32_t channel, std::uint8_t* dst, bool raw) {
    return copyOutput(channel, dst, m_cache256, Output::Bytes256, raw);
}

bool CChannelDisplayTable::GetOutputLut12(std::int32_t channel, std::uint8_t* dst, bool raw) {
    return copyOutput(channel, dst, m_cache4096, Output::Bytes4096, raw);
}

bool CChannelDisplayTable::GetInputLut12(std::int32_t channel, std::uint16_t* dst) {
    return copyOutput(channel, dst, m_cache12, Output::Words4096, false);
}

std::int32_t CChannelDisplayTable::LookupOutput(std::int32_t channel, std::int32_t value) {
    const Lock lock(m_lock);
    value = std::clamp(value, 0, 255);
    // Unlike the table getters, a single lookup does not create channels: one out of range returns
    // the clamped value unchanged, as does a table that cannot be built. LookupOutput12 follows
    // the same rule.
    if (!inRange(channel))
        return value;
    const auto* row = cachedRow(m_cache256, Output::Bytes256, static_cast<std::size_t>(channel));
    return row == nullptr ? value : row[value];
}

std::int32_t CChannelDisplayTable::LookupOutput12(std::int32_t channel, std::int32_t value) {
    const Lock lock(m_lock);
    value = std::clamp(value, 0, 4095);
    if (!inRange(channel))
        return value;
    const auto* row = cachedRow(m_cache12, Output::Words4096, static_cast<std::size_t>(channel));
    return row == nullptr ? value : row[value];
}

bool CChannelDisplayTable::channelIsIdentity(std::size_t c) const {
    // The tolerance absorbs rounding in stored settings: brightness 0.501 shifts an 8-bit output
    // by only 0.512 of a level.
    if (!m_brightness.empty() && !within(m_brightness[c], 0.499, 0.501))
        return false;
    if (!m_contrast.empty() && !within(m_contrast[c], 0.499, 0.501))
        return false;
    // Only the curve of the current mode counts; an edited curve of another mode does not affect
    // the answer.
    switch (m_mode) {
    case CurveMode::kDirect:
        return m_direct.empty() || isIdentityRow(m_direct.data() + c * kRow);
    case CurveMode::kCustom:
        return m_custom.empty() || isIdentityRow(m_custom.data() + c * kRow);
    case CurveMode::kRamp: {
        if (m_ramps.empty())
            return true;
        const Ramp& r = m_ramps[c];
        return r.x0 == 0 && r.y0 == 0 && r.x1 == 255 && r.y1 == 255;
    }
    case CurveMode::kPolyline:
    case CurveMode::kSpline:
        // Knots on the diagonal describe the identity wherever they sit along it, so they need not
        // be at their default positions.
        return m_knots.empty() || std::all_of(knotsOf(c), knotsOf(c) + knotCount(),
                                              [](const LookupKnot& k) { return k.x == k.y; });
    case CurveMode::kGamma:
        return m_gamma.empty() || within(m_gamma[c], 0.998, 1.002);
    default:
        return true;
    }
}

bool CChannelDisplayTable::IsIdentity(std::int32_t channel) const {
    const Lock lock(m_lock);
    // Channel -1 asks about all channels together and is true when there are none; any other
    // channel out of range gives false.
    if (channel == -1) {
        for (std::size_t c = 0; c < channels(); ++c)
            if (!channelIsIdentity(c))
                return false;
        return true;
    }
    return inRange(channel) && channelIsIdentity(static_cast<std::size_t>(channel));
}

std::int32_t CChannelDisplayTable::GetEditorValue(std::int32_t i) const {
    const Lock lock(m_lock);
    return i >= 0 && i < kEditorValues ? m_editor[static_cast<std::size_t>(i)] : 0;
}

void CChannelDisplayTable::SetEditorValue(std::int32_t i, std::int32_t value) {
    const Lock lock(m_lock);
    // An index out of range is ignored here and reads as 0 in GetEditorValue. No table depends on
    // these values, so the caches are kept.
    if (i >= 0 && i < kEditorValues)
        m_editor[static_cast<std::size_t>(i)] = value;
}

} // namespace ostra
