// CDirectDrawManager: the enumeration of the display devices, the selection of their Direct3D
// devices, and the surfaces and devices of a window on each.
#include <data-server/graphics/device/direct_draw_manager.h>

#include <algorithm>

namespace ostra {

// Finds the display devices that can render Direct3D into a window, then creates, rebuilds and
// releases a primary surface, back buffer, depth buffer and Direct3D device on each. Enumerate
// fills the shared device list and SelectDevices picks one Direct3D device per entry; the creating
// calls, the releases and Present then work on that entry by index. A handle of 0 in an entry
// means the object does not exist, which lets creation skip finished work and releases be
// repeated. Primary surfaces come first, because creating them for all devices drops the other
// surfaces. UpdateWindowOverlap decides which devices Present copies to.
GlBool CDirectDrawLibrary::Load() {
    if (m_system)
        return 1;
    m_system = m_override ? m_override : GlDirectDrawSystem();
    return m_system != nullptr ? 1 : 0;
}

CDirectDrawManager::~CDirectDrawManager() {
    releaseEverything();
}

// The order matters: the release methods return early once directDraw is null, so the handles go
// first and the display device that owns them last. ReleasePrimarySurface takes the depth and back
// buffers with it.
void CDirectDrawManager::releaseEverything() {
    for (int i = 0; i < m_devices.GetCount(); ++i) {
        ReleaseDevice(i);
        ReleasePrimarySurface(i);
        m_devices.GetAt(i)->directDraw.reset();
    }
    m_devices.Resize(0);
}

// The old list is dropped before anything can fail, so a null system or a failed enumeration
// leaves no devices. The result is 1 even when every record was skipped; callers learn that from
// the device count.
GlBool CDirectDrawManager::Enumerate(IDirectDrawSystem* system) {
    releaseEverything();
    std::vector<DisplayDeviceRecord> records;
    if (system == nullptr || !system->Enumerate(records))
        return 0;
    for (const DisplayDeviceRecord& record : records) {
        std::unique_ptr<IDirectDrawDevice> directDraw = system->Create(record.guid);
        // Desktops of 8 bits or fewer, and devices without Direct3D, are skipped.
        if (!directDraw || directDraw->DisplayBits() <= 8 || !directDraw->HasDirect3d())
            continue;
        // Skipped records take no slot, so an index here can differ from the record's position in
        // the system's enumeration.
        const int index = m_devices.GetCount();
        CDirectDrawDevice* device = m_devices.GetOrCreate(index);
        if (device == nullptr)
            continue;
        device->description = record.description;
        device->driverName = record.driverName;
        device->guid = record.guid;
        device->monitor = record.monitor;
        // The capabilities are written straight into the new slot, so a device that fails the test
        // must be taken out again; it is still the last entry, and no other index shifts.
        if (!directDraw->GetCaps(device->hardwareCaps, device->emulationCaps) ||
            (device->hardwareCaps.caps2 & D3d::kCaps2CanRenderWindowed) == 0) {
            m_devices.RemoveAt(index);
            continue;
        }
        for (const CDirect3dDeviceInfo& info : directDraw->EnumDevices())
            if (CDirect3dDeviceInfo* stored =
                    device->direct3dDevices.GetOrCreate(device->direct3dDevices.GetCount()))
                *stored = info;
        // Ownership moves only after every check has passed; until then, a `continue` destroys the
        // display device with the local pointer.
        device->directDraw = std::move(directDraw);
    }
    return 1;
}

// Each type looks for its exact match first, then a looser one. With caps {0, 0x80000, 0x90000},
// type 0 selects entry 0, type 1 entry 1 and any other type entry 2.
void CDirectDrawManager::SelectDevices(int deviceType) {
    for (int i = 0; i < m_devices.GetCount(); ++i) {
        CDirectDrawDevice* device = m_devices.GetAt(i);
        const auto& list = device->direct3dDevices;
        const auto find = [&](auto predicate) {
            for (int j = 0; j < list.GetCount(); ++j)
                if (predicate(list.GetAt(j)->caps))
                    return j;
            return -1;
        };
        const auto hr = [](std::uint32_t caps) {
            return (caps & D3d::kDevCapsHwRasterization) != 0;
        };
        const auto tl = [](std::uint32_t caps) {
            return (caps & D3d::kDevCapsHwTransformAndLight) != 0;
        };
        int choice = -1;
        switch (deviceType) {
        case 0:
            choice = find([&](std::uint32_t c) { return !hr(c) && !tl(c); });
            if (choice < 0)
                choice = find([&](std::uint32_t c) { return !tl(c); });
            break;
        case 1:
            // The fallback is reached only when no device has rasterization without transform and
            // light, so it yields a device with neither.
            choice = find([&](std::uint32_t c) { return hr(c) && !tl(c); });
            if (choice < 0)
                choice = find([&](std::uint32_t c) { return !tl(c); });
            break;
        default:
            choice = find([&](std::uint32_t c) { return hr(c) && tl(c); });
            if (choice < 0)
                choice = find(hr);
            break;
        }
        // With no match the first entry is taken, whatever it can do: if the only device has caps
        // 0x90000, type 0 still selects it. Code that depends on the capabilities should therefore
        // ask the HasHardware methods, not rely on the requested type.
        device->selected = choice < 0 ? 0 : choice;
    }
}

// A negative j means the selected device. The callers here dereference the result at once, so i
// and the resulting entry must both exist.
const CDirect3dDeviceInfo* CDirectDrawManager::GetDeviceInfo(int i, int j) const {
    const CDirectDrawDevice* device = m_devices.GetAt(i);
    return device->direct3dDevices.GetAt(j < 0 ? device->selected : j);
}

GlBool CDirectDrawManager::HasHardwareRasterization(int i, int j) const {
    return (GetDeviceInfo(i, j)->caps & D3d::kDevCapsHwRasterization) != 0 ? 1 : 0;
}

GlBool CDirectDrawManager::HasHardwareTransformAndLight(int i, int j) const {
    return (GetDeviceInfo(i, j)->caps & D3d::kDevCapsHwTransformAndLight) != 0 ? 1 : 0;
}

GlBool CDirectDrawManager::GetMonitorRect(int i, const QRect& desktop, QRect& rect) const {
    const CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->directDraw == nullptr)
        return 0;
    // A device without a monitor of its own stands for the whole desktop. rect is written even
    // when the answer is 0 because it came out empty.
    rect = device->monitor.isEmpty() ? desktop : device->monitor;
    return rect.isEmpty() ? 0 : 1;
}

namespace {
// The size of a surface for the window: the given one or the client size, at least 1 x 1.
bool surfaceSize(const platform::gl::Window& window, const int* width, const int* height, int& w,
                 int& h) {
    if (!window.isWindow())
        return false;
    const QRect client = window.clientRect();
    // Width and height are decided separately, so one may be given and the other taken from the
    // window. A client area of 0 x 0 gives 1 x 1, never an empty surface.
    w = std::max(1, width != nullptr ? *width : client.width());
    h = std::max(1, height != nullptr ? *height : client.height());
    return true;
}
} // namespace

// An existing primary surface is kept without looking at the window; to move to another window,
// release it first, as CreatePrimarySurfaces does.
GlBool CDirectDrawManager::CreatePrimarySurface(int i, const platform::gl::Window& window) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->primary != 0)
        return 1;
    if (device->directDraw == nullptr)
        return 0;
    device->primary = device->directDraw->CreatePrimarySurface(window);
    return device->primary != 0 ? 1 : 0;
}

GlBool CDirectDrawManager::CreateBackBuffer(int i, const platform::gl::Window& window,
                                            const int* width, const int* height) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    int w = 0, h = 0;
    if (device->directDraw == nullptr || !surfaceSize(window, width, height, w, h))
        return 0;
    IDirectDrawDevice& dd = *device->directDraw;
    // A back buffer that is intact and of the right size stays, along with its depth buffer and
    // device, so repeated calls with an unchanged size cost little.
    if (device->backBuffer != 0 && !dd.IsLost(device->backBuffer) &&
        dd.SurfaceSize(device->backBuffer) == QSize(w, h))
        return 1;
    // This also releases the depth buffer. After a change from 640 x 480 to 800 x 600,
    // CreateZBuffer must be called again.
    ReleaseBackBuffer(i);
    device->backBuffer = dd.CreateBackBuffer(w, h);
    bool ok = device->backBuffer != 0;
    if (ok && device->zBuffer != 0)
        ok = dd.AttachZBuffer(device->backBuffer, device->zBuffer);
    // An existing Direct3D device outlives the old back buffer and has to be pointed at the new
    // one.
    if (ok && device->device != 0)
        ok = dd.SetRenderTarget(device->device, device->backBuffer);
    if (!ok)
        ReleaseBackBuffer(i);
    return ok ? 1 : 0;
}

GlBool CDirectDrawManager::CreateZBuffer(int i, const platform::gl::Window& window,
                                         const int* width, const int* height) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    int w = 0, h = 0;
    if (device->directDraw == nullptr || !device->directDraw->HasDirect3d() ||
        !surfaceSize(window, width, height, w, h))
        return 0;
    IDirectDrawDevice& dd = *device->directDraw;
    if (device->zBuffer != 0 && !dd.IsLost(device->zBuffer) &&
        dd.SurfaceSize(device->zBuffer) == QSize(w, h))
        return 1;
    ReleaseZBuffer(i);
    // The first format that is a depth buffer alone: formats with stencil bits are passed over.
    const SurfacePixelFormat* chosen = nullptr;
    // Held in a local because `chosen` points into it until the depth buffer is created.
    const std::vector<SurfacePixelFormat> formats =
        dd.EnumZBufferFormats(GetDeviceInfo(i, -1)->guid);
    // The flags are compared for equality, not tested for a bit: 0x400 is accepted, while 0x4400,
    // depth with stencil, is not.
    for (const SurfacePixelFormat& format : formats)
        if (format.flags == D3d::kPfZBuffer) {
            chosen = &format;
            break;
        }
    if (chosen == nullptr)
        return 0;
    // The memory follows the selected device: video memory if it rasterizes in hardware.
    // SelectDevices should therefore run before this.
    device->zBuffer = dd.CreateZBuffer(w, h, *chosen, HasHardwareRasterization(i, -1) != 0);
    bool ok = device->zBuffer != 0;
    if (ok && device->backBuffer != 0)
        ok = dd.AttachZBuffer(device->backBuffer, device->zBuffer);
    if (ok && device->device != 0)
        ok = dd.SetRenderTarget(device->device, device->backBuffer);
    if (!ok)
        ReleaseZBuffer(i);
    return ok ? 1 : 0;
}

// An existing device is kept even if SelectDevices has since chosen another; the new choice takes
// effect only after ReleaseDevice.
GlBool CDirectDrawManager::CreateDevice(int i) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->device != 0)
        return 1;
    if (device->directDraw == nullptr)
        return 0;
    IDirectDrawDevice& dd = *device->directDraw;
    const std::string& guid = GetDeviceInfo(i, -1)->guid;
    bool ok;
    if (device->backBuffer != 0) {
        device->device = dd.CreateDevice(guid, device->backBuffer);
        ok = device->device != 0;
    } else {
        // Without a back buffer the device draws on the primary surface.
        device->device = dd.CreateDevice(guid, device->primary);
        ok = device->device != 0;
        // CreateZBuffer attaches only to a back buffer, so a depth buffer made without one is
        // attached to the primary surface here.
        if (ok && device->zBuffer != 0)
            ok = dd.AttachZBuffer(device->primary, device->zBuffer);
    }
    if (!ok)
        ReleaseDevice(i);
    return ok ? 1 : 0;
}

void CDirectDrawManager::ReleaseZBuffer(int i) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->zBuffer == 0 || device->directDraw == nullptr)
        return;
    // The depth buffer may hang on either surface, so it is detached from whichever exist before
    // it is released.
    if (device->backBuffer != 0)
        device->directDraw->DetachZBuffer(device->backBuffer, device->zBuffer);
    if (device->primary != 0)
        device->directDraw->DetachZBuffer(device->primary, device->zBuffer);
    device->directDraw->ReleaseSurface(device->zBuffer);
    device->zBuffer = 0;
}

void CDirectDrawManager::ReleaseBackBuffer(int i) {
    // The depth buffer goes first, while the back buffer's handle is still there to detach it
    // from. It goes even when there is no back buffer.
    ReleaseZBuffer(i);
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->backBuffer == 0 || device->directDraw == nullptr)
        return;
    device->directDraw->ReleaseSurface(device->backBuffer);
    device->backBuffer = 0;
}

void CDirectDrawManager::ReleasePrimarySurface(int i) {
    ReleaseZBuffer(i);
    ReleaseBackBuffer(i);
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->primary == 0 || device->directDraw == nullptr)
        return;
    device->directDraw->ReleaseSurface(device->primary);
    device->primary = 0;
}

// Only the Direct3D device goes; the surfaces stay and can serve the next CreateDevice.
void CDirectDrawManager::ReleaseDevice(int i) {
    CDirectDrawDevice* device = m_devices.GetAt(i);
    if (device->device == 0 || device->directDraw == nullptr)
        return;
    device->directDraw->ReleaseDevice(device->device);
    device->device = 0;
}

GlBool CDirectDrawManager::CreatePrimarySurfaces(const platform::gl::Window& window) {
    // Without this, CreatePrimarySurface would keep surfaces made for an earlier window. It also
    // drops all back and depth buffers, so those must be created afterwards.
    ReleasePrimarySurfaces();
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (!CreatePrimarySurface(i, window)) {
            ReleasePrimarySurfaces();
            return 0;
        }
    return 1;
}

// Nothing is released up front, so back buffers that still fit are reused. If one device fails,
// all lose their back and depth buffers, including those that were reused.
GlBool CDirectDrawManager::CreateBackBuffers(const platform::gl::Window& window, const int* width,
                                             const int* height) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (!CreateBackBuffer(i, window, width, height)) {
            ReleaseBackBuffers();
            return 0;
        }
    return 1;
}

// A failure on one device removes the depth buffers of all, but leaves the back buffers.
GlBool CDirectDrawManager::CreateZBuffers(const platform::gl::Window& window, const int* width,
                                          const int* height) {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (!CreateZBuffer(i, window, width, height)) {
            ReleaseZBuffers();
            return 0;
        }
    return 1;
}

GlBool CDirectDrawManager::CreateDevices() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        if (!CreateDevice(i)) {
            ReleaseDevices();
            return 0;
        }
    return 1;
}

void CDirectDrawManager::ReleasePrimarySurfaces() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        ReleasePrimarySurface(i);
}
void CDirectDrawManager::ReleaseBackBuffers() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        ReleaseBackBuffer(i);
}
void CDirectDrawManager::ReleaseZBuffers() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        ReleaseZBuffer(i);
}
void CDirectDrawManager::ReleaseDevices() {
    for (int i = 0; i < GetDeviceCount(); ++i)
        ReleaseDevice(i);
}

void CDirectDrawManager::UpdateWindowOverlap(const platform::gl::Window& window,
                                             const QRect& desktop) {
    const QRect windowRect = window.screenRect();
    for (int i = 0; i < GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = m_devices.GetAt(i);
        // A device counts as overlapped unless shown otherwise: it stays 1 when its monitor
        // rectangle is unknown or the window is gone.
        device->overlapsWindow = 1;
        QRect monitor;
        if (GetMonitorRect(i, desktop, monitor) && window.isWindow() &&
            !windowRect.intersects(monitor))
            device->overlapsWindow = 0;
    }
}

// Uses the flags of the last UpdateWindowOverlap, so that must be called again after the window
// moves. The first failure ends the loop, with earlier devices already updated.
GlBool CDirectDrawManager::Present(const platform::gl::Window& window, const QRect& desktop) {
    if (!window.isWindow())
        return 0;
    const QRect windowRect = window.screenRect();
    for (int i = 0; i < GetDeviceCount(); ++i) {
        CDirectDrawDevice* device = m_devices.GetAt(i);
        if (!device->overlapsWindow)
            continue;
        // Only devices under the window need surfaces; one that is not overlapped was passed over
        // before this test.
        if (device->primary == 0 || device->backBuffer == 0)
            return 0;
        QRect monitor;
        // GetMonitorRect may have left an empty rectangle with a corner elsewhere; the reset makes
        // the shift below zero.
        if (!GetMonitorRect(i, desktop, monitor))
            monitor = QRect();
        // Turns desktop coordinates into the monitor's own: a window at (1100, 50) on a monitor
        // starting at (1024, 0) lands at (76, 50). For a window that begins on the monitor to the
        // left, x becomes negative.
        const QRect destination = windowRect.translated(-monitor.topLeft());
        const QRect source(0, 0, windowRect.width(), windowRect.height());
        if (!device->directDraw->Blt(device->primary, destination, device->backBuffer, source))
            return 0;
    }
    return 1;
}

} // namespace ostra
