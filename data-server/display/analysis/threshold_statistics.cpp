/*
 * Sorts the display values of one locked image channel against a low and a high bound, then paints
 * the outcome into byte buffers or turns it into counts, means and areas. The four public
 * functions take the same path: check arguments, lock the container through ChannelPlane, copy the
 * channel's value table, then read the plane row by row. A raw sample is masked and used as an
 * index into that table, and the value found there is compared or summed. Statistics are handed
 * out only after the last row has been read, so a failure leaves them unchanged.
 */
#include <data-server/display/analysis/threshold_statistics.h>

#include <data-server/display/analysis/display_values.h>
#include <data-server/display/analysis/image_box.h>
#include <data-server/display/analysis/plane_rows.h>
#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>
#include <data-server/display/render/view_geometry.h>
#include <data-server/display/row_buffer.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <new>

namespace ostra {

namespace {

// The class image and the statistics markers differ only in their byte for values below the
// window, 255 against 253; both use 254 above it. Inside has to stay 0, since
// ComputeThresholdStatistics counts a pixel when its combined byte is 0.
constexpr std::uint8_t kBelowClass = 255;
constexpr std::uint8_t kAboveClass = 254;
constexpr std::uint8_t kBelowMarker = 253;

// Both bounds belong to the window, so 100 to 200 takes 100 and 200 themselves. With low above
// high no value is inside.
struct Window {
    std::int64_t low = 0;
    std::int64_t high = 0;
    bool Inside(std::int64_t d) const { return low <= d && d <= high; }
};

// The locked plane of one channel: the container stays locked while the object lives.
class ChannelPlane {
public:
    // Each early return leaves m_usable false, so callers need to ask Usable() before anything
    // else. An object can hold the lock and still be unusable, for example when the channel is out
    // of range.
    ChannelPlane(CImageContainer* container, const CDisplayFormat* format, std::int32_t channel)
        : m_container(container), m_channel(channel) {
        if (container == nullptr || format == nullptr)
            return;
        m_table = container->LockData(&m_dimensions);
        if (m_table == nullptr)
            return;
        m_mode = format->GetPlaneMode();
        m_type = m_dimensions.GetSampleType(channel);
        CChannelDisplayTable* display = container->GetChannelDisplayTable();
        // The order matters: the sign of channel is tested before the cast to unsigned, and
        // GetViewExtents comes last to fill m_width and m_height from dimensions already found
        // valid.
        m_usable = IsValidImageDimensions(&m_dimensions, false) && display != nullptr &&
                   channel >= 0 && static_cast<std::uint32_t>(channel) < m_dimensions.channels &&
                   GetViewExtents(m_dimensions, m_mode, m_width, m_height);
        m_display = display;
    }
    ~ChannelPlane() {
        // A null table means that LockData gave nothing, so there is no lock to release. The test
        // is on m_table and not on m_usable because an unusable plane may still be locked.
        if (m_table != nullptr)
            m_container->UnlockData();
    }
    // A copy would release the same lock a second time.
    ChannelPlane(const ChannelPlane&) = delete;
    ChannelPlane& operator=(const ChannelPlane&) = delete;

    bool Usable() const { return m_usable; }
    const ImageDimensions& Dimensions() const { return m_dimensions; }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    std::int32_t Mode() const { return m_mode; }
    // False (reported by the table) when the display table fails.
    bool CopyValues(ChannelValueTable& out) const {
        // Dereferences m_display, which may be null while Usable() is false.
        return CopyChannelValueTable(out, *m_display, m_channel, m_type);
    }
    // Row j runs along the displayed plane and fixed supplies the indices that the plane mode does
    // not vary. The resize can throw std::bad_alloc on the first row, so callers keep this inside
    // their try block; later rows reuse the storage.
    bool ReadRow(std::vector<std::uint16_t>& row, std::int32_t j, const PlaneIndices& fixed) const {
        row.resize(static_cast<std::size_t>(m_width));
        return ReadPlaneRow(row.data(), m_table, m_channel, m_type, m_mode,
                            static_cast<std::uint32_t>(j), static_cast<std::uint32_t>(m_width),
                            fixed);
    }
    double PixelArea() const {
        double vx = 0, vy = 0, vz = 0;
        m_container->GetVoxelSize(vx, vy, vz);
        return PlanePixelArea(m_mode, vx, vy, vz);
    }
    double PixelLength() const {
        double vx = 0, vy = 0, vz = 0;
        m_container->GetVoxelSize(vx, vy, vz);
        return PlanePixelLength(m_mode, vx, vy, vz);
    }

private:
    CImageContainer* m_container = nullptr;
    CChannelDisplayTable* m_display = nullptr;
    ImageTable m_table = nullptr;
    ImageDimensions m_dimensions;
    std::int32_t m_channel = 0;
    std::int32_t m_type = 0;
    std::int32_t m_mode = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bool m_usable = false;
};

// Looks up the type by channel, so it is called after Usable() has confirmed that the channel
// exists.
bool TypeTaken(const ChannelPlane& plane, std::int32_t channel) {
    const std::int32_t type = plane.Dimensions().GetSampleType(channel);
    return type == SampleType::k8Bit || type == SampleType::k12Bit;
}

// These are the channel's own thresholds. ComputeThresholdStatistics does not use them; it takes
// the pair stored in the format itself.
Window ChannelWindow(const CDisplayFormat& format, std::int32_t channel) {
    return {format.GetChannelLowerThreshold(channel), format.GetChannelUpperThreshold(channel)};
}

bool Refuse(bool quiet) {
    return ReportRenderFailure(quiet, RenderError::kInvalidPaintParameter);
}

bool ResizeToPlane(CRowBuffer& buffer, const ChannelPlane& plane) {
    return buffer.Resize(plane.Width(), plane.Height(), 1, true);
}

// Fixed indices of a plane chosen by stack and plane, line and column 0.
PlaneIndices AtStackAndPlane(std::int32_t stack, std::int32_t plane) {
    return {stack, plane, 0, 0};
}

// The sign tests come first because the casts would turn -1 into 4294967295.
bool StackAndPlaneInside(const ImageDimensions& d, std::int32_t stack, std::int32_t plane) {
    return stack >= 0 && plane >= 0 && static_cast<std::uint32_t>(stack) < d.stacks &&
           static_cast<std::uint32_t>(plane) < d.planes;
}

} // namespace

// Classifies each table entry once and then paints each pixel with a single lookup, so the cost of
// comparing depends on the table size and not on the image size.
bool BuildThresholdClassImage(CRowBuffer* classes, const CDisplayFormat* format,
                              CImageContainer* container, std::int32_t channel, bool quiet) {
    if (classes == nullptr || format == nullptr)
        return Refuse(quiet);
    const std::int32_t kind = format->GetDisplayKind();
    if (kind != 0xA0 && kind != 0xB0 && kind != 0x100)
        return Refuse(quiet);
    const ChannelPlane plane(container, format, channel);
    if (!plane.Usable() || !TypeTaken(plane, channel) ||
        !AreFormatIndicesInside(*format, plane.Dimensions()))
        return Refuse(quiet);
    // Arguments are checked before the resize, so a refused call leaves the caller's buffer alone.
    // A failure further down can leave it resized and only partly painted.
    if (!ResizeToPlane(*classes, plane))
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    try {
        ChannelValueTable values;
        // The table has already reported its own failure, so nothing is reported here a second
        // time.
        if (!plane.CopyValues(values))
            return false;
        const Window window = ChannelWindow(*format, channel);
        std::vector<std::uint8_t> classOf(values.values.size());
        for (std::size_t v = 0; v < classOf.size(); ++v) {
            const std::int64_t d = values.values[v];
            // With a window of 100 to 200, 99 becomes 255, 100 and 200 become 0, and 201 becomes
            // 254.
            classOf[v] = d < window.low ? kBelowClass : d > window.high ? kAboveClass : 0;
        }
        const PlaneIndices fixed = PlaneIndicesOf(*format);
        std::vector<std::uint16_t> row;
        for (std::int32_t j = 0; j < plane.Height(); ++j) {
            if (!plane.ReadRow(row, j, fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            std::uint8_t* out = classes->m_rows[j];
            // The mask turns the raw sample into a table index; classOf has the same length as
            // values.values, so an index that fits one fits the other.
            for (std::size_t k = 0; k < row.size(); ++k)
                out[k] = classOf[row[k] & values.valueMask];
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

// Builds the marker and combined images and gathers count, sum and sum of squares in the same
// pass. The region mask is an input whose nonzero bytes exclude pixels, although it is resized
// along with the two outputs.
bool ComputeThresholdStatistics(CRowBuffer* combined, CRowBuffer* markers, CRowBuffer* regionMask,
                                const CDisplayFormat* format, CImageContainer* container,
                                std::int32_t channel, ThresholdStats* stats, bool quiet) {
    if (combined == nullptr || markers == nullptr || regionMask == nullptr || format == nullptr ||
        format->GetDisplayKind() != 0x60)
        return Refuse(quiet);
    const ChannelPlane plane(container, format, channel);
    if (!plane.Usable() || !TypeTaken(plane, channel) ||
        !AreFormatIndicesInside(*format, plane.Dimensions()))
        return Refuse(quiet);
    if (!ResizeToPlane(*combined, plane) || !ResizeToPlane(*markers, plane) ||
        !ResizeToPlane(*regionMask, plane))
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    std::int64_t n = 0;
    double sum = 0;
    double sumSquares = 0;
    try {
        ChannelValueTable values;
        if (!plane.CopyValues(values))
            return false;
        const Window window{format->m_lowerThreshold, format->m_upperThreshold};
        std::vector<std::uint8_t> markerOf(values.values.size());
        for (std::size_t v = 0; v < markerOf.size(); ++v) {
            const std::int64_t d = values.values[v];
            // Same comparison as in the class image, but with the marker byte for values below the
            // window.
            markerOf[v] = d < window.low ? kBelowMarker : d > window.high ? kAboveClass : 0;
        }
        const PlaneIndices fixed = PlaneIndicesOf(*format);
        std::vector<std::uint16_t> row;
        for (std::int32_t j = 0; j < plane.Height(); ++j) {
            if (!plane.ReadRow(row, j, fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            std::int64_t rowSum = 0;
            for (std::size_t k = 0; k < row.size(); ++k) {
                const std::uint32_t raw = row[k] & values.valueMask;
                const std::uint8_t marker = markerOf[raw];
                // Either source can exclude a pixel: marker 253 with mask 0 gives 253, marker 0
                // with mask 1 gives 1, and neither pixel is counted.
                const std::uint8_t both = marker | regionMask->m_rows[j][k];
                markers->m_rows[j][k] = marker;
                combined->m_rows[j][k] = both;
                if (both != 0)
                    continue;
                const double d = values.values[raw];
                ++n;
                // The row is summed in integers and joins the floating-point total once, which
                // keeps rounding to one step per row. The squares are added in double pixel by
                // pixel.
                rowSum += values.values[raw];
                sumSquares += d * d;
            }
            sum += static_cast<double>(rowSum);
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    // Without stats the images are still complete. Three counted values 10, 20 and 30 give n = 3,
    // sum = 60, mean 20 and an area of three pixels; with no counted pixel the mean is 0 instead
    // of a division by zero.
    if (stats != nullptr) {
        stats->deviation = TruncatedDeviation(sum, sumSquares, n);
        stats->mean = n > 0 ? sum / static_cast<double>(n) : 0;
        stats->area = static_cast<double>(n) * plane.PixelArea();
    }
    return true;
}

// The rectangle may reach beyond the plane; only the overlap is read. The plane comes from the
// stack and plane arguments, not from the indices held in the format.
bool ComputeRoiMean(const CDisplayFormat* format, CImageContainer* container, std::int32_t channel,
                    std::int32_t stack, std::int32_t plane, std::span<const std::uint8_t> bits,
                    const RoiRect& rect, RoiMean* result, bool quiet) {
    // Widened to 64 bits before subtracting, so a left edge far below zero cannot overflow the
    // difference.
    const std::int64_t rectWidth = std::int64_t{rect.right} - rect.left;
    const std::int64_t rectHeight = std::int64_t{rect.bottom} - rect.top;
    // Negative sizes are ruled out before the product is cast to unsigned. The bits have to cover
    // the whole rectangle, including any part outside the plane.
    if (format == nullptr || rectWidth < 0 || rectHeight < 0 ||
        static_cast<std::uint64_t>(RoiBitStride(rectWidth) * rectHeight) > bits.size())
        return Refuse(quiet);
    const ChannelPlane image(container, format, channel);
    if (!image.Usable() || !TypeTaken(image, channel) ||
        !StackAndPlaneInside(image.Dimensions(), stack, plane))
        return Refuse(quiet);
    std::int64_t n = 0;
    double sum = 0;
    try {
        ChannelValueTable values;
        if (!image.CopyValues(values))
            return false;
        const Window window = ChannelWindow(*format, channel);
        const std::int64_t stride = RoiBitStride(rectWidth);
        const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
        const std::int64_t right = std::min<std::int64_t>(rect.right, image.Width());
        const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
        const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, image.Height());
        const PlaneIndices fixed = AtStackAndPlane(stack, plane);
        std::vector<std::uint16_t> row;
        // With no columns left after clipping, no row is read and the call succeeds with mean 0
        // and area 0.
        for (std::int64_t y = top; y < bottom && left < right; ++y) {
            if (!image.ReadRow(row, static_cast<std::int32_t>(y), fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            // Bit rows are counted from the unclipped top edge: with rect.top = -2, plane row 0
            // uses the third bit row.
            const std::uint8_t* bitRow = bits.data() + (y - rect.top) * stride;
            std::int64_t rowSum = 0;
            for (std::int64_t x = left; x < right; ++x) {
                const std::int64_t bit = x - rect.left;
                const std::int64_t d =
                    values.values[row[static_cast<std::size_t>(x)] & values.valueMask];
                // Bits are packed lowest first, starting at the unclipped left edge. With
                // rect.left = -3, column 7 is bit 10, which is byte 1, shift 2.
                if (((bitRow[bit >> 3] >> (bit & 7)) & 1) == 0 || !window.Inside(d))
                    continue;
                ++n;
                rowSum += d;
            }
            sum += static_cast<double>(rowSum);
        }
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    if (result != nullptr) {
        result->mean = n >= 1 ? sum / static_cast<double>(n) : 0;
        result->area = static_cast<double>(n) * image.PixelArea();
    }
    return true;
}

// Unlike ComputeRoiMean, this does not clip: an empty rectangle or one that crosses the plane's
// edge is refused, so that each result row stands for a full rectangle row.
bool ComputeRowMeans(const CDisplayFormat* format, CImageContainer* container, std::int32_t channel,
                     std::int32_t stack, std::int32_t plane, const RoiRect& rect,
                     std::vector<double>* lengths, std::vector<double>* means, bool quiet) {
    if (format == nullptr)
        return Refuse(quiet);
    const ChannelPlane image(container, format, channel);
    if (!image.Usable() || !TypeTaken(image, channel) ||
        !StackAndPlaneInside(image.Dimensions(), stack, plane) || rect.left < 0 ||
        rect.left >= rect.right || rect.right > image.Width() || rect.top < 0 ||
        rect.top >= rect.bottom || rect.bottom > image.Height())
        return Refuse(quiet);
    // Positive by the checks above, so the cast cannot wrap.
    const auto rows = static_cast<std::size_t>(rect.bottom - rect.top);
    try {
        ChannelValueTable values;
        if (!image.CopyValues(values))
            return false;
        const Window window = ChannelWindow(*format, channel);
        const PlaneIndices fixed = AtStackAndPlane(stack, plane);
        const double pixelLength = image.PixelLength();
        // Results are built in local vectors and moved out after the last row, so a failed read
        // leaves the caller's vectors as they were. Either output pointer may be null.
        std::vector<double> rowLengths(rows);
        std::vector<double> rowMeans(rows);
        std::vector<std::uint16_t> row;
        for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
            if (!image.ReadRow(row, y, fixed))
                return ReportRenderFailure(quiet, RenderError::kLowMemory);
            std::int64_t count = 0;
            std::int64_t sum = 0;
            for (std::int32_t x = rect.left; x < rect.right; ++x) {
                const std::int64_t d =
                    values.values[row[static_cast<std::size_t>(x)] & values.valueMask];
                if (!window.Inside(d))
                    continue;
                ++count;
                sum += d;
            }
            const auto i = static_cast<std::size_t>(y - rect.top);
            // Inside values 5, 6 and 10 give mean 7 and a length of three pixels. A row without
            // inside values gets 0 for both.
            rowMeans[i] = count >= 1 ? static_cast<double>(sum) / static_cast<double>(count) : 0;
            rowLengths[i] = static_cast<double>(count) * pixelLength;
        }
        if (lengths != nullptr)
            *lengths = std::move(rowLengths);
        if (means != nullptr)
            *means = std::move(rowMeans);
    } catch (const std::bad_alloc&) {
        return ReportRenderFailure(quiet, RenderError::kLowMemory);
    }
    return true;
}

} // namespace ostra
