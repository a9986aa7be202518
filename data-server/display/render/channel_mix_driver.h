// The channel-mixing driver: which channels are shown in which colour, their tables, the row
// renderer for the stretch mode, and the masks of the analysis kinds painted on top.
#pragma once

#include <data-server/display/render/render_parameters.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CDisplayFormat;
class CDisplaySurface;
class CImageContainer;
class CRowBuffer;
struct ImageDimensions;

// Paints every display kind but the oblique section and the scatter diagram. Channels in pure
// primary colours take the primary path. Kinds 0x50, 0x60, 0xA0, 0xB0, 0xD0, 0xE0 and 0x100
// resize the work buffer to the view and paint it as a mask (not with a horizontal stretch).
// Reports 0x1200701B for a kind without a slot rule, a shown channel neither 8- nor 12-bit, a
// plane mode above 11 or an unknown stretch mode; 0x13007005 for memory and for any failed row
// renderer (quiet when probing). A clip region outside the image paints nothing and succeeds.
bool RenderChannelMix(const CDisplaySurface& surface, CRowBuffer* workBuffer,
                      const CDisplayFormat& format, const ImageDimensions& dimensions,
                      ImageTable channels, CChannelDisplayTable* display,
                      CChannelDisplayTable* palette, const DisplayScales& scales, double zoom,
                      bool probing);

// The primary path: red, green and blue components each from one channel (-1 for none).
bool RenderPrimaryChannels(const CDisplaySurface& surface, const CDisplayFormat& format,
                           const ImageDimensions& dimensions, ImageTable channels,
                           CChannelDisplayTable* display, CChannelDisplayTable* palette,
                           const DisplayScales& scales, double zoom, std::int32_t red,
                           std::int32_t green, std::int32_t blue, bool probing);

// Repaints the mask of kinds 0xD0 and 0xE0 reduced onto `destination` (surface coordinates)
// when the image is shown smaller than its view in both directions: the full-size mask is
// OR-shrunk into `shrunk` so thin marks survive. Locks the container itself.
bool PaintMaskOverlayShrunk(const CDisplaySurface& surface, const ClipRect& destination,
                            CRowBuffer* fullMask, CRowBuffer* shrunk, const CDisplayFormat& format,
                            CImageContainer& container, bool probing);

} // namespace ostra
