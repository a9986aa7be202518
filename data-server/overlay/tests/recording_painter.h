// A paint surface for tests: records every call as one line of text and measures text as
// 7 pixels per character, 12 pixels high.
#pragma once

#include <data-server/overlay/overlay_painter.h>

#include <string>
#include <vector>

namespace ostra::testing {

// Stands in for a real paint surface and turns drawing calls into strings that tests compare as a
// whole or search. The drawing methods format their arguments with the private helpers and pass
// the result to one function that appends it, so the list keeps the order of drawing. Measuring is
// the exception: it gives a size computed from the text length and keeps the font for inspection.
// All calls report success, and results accumulate until a test clears the list.
class RecordingPainter : public OverlayPainter {
public:
    static constexpr std::int32_t kCharWidth = 7;
    static constexpr std::int32_t kLineHeight = 12;

    // The first word tells the calls apart, and tests search for it at the start of the string.
    // The colour follows '#' as a decimal number.
    bool DrawLine(IntPoint from, IntPoint to, OverlayColor color, std::int32_t width) override {
        return add("line " + pt(from) + " " + pt(to) + colorAndWidth(color, width));
    }
    bool DrawPolyline(std::span<const IntPoint> points, OverlayColor color,
                      std::int32_t width) override {
        return add("polyline" + list(points) + colorAndWidth(color, width));
    }
    bool DrawPolyBezier(std::span<const IntPoint> points, OverlayColor color,
                        std::int32_t width) override {
        return add("bezier" + list(points) + colorAndWidth(color, width));
    }
    bool DrawHollowEllipse(const OverlayRect& box, OverlayColor color,
                           std::int32_t width) override {
        return add("ellipse " + rect(box) + colorAndWidth(color, width));
    }
    bool DrawHandle(IntPoint center, std::int32_t half, OverlayColor color) override {
        return add("handle " + pt(center) + " " + std::to_string(half) + " #" +
                   std::to_string(color));
    }
    bool DrawDottedFrame(IntPoint a, IntPoint b, std::int32_t width) override {
        return add("dotted " + pt(a) + " " + pt(b) + " w" + std::to_string(width));
    }
    bool FrameRect(const OverlayRect& r, OverlayColor color) override {
        return add("frame " + rect(r) + " #" + std::to_string(color));
    }
    // Adds nothing to the list; the font is kept in lastFont, which is how a test sees the font an
    // element chose.
    bool MeasureText(std::string_view text, const OverlayFont& font, int, OverlayRect& r) override {
        lastFont = font;
        // The length is in bytes, so a character that takes two bytes in UTF-8 counts as 14 pixels
        // wide.
        r = {0, 0, std::int32_t(text.size()) * kCharWidth, kLineHeight};
        return true;
    }
    // The font is left out of the string, so a different font shows only through the measured
    // rectangle or lastFont.
    bool DrawText(std::string_view text, const OverlayFont&, const OverlayRect& r, int format,
                  OverlayColor color) override {
        return add("text \"" + std::string(text) + "\" " + rect(r) + " f" + std::to_string(format) +
                   " #" + std::to_string(color));
    }

    std::vector<std::string> calls;
    // The font of the latest MeasureText call; drawing text does not change it.
    OverlayFont lastFont;

private:
    bool add(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
    static std::string pt(IntPoint p) {
        return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    static std::string rect(const OverlayRect& r) {
        return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + "]";
    }
    // Puts a space before each point, so the callers add none after the word, and an empty list
    // adds nothing.
    static std::string list(std::span<const IntPoint> points) {
        std::string s;
        for (const IntPoint& p : points)
            s += " " + pt(p);
        return s;
    }
    static std::string colorAndWidth(OverlayColor color, std::int32_t width) {
        return " #" + std::to_string(color) + " w" + std::to_string(width);
    }
};

} // namespace ostra::testing
