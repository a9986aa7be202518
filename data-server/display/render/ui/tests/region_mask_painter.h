// A painter of a region-mask kind over a red and green two-channel image, fitted, its markers
// shown: the tests set marks in the returned 32 x 32 mask.
#pragma once

#include <data-server/display/render/image_painter.h>

namespace ostra {

// The mask to mark, or null when it cannot be sized.
inline CRowBuffer* PrepareRegionMaskPainter(CImagePainter& painter, std::int32_t kind) {
    CDisplayFormat& f = painter.GetFormat();
    f.m_formatWord = kind;
    f.SetChannelValue(0, 0x0000FF);
    f.SetChannelValue(1, 0x00FF00);
    f.m_regionMarkersShown = 1;
    f.SetFitFlag(1);
    CRowBuffer* mask = painter.GetWorkBuffer();
    return mask != nullptr && mask->Resize(32, 32, 1, false) ? mask : nullptr;
}

} // namespace ostra
