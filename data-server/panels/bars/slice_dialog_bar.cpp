// The slice bar's ranges, positions and flags.
#include <data-server/panels/bars/slice_dialog_bar.h>

#include <algorithm>
#include <cstdio>

namespace ostra {

namespace {
constexpr std::int32_t kTwoLineMaximum = 1000;

std::int32_t Limited(const CSliceDialogBar::Column& column, std::int32_t value) {
    return std::min(std::max(value, column.minimum), std::max(column.minimum, column.maximum));
}
} // namespace

std::string CSliceDialogBar::FieldText(const Column& column) {
    char text[48];
    std::snprintf(text, sizeof text,
                  column.maximum < kTwoLineMaximum ? "%.0d/%.0d" : "%.0d\r\n%.0d", column.position,
                  column.maximum);
    return text;
}

void CSliceDialogBar::SetRange(Column& column, std::int32_t minimum, std::int32_t maximum) {
    column.minimum = minimum;
    column.maximum = maximum;
    if (column.position < minimum)
        column.position = minimum;
    if (column.position > maximum)
        column.position = maximum;
    RequestLayout();
}

void CSliceDialogBar::SetTimeRange(std::int32_t minimum, std::int32_t maximum) {
    SetRange(m_time, minimum, maximum);
}

void CSliceDialogBar::SetPlaneRange(std::int32_t minimum, std::int32_t maximum) {
    SetRange(m_plane, minimum, maximum);
}

void CSliceDialogBar::SetTimeIndex(std::int32_t value, bool) {
    m_time.position = Limited(m_time, value);
    NotifyChanged();
}

void CSliceDialogBar::SetPlaneIndex(std::int32_t value, bool) {
    m_plane.position = Limited(m_plane, value);
    NotifyChanged();
}

void CSliceDialogBar::SetFlag(bool& flag, bool on) {
    if (flag == on)
        return;
    flag = on;
    RequestLayout();
}

void CSliceDialogBar::SetTimeEnabled(bool on) {
    SetFlag(m_time.enabled, on);
}
void CSliceDialogBar::SetPlaneEnabled(bool on) {
    SetFlag(m_plane.enabled, on);
}
void CSliceDialogBar::SetTimeWanted(bool on) {
    SetFlag(m_time.wanted, on);
}
void CSliceDialogBar::SetPlaneWanted(bool on) {
    SetFlag(m_plane.wanted, on);
}

void CSliceDialogBar::MoveTimeSlider(std::int32_t position) {
    if (!m_time.enabled)
        return;
    SetTimeIndex(position, true);
    PostCommand(SliceBarControl::kTimeSlider);
}

void CSliceDialogBar::MovePlaneSlider(std::int32_t position) {
    if (!m_plane.enabled)
        return;
    SetPlaneIndex(position, true);
    PostCommand(SliceBarControl::kPlaneSlider);
}

} // namespace ostra
