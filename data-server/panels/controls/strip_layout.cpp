// Tool bar strip grid: natural size and cell rectangles.
#include <data-server/panels/controls/strip_layout.h>

#include <algorithm>

namespace ostra {
namespace {

// Arrangement counts default to 0; raising them to 1 keeps the later divisions and remainders by
// the column count valid.
int AtLeastOne(int count) {
    return std::max(count, 1);
}

// Rounds up for a non-negative a and a positive b: 7 buttons in 3 columns give (7 + 2) / 3 = 3
// rows, and 0 buttons give 0.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

int VisibleCount(std::span<const StripCell> cells) {
    return int(
        std::count_if(cells.begin(), cells.end(), [](const StripCell& c) { return !c.hidden; }));
}

// Pixel coordinates scaled in double precision are truncated toward zero.
int Scaled(double value, double scale) {
    return int(value * scale);
}

// The stretch of one direction: the client over the natural extent, never below 1.
double StretchFactor(int client, int natural) {
    // The natural extent is 0 when every cell of a run is hidden; this avoids dividing by it.
    if (natural <= 0)
        return 1.0;
    const double factor = double(client) / double(natural);
    // A client of 50 over a natural 100 gives 0.5, raised to 1, so cells keep their natural size
    // instead of shrinking.
    return factor < 1.0 ? 1.0 : factor;
}

// A single row or column: each visible cell follows the ones before it along the run, statics
// keeping their own extent; the last visible cell reaches the end.
void LayoutRun(std::span<const StripCell> cells, ControlSize cell, bool alongY, ControlSize client,
               double scale, std::vector<ControlRect>& rects) {
    // Found before the layout starts, because trailing hidden cells must not take over the role of
    // the cell that reaches the end.
    int last = -1;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (!cells[i].hidden)
            last = i;
    }
    int start = 0;
    for (int i = 0; i < int(cells.size()); ++i) {
        const StripCell& c = cells[i];
        if (c.hidden)
            continue;
        const int extent = alongY ? (c.isStatic ? c.measured.height : cell.height)
                                  : (c.isStatic ? c.measured.width : cell.width);
        // start stays unscaled and both edges come from running sums, so one cell's end equals the
        // next one's beginning and rounding errors do not add up.
        const int from = Scaled(start, scale);
        int to = Scaled(start + extent, scale);
        if (i == last)
            to = alongY ? client.height : client.width;
        rects[i] = alongY ? ControlRect{0, from, client.width, to}
                          : ControlRect{from, 0, to, client.height};
        start += extent;
    }
}

} // namespace

ControlSize StripCellSize(std::span<const StripCell> cells) {
    // The widest and the tallest button may be different ones: 20 x 30 and 40 x 10 give a common
    // cell of 40 x 30.
    ControlRect all;
    for (const StripCell& c : cells)
        all = UnionRect(all, ControlRect::FromSize({}, c.measured));
    return {all.Width(), all.Height()};
}

ControlSize StripNaturalSize(std::span<const StripCell> cells,
                             const StripArrangement& arrangement) {
    if (cells.empty())
        return {};
    const ControlSize cell = StripCellSize(cells);
    const int n = VisibleCount(cells);
    const int columns = AtLeastOne(arrangement.columns);
    const int rows = AtLeastOne(arrangement.rows);
    // Must choose extents by the same rule as LayoutRun; otherwise the stretch factor derived from
    // this sum would not match the cells laid out.
    const auto runLength = [&](bool alongY) {
        int sum = 0;
        for (const StripCell& c : cells) {
            if (c.hidden)
                continue;
            if (alongY)
                sum += c.isStatic ? c.measured.height : cell.height;
            else
                sum += c.isStatic ? c.measured.width : cell.width;
        }
        return sum;
    };
    // The vertical form ignores arrangement.rows; the number of rows follows from the visible
    // buttons and the columns.
    if (arrangement.vertical) {
        if (columns == 1)
            return {cell.width, runLength(true)};
        return {cell.width * columns, CeilDiv(n, columns) * cell.height};
    }
    if (rows == 1)
        return {runLength(false), cell.height};
    // Fewer buttons than columns narrow the strip: 2 buttons in 5 columns are 2 cells wide. Here
    // rows only tells a single row from a grid.
    return {cell.width * std::min(n, columns), CeilDiv(n, columns) * cell.height};
}

std::vector<ControlRect> StripCellRects(std::span<const StripCell> cells,
                                        const StripArrangement& arrangement, ControlSize client) {
    // One entry per cell, hidden ones included, so that indices match the caller's cells; skipped
    // entries keep the default rectangle.
    std::vector<ControlRect> rects(cells.size());
    if (cells.empty())
        return rects;
    const ControlSize natural = StripNaturalSize(cells, arrangement);
    const double sx = StretchFactor(client.width, natural.width);
    const double sy = StretchFactor(client.height, natural.height);
    const ControlSize cell = StripCellSize(cells);
    const int columns = AtLeastOne(arrangement.columns);
    const int rows = AtLeastOne(arrangement.rows);

    // Single rows and columns take their own path because static cells keep their own extent
    // there, while the grid below gives each visible cell the common size.
    if (arrangement.vertical && columns == 1) {
        LayoutRun(cells, cell, true, client, sy, rects);
        return rects;
    }
    if (!arrangement.vertical && rows == 1) {
        LayoutRun(cells, cell, false, client, sx, rects);
        return rects;
    }
    const int n = VisibleCount(cells);
    // This is 0 when every cell is hidden, but the loop then skips each cell before dividing by
    // it.
    const int rowsPerColumn = CeilDiv(n, columns);
    // Counts visible cells only, so a hidden button leaves no hole in the grid.
    int v = 0;
    for (int i = 0; i < int(cells.size()); ++i) {
        if (cells[i].hidden)
            continue;
        int column = 0;
        int row = 0;
        bool lastRow = false;
        // With 7 buttons in 3 columns, v = 5 lands in column 1, row 2 when filling by columns (3
        // rows each), and in column 2, row 1 when filling by rows.
        if (arrangement.vertical) {
            column = v / rowsPerColumn;
            row = v % rowsPerColumn;
            lastRow = row == rowsPerColumn - 1;
        } else {
            column = v % columns;
            row = v / columns;
            lastRow = row == rows - 1;
        }
        // Both edges are scaled grid lines, not a scaled width added to a position, so neighbours
        // meet exactly. Cells 25 wide at a stretch of 1.5 run from 0 to 37 and from 37 to 75.
        ControlRect r{Scaled(column * cell.width, sx), Scaled(row * cell.height, sy),
                      Scaled((column + 1) * cell.width, sx), Scaled((row + 1) * cell.height, sy)};
        if (lastRow)
            r.bottom = client.height;
        if (column == columns - 1)
            r.right = client.width;
        rects[i] = r;
        ++v;
    }
    return rects;
}

} // namespace ostra
