// The orientation picture of the cut bar: the recorded volume as a wireframe box with labelled
// axis arrows, the cut plane as a dark red square, its part inside the volume in a brighter red,
// and yellow arrows along the plane's normal and two in-plane directions, drawn on a canvas.
#pragma once

#include <data-server/panels/controls/polygon_canvas_3d.h>

namespace ostra {

struct CutScene {
    // The volume box (first and last index + 1, times the voxel size of each axis).
    float x0 = 0.0F, x1 = 0.0F;
    float y0 = 0.0F, y1 = 0.0F;
    float z0 = 0.0F, z1 = 0.0F;
    // The plane's centre and its two angles in degrees.
    double centreX = 0.0;
    double centreY = 0.0;
    double centreZ = 0.0;
    double tilt = 0.0;
    double rotation = 0.0;
};

namespace CutSceneColor {
inline constexpr std::uint32_t kPlane = 175;      // RGB 175, 0, 0
inline constexpr std::uint32_t kInside = 207;     // RGB 207, 0, 0
inline constexpr std::uint32_t kArrow = 0x00FFFF; // yellow
inline constexpr std::uint32_t kOutline = 0x000000;
} // namespace CutSceneColor

// Creates the canvas at width x height on `background` (0x00BBGGRR) and draws the scene into it.
// False when the canvas cannot be made (then nothing is drawn).
bool DrawCutScene(CPolygonCanvas3D& canvas, const CutScene& scene, int width, int height,
                  std::uint32_t background);

} // namespace ostra
