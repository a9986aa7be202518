// The pure steps of a projected view: angle reduction, scale, offsets, stretch, transparency
// tables and vertical resampling.
#include <data-server/image-operations/renderers/projection_steps.h>

#include <data-server/image-operations/operation_parameters.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ostra {

namespace {

// One view angle becomes the integer steps, offsets and tables for compositing slices. ReduceAngle
// comes first, as scale, offsets and stretch work on its quarter-turn angle; ComputeViewScale
// comes next, as offsets, stretch and step length read its q or g. Transparency is a separate
// chain: OpacityCurve, CorrectThickness on the same vector, then BlendTable for 8-bit samples. The
// vertical functions depend only on voxel ratio and plane count. Nothing is kept between calls.
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double ReducedRadians(const ReducedAngle& angle) {
    return angle.degrees * kRadiansPerDegree;
}

} // namespace

ReducedAngle ReduceAngle(double angle) {
    // fmod keeps the sign of its argument, so -30 stays -30 and becomes 330 below.
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    ReducedAngle r;
    // The rounded tenths choose the quarter while `degrees` keeps the full precision. 330 falls in
    // the last branch and becomes 30 with reversed lines and a mirrored row.
    r.tenths = static_cast<std::int32_t>(a * 10.0 + 0.5);
    if (r.tenths <= 900) {
        r.degrees = a;
    } else if (r.tenths <= 1800) {
        r.degrees = 180.0 - a;
        r.lastSliceFirst = false;
        r.mirrorRow = true;
        r.negativeOffset = true;
    } else if (r.tenths <= 2699) {
        r.degrees = a - 180.0;
        r.lastSliceFirst = false;
        r.reverseLines = true;
        r.negativeOffset = true;
    } else {
        r.degrees = 360.0 - a;
        r.reverseLines = true;
        r.mirrorRow = true;
    }
    // Rounding can put an angle just across a quarter's border: 90.04 has 900 tenths and stays in
    // the first branch, so its degrees must be cut back to 90.
    r.degrees = std::clamp(r.degrees, 0.0, 90.0);
    return r;
}

ViewScale ComputeViewScale(const ReducedAngle& angle, double aspect, std::int32_t resultSamples) {
    ViewScale s;
    const double reduced = ReducedRadians(angle);
    // At quarter turns the tangent is zero or practically infinite, so the angle is taken as it
    // is. Elsewhere the aspect steepens or flattens it: 45 degrees at aspect 3 becomes about 71.6.
    s.effective = angle.tenths % 900 == 0 ? reduced : std::atan2(std::tan(reduced) * aspect, 1.0);
    s.q = std::cos(s.effective);
    const double own = aspect >= 1.0 ? s.q : std::cos(reduced);
    // A steep view is composited directly at its final scale. At 90 degrees the step comes out as
    // 0.
    if (s.q <= 0.4) {
        s.compositionStep = static_cast<std::int32_t>(own * 65535.0 + 0.5);
        s.g = 1.0;
        s.accumulationLength = resultSamples;
        s.shrinkStep = 0;
        return s;
    }
    // A flat view: the line composited at 1 / k and the accumulation line shrunk by G after.
    const double inverse = 1.0 / own;
    // k is the whole part of 1 / own, which keeps g above one half and the accumulation line below
    // about twice the row. For own = 0.45, k is 2 and g 0.9, so a row of 512 needs 569 accumulated
    // samples.
    const std::int32_t k =
        inverse < 65535.0 ? std::max(static_cast<std::int32_t>(inverse), 1) : 65535;
    s.g = own * k;
    s.compositionStep = static_cast<std::int32_t>(65535.0 / k + 0.5);
    s.accumulationLength = static_cast<std::int32_t>(resultSamples / s.g + 0.5);
    s.shrinkStep = static_cast<std::int32_t>(s.g * 65535.0 + 0.5);
    return s;
}

std::int32_t RoundSliceOffset(double offset) {
    // Far outside any accumulation line an offset only has to stay outside.
    constexpr double kFar = 1 << 30;
    // Exact halves go to the lower integer on both sides of zero: 2.5 gives 2 and -2.5 gives -3.
    // The clamp comes before the cast so that the value fits 32 bits.
    return static_cast<std::int32_t>(
        std::clamp(offset >= 0.0 ? offset + 0.499 : offset - 0.501, -kFar, kFar));
}

std::vector<std::int32_t> ComputeSliceOffsets(const ReducedAngle& angle, const ViewScale& scale,
                                              double aspect, std::int32_t lineLength,
                                              std::int32_t resultSamples, std::int32_t slices) {
    const double c = lineLength;
    // The margin that centres the line in the row, negative when the line is the longer. At angle
    // 0 a line of 400 in a row of 512 puts every slice at 56.
    const double p = (resultSamples - c) / 2.0;
    const double reduced = ReducedRadians(angle);
    double centre = 0.0;
    double increment = 0.0;
    if (aspect >= 1.0) {
        centre = (1.0 - scale.q) * (c - 1.0) / 2.0 / scale.g + p / scale.g;
        increment = std::sin(scale.effective) / scale.g;
    } else {
        centre = (1.0 - std::cos(reduced)) * (c - 1.0) / 2.0 / scale.g + p / scale.g;
        increment = aspect * std::sin(reduced) / scale.g;
    }
    if (angle.negativeOffset)
        increment = -increment;
    std::vector<std::int32_t> offsets(static_cast<std::size_t>(std::max(slices, 0)));
    // The turn is about the middle of the stack, which lies between two slices when their number
    // is even.
    const double middle = (slices - 1) / 2.0;
    for (std::int32_t s = 0; s < slices; ++s)
        offsets[static_cast<std::size_t>(s)] = RoundSliceOffset(centre + increment * (s - middle));
    return offsets;
}

Stretch ComputeStretch(const ReducedAngle& angle, const ViewScale& scale, double aspect,
                       std::int32_t lineLength) {
    Stretch st;
    if (aspect < 1.0)
        return st;
    const double reduced = ReducedRadians(angle);
    // At 90 and 270 degrees both cosines vanish, so the limit of their quotient, 1 / aspect, is
    // used. Aspect 4 with a line of 512 gives step 16384 and start 192, enlarging the middle
    // quarter fourfold.
    const double h = angle.tenths % 1800 == 900 ? 1.0 / aspect : scale.q / std::cos(reduced);
    st.step = static_cast<std::int32_t>(h * 65535.0 + 0.5);
    st.start = static_cast<std::int32_t>(((1.0 - h) * lineLength + 1.0) / 2.0);
    // A step of one (65535 in these steps' scale) or more leaves the row as it is.
    if (st.step >= 65535)
        st = {};
    return st;
}

double TransparencyStepLength(const ViewScale& scale, double voxelX, double voxelZ) {
    // Facing the slices this is 1, so no correction follows; at 90 degrees it is x / z.
    return (scale.q + (1.0 - scale.q) * voxelX / voxelZ) / scale.g;
}

std::vector<std::int32_t> OpacityCurve(const TransparencyParameters& p, bool twelveBit) {
    const double unit = twelveBit ? 2047.0 : 127.0;
    const std::size_t entries = twelveBit ? 4096 : 256;
    const auto t = static_cast<std::int32_t>(p.Treshold * unit);
    const auto r = static_cast<std::int32_t>(p.Ramp * unit);
    const auto m = static_cast<std::int32_t>(p.MaximumLevel * unit);
    std::vector<std::int32_t> curve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const auto v = static_cast<std::int32_t>(i);
        // A ramp of 0 never reaches the division, because v < t + r is then the same test as v <
        // t. With threshold and ramp 0.5 and maximum 1, the 8-bit t and r are 63 and m is 127, so
        // sample 100 gets 37 x 127 / 63 = 74.
        if (v < t)
            curve[i] = 0;
        else if (v < t + r)
            curve[i] = (v - t) * m / r;
        else
            curve[i] = m;
    }
    return curve;
}

void CorrectThickness(std::vector<std::int32_t>& opacity, double s, bool twelveBit) {
    if (std::fabs(s - 1.0) <= 1e-10)
        return;
    const double unit = twelveBit ? 2048.0 : 128.0;
    const std::int32_t most = twelveBit ? 4095 : 255;
    for (std::int32_t& a : opacity) {
        // Entries must not exceed `unit`, or the base of the power turns negative. Opacity 64 of
        // 128 at step length 2 becomes 96. The vector is changed in place, so a second call
        // corrects again.
        const double corrected = (1.0 - std::pow(1.0 - a / unit, s)) * unit + 0.5;
        a = std::clamp(static_cast<std::int32_t>(corrected), 0, most);
    }
}

std::vector<std::uint8_t> BlendTable(const std::vector<std::int32_t>& opacity, bool keepMaximum) {
    std::vector<std::uint8_t> table(65536);
    for (std::int32_t v = 0; v < 256; ++v) {
        const std::int32_t a = opacity[static_cast<std::size_t>(v)];
        for (std::int32_t acc = 0; acc < 256; ++acc) {
            // Accumulated 100, sample 200 and opacity 64 give 100 + 100 - 50 = 150. For opacities
            // up to 128 the sum stays within 0 .. 255, so the cast loses nothing.
            const std::int32_t value =
                keepMaximum && acc < v ? v : acc + v * a / 128 - ((a * acc) >> 7);
            table[static_cast<std::size_t>((v << 8) | acc)] = static_cast<std::uint8_t>(value);
        }
    }
    return table;
}

std::vector<std::uint16_t> GammaTable(double brightness, bool twelveBit) {
    // Callers must test for the empty table before indexing it. The first test also keeps zero out
    // of the division below.
    if (brightness <= 1e-10 || brightness == 1.0)
        return {};
    const std::int32_t most = twelveBit ? 4095 : 255;
    std::vector<std::uint16_t> table(static_cast<std::size_t>(most) + 1);
    const double g = 1.0 / brightness;
    // The exponent is at least 1 either way; brightening fills the table from the top with the
    // mirrored curve. In 8 bits, sample 200 becomes 243 at brightness 2 and 157 at brightness 0.5.
    const double e = g >= 1.0 ? g : 1.0 / g;
    table[0] = 0;
    table[static_cast<std::size_t>(most)] = static_cast<std::uint16_t>(most);
    for (std::int32_t i = 1; i < most; ++i) {
        const auto y =
            std::min(most, static_cast<std::int32_t>(std::pow(double(i) / most, e) * most + 0.5));
        if (g >= 1.0)
            table[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(y);
        else
            table[static_cast<std::size_t>(most - i)] = static_cast<std::uint16_t>(most - y);
    }
    return table;
}

std::int32_t VerticalStep(double zOverX) {
    // Beyond one plane per result row no more rows follow: the step stays where it counts.
    constexpr double kLargest = 8192.0 * 65536.0;
    // Clamped before the cast; the largest step, 2^29, fits 32 bits.
    const double step = std::clamp(zOverX * 65536.0, 0.0, kLargest);
    return static_cast<std::int32_t>(step + 0.5);
}

std::int32_t VerticalResamplingRows(std::int32_t planes, std::int32_t step) {
    // The loop counts only the gaps between planes and would give one row fewer here.
    if (step == 65536)
        return std::max(planes, 1);
    std::uint32_t accumulator = 0x8000;
    std::int64_t rows = 0;
    for (std::int32_t p = 2; p <= planes; ++p) {
        // The remainder carries over between planes: at step 98304 (1.5), four planes add 2, 1 and
        // 2 rows, 5 in all.
        accumulator += static_cast<std::uint32_t>(step);
        rows += accumulator >> 16;
        accumulator &= 0xFFFF;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(rows, 1, INT32_MAX));
}

} // namespace ostra
