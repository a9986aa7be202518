// The cooled camera's control library: loading, binding and the guarded calls.
#include <data-server/image-operations/camera/photometrics_library.h>

#include <platform/base/paths.h>

#include <mutex>

namespace ostra {

// The order of the .def file decides each name's position here. entry() picks addresses out of
// m_entries by PhotometricsEntry::Index, so names and indices must keep the same order.
const std::array<const char*, PhotometricsEntry::kCount> kPhotometricsEntryNames = {
#define PHOTOMETRICS_ENTRY(name) #name,
#include <data-server/image-operations/camera/photometrics_entry_points.def>
#undef PHOTOMETRICS_ENTRY
};

namespace {

using namespace PhotometricsEntry;

// Runs a call of the library; whatever it throws is swallowed and gives 0.
template <class Call>
std::int32_t guarded(Call&& call) {
    // No exception leaves this function, so the public calls never throw on the library's account.
    // The price is that a caller cannot tell a swallowed exception from a genuine result of 0.
    try {
        return call();
    } catch (...) {
        return 0;
    }
}

} // namespace

CPhotometricsLibrary::~CPhotometricsLibrary() {
    Unload();
}

// The cast is unchecked: Function must be the signature that belongs to index, or the call goes
// wrong at run time. Callers hold m_lock, and a cleared entry comes back as a null pointer.
template <class Function>
Function CPhotometricsLibrary::entry(PhotometricsEntry::Index index) const {
    // The loader gives addresses as object pointers; these are functions of C linkage.
    return reinterpret_cast<Function>(m_entries[static_cast<std::size_t>(index)]);
}

bool CPhotometricsLibrary::Load(const char* path) {
    // Exclusive, so it waits for running library calls, which hold the lock shared, and keeps new
    // ones out until loading has succeeded or failed.
    std::unique_lock hold(m_lock);
    unloadLocked();
    m_loadError.clear();
    bool opened = false;
    if (path != nullptr && *path != '\0') {
        opened = m_module.open(path).ok();
        if (!opened)
            m_loadError = m_module.lastError() + "; ";
    }
    if (!opened) {
        // Reached when no path was given or the given one did not open. If this fails too,
        // m_loadError holds both reasons, joined by "; ".
        opened = m_module.openFromFolderOrSearchPath(kBaseName, platform::programFolder()).ok();
        if (!opened) {
            m_loadError += m_module.lastError();
            return false;
        }
    }
    if (!m_module.resolveAll(kPhotometricsEntryNames, m_entries)) {
        m_loadError = m_module.lastError();
        m_module.close();
        return false;
    }
    // Called through entry() and not PhotometricsInitCamera(), because that would take m_lock
    // again while this thread already holds it exclusively.
    const auto init = entry<Call0>(kPhotometricsInitCamera);
    // guarded() turns an exception into 0, so an init that throws counts as a failed one.
    if (guarded([&] { return init(); }) == 0) {
        // The camera is not ready: its exit call undoes what the init began, and it goes.
        m_loadError = "the camera did not initialise";
        unloadLocked();
        return false;
    }
    m_loadError.clear();
    return true;
}

void CPhotometricsLibrary::Unload() {
    std::unique_lock hold(m_lock);
    unloadLocked();
}

// The caller must hold m_lock exclusively. On a closed module it does nothing, which lets Load,
// Unload and the destructor call it without checking first.
void CPhotometricsLibrary::unloadLocked() {
    if (!m_module.isOpen())
        return;
    // The exit call has to come before close(), while its code is still mapped. Its result is
    // dropped, since the unloading goes on either way.
    if (const auto exit = entry<Call0>(kPhotometricsExitCamera))
        (void)guarded([&] { return exit(); });
    // Clearing the addresses makes later calls find null and return 0 instead of jumping into
    // unmapped code.
    m_entries = {};
    m_module.close();
}

bool CPhotometricsLibrary::IsLoaded() const {
    std::shared_lock hold(m_lock);
    return m_module.isOpen();
}

std::string CPhotometricsLibrary::GetLoadError() const {
    std::shared_lock hold(m_lock);
    return m_loadError;
}

std::int32_t CPhotometricsLibrary::call0(PhotometricsEntry::Index index) {
    std::shared_lock hold(m_lock);
    // Lookup and call happen under one shared lock, so the module cannot be closed between them.
    // Shared holders do not exclude each other: calls from several threads may run in the library
    // at once.
    const auto function = entry<Call0>(index);
    return function ? guarded([&] { return function(); }) : 0;
}

std::int32_t CPhotometricsLibrary::call1(PhotometricsEntry::Index index, std::int32_t argument) {
    std::shared_lock hold(m_lock);
    const auto function = entry<Call1>(index);
    return function ? guarded([&] { return function(argument); }) : 0;
}

// Load has already made this call once by the time it returns true.
std::int32_t CPhotometricsLibrary::PhotometricsInitCamera() {
    return call0(kPhotometricsInitCamera);
}
void CPhotometricsLibrary::PhotometricsExitCamera() {
    (void)call0(kPhotometricsExitCamera);
}
// The setters discard the result, so a caller learns nothing when the library is not loaded or the
// call throws.
void CPhotometricsLibrary::PhotometricsSetImageOffsetX(std::int32_t offset) {
    (void)call1(kPhotometricsSetImageOffsetX, offset);
}
void CPhotometricsLibrary::PhotometricsSetImageOffsetY(std::int32_t offset) {
    (void)call1(kPhotometricsSetImageOffsetY, offset);
}
void CPhotometricsLibrary::PhotometricsSetImageSizeX(std::int32_t binnedPixels) {
    (void)call1(kPhotometricsSetImageSizeX, binnedPixels);
}
void CPhotometricsLibrary::PhotometricsSetImageSizeY(std::int32_t binnedPixels) {
    (void)call1(kPhotometricsSetImageSizeY, binnedPixels);
}
void CPhotometricsLibrary::PhotometricsSetImageBinX(std::int32_t binning) {
    (void)call1(kPhotometricsSetImageBinX, binning);
}
void CPhotometricsLibrary::PhotometricsSetImageBinY(std::int32_t binning) {
    (void)call1(kPhotometricsSetImageBinY, binning);
}
void CPhotometricsLibrary::PhotometricsSetImageMax(std::int32_t level) {
    (void)call1(kPhotometricsSetImageMax, level);
}
void CPhotometricsLibrary::PhotometricsSetImageMin(std::int32_t level) {
    (void)call1(kPhotometricsSetImageMin, level);
}
void CPhotometricsLibrary::PhotometricsSetEnableDarkRefImage(std::int32_t on) {
    (void)call1(kPhotometricsSetEnableDarkRefImage, on);
}
void CPhotometricsLibrary::PhotometricsSetEnableWhiteRefImage(std::int32_t on) {
    (void)call1(kPhotometricsSetEnableWhiteRefImage, on);
}
void CPhotometricsLibrary::PhotometricsSetImageResolution(std::int32_t bits) {
    (void)call1(kPhotometricsSetImageResolution, bits);
}
void CPhotometricsLibrary::PhotometricsSetEnableImageWait(std::int32_t on) {
    (void)call1(kPhotometricsSetEnableImageWait, on);
}
void CPhotometricsLibrary::PhotometricsSetExpoTime(std::int32_t milliseconds) {
    (void)call1(kPhotometricsSetExpoTime, milliseconds);
}
// Here and in the other getters 0 may also mean that no library is loaded; IsLoaded() tells the
// cases apart.
std::int32_t CPhotometricsLibrary::PhotometricsGetEnableAcquireImage() {
    return call0(kPhotometricsGetEnableAcquireImage);
}
std::int32_t CPhotometricsLibrary::PhotometricsGetImageCounter() {
    return call0(kPhotometricsGetImageCounter);
}
std::int32_t CPhotometricsLibrary::PhotometricsGetPixelCounter() {
    return call0(kPhotometricsGetPixelCounter);
}
std::int32_t CPhotometricsLibrary::PhotometricsSnapSingleClearImage(std::int32_t argument) {
    return call1(kPhotometricsSnapSingleClearImage, argument);
}
void CPhotometricsLibrary::PhotometricsCancelAcquiring() {
    (void)call0(kPhotometricsCancelAcquiring);
}

// The image address is passed on unchecked. The shared lock is held for the whole call, so Load
// and Unload wait until the snap returns.
std::int32_t CPhotometricsLibrary::PhotometricsSnapSingleImage(void* image) {
    std::shared_lock hold(m_lock);
    const auto function = entry<CallAddress>(kPhotometricsSnapSingleImage);
    return function ? guarded([&] { return function(image); }) : 0;
}

std::int32_t CPhotometricsLibrary::PhotometricsSetEnableAcquireImage(std::int32_t on, void* image) {
    std::shared_lock hold(m_lock);
    const auto function = entry<CallFlagAddress>(kPhotometricsSetEnableAcquireImage);
    return function ? guarded([&] { return function(on, image); }) : 0;
}

} // namespace ostra
