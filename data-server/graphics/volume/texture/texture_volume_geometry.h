// What the two texture volume renderers (OpenGL and the Direct3D facade) compute alike: the
// subsampling of a speed level, the bytes the textures of the three stacks take, which stack of
// slices is drawn for a view and in which order, the physical extent of the volume and the camera
// of the picture.
#pragma once

#include <data-server/graphics/volume/frame_box.h>
#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <QRect>

#include <array>
#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;
class CProgressThread;

// The texture subsampling along x, y and z for a volume of `samples` x `lines` x `planes` at a
// speed level (1 the finest, 9 the fastest; any level outside 2 ... 9 gives 1, 1, 1).
struct TextureSubsampling {
    int x = 1, y = 1, z = 1;
};
TextureSubsampling TextureSubsamplingForSpeed(std::uint32_t samples, std::uint32_t lines,
                                              std::uint32_t planes, int level);

// The bytes the textures of all three stacks need: 12 per subsampled voxel for 4-byte texels,
// 6 for two-byte texels, 3 otherwise, with the voxels counted as ((((samples / sx) x lines) / sy)
// x planes) / sz, in 64 bits throughout.
std::uint64_t TextureStackBytes(std::uint32_t samples, std::uint32_t lines, std::uint32_t planes,
                                const int subsample[3], int texelType);

// The stack whose slices face the viewer most (0 x, 1 y, 2 z) and whether its bricks are drawn in
// reverse list order, so that the farthest slice comes first. `view` is the view matrix; the
// volume's voxels are scaled by (1, scaleY, scaleZ) before it. Ties go to z before x and y, and
// to y before x. False when the scaled view cannot be inverted.
struct SliceStackChoice {
    int axis = 2;
    bool reverse = false;
};
bool ChooseSliceStack(const CMatrix3D& view, double scaleY, double scaleZ,
                      SliceStackChoice& choice);

// The indices of the bricks of stack `axis` in the order they are drawn.
std::vector<int> StackDrawingOrder(CTextureBrickArray& bricks, int axis, bool reverse);

// The container's voxel sizes times the renderer's subsampling; false for a voxel size below
// 1e-20 or a factor below 1.
bool ScaledVoxelSizes(const CTextureBrickRenderer& renderer, CImageContainer* container,
                      double scaled[3]);

// The texels of brick `brick` of stack `stack` by its axis, rows `stride` bytes apart
// (CTextureBrickRenderer::ExtractXSlice, ...Y..., ...Z...).
bool ExtractBrickTexels(CTextureBrickRenderer& renderer, std::uint8_t* destination, int stride,
                        const TextureBrick& brick, int stack, CImageContainer* container);

// A rendering's progress: one unit per voxel of the container, unless the owner chose the step.
void SetTextureProgressStep(CProgressThread* progress, CImageContainer* container);
// Whether the progress object asks to stop now (none: never).
bool TextureStopRequested(CProgressThread* progress);

// The physical extent ((samples - 1) x vx, (lines - 1) x vy, (planes - 1) x vz).
struct VolumeExtent {
    double x = 0, y = 0, z = 0;
    double Length() const;
};
VolumeExtent PhysicalExtent(CImageContainer* container);

// The volume's frame as the device's projection x model-view `t` shows it: the box, which of
// its corners it hides, and the colours of the edges on the background (0x00BBGGRR) with the
// hidden ones mixed towards it by `mix`.
struct TextureFrame {
    Point3D low, high;
    std::array<bool, 8> hidden{};
    FrameColours colours{};
};
TextureFrame PlaceTextureFrame(const CMatrix3D& t, const VolumeExtent& extent,
                               std::uint32_t background, float mix);

// The camera of a texture picture: a perspective of the projection angle whose picture of the
// volume keeps its size when the angle changes, the view and the volume's centre at the origin.
// The projection is OpenGL's (depth -1 ... 1), both in column-vector form.
struct TextureCamera {
    double fieldOfViewDegrees = 0;
    double aspect = 1;
    double nearPlane = 0, farPlane = 0;
    double eyeDistance = 0; // the translation along -z after the perspective
    CMatrix3D projection;   // perspective x translation
    CMatrix3D modelView;    // view x translation by -extent / 2
};
TextureCamera PlaceTextureCamera(const VolumeExtent& extent, const QRect& rect,
                                 const CMatrix3D& view, float angleRadians, float distance);

} // namespace ostra
