// The small functions that the render drivers, the coordinate paths and the analysis kernels
// share: display scales from voxel sizes, the scales of a plane mode's axes, the clip region,
// the half-size test, the pure primary-colour test, the image size limits and the grey of a
// colour.
#pragma once

#include <data-server/display/render/row_render_frame.h>

#include <cstdint>

namespace ostra {

class CDisplayFormat;
struct ImageDimensions;

// Display pixels per voxel step along x, y, z and t before zoom.
struct DisplayScales {
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;
    double t = 1.0;
};

// The smaller in-plane voxel size becomes one pixel, the other axes follow in proportion, then
// the format's aspect factors apply. All 1.0, aspect factors ignored, when a voxel size is below
// 1e-10 (metres).
void BuildDisplayScales(DisplayScales& out, double voxelX, double voxelY, double voxelZ,
                        const CDisplayFormat& format);
// Each voxel size times its axis's aspect factor.
void GetScaledVoxelSize(double& x, double& y, double& z, double voxelX, double voxelY,
                        double voxelZ, const CDisplayFormat& format);
// The scales of the displayed axes times the zoom (at most 1); false for a plane mode above 11.
bool GetAxisScales(double& horizontal, double& vertical, double zoom, std::int32_t formatWord,
                   const DisplayScales& scales);
// The format's clip region along the displayed axes, cut to the image (right and bottom
// exclusive); false when that is empty or the plane mode is above 11.
bool ClipToFormatRegion(ClipRect& out, const ImageDimensions& dimensions,
                        const CDisplayFormat& format);
// Which channel drives red, green and blue (-1 for none) when every shown channel is a pure
// primary, yellow, magenta, cyan or white and no component is driven twice; false otherwise,
// and always for the kinds that take the general path.
bool FindPrimaryColorChannels(std::int32_t& red, std::int32_t& green, std::int32_t& blue,
                              const CDisplayFormat& format, std::int32_t channelCount);
// Rendering at half size: fit flag clear and a negative zoom exponent, except for the analysis
// kinds with a stretch mode.
bool IsHalfSizeRendering(const CDisplayFormat& format);
// Every count non-zero and within the limits (8 channels, 131,072 stacks, 8,192 planes, lines
// and samples), every channel 8- or 12-bit, or 32-bit float where allowed.
bool IsValidImageDimensions(const ImageDimensions* dimensions, bool allowFloat);
// The grey COLORREF of red + green + blue (divided by the divisor when it is above 0), at most
// 255 per component.
std::uint32_t GreyOfColor(std::uint32_t colour, std::int32_t divisor);

} // namespace ostra
