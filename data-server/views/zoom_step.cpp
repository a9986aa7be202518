// The zoom step of an image view and the frame that holds it.
#include <data-server/views/zoom_step.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr std::int32_t kReadableHeight = 256;
// Decides at which height a step counts as readable: 151 pixels give 256 after truncation and
// pass, 150 give at most 255 and do not.
constexpr double kReadableFactor = 1.7;

std::int32_t TruncatedToPixels(double value) {
    return static_cast<std::int32_t>(std::trunc(value));
}

bool Fits(const ClipRect& content, const FrameBorders& borders, const ClipRect& area) {
    return RectWidth(content) + borders.width <= RectWidth(area) &&
           RectHeight(content) + borders.height <= RectHeight(area);
}

void RaiseHeight(ClipRect& content, std::int32_t minimum) {
    if (RectHeight(content) < minimum)
        content.bottom = content.top + minimum;
}

} // namespace

ClipRect ZoomWorkArea(const ClipRect& area) {
    ClipRect work = area;
    if (work.left == 0 && work.top == 0)
        work.left = TruncatedToPixels(0.3 * work.right);
    // Uses the width left after the left edge has moved, so the order matters: an area of 1920 x
    // 1040 at (0, 0) gets left 576, then top 201, from 0.15 x 1344.
    work.top += TruncatedToPixels(0.15 * (work.right - work.left));
    return work;
}

std::optional<ZoomStepResult> ChooseZoomStep(const ZoomStepInput& in) {
    // An empty contentAt is refused here because calling an empty std::function throws.
    if (!in.workArea || in.frameMinimisedOrMaximised || in.fit || !in.contentAt)
        return std::nullopt;
    ZoomStepResult result;
    result.workArea = ZoomWorkArea(*in.workArea);
    // Content raised beyond what the work area holds would only squeeze the view when the frame
    // is fitted to it.
    const std::int32_t minimum = std::clamp(
        in.minimumWindowSize, 0, std::max(0, RectHeight(result.workArea) - in.borders.height));
    // A change of step wins over an exponent when both are given. The result is only clamped, not
    // reduced to fit the work area: current step 5 plus 3 gives 6.
    if (in.step != kAutomaticZoom || in.exponent != kAutomaticZoom) {
        result.step =
            in.step == kAutomaticZoom
                ? std::clamp(in.exponent, kMinimumZoomStep, kMaximumZoomStep)
                : std::clamp(in.currentStep + in.step, kMinimumZoomStep, kMaximumZoomStep);
        if (!in.contentAt(result.step, result.content))
            return std::nullopt;
        RaiseHeight(result.content, minimum);
        return result;
    }
    ClipRect content;
    if (!in.contentAt(0, content))
        return std::nullopt;
    const std::int32_t readable = std::max(minimum, kReadableHeight);
    std::int32_t step = 0;
    if (RectHeight(content) < readable) {
        if (TruncatedToPixels(kReadableFactor * RectHeight(content)) >= readable) {
            // Nearly readable content stays at step 0 and only gets a taller rectangle.
            content.bottom = content.top + readable;
        } else {
            // Doubles as the mark for no smaller step being readable; the loop stops before it, so
            // its content is fetched afterwards.
            step = kMaximumZoomStep;
            for (std::int32_t s = 1; s < kMaximumZoomStep; ++s) {
                ClipRect at;
                if (!in.contentAt(s, at))
                    return std::nullopt;
                if (TruncatedToPixels(kReadableFactor * RectHeight(at)) >= readable) {
                    step = s;
                    content = at;
                    break;
                }
            }
            if (step == kMaximumZoomStep && !in.contentAt(step, content))
                return std::nullopt;
        }
    }
    // Also takes back steps gained above. Each pass replaces the content, dropping any height
    // added at step 0, and the lowest step is kept even if it does not fit.
    while (step > kMinimumZoomStep && !Fits(content, in.borders, result.workArea)) {
        --step;
        if (!in.contentAt(step, content))
            return std::nullopt;
    }
    // Must follow the loop, which overwrites the content.
    RaiseHeight(content, minimum);
    result.step = step;
    result.content = content;
    return result;
}

ClipRect FitFrameToWorkArea(const FrameFitInput& in) {
    const ClipRect& area = in.workArea;
    ClipRect frame{in.left, in.top, in.left + RectWidth(in.content) + in.borders.width,
                   in.top + RectHeight(in.content) + in.borders.height};
    if (RectWidth(frame) > RectWidth(area)) {
        frame.right = frame.left + RectWidth(area);
        // Added before the height test, since the bar's height can itself make the frame too tall.
        frame.bottom += in.horizontalBarHeight;
    }
    if (RectHeight(frame) > RectHeight(area)) {
        frame.bottom = frame.top + RectHeight(area);
        // Grows to the left so that the right edge stays put; the cap below then keeps that edge
        // too.
        frame.left -= in.verticalBarWidth;
        if (RectWidth(frame) > RectWidth(area))
            frame.left = frame.right - RectWidth(area);
    } else {
        if (frame.bottom > area.bottom) {
            const std::int32_t up = frame.bottom - area.bottom;
            frame.top -= up;
            frame.bottom -= up;
        }
        // The height fits the area here, so moving down cannot push the bottom out again.
        if (frame.top < area.top) {
            const std::int32_t down = area.top - frame.top;
            frame.top += down;
            frame.bottom += down;
        }
    }
    // The width is already capped to the area's, so at most one of the two sideways shifts
    // applies.
    if (frame.left < area.left) {
        const std::int32_t right = area.left - frame.left;
        frame.left += right;
        frame.right += right;
    }
    if (frame.right > area.right) {
        const std::int32_t left = frame.right - area.right;
        frame.left -= left;
        frame.right -= left;
    }
    return frame;
}

} // namespace ostra
