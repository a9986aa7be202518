// The convolution filter: the choice of sections, the geometry of each kind of kernel, the ring
// of source rows with its tap lists and sums, and the rows written through the line loop.
#include <data-server/image-operations/kernels/convolution_filter.h>

#include <data-server/image-operations/kernels/filter_parameters.h>
#include <data-server/image-operations/kernels/filter_rows.h>
#include <data-server/image-operations/kernels/kernel_errors.h>
#include <data-server/image-operations/kernels/kernel_line_loop.h>
#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/kernels/sample_conversion.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <span>
#include <vector>

namespace ostra {

namespace {

// Filters one channel of an image, section by section, where a section is an xy plane or the xz
// slice of one line. FilterImage checks the block and the operands and picks the sections;
// ConvolveSection streams a section's rows through a ring as high as the kernel, computes one
// window per new row and writes each result once it can be placed on the window's centre row. A
// second ring holds the results until then. SectionRows hides the orientation and the sample
// types, so the arithmetic sees 16-bit rows only. Places without a full window become 0.
constexpr std::int32_t kMaxTwelveBit = 4095;
constexpr std::int32_t kMaxEightBit = 255;

enum class Filter { kMedian, kBinomial, kGeneral, kBox };

// The geometry of a kind: window width and height (the height is the ring's rows), the zero
// border left and right, the result delay in rows.
struct Geometry {
    Filter filter = Filter::kGeneral;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t border = 0;
    std::int32_t delay = 0;
    bool subtract = false;
    double offset = 0.0;
};

Geometry GeometryOf(const FilterParameters& p) {
    Geometry g;
    switch (p.FilterKernelKind) {
    case kKernelMedian:
        // Border 0, because the median writes its own zero at either end of a full row.
        g = {Filter::kMedian, 3, 3, 0, 2, false, 0.0};
        break;
    case kKernelBoxMean:
        g = {Filter::kBox,
             p.LargeKernelSizeX,
             p.LargeKernelSizeY,
             (p.LargeKernelSizeX - 1) / 2,
             (p.LargeKernelSizeY + 1) / 2,
             false,
             0.0};
        break;
    default:
        // The 3 x 3 lowpass has its own row function: coefficients, offset and subtraction in the
        // block are not used for it. Any other lowpass size goes on to the general kernel.
        if (p.FilterKernelKind == kKernelLowpass && p.KernelSizeX == 3 && p.KernelSizeY == 3) {
            g = {Filter::kBinomial, 3, 3, 1, 2, false, 0.0};
            break;
        }
        // A file kernel brings its own width, offset and subtraction, but its height comes from
        // KernelSizeY like that of the other general kernels.
        const bool file = p.FilterKernelKind == kKernelFile;
        g.filter = Filter::kGeneral;
        g.width = file ? p.FileKernelSizeX : p.KernelSizeX;
        g.height = p.KernelSizeY;
        g.border = (g.width - 1) / 2;
        g.delay = (g.height + 1) / 2;
        g.subtract = (file ? p.FileKernelSubtract : p.Subtract) != 0;
        g.offset = file ? p.FileKernelOffset : p.Offset;
        break;
    }
    return g;
}

// What the block must hold for the geometry to stay inside the rings.
bool IsUsableKernel(const FilterParameters& p) {
    const auto inGrid = [](std::int32_t n) { return n >= 1 && n <= kKernelSide; };
    switch (p.FilterKernelKind) {
    case kKernelMedian:
        return true;
    case kKernelBoxMean:
        // There is no upper limit here: ConvolveSection leaves a section alone that is smaller
        // than the box.
        return p.LargeKernelSizeX >= 1 && p.LargeKernelSizeY >= 1;
    case kKernelLowpass:
    case kKernelSharpness:
    case kKernelUser:
        return inGrid(p.KernelSizeX) && inGrid(p.KernelSizeY);
    case kKernelFile:
        // The taps are enumerated over KernelSizeX columns: they must lie in the file kernel's.
        return inGrid(p.KernelSizeX) && inGrid(p.KernelSizeY) && inGrid(p.FileKernelSizeX) &&
               p.KernelSizeX <= p.FileKernelSizeX;
    // GeometryOf would treat an unknown kind as a general kernel, so it has to be stopped here.
    default:
        return false;
    }
}

bool IsIntegerType(std::int32_t type) {
    return type == SampleType::k8Bit || type == SampleType::k12Bit;
}

std::int32_t Refuse() {
    (void)ReportError(KernelError::kInvalidFilter);
    return KernelResult::kInvalid;
}

// The tap list of ring phase p: the Part's byte offsets and steps, from tap to tap, to the centre
// when subtracting, and back to tap 0 of the next sample.
TapList TapListOf(const FilterParameters& p, std::int32_t taps, std::int32_t phase,
                  std::int32_t ringRows, std::int32_t n, const Geometry& g) {
    // Offsets are in bytes, two per 16-bit ring sample. n must be the row length the ring was laid
    // out with.
    const std::int32_t rowBytes = n * 2;
    // Window row 0 lies in ring row phase, and later rows wrap around: with 3 rows and phase 2,
    // window rows 0, 1, 2 lie in ring rows 2, 0, 1, so the step from row 0 to row 1 goes two rows
    // back.
    const auto ringRow = [&](std::int32_t row) { return (row + phase) % ringRows; };
    TapList list;
    // Start offset, a coefficient per tap, a step between taps, the step to the centre when
    // subtracting and the step back: at most 2 x taps + 2 numbers.
    list.reserve(static_cast<std::size_t>(2 * taps + 2));
    list.push_back(ringRow(p.GetRowAt(0)) * rowBytes + p.GetColumnAt(0) * 2);
    std::int32_t steps = 0;
    const auto step = [&](std::int32_t fromRow, std::int32_t fromColumn, std::int32_t toRow,
                          std::int32_t toColumn) {
        const std::int32_t s =
            (ringRow(toRow) - ringRow(fromRow)) * rowBytes + (toColumn - fromColumn) * 2;
        steps += s;
        list.push_back(s);
    };
    for (std::int32_t k = 0; k + 1 < taps; ++k) {
        list.push_back(p.GetCoefficientAt(k));
        step(p.GetRowAt(k), p.GetColumnAt(k), p.GetRowAt(k + 1), p.GetColumnAt(k + 1));
    }
    list.push_back(p.GetCoefficientAt(taps - 1));
    if (g.subtract)
        step(p.GetRowAt(taps - 1), p.GetColumnAt(taps - 1), (g.height - 1) / 2, (g.width - 1) / 2);
    // Undoes the walk and moves one sample on. Three neighbouring taps in a row step 2 and 2, so
    // the way back is 2 - 4 = -2 bytes.
    list.push_back(2 - steps);
    return list;
}

// One section's rows through the line loop.
class SectionRows {
public:
    // The loop gets 0 units per line, as ConvolveSection advances the progress itself. The
    // operands are kept by reference and must outlive this object.
    SectionRows(const FilterParameters& p, CProgressThread& job, const SectionPlace& into,
                const ImageOperand& destination, const SectionPlace& from,
                const ImageOperand& source)
        : m_orientation(p.FilterOrientation), m_loop(job, 0, 0.0), m_into(into),
          m_destination(destination), m_from(from), m_source(source),
          m_sourceType(source.dimensions.GetSampleType(from.channel)),
          m_destinationType(destination.dimensions.GetSampleType(into.channel)),
          m_n(std::min(destination.dimensions.samples, source.dimensions.samples)) {}

    std::uint32_t Samples() const { return m_n; }
    CKernelLineLoop& Loop() { return m_loop; }
    bool TwelveBitSource() const { return m_sourceType == SampleType::k12Bit; }

    LinePlace SourceRow(std::uint32_t r) const { return Place(m_source, m_from, r); }
    LinePlace DestinationRow(std::uint32_t r) const { return Place(m_destination, m_into, r); }

    // Source row bytes into a ring row of 16-bit samples.
    void Widen(std::uint16_t* slot, const std::byte* line) const {
        if (m_sourceType == SampleType::k8Bit)
            WidenBytes(slot, reinterpret_cast<const std::uint8_t*>(line), m_n);
        else
            std::memcpy(slot, line, std::size_t(m_n) * 2);
    }

    // A row of N 16-bit values into a destination line, converted to its type.
    void Store(std::byte* line, const std::uint16_t* row) {
        if (m_destinationType == SampleType::k12Bit) {
            if (m_sourceType == SampleType::k12Bit) {
                std::memcpy(line, row, std::size_t(m_n) * 2);
                return;
            }
            // The 8-bit to 12-bit conversion reads bytes, so the row is narrowed first; the buffer
            // is a member, so rows after the first reuse its memory.
            m_bytes.resize(m_n);
            NarrowToBytes(m_bytes.data(), row, m_n);
            FindLineConversion(SampleType::k8Bit, SampleType::k12Bit)(
                line, reinterpret_cast<const std::byte*>(m_bytes.data()), m_n);
            return;
        }
        if (m_sourceType == SampleType::k12Bit)
            FindLineConversion(SampleType::k12Bit, SampleType::k8Bit)(
                line, reinterpret_cast<const std::byte*>(row), m_n);
        else
            NarrowToBytes(reinterpret_cast<std::uint8_t*>(line), row, m_n);
    }

    void Clear(std::byte* line) const {
        std::memset(line, 0, std::size_t(m_n) * SampleTypeToBytes(m_destinationType));
    }

    // The job's current indices, with `row` as the line.
    void At(std::uint32_t row) {
        m_loop.At(m_into.stack, m_orientation == 0 ? m_into.plane : 0, row);
    }

private:
    LinePlace Place(const ImageOperand& operand, const SectionPlace& at, std::uint32_t r) const {
        // The orientation decides what r counts: lines of a fixed plane, or planes at a fixed
        // line. Any orientation but 0 is taken as a slice.
        if (m_orientation == 0)
            return {&operand, at.channel, at.stack, at.plane, r};
        return {&operand, at.channel, at.stack, r, at.line};
    }

    std::int32_t m_orientation;
    CKernelLineLoop m_loop;
    SectionPlace m_into;
    const ImageOperand& m_destination;
    SectionPlace m_from;
    const ImageOperand& m_source;
    std::int32_t m_sourceType;
    std::int32_t m_destinationType;
    std::uint32_t m_n;
    std::vector<std::uint8_t> m_bytes;
};

// Working storage of one section.
struct Rings {
    std::vector<std::uint16_t> source;  // V rows of N
    std::vector<std::uint16_t> results; // D rows of N
    std::vector<std::uint32_t> sums;    // box mean: V rows of N, then the accumulator
    std::vector<TapList> taps;          // general kernels: one per phase
    std::vector<std::uint16_t> output;  // one destination row before its conversion
};

} // namespace

// The list ConvolveSection would build for the same phase. samples is the ring's row length, and
// phase runs from 0 to the kernel height less one.
TapList MakeTapList(const FilterParameters& filter, std::int32_t phase, std::int32_t samples) {
    const Geometry g = GeometryOf(filter);
    return TapListOf(filter, filter.CountCoefficients(), phase, g.height, samples, g);
}

std::int32_t ConvolveSection(const FilterParameters& p, CProgressThread& job,
                             const SectionPlace& into, const ImageOperand& destination,
                             const SectionPlace& from, const ImageOperand& source) {
    const ImageDimensions& dd = destination.dimensions;
    const ImageDimensions& sd = source.dimensions;
    const bool slices = p.FilterOrientation == 1;
    const std::uint32_t n = std::min(dd.samples, sd.samples);
    const std::uint32_t rows =
        slices ? std::min(dd.planes, sd.planes) : std::min(dd.lines, sd.lines);
    if (n == 0 || rows == 0)
        return KernelResult::kDone;
    // The destination section's samples spread over the common rows: 100 lines of 512 samples with
    // 50 common rows give 1024 per row, so a filtered section adds the same amount whatever the
    // source's size.
    const double units =
        (slices ? double(dd.planes) * dd.samples : double(dd.lines) * dd.samples) / rows;

    const Geometry g = GeometryOf(p);
    const auto v = static_cast<std::uint32_t>(g.height);
    const auto d = static_cast<std::uint32_t>(g.delay);
    // A kernel larger than the section leaves it as it is.
    const std::int32_t sizeX = g.filter == Filter::kBox            ? g.width
                               : p.FilterKernelKind == kKernelFile ? p.FileKernelSizeX
                                                                   : p.KernelSizeX;
    const std::int32_t sizeY = g.filter == Filter::kBox ? g.height : p.KernelSizeY;
    // sizeX and sizeY can differ from the window only for the median, whose window is fixed at 3 x
    // 3. Past this test the unsigned subtractions of width and height from n and rows cannot wrap.
    if (std::uint32_t(sizeX) > n || std::uint32_t(sizeY) > rows || std::uint32_t(g.width) > n ||
        v > rows)
        return KernelResult::kDone;
    const std::uint32_t m = n - static_cast<std::uint32_t>(g.width) + 1;
    const auto border = static_cast<std::uint32_t>(g.border);

    Rings rings;
    const std::int32_t taps = g.filter == Filter::kGeneral ? p.CountCoefficients() : 0;
    const double normalisation = p.GetNormalisation();
    try {
        rings.source.assign(std::size_t(v) * n, 0);
        rings.results.assign(std::size_t(d) * n, 0);
        rings.output.assign(n, 0);
        if (g.filter == Filter::kBox)
            rings.sums.assign(std::size_t(v + 1) * n, 0);
        // The window's top row moves through the ring, so the steps between taps depend on s % V;
        // one list per phase avoids rebuilding it for each row.
        if (g.filter == Filter::kGeneral)
            for (std::uint32_t phase = 0; phase < v; ++phase)
                rings.taps.push_back(TapListOf(p, taps, static_cast<std::int32_t>(phase),
                                               static_cast<std::int32_t>(v),
                                               static_cast<std::int32_t>(n), g));
    } catch (const std::bad_alloc&) {
        (void)ReportError(KernelError::kLowMemory);
        return KernelResult::kFailed;
    }
    // Row r + V shares the slot of row r, so a new row replaces the one that has just left the
    // window.
    const auto slot = [&](std::uint32_t r) { return rings.source.data() + std::size_t(r % v) * n; };
    // Holds windows s - D + 1 to s; the slot of window s is free because window s - D was stored a
    // row earlier.
    const auto result = [&](std::uint32_t s) {
        return rings.results.data() + std::size_t(s % d) * n;
    };
    const auto sums = [&](std::uint32_t r) { return rings.sums.data() + std::size_t(r % v) * n; };
    std::uint32_t* accumulator =
        rings.sums.empty() ? nullptr : rings.sums.data() + std::size_t(v) * n;

    SectionRows section(p, job, into, destination, from, source);
    // The limit follows the source type, since the conversion to the destination's type comes
    // later, in Store.
    const std::int32_t max = section.TwelveBitSource() ? kMaxTwelveBit : kMaxEightBit;

    // A step outside the main loop: a stop request waits for the main loop.
    const auto quietStep = [&](std::span<const LinePlace> places, auto&& transform) {
        const std::int32_t step = section.Loop().Step(places, transform);
        return step == KernelResult::kStopped ? KernelStep::kGoOn : step;
    };
    // The destination row of window `window` from its result slot: the border, the results,
    // zeros up to N.
    const auto storeResult = [&](std::byte* line, std::uint32_t window) {
        const std::uint16_t* values = result(window);
        if (g.filter == Filter::kMedian) {
            section.Store(line, values);
            return;
        }
        std::uint16_t* out = rings.output.data();
        // An even width leaves one more zero on the right: 10 samples and width 4 give 1 zero, 7
        // results and 2 zeros.
        std::fill(out, out + border, 0);
        std::copy(values, values + m, out + border);
        std::fill(out + border + m, out + n, 0);
        section.Store(line, out);
    };
    const auto zeroRow = [&](std::uint32_t row) {
        const std::array<LinePlace, 1> places{section.DestinationRow(row)};
        return quietStep(places, [&](const CHeldLines& held) { section.Clear(held.Address(0)); });
    };

    // Prime the ring with rows 0 .. V - 2.
    for (std::uint32_t r = 0; r + 1 < v; ++r) {
        section.At(r);
        const std::array<LinePlace, 1> places{section.SourceRow(r)};
        if (quietStep(places, [&](const CHeldLines& held) {
                section.Widen(slot(r), held.Address(0));
            }) != KernelStep::kGoOn)
            return KernelResult::kInvalid;
    }
    // No window is centred on rows 0 to D - 2. Row D - 1 is cleared as well and later overwritten
    // with window 0.
    for (std::uint32_t row = 0; row < std::min(d, rows); ++row)
        if (zeroRow(row) != KernelStep::kGoOn)
            return KernelResult::kInvalid;
    // Brings the accumulator to V - 1 rows, the state that compute expects on entry; the source
    // ring must be primed by then.
    if (g.filter == Filter::kBox)
        for (std::uint32_t r = 0; r + 1 < v; ++r) {
            RunningRowSums(sums(r), slot(r), n, static_cast<std::size_t>(g.width));
            AddRowSums(accumulator, sums(r), n, static_cast<std::size_t>(g.width));
        }

    // The result of window s (rows s .. s + V - 1, the last one just read).
    const auto compute = [&](std::uint32_t r, std::uint32_t s) {
        std::uint16_t* out = result(s);
        switch (g.filter) {
        case Filter::kMedian: {
            std::uint16_t* vertical = slot(r + 1); // the window top's row, no longer needed
            // The median of three values does not depend on their order, so the ring is passed as
            // it lies. Column medians go into the top row's slot, then a median of three
            // neighbours is taken along them, so this is not the median of all nine samples.
            Median3(vertical, rings.source.data(), n, n);
            out[0] = 0;
            out[n - 1] = 0;
            if (n >= 3)
                Median3(out + 1, vertical, n - 2, 1);
            break;
        }
        case Filter::kBinomial:
            // The rows are passed in window order, not in the order they lie in the ring.
            Binomial3x3Row(out, slot(s), slot(s + 1), slot(s + 2), m);
            break;
        case Filter::kBox: {
            const auto w = static_cast<std::size_t>(g.width);
            // Adds the new row, divides, then drops the window's top row, whose sums sit in the
            // slot that r + 1 maps to. Between calls the accumulator thus covers V - 1 rows.
            RunningRowSums(sums(r), slot(r), n, w);
            AddRowSums(accumulator, sums(r), n, w);
            DivideBoxSums(out, accumulator, n, w, v);
            SubtractRowSums(accumulator, sums(r + 1), n, w);
            break;
        }
        case Filter::kGeneral:
            // Both calls take the start of the ring, as the phase's list already holds the offset
            // of the window's top row.
            if (g.subtract)
                ConvolveRowSubtract(rings.source.data(), out, m, taps, normalisation, g.offset,
                                    rings.taps[s % v], max);
            else
                ConvolveRow(rings.source.data(), out, m, taps, normalisation, g.offset,
                            rings.taps[s % v], max);
            break;
        }
    };

    // Each new source row gives the result of one window; destination row s takes the result of
    // the window centred on it, which is complete once row s + (V - 1) / 2 has been read.
    for (std::uint32_t r = v - 1; r < rows; ++r) {
        // s is both the window's top row and the destination row due now, which takes the result
        // of window s + 1 - D. With V = 3 and 5 rows, reading row 3 computes window 1 and writes
        // window 0 to row 1.
        const std::uint32_t s = r - v + 1;
        section.At(s);
        std::int32_t step;
        // Until D results are held there is no window centred on row s, so the step only reads.
        if (s + 1 >= d) {
            const std::array<LinePlace, 2> places{section.DestinationRow(s), section.SourceRow(r)};
            step = section.Loop().Step(places, [&](const CHeldLines& held) {
                // The order matters: compute needs row r in the ring, and with D = 1 the result
                // stored is the one just computed.
                section.Widen(slot(r), held.Address(1));
                compute(r, s);
                storeResult(held.Address(0), s + 1 - d);
            });
        } else {
            const std::array<LinePlace, 1> places{section.SourceRow(r)};
            step = section.Loop().Step(places, [&](const CHeldLines& held) {
                section.Widen(slot(r), held.Address(0));
                compute(r, s);
            });
        }
        if (step == KernelResult::kStopped)
            return KernelResult::kStopped;
        if (step != KernelStep::kGoOn)
            return KernelResult::kInvalid;
        job.Advance(units);
    }

    // The windows still held; rows whose window would start above the section stay 0.
    for (std::uint32_t s = rows - v + 1; s + 1 <= rows - v + d; ++s) {
        // Happens when the section is little higher than the kernel: with 5 rows and V = 5, row 1
        // is skipped and row 2 gets window 0.
        if (s + 1 < d)
            continue;
        const std::array<LinePlace, 1> places{section.DestinationRow(s)};
        if (quietStep(places, [&](const CHeldLines& held) {
                storeResult(held.Address(0), s + 1 - d);
            }) != KernelStep::kGoOn)
            return KernelResult::kInvalid;
    }
    // The last V - D rows have no window centred on them: row 4 of rows 0 to 4 when V = 3.
    for (std::uint32_t row = std::max(rows - v + d, d); row < rows; ++row)
        if (zeroRow(row) != KernelStep::kGoOn)
            return KernelResult::kInvalid;
    // Adds the rows read while priming, so a section comes to rows x units in all.
    job.Advance(units * (v - 1));
    return KernelResult::kDone;
}

std::int32_t FilterImage(const FilterParameters& p, CProgressThread& job, bool preview,
                         const ImageOperand& destination, const ImageOperand& source) {
    const ImageDimensions& dd = destination.dimensions;
    const ImageDimensions& sd = source.dimensions;
    // The sign of the channel is tested before the cast. A preview writes to channel 0, so the
    // destination need not have the filtered channel.
    if (destination.table == nullptr || source.table == nullptr || !IsValidImageDimensions(dd) ||
        !IsValidImageDimensions(sd) || p.Channel < 0 || std::uint32_t(p.Channel) >= sd.channels ||
        (!preview && std::uint32_t(p.Channel) >= dd.channels) || !IsUsableKernel(p))
        return Refuse();
    const auto channel = static_cast<std::uint32_t>(p.Channel);
    const std::uint32_t intoChannel = preview ? 0 : channel;
    // The filter has no arithmetic for float samples.
    if (!IsIntegerType(sd.GetSampleType(channel)) || !IsIntegerType(dd.GetSampleType(intoChannel)))
        return Refuse();
    const auto section = [&](const SectionPlace& into, const SectionPlace& from) {
        return ConvolveSection(p, job, into, destination, from, source);
    };
    const auto outcome = [](std::int32_t result) {
        return result == KernelResult::kStopped ? KernelResult::kStopped : KernelResult::kFailed;
    };
    job.SetCounter(KernelCounter::kChannel, static_cast<std::int32_t>(intoChannel));

    if (preview) {
        job.SetCounter(KernelCounter::kStack, 0);
        job.SetCounter(KernelCounter::kPlane, 0);
        job.SetCounter(KernelCounter::kLine, 0);
        SectionPlace from{0, channel, 0, 0};
        if (p.FilterOrientation == 0) {
            if (p.PreviewPlane < 0 || std::uint32_t(p.PreviewPlane) >= sd.planes ||
                p.PreviewStack < 0 || std::uint32_t(p.PreviewStack) >= sd.stacks)
                return Refuse();
            from.stack = static_cast<std::uint32_t>(p.PreviewStack);
            from.plane = static_cast<std::uint32_t>(p.PreviewPlane);
        } else if (p.FilterOrientation == 1) {
            if (p.PreviewPlane < 0 || std::uint32_t(p.PreviewPlane) >= sd.stacks)
                return Refuse();
            from.stack = static_cast<std::uint32_t>(p.PreviewPlane);
        }
        // Another orientation filters plane 0 of stack 0 as the xy plane it is.
        FilterParameters planes = p;
        // Needed because ConvolveSection counts lines for any orientation but 1, while SectionRows
        // steps through planes for any but 0; a value such as 2 would mix the two.
        if (p.FilterOrientation != 1)
            planes.FilterOrientation = 0;
        const std::int32_t result =
            ConvolveSection(planes, job, SectionPlace{0, 0, 0, 0}, destination, from, source);
        return result == KernelResult::kDone ? KernelResult::kDone : outcome(result);
    }

    const std::uint32_t stacks = std::min(dd.stacks, sd.stacks);
    for (std::uint32_t t = 0; t < stacks; ++t) {
        job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(t));
        if (p.FilterOrientation == 0) {
            for (std::uint32_t z = 0; z < std::min(dd.planes, sd.planes); ++z) {
                job.SetCounter(KernelCounter::kPlane, static_cast<std::int32_t>(z));
                job.SetCounter(KernelCounter::kLine, 0);
                const std::int32_t result = section({t, channel, z, 0}, {t, channel, z, 0});
                // Sections already filtered stay written when a later one stops or fails.
                if (result != KernelResult::kDone)
                    return outcome(result);
            }
        } else if (p.FilterOrientation == 1) {
            for (std::uint32_t y = 0; y < std::min(dd.lines, sd.lines); ++y) {
                job.SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(y));
                job.SetCounter(KernelCounter::kPlane, 0);
                const std::int32_t result = section({t, channel, 0, y}, {t, channel, 0, y});
                if (result != KernelResult::kDone)
                    return outcome(result);
            }
        }
    }
    return KernelResult::kDone;
}

} // namespace ostra
