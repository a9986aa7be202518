// The topography bar's layout.
#include <data-server/panels/bars/topography_bar_layout.h>

#include <data-server/panels/bars/topography_bar_tables.h>

#include <algorithm>

namespace ostra {

namespace {

// Computes every rectangle of the bar from measured sizes alone, in one pass from top to bottom.
// The widths come first, since both columns depend on the widest label and strip. Two local
// helpers then place a section or a row and return the y where the next one starts, so the order
// of the calls is the order on screen. Spare height is handed out last, by shifting rectangles
// that are already placed.
constexpr int kTopographyGap = 4;

int Label(TopographyLabel label) {
    return static_cast<int>(label);
}
int Strip(TopographyStrip strip) {
    return static_cast<int>(strip);
}

} // namespace

TopographyBarLayout LayOutTopographyBar(const TopographyBarSizes& s, int minWidth, int minHeight) {
    int labels = 0;
    int rowHeight = std::max(s.slider.height, s.edit.height);
    for (const ControlSize& label : s.labels)
        labels = std::max(labels, label.width);
    // All rows share one height. The range follows the enumerator order, so the Table and Profile
    // labels, which lie between LineOffset and Position, count as well.
    for (int i = Label(TopographyLabel::ProfileDistance); i <= Label(TopographyLabel::Position);
         ++i)
        rowHeight = std::max(rowHeight, s.labels[std::size_t(i)].height);
    int strips = kTopographyReservedWidth;
    for (const ControlSize& strip : s.strips)
        strips = std::max(strips, strip.width);
    // x is the content width without the outer margins. With labels 50, strips 136, slider 60,
    // edit 30 and title 80 it is max(80, 148, 190) = 190, which makes the bar 198 wide with dx 4,
    // right 58 and rightWidth 136. A larger minWidth only raises dx and so centres the same
    // content.
    const int x =
        std::max({s.title.width, s.slider.width + s.edit.width + labels + 8, strips + labels + 4});
    const int width = std::max(minWidth, x + 8);
    const int dx = (width - x) / 2;
    const int right = dx + labels + 4;
    const int rightWidth = x - labels - 4;

    TopographyBarLayout l;
    l.title = ControlRect::FromSize({dx, kTopographyGap}, {x, s.title.height});
    // Label and strip start at the same top, but only the strip's height moves the layout on; an
    // empty strip of height 0 returns top itself.
    const auto section = [&](TopographyLabel label, TopographyStrip strip, int top) {
        l.labels[std::size_t(Label(label))] =
            ControlRect::FromSize({dx, top}, s.labels[std::size_t(Label(label))]);
        l.strips[std::size_t(Strip(strip))] = ControlRect::FromSize(
            {right, top}, {rightWidth, s.strips[std::size_t(Strip(strip))].height});
        return l.strips[std::size_t(Strip(strip))].bottom;
    };
    // Label, slider and field are each centred in the common row height. The slider takes the
    // width the label column, the field and two gaps leave: 190 - 30 - 50 - 8 = 102 in the example
    // above. Rows follow each other without a gap.
    const auto row = [&](TopographyLabel label, TopographyRow which, int top) {
        const ControlSize labelSize = s.labels[std::size_t(Label(label))];
        l.labels[std::size_t(Label(label))] =
            ControlRect::FromSize({dx, top + (rowHeight - labelSize.height) / 2}, labelSize);
        const std::size_t r = std::size_t(which);
        l.sliders[r] = ControlRect::FromSize({right, top + (rowHeight - s.slider.height) / 2},
                                             {x - s.edit.width - labels - 8, s.slider.height});
        l.edits[r] = ControlRect::FromSize(
            {dx + x - s.edit.width, top + (rowHeight - s.edit.height) / 2}, s.edit);
        return top + rowHeight;
    };
    int bottom = l.title.bottom;
    bottom = section(TopographyLabel::Channels, TopographyStrip::Channels, bottom + kTopographyGap);
    bottom = section(TopographyLabel::Generate, TopographyStrip::Generate, bottom + kTopographyGap);
    bottom = section(TopographyLabel::Filter, TopographyStrip::Filter, bottom + kTopographyGap);
    bottom = section(TopographyLabel::Geometry, TopographyStrip::Geometry, bottom + kTopographyGap);
    bottom = section(TopographyLabel::Display, TopographyStrip::Display, bottom + kTopographyGap);
    bottom = section(TopographyLabel::Measure, TopographyStrip::Diagram, bottom + kTopographyGap);
    // Both groups start from this one y and advance separately, so their rectangles overlap; the
    // foot has to clear the taller of the two.
    const int middle = bottom + kTopographyGap;
    int rows3d = section(TopographyLabel::Scaling, TopographyStrip::Scaling, middle);
    rows3d = row(TopographyLabel::ProfileDistance, TopographyRow::Distance, rows3d);
    rows3d = row(TopographyLabel::ZThreshold, TopographyRow::ZThreshold, rows3d);
    rows3d = row(TopographyLabel::FillLevel, TopographyRow::FillLevel, rows3d);
    int rowsIso = row(TopographyLabel::LineDistance, TopographyRow::IsoDistance, middle);
    rowsIso = row(TopographyLabel::LineOffset, TopographyRow::IsoOffset, rowsIso);
    const int foot = std::max(rows3d, rowsIso) + 8;
    bottom = section(TopographyLabel::Table, TopographyStrip::Table, foot);
    bottom = section(TopographyLabel::Profile, TopographyStrip::ProfileTools, bottom);
    bottom = row(TopographyLabel::Position, TopographyRow::Position, bottom);
    const int needed = bottom + kTopographyGap;

    int height = needed;
    if (minHeight >= needed) {
        // The middle moves by half the spare height and the foot by all of it. For needed 400 and
        // minHeight 405, d is 2.5, once is 2 and twice is 5, so the odd pixel falls between middle
        // and foot. Doubling before the cut keeps the foot exactly one gap above the bottom.
        const double d = (minHeight - needed) * 0.5;
        const int once = int(d);
        const int twice = int(2 * d);
        const auto move = [](ControlRect& r, int dy) { r = r.Offset(0, dy); };
        // The shifted parts are named one by one: a new row or section in the middle or at the
        // foot must be added to these lists too, or it stays at its unshifted place.
        move(l.strips[std::size_t(Strip(TopographyStrip::Scaling))], once);
        for (TopographyLabel label : {TopographyLabel::Scaling, TopographyLabel::ProfileDistance,
                                      TopographyLabel::ZThreshold, TopographyLabel::FillLevel,
                                      TopographyLabel::LineDistance, TopographyLabel::LineOffset})
            move(l.labels[std::size_t(Label(label))], once);
        for (TopographyRow r :
             {TopographyRow::Distance, TopographyRow::ZThreshold, TopographyRow::FillLevel,
              TopographyRow::IsoDistance, TopographyRow::IsoOffset}) {
            move(l.sliders[std::size_t(r)], once);
            move(l.edits[std::size_t(r)], once);
        }
        for (TopographyStrip strip : {TopographyStrip::Table, TopographyStrip::ProfileTools})
            move(l.strips[std::size_t(Strip(strip))], twice);
        for (TopographyLabel label :
             {TopographyLabel::Table, TopographyLabel::Profile, TopographyLabel::Position})
            move(l.labels[std::size_t(Label(label))], twice);
        move(l.sliders[std::size_t(TopographyRow::Position)], twice);
        move(l.edits[std::size_t(TopographyRow::Position)], twice);
        // Reached only when the content fits; otherwise the bar reports the needed height, which
        // is more than was asked for.
        height = minHeight;
    }
    l.size = {width, height};
    return l;
}

} // namespace ostra
