// The channel colours a painter takes from its image.
#include <data-server/display/render/painter_channel_colors.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

namespace ostra {

// Moves channel colours from a colour table into a display format. TakeContainerChannelColors
// fills a format that holds no channel values and leaves any other untouched;
// ApplyTableChannelColors replaces existing values, but writes just those that differ and reports
// them to the format once, after the loop.
bool TakeContainerChannelColors(CDisplayFormat& format, CImageContainer& container) {
    if (format.GetChannelValueCount() > 0)
        return false;
    CChannelColorTable* colours = container.GetChannelColorTable();
    const std::uint32_t channels = container.GetDimensions().channels;
    if (!colours || channels == 0)
        return false;
    // OnFormatChanged is not called here; the caller learns of the new colours from the return
    // value alone.
    for (std::uint32_t c = 0; c < channels; ++c)
        format.SetChannelValue(
            static_cast<std::int32_t>(c),
            static_cast<std::int32_t>(colours->GetChannelColor(static_cast<int>(c))));
    return true;
}

bool ApplyTableChannelColors(CDisplayFormat& format, const CChannelColorTable& colors,
                             std::int32_t channels) {
    constexpr std::int32_t kSingleChannelKind = 0x40;
    if (format.GetDisplayKind() == kSingleChannelKind)
        return false;
    bool changed = false;
    for (std::int32_t c = 0; c < channels; ++c) {
        const auto colour = static_cast<std::int32_t>(colors.GetChannelColor(c));
        // The count is compared first so that GetChannelValue is asked only for channels the
        // format holds. A channel beyond the count is set and counts as a change, whatever its
        // colour.
        if (c < format.GetChannelValueCount() && format.GetChannelValue(c) == colour)
            continue;
        format.SetChannelValue(c, colour);
        changed = true;
    }
    if (changed)
        format.OnFormatChanged(true);
    return changed;
}

} // namespace ostra
