// The projection core: per channel the view's steps worked out once, then row by row the slices
// fetched, composited into one accumulation line, finished and written.
#include <data-server/image-operations/renderers/project_volume.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/composite_lines.h>
#include <data-server/image-operations/renderers/display_lookup.h>
#include <data-server/image-operations/renderers/projection_steps.h>
#include <data-server/image-operations/renderers/renderer_errors.h>
#include <data-server/image-operations/renderers/view_guard.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

namespace {

// The bytes of source columns the 'X' axis composites side by side: for each block of columns
// one pass over the planes, every line read 4 KB at a time (a whole line of 2048 12-bit
// samples), so that the lines' pages are visited few times over.
constexpr std::size_t kBlockBytes = 4096;
// The columns of a block read out together into as many accumulation lines.
constexpr std::size_t kCachedColumns = 16;
// The bytes of a band of the block's targets (its accumulation lines, a block's width each) that
// stays in the processor's cache while every plane is composited into it.
constexpr std::size_t kBandBytes = 128 * 1024;

// Targets low .. high - 1 of an accumulation.
struct TargetBand {
    std::int64_t low;
    std::int64_t high;
};

// Where the rows, slices and fetched lines of a view come from, per turning axis.
struct AxisLayout {
    std::uint32_t rows = 0;   // output rows
    std::uint32_t slices = 0; // slices composited per row
    std::uint32_t length = 0; // samples of a fetched line
    double aspect = 1.0;      // N
    std::int32_t verticalStep = 65536;
};

AxisLayout LayoutOf(std::int32_t axis, const ImageDimensions& s, const VoxelSize& v) {
    AxisLayout a;
    switch (axis) {
    case 'Z':
        a = {s.planes, s.lines, s.samples, v.y / v.x, VerticalStep(v.z / v.x)};
        break;
    case 'X':
        a = {s.samples, s.planes, s.lines, v.z / v.x, 65536};
        break;
    default:
        a = {s.lines, s.planes, s.samples, v.z / v.x, 65536};
        break;
    }
    return a;
}

// The 16.16 walk of a fetched line's samples over the accumulation line: the target of each
// sample, advancing by one at every carry of a 16-bit fraction that starts at 0x8000.
class TargetWalk {
public:
    TargetWalk(std::int32_t offset, std::int32_t step) : m_target(offset), m_step(step) {}
    std::int64_t Target() const { return m_target; }
    void Next() {
        m_fraction += static_cast<std::uint32_t>(m_step);
        m_target += m_fraction >> 16;
        m_fraction &= 0xFFFF;
    }

private:
    std::int64_t m_target;
    std::int32_t m_step;
    std::uint32_t m_fraction = 0x8000;
};

// The tables of one channel's view.
template <class T>
struct ChannelTables {
    std::vector<T> display;            // empty: no display mapping
    std::vector<std::uint8_t> blend;   // 8-bit transparency
    std::vector<std::int32_t> opacity; // 12-bit transparency
    std::vector<std::uint16_t> gamma;  // empty: none
};

// Keeps one sample per carry of a 16-bit accumulator from 0x8000: `into` is filled up, zeros
// where the shrunk line ends early. With `brightest` each kept sample is the largest of those
// since the sample kept before, so that a maximum projection loses no bright voxel.
template <class T>
void Shrink(std::span<const T> from, std::int32_t step, bool brightest, std::vector<T>& into) {
    std::size_t kept = 0;
    std::uint32_t fraction = 0x8000;
    T largest{};
    for (std::size_t i = 0; i < from.size() && kept < into.size(); ++i) {
        largest = std::max(largest, from[i]);
        fraction += static_cast<std::uint32_t>(step);
        if (fraction >= 0x10000) {
            fraction &= 0xFFFF;
            into[kept++] = brightest ? largest : from[i];
            largest = T{};
        }
    }
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(kept), into.end(), T{});
}

// Enlarges the row by 65536 / step about its centre, interpolating linearly.
template <class T>
void StretchRow(std::vector<T>& row, const Stretch& stretch, std::vector<T>& scratch) {
    scratch.assign(row.begin(), row.end());
    const auto length = static_cast<std::int64_t>(row.size());
    std::int64_t position = std::int64_t{stretch.start} << 16;
    for (std::int64_t j = 0; j < length; ++j, position += stretch.step) {
        const std::int64_t i = position >> 16;
        const std::int64_t f = position & 0xFFFF;
        if (i < 0 || i >= length) {
            row[static_cast<std::size_t>(j)] = T{};
            continue;
        }
        const std::int64_t a = scratch[static_cast<std::size_t>(i)];
        const std::int64_t b = i + 1 < length ? scratch[static_cast<std::size_t>(i + 1)] : a;
        row[static_cast<std::size_t>(j)] = static_cast<T>((a * (65536 - f) + b * f + 32768) >> 16);
    }
}

// The rows of one plane of the result, written from the first line on, with the vertical
// resampling of the 'Z' axis.
template <class T>
class RowWriter {
public:
    RowWriter(const VolumeProjection& v, std::uint32_t channel, std::int32_t verticalStep)
        : m_view(v), m_channel(channel), m_step(verticalStep), m_width(v.resultDimensions.samples),
          m_lines(v.resultDimensions.lines) {
        m_full = v.result->GetDimensions().samples;
        m_line.resize(m_full);
    }

    bool Row(const std::vector<T>& row) {
        if (m_step == 65536 || !m_started) {
            m_started = true;
            m_fraction = 0x8000;
            m_previous = row;
            return Write(row);
        }
        m_fraction += static_cast<std::uint32_t>(m_step);
        const std::uint32_t carries = m_fraction >> 16;
        m_fraction &= 0xFFFF;
        for (std::uint32_t i = 1; i < carries && m_next < m_lines; ++i) {
            const std::int32_t w = static_cast<std::int32_t>((i << 8) / carries);
            for (std::size_t x = 0; x < row.size(); ++x)
                m_between[x] = static_cast<T>(
                    (std::int32_t{m_previous[x]} * (256 - w) + std::int32_t{row[x]} * w) >> 8);
            if (!Write(m_between))
                return false;
        }
        const bool written = carries == 0 || Write(row);
        m_previous = row;
        return written;
    }

    // Clears the lines of the plane not written.
    bool ClearRest() {
        const std::vector<T> zeros(m_width, T{});
        while (m_next < m_lines)
            if (!Write(zeros))
                return false;
        return true;
    }

    void Prepare(std::size_t width) { m_between.resize(width); }

private:
    bool Write(const std::vector<T>& row) {
        if (m_next >= m_lines)
            return true; // beyond the result's lines: dropped
        CImageContainer& result = *m_view.result;
        const std::uint32_t y = m_next++;
        const std::size_t columns = std::min<std::size_t>(
            row.size(), m_full > m_view.columnOffset ? m_full - m_view.columnOffset : 0);
        constexpr std::int32_t type = kTwelveBit<T> ? SampleType::k12Bit : SampleType::k8Bit;
        if (m_view.columnOffset == 0 && columns == m_full)
            return result.WriteLine(m_channel, m_view.resultStack, m_view.resultPlane, y,
                                    static_cast<std::int64_t>(columns), type, row.data());
        if (!result.ReadLine(m_channel, m_view.resultStack, m_view.resultPlane, y, m_full, type,
                             m_line.data()))
            return false;
        std::copy_n(row.begin(), columns, m_line.begin() + m_view.columnOffset);
        return result.WriteLine(m_channel, m_view.resultStack, m_view.resultPlane, y, m_full, type,
                                m_line.data());
    }

    const VolumeProjection& m_view;
    std::uint32_t m_channel;
    std::int32_t m_step;
    std::uint32_t m_width;
    std::uint32_t m_lines;
    std::uint32_t m_full = 0;
    std::uint32_t m_next = 0;
    bool m_started = false;
    std::uint32_t m_fraction = 0x8000;
    std::vector<T> m_previous;
    std::vector<T> m_between;
    std::vector<T> m_line;
};

// One channel's view: its steps worked out once, then the rows composited and finished. The 'Y'
// and 'Z' axes composite row by row from whole source lines; the 'X' axis composites a block of
// neighbouring columns at once into a block of accumulation lines held target by target, so
// that each source line is read along its length.
template <class T>
class ChannelView {
public:
    ChannelView(const VolumeProjection& v, std::uint32_t sourceChannel, std::uint32_t resultChannel,
                CProgressThread& job)
        : m_view(v), m_sourceChannel(sourceChannel), m_resultChannel(resultChannel), m_job(job),
          m_layout(LayoutOf(v.axis, v.source->GetDimensions(), v.voxel)),
          m_width(static_cast<std::int32_t>(v.resultDimensions.samples)),
          m_angle(ReduceAngle(v.angle)),
          m_scale(ComputeViewScale(m_angle, m_layout.aspect, m_width)),
          m_offsets(ComputeSliceOffsets(m_angle, m_scale, m_layout.aspect,
                                        static_cast<std::int32_t>(m_layout.length), m_width,
                                        static_cast<std::int32_t>(m_layout.slices))),
          m_stretch(ComputeStretch(m_angle, m_scale, m_layout.aspect, m_width)),
          m_transparent(v.transparency.Transparent != 0),
          m_keepMaximum(v.transparency.KeepMaximum != 0), m_access(v.source),
          m_writer(v, resultChannel, m_layout.verticalStep) {}

    std::int32_t Run() {
        if (!DisplayTableOf(m_view.display, m_sourceChannel, m_tables.display))
            return KernelResult::kFailed;
        if (m_transparent) {
            m_tables.opacity = OpacityCurve(m_view.transparency, kTwelveBit<T>);
            CorrectThickness(m_tables.opacity,
                             TransparencyStepLength(m_scale, m_view.voxel.x, m_view.voxel.z),
                             kTwelveBit<T>);
            if constexpr (!kTwelveBit<T>)
                m_tables.blend = BlendTable(m_tables.opacity, m_keepMaximum);
            m_tables.gamma = GammaTable(m_view.transparency.Brightness, kTwelveBit<T>);
            m_blendOpacity.emplace(m_tables.opacity);
        }
        m_accumulated.resize(
            static_cast<std::size_t>(std::max(m_scale.accumulationLength, m_width)));
        m_row.resize(static_cast<std::size_t>(m_width));
        m_writer.Prepare(m_row.size());
        m_unitsPerRow = m_layout.rows != 0 ? double(m_view.resultDimensions.samples) *
                                                 m_view.resultDimensions.lines / m_layout.rows
                                           : 0.0;
        m_job.SetCounter(KernelCounter::kChannel, static_cast<std::int32_t>(m_resultChannel));
        m_job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(m_view.resultStack));
        m_job.SetCounter(KernelCounter::kPlane, static_cast<std::int32_t>(m_view.resultPlane));
        const std::int32_t done = m_view.axis == 'X' ? ColumnBlocks() : Rows();
        if (done != KernelResult::kDone)
            return done;
        return m_writer.ClearRest() ? KernelResult::kDone : KernelResult::kFailed;
    }

private:
    std::span<T> Accumulation() {
        return {m_accumulated.data(), static_cast<std::size_t>(m_scale.accumulationLength)};
    }
    std::uint32_t SliceAt(std::uint32_t k) const {
        return m_angle.lastSliceFirst ? m_layout.slices - 1 - k : k;
    }

    // The 'Y' and 'Z' axes: each row from the source lines of its slices.
    std::int32_t Rows() {
        std::vector<T> line(m_layout.length);
        for (std::uint32_t r = 0; r < m_layout.rows; ++r) {
            std::fill(m_accumulated.begin(), m_accumulated.end(), T{});
            for (std::uint32_t k = 0; k < m_layout.slices; ++k) {
                const std::uint32_t s = SliceAt(k);
                const std::uint32_t plane = m_view.axis == 'Z' ? r : s;
                const std::uint32_t y = m_view.axis == 'Z' ? s : r;
                const std::byte* from =
                    m_access.GetLinePointer(m_sourceChannel, m_view.sourceStack, plane, y, false);
                if (from == nullptr)
                    return KernelResult::kFailed;
                std::memcpy(line.data(), from, line.size() * sizeof(T));
                if (m_angle.reverseLines)
                    std::reverse(line.begin(), line.end());
                Prepare(line.data(), line.size());
                CompositeLine(line.data(), line.size(), m_offsets[s]);
            }
            m_access.Release();
            const std::int32_t finished = FinishRow(r);
            if (finished != KernelResult::kDone)
                return finished;
        }
        return KernelResult::kDone;
    }

    // The 'X' axis: a block of columns at a time, every line of every plane once per block. The
    // block's targets are composited a band at a time, all planes into one band before the next,
    // so that the band stays in the processor's cache while the planes' lines stream past.
    std::int32_t ColumnBlocks() {
        const std::size_t blockColumns =
            std::min<std::size_t>(kBlockBytes / sizeof(T), m_layout.rows);
        const auto targets = static_cast<std::size_t>(m_scale.accumulationLength);
        std::vector<T> block(targets * blockColumns);
        std::vector<T> samples(blockColumns);
        std::vector<T> transposed(kCachedColumns * targets);
        for (std::uint32_t first = 0; first < m_layout.rows; first += blockColumns) {
            const std::size_t count = std::min<std::size_t>(blockColumns, m_layout.rows - first);
            std::fill(block.begin(), block.end(), T{});
            const std::size_t band = std::max<std::size_t>(1, kBandBytes / (count * sizeof(T)));
            for (std::size_t low = 0; low < targets; low += band) {
                const TargetBand within{static_cast<std::int64_t>(low),
                                        static_cast<std::int64_t>(std::min(targets, low + band))};
                for (std::uint32_t k = 0; k < m_layout.slices; ++k) {
                    const std::uint32_t s = SliceAt(k);
                    const TableWord* lines =
                        m_access.GetPlaneLines(m_sourceChannel, m_view.sourceStack, s, false);
                    if (lines == nullptr)
                        return KernelResult::kFailed;
                    if (!ComposeBlockAtOnce(block.data(), count, lines, first, m_offsets[s],
                                            within))
                        ComposeBlockSampleBySample(block.data(), count, lines, first, m_offsets[s],
                                                   within, samples);
                    // A block holds many rows: the stop request is also looked at plane by plane.
                    if (m_job.WaitForStopRequest(0))
                        return KernelResult::kStopped;
                }
            }
            m_access.Release();
            // The block's columns are its result rows, read out sixteen at a time: each target's
            // sixteen samples at once into sixteen accumulation lines side by side.
            for (std::size_t c0 = 0; c0 < count; c0 += kCachedColumns) {
                const std::size_t columns = std::min(kCachedColumns, count - c0);
                for (std::size_t t = 0; t < targets; ++t) {
                    const T* samples = block.data() + t * count + c0;
                    for (std::size_t j = 0; j < columns; ++j)
                        transposed[j * targets + t] = samples[j];
                }
                for (std::size_t j = 0; j < columns; ++j) {
                    std::copy_n(transposed.begin() + static_cast<std::ptrdiff_t>(j * targets),
                                targets, m_accumulated.begin());
                    const std::int32_t finished =
                        FinishRow(first + static_cast<std::uint32_t>(c0 + j));
                    if (finished != KernelResult::kDone)
                        return finished;
                }
            }
        }
        return KernelResult::kDone;
    }

    // The maximum composite of a plane's lines into the block in one pass, when each sample lands
    // one onto one and nothing but the 12-bit mask changes it on the way; false otherwise.
    bool ComposeBlockAtOnce(T* block, std::size_t count, const TableWord* lines,
                            std::uint32_t first, std::int32_t offset, TargetBand within) {
        if (m_transparent || !m_tables.display.empty() || m_scale.compositionStep != 65535 ||
            m_layout.length > 32768)
            return false;
        const std::int64_t begin = std::max<std::int64_t>(0, within.low - offset);
        const std::int64_t end = std::min<std::int64_t>(m_layout.length, within.high - offset);
        m_blockLines.clear();
        for (std::int64_t i = begin; i < end; ++i) {
            const auto y =
                static_cast<std::uint32_t>(m_angle.reverseLines ? m_layout.length - 1 - i : i);
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the table holds addresses
            m_blockLines.push_back(reinterpret_cast<const T*>(lines[y]) + first);
        }
        if (m_blockLines.empty())
            return true;
        T* into = block + static_cast<std::size_t>(offset + begin) * count;
        if constexpr (kTwelveBit<T>)
            MaximumIntoBlock(into, count, m_blockLines.data(), m_blockLines.size(), true);
        else
            MaximumIntoBlock(into, count, m_blockLines.data(), m_blockLines.size());
        return true;
    }

    // A plane's lines into the block with the composition step, each line's block of samples
    // fetched, masked and mapped by the display table first.
    void ComposeBlockSampleBySample(T* block, std::size_t count, const TableWord* lines,
                                    std::uint32_t first, std::int32_t offset, TargetBand within,
                                    std::vector<T>& samples) {
        TargetWalk walk(offset, m_scale.compositionStep);
        for (std::uint32_t i = 0; i < m_layout.length; ++i, walk.Next()) {
            const std::int64_t t = walk.Target();
            if (t < within.low || t >= within.high)
                continue;
            const std::uint32_t y = m_angle.reverseLines ? m_layout.length - 1 - i : i;
            // NOLINTNEXTLINE(performance-no-int-to-ptr): the table holds addresses
            const T* from = reinterpret_cast<const T*>(lines[y]) + first;
            std::copy_n(from, count, samples.begin());
            Prepare(samples.data(), count);
            CompositeSamples(block + static_cast<std::size_t>(t) * count, samples.data(), count);
        }
    }

    // The 12-bit mask and the display table of fetched samples.
    void Prepare(T* samples, std::size_t count) const {
        if constexpr (kTwelveBit<T>)
            KeepTwelveBits(samples, count);
        if (!m_tables.display.empty())
            for (std::size_t i = 0; i < count; ++i)
                samples[i] = m_tables.display[samples[i]];
    }

    // One sample onto one target each.
    void CompositeSamples(T* into, const T* from, std::size_t count) const {
        if (!m_transparent)
            MaximumInto(into, from, count);
        else
            BlendInto(into, from, *m_blendOpacity, count, m_keepMaximum);
    }

    // Composites `line` into the accumulation line from `offset` on with the composition step.
    void CompositeLine(const T* line, std::size_t length, std::int32_t offset) {
        const std::span<T> accumulated = Accumulation();
        const auto size = static_cast<std::int64_t>(accumulated.size());
        if (m_scale.compositionStep == 65535 && length <= 32768) {
            // Every sample carries: one sample onto one target.
            const std::int64_t begin = std::max<std::int64_t>(0, -std::int64_t{offset});
            const std::int64_t end = std::min<std::int64_t>(std::int64_t(length), size - offset);
            if (end > begin)
                CompositeSamples(accumulated.data() + offset + begin, line + begin,
                                 static_cast<std::size_t>(end - begin));
            return;
        }
        TargetWalk walk(offset, m_scale.compositionStep);
        for (std::size_t i = 0; i < length; ++i, walk.Next()) {
            const std::int64_t target = walk.Target();
            if (target < 0 || target >= size)
                continue;
            T& a = accumulated[static_cast<std::size_t>(target)];
            const T v = line[i];
            if (!m_transparent) {
                if (a < v)
                    a = v;
            } else if constexpr (kTwelveBit<T>) {
                a = Blend12(a, v, m_tables.opacity[v], m_keepMaximum);
            } else {
                a = m_tables.blend[(std::size_t(v) << 8) | a];
            }
        }
    }

    // The composited accumulation line of row `r` mirrored, gamma-corrected, shrunk or
    // stretched and written; then the stop request and the progress.
    std::int32_t FinishRow(std::uint32_t r) {
        const std::span<T> accumulation = Accumulation();
        if (m_angle.mirrorRow)
            std::reverse(accumulation.begin(), accumulation.end());
        if (!m_tables.gamma.empty())
            for (T& a : accumulation)
                a = static_cast<T>(m_tables.gamma[std::min<std::int32_t>(a, kMostValue<T>)]);
        if (m_scale.shrinkStep != 0)
            Shrink<T>(accumulation, m_scale.shrinkStep, !m_transparent, m_row);
        else
            std::copy_n(m_accumulated.begin(), m_row.size(), m_row.begin());
        if (m_stretch.step != 0)
            StretchRow(m_row, m_stretch, m_scratch);
        if (!m_writer.Row(m_row))
            return KernelResult::kFailed;
        m_job.SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(r));
        if (m_job.WaitForStopRequest(0))
            return KernelResult::kStopped;
        m_job.Advance(m_unitsPerRow);
        return KernelResult::kDone;
    }

    const VolumeProjection& m_view;
    std::uint32_t m_sourceChannel;
    std::uint32_t m_resultChannel;
    CProgressThread& m_job;
    AxisLayout m_layout;
    std::int32_t m_width;
    ReducedAngle m_angle;
    ViewScale m_scale;
    std::vector<std::int32_t> m_offsets;
    Stretch m_stretch;
    bool m_transparent;
    bool m_keepMaximum;
    ChannelTables<T> m_tables;
    std::optional<BlendOpacity> m_blendOpacity; // of m_tables.opacity, when transparent
    CPlaneLineAccess m_access;
    RowWriter<T> m_writer;
    std::vector<T> m_accumulated;
    std::vector<T> m_row;
    std::vector<T> m_scratch;
    std::vector<const T*> m_blockLines;
    double m_unitsPerRow = 0.0;
};

bool HasStack(const ImageDimensions& d, std::int64_t stack) {
    return stack >= 0 && stack < std::int64_t{d.stacks};
}

} // namespace

std::int32_t ProjectVolume(const VolumeProjection& v, CProgressThread& job) {
    if (v.result == nullptr || v.source == nullptr)
        return KernelResult::kFailed;
    const ImageDimensions source = v.source->GetDimensions();
    const std::uint32_t count = v.allChannels ? source.channels : 1;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t from = v.allChannels ? i : v.sourceChannel;
        const std::uint32_t into = v.allChannels ? i : v.resultChannel;
        const std::int32_t result = source.GetSampleType(from) == SampleType::k12Bit
                                        ? ChannelView<std::uint16_t>(v, from, into, job).Run()
                                        : ChannelView<std::uint8_t>(v, from, into, job).Run();
        if (result != KernelResult::kDone)
            return result;
    }
    return KernelResult::kDone;
}

std::int32_t RenderProjectionView(const ProjectionParameters& p, CProgressThread& job,
                                  CImageContainer* source, CImageContainer* result,
                                  const VoxelSize& voxel, CChannelDisplayTable* display,
                                  std::uint32_t stack, std::uint32_t view) {
    const auto refuse = [] {
        (void)ReportError(RendererError::kInvalidProjection);
        return KernelResult::kInvalid;
    };
    return GuardedView(RendererError::kProjectionMemoryFault, [&] {
        if (!ValidateProjectionParameters(p) || !ValidateVoxelSize(voxel))
            return refuse();
        if (source == nullptr || result == nullptr)
            return refuse();
        const ImageDimensions from = source->GetDimensions();
        const ImageDimensions into = result->GetDimensions();
        if (!ValidateImageDimensions(from) || !ValidateImageDimensions(into) ||
            into.channels < from.channels || view >= into.planes ||
            view >= static_cast<std::uint32_t>(p.NumberAngles))
            return refuse();
        const std::int64_t sourceStack = SourceStackOf(p.SingleTimeIndex, p.TimeIndex, stack);
        if (!HasStack(from, sourceStack) || !HasStack(into, stack))
            return refuse();
        VolumeProjection v = ViewOf(*result, *source, stack, view,
                                    static_cast<std::uint32_t>(sourceStack), voxel, display);
        v.allChannels = true;
        v.angle = p.DifferenceAngle * view + p.FirstAngle;
        v.transparency = p.Transparency;
        v.axis = TurningAxisOf(p.TurningAxis);
        return ProjectVolume(v, job);
    });
}

VolumeProjection ViewOf(CImageContainer& result, CImageContainer& source, std::uint32_t stack,
                        std::uint32_t view, std::uint32_t sourceStack, const VoxelSize& voxel,
                        CChannelDisplayTable* display) {
    VolumeProjection v;
    v.result = &result;
    v.resultDimensions = result.GetDimensions();
    v.resultStack = stack;
    v.resultPlane = view;
    v.source = &source;
    v.sourceStack = sourceStack;
    v.voxel = voxel;
    v.display = display;
    return v;
}

} // namespace ostra
