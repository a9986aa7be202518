// The profile drawn into the image: for a straight line, each shown channel's profile as a curve
// in a band of height A (half the smaller of the image's width and displayed height) centred on
// the image centre and running parallel to the line, with a frame around the band in the
// profile colour. The line is first clipped to the image; only its part inside gets a baseline.
// The result is in overlay (knot) units, ready for the painter's temporary overlay.
#pragma once

#include <data-server/analysis/profile_line.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

struct InImageChannel {
    std::span<const std::int32_t> values; // the straight profile of the unclipped line
    std::uint32_t colour = 0;             // COLORREF
};

struct InImageDiagramInput {
    ProfileImage image;
    double aspect = 1.0; // the x:z aspect bar's factor for vertical sections, else 1
    ProfileKnot k0, k1;
    std::vector<InImageChannel> channels; // shown channels, in order
    std::uint32_t frameColour = 0;
};

struct InImagePolyline {
    std::vector<ProfileKnot> points;
    std::uint32_t colour = 0;
};

struct InImageDiagram {
    std::int32_t amplitude = 0;          // A, display units
    std::vector<InImagePolyline> curves; // one per channel with more than one sample
    std::vector<ProfileKnot> frame;      // 5 points, or none
    std::uint32_t frameColour = 0;
};

// Nothing (no curves, no frame) for a line wholly outside the image, one of no extent after
// clipping, or unusable voxel sizes.
InImageDiagram ComputeInImageDiagram(const InImageDiagramInput& in);

// The band both in-image diagrams draw: each channel's values j = 0 .. n - 2 along the segment
// from `start` to `end` (display units), lifted by value · amplitude / fullScale along the
// segment's normal that points up the screen, on the parallel through `centre` lowered by half
// the amplitude; the frame spans the last curve's length and the full scale. Knots are the display
// points with y divided by `yScale`. Channels of fewer than 2 values get no curve; the frame is
// there for any segment of length.
struct ProfileBandInput {
    ProfileKnot start, end;
    ProfileKnot centre;
    double amplitude = 0;
    double fullScale = 256;
    double yScale = 1.0;
    std::vector<InImageChannel> channels;
};
InImageDiagram ComputeProfileBand(const ProfileBandInput& in);

} // namespace ostra
