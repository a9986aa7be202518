// CDirect3dContext: the devices, surfaces and presentation of a Direct3D window.
#include <data-server/graphics/device/direct3d_context.h>

namespace ostra {

// The guard is needed because ReleaseTexturesAndPalettes goes through GetManager, which would
// build a fresh manager just to tear it down. Textures and palettes go while the manager still
// holds the device objects that release them, then the manager goes, and the library is unloaded
// last.
CDirect3dContext::~CDirect3dContext() {
    if (m_manager) {
        ReleaseTexturesAndPalettes();
        m_manager.reset();
    }
    m_library.Unload();
}

// The pointer is copied into m_system before it is moved on, because the manager has a library of
// its own that needs it too. A manager made later gets the same system in GetManager.
void CDirect3dContext::SetSystem(std::shared_ptr<IDirectDrawSystem> system) {
    m_system = system;
    m_library.SetSystem(std::move(system));
    if (m_manager)
        m_manager->Library().SetSystem(m_system);
}

// Made on first use, so nearly every method here can be called in any order without a set-up step.
// The manager belongs to the context and the returned pointer is borrowed.
CDirectDrawManager* CDirect3dContext::GetManager() {
    if (!m_manager) {
        m_manager = std::make_unique<CDirectDrawManager>();
        m_manager->Library().SetSystem(m_system);
    }
    return m_manager.get();
}

QRect CDirect3dContext::desktop() const {
    return m_library.System() != nullptr ? m_library.System()->DesktopRect() : QRect();
}

// Builds from the bottom up: display devices, primary surfaces, back buffers, z-buffers, and last
// the Direct3D devices that draw into them. A buffer that is not wanted is released, so one left
// by an earlier call does not survive.
GlBool CDirect3dContext::Initialize(GlBool hardware, GlBool transformAndLight, GlBool backBuffer,
                                    GlBool zBuffer, const platform::gl::Window& window) {
    if (GetManager() == nullptr)
        return 0;
    // Cleared first and filled in only after the last step has succeeded, so after a failure
    // Resize recreates no buffers and Present has no window from an earlier call.
    m_window = {};
    m_backBufferWanted = m_zBufferWanted = 0;
    // Set before Create, which hands it to SelectDevices. Without hardware the second flag is
    // ignored: (0, 1) gives 0, (1, 0) gives 1 and (1, 1) gives 2.
    m_deviceType = !hardware ? 0 : transformAndLight ? 2 : 1;
    if (!Create(window) || !CreatePrimarySurfaces(window))
        return 0;
    if (backBuffer) {
        if (!CreateBackBuffers(window, nullptr, nullptr))
            return 0;
    } else {
        ReleaseBackBuffers();
    }
    if (zBuffer) {
        if (!CreateZBuffers(window, nullptr, nullptr))
            return 0;
    } else {
        ReleaseZBuffers();
    }
    if (!CreateDevices())
        return 0;
    m_window = window;
    m_backBufferWanted = backBuffer ? 1 : 0;
    m_zBufferWanted = zBuffer ? 1 : 0;
    return 1;
}

GlBool CDirect3dContext::Create(const platform::gl::Window& window) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    // This reference keeps the devices' system while the context's objects live.
    if (!m_library.Load() || !manager->Library().Load() ||
        !manager->Enumerate(manager->Library().System())) {
        ReleaseAll();
        return 0;
    }
    manager->SelectDevices(m_deviceType);
    // One display device that refuses the window fails the whole call, since the same scene has to
    // be drawn on all of them.
    for (int i = 0; i < manager->GetDeviceCount(); ++i)
        if (!manager->GetDirectDraw(i)->SetCooperativeLevel(window)) {
            ReleaseAll();
            return 0;
        }
    return 1;
}

GlBool CDirect3dContext::Resize(const int* width, const int* height) {
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr)
        return 0;
    // The Direct3D devices draw into the back buffers, so they go before the buffers are replaced
    // and come back last. Primary surfaces are kept.
    manager->ReleaseDevices();
    if (m_backBufferWanted && !manager->CreateBackBuffers(m_window, width, height))
        return 0;
    if (m_zBufferWanted && !manager->CreateZBuffers(m_window, width, height))
        return 0;
    return manager->CreateDevices();
}

GlBool CDirect3dContext::Present() {
    CDirectDrawManager* manager = GetManager();
    return manager != nullptr ? manager->Present(m_window, desktop()) : 0;
}

void CDirect3dContext::ReleaseAll() {
    if (GetManager() == nullptr)
        return;
    // The reverse of the order in Initialize, users before what they use. The manager itself
    // stays, so Initialize can follow.
    ReleaseTexturesAndPalettes();
    ReleaseDevices();
    ReleaseZBuffers();
    ReleaseBackBuffers();
    ReleasePrimarySurfaces();
}

void CDirect3dContext::GetDeviceName(std::string& text, int index) {
    // Cleared before the checks, so a bad index leaves an empty text and not the caller's old one.
    text.clear();
    CDirectDrawManager* manager = GetManager();
    if (manager == nullptr || index < 0 || index >= manager->GetDeviceCount())
        return;
    text = manager->GetDeviceInfo(index, -1)->description;
}

GlBool CDirect3dContext::CreatePrimarySurfaces(const platform::gl::Window& window) {
    CDirectDrawManager* manager = GetManager();
    return manager != nullptr ? manager->CreatePrimarySurfaces(window) : 0;
}
void CDirect3dContext::ReleasePrimarySurfaces() {
    if (CDirectDrawManager* manager = GetManager())
        manager->ReleasePrimarySurfaces();
}
GlBool CDirect3dContext::CreateBackBuffers(const platform::gl::Window& window, const int* width,
                                           const int* height) {
    CDirectDrawManager* manager = GetManager();
    return manager != nullptr ? manager->CreateBackBuffers(window, width, height) : 0;
}
void CDirect3dContext::ReleaseBackBuffers() {
    if (CDirectDrawManager* manager = GetManager())
        manager->ReleaseBackBuffers();
}
GlBool CDirect3dContext::CreateZBuffers(const platform::gl::Window& window, const int* width,
                                        const int* height) {
    CDirectDrawManager* manager = GetManager();
    return manager != nullptr ? manager->CreateZBuffers(window, width, height) : 0;
}
void CDirect3dContext::ReleaseZBuffers() {
    if (CDirectDrawManager* manager = GetManager())
        manager->ReleaseZBuffers();
}
GlBool CDirect3dContext::CreateDevices() {
    CDirectDrawManager* manager = GetManager();
    return manager != nullptr ? manager->CreateDevices() : 0;
}
void CDirect3dContext::ReleaseDevices() {
    if (CDirectDrawManager* manager = GetManager())
        manager->ReleaseDevices();
}

} // namespace ostra
