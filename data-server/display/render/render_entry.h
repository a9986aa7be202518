// RenderDisplayImage: the one entry that turns an image of a recording into pixels on a display
// surface, through the driver of the format's display kind.
#pragma once

namespace ostra {

class CDisplayFormat;
class CDisplaySurface;
class CImageContainer;
class CRowBuffer;

// Locks the container's image for the whole call. Reports 0x1200701B (before any driver) for a
// missing surface, container, format or image, surface memory missing or rows wider than the
// stride, missing display tables, or a time, plane, line or column index outside the image;
// 0x12007023 for display kinds 0x70, 0xF0 and above 0x100 (quiet when probing). The drivers
// report their own failures. A zoom above 1 counts as 1.
bool RenderDisplayImage(CDisplaySurface* surface, CRowBuffer* workBuffer,
                        CImageContainer* container, const CDisplayFormat* format, double zoom,
                        bool probing);

} // namespace ostra
