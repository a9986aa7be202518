// The oblique-section renderer: a plane cut through the stack of one time point at any tilt and
// rotation, walked row by row through the volume in 16.16 fixed point.
#pragma once

#include <data-server/display/render/render_parameters.h>
#include <data-server/recording/image_memory_pool.h>

#include <cstdint>

namespace ostra {

class CChannelDisplayTable;
class CDisplayFormat;
class CDisplaySurface;
struct ImageDimensions;

// Plane mode 12 of display kinds 0x00 and 0x80. Reports 0x1200701B for a time index outside
// the image or a shown channel neither 8- nor 12-bit, 0x13007005 when memory runs short (quiet
// when probing). A cut that misses the volume clears the surface and succeeds.
bool RenderObliqueSection(const CDisplaySurface& surface, const CDisplayFormat& format,
                          const ImageDimensions& dimensions, ImageTable channels,
                          CChannelDisplayTable* display, CChannelDisplayTable* palette,
                          const DisplayScales& scales, bool probing);

// Everything one section render needs. Per slot a channel (-1 for none), its sample type and
// its table: the general mix in plain memory takes colour lookup tables (16-bit blue, green,
// red, 0 in 1/16 of a level), in paged memory colour tables (bytes blue, green, red, 0); the
// primary path takes byte tables, or none for 8-bit samples shown as they are, slots 0, 1, 2
// driving red, green, blue.
struct SectionRenderArguments {
    std::uint8_t* bits = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t stride = 0;
    std::int32_t bytesPerPixel = 4;
    const ImageDimensions* dimensions = nullptr;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double scaleZ = 1.0;
    ImageTable channels = nullptr;
    std::int32_t timeIndex = 0;
    const std::uint16_t* const* lookupTables = nullptr;
    const std::uint8_t* const* byteTables = nullptr;
    const std::uint8_t* outputPalette = nullptr; // 256 entries of 4 bytes, or null
    const std::int32_t* sampleTypes = nullptr;
    const std::int32_t* channelIndices = nullptr;
    std::int32_t slotCount = 0;
    bool mono = false;
    bool generalMix = true;
    double tilt = 0.0;     // degrees
    double rotation = 0.0; // degrees
    double centreColumn = 0.0;
    double centreLine = 0.0;
    double centrePlane = 0.0;
    bool interpolate = false;
    bool reverseX = false;
    bool reverseY = false;
    bool reverseZ = false;
};

// Screen row y (from the bottom) is memory row height - 1 - y; rows and columns that show no
// voxel are black. Paged memory goes to RenderSectionRowsPaged. False when memory runs short
// (reported) or a paged window cannot be mapped (not reported).
bool RenderSectionRows(const SectionRenderArguments& a, bool probing);
// The general mix over paged memory: channel after channel, two plane windows at a time,
// added into the surface with saturation.
bool RenderSectionRowsPaged(const SectionRenderArguments& a, bool probing);

// The voxel that screen point (x, y) of a width x height section shows, rounded; clamped into
// the volume box, false when it had to be.
bool MapSectionPointToVoxel(std::int32_t& column, std::int32_t& line, std::int32_t& plane,
                            std::int32_t x, std::int32_t y, const ImageDimensions& dimensions,
                            double scaleX, double scaleY, double scaleZ, std::int32_t width,
                            std::int32_t height, double tilt, double rotation, double centreColumn,
                            double centreLine, double centrePlane, bool interpolate, bool reverseX,
                            bool reverseY, bool reverseZ);

} // namespace ostra
