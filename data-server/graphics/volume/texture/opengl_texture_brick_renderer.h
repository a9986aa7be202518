// COpenGlTextureBrickRenderer: render mode 3 ("Transparency rendering with textures") through
// OpenGL 1.1's fixed function, into the context current on the calling thread (the render
// target's in the batch job, the render worker's in the 3-D window). The stack of slices that
// faces the viewer most is drawn back to front as textured quadrilaterals, blended by their
// alpha. Textures stay resident in texture objects when the three stacks fit into the estimated
// texture memory; otherwise every brick is converted and uploaded into texture 0 at every drawing.
// A single channel uses one-byte palette indices where the context has paletted textures (a
// shared palette makes colour changes free of uploads); everything else RGBA texels.
//
// Texture names belong to the context of the thread that made them: they are deleted on that
// thread only. Used by one thread at a time.
#pragma once

#include <data-server/graphics/volume/matrix3d.h>
#include <data-server/graphics/volume/texture/texture_volume_geometry.h>
#include <data-server/graphics/volume/vector_texel_brick_renderer.h>

#include <QRect>

#include <cstdint>
#include <thread>

namespace ostra {

class CGlLibrary;
class CImageContainer;
class CProgressThread;
using ColourWord = std::uint32_t;

class COpenGlTextureBrickRenderer : public CVectorTexelBrickRenderer {
public:
    // Draws stack `stack` of the container for the view into `rect` of the current context.
    // True for an empty rectangle (nothing drawn); false without a container or a loaded
    // binding, on any OpenGL error or a stop request. A failure other than a stop lets the textures
    // go.
    bool Render(CGlLibrary* gl, const QRect& rect, const CMatrix3D& view,
                CImageContainer* container, int stack, CProgressThread* progress);

    // The viewport, the cleared buffers and the camera of the picture.
    void SetupView(CGlLibrary* gl, const VolumeExtent& extent, const QRect& rect,
                   const CMatrix3D& view);
    bool DrawSlices(CGlLibrary* gl, const CMatrix3D& view, CImageContainer* container, int stack,
                    CProgressThread* progress);
    // The box's edges hidden behind it (dimmed towards the background) and those in front.
    bool DrawFrame(CGlLibrary* gl, const VolumeExtent& extent, bool hiddenEdges, bool visibleEdges,
                   float mix = 0.5f);
    // Brick `brick`'s slice into the upload buffer and into the bound texture.
    bool UploadBrick(CGlLibrary* gl, CImageContainer* container, int stack, int brick);
    // GL_MAX_TEXTURE_SIZE (64 when the query leaves it unchanged) limited to 512, as the largest
    // power of two not above it.
    int GetMaxTextureSize(CGlLibrary* gl);
    static int TextureSizeFromLimit(int limit);
    // On the owner thread (or while there is none): the texture names deleted and forgotten,
    // then the brick list emptied. On any other thread nothing.
    void ReleaseTextures(CGlLibrary* gl);

    void SetBackgroundColour(ColourWord colour) { m_background = colour; }
    ColourWord GetBackgroundColour() const { return m_background; }
    bool IsResident() const { return m_resident; }
    int GetTextureNameCount() const { return m_names.GetCount(); }
    // The estimate of the texture memory in bytes (-1: asked at the next drawing).
    void SetTextureMemoryEstimate(std::int64_t bytes) { m_textureMemory = bytes; }
    std::int64_t GetTextureMemoryEstimate() const { return m_textureMemory; }
    // Whether textures of `bytes` stay resident under an estimate.
    static bool FitsTextureMemory(std::uint64_t bytes, std::int64_t estimate);

private:
    bool prepareBricks(CGlLibrary* gl, CImageContainer* container);
    bool drawBrick(CGlLibrary* gl, CImageContainer* container, int stack, int k, bool shared);

    CIntArray m_names;
    bool m_resident = false;
    std::thread::id m_owner; // none while no names exist
    std::int64_t m_textureMemory = -1;
    ColourWord m_background = 0;
    std::uint8_t m_palette[kChannelTableBytes] = {};
};

} // namespace ostra
