// What the Direct3D facade (direct3d_context.h) draws with: display devices and the Direct3D
// devices they offer, their surfaces, states, primitives, textures and palettes, named by small
// handles (0: none). The system's implementation (GlDirectDrawSystem) stands on the OpenGL
// context of the window; tests put devices of their own in its place, so that the enumeration,
// the selection, the all-or-none steps and the presentation run over records they choose.
//
// Each call answers false (or a null handle) when it fails; nothing is reported.
#pragma once

#include <data-server/graphics/device/direct3d_types.h>

#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gl {
class Window;
} // namespace platform::gl

namespace ostra {

using D3dHandle = std::uint32_t;
// The 1 or 0 of the operations.
using GlBool = std::int32_t;

// One display device with its Direct3D devices, surfaces and objects.
class IDirectDrawDevice {
public:
    virtual ~IDirectDrawDevice() = default;

    // The desktop's bits per pixel on this device.
    virtual int DisplayBits() = 0;
    virtual bool HasDirect3d() = 0;
    virtual bool GetCaps(DirectDrawCaps& hardware, DirectDrawCaps& emulation) = 0;
    virtual std::vector<CDirect3dDeviceInfo> EnumDevices() = 0;
    virtual std::vector<SurfacePixelFormat> EnumZBufferFormats(const std::string& deviceGuid) = 0;
    virtual bool SetCooperativeLevel(const platform::gl::Window& window) = 0;

    // The window's picture on this device, a back buffer of a size, a depth buffer.
    virtual D3dHandle CreatePrimarySurface(const platform::gl::Window& window) = 0;
    virtual D3dHandle CreateBackBuffer(int width, int height) = 0;
    virtual D3dHandle CreateZBuffer(int width, int height, const SurfacePixelFormat& format,
                                    bool videoMemory) = 0;
    virtual bool IsLost(D3dHandle surface) = 0;
    virtual QSize SurfaceSize(D3dHandle surface) = 0;
    virtual bool AttachZBuffer(D3dHandle surface, D3dHandle zBuffer) = 0;
    virtual void DetachZBuffer(D3dHandle surface, D3dHandle zBuffer) = 0;
    virtual void ReleaseSurface(D3dHandle surface) = 0;
    // Copies `source` (a rectangle of the back buffer) to `destination` on this device's
    // primary surface (coordinates of its monitor).
    virtual bool Blt(D3dHandle primary, const QRect& destination, D3dHandle backBuffer,
                     const QRect& source) = 0;

    // A Direct3D device of the given GUID drawing into `target`.
    virtual D3dHandle CreateDevice(const std::string& guid, D3dHandle target) = 0;
    virtual bool SetRenderTarget(D3dHandle device, D3dHandle target) = 0;
    virtual void ReleaseDevice(D3dHandle device) = 0;
    virtual bool SetRenderState(D3dHandle device, std::uint32_t state, std::uint32_t value) = 0;
    virtual bool SetTextureStageState(D3dHandle device, std::uint32_t stage, std::uint32_t state,
                                      std::uint32_t value) = 0;
    // Fills the render target with the colour (ARGB) and the depth buffer with the depth.
    virtual bool Clear(D3dHandle device, std::uint32_t colour, float depth) = 0;
    virtual bool BeginScene(D3dHandle device) = 0;
    virtual bool EndScene(D3dHandle device) = 0;
    virtual bool DrawPrimitive(D3dHandle device, int type, std::uint32_t layout,
                               const void* vertices, int count) = 0;
    virtual bool CreateStateBlock(D3dHandle device, std::uint32_t& block) = 0;
    virtual bool ApplyStateBlock(D3dHandle device, std::uint32_t block) = 0;
    virtual bool DeleteStateBlock(D3dHandle device, std::uint32_t block) = 0;
    // Matrices as Direct3D keeps them: row-major, for row vectors.
    virtual bool SetTransform(D3dHandle device, int kind, const float matrix[16]) = 0;
    virtual bool GetTransform(D3dHandle device, int kind, float matrix[16]) = 0;
    virtual bool SetViewport(D3dHandle device, const QRect& rect) = 0;
    // Light `index` (0 ... D3d::kMaxLights - 1) of the device, and whether it shines.
    virtual bool SetLight(D3dHandle device, int index, const D3dLight& light) = 0;
    virtual bool LightEnable(D3dHandle device, int index, bool enable) = 0;
    virtual bool SetMaterial(D3dHandle device, const D3dMaterial& material) = 0;
    virtual bool GetDeviceCaps(D3dHandle device, Direct3dDeviceCaps& caps) = 0;
    virtual std::vector<SurfacePixelFormat> EnumTextureFormats(D3dHandle device) = 0;

    virtual D3dHandle CreateTexture(int width, int height, const SurfacePixelFormat& format,
                                    std::uint32_t caps, std::uint32_t caps2) = 0;
    // The texels of the whole texture (rows of `pitch` bytes) until UnlockTexture; null on
    // failure.
    virtual void* LockTexture(D3dHandle texture, int& width, int& height, int& pitch) = 0;
    virtual bool UnlockTexture(D3dHandle texture) = 0;
    virtual bool SetTexture(D3dHandle device, std::uint32_t stage, D3dHandle texture) = 0;
    virtual D3dHandle CreatePalette(const PaletteEntry entries[256]) = 0;
    virtual bool SetPalette(D3dHandle texture, D3dHandle palette) = 0;
    // How many textures show the palette.
    virtual int PaletteUsers(D3dHandle palette) = 0;
    virtual void ReleasePalette(D3dHandle palette) = 0;
    virtual bool GetAvailableVideoMemory(std::uint32_t caps, std::uint32_t& total,
                                         std::uint32_t& free) = 0;
};

// One display device of the enumeration.
struct DisplayDeviceRecord {
    std::string guid; // empty: the primary display driver
    std::string description;
    std::string driverName;
    QRect monitor; // empty: no monitor of its own (the desktop)
};

// The display devices of the machine.
class IDirectDrawSystem {
public:
    virtual ~IDirectDrawSystem() = default;
    // False when the devices cannot be enumerated.
    virtual bool Enumerate(std::vector<DisplayDeviceRecord>& devices) = 0;
    virtual std::unique_ptr<IDirectDrawDevice> Create(const std::string& guid) = 0;
    virtual QRect DesktopRect() = 0;
    virtual std::uint64_t ScreenPixels() = 0;
};

// The system's devices: one per screen, over the OpenGL context of the window; null where the
// platform gives no OpenGL context.
std::shared_ptr<IDirectDrawSystem> GlDirectDrawSystem();

} // namespace ostra
