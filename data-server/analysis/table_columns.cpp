// Column widths, visible rows and border drags of the analysis tables.
#include <data-server/analysis/table_columns.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostra {

namespace {

// Pixels a drag stays inside the client's left edge.
constexpr std::int32_t kDragMargin = 3;

// Narrows by saturating, not wrapping: the sums here run in 64 bits, and one beyond the 32-bit
// range comes back as the nearest limit.
std::int32_t ToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::vector<std::int32_t> FitColumnWidths(std::span<const std::int32_t> natural,
                                          std::int32_t width) {
    std::vector<std::int32_t> fitted(natural.size());
    if (natural.empty())
        return fitted;
    std::int64_t total = 0;
    for (const std::int32_t w : natural)
        total += w;
    // The check for 0 keeps the division defined; with factor 1 the last column then takes the
    // difference to `width`. Natural widths 30, 50, 21 in 200 pixels: the sum is 101, the factor
    // about 1.98, truncation gives 59, 99, 41 (199), and the last column becomes 42.
    const double factor =
        total == 0 ? 1.0 : static_cast<double>(width) / static_cast<double>(total);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < natural.size(); ++i) {
        fitted[i] = ToInt32(static_cast<std::int64_t>(std::trunc(natural[i] * factor)));
        sum += fitted[i];
    }
    fitted.back() = ToInt32(fitted.back() + (width - sum));
    return fitted;
}

std::int32_t VisibleRowCount(std::int32_t height, std::int32_t header, std::int32_t row) {
    if (row <= 0)
        return 0;
    // Rounds up, so a row cut off by the bottom edge counts: height 100, header 25, row 20 gives
    // (75 + 19) / 20 = 4. A header taller than the window can make the quotient negative, which
    // the next line lifts to 0.
    const std::int64_t rows = (std::int64_t{height} - header + row - 1) / row;
    return ToInt32(std::max<std::int64_t>(rows, 0));
}

// A column of 0 or below gives 0, one past the end the sum of all widths.
std::int32_t ColumnLeft(std::span<const std::int32_t> widths, std::int32_t column) {
    std::int64_t left = 0;
    for (std::int32_t i = 0; i < column && i < static_cast<std::int32_t>(widths.size()); ++i)
        left += widths[static_cast<std::size_t>(i)];
    return ToInt32(left);
}

std::int32_t BorderNear(std::span<const std::int32_t> widths, std::int32_t x, std::int32_t reach) {
    std::int32_t found = 0;
    std::int64_t border = 0;
    // Stopping one short leaves out the table's right edge. A later match replaces an earlier one:
    // with widths 40, 0, 60 and x = 40 both borders match and 2 is returned, so a column of width
    // 0 can be pulled open again.
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) {
        border += widths[i];
        if (std::abs(border - x) <= reach)
            found = static_cast<std::int32_t>(i + 1);
    }
    return found;
}

void ApplyBorderDrag(std::vector<std::int32_t>& widths, std::int32_t border, std::int32_t x,
                     std::int32_t clientLeft, std::int32_t clientRight) {
    const auto count = static_cast<std::int32_t>(widths.size());
    if (border < 1 || border >= count)
        return;
    const auto dragged = static_cast<std::size_t>(border - 1);
    const std::int32_t left = ColumnLeft(widths, border - 1);
    // The limits are applied in this order, so the later one wins where they conflict.
    // BorderDragLineX has to clamp in the same order, or the line would stand elsewhere than the
    // border lands.
    std::int32_t at = std::max(x, left);
    at = std::min(at, clientRight);
    at = std::max(at, clientLeft + kDragMargin);
    // Taken before the width is overwritten, since the gain or loss is measured against it.
    const std::int32_t old = left + widths[dragged];
    widths[dragged] = at - left;
    if (old < at) {
        // The columns after it share the loss; the last one takes what the division left.
        const std::int32_t gain = at - old;
        // Widths 50, 40, 40, 40 with border 1 dragged to 60: gain 10, share 10 / 3 = 3, so the
        // middle two lose 3 each and the last loses 10 - 3 * 2 = 4, giving 60, 37, 37, 36.
        const std::int32_t share = gain / (count - border);
        for (std::int32_t i = border; i < count - 1; ++i)
            widths[static_cast<std::size_t>(i)] -= share;
        widths.back() -= gain - share * (count - border - 1);
    } else {
        // The index exists because the guard above keeps the border below the column count.
        widths[dragged + 1] += old - at;
    }
}

std::int32_t BorderDragLineX(std::span<const std::int32_t> widths, std::int32_t border,
                             std::int32_t x, std::int32_t clientLeft, std::int32_t clientRight) {
    const std::int32_t left = ColumnLeft(widths, std::max(border - 1, 0));
    const std::int32_t at = std::max(left, x);
    return std::max(std::min(at, clientRight), clientLeft + kDragMargin);
}

} // namespace ostra
