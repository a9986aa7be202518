// The geometry of the Scan Control form's zoom, rotation and offset frame, without widgets: the
// zoom range and its high-zoom mark, when rotation is allowed, the offset arrows' step, the
// offset a drag in the pan/zoom display makes, and the four probe lines that draw the scan line
// or the scan field in that display.
//
// The display is a square frame standing for the scan field at zoom 1 of the current objective
// (maxW x maxH µm), less a margin of 50 frame units on each side; y grows downwards. Frame units
// are the frame's own (twips on the form).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kyr710 {

// 0x00BBGGRR.
using ColorRef = std::uint32_t;

inline constexpr double kZoomMin = 0.7;
inline constexpr double kZoomMax = 8;
inline constexpr double kHighZoom = 5.61;
inline constexpr ColorRef kProbeRed = 0x0000FF;
inline constexpr ColorRef kProbeBlue = 0xFF0000;
inline constexpr ColorRef kZoomTextBlack = 0x000000;
inline constexpr const char* kInvalidValues = "Invalid Values";
inline constexpr const char* kNoObjectives = "No Objectives ?";

// The zoom as the slider can show it.
double ClampZoom(double zoom);
// Rotation needs zoom 1 or more on both axes.
bool RotationAllowed(double zoomX, double zoomY);
// The zoom slider's text colour: red above 5.61.
ColorRef ZoomTextColor(double zoom);
// One hundredth of the frame width in µm: the step of every offset arrow.
double OffsetStep(double sampleSpacing, std::int32_t samplesPerLine);

// The offset change in µm for a mouse move of (dx, dy) frame units in a frame of w x h units;
// nothing when the field at zoom 1 is unknown (no objective, no scan controller).
struct OffsetChange {
    double dx = 0;
    double dy = 0;
};
std::optional<OffsetChange> DragOffset(double frameWidth, double frameHeight, double maxW,
                                       double maxH, double dx, double dy);

enum class ProbeKind : std::uint8_t { None, Line, Field };

struct PanZoomInput {
    double frameWidth = 0;  // W, frame units
    double frameHeight = 0; // H
    double maxW = 0;        // µm at zoom 1
    double maxH = 0;
    double sample0X = 0; // µm
    double sample0Y = 0;
    double rotation = 0; // degrees
    ProbeKind kind = ProbeKind::None;
    std::int32_t samplesPerLine = 0;
    std::int32_t linesPerFrame = 0;
    double sampleSpacing = 0; // µm
    double lineSpacing = 0;
    bool fastXYPending = false; // an overview of 512 x 512 runs
};

struct ProbeLine {
    bool visible = false;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    ColorRef color = kProbeRed;
};

struct PanZoomDisplay {
    bool valid = false;
    std::string offsetX; // "Offset X: 1,234.50 µm", or "Invalid Values"
    std::string offsetY;
    // The scan line (line 0 alone), or the field's edges P1-P2 (blue; the top edge at rotation
    // 0), P2-P3, P3-P4, P4-P1, corners rounded to whole frame units.
    std::array<ProbeLine, 4> lines;
};

// Invalid, with every line hidden, when the field at zoom 1 is unknown (0 or less).
PanZoomDisplay CalculatePanZoom(const PanZoomInput& input);
// The display of a failure: both texts in place of the offsets, no line.
PanZoomDisplay InvalidPanZoom();

} // namespace kyr710
