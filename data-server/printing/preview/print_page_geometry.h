// The print preview's sheet: the printer's page and printable area in printer pixels, and the
// same fitted into the window at the screen's resolution, with the mapping of points between
// the two.
#pragma once

#include <data-server/views/view_rect.h>

#include <cstdint>
#include <optional>

namespace ostra {

// What the printer tells of its page: the physical sheet, the printable area's size and its
// offset from the sheet's corner (printer pixels), and its resolution.
struct PrinterPage {
    std::int32_t physicalWidth = 0;
    std::int32_t physicalHeight = 0;
    std::int32_t printableWidth = 0;  // across the printable area
    std::int32_t printableHeight = 0; // down the printable area
    std::int32_t offsetX = 0;         // the printing offset
    std::int32_t offsetY = 0;
    std::int32_t dpiX = 0;
    std::int32_t dpiY = 0;
};

struct PrintPageGeometry {
    ClipRect pageScreen;      // the sheet on the screen with its frame and shadow
    ClipRect page;            // the physical sheet, origin (0, 0), printer pixels
    ClipRect printable;       // within `page`
    ClipRect printableScreen; // `printable` mapped to the screen
};

// The sheet fitted into a client area of `clientWidth` x `clientHeight` (scroll bars
// included) at the screen's resolution, 8 pixels from its corner; none when the printer's page
// or resolution is unknown or the screen's resolution is not positive.
std::optional<PrintPageGeometry>
CalcPrintPageGeometry(const PrinterPage& printer, std::int32_t clientWidth,
                      std::int32_t clientHeight, std::int32_t screenDpiX, std::int32_t screenDpiY);

// A coordinate of the range [fromLow, fromHigh] mapped into [toLow, toHigh], truncated toward
// zero; an empty source range gives `fromLow`.
std::int32_t MapCoordinate(double p, std::int32_t fromLow, std::int32_t fromHigh,
                           std::int32_t toLow, std::int32_t toHigh);

struct PagePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// Between the sheet's printer pixels and the screen.
PagePoint PageToScreen(const PrintPageGeometry& g, double x, double y);
PagePoint ScreenToPage(const PrintPageGeometry& g, double x, double y);
ClipRect PageRectToScreen(const PrintPageGeometry& g, const ClipRect& r);

} // namespace ostra
