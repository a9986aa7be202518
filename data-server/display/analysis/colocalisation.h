// Colocalisation of the display format's first and second channel (A and B) over the displayed
// plane, selected through a 256 x 256 scatter mask of their display values.
#pragma once

#include <cstdint>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CRowBuffer;

struct ColocalisationStats {
    double area = 0; // pixel area of the plane mode times the count; planes in time: the count
    double sdA = 0;  // deviations truncated toward zero
    double sdB = 0;
    double meanA = 0;
    double meanB = 0;
    std::int32_t countedPixels = 0;
    std::int32_t otherPixels = 0;
};

// Writes the colocalisation mask (the plane's size): each pixel takes the scatter-mask byte at
// row 255 - B8, column A8 of its 8-bit display values (complemented when the format's scatter
// mask is inverted). The statistics (when wanted) cover the pixels whose byte is 0. The scatter
// mask is resized to 256 x 256, keeping its content when it already has that size. Reports
// 0x1200701B for missing arguments, no image, bad dimensions, channels or indices outside the
// image or a plane mode above 11; 0x13007005 when a buffer cannot be had or a paged line cannot
// be locked. On failure the statistics are untouched.
bool ComputeColocalisation(CRowBuffer* colocalisationMask, CRowBuffer* scatterMask,
                           const CDisplayFormat* format, const CDisplayFormat* scatterFormat,
                           CImageContainer* container, ColocalisationStats* stats, bool quiet);

} // namespace ostra
