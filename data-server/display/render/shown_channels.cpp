// The channels a general mix shows.
#include <data-server/display/render/shown_channels.h>

#include <data-server/display/display_format.h>
#include <data-server/display/render/render_errors.h>
#include <data-server/display/render/render_failure.h>
#include <data-server/display/render/render_parameters.h>

namespace ostra {

// Collects the channels with a non-zero colour in channel order, then turns the colours into greys
// for mono display. A channel of colour 0 is skipped before its type is checked, so an undrawable
// hidden channel does no harm. On failure the list may be partly filled.
bool CollectShownChannels(std::vector<ShownChannel>& out, const CDisplayFormat& format,
                          const ImageDimensions& dimensions, bool probing) {
    out.clear();
    const auto count = static_cast<std::int32_t>(dimensions.channels);
    for (std::int32_t c = 0; c < count; ++c) {
        const auto colour = static_cast<std::uint32_t>(format.GetChannelValue(c));
        if (colour == 0)
            continue;
        const std::int32_t type = dimensions.GetSampleType(c);
        if (!IsDrawableSampleType(type))
            return ReportRenderFailure(probing, RenderError::kInvalidPaintParameter);
        out.push_back({c, type, colour});
    }
    // A second pass, because the divisor n is known only once every channel has been seen.
    if (format.IsMono()) {
        const auto n = static_cast<std::int32_t>(out.size());
        for (ShownChannel& shown : out)
            shown.colour = GreyOfColor(shown.colour, n);
    }
    return true;
}

} // namespace ostra
