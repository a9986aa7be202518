// The preview sheet's geometry.
#include <data-server/printing/preview/print_page_geometry.h>

#include <data-server/views/tile_layout.h>

#include <cmath>

namespace ostra {

namespace {

// Fits a printer's sheet into the preview window and converts coordinates between printer pixels
// and screen pixels. CalcPrintPageGeometry sets two sheet rectangles, page and pageScreen, and
// these define the linear mapping that the conversions run through MapCoordinate. A geometry must
// therefore hold both rectangles before a point or rectangle is mapped with it.
constexpr std::int32_t kClientReduction = 16; // the sheet's margins on both sides
constexpr std::int32_t kSheetMargin = 8;
constexpr std::int32_t kFrameAndShadow = 3;

} // namespace

std::optional<PrintPageGeometry>
CalcPrintPageGeometry(const PrinterPage& printer, std::int32_t clientWidth,
                      std::int32_t clientHeight, std::int32_t screenDpiX, std::int32_t screenDpiY) {
    if (printer.physicalWidth <= 0 || printer.physicalHeight <= 0 || printer.dpiX <= 0 ||
        printer.dpiY <= 0 || screenDpiX <= 0 || screenDpiY <= 0)
        return std::nullopt;
    const std::int32_t areaWidth = clientWidth - kClientReduction;
    const std::int32_t areaHeight = clientHeight - kClientReduction;
    PrintPageGeometry g;
    g.page = {0, 0, printer.physicalWidth, printer.physicalHeight};
    // The sheet at 1:1 on the screen, then fitted into the area with its proportions.
    const std::int32_t width = MulDiv(printer.physicalWidth, screenDpiX, printer.dpiX);
    const std::int32_t height = MulDiv(printer.physicalHeight, screenDpiY, printer.dpiY);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::int32_t shownWidth = 0;
    std::int32_t shownHeight = 0;
    // Compares the proportions by cross-multiplying, in 64 bits so the products cannot overflow. A
    // sheet of 4800 x 6000 at 600 dpi is 768 x 960 on a 96 dpi screen; in an area of 600 x 600 the
    // height decides, giving 480 x 600 and pageScreen {8, 8, 491, 611}.
    if (std::int64_t{height} * areaWidth >= std::int64_t{width} * areaHeight) {
        shownWidth = MulDiv(width, areaHeight, height);
        shownHeight = areaHeight;
    } else {
        shownWidth = areaWidth;
        shownHeight = MulDiv(height, areaWidth, width);
    }
    const std::int32_t far = kSheetMargin + kFrameAndShadow;
    g.pageScreen = {kSheetMargin, kSheetMargin, shownWidth + far, shownHeight + far};
    g.printable = {printer.offsetX, printer.offsetY, printer.offsetX + printer.printableWidth,
                   printer.offsetY + printer.printableHeight};
    // Comes last because the mapping reads g.page and g.pageScreen.
    g.printableScreen = PageRectToScreen(g, g.printable);
    return g;
}

std::int32_t MapCoordinate(double p, std::int32_t fromLow, std::int32_t fromHigh,
                           std::int32_t toLow, std::int32_t toHigh) {
    if (fromHigh == fromLow)
        return fromLow;
    // Not clamped: a point outside the source range lands outside the target range, so a drag can
    // go past the sheet's edge.
    const double mapped =
        double(toHigh - toLow) * (p - fromLow) / double(fromHigh - fromLow) + toLow;
    return static_cast<std::int32_t>(std::trunc(mapped));
}

PagePoint PageToScreen(const PrintPageGeometry& g, double x, double y) {
    return {MapCoordinate(x, g.page.left, g.page.right, g.pageScreen.left, g.pageScreen.right),
            MapCoordinate(y, g.page.top, g.page.bottom, g.pageScreen.top, g.pageScreen.bottom)};
}

// Both directions truncate, so a round trip can lose pixels: with a page 4800 wide shown from 8 to
// 491, x 2400 goes to 249 and comes back as 2395.
PagePoint ScreenToPage(const PrintPageGeometry& g, double x, double y) {
    return {MapCoordinate(x, g.pageScreen.left, g.pageScreen.right, g.page.left, g.page.right),
            MapCoordinate(y, g.pageScreen.top, g.pageScreen.bottom, g.page.top, g.page.bottom)};
}

ClipRect PageRectToScreen(const PrintPageGeometry& g, const ClipRect& r) {
    const PagePoint a = PageToScreen(g, r.left, r.top);
    const PagePoint b = PageToScreen(g, r.right, r.bottom);
    return {a.x, a.y, b.x, b.y};
}

} // namespace ostra
