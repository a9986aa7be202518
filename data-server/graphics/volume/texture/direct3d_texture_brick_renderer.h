// CDirect3dTextureBrickRenderer: render mode 3 through the Direct3D facade (CDirect3dContext),
// the twin of the OpenGL renderer with the same bricks, stacks, conversion and frame. It differs
// in its texels (palette indices where every device has 8-bit palette textures, else BGRA, the
// byte order of 32-bit ARGB textures), its size limit (512 and what every device accepts), its
// texture identifiers (brick k resident as k + 1, identifier 0 the scratch texture of bricks
// that do not stay) and the eviction of textures when the budget runs short: the other stacks'
// textures go first, and 256 KiB stay free beyond what a stack needs. Each brick is drawn as a
// triangle strip. The caller sets the devices' world, view and projection transforms before
// Render; the vertices are in the volume's physical coordinates.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/texture/texture_volume_geometry.h>
#include <data-server/graphics/volume/vector_texel_brick_renderer.h>

#include <QRect>

#include <cstdint>

namespace ostra {

class CDirect3dContext;
class CImageContainer;
class CProgressThread;
using ColourWord = std::uint32_t;

class CDirect3dTextureBrickRenderer : public CVectorTexelBrickRenderer {
public:
    static constexpr std::uint64_t kEvictionSlack = 262144;

    // True for an empty rectangle; false without a container, on a failure the context reports
    // or a stop request. A failure other than a stop lets the textures and palettes go.
    bool Render(CDirect3dContext* d3d, const QRect& rect, const CMatrix3D& view,
                CImageContainer* container, int stack, CProgressThread* progress);
    bool DrawSlices(CDirect3dContext* d3d, const CMatrix3D& view, CImageContainer* container,
                    int stack, CProgressThread* progress);
    bool DrawFrame(CDirect3dContext* d3d, const VolumeExtent& extent, bool hiddenEdges,
                   bool visibleEdges, float mix = 0.5f);
    // The brick's texture made as `identifier` and filled on every device.
    bool UploadBrick(CDirect3dContext* d3d, const TextureBrick& brick, CImageContainer* container,
                     int stack, int identifier);

    // The texture bytes of the bricks (each its adjusted size x bytes per texel): of stack
    // `axis` (need), of those of them not resident (missing), of the resident bricks of the
    // other stacks (others) and of all bricks (total).
    struct TextureMemory {
        std::uint64_t need = 0, missing = 0, others = 0, total = 0;
    };
    bool MeasureTextureMemory(CDirect3dContext* d3d, int axis, TextureMemory& memory);
    // Resident bricks made non-resident, the other stacks' first, until `bytes` are covered.
    bool EvictTextures(CDirect3dContext* d3d, int axis, std::uint64_t bytes);
    // The context's textures and palettes, then the brick list (any thread).
    void ReleaseTextures(CDirect3dContext* d3d);

    void SetBackgroundColour(ColourWord colour) { m_background = colour; }
    ColourWord GetBackgroundColour() const { return m_background; }

private:
    bool drawBrick(CDirect3dContext* d3d, CImageContainer* container, int stack, int k, int axis,
                   bool streaming, bool orientation);
    bool placeBrick(CDirect3dContext* d3d, CImageContainer* container, int stack, int k, int axis,
                    bool streaming, int& identifier);

    ColourWord m_background = 0;
    double m_scaled[3] = {1, 1, 1};
};

} // namespace ostra
