// The centred column of a bar.
#include <data-server/panels/bars/bar_column_layout.h>

#include <algorithm>

namespace ostra {

namespace {
constexpr int kTitleTop = 4;
constexpr int kBottomMargin = 4;
constexpr int kSideMargins = 8;
} // namespace

BarColumnLayout LayOutBarColumn(int minWidth, int minHeight, ControlSize title,
                                std::span<const BarColumnItem> items) {
    // The title's width starts the search, so a bar without items is still wide enough for its
    // title.
    int column = title.width;
    for (const BarColumnItem& item : items)
        column = std::max(column, item.size.width);
    BarColumnLayout layout;
    const int width = std::max(minWidth, column + kSideMargins);
    // The title gets the whole column's width, while items keep their own: in a bar 100 wide, an
    // item of 60 starts at 20.
    layout.title = ControlRect::FromSize({(width - column) / 2, kTitleTop}, {column, title.height});
    int bottom = layout.title.bottom;
    for (const BarColumnItem& item : items) {
        const ControlRect rect = ControlRect::FromSize(
            {(width - item.size.width) / 2, bottom + item.gapAbove}, item.size);
        layout.items.push_back(rect);
        bottom = rect.bottom;
    }
    // Spare height stays below the last item; nothing is stretched or moved down.
    layout.size = {width, std::max(minHeight, bottom + kBottomMargin)};
    return layout;
}

} // namespace ostra
