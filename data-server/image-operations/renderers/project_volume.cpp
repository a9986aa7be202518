// The projection core: per channel the view's steps worked out once, then row by row the slices
// fetched, composited into one accumulation line, finished and written.
#include <data-server/image-operations/renderers/project_volume.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/composite_lines.h>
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
#include <span>
#include <vector>

namespace ostra {

namespace {

// Columns of every plane held transposed at once for the 'X' axis.
constexpr std::uint32_t kCachedColumns = 16;
// Lines of a plane gathered together into the cache.
constexpr std::uint32_t kBandLines = 32;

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

// The lines of the source a view reads, in the source's own sample type.
template <class T>
class SourceLines {
public:
    SourceLines(CImageContainer& source, std::uint32_t channel, std::uint32_t stack,
                std::int32_t axis, const AxisLayout& layout)
        : m_access(&source), m_channel(channel), m_stack(stack), m_axis(axis), m_layout(layout) {}

    // The line of `slice` for output row `row` into `line` (layout.length samples).
    bool Fetch(std::uint32_t row, std::uint32_t slice, T* line) {
        if (m_axis == 'X')
            return FetchColumn(row, slice, line);
        const std::uint32_t plane = m_axis == 'Z' ? row : slice;
        const std::uint32_t y = m_axis == 'Z' ? slice : row;
        const std::byte* from = m_access.GetLinePointer(m_channel, m_stack, plane, y, false);
        if (from == nullptr)
            return false;
        std::memcpy(line, from, std::size_t(m_layout.length) * sizeof(T));
        return true;
    }
    void Release() { m_access.Release(); }

private:
    // Source column `column` of plane `plane`, through the cache of transposed columns.
    bool FetchColumn(std::uint32_t column, std::uint32_t plane, T* line) {
        if (m_cache.empty() || column < m_first || column >= m_first + m_count)
            if (!FillCache(column))
                return false;
        const T* from =
            m_cache.data() +
            (std::size_t(plane) * kCachedColumns + (column - m_first)) * m_layout.length;
        std::copy(from, from + m_layout.length, line);
        return true;
    }
    bool FillCache(std::uint32_t first) {
        const std::uint32_t columns = m_layout.rows;
        m_first = first;
        m_count = std::min(kCachedColumns, columns - first);
        const std::uint32_t lines = m_layout.length;
        m_cache.resize(std::size_t(m_layout.slices) * kCachedColumns * lines);
        // Every line of a plane at once: one lookup (one window of a paged plane) per plane.
        for (std::uint32_t z = 0; z < m_layout.slices; ++z) {
            const TableWord* addresses = m_access.GetPlaneLines(m_channel, m_stack, z, false);
            if (addresses == nullptr)
                return false;
            // A band of lines at a time, column by column: the band's samples stay in the
            // processor's first cache while its columns are gathered.
            for (std::uint32_t band = 0; band < lines; band += kBandLines) {
                const std::uint32_t end = std::min(lines, band + kBandLines);
                for (std::uint32_t c = 0; c < m_count; ++c) {
                    T* column = m_cache.data() + (std::size_t(z) * kCachedColumns + c) * lines;
                    for (std::uint32_t y = band; y < end; ++y)
                        // NOLINTNEXTLINE(performance-no-int-to-ptr): the table holds addresses
                        column[y] = reinterpret_cast<const T*>(addresses[y])[first + c];
                }
            }
        }
        m_access.Release();
        return true;
    }

    CPlaneLineAccess m_access;
    std::uint32_t m_channel;
    std::uint32_t m_stack;
    std::int32_t m_axis;
    AxisLayout m_layout;
    std::vector<T> m_cache;
    std::uint32_t m_first = 0;
    std::uint32_t m_count = 0;
};

// The tables of one channel's view.
template <class T>
struct ChannelTables {
    std::vector<T> display;            // empty: no display mapping
    std::vector<std::uint8_t> blend;   // 8-bit transparency
    std::vector<std::int32_t> opacity; // 12-bit transparency
    std::vector<std::uint16_t> gamma;  // empty: none
};

template <class T>
constexpr bool kTwelveBit = sizeof(T) == 2;

template <class T>
constexpr std::int32_t kMostValue = kTwelveBit<T> ? 4095 : 255;

template <class T>
bool DisplayTableOf(CChannelDisplayTable* display, std::uint32_t channel, std::vector<T>& table) {
    if (display == nullptr || display->IsIdentity(-1))
        return true;
    table.resize(kTwelveBit<T> ? 4096 : 256);
    if constexpr (kTwelveBit<T>)
        return display->GetInputLut12(static_cast<std::int32_t>(channel), table.data());
    else
        return display->GetOutputLut(static_cast<std::int32_t>(channel), table.data(), false);
}

// Composites `line` into the accumulation line from `offset` on with the 16.16 `step`.
template <class T>
void Composite(std::span<T> accumulated, const T* line, std::size_t length, std::int32_t offset,
               std::int32_t step, const ChannelTables<T>& tables, bool transparent,
               bool keepMaximum) {
    const auto size = static_cast<std::int64_t>(accumulated.size());
    if (step == 65535 && length <= 32768) {
        // Every sample carries: one sample onto one target.
        const std::int64_t begin = std::max<std::int64_t>(0, -std::int64_t{offset});
        const std::int64_t end = std::min<std::int64_t>(std::int64_t(length), size - offset);
        if (end <= begin)
            return;
        T* into = accumulated.data() + offset + begin;
        const T* from = line + begin;
        const auto count = static_cast<std::size_t>(end - begin);
        if (!transparent) {
            MaximumInto(into, from, count);
        } else if constexpr (kTwelveBit<T>) {
            for (std::size_t i = 0; i < count; ++i)
                into[i] = Blend12(into[i], from[i], tables.opacity[from[i]], keepMaximum);
        } else {
            for (std::size_t i = 0; i < count; ++i)
                into[i] = tables.blend[(std::size_t(from[i]) << 8) | into[i]];
        }
        return;
    }
    std::int64_t target = offset;
    std::uint32_t fraction = 0x8000;
    for (std::size_t i = 0; i < length; ++i) {
        if (target >= 0 && target < size) {
            T& a = accumulated[static_cast<std::size_t>(target)];
            const T v = line[i];
            if (!transparent) {
                if (a < v)
                    a = v;
            } else if constexpr (kTwelveBit<T>) {
                a = Blend12(a, v, tables.opacity[v], keepMaximum);
            } else {
                a = tables.blend[(std::size_t(v) << 8) | a];
            }
        }
        fraction += static_cast<std::uint32_t>(step);
        target += fraction >> 16;
        fraction &= 0xFFFF;
    }
}

// Keeps one sample per carry of a 16-bit accumulator from 0x8000: `into` is filled up, zeros
// where the shrunk line ends early.
template <class T>
void Shrink(std::span<const T> from, std::int32_t step, std::vector<T>& into) {
    std::size_t kept = 0;
    std::uint32_t fraction = 0x8000;
    for (std::size_t i = 0; i < from.size() && kept < into.size(); ++i) {
        fraction += static_cast<std::uint32_t>(step);
        if (fraction >= 0x10000) {
            fraction &= 0xFFFF;
            into[kept++] = from[i];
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

template <class T>
std::int32_t ProjectChannel(const VolumeProjection& v, std::uint32_t sourceChannel,
                            std::uint32_t resultChannel, CProgressThread& job) {
    const ImageDimensions source = v.source->GetDimensions();
    const AxisLayout layout = LayoutOf(v.axis, source, v.voxel);
    const auto width = static_cast<std::int32_t>(v.resultDimensions.samples);
    const ReducedAngle angle = ReduceAngle(v.angle);
    const ViewScale scale = ComputeViewScale(angle, layout.aspect, width);
    const std::vector<std::int32_t> offsets =
        ComputeSliceOffsets(angle, scale, layout.aspect, static_cast<std::int32_t>(layout.length),
                            width, static_cast<std::int32_t>(layout.slices));
    const Stretch stretch = ComputeStretch(angle, scale, layout.aspect, width);
    const bool transparent = v.transparency.Transparent != 0;
    const bool keepMaximum = v.transparency.KeepMaximum != 0;

    ChannelTables<T> tables;
    if (!DisplayTableOf(v.display, sourceChannel, tables.display))
        return KernelResult::kFailed;
    if (transparent) {
        tables.opacity = OpacityCurve(v.transparency, kTwelveBit<T>);
        CorrectThickness(tables.opacity, TransparencyStepLength(scale, v.voxel.x, v.voxel.z),
                         kTwelveBit<T>);
        if constexpr (!kTwelveBit<T>)
            tables.blend = BlendTable(tables.opacity, keepMaximum);
        tables.gamma = GammaTable(v.transparency.Brightness, kTwelveBit<T>);
    }

    const auto accumulationLength =
        static_cast<std::size_t>(std::max(scale.accumulationLength, width));
    std::vector<T> accumulated(accumulationLength);
    std::vector<T> row(static_cast<std::size_t>(width));
    std::vector<T> scratch;
    std::vector<T> line(layout.length);
    SourceLines<T> lines(*v.source, sourceChannel, v.sourceStack, v.axis, layout);
    RowWriter<T> writer(v, resultChannel, layout.verticalStep);
    writer.Prepare(row.size());
    const double unitsPerRow = layout.rows != 0 ? double(v.resultDimensions.samples) *
                                                      v.resultDimensions.lines / layout.rows
                                                : 0.0;
    const std::span<T> accumulation(accumulated.data(),
                                    static_cast<std::size_t>(scale.accumulationLength));
    job.SetCounter(KernelCounter::kChannel, static_cast<std::int32_t>(resultChannel));
    job.SetCounter(KernelCounter::kStack, static_cast<std::int32_t>(v.resultStack));
    job.SetCounter(KernelCounter::kPlane, static_cast<std::int32_t>(v.resultPlane));
    for (std::uint32_t r = 0; r < layout.rows; ++r) {
        std::fill(accumulated.begin(), accumulated.end(), T{});
        for (std::uint32_t k = 0; k < layout.slices; ++k) {
            const std::uint32_t s = angle.lastSliceFirst ? layout.slices - 1 - k : k;
            if (!lines.Fetch(r, s, line.data()))
                return KernelResult::kFailed;
            if (angle.reverseLines)
                std::reverse(line.begin(), line.end());
            if constexpr (kTwelveBit<T>)
                for (T& sample : line)
                    sample &= 0x0FFF;
            if (!tables.display.empty())
                for (T& sample : line)
                    sample = tables.display[sample];
            Composite<T>(accumulation, line.data(), line.size(), offsets[s], scale.compositionStep,
                         tables, transparent, keepMaximum);
        }
        lines.Release();
        if (angle.mirrorRow)
            std::reverse(accumulation.begin(), accumulation.end());
        if (!tables.gamma.empty())
            for (T& a : accumulation)
                a = static_cast<T>(tables.gamma[std::min<std::int32_t>(a, kMostValue<T>)]);
        if (scale.shrinkStep != 0) {
            Shrink<T>(accumulation, scale.shrinkStep, row);
        } else {
            std::copy_n(accumulated.begin(), row.size(), row.begin());
        }
        if (stretch.step != 0)
            StretchRow(row, stretch, scratch);
        if (!writer.Row(row))
            return KernelResult::kFailed;
        job.SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(r));
        if (job.WaitForStopRequest(0))
            return KernelResult::kStopped;
        job.Advance(unitsPerRow);
    }
    return writer.ClearRest() ? KernelResult::kDone : KernelResult::kFailed;
}

bool StackExists(const ImageDimensions& d, std::int64_t stack) {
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
                                        ? ProjectChannel<std::uint16_t>(v, from, into, job)
                                        : ProjectChannel<std::uint8_t>(v, from, into, job);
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
        if (!StackExists(from, sourceStack) || !StackExists(into, stack))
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
