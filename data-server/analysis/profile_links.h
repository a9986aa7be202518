// What the profile display's panes read of their document through a view's links: whether the
// image and the channels bar are there, the recording's geometry with the slice bar's plane and
// time point, the shown channels (those whose colour is not black) with their names, and their
// profiles along a line.
#pragma once

#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/profile_line.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CViewDocumentLinks;

// "Invalid parameter for 3D diagram drawing.": a pane without its image, channels bar or channels.
inline constexpr std::uint32_t kProfilePaneUnbound = 0x04007055;

// The image container, the channels bar and at least one channel are there.
bool ProfileLinksReady(CViewDocumentLinks& links);

// The recording's terms, at the slice bar's plane and time point.
ProfileImage ReadProfileImage(CViewDocumentLinks& links);

struct ProfileChannel {
    std::int32_t channel = 0;
    std::uint32_t colour = 0; // COLORREF
    std::string name;
};
// The channels whose colour in the channels bar is not black, in order.
std::vector<ProfileChannel> ReadShownChannels(CViewDocumentLinks& links);

// The profiles of the shown channels along a line, sharing the first one's sample distance.
struct ShownProfiles {
    std::vector<ProfileCurve> curves;
    double step = 0;      // metres between samples
    bool complete = true; // false: a kind without a profile, too few knots or a failing kernel
                          // stopped the channels there
};
ShownProfiles ComputeShownProfiles(CViewDocumentLinks& links, const ProfileLine& line,
                                   const ProfileImage& image);

} // namespace ostra
