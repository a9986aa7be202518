// The display devices a Direct3D window draws on: CDirectDrawLibrary (the devices of the
// machine), CDirectDrawDevice (one display device with its Direct3D devices, surfaces and
// tables) and CDirectDrawManager (every device of the enumeration and the steps on one or all
// of them).
//
// Enumeration skips a device whose desktop has 8 bits or fewer, one without Direct3D and one
// that cannot render into windows; an enumeration that accepts none still succeeds, and every
// later step then succeeds with nothing to do. The Direct3D device of each display device is
// selected by the device type (0 software, 1 hardware rasteriser, 2 hardware with transform and
// lighting); a step on all devices that fails on one undoes itself on every device.
#pragma once

#include <data-server/graphics/device/direct_draw_backend.h>
#include <data-server/graphics/volume/default_containers.h>

#include <platform/gl/gl_window.h>

#include <QRect>

#include <memory>
#include <string>

namespace ostra {

class CDirectDrawLibrary {
public:
    // The devices of the machine, or, for tests, the given ones.
    void SetSystem(std::shared_ptr<IDirectDrawSystem> system) {
        m_override = std::move(system);
        m_system.reset();
    }
    // TRUE when loaded already; FALSE when no devices can be had.
    GlBool Load();
    void Unload() { m_system.reset(); }
    GlBool IsBound() const { return m_system != nullptr ? 1 : 0; }
    IDirectDrawSystem* System() const { return m_system.get(); }

private:
    std::shared_ptr<IDirectDrawSystem> m_override;
    std::shared_ptr<IDirectDrawSystem> m_system;
};

struct CDirectDrawDevice {
    CDefaultObjectList<CDirect3dDeviceInfo> direct3dDevices;
    // By texture id: the texture and its size; by palette id: the palette; the state blocks,
    // last pushed on top.
    CDefaultValueArray<D3dHandle> textures;
    CDefaultValueArray<int> textureWidths;
    CDefaultValueArray<int> textureHeights;
    CDefaultValueArray<D3dHandle> palettes;
    CDefaultValueArray<std::uint32_t> stateBlocks;
    QRect monitor; // empty: no monitor of its own
    std::string description;
    std::string driverName;
    DirectDrawCaps hardwareCaps;
    DirectDrawCaps emulationCaps;
    std::string guid;
    std::unique_ptr<IDirectDrawDevice> directDraw;
    D3dHandle primary = 0;
    D3dHandle backBuffer = 0;
    D3dHandle zBuffer = 0;
    D3dHandle device = 0;
    int selected = 0;
    int overlapsWindow = 1;
};

class CDirectDrawManager {
public:
    CDirectDrawManager() = default;
    ~CDirectDrawManager();
    CDirectDrawManager(const CDirectDrawManager&) = delete;
    CDirectDrawManager& operator=(const CDirectDrawManager&) = delete;

    // Deletes every device record, then enumerates the system's devices anew.
    GlBool Enumerate(IDirectDrawSystem* system);
    // The Direct3D device of every display device, by the device type.
    void SelectDevices(int deviceType);

    GlBool CreatePrimarySurface(int i, const platform::gl::Window& window);
    GlBool CreateBackBuffer(int i, const platform::gl::Window& window, const int* width,
                            const int* height);
    GlBool CreateZBuffer(int i, const platform::gl::Window& window, const int* width,
                         const int* height);
    GlBool CreateDevice(int i);
    void ReleasePrimarySurface(int i);
    void ReleaseBackBuffer(int i);
    void ReleaseZBuffer(int i);
    void ReleaseDevice(int i);

    // All devices; FALSE at the first failing device, after releasing that resource on all.
    GlBool CreatePrimarySurfaces(const platform::gl::Window& window);
    GlBool CreateBackBuffers(const platform::gl::Window& window, const int* width,
                             const int* height);
    GlBool CreateZBuffers(const platform::gl::Window& window, const int* width, const int* height);
    GlBool CreateDevices();
    void ReleasePrimarySurfaces();
    void ReleaseBackBuffers();
    void ReleaseZBuffers();
    void ReleaseDevices();

    // Which devices show the window: those whose monitor it meets.
    void UpdateWindowOverlap(const platform::gl::Window& window, const QRect& desktop);
    // Every device that shows the window copies its back buffer to the window's place on its
    // monitor.
    GlBool Present(const platform::gl::Window& window, const QRect& desktop);

    int GetDeviceCount() const { return m_devices.GetCount(); }
    CDirectDrawDevice* GetDevice(int i) { return m_devices.GetAt(i); }
    IDirectDrawDevice* GetDirectDraw(int i) const { return m_devices.GetAt(i)->directDraw.get(); }
    D3dHandle GetDirect3dDevice(int i) const { return m_devices.GetAt(i)->device; }
    // j < 0: the selected one.
    const CDirect3dDeviceInfo* GetDeviceInfo(int i, int j) const;
    const std::string& GetDeviceGuid(int i) const { return m_devices.GetAt(i)->guid; }
    GlBool HasHardwareRasterization(int i, int j) const;
    GlBool HasHardwareTransformAndLight(int i, int j) const;
    GlBool OverlapsWindow(int i) const { return m_devices.GetAt(i)->overlapsWindow; }
    // The monitor's rectangle, or the desktop's for a device without a monitor.
    GlBool GetMonitorRect(int i, const QRect& desktop, QRect& rect) const;

    CDirectDrawLibrary& Library() { return m_library; }

private:
    void releaseEverything();

    CDirectDrawLibrary m_library;
    CDefaultObjectList<CDirectDrawDevice> m_devices;
};

} // namespace ostra
