// The Qt side of the display surface: its pixels seen as a QImage without a copy, and the copy
// of a part of it onto a paint device.
#pragma once

#include <QImage>

#include <cstdint>

class QPainter;
class QRect;

namespace ostra {

class CDisplaySurface;

// The surface's memory as an image (RGB32 for 4-byte pixels, BGR888 for 3-byte pixels). Valid
// while the surface keeps its bitmap; null without one. The renderers leave the fourth byte of
// a 4-byte pixel 0, while Qt takes RGB32 pixels as 0xFFRRGGBB and copies that byte as alpha onto
// premultiplied devices: Present copies straight into a raster image's memory, opaque as it
// copies, and elsewhere makes the rows it copies opaque first (CDisplaySurface::MakeOpaque, once
// per render).
QImage GetImage(const CDisplaySurface& surface);

// Copies destination width x height pixels from (sourceX, sourceY) of the surface to the
// destination rectangle of the painter. An empty destination succeeds at once; false without a
// bitmap.
bool Present(QPainter& painter, const CDisplaySurface& surface, const QRect& destination,
             std::int32_t sourceX, std::int32_t sourceY);

} // namespace ostra
