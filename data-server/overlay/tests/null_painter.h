// A paint surface for the fuzz entries: draws nothing and measures every text as 8 × 8 pixels a
// character, so that any element can be drawn without a window.
#pragma once

#include <data-server/overlay/overlay_painter.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace ostra::fuzzing {

class NullPainter : public OverlayPainter {
public:
    bool DrawLine(IntPoint, IntPoint, OverlayColor, std::int32_t) override { return true; }
    bool DrawPolyline(std::span<const IntPoint>, OverlayColor, std::int32_t) override {
        return true;
    }
    bool DrawPolyBezier(std::span<const IntPoint>, OverlayColor, std::int32_t) override {
        return true;
    }
    bool DrawHollowEllipse(const OverlayRect&, OverlayColor, std::int32_t) override { return true; }
    bool DrawHandle(IntPoint, std::int32_t, OverlayColor) override { return true; }
    bool DrawDottedFrame(IntPoint, IntPoint, std::int32_t) override { return true; }
    bool FrameRect(const OverlayRect&, OverlayColor) override { return true; }
    bool MeasureText(std::string_view text, const OverlayFont&, int, OverlayRect& r) override {
        r = {0, 0, std::int32_t(std::min<std::size_t>(text.size(), 1000000)) * 8, 8};
        return true;
    }
    bool DrawText(std::string_view, const OverlayFont&, const OverlayRect&, int,
                  OverlayColor) override {
        return true;
    }
};

} // namespace ostra::fuzzing
