// The depth-coding renderer: per image line the planes visited in order, the intensity and the
// depth code of every pixel kept, then coloured into three channels; the scale bar below.
#include <data-server/image-operations/renderers/depth_coding_renderer.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/depth_coding_tables.h>
#include <data-server/image-operations/renderers/display_lookup.h>
#include <data-server/image-operations/renderers/projection_steps.h>
#include <data-server/image-operations/renderers/renderer_errors.h>
#include <data-server/image-operations/renderers/scale_bar.h>
#include <data-server/image-operations/renderers/view_guard.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <vector>

namespace ostra {

namespace {

// An index below this count is both a DepthColour value and a channel number of the result, so
// colour table k always belongs to channel k.
constexpr std::uint32_t kColourChannels = 3;

// A NaN fails both comparisons, so an undefined parameter is refused like one outside its limits.
bool InRange(double v, double low, double high) {
    return v >= low && v <= high;
}

double RangeOf(const ImageDimensions& source, const VoxelSize& voxel) {
    // n planes enclose n - 1 gaps, and 1e6 turns metres into micrometres: 11 planes 0.5e-6 apart
    // give 5. Converting to double first keeps the subtraction from wrapping as an unsigned one
    // would.
    return (double(source.planes) - 1.0) * voxel.z * 1e6;
}

// The scale bar's frame under an image of `source`'s size in a result of `result`'s.
ScaleBarFrame FrameOf(const ImageDimensions& source, const ImageDimensions& result,
                      const VoxelSize& voxel) {
    ScaleBarFrame f;
    f.width = static_cast<std::int32_t>(result.samples);
    f.lines = static_cast<std::int32_t>(result.lines);
    // The bar begins where the image ends. Taking the smaller count keeps imageLines within lines,
    // so the height left for the bar cannot become negative.
    f.imageLines = static_cast<std::int32_t>(std::min(source.lines, result.lines));
    f.range = RangeOf(source, voxel);
    // Font and bar height follow the source's width, not the widened result's, because
    // ComputeDepthCodingGeometry reserves the space from the same number.
    f.fontSize = ScaleBarFontSize(source.samples);
    f.barHeight = ScaleBarHeight(source.samples);
    return f;
}

// Codes one stack for one sample word T. Prepare must succeed first, since Lines and ScaleBar both
// read the tables it fills; the object keeps references, so the parameters and containers must
// outlive it.
template <class T>
class StackCoder {
public:
    StackCoder(const DepthCodingParameters& p, CProgressThread& job, CImageContainer& result,
               CImageContainer& source, std::uint32_t stack, std::uint32_t sourceStack)
        : m_p(p), m_job(job), m_result(result), m_source(source), m_stack(stack),
          m_sourceStack(sourceStack), m_from(source.GetDimensions()),
          m_into(result.GetDimensions()) {}

    // The tables; false when the display table cannot be had.
    bool Prepare(CChannelDisplayTable* display) {
        const auto channel = static_cast<std::uint32_t>(m_p.CodedChannel);
        if (!DisplayTableOf(display, channel, m_display))
            return false;
        m_transparent = m_p.Transparency.Transparent != 0;
        m_keepMaximum = m_p.Transparency.KeepMaximum != 0;
        if (m_transparent) {
            // The 12-bit path blends each pixel from this curve directly. The 8-bit path folds it
            // into a table over sample and accumulated value, as that needs only 65536 entries.
            m_opacity = OpacityCurve(m_p.Transparency, kTwelveBit<T>);
            if constexpr (!kTwelveBit<T>)
                m_blend = BlendTable(m_opacity, m_keepMaximum);
        }
        m_contrast = DepthContrastTable(m_p.Contrast, m_p.DepthBrightness, kTwelveBit<T>);
        for (std::uint32_t k = 0; k < kColourChannels; ++k)
            m_colours[k] = DepthColourTable(static_cast<DepthColour>(k), kTwelveBit<T>);
        // The fraction of full scale is truncated: 0.5 becomes 127 in 8 bits and 2047 in 12 bits.
        // Visit compares with a strict greater-than, so a sample equal to the threshold gets no
        // depth.
        m_threshold = static_cast<std::int32_t>(m_p.Threshold * kMostValue<T>);
        return true;
    }

    // Every image line: 1 done, -1 stopped, 0 when a line could not be had or memory ran out.
    std::int32_t Lines() {
        try {
            return CodeLines();
        } catch (...) {
            // A stack cut short is no success: the job fails and says so.
            return KernelResult::kFailed;
        }
    }

    // The scale bar into every colour channel; text that cannot be drawn leaves it incomplete.
    bool ScaleBar(const VoxelSize& voxel, CTextRasteriser& text) {
        const ScaleBarFrame frame = FrameOf(m_from, m_into, voxel);
        ScaleBarLayout layout;
        // Without a layout there is no bar to draw; the coded image stands as it is and the job
        // still succeeds.
        if (!ComputeScaleBarLayout(frame, text, layout))
            return true;
        const std::int32_t lines = frame.lines - frame.imageLines;
        std::vector<T> line(m_into.samples);
        for (std::uint32_t k = 0; k < std::min(kColourChannels, m_into.channels); ++k) {
            // Each channel gets a fresh canvas and the same layout, drawn with that channel's own
            // colour table; together the three passes make the coloured bar.
            ScaleBarCanvas canvas(frame.width, frame.imageLines, lines);
            (void)DrawScaleBar(canvas, frame, layout, m_colours[k], kTwelveBit<T>, text);
            for (std::int32_t y = 0; y < lines; ++y) {
                // Row 0 of the canvas is the first line below the image, hence the offset by
                // imageLines when the row is written.
                std::copy_n(canvas.samples.begin() + std::ptrdiff_t(y) * frame.width, line.size(),
                            line.begin());
                if (!m_result.WriteLine(k, m_stack, 0, frame.imageLines + y,
                                        std::int64_t(line.size()), SampleTypeOf(), line.data()))
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr std::int32_t SampleTypeOf() {
        return kTwelveBit<T> ? SampleType::k12Bit : SampleType::k8Bit;
    }

    std::int32_t CodeLines() {
        const std::uint32_t planes = m_from.planes;
        // The result may be wider than the image when the bar's labels need the room. Pixels are
        // computed for the source's samples only, and the rest of `out` keeps its initial zeros, a
        // black margin on the right.
        const std::size_t length = std::max(m_into.samples, m_from.samples);
        const std::size_t samples = m_from.samples;
        std::vector<std::int32_t> intensity(length);
        std::vector<std::uint16_t> depth(length);
        std::vector<T> line(samples);
        std::vector<T> out(length);
        // Maximum mode visits the last plane first, transparency the first; the rear view the
        // other way round.
        const bool firstPlaneFirst = m_transparent == (m_p.RearView == 0);
        const std::uint32_t lines = std::min(m_from.lines, m_into.lines);
        // The result's whole size is spread over the image lines, so the progress also accounts
        // for the bar: a result of 120 lines by 100 samples with 100 image lines advances 120 per
        // line, 12000 in all.
        const double unitsPerLine =
            lines != 0 ? double(m_into.lines) * m_into.samples / lines : 0.0;
        const auto channel = static_cast<std::uint32_t>(m_p.CodedChannel);
        for (std::uint32_t l = 0; l < lines; ++l) {
            // Both lines accumulate over the planes, so they start from zero for every image line.
            // Depth 0 means that nothing was found, and it colours black.
            std::fill(intensity.begin(), intensity.end(), 0);
            std::fill(depth.begin(), depth.end(), std::uint16_t{0});
            for (std::uint32_t j = 0; j < planes; ++j) {
                const std::uint32_t plane = firstPlaneFirst ? j : planes - 1 - j;
                if (!m_source.ReadLine(channel, m_sourceStack, plane, l, std::int64_t(samples),
                                       SampleTypeOf(), line.data()))
                    return KernelResult::kFailed;
                // The code follows the visiting position j, not the plane number, so the colours
                // run the same way in front and rear view. With 3 planes in 8 bits the codes are
                // 1, 128 and 255.
                const auto code = static_cast<std::uint16_t>(
                    DepthCode(static_cast<std::int32_t>(j), static_cast<std::int32_t>(planes),
                              kTwelveBit<T>));
                Visit(line, code, intensity, depth);
            }
            // Seen from behind, left and right change places. Intensity and depth must be mirrored
            // together, and only over the image's samples, or the black margin would move into the
            // picture.
            if (m_p.RearView != 0) {
                std::reverse(intensity.begin(), intensity.begin() + std::ptrdiff_t(samples));
                std::reverse(depth.begin(), depth.begin() + std::ptrdiff_t(samples));
            }
            // Applied after the planes are combined, the contrast changes the brightness but not
            // which plane gave the depth.
            if (!m_contrast.empty())
                for (std::size_t x = 0; x < samples; ++x)
                    intensity[x] = m_contrast[static_cast<std::size_t>(intensity[x])];
            // The shift divides by 256 or 4096 rather than by the largest value, so full colour at
            // full intensity gives 255 * 255 >> 8 = 254. In 12 bits the product stays below 2^24,
            // well within 32 bits.
            constexpr std::int32_t shift = kTwelveBit<T> ? 12 : 8;
            for (std::uint32_t k = 0; k < std::min(kColourChannels, m_into.channels); ++k) {
                const std::vector<std::uint16_t>& colour = m_colours[k];
                for (std::size_t x = 0; x < samples; ++x)
                    out[x] = static_cast<T>(
                        (std::int32_t{colour[depth[x] & std::uint16_t(kMostValue<T>)]} *
                         intensity[x]) >>
                        shift);
                if (!m_result.WriteLine(k, m_stack, 0, l, std::int64_t(m_into.samples),
                                        SampleTypeOf(), out.data()))
                    return KernelResult::kFailed;
            }
            m_job.SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(l));
            // The request is looked at once per line, after that line has reached all channels;
            // lines already written stay in the result.
            if (m_job.WaitForStopRequest(0))
                return KernelResult::kStopped;
            m_job.Advance(unitsPerLine);
        }
        return KernelResult::kDone;
    }

    // One plane's line into the intensity and depth lines.
    void Visit(std::vector<T>& line, std::uint16_t code, std::vector<std::int32_t>& intensity,
               std::vector<std::uint16_t>& depth) const {
        for (T& s : line) {
            // The upper four bits of the word must go before the sample serves as an index into
            // tables of 4096 entries.
            if constexpr (kTwelveBit<T>)
                s &= 0x0FFF;
            if (!m_display.empty())
                s = m_display[s];
        }
        const std::int32_t threshold = m_threshold;
        if (!m_transparent) {
            for (std::size_t x = 0; x < line.size(); ++x) {
                const std::int32_t s = line[x];
                // The strict comparison lets the plane visited first keep a tie, so the visiting
                // order decides the depth of equal maxima. With threshold 120, the samples 100,
                // 180, 180 take the code of the second visit.
                const bool larger = s > intensity[x];
                intensity[x] = larger ? s : intensity[x];
                // A new maximum at or below the threshold raises the intensity but leaves the
                // depth at 0, because no earlier, smaller maximum can have passed the threshold
                // either.
                depth[x] = larger && s > threshold ? code : depth[x];
            }
            return;
        }
        for (std::size_t x = 0; x < line.size(); ++x) {
            const std::int32_t s = line[x];
            std::int32_t& i = intensity[x];
            if constexpr (kTwelveBit<T>) {
                i = Blend12(static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(s),
                            m_opacity[static_cast<std::size_t>(s)], m_keepMaximum);
                if (i > threshold && (m_keepMaximum ? i <= s : i < s))
                    depth[x] = code;
            } else {
                // The sample selects one of 256 rows and the accumulated value the column. The
                // result comes from a table of bytes, so the next index stays within range too.
                i = m_blend[static_cast<std::size_t>((s << 8) | i)];
                if (s >= i && s > threshold)
                    depth[x] = code;
            }
        }
    }

    const DepthCodingParameters& m_p;
    CProgressThread& m_job;
    CImageContainer& m_result;
    CImageContainer& m_source;
    std::uint32_t m_stack;
    std::uint32_t m_sourceStack;
    ImageDimensions m_from;
    ImageDimensions m_into;
    bool m_transparent = false;
    bool m_keepMaximum = false;
    // Empty stands for the identity, and Visit then leaves the samples as read.
    std::vector<T> m_display;
    std::vector<std::int32_t> m_opacity;
    std::vector<std::uint8_t> m_blend;
    std::vector<std::uint16_t> m_contrast;
    std::array<std::vector<std::uint16_t>, kColourChannels> m_colours;
    std::int32_t m_threshold = 0;
};

template <class T>
std::int32_t CodeStack(const DepthCodingParameters& p, CProgressThread& job,
                       CImageContainer& result, CImageContainer& source,
                       CChannelDisplayTable* display, const VoxelSize& voxel, std::uint32_t stack,
                       std::uint32_t sourceStack, CTextRasteriser& text) {
    StackCoder<T> coder(p, job, result, source, stack, sourceStack);
    if (!coder.Prepare(display))
        return KernelResult::kFailed;
    // The bar is drawn only after all image lines are done; a stopped or failed run returns its
    // own code unchanged.
    const std::int32_t done = coder.Lines();
    if (done != KernelResult::kDone)
        return done;
    if (p.ScaleBar != 0 && !coder.ScaleBar(voxel, text))
        return KernelResult::kFailed;
    return KernelResult::kDone;
}

bool StackExists(const ImageDimensions& d, std::int64_t stack) {
    // The signed 64-bit comparison refuses a negative stack and loses no bits of the unsigned
    // count.
    return stack >= 0 && stack < std::int64_t{d.stacks};
}

} // namespace

bool ValidateDepthCodingParameters(const DepthCodingParameters& p) {
    // The limit on Contrast also bounds the contrast table's arithmetic: 10 * 4095 * 4095 is about
    // 168 million and fits 32 bits.
    return ValidateTransparencyParameters(p.Transparency) && InRange(p.Threshold, 0.0, 1.0) &&
           InRange(p.Contrast, 0.0, 10.0) && InRange(p.DepthBrightness, 0.0, 1.0);
}

bool ComputeDepthCodingGeometry(ImageDimensions& result, const DepthCodingParameters& p,
                                const ImageDimensions& source, const VoxelSize& voxel, bool preview,
                                CTextRasteriser& text) {
    if (!ValidateDepthCodingParameters(p) || !ValidateImageDimensions(source) ||
        p.CodedChannel < 0 || std::uint32_t(p.CodedChannel) >= source.channels) {
        (void)ReportError(RendererError::kInvalidProjection);
        return false;
    }
    // Everything is built in a local copy, so `result` stays untouched when a check or a text
    // measurement fails.
    ImageDimensions r;
    r.SetNumberChannels(kColourChannels);
    for (std::uint32_t k = 0; k < kColourChannels; ++k)
        r.SetSampleType(k, source.GetSampleType(p.CodedChannel));
    r.stacks = preview || p.SingleTimeIndex != 0 ? 1 : source.stacks;
    r.planes = 1;
    r.lines = source.lines;
    r.samples = source.samples;
    if (p.ScaleBar != 0) {
        const std::int32_t f = ScaleBarFontSize(source.samples);
        TextExtent zero, range;
        if (!text.Measure("0", f, zero) ||
            !text.Measure(ScaleLabel(RangeOf(source, voxel), 2) + kScaleUnit, f, range)) {
            (void)ReportError(RendererError::kLowMemory);
            return false;
        }
        // The labels at both ends plus 20 samples must fit side by side: widths 8 and 40 need 68,
        // which widens an image of 50 samples but not one of 512. The lower bound of 0 precedes
        // the unsigned conversion, where a negative sum would turn huge.
        r.samples = std::max<std::uint32_t>(
            r.samples, static_cast<std::uint32_t>(std::max(zero.width + range.width + 20, 0)));
        r.lines += static_cast<std::uint32_t>(
            std::max(zero.height + 2 * ScaleBarHeight(source.samples), 0));
    }
    result = r;
    return true;
}

std::int32_t RenderDepthCoding(const DepthCodingParameters& p, CProgressThread& job,
                               CImageContainer* result, CImageContainer* source,
                               CChannelDisplayTable* display, const VoxelSize& voxel,
                               std::uint32_t stack, CTextRasteriser& text) {
    const auto refuse = [] {
        (void)ReportError(RendererError::kInvalidDepthCoding);
        return KernelResult::kInvalid;
    };
    return GuardedView(RendererError::kProjectionMemoryFault, [&] {
        if (!ValidateDepthCodingParameters(p) || !ValidateVoxelSize(voxel) || source == nullptr ||
            result == nullptr)
            return refuse();
        const ImageDimensions from = source->GetDimensions();
        const ImageDimensions into = result->GetDimensions();
        // The image must fit into the result, which the scale bar makes larger.
        if (!ValidateImageDimensions(from) || !ValidateImageDimensions(into) ||
            into.channels < kColourChannels || from.planes < 2 || into.lines < from.lines ||
            into.samples < from.samples || p.CodedChannel < 0 ||
            std::uint32_t(p.CodedChannel) >= from.channels)
            return refuse();
        const std::int64_t sourceStack = SourceStackOf(p.SingleTimeIndex, p.TimeIndex, stack);
        // The stacks are checked while still 64 bits wide, before the source's is narrowed below.
        if (!StackExists(from, sourceStack) || !StackExists(into, stack))
            return refuse();
        const auto at = static_cast<std::uint32_t>(sourceStack);
        // The word chosen here settles table sizes, masks and shifts throughout StackCoder, as
        // kTwelveBit depends on the size of T alone.
        return from.GetSampleType(p.CodedChannel) == SampleType::k12Bit
                   ? CodeStack<std::uint16_t>(p, job, *result, *source, display, voxel, stack, at,
                                              text)
                   : CodeStack<std::uint8_t>(p, job, *result, *source, display, voxel, stack, at,
                                             text);
    });
}

} // namespace ostra
