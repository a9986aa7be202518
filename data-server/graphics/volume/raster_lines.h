// The clipped raster lines that the software renderers draw the volume's bounding frame with,
// straight into their 32-bit pixel buffers: a depth-tested line (the voxel surface renderer), and
// a solid and a blended line (the frame of the voxel transparency renderer).
//
// A pixel buffer holds rows of 32-bit pixels, row 0 first, pixel (x, y) at y * width + x, bytes
// blue, green, red and a fourth byte. Colours come as words 0x00BBGGRR (red in the low byte).
// End points are floats; each line is clipped to the buffer, its ends truncated to whole pixels
// and stepped with Bresenham's algorithm, both ends drawn. A line with an end that is not a
// finite number draws nothing, and so does a buffer of no width or height.
//
// No line writes a pixel's fourth byte: the blended line reads it as its weight, so where it
// crosses a pixel drawn before (a corner shared by a visible and a hidden edge of the frame) it
// weighs the transparency the picture already holds there.
#pragma once

#include <cstdint>

namespace ostra {

// Clips a line to 0..width-1 x 0..height-1 as the three lines do: against x = 0, x = width - 1,
// y = 0 and y = height - 1 in turn, a moved end shifted across the axis by the truncated
// difference of the two ends scaled by the fraction cut off. False when nothing is left, for a
// buffer of no width or height and for an end that is not a finite number.
bool ClipRasterLine(float& x0, float& y0, float& z0, float& x1, float& y1, float& z1, int width,
                    int height);

// Sets the pixel's colour bytes where the line's depth is at least the depth buffer's value
// there. Clipped to the smaller of the two widths and heights; each buffer is addressed with its
// own width as row pitch. The depth buffer is not written.
void DrawDepthTestedLine(float x0, float y0, float z0, float x1, float y1, float z1,
                         const float* depth, int depthWidth, int depthHeight, std::uint32_t* pixels,
                         int width, int height, std::uint32_t colour);

// Sets the pixel's colour bytes.
void DrawSolidLine(float x0, float y0, float x1, float y1, std::uint32_t* pixels, int width,
                   int height, std::uint32_t colour);

// Moves each colour byte c of the pixel towards the colour's byte k by the pixel's own fourth
// byte a: c + ((a * (k - c)) >> 8), the shift arithmetic.
void DrawBlendedLine(float x0, float y0, float x1, float y1, std::uint32_t* pixels, int width,
                     int height, std::uint32_t colour);

} // namespace ostra
