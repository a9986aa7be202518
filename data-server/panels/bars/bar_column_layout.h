// The layout every bar of the image windows shares: a title and a column of items (strips,
// sliders, fields), each centred in the bar's width, the title 4 pixels below the top and each
// item a given gap below the one above it.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <span>
#include <vector>

namespace ostra {

struct BarColumnItem {
    ControlSize size;
    int gapAbove = 4; // pixels between this item and the one above it (or the title)
};

struct BarColumnLayout {
    ControlSize size;               // the bar's size
    ControlRect title;              // the column's width, the title text's height
    std::vector<ControlRect> items; // in the order given
};

// The bar is never narrower than the widest of title and items plus 8, nor smaller than the
// minimum it is given; its height reaches 4 pixels below the last item.
BarColumnLayout LayOutBarColumn(int minWidth, int minHeight, ControlSize title,
                                std::span<const BarColumnItem> items);

} // namespace ostra
