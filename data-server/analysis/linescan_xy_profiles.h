// The intensity profiles the line-scan xy window draws over the line-select image: the newest
// line of the line scan of each shown channel as a curve, with a frame around the full intensity
// scale. Along a straight scan line the curves lie in a band of height min(W, H) / 2 on the
// parallel to the line through the image centre; along a free path (scan kinds 7 and 8) they run
// across the bottom quarter of the image. Of n values the first n - 1 are drawn; a channel with
// fewer than 2 ends the drawing there. Points are pixels of the line-select image.
#pragma once

#include <data-server/analysis/linescan_xy_geometry.h>
#include <data-server/analysis/profile_in_image.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// The value at the top of the frame: 4096 for 12-bit recordings, 256 for others.
std::int32_t LinescanFullScale(std::int32_t widestSampleType);

// The colour of a channel's curve: the bar's profile colour while only one channel is shown,
// else the channel's own colour as it stands.
std::uint32_t LinescanCurveColour(std::size_t shownChannels, std::uint32_t barColour,
                                  std::uint32_t channelColour);

struct LinescanXyProfiles {
    std::vector<InImagePolyline> curves;
    std::vector<OverlayPoint> frame; // closed, 5 points; none without a curve
};

// Along the straight line; nothing for an unusable image or a line without length.
LinescanXyProfiles StraightLineProfiles(const LinescanImageGeometry& shown,
                                        const StraightScanLine& line, std::int32_t fullScale,
                                        std::span<const InImageChannel> channels);

// Across the bottom quarter: value j of n - 1 at (j · W / (n - 1), H - value · H / (4 · S)).
LinescanXyProfiles BottomBandProfiles(const LinescanImageGeometry& shown, std::int32_t fullScale,
                                      std::span<const InImageChannel> channels);

} // namespace ostra
