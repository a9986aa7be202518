// CSliceDialogBar: the "Slice" bar: a slider for the time point and one for the plane (z), each
// with a read-only field showing position/maximum. Ranges and positions are 1-based; the bar
// keeps them while its window does not exist and its window applies them on creation. A column
// is laid out while its range is not empty and it is wanted; a single image gives the bar no
// width at all.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <functional>
#include <string>

namespace ostra {

namespace SliceBarControl {
inline constexpr std::int32_t kTimeField = 1296;
inline constexpr std::int32_t kPlaneField = 1297;
inline constexpr std::int32_t kTimeSlider = 1298;
inline constexpr std::int32_t kPlaneSlider = 1299;
} // namespace SliceBarControl

// What the bar's window measured once: the two labels and a slider at its default size.
struct SliceBarSizes {
    ControlSize planeLabel; // "z"
    ControlSize timeLabel;  // "Time"
    ControlSize slider{27, 100};
};

// Where the labels, sliders and fields go; an empty rectangle is hidden.
struct SliceBarLayout {
    ControlRect planeLabel;
    ControlRect timeLabel;
    ControlRect planeSlider;
    ControlRect timeSlider;
    ControlRect planeField;
    ControlRect timeField;
};

class CSliceDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 113;      // "Slice"
    static constexpr std::int32_t kPlaneLabelId = 488; // "z"
    static constexpr std::int32_t kTimeLabelId = 209;  // "Time"
    // From this maximum on a field shows position and maximum on two lines.
    static constexpr std::int32_t kTwoLineMaximum = 1000;

    // One column's values.
    struct Column {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t position = 1;
        bool enabled = true;
        bool wanted = true;
        std::string text = "1/1"; // what the field shows
        // The range is not empty and the column is wanted.
        bool TakesPart() const { return minimum < maximum && wanted; }
    };
    // A line of text in the bar's font, as (width, height).
    using TextMeasure = std::function<ControlSize(const std::string& text)>;

    CSliceDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // The range; the position is raised to the minimum, then lowered to the maximum; the field
    // shows it and the bar lays itself out again.
    void SetTimeRange(std::int32_t minimum, std::int32_t maximum);
    void SetPlaneRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t GetTimeIndex() const { return m_time.position; }
    std::int32_t GetPlaneIndex() const { return m_plane.position; }
    // Stores the position as the slider limits it; `updateText` refreshes the field.
    void SetTimeIndex(std::int32_t value, bool updateText);
    void SetPlaneIndex(std::int32_t value, bool updateText);
    void UpdateTimeText() { UpdateText(m_time); }
    void UpdatePlaneText() { UpdateText(m_plane); }
    // Each lays the bar out again only when its flag changed.
    void SetTimeEnabled(bool on);
    void SetPlaneEnabled(bool on);
    void SetTimeWanted(bool on);
    void SetPlaneWanted(bool on);
    // A slider (kTimeSlider or kPlaneSlider) reports a move (a SliderScrollCode) to the 1-based
    // position: every code but end-of-scroll posts the slider's command; both fields follow.
    void OnVScroll(std::int32_t sliderId, std::int32_t code, std::int32_t position);
    // A user drags a slider to the 1-based position; nothing on a disabled one.
    void MoveTimeSlider(std::int32_t position);
    void MovePlaneSlider(std::int32_t position);

    const Column& Time() const { return m_time; }
    const Column& Plane() const { return m_plane; }
    std::string TimeText() const { return FieldText(m_time); }
    std::string PlaneText() const { return FieldText(m_plane); }
    // "%.0d/%.0d" (position, maximum) below 1000, else the two on separate lines.
    static std::string FieldText(const Column& column);

    // The window's measurements; without a window a text is taken as 7 pixels a character by 13.
    void SetControlSizes(const SliceBarSizes& sizes) { m_sizes = sizes; }
    void SetTextMeasure(TextMeasure measure) { m_measure = std::move(measure); }
    const SliceBarLayout& ControlLayout() const { return m_controls; }
    // The size a field needs for the column's maximum: one line for "max/max" below 1000, else
    // two lines as wide as the maximum.
    ControlSize FieldSize(const Column& column) const;

private:
    void SetRange(Column& column, std::int32_t minimum, std::int32_t maximum);
    void SetIndex(Column& column, std::int32_t value, bool updateText);
    void UpdateText(Column& column);
    void SetFlag(bool& flag, bool on);
    // One column stacked under the title: title, slider, field.
    ControlSize LayOutOneColumn(int minWidth, int minHeight, bool plane);
    ControlSize LayOutTwoColumns(int minWidth, int minHeight);

    Column m_time;
    Column m_plane;
    SliceBarSizes m_sizes;
    TextMeasure m_measure;
    SliceBarLayout m_controls;
};

} // namespace ostra
