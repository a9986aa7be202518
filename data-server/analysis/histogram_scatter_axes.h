// The axes of the histogram display's scatter diagram: X for the first source channel, Y for the
// second, each titled "Intensity" and the channel's name and running over the channel's levels
// (0 ... 256, or 0 ... 4096 for channels of 16-bit samples) with whole-number ticks. They lay out
// the diagram's image rectangle in a drawing rectangle (the X axis below the image, the Y axis
// left of it) and draw themselves around it on white, ticks pointing outward.
//
// Fitted, the image fills the rectangle less the room of the tick labels and titles (a last X
// label that would run past the right edge narrows it); otherwise it is 256 x 256 pixels and the
// image with its axes is centred in the rectangle.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace ostra {

class CHistogramScatterAxes {
public:
    static constexpr int kImageSide = 256;
    static constexpr std::int32_t kFontSize = 9;

    CHistogramScatterAxes();
    ~CHistogramScatterAxes();
    CHistogramScatterAxes(const CHistogramScatterAxes&) = delete;
    CHistogramScatterAxes& operator=(const CHistogramScatterAxes&) = delete;

    // The channels' names, their sample widths and the font scale (negative: screen).
    void Set(const std::string& xChannel, bool xSixteenBit, const std::string& yChannel,
             bool ySixteenBit, double fontScale);

    // The image's rectangle in `rect` (the painter's fonts and resolution); empty when no room is
    // left or the axes cannot be laid out.
    QRect ImageRect(QPainter& painter, const QRect& rect, bool fit);
    // The 256 x 256 image with its axes.
    QSize NaturalExtent(QPainter& painter);
    // `rect` outside `image` filled white, then both axes along the image; false when they cannot
    // be drawn.
    bool Draw(QPainter& painter, const QRect& rect, const QRect& image);

    // "Intensity" and the name, as the axes show them (for tests and the picture's text).
    std::string XTitle() const;
    std::string YTitle() const;
    double XMaximum() const;
    double YMaximum() const;

private:
    class Diagram;
    // The room the axes take on each side of the image in `rect`.
    std::optional<QMargins> Room(QPainter& painter, const QRect& rect);

    std::unique_ptr<Diagram> m_diagram;
};

} // namespace ostra
