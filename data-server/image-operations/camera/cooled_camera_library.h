// CCooledCameraLibrary: the cooled camera's control library, loaded at run time, with its 38
// entry points bound by name (cooled_camera_entry_points.def) and the calls the system makes.
//
// The library is outside this system. Its calls take and give 32-bit integers, C calling
// convention; the destination image is passed as an address (pointer-wide: a 32-bit integer
// cannot hold one here). Every call is made only while the library is loaded and inside a guard:
// an exception thrown by the library is swallowed, and a call that gives a value then gives 0.
//
// States (m_module changes): unloaded --Load (file found, every name bound, camera ready)-->
// loaded --Unload--> unloaded. A failed Load leaves it unloaded.
// Thread safety: calls may come from the grab thread and the user-interface thread at once; they
// hold m_lock shared, Load and Unload hold it alone, so the module is never closed under a call.
#pragma once

#include <data-server/image-operations/camera/camera_library_names.h>
#include <platform/base/shared_library.h>

#include <array>
#include <cstdint>
#include <shared_mutex>
#include <string>

namespace ostra {

namespace CooledCameraEntry {
enum Index : int {
#define COOLED_CAMERA_ENTRY(name) k##name,
#include <data-server/image-operations/camera/cooled_camera_entry_points.def>
#undef COOLED_CAMERA_ENTRY
    kCount
};
} // namespace CooledCameraEntry

// The names, in the order of CooledCameraEntry.
extern const std::array<const char*, CooledCameraEntry::kCount> kCooledCameraEntryNames;

class CCooledCameraLibrary {
public:
    // The library's base name; its file is this with the platform's suffix.
    static constexpr const char* kBaseName = camera_library::kCooledCamera.defaultBase;

    CCooledCameraLibrary() = default;
    ~CCooledCameraLibrary();
    CCooledCameraLibrary(const CCooledCameraLibrary&) = delete;
    CCooledCameraLibrary& operator=(const CCooledCameraLibrary&) = delete;

    // Unloads what was loaded, then opens `path` or, when none is given or it fails, the
    // library file in the program folder, then by the loader's search order; binds every entry
    // point and initialises the camera. False, unloaded, when any of that fails.
    bool Load(const char* path);
    // When loaded: the camera's exit call, then the library is closed.
    void Unload();
    bool IsLoaded() const;
    // Why the last Load failed (the loader's text, or the camera's refusal); empty after success.
    std::string GetLoadError() const;

    // The calls the system makes (see the table of the camera's calls in the guide).
    std::int32_t CamInitCamera();
    void CamExitCamera();
    void CamSetImageOffsetX(std::int32_t offset);
    void CamSetImageOffsetY(std::int32_t offset);
    void CamSetImageSizeX(std::int32_t binnedPixels);
    void CamSetImageSizeY(std::int32_t binnedPixels);
    void CamSetImageBinX(std::int32_t binning);
    void CamSetImageBinY(std::int32_t binning);
    void CamSetImageMax(std::int32_t level);
    void CamSetImageMin(std::int32_t level);
    void CamSetEnableDarkRefImage(std::int32_t on);
    void CamSetEnableWhiteRefImage(std::int32_t on);
    void CamSetImageResolution(std::int32_t bits);
    void CamSetEnableImageWait(std::int32_t on);
    void CamSetExpoTime(std::int32_t milliseconds);
    // Non-zero while an acquisition runs.
    std::int32_t CamGetEnableAcquireImage();
    std::int32_t CamGetImageCounter();
    std::int32_t CamGetPixelCounter();
    // Starts one image into `image` (12-bit samples in 16-bit words, lines of size X); non-zero
    // when started.
    std::int32_t CamSnapSingleImage(void* image);
    std::int32_t CamSnapSingleClearImage(std::int32_t argument);
    // Switches the continuous series on into `image`, or off (0, null); non-zero when started.
    std::int32_t CamSetEnableAcquireImage(std::int32_t on, void* image);
    void CamCancelAcquiring();

private:
    using Call0 = std::int32_t (*)();
    using Call1 = std::int32_t (*)(std::int32_t);
    using CallAddress = std::int32_t (*)(void*);
    using CallFlagAddress = std::int32_t (*)(std::int32_t, void*);

    // The entry point's pointer, null while unloaded; under m_lock.
    template <class Function>
    Function entry(CooledCameraEntry::Index index) const;
    // The guarded calls, under m_lock shared; 0 while unloaded or after an exception.
    std::int32_t call0(CooledCameraEntry::Index index);
    std::int32_t call1(CooledCameraEntry::Index index, std::int32_t argument);
    void unloadLocked();

    mutable std::shared_mutex m_lock;
    platform::SharedLibrary m_module;                            // guarded by m_lock
    std::array<void*, CooledCameraEntry::kCount> m_entries = {}; // guarded by m_lock
    std::string m_loadError;                                     // guarded by m_lock
};

} // namespace ostra
