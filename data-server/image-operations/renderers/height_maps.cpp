// The peak and phase height methods, line by line over the planes of one stack and channel.
#include <data-server/image-operations/renderers/height_maps.h>

#include <data-server/image-operations/kernels/kernel_results.h>
#include <data-server/image-operations/renderers/display_lookup.h>
#include <data-server/image-operations/renderers/phase_sums.h>
#include <data-server/image-operations/renderers/renderer_errors.h>
#include <data-server/image-operations/renderers/view_guard.h>

#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/plane_line_access.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace ostra {

namespace {

// What both methods check of their images; `strict` adds the voxel sizes and the images' limits.
bool ValidImages(CImageContainer* height, CImageContainer* second, CImageContainer* source,
                 const VoxelSize& voxel, std::uint32_t stack, std::uint32_t channel, bool strict) {
    // The pointers are tested before any dimension is asked for.
    if (height == nullptr || second == nullptr || source == nullptr)
        return false;
    const ImageDimensions s = source->GetDimensions();
    const ImageDimensions h = height->GetDimensions();
    const ImageDimensions m = second->GetDimensions();
    if (strict && (!ValidateVoxelSize(voxel) || !ValidateImageDimensions(s) ||
                   !ValidateImageDimensions(h) || !ValidateImageDimensions(m)))
        return false;
    // Two planes are the least that span a height, and the peak method divides by planes - 1. Both
    // maps must match the source's lines and samples and be 8-bit in channel 0, because EveryLine
    // writes bytes to channel, stack and plane 0.
    return s.planes >= 2 && h.samples == s.samples && m.samples == s.samples &&
           h.lines == s.lines && m.lines == s.lines && h.channels >= 1 && m.channels >= 1 &&
           h.planes >= 1 && m.planes >= 1 && h.stacks >= 1 && m.stacks >= 1 &&
           h.GetSampleType(0) == SampleType::k8Bit && m.GetSampleType(0) == SampleType::k8Bit &&
           channel < s.channels && stack < s.stacks;
}

// The line loop both methods share: `line(l)` computes line l into the two result lines, which
// are then written; the stop request and the progress after each. Anything escaping the loop
// fails the computation (a map cut short is no success).
template <class Line>
std::int32_t EveryLine(CProgressThread* job, CImageContainer& height, CImageContainer& second,
                       const ImageDimensions& source, Line&& line) {
    try {
        // The two lines are reused for every l, so the callback has to set each of their samples
        // or values of the previous line would remain.
        std::vector<std::uint8_t> heights(source.samples);
        std::vector<std::uint8_t> values(source.samples);
        for (std::uint32_t l = 0; l < source.lines; ++l) {
            // When the callback returns false, neither map receives the line; lines written before
            // it remain.
            if (!line(l, heights, values) ||
                !height.WriteLine(0, 0, 0, l, source.samples, SampleType::k8Bit, heights.data()) ||
                !second.WriteLine(0, 0, 0, l, source.samples, SampleType::k8Bit, values.data()))
                return KernelResult::kFailed;
            // Without a job the computation runs to its end, with no progress and no way to stop
            // it.
            if (job != nullptr) {
                job->SetCounter(KernelCounter::kLine, static_cast<std::int32_t>(l));
                if (job->WaitForStopRequest(0))
                    return KernelResult::kStopped;
                job->Advance(source.samples);
            }
        }
        return KernelResult::kDone;
    } catch (...) {
        return KernelResult::kFailed;
    }
}

template <class T>
std::int32_t PeakHeights(CProgressThread* job, CImageContainer& height, CImageContainer& second,
                         CImageContainer& source, std::uint32_t stack, std::uint32_t channel,
                         const PeakHeightOptions& o) {
    const ImageDimensions d = source.GetDimensions();
    const std::uint32_t planes = d.planes;
    const std::size_t samples = d.samples;
    constexpr std::int32_t type = kTwelveBit<T> ? SampleType::k12Bit : SampleType::k8Bit;
    // The small addend keeps a fraction such as 51/255 from falling to 50 when rounding leaves the
    // product just below a whole number. At 1.0 the sums are 255.255 and 4095.4095, which still
    // truncate to the largest value.
    const std::int32_t upper = kTwelveBit<T>
                                   ? static_cast<std::int32_t>((o.upper + 0.0001) * 4095)
                                   : static_cast<std::int32_t>((o.upper + 0.001) * 255) & 0xFF;
    const std::int32_t lower = kTwelveBit<T>
                                   ? static_cast<std::int32_t>((o.lower + 0.0001) * 4095)
                                   : static_cast<std::int32_t>((o.lower + 0.001) * 255) & 0xFF;
    // Positions 0 to planes - 1 are stretched over 0 to 255: with 11 planes each step is worth
    // 25.5.
    const double scale = 255.0 / (planes - 1);
    // One line of every plane is held at once, since the interpolation needs the neighbours of the
    // maximum and its position is known only after the last plane.
    std::vector<T> lines(std::size_t(planes) * samples);
    std::vector<std::int32_t> maximum(samples);
    std::vector<std::uint32_t> first(samples), last(samples); // the maximum's positions
    std::vector<std::uint32_t> sum(samples), weighted(samples);
    return EveryLine(job, height, second, d, [&](std::uint32_t l, auto& heights, auto& values) {
        std::fill(maximum.begin(), maximum.end(), 0);
        std::fill(first.begin(), first.end(), 0u);
        std::fill(last.begin(), last.end(), 0u);
        std::fill(sum.begin(), sum.end(), 0u);
        std::fill(weighted.begin(), weighted.end(), 0u);
        for (std::uint32_t j = 0; j < planes; ++j) {
            // Order 0 starts at the last plane, any other value at the first. From here on j is
            // the reading position, and heights count from the plane read first.
            const std::uint32_t plane = o.order == 0 ? planes - 1 - j : j;
            // Lines are stored by reading position, so e - 1 and e + 1 below are neighbours
            // whichever way the stack is read.
            T* line = lines.data() + std::size_t(j) * samples;
            if (!source.ReadLine(channel, stack, plane, l, std::int64_t(samples), type, line))
                return false;
            if constexpr (kTwelveBit<T>)
                for (std::size_t x = 0; x < samples; ++x)
                    line[x] &= 0x0FFF;
            if (o.centreOfMass) {
                for (std::size_t x = 0; x < samples; ++x) {
                    const std::int32_t s = line[x];
                    // The centre of mass does not use the maximum itself, but the window test and
                    // the second map do.
                    maximum[x] = std::max(maximum[x], s);
                    sum[x] += static_cast<std::uint32_t>(s);
                    weighted[x] += j * static_cast<std::uint32_t>(s);
                }
            } else {
                for (std::size_t x = 0; x < samples; ++x) {
                    const std::int32_t s = line[x];
                    // Both positions are compared with the old maximum, so it must be updated
                    // last. A tie moves `last` but not `first`: the samples 10, 80, 80, 20 give
                    // first 1 and last 2.
                    last[x] = s >= maximum[x] ? j : last[x];
                    first[x] = s > maximum[x] ? j : first[x];
                    maximum[x] = std::max(maximum[x], s);
                }
            }
        }
        for (std::size_t x = 0; x < samples; ++x) {
            const std::int32_t m = maximum[x];
            double h = 0.0;
            // The lower limit is exclusive and the upper inclusive. A pixel that is zero in all
            // planes therefore has height 0 even with a lower limit of 0.
            if (m > lower && m <= upper) {
                if (o.centreOfMass) {
                    // The mean position weighted by brightness: with 11 planes and only two
                    // samples of 100, at positions 2 and 3, it is 500 / 200 = 2.5, and the height
                    // 63.75 is stored as 63.
                    h = sum[x] == 0 ? 0.0 : double(weighted[x]) * scale / sum[x];
                } else {
                    const std::uint32_t e = first[x];
                    const std::uint32_t f = last[x];
                    // The maximum occurs more than once, so the middle between its first and last
                    // position counts, even if samples in between are lower. Positions 1 and 2 of
                    // 11 planes give 38.25, stored as 38.
                    if (e < f) {
                        h = (e + f) * scale / 2.0;
                    } else if (e == 0) {
                        // A maximum at either end lacks a neighbour on one side, so it keeps its
                        // position; these two branches also keep e - 1 and e + 1 inside the
                        // buffer.
                        h = 0.0;
                    } else if (e == planes - 1) {
                        h = (planes - 1) * scale;
                    } else {
                        const double below = lines[std::size_t(e - 1) * samples + x];
                        const double centre = lines[std::size_t(e) * samples + x];
                        const double above = lines[std::size_t(e + 1) * samples + x];
                        // The vertex of the parabola through three samples. The maximum is unique
                        // here, so the centre exceeds both neighbours and the divisor is positive.
                        // For 60, 100, 80 the step is 20 / 120, about 0.17; at position 4 of 11
                        // planes the height becomes 106.
                        const double step = std::clamp(
                            (above - below) / ((2.0 * centre - below - above) * 2.0), -1.0, 1.0);
                        h = (e + step) * scale;
                    }
                }
            }
            heights[x] = static_cast<std::uint8_t>(std::min(static_cast<std::int32_t>(h), 255));
            // The second map holds the maximum even where the window test left the height at 0; 12
            // bits lose their lowest four, so 4095 becomes 255.
            values[x] = static_cast<std::uint8_t>(kTwelveBit<T> ? m >> 4 : m);
        }
        // Only order 1 mirrors the line. Both maps turn together, so a height and its brightness
        // stay at the same pixel.
        if (o.order == 1) {
            std::reverse(heights.begin(), heights.end());
            std::reverse(values.begin(), values.end());
        }
        return true;
    });
}

template <class T>
std::int32_t PhaseHeights(CProgressThread* job, CImageContainer& height, CImageContainer& second,
                          CImageContainer& source, std::uint32_t stack, std::uint32_t channel,
                          double periodInPlanes, double threshold) {
    const ImageDimensions d = source.GetDimensions();
    const std::uint32_t planes = d.planes;
    const std::size_t samples = d.samples;
    constexpr std::int32_t type = kTwelveBit<T> ? SampleType::k12Bit : SampleType::k8Bit;
    const PhaseFit fit = ComputePhaseFit(planes, periodInPlanes);
    // PhaseHeight compares squared amplitudes, which saves a square root per pixel. The factors
    // are 2048 and 128 squared: a threshold of 0.5 in 8 bits means an amplitude of 64, a limit of
    // 4096.
    const double limit = threshold * threshold * (kTwelveBit<T> ? 4194304.0 : 16384.0);
    std::vector<T> line(samples);
    std::vector<float> sum(samples), sumCos(samples), sumSin(samples);
    CPlaneLineAccess access(&source);
    // A source of another type cannot be read in place as T; its lines go through ReadLine, which
    // is asked for the wanted type, into `line`.
    const bool direct = d.GetSampleType(channel) == type;
    return EveryLine(job, height, second, d, [&](std::uint32_t l, auto& heights, auto& values) {
        std::fill(sum.begin(), sum.end(), 0.0F);
        std::fill(sumCos.begin(), sumCos.end(), 0.0F);
        std::fill(sumSin.begin(), sumSin.end(), 0.0F);
        for (std::uint32_t j = 0; j < planes; ++j) {
            // Samples of the line's own type are summed where they lie.
            const T* from = line.data();
            if (direct) {
                const std::byte* at = access.GetLinePointer(channel, stack, j, l, false);
                if (at == nullptr)
                    return false;
                from = reinterpret_cast<const T*>(at);
            } else if (!source.ReadLine(channel, stack, j, l, std::int64_t(samples), type,
                                        line.data())) {
                return false;
            }
            // Factor j belongs to plane j, so this method reads the planes in stack order.
            AddPhaseSums(from, samples, fit.cosines[j], fit.sines[j], sum.data(), sumCos.data(),
                         sumSin.data());
        }
        // Released only once all planes of the line are summed, because until then `from` may
        // point into memory obtained through `access`.
        access.Release();
        for (std::size_t x = 0; x < samples; ++x) {
            double c1 = 0.0, c2 = 0.0;
            SolvePhase(fit, sum[x], sumCos[x], sumSin[x], c1, c2);
            heights[x] = PhaseHeight(c1, c2, limit);
        }
        // This method yields no separate brightness, so both maps receive the same heights.
        values = heights;
        return true;
    });
}

std::int32_t Refused() {
    (void)ReportError(RendererError::kInvalidDepthCoding);
    return KernelResult::kInvalid;
}

bool TwelveBit(CImageContainer& source, std::uint32_t channel) {
    return source.GetDimensions().GetSampleType(channel) == SampleType::k12Bit;
}

} // namespace

// Prepares the least-squares fit of an offset, a cosine and a sine to the samples along the
// planes. These terms depend only on the plane count and the period, so one fit serves all pixels.
// Both arguments must be above zero, as both are divided by.
PhaseFit ComputePhaseFit(std::uint32_t planes, double periodInPlanes) {
    PhaseFit fit;
    fit.cosines.resize(planes);
    fit.sines.resize(planes);
    double cc = 0.0, sc = 0.0, ss = 0.0;
    for (std::uint32_t j = 0; j < planes; ++j) {
        // One period is a full turn: with a period of 8 planes, plane 2 lies at a quarter turn.
        const double p = 2.0 * std::numbers::pi * j / periodInPlanes;
        const double c = std::cos(p);
        const double s = std::sin(p);
        fit.cosines[j] = static_cast<float>(c);
        fit.sines[j] = static_cast<float>(s);
        fit.sumCos += c;
        fit.sumSin += s;
        cc += c * c;
        sc += s * c;
        ss += s * s;
    }
    fit.n = planes;
    // Subtracting the product of the sums over n removes the unknown offset, leaving two equations
    // for the cosine and sine amplitudes.
    fit.a11 = cc - fit.sumCos * fit.sumCos / fit.n;
    fit.a12 = sc - fit.sumCos * fit.sumSin / fit.n;
    fit.a22 = ss - fit.sumSin * fit.sumSin / fit.n;
    const double det = fit.a11 * fit.a22 - fit.a12 * fit.a12;
    // The field holds the reciprocal, so SolvePhase only multiplies. With a period of 2 planes all
    // sines are practically zero and the equations have no unique solution; the tiny value is then
    // kept, which gives amplitudes near zero instead of infinite ones.
    fit.determinant = std::fabs(det) > 1e-20 ? 1.0 / det : det;
    return fit;
}

void SolvePhase(const PhaseFit& fit, double sum, double sumCos, double sumSin, double& c1,
                double& c2) {
    // The offset drops out here: if all samples of a pixel are 50, sumCos is 50 * fit.sumCos and
    // sum is 50 * n, so both right-hand sides vanish apart from rounding.
    const double b1 = sumCos - fit.sumCos * sum / fit.n;
    const double b2 = sumSin - fit.sumSin * sum / fit.n;
    c1 = (fit.a22 * b1 - fit.a12 * b2) * fit.determinant;
    c2 = (fit.a11 * b2 - fit.a12 * b1) * fit.determinant;
}

std::uint8_t PhaseHeight(double c1, double c2, double limit) {
    // Written as a negated comparison so that NaN amplitudes also end as height 0.
    if (!(c1 * c1 + c2 * c2 >= limit))
        return 0;
    // Angles from -pi to pi become -126 to 128, and the mask wraps the negative ones into the
    // upper half of the byte: a quarter turn gives 64, minus a quarter turn gives -62, stored as
    // 194.
    const auto h = static_cast<std::int32_t>(127.0 / std::numbers::pi * std::atan2(c2, c1) + 1.0);
    return static_cast<std::uint8_t>(h & 0xFF);
}

std::int32_t ComputePeakHeights(CProgressThread* job, CImageContainer* height,
                                CImageContainer* second, CImageContainer* source,
                                const VoxelSize& voxel, std::uint32_t stack, std::uint32_t channel,
                                const PeakHeightOptions& options) {
    // Refusals and exceptions outside the line loop end here; those inside it are already turned
    // into kFailed by EveryLine.
    return GuardedView(RendererError::kProjectionMemoryFault, [&] {
        // Thresholds are fractions of full scale: one that is none would leave every pixel's
        // measurement undefined.
        const auto fraction = [](double v) { return v >= 0.0 && v <= 1.0; };
        if (!ValidImages(height, second, source, voxel, stack, channel, true) ||
            !fraction(options.upper) || !fraction(options.lower))
            return Refused();
        return TwelveBit(*source, channel)
                   ? PeakHeights<std::uint16_t>(job, *height, *second, *source, stack, channel,
                                                options)
                   : PeakHeights<std::uint8_t>(job, *height, *second, *source, stack, channel,
                                               options);
    });
}

std::int32_t ComputePhaseHeights(CProgressThread* job, CImageContainer* height,
                                 CImageContainer* second, CImageContainer* source,
                                 const VoxelSize& voxel, std::uint32_t stack, std::uint32_t channel,
                                 double period, double threshold) {
    return GuardedView(RendererError::kProjectionMemoryFault, [&] {
        // A period that is no length in planes would make every height undefined.
        const double planes = period / voxel.z;
        // The voxel sizes are not validated here, so the test of the quotient has to catch a
        // spacing of zero. The threshold need only be finite, since it enters as its square.
        if (!ValidImages(height, second, source, voxel, stack, channel, false) ||
            !std::isfinite(planes) || planes <= 0.0 || !std::isfinite(threshold))
            return Refused();
        return TwelveBit(*source, channel)
                   ? PhaseHeights<std::uint16_t>(job, *height, *second, *source, stack, channel,
                                                 planes, threshold)
                   : PhaseHeights<std::uint8_t>(job, *height, *second, *source, stack, channel,
                                                planes, threshold);
    });
}

} // namespace ostra
