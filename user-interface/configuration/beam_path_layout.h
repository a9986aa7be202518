// The layout of "Configuration Control" in twips: where its frames stand for the mode, the number
// of ordinary tracks, the detectors of the instrument and the ratio switch, and how high the
// window is. The form carries four prepared beam-path diagrams, one for 1, 2, 3 and 4 normal
// detectors; only the one for the instrument is placed in the window, the others stay parked at
// a left edge beyond the window's width, as every frame not in use does.
#pragma once

#include <cstdint>

namespace kyr710 {

namespace beam_path_geometry {
inline constexpr int kFormWidth = 6600;
inline constexpr int kLoadHeight = 11610;
// Frames not in use stand here, outside the visible area.
inline constexpr int kParkedLeft = 6720;
inline constexpr int kFrameLeft = 120;
inline constexpr int kFrameWidth = 5400;
inline constexpr int kGap = 100;
inline constexpr int kConfigurationFrameTop = 120;
inline constexpr int kConfigurationFrameHeight = 705;
inline constexpr int kRecordingFrameTop = 870;
inline constexpr int kRecordingFrameHeight = 795;
inline constexpr int kTrackFrameDesignTop = 1710;
inline constexpr int kTrackFrameHeight = 2475;
inline constexpr int kRatioFrameHeight = 1455;
inline constexpr int kRatioFrameDesignWidth = 5460;
inline constexpr int kRatioGap = 125;
inline constexpr int kBottomMargin = 500;
// The notice without ordinary tracks stands this far below where the diagram would begin.
inline constexpr int kNoTrackOffset = 800;
inline constexpr int kDiagramCount = 4;
} // namespace beam_path_geometry

struct FramePlace {
    int left = beam_path_geometry::kParkedLeft;
    int top = beam_path_geometry::kConfigurationFrameTop;
    int width = beam_path_geometry::kFrameWidth;
    int height = 0;
    bool visible = false;
    bool operator==(const FramePlace&) const = default;
};

// Which diagram an instrument with `pmtCount` normal detectors uses (0 to 3): a count outside 1
// to 4 takes the diagram of the nearest count.
int DiagramIndexFor(std::int32_t pmtCount);
// The first control-array index of that diagram's elements: 10, 20, 30 or 40.
int ElementBaseFor(std::int32_t pmtCount);
// The height of that diagram.
int DiagramHeightFor(std::int32_t pmtCount);

// What the layout depends on.
struct LayoutFacts {
    bool multitrack = true;
    // TrackCount − 2: the recording's tracks without its ratio and bleach tracks.
    std::int32_t ordinaryTracks = 0;
    std::int32_t pmtCount = 1;
    std::int32_t monitorPmtCount = 0;
    std::int32_t transmissionPmtCount = 0;
    bool ratioShown = false;
};

struct BeamPathLayout {
    int windowHeight = beam_path_geometry::kLoadHeight;
    bool configurationFrameVisible = true;
    // "Recording" in multitrack mode, "Track" in single-track mode.
    const char* recordingFrameCaption = "Recording";
    bool trackFrameVisible = true;
    int trackFrameTop = beam_path_geometry::kTrackFrameDesignTop;
    bool noTrackVisible = false;
    int noTrackTop = 0;
    int diagramIndex = 0;
    int elementBase = 10;
    // The diagram in use; the others stay parked and hidden.
    FramePlace beamFrame;
    FramePlace ratioFrame{.width = beam_path_geometry::kRatioFrameDesignWidth,
                          .height = beam_path_geometry::kRatioFrameHeight};
    // The diagram shows its monitor and transmission detectors only where the instrument has them.
    bool monitorElementsShown = true;
    bool transmissionElementsShown = true;
};

// Places the frames and sizes the window for `facts`. The ratio frame keeps its place and the
// window its height when the ratio switch is on without ordinary tracks.
void ArrangeLayout(const LayoutFacts& facts, BeamPathLayout& layout);

} // namespace kyr710
