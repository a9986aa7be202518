// Stretch tables and their users. Indices are computed in 64 bits (products in 128), so no
// extent an int can hold overflows.
#include <data-server/display/render/stretch_mapping.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/opaque_pixels.h>
#include <data-server/display/render/render_errors.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace ostra {

namespace {

// (S x 2^32) / D: the source step per destination index in 32.32 fixed point.
std::int64_t stretchStep(std::int32_t sourceExtent, std::int32_t stretchedExtent) {
    // The division truncates, so a boundary can land one index late: 3 onto 9 gives step
    // 1431655765, and index 3 yields 4294967295 >> 32 = 0 instead of 1. Tables and index functions
    // must therefore share this step. Both extents must be positive.
    return (static_cast<std::int64_t>(sourceExtent) << 32) / stretchedExtent;
}

// The step can take almost 63 bits and an index 31, so their product does not fit 64 bits.
__extension__ using Wide = __int128;

// floor(index x step / 2^32).
std::int64_t sourceOf(std::int64_t step, std::int64_t index) {
    // The shift rounds down for negative indices too, so index -1 gives a negative source and not
    // 0.
    return static_cast<std::int64_t>((static_cast<Wide>(step) * index) >> 32);
}

// A half-open range of stretched indices.
struct Span {
    std::int32_t first = 0;
    std::int32_t end = 0; // exclusive
    bool empty() const { return end <= first; }
};

// The stretched indices that the clip, the destination window and the source part all allow.
Span clippedSpan(std::int32_t clipFirst, std::int32_t clipEnd, std::int32_t origin,
                 std::int32_t destinationExtent, std::int32_t imageExtent,
                 std::int32_t stretchedExtent, std::int32_t sourceFirst,
                 std::int32_t sourceExtent) {
    // Clamping keeps a negative source from giving -1. A source equal to imageExtent is reached by
    // no index and so gives stretchedExtent, the right exclusive end for a part that touches the
    // image edge.
    const auto stretchedOf = [&](std::int64_t source) {
        return SourceToStretchedIndex(
            imageExtent, stretchedExtent,
            static_cast<std::int32_t>(std::clamp<std::int64_t>(source, 0, imageExtent)));
    };
    // All limits are stretched indices, origin being that of the destination's first pixel. An
    // image of 4 stretched to 8 with source part 1 to 2 allows indices 2 to 5, as source 1 starts
    // at 2 and source 3 at 6.
    const std::int64_t first =
        std::max<std::int64_t>({clipFirst, origin, 0, stretchedOf(sourceFirst)});
    const std::int64_t end = std::min<std::int64_t>(
        {clipEnd, static_cast<std::int64_t>(origin) + destinationExtent, stretchedExtent,
         stretchedOf(static_cast<std::int64_t>(sourceFirst) + sourceExtent)});
    // Limits that do not overlap give an empty span at first rather than a reversed one.
    return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(std::max(first, end))};
}

// The entries first .. last of the stretch table, as BuildStretchTable makes them: a copy of a
// few rows of a tall image builds only the part it reads.
class StretchTablePart {
public:
    // Empty when memory is short.
    StretchTablePart(std::int32_t sourceExtent, std::int32_t stretchedExtent, std::int32_t first,
                     std::int32_t last)
        : m_first(first) {
        // A failed allocation leaves the vector empty. A part that was built has at least one
        // entry, so empty() means just that failure.
        try {
            m_entries.resize(static_cast<std::size_t>(last - first) + 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        const std::int64_t step = stretchStep(sourceExtent, stretchedExtent);
        // Starting at step x first, not at a rounded source index, keeps the fraction, so the
        // entries equal those of the full table.
        auto sum = static_cast<std::int64_t>(static_cast<Wide>(step) * first); // 32.32
        for (std::int32_t& entry : m_entries) {
            // The entry at stretchedExtent would be one past the image: 4 onto 8 gives 4 at index
            // 8, held at 3.
            entry = static_cast<std::int32_t>(std::min<std::int64_t>(sum >> 32, sourceExtent - 1));
            sum += step;
        }
    }
    bool empty() const { return m_entries.empty(); }
    // Takes the stretched index itself, which must lie within first .. last; there is no check.
    std::int32_t operator[](std::int32_t index) const {
        return m_entries[static_cast<std::size_t>(index - m_first)];
    }

private:
    std::int32_t m_first;
    std::vector<std::int32_t> m_entries;
};

bool isLastOfItsSource(const StretchTablePart& table, std::int32_t index,
                       std::int32_t stretchedExtent) {
    // The final index needs its own test because the clamped entry after it repeats the last
    // source. For other indices the table must reach one entry further.
    return index == stretchedExtent - 1 || table[index + 1] != table[index];
}

// Inverting twice restores the pixel, so the grid must touch each one only once. The fourth byte
// is kept.
void invertPixel(std::uint8_t* pixel) {
    for (int k = 0; k < 3; ++k)
        pixel[k] = static_cast<std::uint8_t>(~pixel[k]);
}

bool fail(ErrorCodeWord code, bool quiet) {
    ReportError(QuietIf(quiet, code));
    return false;
}

} // namespace

// Finds the first stretched index whose source is at least sourceIndex, or stretchedExtent when
// there is none. The search uses sourceOf itself, so it agrees with the tables where the truncated
// step shifts a boundary.
std::int32_t SourceToStretchedIndex(std::int32_t sourceExtent, std::int32_t stretchedExtent,
                                    std::int32_t sourceIndex) {
    if (sourceExtent < 1 || stretchedExtent < 1)
        return 0;
    if (sourceIndex < 0)
        return -1;
    const std::int64_t step = stretchStep(sourceExtent, stretchedExtent);
    // A start at or below the answer, since the loop only moves up. For 4 onto 8 and source 2 the
    // estimate is 2 and c starts at 1; indices 1 to 3 give sources 0, 1, 1, and index 4 gives 2,
    // the result.
    const double estimate = (static_cast<double>(sourceIndex) - 1.0) * stretchedExtent /
                            static_cast<double>(sourceExtent);
    std::int64_t c =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(estimate) - 1, -1, stretchedExtent);
    while (c < stretchedExtent && sourceOf(step, c) < sourceIndex)
        ++c;
    return static_cast<std::int32_t>(c);
}

std::int32_t StretchedToSourceIndex(std::int32_t stretchedExtent, std::int32_t sourceExtent,
                                    std::int32_t stretchedIndex) {
    if (stretchedExtent <= 0 || sourceExtent <= 0)
        return 0;
    const std::int64_t source =
        sourceOf(stretchStep(sourceExtent, stretchedExtent), stretchedIndex);
    // Indices outside the stretched image give its first or last source.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(source, 0, sourceExtent - 1));
}

// Holds one entry more than stretchedExtent for users that look one ahead. 2 onto 4 gives 0, 0, 1,
// 1 and the clamped extra 1. Empty for extents below 1 or when memory is short.
std::vector<std::int32_t> BuildStretchTable(std::int32_t sourceExtent,
                                            std::int32_t stretchedExtent) {
    std::vector<std::int32_t> table;
    if (sourceExtent <= 0 || stretchedExtent <= 0)
        return table;
    try {
        table.resize(static_cast<std::size_t>(stretchedExtent) + 1);
    } catch (const std::bad_alloc&) {
        return {};
    }
    const std::int64_t step = stretchStep(sourceExtent, stretchedExtent);
    std::int64_t sum = 0; // 32.32
    for (std::int32_t& entry : table) {
        entry = static_cast<std::int32_t>(std::min<std::int64_t>(sum >> 32, sourceExtent - 1));
        sum += step;
    }
    return table;
}

// Nothing to draw counts as success and is tested before the buffers, so an empty extent with null
// bits still gives true.
bool StretchCopyPixels(const StretchCopyArguments& a, bool quiet) {
    const PixelBuffer& dst = a.destination;
    const PixelBuffer& src = a.source;
    if (a.stretchedWidth <= 0 || a.stretchedHeight <= 0 || a.imageWidth <= 0 ||
        a.imageHeight <= 0 || dst.width <= 0 || dst.height <= 0 || src.width <= 0 ||
        src.height <= 0)
        return true;
    // A stride shorter than its row is refused, negative strides included.
    if (dst.bits == nullptr || src.bits == nullptr ||
        dst.stride < static_cast<std::int64_t>(dst.width) * dst.bytesPerPixel ||
        src.stride < static_cast<std::int64_t>(src.width) * src.bytesPerPixel)
        return fail(RenderError::kInvalidStretchParameter, quiet);

    const Span xs = clippedSpan(a.clipLeft, a.clipRight, a.originX, dst.width, a.imageWidth,
                                a.stretchedWidth, a.sourceLeft, src.width);
    const Span ys = clippedSpan(a.clipTop, a.clipBottom, a.originY, dst.height, a.imageHeight,
                                a.stretchedHeight, a.sourceTop, src.height);
    if (xs.empty() || ys.empty())
        return true;
    // The entries of the copied span and the one after it (the grid looks one ahead).
    const StretchTablePart columns(a.imageWidth, a.stretchedWidth, xs.first, xs.end);
    const StretchTablePart rows(a.imageHeight, a.stretchedHeight, ys.first, ys.end);
    if (columns.empty() || rows.empty())
        return fail(RenderError::kLowMemoryWindow, quiet);

    const std::int64_t dbpp = dst.bytesPerPixel;
    const std::int64_t sbpp = src.bytesPerPixel;
    const bool drawable = (dbpp == 3 || dbpp == 4) && (sbpp == 3 || sbpp == 4);
    // At equal widths the step is exactly 2^32 and each column maps to itself, so a row can be
    // copied whole even when the height is stretched.
    const bool plainRow = a.stretchedWidth == a.imageWidth && dbpp == sbpp;
    // The grid depends on the width alone: an image 100 wide gets it from 1501, not at 1500.
    const bool grid = static_cast<std::int64_t>(a.imageWidth) * 15 < a.stretchedWidth;
    const auto rowBytes = static_cast<std::size_t>((xs.end - xs.first) * dbpp);
    const auto destinationRow = [&](std::int32_t y) {
        return dst.bits + static_cast<std::int64_t>(y - a.originY) * dst.stride +
               static_cast<std::int64_t>(xs.first - a.originX) * dbpp;
    };

    for (std::int32_t y = ys.first; y < ys.end; ++y) {
        std::uint8_t* out = destinationRow(y);
        // The first row is never taken as repeated: rows holds no entry before it, and this call
        // has not written the row above.
        const bool repeated = y > ys.first && rows[y] == rows[y - 1];
        if (repeated) {
            std::memcpy(out, destinationRow(y - 1), rowBytes);
        } else if (!drawable) {
            continue;
        } else {
            const std::uint8_t* in =
                src.bits + static_cast<std::int64_t>(rows[y] - a.sourceTop) * src.stride;
            const std::uint8_t* first =
                in + static_cast<std::int64_t>(xs.first - a.sourceLeft) * sbpp;
            if (plainRow && a.opaque && dbpp == 4) {
                CopyOpaque(out, first, xs.end - xs.first);
            } else if (plainRow) {
                std::memcpy(out, first, rowBytes);
            } else {
                for (std::int32_t x = xs.first; x < xs.end; ++x) {
                    const std::uint8_t* pixel =
                        in + static_cast<std::int64_t>(columns[x] - a.sourceLeft) * sbpp;
                    // Copying just the three colour bytes serves any mix of 3- and 4-byte pixels;
                    // the fourth byte of the destination keeps its value.
                    std::memcpy(out + (x - xs.first) * dbpp, pixel, 3);
                }
            }
        }
        if (!grid)
            continue;
        // A row copied from above already carries the column grid.
        const bool lastRow = isLastOfItsSource(rows, y, a.stretchedHeight);
        for (std::int32_t x = xs.first; x < xs.end; ++x) {
            const bool lastColumn = isLastOfItsSource(columns, x, a.stretchedWidth);
            // Inverts the last row and last column of each source pixel, once per pixel. A
            // repeated row already has its columns inverted, and the row above it cannot be a last
            // row. At 16 times, row 0 inverts columns 15, 31 and so on, rows 1 to 14 are plain
            // copies, and row 15 inverts all the other columns.
            if (lastRow ? !(repeated && lastColumn) : (!repeated && lastColumn))
                invertPixel(out + (x - xs.first) * dbpp);
        }
    }
    return true;
}

// A destination byte collects the bits of all source bytes that fall on it, so a thin mark
// survives shrinking. Unless both extents shrink, nothing is written and the result is true.
bool ShrinkMaskOr(const std::uint8_t* const* sourceRows, std::int32_t sourceWidth,
                  std::int32_t sourceHeight, std::uint8_t* const* destinationRows,
                  std::int32_t destinationWidth, std::int32_t destinationHeight, bool quiet) {
    if (sourceWidth <= 0 || sourceHeight <= 0 || destinationWidth <= 0 || destinationHeight <= 0 ||
        destinationWidth >= sourceWidth || destinationHeight >= sourceHeight)
        return true;
    // The extents are swapped on purpose: the table is indexed by source position and gives the
    // destination.
    const std::vector<std::int32_t> columns = BuildStretchTable(destinationWidth, sourceWidth);
    const std::vector<std::int32_t> rows = BuildStretchTable(destinationHeight, sourceHeight);
    if (columns.empty() || rows.empty())
        return fail(RenderError::kLowMemoryWindow, quiet);
    std::int32_t cleared = destinationHeight; // rows from here down are cleared already
    for (std::int32_t i = 0; i < sourceHeight; ++i) {
        // Both images are walked from their last row upward. For 4 rows onto 2 the table starts 0,
        // 0, 1, 1, so source rows 3 and 2 go to row 1, and rows 1 and 0 to row 0.
        const std::int32_t target = destinationHeight - 1 - rows[static_cast<std::size_t>(i)];
        std::uint8_t* out = destinationRows[target];
        // Targets never move back down, so one marker is enough to clear a row on its first use
        // and keep the bits gathered after that.
        if (target < cleared) {
            std::memset(out, 0, static_cast<std::size_t>(destinationWidth));
            cleared = target;
        }
        const std::uint8_t* in = sourceRows[sourceHeight - 1 - i];
        // The last column reads the table's extra entry, which is clamped to destinationWidth - 1,
        // so no write passes the end of the row.
        for (std::int32_t j = 0; j < sourceWidth; ++j)
            out[columns[static_cast<std::size_t>(j) + 1]] |= in[j];
    }
    return true;
}

} // namespace ostra
