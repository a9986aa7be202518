// The intensity profile of one channel along the profile line, as the diagram and table panes and
// the in-image diagram take it from the recording: a straight line through its first two knots,
// a polyline through all knots, or the smooth curve through them (turned into Bezier control
// points first). Rows of vertical sections become planes (z = r · y, y = 0); other images are
// read in the current plane. Every kernel is called quietly: a failure shows no message.
#pragma once

#include <data-server/analysis/profile_line.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CImageContainer;

struct ChannelProfile {
    std::vector<std::int32_t> values; // display values, one per sample
    double step = 0;                  // metres between samples
};

// At least 1000 samples (the step is always asked for). None for a kind without a profile, a
// line of fewer knots than it needs, or a failing kernel.
std::optional<ChannelProfile> ExtractChannelProfile(CImageContainer* container,
                                                    std::int32_t channel, const ProfileLine& line,
                                                    const ProfileImage& image);

// The sample positions of a polyline or curve profile of channel 0 (for the markers); none for
// other kinds or a failing kernel.
struct PathSamplePositions {
    std::vector<double> xs, ys, zs;
    double step = 0;
};
std::optional<PathSamplePositions> ExtractPathSamplePositions(CImageContainer* container,
                                                              const ProfileLine& line,
                                                              const ProfileImage& image);

} // namespace ostra
