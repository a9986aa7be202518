// The relief's value texts: the matrix and the point list of exactly the grid the draw mode
// draws, in physical units.
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/core/safe_string.h>

#include <charconv>
#include <new>
#include <string>
#include <vector>

namespace ostra {

namespace {

constexpr double kMicro = 1e6;

// "%.2lf" in the C locale, whatever the user's locale: to_chars formats as printf does there.
void AppendFixed(std::string& text, double value) {
    // Room for the longest double in this format: a sign, 309 digits, the point and two decimals.
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    if (error == std::errc())
        text.append(digits, end);
}

} // namespace

// Plane coordinates of the exported samples, both lists ascending; each pair of a column and a row
// is one value.
struct CPseudo3dRenderer::ExportGrid {
    std::vector<std::int32_t> columns;
    std::vector<std::int32_t> rows;
};

// Needs m_projection, which Export makes sure of before the call.
CPseudo3dRenderer::ExportGrid CPseudo3dRenderer::ExportedGrid(const ReliefRect& d) const {
    ExportGrid grid;
    if (d.IsEmpty())
        return grid;
    const bool perColumn = ProfilesPerColumn();
    const bool profiles =
        m_drawMode == ReliefMode::kVerticalProfiles || m_drawMode == ReliefMode::kSecondProfiles;
    // A distance of 0 or less counts as 1; otherwise the loops below would not advance and the
    // remainders would divide by zero.
    std::int32_t c = std::max(1, HorizontalDistance);
    std::int32_t r = std::max(1, VerticalDistance);
    // Along a profile every sample is drawn.
    if (profiles && perColumn)
        r = 1;
    else if (profiles)
        c = 1;
    const CReliefProjection& p = *m_projection;
    // The traversal drawn from the back starts at the far edge: its first exported line is the
    // nearest to the front that the drawing reaches in whole steps.
    std::int32_t firstRow = d.top, firstColumn = d.left;
    // With rows 0 to 9 and a step of 4 the start is 9 % 4 = 1, which gives rows 1, 5 and 9, so the
    // last row is always among them. Starting at the top would give 0, 4 and 8.
    if (!perColumn && p.Depth(0, 0, 0) > p.Depth(0, 1, 0))
        firstRow = d.top + (d.bottom - 1 - d.top) % r;
    // The same for columns, but equal depths also shift the start here, while for rows they do
    // not. At most one of the two directions is shifted.
    if (perColumn && p.Depth(0, 0, 0) >= p.Depth(1, 0, 0))
        firstColumn = d.left + (d.right - 1 - d.left) % c;
    // The 64-bit counter cannot overflow when a very large step is added near the end of the
    // range.
    for (std::int64_t x = firstColumn; x < d.right; x += c)
        grid.columns.push_back(static_cast<std::int32_t>(x));
    for (std::int64_t y = firstRow; y < d.bottom; y += r)
        grid.rows.push_back(static_cast<std::int32_t>(y));
    return grid;
}

bool CPseudo3dRenderer::Export(CSafeString& out, const QRect& dataRect, const std::uint8_t* plane,
                               std::int32_t stride, std::int32_t width, std::int32_t height,
                               bool matrix) {
    // Emptied first, so that the refusals below do not leave an older text behind.
    out.Empty();
    if (!EnsureProjection(true))
        return false;
    const ReliefRect d{dataRect.left(), dataRect.top(), dataRect.left() + dataRect.width(),
                       dataRect.top() + dataRect.height()};
    // An empty rectangle is no error: the matrix is then a lone line end, the list only its
    // heading, and the plane is not read and may be null.
    const bool empty = dataRect.width() <= 0 || dataRect.height() <= 0;
    // Nothing is read outside the plane.
    if (!empty && (!plane || d.left < 0 || d.top < 0 || d.right > width || d.bottom > height ||
                   stride < width))
        return false;
    std::string text;
    try {
        const ExportGrid grid = empty ? ExportGrid{} : ExportedGrid(d);
        // An estimate per cell or per point, with one more row and column for the headings. It
        // only saves reallocations, but it can throw, so it stays inside the try.
        text.reserve((grid.columns.size() + 1) * (grid.rows.size() + 1) * (matrix ? 12 : 30) + 16);
        const auto value = [&](std::int32_t x, std::int32_t y) {
            // The row offset is computed in ptrdiff_t, so a large plane does not overflow 32 bits.
            // A byte of 200 with a scale of 5e-9 is written as 1.00.
            return plane[std::ptrdiff_t(y) * stride + x] * m_intensityScale * kMicro;
        };
        if (matrix) {
            // Each heading begins with a tab, which leaves the first cell empty above the column
            // of Y headings.
            for (const std::int32_t x : grid.columns) {
                text += "\tX: ";
                // Positions count from the plane's origin, not from the data rectangle: column 50
                // with a unit of 2e-6 is written as 100.00.
                AppendFixed(text, x * m_unitX * kMicro);
            }
            text += "\r\n";
            for (const std::int32_t y : grid.rows) {
                text += "Y: ";
                AppendFixed(text, y * m_unitY * kMicro);
                for (const std::int32_t x : grid.columns) {
                    text += '\t';
                    AppendFixed(text, value(x, y));
                }
                text += "\r\n";
            }
        } else {
            text = "X\tY\tZ\r\n";
            // Row by row, the order in which the matrix is read, so both forms list the same
            // values in the same sequence.
            for (const std::int32_t y : grid.rows)
                for (const std::int32_t x : grid.columns) {
                    AppendFixed(text, x * m_unitX * kMicro);
                    text += '\t';
                    AppendFixed(text, y * m_unitY * kMicro);
                    text += '\t';
                    AppendFixed(text, value(x, y));
                    text += "\r\n";
                }
        }
    } catch (const std::bad_alloc&) {
        (void)out.Assign(std::string_view(text));
        // The text built so far has been handed to out, so a false result here does not mean that
        // out is empty.
        return false;
    }
    return out.Assign(std::string_view(text));
}

bool CPseudo3dRenderer::ExportMatrix(CSafeString& out, const QRect& dataRect,
                                     const std::uint8_t* plane, std::int32_t stride,
                                     std::int32_t width, std::int32_t height) {
    return Export(out, dataRect, plane, stride, width, height, true);
}

bool CPseudo3dRenderer::ExportList(CSafeString& out, const QRect& dataRect,
                                   const std::uint8_t* plane, std::int32_t stride,
                                   std::int32_t width, std::int32_t height) {
    return Export(out, dataRect, plane, stride, width, height, false);
}

} // namespace ostra
