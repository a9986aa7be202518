// The profile panes' view of their document.
#include <data-server/analysis/profile_links.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/profile_extract.h>
#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/controls/channel_color_select_model.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/views/view_document_links.h>

#include <cmath>

namespace ostra {

// Gathers what the profile panes need from a view's links, in the order readiness, geometry, shown
// channels, profiles. The test here goes from container to bar to channel count and stops at the
// first one missing, so the image info is not asked without a container. ReadProfileImage and
// ComputeShownProfiles do not repeat this test, so callers make it first. The image read by the
// former is passed to the latter together with the line.
bool ProfileLinksReady(CViewDocumentLinks& links) {
    return links.GetImageContainer() && links.Refs().channelsBar &&
           links.ImageInfo().GetChannels() > 0;
}

ProfileImage ReadProfileImage(CViewDocumentLinks& links) {
    IViewImageInfo& info = links.ImageInfo();
    ProfileImage image;
    image.samples = info.GetSamples();
    image.lines = info.GetLines();
    image.planes = info.GetPlanes();
    image.vx = info.GetVoxelSizeX();
    image.vy = info.GetVoxelSizeY();
    image.vz = info.GetVoxelSizeZ();
    image.verticalSection =
        IsVerticalSection(info.IsXzImage(), image.lines, image.planes, info.GetTimePoints());
    image.twelveBit = info.GetWidestSampleType() == SampleType::k12Bit;
    const HistogramSlice slice = ResolveHistogramSlice(links, -1, -1);
    image.plane = slice.plane;
    image.time = slice.time;
    return image;
}

std::vector<ProfileChannel> ReadShownChannels(CViewDocumentLinks& links) {
    std::vector<ProfileChannel> shown;
    const CChannelsDialogBar* bar = links.Refs().channelsBar;
    CChannelColorSelectModel* colours = bar ? bar->Control() : nullptr;
    // Without a bar or its control the list is empty, which ComputeShownProfiles turns into a
    // complete result with no curves.
    if (!colours)
        return shown;
    const std::int32_t channels = links.ImageInfo().GetChannels();
    // The recording's own index c is kept with each shown channel, since hidden ones leave gaps:
    // with channel 1 black, channels 0 and 2 remain 0 and 2.
    for (std::int32_t c = 0; c < channels; ++c)
        if (const std::uint32_t colour = colours->GetChannelColor(c); colour != 0)
            shown.push_back({c, colour, HistogramChannelName(links, c)});
    return shown;
}

ShownProfiles ComputeShownProfiles(CViewDocumentLinks& links, const ProfileLine& line,
                                   const ProfileImage& image) {
    ShownProfiles shown;
    for (const ProfileChannel& channel : ReadShownChannels(links)) {
        std::optional<ChannelProfile> profile =
            ExtractChannelProfile(links.GetImageContainer(), channel.channel, line, image);
        if (!profile) {
            // The curves found before the failing channel stay in the result, so a caller has to
            // look at this flag to tell a partial set from a full one.
            shown.complete = false;
            break;
        }
        // A recording whose voxel sizes are not finite has no distances.
        if (shown.curves.empty())
            shown.step = std::isfinite(profile->step) ? profile->step : 0.0;
        // Appended after the step is set, because an empty list is what marks the first channel.
        // The values are moved out of the profile, which is not used again.
        shown.curves.push_back({std::move(profile->values), channel.colour, channel.name});
    }
    return shown;
}

} // namespace ostra
