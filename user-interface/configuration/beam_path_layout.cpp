// The frames of "Configuration Control" placed for the mode, the tracks and the instrument.
#include <user-interface/configuration/beam_path_layout.h>

#include <algorithm>
#include <array>

namespace kyr710 {
namespace {

using namespace beam_path_geometry;

// Turns the mode, track and detector counts into frame positions in twips, stacking the frames
// from the top down. The helpers below share one clamped diagram index, which picks the height
// from this table and the element base. ArrangeLayout then moves a running top edge past each
// frame shown, and the last one decides the window height.
constexpr std::array<int, kDiagramCount> kDiagramHeights = {3525, 3975, 4200, 5000};

} // namespace

// A count of 0 gives index 0 and a count of 7 gives 3, so the result can index kDiagramHeights
// unchecked.
int DiagramIndexFor(std::int32_t pmtCount) {
    return static_cast<int>(std::clamp<std::int32_t>(pmtCount, 1, kDiagramCount)) - 1;
}

int ElementBaseFor(std::int32_t pmtCount) {
    return 10 * (DiagramIndexFor(pmtCount) + 1);
}

int DiagramHeightFor(std::int32_t pmtCount) {
    return kDiagramHeights[static_cast<std::size_t>(DiagramIndexFor(pmtCount))];
}

// In multitrack mode the recording frame ends at 1665, the track frame starts at 1765 and the
// diagram at 4340. With three detectors the diagram ends at 8540 and the window is 9040 high, or
// 10620 with the ratio frame.
void ArrangeLayout(const LayoutFacts& facts, BeamPathLayout& layout) {
    const int recordingBottom = kRecordingFrameTop + kRecordingFrameHeight;
    int y = recordingBottom + kGap;
    layout.trackFrameVisible = facts.multitrack;
    if (facts.multitrack) {
        layout.trackFrameTop = recordingBottom + kGap;
        y = layout.trackFrameTop + kTrackFrameHeight + kGap;
        layout.recordingFrameCaption = "Recording";
    } else {
        layout.recordingFrameCaption = "Track";
    }

    // A negative count shows neither the diagram nor the notice.
    const bool withTracks = facts.ordinaryTracks > 0;
    layout.noTrackVisible = facts.ordinaryTracks == 0;
    if (layout.noTrackVisible)
        layout.noTrackTop = y + kNoTrackOffset;

    layout.diagramIndex = DiagramIndexFor(facts.pmtCount);
    layout.elementBase = ElementBaseFor(facts.pmtCount);
    FramePlace& beam = layout.beamFrame;
    beam = {kFrameLeft, y, kFrameWidth, DiagramHeightFor(facts.pmtCount), withTracks};
    const int beamBottom = beam.top + beam.height;

    FramePlace& ratio = layout.ratioFrame;
    if (!facts.ratioShown) {
        ratio.visible = false;
        layout.windowHeight = beamBottom + kBottomMargin;
    } else if (withTracks) {
        // The frame's own height is read before the assignment replaces it, so it survives.
        ratio = {kFrameLeft, beamBottom + kRatioGap, kFrameWidth, ratio.height, true};
        layout.windowHeight = ratio.top + ratio.height + kBottomMargin;
    }

    layout.monitorElementsShown = facts.monitorPmtCount != 0;
    layout.transmissionElementsShown = facts.transmissionPmtCount != 0;
}

} // namespace kyr710
