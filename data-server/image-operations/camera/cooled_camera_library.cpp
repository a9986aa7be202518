// The cooled camera's control library: loading, binding and the guarded calls.
#include <data-server/image-operations/camera/cooled_camera_library.h>

#include <data-server/image-operations/camera/camera_library_names.h>
#include <platform/base/paths.h>

#include <mutex>

namespace ostra {

// Loads the camera's shared library, binds its entry points into m_entries and forwards the Cam
// calls through the pointer at each call's index. The .def list is expanded into this name table
// and, in the header, into the index enum, so name, index and bound address share one position.
// The forwarding methods hold m_lock shared while they look a pointer up and call it; Load and
// Unload hold it alone while they change the module. A result of 0 can therefore be the camera's
// own answer, an unloaded library or a swallowed exception.
const std::array<const char*, CooledCameraEntry::kCount> kCooledCameraEntryNames = {
#define COOLED_CAMERA_ENTRY(name) #name,
#include <data-server/image-operations/camera/cooled_camera_entry_points.def>
#undef COOLED_CAMERA_ENTRY
};

namespace {

using namespace CooledCameraEntry;

// Runs a call of the library; whatever it throws is swallowed and gives 0.
template <class Call>
std::int32_t guarded(Call&& call) {
    // The entry points are foreign code; catching here keeps an exception from passing into the
    // calling thread. A start call that throws then reads as not started.
    try {
        return call();
    } catch (...) {
        return 0;
    }
}

} // namespace

CCooledCameraLibrary::~CCooledCameraLibrary() {
    Unload();
}

// Nothing checks that Function matches the signature behind the index, so each caller has to pair
// them correctly. Callers hold m_lock, shared or alone, for the lookup and the call.
template <class Function>
Function CCooledCameraLibrary::entry(CooledCameraEntry::Index index) const {
    // The loader gives addresses as object pointers; these are functions of C linkage.
    return reinterpret_cast<Function>(m_entries[static_cast<std::size_t>(index)]);
}

bool CCooledCameraLibrary::Load(const char* path) {
    std::unique_lock hold(m_lock);
    // The old library goes first, so a failed Load does not bring it back.
    unloadLocked();
    m_loadError.clear();
    bool opened = false;
    if (path != nullptr && *path != '\0') {
        opened = m_module.open(path).ok();
        if (!opened)
            m_loadError = m_module.lastError() + "; ";
    }
    // Reached with no path or with one that failed to open. In the second case m_loadError already
    // holds the first reason and a separator, and the next reason is appended to it.
    if (!opened) {
        opened =
            m_module
                .openFromFolderOrSearchPath(CameraLibraryBaseName(camera_library::kCooledCamera),
                                            platform::programFolder())
                .ok();
        if (!opened) {
            m_loadError += m_module.lastError();
            return false;
        }
    }
    // Binding is all or nothing. The init has not run yet, so the module is closed directly,
    // without the exit call that unloadLocked would make.
    if (!m_module.resolveAll(kCooledCameraEntryNames, m_entries)) {
        m_loadError = m_module.lastError();
        m_module.close();
        return false;
    }
    // Called through entry and guarded, not CamInitCamera, which would lock m_lock again on this
    // thread; std::shared_mutex does not allow that.
    const auto init = entry<Call0>(kCamInitCamera);
    if (guarded([&] { return init(); }) == 0) {
        // The camera is not ready: its exit call undoes what the init began, and it goes.
        m_loadError = "the camera did not initialise";
        unloadLocked();
        return false;
    }
    // Drops the reason left by a path that failed before the fallback succeeded.
    m_loadError.clear();
    return true;
}

void CCooledCameraLibrary::Unload() {
    std::unique_lock hold(m_lock);
    unloadLocked();
}

void CCooledCameraLibrary::unloadLocked() {
    if (!m_module.isOpen())
        return;
    // The exit call must come before the close, while its code is still loaded. Emptying m_entries
    // afterwards makes later calls find null and give 0.
    if (const auto exit = entry<Call0>(kCamExitCamera))
        (void)guarded([&] { return exit(); });
    m_entries = {};
    m_module.close();
}

bool CCooledCameraLibrary::IsLoaded() const {
    std::shared_lock hold(m_lock);
    return m_module.isOpen();
}

std::string CCooledCameraLibrary::GetLoadError() const {
    std::shared_lock hold(m_lock);
    return m_loadError;
}

std::int32_t CCooledCameraLibrary::call0(CooledCameraEntry::Index index) {
    // Held until the call returns, so Unload waits for a slow camera call while other calls can
    // run beside it.
    std::shared_lock hold(m_lock);
    const auto function = entry<Call0>(index);
    return function ? guarded([&] { return function(); }) : 0;
}

std::int32_t CCooledCameraLibrary::call1(CooledCameraEntry::Index index, std::int32_t argument) {
    std::shared_lock hold(m_lock);
    const auto function = entry<Call1>(index);
    return function ? guarded([&] { return function(argument); }) : 0;
}

std::int32_t CCooledCameraLibrary::CamInitCamera() {
    return call0(kCamInitCamera);
}
void CCooledCameraLibrary::CamExitCamera() {
    (void)call0(kCamExitCamera);
}
void CCooledCameraLibrary::CamSetImageOffsetX(std::int32_t offset) {
    (void)call1(kCamSetImageOffsetX, offset);
}
void CCooledCameraLibrary::CamSetImageOffsetY(std::int32_t offset) {
    (void)call1(kCamSetImageOffsetY, offset);
}
void CCooledCameraLibrary::CamSetImageSizeX(std::int32_t binnedPixels) {
    (void)call1(kCamSetImageSizeX, binnedPixels);
}
void CCooledCameraLibrary::CamSetImageSizeY(std::int32_t binnedPixels) {
    (void)call1(kCamSetImageSizeY, binnedPixels);
}
void CCooledCameraLibrary::CamSetImageBinX(std::int32_t binning) {
    (void)call1(kCamSetImageBinX, binning);
}
void CCooledCameraLibrary::CamSetImageBinY(std::int32_t binning) {
    (void)call1(kCamSetImageBinY, binning);
}
void CCooledCameraLibrary::CamSetImageMax(std::int32_t level) {
    (void)call1(kCamSetImageMax, level);
}
void CCooledCameraLibrary::CamSetImageMin(std::int32_t level) {
    (void)call1(kCamSetImageMin, level);
}
void CCooledCameraLibrary::CamSetEnableDarkRefImage(std::int32_t on) {
    (void)call1(kCamSetEnableDarkRefImage, on);
}
void CCooledCameraLibrary::CamSetEnableWhiteRefImage(std::int32_t on) {
    (void)call1(kCamSetEnableWhiteRefImage, on);
}
void CCooledCameraLibrary::CamSetImageResolution(std::int32_t bits) {
    (void)call1(kCamSetImageResolution, bits);
}
void CCooledCameraLibrary::CamSetEnableImageWait(std::int32_t on) {
    (void)call1(kCamSetEnableImageWait, on);
}
void CCooledCameraLibrary::CamSetExpoTime(std::int32_t milliseconds) {
    (void)call1(kCamSetExpoTime, milliseconds);
}
// Zero reads as idle, and is also what comes back while the library is unloaded.
std::int32_t CCooledCameraLibrary::CamGetEnableAcquireImage() {
    return call0(kCamGetEnableAcquireImage);
}
std::int32_t CCooledCameraLibrary::CamGetImageCounter() {
    return call0(kCamGetImageCounter);
}
std::int32_t CCooledCameraLibrary::CamGetPixelCounter() {
    return call0(kCamGetPixelCounter);
}
std::int32_t CCooledCameraLibrary::CamSnapSingleClearImage(std::int32_t argument) {
    return call1(kCamSnapSingleClearImage, argument);
}
void CCooledCameraLibrary::CamCancelAcquiring() {
    (void)call0(kCamCancelAcquiring);
}

// The lock covers only the call, not the writing into the image that goes on after it returns; the
// caller keeps that memory alive until the camera is idle.
std::int32_t CCooledCameraLibrary::CamSnapSingleImage(void* image) {
    std::shared_lock hold(m_lock);
    const auto function = entry<CallAddress>(kCamSnapSingleImage);
    return function ? guarded([&] { return function(image); }) : 0;
}

std::int32_t CCooledCameraLibrary::CamSetEnableAcquireImage(std::int32_t on, void* image) {
    std::shared_lock hold(m_lock);
    const auto function = entry<CallFlagAddress>(kCamSetEnableAcquireImage);
    return function ? guarded([&] { return function(on, image); }) : 0;
}

} // namespace ostra
