// COrthoDialogBar: the bar of the orthogonal-sections display: x, y and z positions with their
// ranges (0-based in, 1-based shown), the point-selection button, the distance mode and the
// distance read-out in micrometres.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <array>
#include <string>
#include <utility>

namespace ostra {

namespace OrthoBarButton {
inline constexpr std::int32_t kSelect = 350;
inline constexpr std::int32_t kDistance = 351;
inline constexpr std::int32_t kMark = 352;
} // namespace OrthoBarButton

// The sliders and fields of x, y and z; each label's string id is its slider's id.
namespace OrthoBarControl {
inline constexpr std::int32_t kXSlider = 1168;
inline constexpr std::int32_t kYSlider = 1169;
inline constexpr std::int32_t kZSlider = 1170;
inline constexpr std::int32_t kXField = 1171;
inline constexpr std::int32_t kYField = 1172;
inline constexpr std::int32_t kZField = 1173;
} // namespace OrthoBarControl

// What the window measured besides title and strip: the upright slider, a field for "10000",
// the three labels and the widest distance read-out.
struct OrthoBarSizes {
    ControlSize slider{27, 100};
    ControlSize field;
    std::array<ControlSize, 3> labels;
    ControlSize distance;
};
// Where the labels, sliders and fields of x, y, z and the distance read-out go.
struct OrthoBarLayout {
    std::array<ControlRect, 3> labels;
    std::array<ControlRect, 3> sliders;
    std::array<ControlRect, 3> fields;
    ControlRect distance;
};

class COrthoDialogBar final : public CDialogBarWithPipes {
public:
    // One axis: 1-based range and value, as the fields show them.
    struct Axis {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t value = 1;
    };

    static constexpr std::int32_t kTitleId = 162;         // "Orthogonal Sections"
    static constexpr std::int32_t kDistanceLabelId = 163; // "3D Distance:"
    static constexpr std::int32_t kDistanceUnitId = 164;  // "µm"

    COrthoDialogBar();
    std::int32_t TitleId() const override { return kTitleId; }
    // Three columns of label, slider and field under the title, the strip 20 pixels below them
    // and the read-out under the strip; a taller bar stretches the sliders.
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void SetControlSizes(const OrthoBarSizes& sizes) { m_sizes = sizes; }
    const OrthoBarLayout& ControlLayout() const { return m_controls; }
    // The bound values of x, y and z (1-based) for the window's bindings.
    std::int32_t* ValueVariable(int axis) { return &AxisAt(axis).value; }
    // Dist. (351): Mark follows it and the read-out is drawn or removed.
    void OnClicked(std::int32_t id) override;
    void OnDistanceMode();
    // The distance read-out as drawn while Dist. is checked ("3D Distance: 12.34 µm"); empty
    // otherwise.
    std::string DistanceText() const;

    // first, last: 0-based indices.
    void SetXRange(std::int32_t first, std::int32_t last) { SetRange(m_x, first, last); }
    void SetYRange(std::int32_t first, std::int32_t last) { SetRange(m_y, first, last); }
    void SetZRange(std::int32_t first, std::int32_t last) { SetRange(m_z, first, last); }
    // Each setter tells the window only when it changes what the bar shows.
    void SetX(std::int32_t index) { SetValue(m_x, index); }
    void SetY(std::int32_t index) { SetValue(m_y, index); }
    void SetZ(std::int32_t index) { SetValue(m_z, index); }
    // The three positions of a point at once (0-based): the window hears of it once.
    void SetPoint(std::int32_t x, std::int32_t y, std::int32_t z);
    const Axis& X() const { return m_x; }
    const Axis& Y() const { return m_y; }
    const Axis& Z() const { return m_z; }
    // The point-selection button (350).
    int SetMouseSelection(bool on) { return SetCheck(OrthoBarButton::kSelect, on); }
    int IsMouseSelection() const { return IsChecked(OrthoBarButton::kSelect); }
    int IsDistanceMode() const { return IsChecked(OrthoBarButton::kDistance); }
    // Stored and redrawn only when it differs (a NaN never counts as a change).
    void SetDistance(double micrometres);
    double GetDistance() const { return m_distance; }
    int DistanceRedraws() const { return m_distanceRedraws; }
    // The axes (bit 0 x, 1 y, 2 z) whose value or range changed since the window last took them:
    // only their fields and sliders are shown again.
    unsigned TakeChangedAxes() { return std::exchange(m_changedAxes, 0U); }

private:
    void SetRange(Axis& axis, std::int32_t first, std::int32_t last);
    void SetValue(Axis& axis, std::int32_t index);
    // Stores the value limited to the axis's range; true when it changed.
    bool StoreValue(Axis& axis, std::int32_t index);
    unsigned AxisBit(const Axis& axis) const {
        return &axis == &m_x ? 1U : (&axis == &m_y ? 2U : 4U);
    }
    Axis& AxisAt(int axis) { return axis == 0 ? m_x : (axis == 1 ? m_y : m_z); }

    OrthoBarSizes m_sizes;
    OrthoBarLayout m_controls;

    Axis m_x;
    Axis m_y;
    Axis m_z;
    double m_distance = 0.0;
    int m_distanceRedraws = 0;
    unsigned m_changedAxes = 0;
};

} // namespace ostra
