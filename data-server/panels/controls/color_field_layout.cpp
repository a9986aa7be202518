// Colour field tables and geometry.
#include <data-server/panels/controls/color_field_layout.h>

#include <algorithm>

namespace ostra {
namespace {

// The position in the table decides the place on screen: CellOf puts the first six entries beside
// the preview and the other fifteen in the three full rows below. kColorFieldInitialIndex relies
// on entry 3 being red in both tables.
constexpr std::uint32_t kSelectColors[] = {
    0x00FF00, 0x00C000, 0x008000, 0x0000FF, 0x0000C0, 0x000080, 0xFF0000,
    0xC00000, 0x800000, 0x800080, 0xFF00FF, 0xFFFF00, 0x808000, 0x008080,
    0x00FFFF, 0x00FF80, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

constexpr std::uint32_t kProfileColors[] = {
    0xFF0000, 0xC00000, 0x00FF00, 0x0000FF, 0x800000, 0x00C000, 0x0000C0,
    0x800080, 0x008000, 0x000080, 0xFF00FF, 0xFFFF00, 0x808000, 0x008080,
    0x00FFFF, 0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

constexpr int kGap = 1;
constexpr int kMargin = 2;

struct Cell {
    int column;
    int row;
};

// The first cells must step round the 2 x 2 preview in the top-left corner. Select is a 5 x 5
// grid: index 5 goes to column 2, row 1, index 6 to column 0, row 2, and index 20 to column 4, row
// 4. Profile is 3 wide and 8 high: index 1 goes to column 2, row 1, and index 19 to column 2, row
// 7.
Cell CellOf(ColorFieldKind kind, int index) {
    if (kind == ColorFieldKind::Select) {
        if (index < 6)
            return {index % 3 + 2, index / 3};
        return {(index - 6) % 5, (index - 6) / 5 + 2};
    }
    if (index < 2)
        return {2, index};
    return {(index - 2) % 3, (index - 2) / 3 + 2};
}

// The cell width and height of the grid inside the margin.
void CellSize(ColorFieldKind kind, ControlSize inset, double& f, double& g) {
    if (kind == ColorFieldKind::Select) {
        f = 0.2 * (inset.width - 4 * kGap);
        g = 0.2 * (inset.height - 4 * kGap);
    } else {
        f = (inset.width - 2 * kGap) / 3.0;
        g = (inset.height - 7 * kGap) / 8.0;
    }
}

// Rectangles that do not meet give the all-zero rectangle rather than one with crossed edges.
ControlRect Intersect(const ControlRect& a, const ControlRect& b) {
    ControlRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? ControlRect{} : r;
}

} // namespace

std::span<const std::uint32_t> ColorFieldColors(ColorFieldKind kind) {
    if (kind == ColorFieldKind::Select)
        return kSelectColors;
    return kProfileColors;
}

ControlSize ColorFieldNaturalSize(ColorFieldKind kind) {
    // Chosen so that CellSize yields whole 10-pixel cells: Select is 58 wide, 54 inside the
    // margins and 50 without its four gaps, which makes 5 * 10. Profile is 36 x 91.
    if (kind == ColorFieldKind::Select)
        return {2 * (kMargin + 5 * 5 + 2 * kGap), 2 * (kMargin + 5 * 5 + 2 * kGap)};
    return {2 * (kGap + 5 * 3 + kMargin), 2 * kMargin + 7 * kGap + 10 * 8};
}

ControlRect ColorFieldCellRect(ColorFieldKind kind, int index, ControlSize client) {
    const ControlRect inset{kMargin, kMargin, client.width - kMargin, client.height - kMargin};
    double f = 0;
    double g = 0;
    CellSize(kind, {inset.Width(), inset.Height()}, f, g);
    const int left = inset.left;
    const int top = inset.top;
    ControlRect cell;
    if (index == kColorFieldPreview) {
        cell = {left, top, left + kGap + int(2 * f), top + kGap + int(2 * g)};
    } else {
        const Cell c = CellOf(kind, index);
        // Each edge is computed from the grid's origin and truncated once, so fractional cell
        // sizes do not add up to a drift across the columns. At the natural size column 1 covers
        // 13 to 23, and the preview ends at 23 as well.
        cell = {left + int((f + kGap) * c.column), top + int((g + kGap) * c.row),
                left + int(f * (c.column + 1) + kGap * c.column),
                top + int(g * (c.row + 1) + kGap * c.row)};
    }
    return Intersect(cell, inset);
}

int ColorFieldHit(ColorFieldKind kind, ControlPoint point, ControlSize client) {
    const int count = int(ColorFieldColors(kind).size());
    // Starts at 0, so the preview's index of -1 is not tried and doubles as the result for no hit.
    for (int i = 0; i < count; ++i) {
        if (ColorFieldCellRect(kind, i, client).Contains(point))
            return i;
    }
    return -1;
}

int ColorFieldIndexOf(ColorFieldKind kind, std::uint32_t color) {
    const auto colors = ColorFieldColors(kind);
    const auto it = std::find(colors.begin(), colors.end(), color);
    return it == colors.end() ? -1 : int(it - colors.begin());
}

} // namespace ostra
