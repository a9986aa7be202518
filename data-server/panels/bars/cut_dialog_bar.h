// CCutDialogBar: the bar of the cut display: the cut's centre (x, y, z; 0-based in, 1-based
// shown, each with a voxel size as its scale), the pitch and yaw angles (the bar shows each
// angle negated), the "Mid", "0" and "Reset All" buttons and trilinear interpolation, and what
// its orientation picture of the plane in the stack is given.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <array>

namespace ostra {

namespace CutBarControl {
inline constexpr std::int32_t kXSlider = 1174;
inline constexpr std::int32_t kYSlider = 1175;
inline constexpr std::int32_t kZSlider = 1176;
inline constexpr std::int32_t kXField = 1177;
inline constexpr std::int32_t kYField = 1178;
inline constexpr std::int32_t kZField = 1179;
inline constexpr std::int32_t kPitchSlider = 1180;
inline constexpr std::int32_t kYawSlider = 1181;
inline constexpr std::int32_t kPitchField = 1182;
inline constexpr std::int32_t kYawField = 1183;
inline constexpr std::int32_t kResetAll = 1185;
inline constexpr std::int32_t kYawZero = 1186;
inline constexpr std::int32_t kPitchZero = 1187;
inline constexpr std::int32_t kZMid = 1188;
inline constexpr std::int32_t kYMid = 1189;
inline constexpr std::int32_t kXMid = 1190;
inline constexpr std::int32_t kTrilinear = 1258;
} // namespace CutBarControl

// What the window measured besides title and strips: the upright slider, a field for "10000",
// the five labels (X, Y, Z, Pitch, Yaw) and the orientation window.
struct CutBarSizes {
    ControlSize slider{27, 100};
    ControlSize field;
    std::array<ControlSize, 5> labels;
    ControlSize orientation{130, 120};
};
// Where the labels, sliders and fields of x, y, z, pitch and yaw and the orientation window go;
// the strips' rectangles are the bar's StripRect.
struct CutBarLayout {
    std::array<ControlRect, 5> labels;
    std::array<ControlRect, 5> sliders;
    std::array<ControlRect, 5> fields;
    ControlRect orientation;
};

class CCutDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 165; // "Cut"
    static constexpr double kPitchLimit = 90.0;
    static constexpr double kYawLimit = 180.0;

    // One axis of the centre: 1-based range and value as the fields show them, and the voxel
    // size that scales it in the orientation picture.
    struct Axis {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t value = 1;
        double scale = 1.0;
    };
    // What the orientation picture is given: the centre and the axis ranges in scaled units (z
    // counts downward in the picture) and the two angles as the format holds them.
    struct Orientation {
        float x = 0.0F;
        float y = 0.0F;
        float z = 0.0F;
        float xFirst = 0.0F, xLast = 0.0F;
        float yFirst = 0.0F, yLast = 0.0F;
        float zFirst = 0.0F, zLast = 0.0F;
        double pitch = 0.0;
        double yaw = 0.0;
    };

    // The controls of a column, in the order X, Y, Z, Pitch, Yaw; each label's string id is its
    // slider's id.
    static constexpr std::array<std::int32_t, 5> kSliders{
        CutBarControl::kXSlider, CutBarControl::kYSlider, CutBarControl::kZSlider,
        CutBarControl::kPitchSlider, CutBarControl::kYawSlider};
    static constexpr std::array<std::int32_t, 5> kFields{
        CutBarControl::kXField, CutBarControl::kYField, CutBarControl::kZField,
        CutBarControl::kPitchField, CutBarControl::kYawField};
    // The strips: the five value buttons under the columns, Reset All and Trilinear.
    static constexpr int kResetAllStrip = 5;
    static constexpr int kTrilinearStrip = 6;

    CCutDialogBar();
    std::int32_t TitleId() const override { return kTitleId; }
    // Five columns of label, slider, field and value button under the title, Reset All and
    // Trilinear across them and the orientation window at the foot; a taller bar stretches the
    // sliders.
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void SetControlSizes(const CutBarSizes& sizes) { m_sizes = sizes; }
    const CutBarLayout& ControlLayout() const { return m_controls; }
    // The bound variables of the window's bindings: the 1-based centre and the shown angles.
    std::int32_t* CentreVariable(int axis) {
        return axis == 0 ? &m_x.value : (axis == 1 ? &m_y.value : &m_z.value);
    }
    double* PitchVariable() { return &m_pitch; }
    double* YawVariable() { return &m_yaw; }
    // A binding stored a new value in the field's variable: the orientation picture follows.
    // False for an id that is no field of the bar.
    bool OnBoundValueChanged(std::int32_t fieldId);

    // The voxel sizes, set before the ranges.
    void SetScales(double x, double y, double z);
    // first, last: 0-based indices.
    void SetXRange(std::int32_t first, std::int32_t last) { SetRange(m_x, first, last); }
    void SetYRange(std::int32_t first, std::int32_t last) { SetRange(m_y, first, last); }
    void SetZRange(std::int32_t first, std::int32_t last) { SetRange(m_z, first, last); }
    // index: 0-based.
    void SetX(std::int32_t index);
    void SetY(std::int32_t index);
    void SetZ(std::int32_t index);
    // The format's angle: the bar keeps and shows it negated.
    void SetPitch(double angle);
    void SetYaw(double angle);
    const Axis& X() const { return m_x; }
    const Axis& Y() const { return m_y; }
    const Axis& Z() const { return m_z; }
    // The bound values as the fields show them.
    double GetPitch() const { return m_pitch; }
    double GetYaw() const { return m_yaw; }
    int IsTrilinear() const { return IsChecked(CutBarControl::kTrilinear); }
    const Orientation& GetOrientation() const { return m_orientation; }

    // A user changed a bound value (slider or field, 1-based centre or shown angle): it is limited
    // to its range, the orientation picture follows, and the control's command goes to the frame.
    // False for an id that is not a bound control.
    bool ChangeValue(std::int32_t controlId, double value);
    // The slider position of a value and back: centres 0-based, angles negated.
    static double SliderPosition(std::int32_t sliderId, double value);
    static double SliderValue(std::int32_t sliderId, double position);
    // The bar's own handling of Mid, 0 and Reset All: the value is set and its field's command
    // posted. False for another id.
    bool OnButton(std::int32_t id);

private:
    void SetRange(Axis& axis, std::int32_t first, std::int32_t last);
    void SetValue(Axis& axis, std::int32_t oneBased);
    void SetMiddle(Axis& axis, void (CCutDialogBar::*setter)(std::int32_t), std::int32_t field);
    void UpdateOrientation();

    Axis m_x;
    Axis m_y;
    Axis m_z;
    double m_pitch = 0.0;
    double m_yaw = 0.0;
    Orientation m_orientation;
    CutBarSizes m_sizes;
    CutBarLayout m_controls;
};

} // namespace ostra
