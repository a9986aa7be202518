// A diagram drawn into an image, with the lookups its tests make on the pixels.
#pragma once

#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <vector>

namespace ostra::testing {

inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kGreen = 0x00FF00;

// Plain axes over the ranges, both visible, without titles.
inline void SetAxes(CDiagram& diagram, double x0, double x1, double y0, double y1) {
    auto x = std::make_unique<CDiagramAxis>();
    x->SetRange(x0, x1);
    auto y = std::make_unique<CDiagramAxis>();
    y->SetRange(y0, y1);
    diagram.SetXAxis(std::move(x));
    diagram.SetYAxis(std::move(y));
}

// A curve of stored doubles, its X vector too; valid.
inline void AddCurve(CDiagram& diagram, const std::vector<double>& xs,
                     const std::vector<double>& ys, std::int32_t kind, std::uint32_t color,
                     bool line, std::uint32_t fill = kGreen) {
    auto x = std::make_unique<CDiagramData>();
    x->CopyDoubles(xs.data(), static_cast<std::int32_t>(xs.size()), true);
    x->SetValid(1);
    auto y = std::make_unique<CDiagramData>();
    y->CopyDoubles(ys.data(), static_cast<std::int32_t>(ys.size()), true);
    y->SetStyle(kind, color, fill, 1, 0, line);
    y->SetValid(1);
    diagram.AddXData(x, true);
    diagram.AddYData(y, true);
}

inline QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Draws the diagram into the whole image.
inline bool DrawInto(CDiagram& diagram, QImage& image, ChartRect* rect = nullptr) {
    ChartRect r{0, 0, image.width(), image.height()};
    QPainter painter(&image);
    const bool ok = diagram.Draw(painter, r, true);
    if (rect != nullptr)
        *rect = r;
    return ok;
}

inline bool Is(const QImage& image, int x, int y, std::uint32_t color) {
    return image.valid(x, y) && image.pixelColor(x, y) == ColorFromRef(color);
}

// Pixels of the colour inside the region.
inline int CountColor(const QImage& image, const QRect& region, std::uint32_t color) {
    int n = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            n += Is(image, x, y, color) ? 1 : 0;
    return n;
}

// Pixels that are not the colour inside the region.
inline int CountOther(const QImage& image, const QRect& region, std::uint32_t color) {
    return region.width() * region.height() - CountColor(image, region, color);
}

} // namespace ostra::testing
