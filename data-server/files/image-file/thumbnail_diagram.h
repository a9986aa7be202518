// ThumbnailDiagram: what a diagram preview shows (axes and curves as plain values), and its
// drawing by the chart engine into a bottom-up 24-bit bitmap. Kept apart from the file's
// readers so that only this unit sees the drawing library.
#pragma once

#include <data-server/files/formats/packed_bitmap.h>

#include <cstdint>
#include <vector>

namespace ostra {

struct ThumbnailCurve {
    std::vector<double> x; // empty: 0, 1, 2, ...
    std::vector<double> y;
    std::uint32_t color = 0; // COLORREF
};

struct ThumbnailDiagram {
    bool secondsAxis = false; // else an integer axis
    double xMin = 0;
    double xMax = 1;
    double yMax = 256;
    std::vector<ThumbnailCurve> curves;
};

// The diagram on grey (0xD0D0D0) in a bitmap of width x height; null when drawing fails or
// the process has no Qt application (whose fonts the texts need).
PackedBitmapPtr DrawThumbnailDiagram(const ThumbnailDiagram& diagram, std::int32_t width,
                                     std::int32_t height);

} // namespace ostra
