// CTextureVolumeRenderer: the engine of render mode 3 ("Transparency rendering with textures")
// that the batch render job and the 3-D window's controller hold. It owns one texture renderer
// per device kind, the OpenGL one and the one on the Direct3D facade, both made when first
// needed; every setting goes to both (the Direct3D one only after the OpenGL one took it), and a
// rendering goes through the one of the current output device. On the Direct3D facade the engine
// sets the devices' viewport, background and transforms for the picture before the renderer
// draws, as the OpenGL renderer's own view set-up does.
#pragma once

#include <data-server/graphics/volume/render_engines.h>
#include <data-server/graphics/volume/texture/direct3d_texture_brick_renderer.h>
#include <data-server/graphics/volume/texture/opengl_texture_brick_renderer.h>

#include <memory>

namespace ostra {

class CTextureVolumeRenderer final : public ITextureVolumeEngine {
public:
    CTextureVolumeRenderer() = default;
    ~CTextureVolumeRenderer() override;
    CTextureVolumeRenderer(const CTextureVolumeRenderer&) = delete;
    CTextureVolumeRenderer& operator=(const CTextureVolumeRenderer&) = delete;

    // Makes each missing renderer; true when both exist.
    bool EnsureRenderers();

    bool SetSpeed(CImageContainer* volume, int speed) override;
    bool SetTransparency(int channel, float ascent, float offset, float maximum) override;
    bool SetColour(int channel, float r, float g, float b) override;
    bool SetBackgroundColour(ColourWord colour) override;
    bool SetDrawFrame(int drawFrame) override;
    bool SetCameraAngle(float radians) override;
    bool SetCameraDistance(float distance) override;
    bool SetSubsampleX(int factor);
    bool SetSubsampleY(int factor);
    bool SetSubsampleZ(int factor);

    bool RenderOpenGl(CGlLibrary* gl, const QRect& rect, CMatrix3D view, CImageContainer* volume,
                      int stack, CProgressThread* progress) override;
    bool RenderDirect3d(CDirect3dContext* d3d, const QRect& rect, CMatrix3D view,
                        CImageContainer* volume, int stack, CProgressThread* progress) override;
    void ReleaseOpenGl(CGlLibrary* gl) override;
    void ReleaseDirect3d(CDirect3dContext* d3d) override;

    // The renderers (null until made), for the tests and the benchmark.
    COpenGlTextureBrickRenderer* OpenGl() const { return m_openGl.get(); }
    CDirect3dTextureBrickRenderer* Direct3d() const { return m_direct3d.get(); }

    // The viewport, the cleared back buffers and the world, view and projection transforms of
    // the picture on the facade's devices.
    static bool SetupDirect3dView(CDirect3dContext* d3d, const QRect& rect, const CMatrix3D& view,
                                  CImageContainer* volume, ColourWord background,
                                  float angleRadians, float distance);

private:
    std::unique_ptr<COpenGlTextureBrickRenderer> m_openGl;
    std::unique_ptr<CDirect3dTextureBrickRenderer> m_direct3d;
};

// Makes CTextureVolumeRenderer the engine of mode 3 (render_engines.h).
void RegisterTextureVolumeEngine();

} // namespace ostra
