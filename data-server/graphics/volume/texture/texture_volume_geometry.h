// What the two texture volume renderers (OpenGL and the Direct3D facade) compute alike: the
// subsampling of a speed level, the bytes the textures of the three stacks take, which stack of
// slices is drawn for a view and in which order, the physical extent of the volume and the camera
// of the picture.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/texture_brick_renderer.h>

#include <QRect>

#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;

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

// The physical extent ((samples - 1) x vx, (lines - 1) x vy, (planes - 1) x vz).
struct VolumeExtent {
    double x = 0, y = 0, z = 0;
    double Length() const;
};
VolumeExtent PhysicalExtent(CImageContainer* container);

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
