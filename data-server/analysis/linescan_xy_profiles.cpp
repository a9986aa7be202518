// The line-scan xy window's profile curves and frame.
#include <data-server/analysis/linescan_xy_profiles.h>

#include <algorithm>

namespace ostra {

namespace {

// Turns the values of the shown channels into curves and a closed frame, in pixels of the
// line-select image. Both builders cut the channel list with DrawnChannels first and return an
// empty result when nothing can be drawn. A straight line is handed to ComputeProfileBand, while
// the bottom band is computed here point by point. No state is kept between calls.
constexpr std::int32_t kTwelveBitSampleType = 2;

// The channels up to the first one with too few values to draw.
std::span<const InImageChannel> DrawnChannels(std::span<const InImageChannel> channels) {
    // Stops at the short channel instead of skipping it: sizes 512, 1, 512 give one channel. The
    // result is a view into the caller's channels and must not outlive them.
    const auto end = std::find_if(channels.begin(), channels.end(),
                                  [](const InImageChannel& c) { return c.values.size() < 2; });
    return channels.first(static_cast<std::size_t>(end - channels.begin()));
}

} // namespace

std::int32_t LinescanFullScale(std::int32_t widestSampleType) {
    return widestSampleType == kTwelveBitSampleType ? 4096 : 256;
}

std::uint32_t LinescanCurveColour(std::size_t shownChannels, std::uint32_t barColour,
                                  std::uint32_t channelColour) {
    return shownChannels == 1 ? barColour : channelColour;
}

LinescanXyProfiles StraightLineProfiles(const LinescanImageGeometry& shown,
                                        const StraightScanLine& line, std::int32_t fullScale,
                                        std::span<const InImageChannel> channels) {
    LinescanXyProfiles out;
    const std::span<const InImageChannel> drawn = DrawnChannels(channels);
    if (!HasUsableLineGeometry(shown) || drawn.empty())
        return out;
    ProfileBandInput band;
    band.start = line.p0;
    band.end = line.p1;
    band.centre = {shown.samples * 0.5, shown.lines * 0.5};
    // Whole-number halving: 512 x 301 gives 150.
    band.amplitude = std::min(shown.lines, shown.samples) / 2;
    band.fullScale = fullScale;
    band.channels.assign(drawn.begin(), drawn.end());
    InImageDiagram diagram = ComputeProfileBand(band);
    if (diagram.curves.empty())
        return out;
    out.curves = std::move(diagram.curves);
    out.frame = std::move(diagram.frame);
    return out;
}

LinescanXyProfiles BottomBandProfiles(const LinescanImageGeometry& shown, std::int32_t fullScale,
                                      std::span<const InImageChannel> channels) {
    LinescanXyProfiles out;
    const std::span<const InImageChannel> drawn = DrawnChannels(channels);
    if (shown.samples <= 0 || shown.lines <= 0 || fullScale <= 0 || drawn.empty())
        return out;
    const double w = shown.samples;
    const double h = shown.lines;
    // Pixels per intensity step: H 512 and full scale 256 give 0.5, so value 256 lies at 512 - 128
    // = 384. Larger values are not clamped and rise above the frame.
    const double perValue = h / (4.0 * fullScale);
    for (const InImageChannel& channel : drawn) {
        // At least 1, as DrawnChannels lets no shorter channel through, so the division below is
        // defined. With 5 values and W 400 the points lie at x 0, 100, 200 and 300.
        const std::size_t m = channel.values.size() - 1;
        InImagePolyline curve;
        curve.colour = channel.colour;
        curve.points.reserve(m);
        for (std::size_t j = 0; j < m; ++j)
            curve.points.push_back({static_cast<double>(j) * w / static_cast<double>(m),
                                    h - channel.values[j] * perValue});
        out.curves.push_back(std::move(curve));
    }
    const double top = h - fullScale * perValue;
    out.frame = {{0, h}, {w, h}, {w, top}, {0, top}, {0, h}};
    return out;
}

} // namespace ostra
