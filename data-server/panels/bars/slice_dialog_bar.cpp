// The slice bar's ranges, positions, flags, texts and layout.
#include <data-server/panels/bars/slice_dialog_bar.h>

#include <data-server/panels/bars/slider_scroll_codes.h>

#include <algorithm>
#include <cstdio>

namespace ostra {

namespace {

// Keeps a time and a plane column, each with a range, a position, flags and a field text, and lays
// out the columns that take part. Range and flag changes ask for a new layout, because they can
// alter field sizes or the columns shown; position changes only notify. Slider movements go
// through OnVScroll, which also posts the slider's id as a command. FieldText and FieldSize switch
// to two lines at the same limit, so the space measured fits the text drawn.
constexpr int kSliceMargin = 4;
constexpr int kFieldPadding = 8; // the sunken edge and the text's room inside it
constexpr int kSideMarginsTwoColumns = 12;
constexpr int kGuessedCharacterWidth = 7;
constexpr int kGuessedTextHeight = 13;

// The upper bound is never taken below the minimum, so an inverted range yields the minimum: with
// minimum 5 and maximum 2, both 9 and 1 become 5.
std::int32_t Limited(const CSliceDialogBar::Column& column, std::int32_t value) {
    return std::min(std::max(value, column.minimum), std::max(column.minimum, column.maximum));
}

ControlRect SliceAt(int x, int y, ControlSize size) {
    return ControlRect::FromSize({x, y}, size);
}

ControlRect CentredIn(int left, int width, int top, ControlSize size) {
    return SliceAt(left + (width - size.width) / 2, top, size);
}

} // namespace

// Gives m_measure a working default, since FieldSize calls it without a test. The guess for "3/10"
// is 4 * 7 = 28 wide and 13 high.
CSliceDialogBar::CSliceDialogBar() {
    m_measure = [](const std::string& text) {
        return ControlSize{int(text.size()) * kGuessedCharacterWidth, kGuessedTextHeight};
    };
}

// A precision of 0 prints no digits for the value zero: position 3 of 10 gives "3/10" on one line,
// position 0 gives "/10".
std::string CSliceDialogBar::FieldText(const Column& column) {
    char text[48];
    std::snprintf(text, sizeof text,
                  column.maximum < kTwoLineMaximum ? "%.0d/%.0d" : "%.0d\r\n%.0d", column.position,
                  column.maximum);
    return text;
}

void CSliceDialogBar::UpdateText(Column& column) {
    column.text = FieldText(column);
    NotifyChanged();
}

// The position is brought into the new range before the text is made from it: position 12 in a
// range of 1 to 8 becomes 8. A new layout is needed because the field's size depends on the
// maximum.
void CSliceDialogBar::SetRange(Column& column, std::int32_t minimum, std::int32_t maximum) {
    column.minimum = minimum;
    column.maximum = maximum;
    if (column.position < minimum)
        column.position = minimum;
    if (column.position > maximum)
        column.position = maximum;
    column.text = FieldText(column);
    RequestLayout();
}

void CSliceDialogBar::SetTimeRange(std::int32_t minimum, std::int32_t maximum) {
    SetRange(m_time, minimum, maximum);
}

void CSliceDialogBar::SetPlaneRange(std::int32_t minimum, std::int32_t maximum) {
    SetRange(m_plane, minimum, maximum);
}

// With updateText false the position moves and the text keeps its old value until something
// rebuilds it, such as the next OnVScroll.
void CSliceDialogBar::SetIndex(Column& column, std::int32_t value, bool updateText) {
    column.position = Limited(column, value);
    if (updateText)
        column.text = FieldText(column);
    NotifyChanged();
}

void CSliceDialogBar::SetTimeIndex(std::int32_t value, bool updateText) {
    SetIndex(m_time, value, updateText);
}

void CSliceDialogBar::SetPlaneIndex(std::int32_t value, bool updateText) {
    SetIndex(m_plane, value, updateText);
}

// Setting a flag to the value it already has returns early and so asks for no new layout.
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

// Ignores ids other than the two sliders'. The limited position is stored before the command is
// posted, so a handler finds the new value.
void CSliceDialogBar::OnVScroll(std::int32_t sliderId, std::int32_t code, std::int32_t position) {
    if (sliderId != SliceBarControl::kTimeSlider && sliderId != SliceBarControl::kPlaneSlider)
        return;
    Column& column = sliderId == SliceBarControl::kTimeSlider ? m_time : m_plane;
    column.position = Limited(column, position);
    // The end of a scroll still updates position and text, but posts no command.
    if (code != SliderScrollCode::kEndScroll)
        PostCommand(sliderId);
    // Both texts are rebuilt, which also refreshes one that SetIndex left unchanged.
    m_time.text = FieldText(m_time);
    m_plane.text = FieldText(m_plane);
    NotifyChanged();
}

// Acts like a thumb being dragged, so the command is posted as for a user's movement. A disabled
// column ignores the call.
void CSliceDialogBar::MoveTimeSlider(std::int32_t position) {
    if (m_time.enabled)
        OnVScroll(SliceBarControl::kTimeSlider, SliderScrollCode::kThumbTrack, position);
}

void CSliceDialogBar::MovePlaneSlider(std::int32_t position) {
    if (m_plane.enabled)
        OnVScroll(SliceBarControl::kPlaneSlider, SliderScrollCode::kThumbTrack, position);
}

// Measures with the maximum in place of the position, so the field keeps its size while the slider
// moves. With the default measure a two-line field is 13 * 2 + 8 - 4 = 30 high.
ControlSize CSliceDialogBar::FieldSize(const Column& column) const {
    char text[48];
    if (column.maximum >= kTwoLineMaximum) {
        std::snprintf(text, sizeof text, "%ld", long(column.maximum));
        const ControlSize line = m_measure(text);
        return {line.width + kFieldPadding, line.height * 2 + kFieldPadding - kSliceMargin};
    }
    std::snprintf(text, sizeof text, "%.0ld/%.0ld", long(column.maximum), long(column.maximum));
    const ControlSize line = m_measure(text);
    return {line.width + kFieldPadding, line.height + kFieldPadding};
}

ControlSize CSliceDialogBar::CalcLayout(int minWidth, int minHeight) {
    // Clears old rectangles first, so a column that is not laid out this time keeps none.
    m_controls = {};
    const bool planeTakesPart = m_plane.TakesPart();
    const bool timeTakesPart = m_time.TakesPart();
    // When both columns are wanted but neither range has room to move, for example 1 to 1 twice,
    // the bar takes no width at all.
    if (m_time.minimum >= m_time.maximum && m_plane.minimum >= m_plane.maximum && m_time.wanted &&
        m_plane.wanted) {
        StoreLayout({{0, minHeight}, {}, {}});
        return {0, minHeight};
    }
    if (planeTakesPart && timeTakesPart)
        return LayOutTwoColumns(minWidth, minHeight);
    return LayOutOneColumn(minWidth, minHeight, planeTakesPart);
}

ControlSize CSliceDialogBar::LayOutTwoColumns(int minWidth, int minHeight) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize planeField = FieldSize(m_plane);
    const ControlSize timeField = FieldSize(m_time);
    int x = std::max({m_sizes.planeLabel.width, m_sizes.timeLabel.width, m_sizes.slider.width,
                      planeField.width, timeField.width});
    // Widens the columns until the pair covers the title, rounding up: a title of 101 gives x =
    // 51, and 2 * 51 = 102.
    if (2 * x < title.width)
        x = (title.width + 1) / 2;
    // The 12 is three margins of 4: left, between the columns and right. With x = 51 the width is
    // 114 and the title starts at (114 - 106) / 2 = 4.
    const int width = std::max(minWidth, 2 * x + kSideMarginsTwoColumns);
    const ControlRect titleRect =
        SliceAt((width - (2 * x + kSliceMargin)) / 2, kSliceMargin, {2 * x + 4, title.height});
    const int labelHeight = std::max(m_sizes.planeLabel.height, m_sizes.timeLabel.height);
    // Both fields share the larger size so that their edges line up.
    const ControlSize field{std::max(planeField.width, timeField.width),
                            std::max(planeField.height, timeField.height)};
    SliceBarLayout& c = m_controls;
    c.planeLabel = SliceAt(titleRect.left, titleRect.bottom + kSliceMargin, {x, labelHeight});
    c.timeLabel = SliceAt(c.planeLabel.right + kSliceMargin, c.planeLabel.top, {x, labelHeight});
    c.planeSlider =
        CentredIn(c.planeLabel.left, x, c.planeLabel.bottom + kSliceMargin, m_sizes.slider);
    c.timeSlider =
        CentredIn(c.timeLabel.left, x, c.timeLabel.bottom + kSliceMargin, m_sizes.slider);
    c.planeField = CentredIn(c.planeLabel.left, x, c.planeSlider.bottom + kSliceMargin, field);
    // The plane slider's bottom serves here too, because both sliders have the same top and size.
    c.timeField = CentredIn(c.timeLabel.left, x, c.planeSlider.bottom + kSliceMargin, field);
    // Spare height goes into the sliders: the fields move to the foot and the sliders stretch down
    // to them. With minHeight 300 and a field height of 21, the fields start at 275, the sliders
    // end at 271 and the bar is exactly 300 high.
    if (c.planeField.bottom + kSliceMargin < minHeight) {
        const int top = minHeight - kSliceMargin - field.height;
        c.planeField = c.planeField.Offset(0, top - c.planeField.top);
        c.timeField = c.timeField.Offset(0, top - c.timeField.top);
        c.planeSlider.bottom = top - kSliceMargin;
        c.timeSlider.bottom = top - kSliceMargin;
    }
    const ControlSize size{width, c.planeField.bottom + kSliceMargin};
    StoreLayout({size, titleRect, {}});
    return size;
}

// Lays out the plane column when `plane` is set, otherwise the time column; the other one keeps
// the empty rectangles from CalcLayout.
ControlSize CSliceDialogBar::LayOutOneColumn(int minWidth, int minHeight, bool plane) {
    const ControlSize title = MeasuredTitleSize();
    const ControlSize fieldSize = FieldSize(plane ? m_plane : m_time);
    const int w = std::max({title.width, fieldSize.width, m_sizes.slider.width});
    const int width = std::max(minWidth, w + 2 * kSliceMargin);
    const ControlRect titleRect = CentredIn(0, width, kSliceMargin, {w, title.height});
    ControlRect slider = CentredIn(0, width, titleRect.bottom + kSliceMargin, m_sizes.slider);
    ControlRect field = CentredIn(0, width, slider.bottom + kSliceMargin, fieldSize);
    // The field has to be moved first, because the slider's new bottom is taken from it; the
    // slider's top stays, so only its length grows.
    if (field.bottom + kSliceMargin < minHeight) {
        field = CentredIn(0, width, minHeight - kSliceMargin - fieldSize.height, fieldSize);
        slider.bottom = field.top - kSliceMargin;
    }
    (plane ? m_controls.planeSlider : m_controls.timeSlider) = slider;
    (plane ? m_controls.planeField : m_controls.timeField) = field;
    const ControlSize size{width, field.bottom + kSliceMargin};
    StoreLayout({size, titleRect, {}});
    return size;
}

} // namespace ostra
