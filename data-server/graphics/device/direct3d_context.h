// CDirect3dContext: Direct3D output of one window, over every display device the window may
// show on: on each a primary surface (the window's picture there), a back buffer of the window's
// size, an optional z-buffer and a Direct3D device drawing into the back buffer. The same scene is
// drawn on every device whose monitor the window meets, and each copies its back buffer to the
// window's place on its own monitor (Present).
//
// On this system the devices stand on the OpenGL context of the window (GlDirectDrawSystem):
// one per screen, the back buffer a framebuffer object of the client size, the z-buffer its
// depth attachment, the device the context current on the drawing thread; the render and
// texture-stage states map onto OpenGL state, primitives are drawn from client arrays. Mesa has
// no paletted textures, so a paletted create fails there, while palettes and their rules stay.
//
// Every operation answers BOOL and reports nothing; the callers fall back or tell the user. A
// texture or palette id names one object on every device: after a successful create it exists
// on all, after a failed one on none. Used by one thread at a time (the render thread of the
// window, or the user-interface thread for dialogs and views).
#pragma once

#include <data-server/graphics/device/direct_draw_manager.h>
#include <data-server/graphics/volume/matrix3d.h>

#include <platform/gl/gl_window.h>

#include <cstdint>
#include <memory>
#include <string>

namespace ostra {

class CDirect3dContext {
public:
    static constexpr int kMaxTextureSize = 2048;

    CDirect3dContext() = default;
    ~CDirect3dContext();
    CDirect3dContext(const CDirect3dContext&) = delete;
    CDirect3dContext& operator=(const CDirect3dContext&) = delete;

    // The devices to draw on instead of the system's (tests), before the first Initialize.
    void SetSystem(std::shared_ptr<IDirectDrawSystem> system);

    // ---- devices, surfaces, presentation ----
    GlBool Initialize(GlBool hardware, GlBool transformAndLight, GlBool backBuffer, GlBool zBuffer,
                      const platform::gl::Window& window);
    // Null sizes: the window's client size.
    GlBool Resize(const int* width, const int* height);
    GlBool Present();
    void ReleaseAll();
    // The description of the selected Direct3D device of display device `index` (empty when
    // there is none).
    void GetDeviceName(std::string& text, int index);

    GlBool Create(const platform::gl::Window& window);
    GlBool CreatePrimarySurfaces(const platform::gl::Window& window);
    void ReleasePrimarySurfaces();
    GlBool CreateBackBuffers(const platform::gl::Window& window, const int* width,
                             const int* height);
    void ReleaseBackBuffers();
    GlBool CreateZBuffers(const platform::gl::Window& window, const int* width, const int* height);
    void ReleaseZBuffers();
    GlBool CreateDevices();
    void ReleaseDevices();
    void ReleaseTexturesAndPalettes();

    int GetDeviceType() const { return m_deviceType; }
    GlBool IsBackBufferWanted() const { return m_backBufferWanted; }
    GlBool IsZBufferWanted() const { return m_zBufferWanted; }
    // Null when it cannot be made.
    CDirectDrawManager* GetManager();

    // ---- states, scenes, transforms ----
    GlBool SetRenderState(std::uint32_t state, std::uint32_t value);
    GlBool SetTextureStageState(std::uint32_t stage, std::uint32_t state, std::uint32_t value);
    // The back buffers in a colour (ARGB) and the z-buffers at a depth, on every device that
    // shows the window.
    GlBool Clear(std::uint32_t colour, float depth);
    GlBool BeginScene();
    GlBool EndScene();
    GlBool PushStateBlock();
    GlBool PopStateBlock();
    // The world and projection matrices of the first device in column-vector form.
    GlBool GetWorldMatrix(CMatrix3D& matrix);
    GlBool GetProjectionMatrix(CMatrix3D& matrix);
    // Matrices given in column-vector form, on every device (the renderers' camera set-up).
    GlBool SetWorldMatrix(const CMatrix3D& matrix);
    GlBool SetViewMatrix(const CMatrix3D& matrix);
    GlBool SetProjectionMatrix(const CMatrix3D& matrix);
    GlBool SetViewport(const QRect& rect);
    // The lighting, on every device: light `index` (0 ... D3d::kMaxLights - 1) in world
    // coordinates, whether it shines, and the material of the primitives drawn next.
    GlBool SetLight(int index, const D3dLight& light);
    GlBool LightEnable(int index, GlBool enable);
    GlBool SetMaterial(const D3dMaterial& material);

    // ---- primitives, on every device that shows the window ----
    GlBool DrawTriangleList(const LitVertex* vertices, int count);
    GlBool DrawTriangleStrip(const LitVertex* vertices, int count);
    GlBool DrawTriangleFan(const LitVertex* vertices, int count);
    GlBool DrawTexturedTriangleStrip(const TexturedVertex* vertices, int count);
    GlBool DrawLineList(const ColouredVertex* vertices, int count);
    static int GetMaxVerticesPerCall() { return D3d::kMaxVerticesPerCall; }
    // A line in an opaque colour: each channel the fraction x 255, truncated, low 8 bits.
    GlBool DrawLine(float x0, float y0, float z0, float x1, float y1, float z1, float red,
                    float green, float blue);
    static std::uint32_t LineColour(float red, float green, float blue);

    // ---- textures and palettes ----
    GlBool CreateTexture(int id, int width, int height);
    GlBool CreatePalettedTexture(int id, int paletteId, int width, int height);
    GlBool CreatePalette(int id, const PaletteEntry entries[256]);
    GlBool SetTexturePalette(int textureId, int paletteId);
    GlBool SetTexture(std::uint32_t stage, int id);
    void* LockTexture(int device, int id, int* width, int* height, int* pitch);
    GlBool UnlockTexture(int device, int id);
    GlBool GetTextureSize(int id, int* width, int* height);
    GlBool GetTextureSizeLimits(int* minWidth, int* minHeight, int* maxWidth, int* maxHeight);
    GlBool AdjustTextureSize(int* width, int* height);
    GlBool RequiresSquareTextures();
    GlBool SupportsPalettedTextures();
    GlBool GetTextureMemory(std::uint32_t* total, std::uint32_t* free);
    std::uint32_t EstimateTextureMemory();

private:
    bool drawPrimitive(int type, std::uint32_t layout, const void* vertices, int count);
    bool setTransform(int kind, const CMatrix3D& columnVectorMatrix);
    // Creates the surface of a texture on device i by the format rule.
    D3dHandle createTextureSurface(int i, bool paletted, int width, int height);
    void releaseTexture(int i, int id);
    void releaseTextureOnAll(int id);
    void releasePaletteOnAll(int id);
    // Palettes that no texture shows, on every device.
    void dropUnusedPalettes();
    QRect desktop() const;

    CDirectDrawLibrary m_library;
    std::shared_ptr<IDirectDrawSystem> m_system;
    std::unique_ptr<CDirectDrawManager> m_manager;
    GlBool m_backBufferWanted = 0;
    GlBool m_zBufferWanted = 0;
    platform::gl::Window m_window;
    int m_deviceType = 0;
};

// The drawing target of the 3-D renderer's surface drawers: the same facade.
using CDirect3dTarget = CDirect3dContext;

} // namespace ostra
