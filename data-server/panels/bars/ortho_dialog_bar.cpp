// The orthogonal-sections bar's axes and distance.
#include <data-server/panels/bars/ortho_dialog_bar.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace ostra {

namespace {
// Mark starts with state 0, so it is not enabled until OnDistanceMode sees Dist. checked.
constexpr std::array<BarButtonSpec, 3> kOrthoButtons{{
    // Select is a radio group of one: a second click keeps it down.
    {350, 2035, "Select", 6083, ButtonStyle::kRadio, ButtonState::kEnabled},
    {351, 2036, "Dist.", 6085, ButtonStyle::kToggle, ButtonState::kEnabled},
    {352, 2037, "Mark", 6084, ButtonStyle::kPush, 0},
}};
constexpr int kOrthoMargin = 4;
constexpr int kOrthoLabelGap = 12;
constexpr int kOrthoStripGap = 20;

// The left edge is cut to a whole pixel and the right edge is derived from it, so the width stays
// exactly that of `size`. A width of 27 at centre 23.99 gives 10 to 37.
ControlRect OrthoCentredAt(double centre, int top, ControlSize size) {
    const int left = static_cast<int>(centre - size.width / 2.0);
    return {left, top, left + size.width, top + size.height};
}

} // namespace

COrthoDialogBar::COrthoDialogBar() {
    // One row of three, filled column by column.
    AddStrip(kOrthoButtons).SetArrangement({1, 3, true});
}

ControlSize COrthoDialogBar::CalcLayout(int minWidth, int minHeight) {
    const OrthoBarSizes& s = m_sizes;
    const ControlSize title = MeasuredTitleSize();
    const ControlSize strip = MeasuredStripSize(0);
    // Three slider widths take part in the maximum, so each third of `w` holds at least one
    // slider.
    const int w = std::max({title.width, 3 * s.slider.width, strip.width, s.distance.width});
    const int width = std::max(minWidth, w + 2 * kOrthoMargin);
    const int c = std::max(s.slider.width, s.field.width);
    const ControlRect titleRect = OrthoCentredAt(width / 2.0, kOrthoMargin, title);
    const double left = (width - w) / 2;
    // The centres lie at about one sixth, one half and five sixths of `w`. With `w` 120 and no
    // minimum width, `width` is 128 and `left` 4, giving 23.99, 64 and 104.00.
    const std::array<double, 3> centres{left + 0.1666 * w, width / 2.0, left + 0.8333 * w};
    OrthoBarLayout out;
    for (std::size_t i = 0; i < 3; ++i) {
        out.labels[i] = OrthoCentredAt(centres[i], titleRect.bottom + kOrthoLabelGap, s.labels[i]);
        out.sliders[i] =
            OrthoCentredAt(centres[i], out.labels[i].bottom + kOrthoMargin, {c, s.slider.height});
        out.fields[i] =
            OrthoCentredAt(centres[i], out.sliders[i].bottom + kOrthoMargin, {c, s.field.height});
    }
    const int stripLeft = (width - w + 1) / 2;
    const int stripTop = out.fields[2].bottom + kOrthoStripGap;
    ControlRect stripRect{stripLeft, stripTop, stripLeft + w, stripTop + strip.height};
    out.distance = OrthoCentredAt(width / 2.0, stripRect.bottom + kOrthoMargin, s.distance);
    // Spare height goes to the sliders alone: their tops stay, the fields move down and each
    // slider's bottom follows its field. Everything below moves by the same amount, so the bar
    // ends exactly at `minHeight`.
    if (const int surplus = minHeight - (out.distance.bottom + kOrthoMargin); surplus > 0) {
        for (std::size_t i = 0; i < 3; ++i) {
            out.fields[i] = out.fields[i].Offset(0, surplus);
            out.sliders[i].bottom = out.fields[i].top - kOrthoMargin;
        }
        stripRect = stripRect.Offset(0, surplus);
        out.distance = out.distance.Offset(0, surplus);
    }
    m_controls = out;
    const ControlSize size{width, out.distance.bottom + kOrthoMargin};
    StoreLayout({size, titleRect, {stripRect}});
    return size;
}

// Indices 0 to 9 become the range 1 to 10, and a value of 15 left from a longer range drops to 10.
// The inner max keeps the upper limit of the clamp from falling below the lower one, which
// std::clamp does not allow: 0 to -1 gives minimum 1, maximum 0 and value 1.
void COrthoDialogBar::SetRange(Axis& axis, std::int32_t first, std::int32_t last) {
    const Axis before = axis;
    axis.minimum = first + 1;
    axis.maximum = last + 1;
    axis.value = std::clamp(axis.value, axis.minimum, std::max(axis.minimum, axis.maximum));
    if (axis.minimum == before.minimum && axis.maximum == before.maximum &&
        axis.value == before.value)
        return;
    m_changedAxes |= AxisBit(axis);
    NotifyChanged();
}

// Marks the axis as changed but does not notify; the callers do that, which lets SetPoint store
// three values and notify once.
bool COrthoDialogBar::StoreValue(Axis& axis, std::int32_t index) {
    // The 1-based value is formed in 64 bits: the largest index does not wrap.
    const std::int64_t shown = std::int64_t{index} + 1;
    const auto value = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(shown, axis.minimum, std::max(axis.minimum, axis.maximum)));
    if (value == axis.value)
        return false;
    axis.value = value;
    m_changedAxes |= AxisBit(axis);
    return true;
}

void COrthoDialogBar::SetValue(Axis& axis, std::int32_t index) {
    if (StoreValue(axis, index))
        NotifyChanged();
}

void COrthoDialogBar::SetPoint(std::int32_t x, std::int32_t y, std::int32_t z) {
    // All three are stored before the test, because calls placed inside the || would be skipped
    // after the first change.
    const bool changedX = StoreValue(m_x, x);
    const bool changedY = StoreValue(m_y, y);
    const bool changedZ = StoreValue(m_z, z);
    if (changedX || changedY || changedZ)
        NotifyChanged();
}

void COrthoDialogBar::SetDistance(double micrometres) {
    // Both comparisons are false when either side is NaN, so such a call returns here.
    if (!(micrometres < m_distance || micrometres > m_distance))
        return;
    m_distance = micrometres;
    ++m_distanceRedraws;
    NotifyChanged();
}

} // namespace ostra

namespace ostra {

void COrthoDialogBar::OnClicked(std::int32_t id) {
    if (id == OrthoBarButton::kDistance)
        OnDistanceMode();
}

// Mark takes its enabled state from the current check of Dist., so the check must already have
// changed when this runs.
void COrthoDialogBar::OnDistanceMode() {
    (void)EnableButton(OrthoBarButton::kMark, GetCheck(OrthoBarButton::kDistance) != 0);
    NotifyChanged();
}

std::string COrthoDialogBar::DistanceText() const {
    if (IsDistanceMode() == 0)
        return {};
    char text[96];
    // The precision 2 is passed through the asterisk, so 12.346 reads 12.35. A number too long for
    // the buffer is cut off by snprintf, still with its terminator.
    std::snprintf(text, sizeof text, "%s %0.*lf %s", "3D Distance:", 2, m_distance, "\u00b5m");
    return text;
}

} // namespace ostra
