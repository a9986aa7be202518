// How an image view chooses its zoom step and fits its frame to the work area: the automatic
// step that makes a small image readable and a large one fit, the step asked for (an exponent,
// or a change of the current step), and the frame rectangle that holds the content at that step
// inside the work area.
#pragma once

#include <data-server/views/view_rect.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace ostra {

inline constexpr std::int32_t kAutomaticZoom = -1000;
inline constexpr std::int32_t kMinimumZoomStep = -4;
inline constexpr std::int32_t kMaximumZoomStep = 6;

// The size the frame adds around its view's client area.
struct FrameBorders {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct ZoomStepInput {
    std::optional<ClipRect> workArea; // none: no work area could be found
    bool frameMinimisedOrMaximised = false;
    bool fit = false;
    std::int32_t step = kAutomaticZoom;     // a change of the current step
    std::int32_t exponent = kAutomaticZoom; // the step itself
    std::int32_t currentStep = 0;
    // The content is raised to this height, as far as the work area holds it with the borders.
    std::int32_t minimumWindowSize = 0;
    FrameBorders borders;
    // The content rectangle (client size) at a step; false when it cannot be had.
    std::function<bool(std::int32_t step, ClipRect& content)> contentAt;
};

struct ZoomStepResult {
    std::int32_t step = 0;
    ClipRect content;
    ClipRect workArea; // as the choice used it
};

// The work area as the choice uses it: one starting at (0, 0) begins at 0.3 x its right edge,
// and every one begins 0.15 x its width further down.
ClipRect ZoomWorkArea(const ClipRect& area);

// None when there is no work area, the frame is minimised or maximised, fit mode is on or a
// content rectangle cannot be had.
std::optional<ZoomStepResult> ChooseZoomStep(const ZoomStepInput& in);

struct FrameFitInput {
    ClipRect content; // at the chosen step, client size
    FrameBorders borders;
    std::int32_t left = 0; // the frame's position now
    std::int32_t top = 0;
    ClipRect workArea;
    std::int32_t horizontalBarHeight = 0;
    std::int32_t verticalBarWidth = 0;
};

// The frame for the content: too wide, it takes the work area's width and a horizontal bar's
// height more; then too high, the work area's height and a vertical bar's width more (to the
// left, and again no wider than the area); a height that fits is moved into the area, then the
// left and right edges.
ClipRect FitFrameToWorkArea(const FrameFitInput& in);

} // namespace ostra
