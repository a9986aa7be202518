// CSliceDialogBar: the "Slice" bar: a slider for the time point and one for the plane, each with
// a field showing position/maximum. Ranges and positions are 1-based; the bar keeps them while
// its window does not exist. A column is laid out while its range is not empty and it is wanted.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <string>

namespace ostra {

namespace SliceBarControl {
inline constexpr std::int32_t kTimeField = 1296;
inline constexpr std::int32_t kPlaneField = 1297;
inline constexpr std::int32_t kTimeSlider = 1298;
inline constexpr std::int32_t kPlaneSlider = 1299;
} // namespace SliceBarControl

class CSliceDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 113; // "Slice"

    // One column's values.
    struct Column {
        std::int32_t minimum = 1;
        std::int32_t maximum = 1;
        std::int32_t position = 1;
        bool enabled = true;
        bool wanted = true;
        // The range is not empty and the column is wanted.
        bool TakesPart() const { return minimum < maximum && wanted; }
    };

    // The range; the position is raised to the minimum, then lowered to the maximum.
    void SetTimeRange(std::int32_t minimum, std::int32_t maximum);
    void SetPlaneRange(std::int32_t minimum, std::int32_t maximum);
    std::int32_t GetTimeIndex() const { return m_time.position; }
    std::int32_t GetPlaneIndex() const { return m_plane.position; }
    // Stores the position as the slider limits it; `updateText` refreshes the field.
    void SetTimeIndex(std::int32_t value, bool updateText);
    void SetPlaneIndex(std::int32_t value, bool updateText);
    // Each lays the bar out again only when its flag changed.
    void SetTimeEnabled(bool on);
    void SetPlaneEnabled(bool on);
    void SetTimeWanted(bool on);
    void SetPlaneWanted(bool on);
    // A user drags a slider to the 1-based position: its command goes to the frame.
    void MoveTimeSlider(std::int32_t position);
    void MovePlaneSlider(std::int32_t position);

    const Column& Time() const { return m_time; }
    const Column& Plane() const { return m_plane; }
    std::string TimeText() const { return FieldText(m_time); }
    std::string PlaneText() const { return FieldText(m_plane); }
    // "%.0d/%.0d" (position, maximum) below 1000, else the two on separate lines.
    static std::string FieldText(const Column& column);

private:
    void SetRange(Column& column, std::int32_t minimum, std::int32_t maximum);
    void SetFlag(bool& flag, bool on);

    Column m_time;
    Column m_plane;
};

} // namespace ostra
