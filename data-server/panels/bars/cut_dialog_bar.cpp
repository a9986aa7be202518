// The cut bar's values, buttons and orientation picture's inputs.
#include <data-server/panels/bars/cut_dialog_bar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ostra {

namespace {

using namespace CutBarControl;

// Each button in a strip of its own, label only.
constexpr BarButtonSpec kStrips[] = {
    {kXMid, 2044, "Mid", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kYMid, 2044, "Mid", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kZMid, 2044, "Mid", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kPitchZero, 2045, "0", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kYawZero, 2045, "0", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kResetAll, 2043, "Reset All", 0, ButtonStyle::kPush, ButtonState::kEnabled},
    {kTrilinear, 2070, "Trilinear Interpolation", 0, ButtonStyle::kToggle, ButtonState::kEnabled},
};

// Adding 0 makes a negated 0 a plain 0, which the field shows as "0", not "-0".
double Limit(double value, double limit) {
    // std::clamp would hand a NaN back, as comparisons with it are false, so NaN becomes 0 first;
    // an infinity ends at the limit.
    return std::isnan(value) ? 0.0 : std::clamp(value, -limit, limit) + 0.0;
}

constexpr int kCutMargin = 4;
constexpr int kCutLabelGap = 12;
constexpr int kCutColumnGaps = 16;
// Column centres as fractions of the content width: five equal columns, each centred in its own
// fifth.
constexpr std::array<double, 5> kCutColumns{0.1, 0.3, 0.5, 0.7, 0.9};

// The left edge is cut to a whole pixel and the right edge derived from it, so the control keeps
// its exact measured width.
ControlRect CutCentredAt(double centre, int top, ControlSize size) {
    const int left = static_cast<int>(centre - size.width / 2.0);
    return {left, top, left + size.width, top + size.height};
}

ControlRect CutAt(int left, int top, ControlSize size) {
    return {left, top, left + size.width, top + size.height};
}

} // namespace

// Works downward from the title, each row placed from the bottom of the one above, then spreads
// any spare height. It reads the sizes given to SetControlSizes and the measured title and strips,
// so those must be current before the call.
ControlSize CCutDialogBar::CalcLayout(int minWidth, int minHeight) {
    const CutBarSizes& s = m_sizes;
    // The five value buttons share one cell, at least as large as a field and as the largest of
    // their strips, so they line up whatever their captions measure.
    ControlSize cell = s.field;
    for (int i = 0; i < 5; ++i) {
        const ControlSize strip = MeasuredStripSize(i);
        cell = {std::max(cell.width, strip.width), std::max(cell.height, strip.height)};
    }
    int labelWidth = 0;
    for (const ControlSize& label : s.labels)
        labelWidth = std::max(labelWidth, label.width);
    const ControlSize title = MeasuredTitleSize();
    // Content width without margins. Anything repeated per column counts five times, so the widest
    // column item sets the width of all; with sliders 27 wide that term is 5 * 27 + 16 = 151.
    const int w = std::max({s.orientation.width, title.width, 5 * s.slider.width + kCutColumnGaps,
                            5 * s.field.width + kCutColumnGaps,
                            5 * std::max(labelWidth, cell.width) + kCutColumnGaps, 5 * cell.width});
    // A larger minWidth widens only the bar; the content keeps its width w and is centred in it.
    const int width = std::max(minWidth, w + 2 * kCutMargin);
    const ControlRect titleRect = CutCentredAt(width / 2.0, kCutMargin, title);
    const int left = (width - w) / 2;
    CutBarLayout out;
    std::vector<ControlRect> strips(7);
    for (std::size_t i = 0; i < 5; ++i) {
        // With w = 151 and left = 4 the first centre is 19.1, so a slider 27 wide runs from 5 to
        // 32.
        const double centre = left + kCutColumns[i] * w;
        out.labels[i] = CutCentredAt(centre, titleRect.bottom + kCutLabelGap, s.labels[i]);
        // Rows hang from column 0's rectangles, so tops agree across columns even if label heights
        // differ; column 0 must therefore be placed first.
        out.sliders[i] = CutCentredAt(centre, out.labels[0].bottom + kCutMargin, s.slider);
        out.fields[i] = CutCentredAt(centre, out.sliders[0].bottom + kCutMargin, s.field);
        strips[i] = CutAt(out.fields[i].left + 1, out.fields[0].bottom + kCutMargin, cell);
    }
    const int wideHeight = MeasuredStripSize(kTrilinearStrip).height;
    // Reset All and Trilinear span from the first value button's left edge to the last one's right
    // edge.
    const ControlSize wide{strips[4].right - strips[0].left, wideHeight};
    strips[kResetAllStrip] = CutAt(strips[0].left, strips[4].bottom + kCutMargin, wide);
    strips[kTrilinearStrip] =
        CutAt(strips[0].left, strips[kResetAllStrip].bottom + kCutMargin, wide);
    out.orientation =
        CutAt(left, strips[kTrilinearStrip].bottom + kCutMargin, {w, s.orientation.height});
    // Spare height goes to the sliders alone: their tops stay, while everything below moves down
    // by the surplus. Without a surplus the natural height stands, even if it exceeds minHeight.
    if (const int surplus = minHeight - (out.orientation.bottom + kCutMargin); surplus > 0) {
        for (std::size_t i = 0; i < 5; ++i) {
            // The field moves first because the slider's new bottom is taken from it.
            out.fields[i] = out.fields[i].Offset(0, surplus);
            out.sliders[i].bottom = out.fields[i].top - kCutMargin;
        }
        for (ControlRect& strip : strips)
            strip = strip.Offset(0, surplus);
        out.orientation = out.orientation.Offset(0, surplus);
    }
    m_controls = out;
    const ControlSize size{width, out.orientation.bottom + kCutMargin};
    // The strips are moved from here, so nothing after this may read them.
    StoreLayout({size, titleRect, std::move(strips)});
    return size;
}

// The binding has already written the variable, bypassing the limits; passing it through the
// setter clamps it, refreshes the picture and notifies. Either angle field renews both angles.
bool CCutDialogBar::OnBoundValueChanged(std::int32_t fieldId) {
    switch (fieldId) {
    case kXField:
        SetValue(m_x, m_x.value);
        return true;
    case kYField:
        SetValue(m_y, m_y.value);
        return true;
    case kZField:
        SetValue(m_z, m_z.value);
        return true;
    case kPitchField:
    case kYawField:
        // The shown angle is the format's negated.
        SetPitch(-m_pitch);
        SetYaw(-m_yaw);
        return true;
    default:
        return false;
    }
}

// The order of kStrips gives the strip indices CalcLayout relies on: value buttons 0 to 4, then
// kResetAllStrip and kTrilinearStrip.
CCutDialogBar::CCutDialogBar() {
    for (const BarButtonSpec& spec : kStrips)
        AddStrip(std::span(&spec, 1));
}

void CCutDialogBar::SetScales(double x, double y, double z) {
    m_x.scale = x;
    m_y.scale = y;
    m_z.scale = z;
    UpdateOrientation();
}

void CCutDialogBar::SetRange(Axis& axis, std::int32_t first, std::int32_t last) {
    axis.minimum = first + 1;
    axis.maximum = last + 1;
    // An empty range such as first 0, last -1 gives minimum 1 and maximum 0; raising the upper
    // bound to the minimum keeps std::clamp's bounds in order and the value becomes 1.
    axis.value = std::clamp(axis.value, axis.minimum, std::max(axis.minimum, axis.maximum));
    UpdateOrientation();
    NotifyChanged();
}

// Takes oneBased by value, so a caller may pass the axis's own value. Listeners are notified even
// if nothing changed.
void CCutDialogBar::SetValue(Axis& axis, std::int32_t oneBased) {
    axis.value = std::clamp(oneBased, axis.minimum, std::max(axis.minimum, axis.maximum));
    UpdateOrientation();
    NotifyChanged();
}

void CCutDialogBar::SetX(std::int32_t index) {
    SetValue(m_x, index + 1);
}

void CCutDialogBar::SetY(std::int32_t index) {
    SetValue(m_y, index + 1);
}

void CCutDialogBar::SetZ(std::int32_t index) {
    SetValue(m_z, index + 1);
}

void CCutDialogBar::SetPitch(double angle) {
    // Negated before limiting: an angle of 30 is stored as -30, and 120 ends at -90.
    m_pitch = Limit(-angle, kPitchLimit);
    UpdateOrientation();
    NotifyChanged();
}

void CCutDialogBar::SetYaw(double angle) {
    m_yaw = Limit(-angle, kYawLimit);
    UpdateOrientation();
    NotifyChanged();
}

void CCutDialogBar::UpdateOrientation() {
    auto scaled = [](double v, double scale) { return static_cast<float>(v * scale); };
    Orientation& o = m_orientation;
    o.x = scaled(m_x.value, m_x.scale);
    o.y = scaled(m_y.value, m_y.scale);
    // z counts downward in the picture.
    o.z = scaled(std::int64_t{m_z.maximum} + m_z.minimum - m_z.value - 1, m_z.scale);
    o.xFirst = scaled(m_x.minimum, m_x.scale);
    o.xLast = scaled(m_x.maximum, m_x.scale);
    o.yFirst = scaled(m_y.minimum, m_y.scale);
    o.yLast = scaled(m_y.maximum, m_y.scale);
    o.zFirst = scaled(m_z.minimum, m_z.scale);
    o.zLast = scaled(m_z.maximum, m_z.scale);
    // Undoes the negation of SetPitch and SetYaw, so the picture gets the format's sign.
    o.pitch = -m_pitch;
    o.yaw = -m_yaw;
}

bool CCutDialogBar::ChangeValue(std::int32_t controlId, double value) {
    // Clamped before the cast, since converting a double outside the integer's range is undefined.
    // Fractions are cut toward zero, and SetValue then applies the axis range.
    const auto whole = [](double v) {
        return std::isnan(v) ? 0 : static_cast<std::int32_t>(std::clamp(v, -2.0e9, 2.0e9));
    };
    switch (controlId) {
    case kXSlider:
    case kXField:
        SetValue(m_x, whole(value));
        break;
    case kYSlider:
    case kYField:
        SetValue(m_y, whole(value));
        break;
    case kZSlider:
    case kZField:
        SetValue(m_z, whole(value));
        break;
    case kPitchSlider:
    case kPitchField:
        // The value is the shown angle and SetPitch negates its argument, so a shown 20 is passed
        // as -20 and stored as 20.
        SetPitch(-value);
        break;
    case kYawSlider:
    case kYawField:
        SetYaw(-value);
        break;
    default:
        return false;
    }
    // Posted after the value is set, under the id of the slider or field that changed; the Mid and
    // 0 buttons post the field's id instead.
    PostCommand(controlId);
    return true;
}

// A centre of 1 sits at position 0, and a shown pitch of 30 at -30; SliderValue is the exact
// inverse, so the two must change together.
double CCutDialogBar::SliderPosition(std::int32_t sliderId, double value) {
    return sliderId == kPitchSlider || sliderId == kYawSlider ? -value : value - 1;
}

double CCutDialogBar::SliderValue(std::int32_t sliderId, double position) {
    return sliderId == kPitchSlider || sliderId == kYawSlider ? -position : position + 1;
}

void CCutDialogBar::SetMiddle(Axis& axis, void (CCutDialogBar::*setter)(std::int32_t),
                              std::int32_t field) {
    // Summed in 64 bits so large bounds cannot overflow. A range of 1 to 10 gives 5; the setter
    // takes the 0-based 4 and adds the 1 back.
    const auto middle = static_cast<std::int32_t>((std::int64_t{axis.minimum} + axis.maximum) / 2);
    (this->*setter)(middle - 1);
    PostCommand(field);
}

bool CCutDialogBar::OnButton(std::int32_t id) {
    switch (id) {
    case kXMid:
        SetMiddle(m_x, &CCutDialogBar::SetX, kXField);
        return true;
    case kYMid:
        SetMiddle(m_y, &CCutDialogBar::SetY, kYField);
        return true;
    case kZMid:
        SetMiddle(m_z, &CCutDialogBar::SetZ, kZField);
        return true;
    case kPitchZero:
        SetPitch(0.0);
        PostCommand(kPitchField);
        return true;
    case kYawZero:
        SetYaw(0.0);
        PostCommand(kYawField);
        return true;
    case kResetAll:
        // Runs each button's own branch, so five field commands are posted; the trilinear toggle
        // is left as it is.
        for (const std::int32_t button : {kXMid, kYMid, kZMid, kPitchZero, kYawZero})
            (void)OnButton(button);
        return true;
    default:
        return false;
    }
}

} // namespace ostra
