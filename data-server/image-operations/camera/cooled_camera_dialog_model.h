// What the cooled camera's dialog decides without a window: the exposure slider's scale, the
// edits that release a pressed light reference, and the named parameter sets of the CAMERA
// folder (listed, applied, stored and deleted by name).
#pragma once

#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include <data-server/core/error_code.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostra {

// The exposure slider's positions, in milliseconds.
inline constexpr std::array<std::int32_t, 22> ExposureTimeTable = {
    10,  15,   20,   30,   50,   75,   100,  150,   200,   300,   500,
    750, 1000, 1500, 2000, 3000, 5000, 7500, 10000, 15000, 20000, 30000};

// The exposure shown at slider position `position`: the table's entry, 10 below the first
// position, 30000 beyond the last.
std::int32_t ExposureAtPosition(std::int32_t position);
// The slider position of `milliseconds`: the first position whose midpoint to the next entry
// is not below it (the last position for anything above the last midpoint).
std::int32_t ExposurePosition(std::int32_t milliseconds);

// The dialog's controls whose ids the model needs.
namespace CooledCameraControl {
inline constexpr unsigned kSetName = 1913;
inline constexpr unsigned kApply = 1917;
inline constexpr unsigned kStore = 1918;
inline constexpr unsigned kDelete = 1919;
inline constexpr unsigned kExposureSlider = 1914, kExposureEdit = 1915, kExposureSpin = 1916;
inline constexpr unsigned kSizeXSlider = 1898, kSizeXEdit = 1903, kSizeXSpin = 1908;
inline constexpr unsigned kSizeYSlider = 1899, kSizeYEdit = 1904, kSizeYSpin = 1909;
inline constexpr unsigned kBinningSlider = 1900, kBinningEdit = 1905, kBinningSpin = 1910;
inline constexpr unsigned kMinimumSlider = 1901, kMinimumEdit = 1906, kMinimumSpin = 1911;
inline constexpr unsigned kMaximumSlider = 1902, kMaximumEdit = 1907, kMaximumSpin = 1912;
inline constexpr unsigned kAdaptorEdit = 1920;
inline constexpr unsigned kClose = 8;
inline constexpr unsigned kGrab = 1946;
inline constexpr unsigned kGrabNew = 3;
inline constexpr unsigned kFocus = 4;
inline constexpr unsigned kDarkReference = 5;
inline constexpr unsigned kWhiteReference = 6;
} // namespace CooledCameraControl

// The grabs the dialog asks for: one image into the active recording ("&Grab"), one into a new
// recording ("Grab\n&New"), a continuous focus series into the active one ("&Focus").
enum class CooledCameraGrab { kActive, kNew, kFocus };

// What the dialog asks of the session commands that opened it. User-interface thread.
class ICooledCameraCommands {
public:
    virtual ~ICooledCameraCommands() = default;
    virtual void GrabCooledCameraImage(CooledCameraGrab kind,
                                       const CCooledCameraParameters& parameters) = 0;
    // A pressed "Exp\n&Light": the camera set up for the parameters.
    virtual void SetUpCooledCamera(const CCooledCameraParameters& parameters) = 0;
    // The user closed the dialog: the commands let it go (later, not inside this call).
    virtual void CooledCameraDialogClosed() = 0;
};

// Whether a change of the edit `control` releases a pressed "Exp\n&Light" (the frame's size,
// the binning and the exposure: a light reference taken with other settings no longer fits).
bool ReleasesWhiteReference(unsigned control);

namespace CooledCameraParameterListError {
inline constexpr ErrorCodeWord kNoName = 0x1500801C;        // "No name specified."
inline constexpr ErrorCodeWord kApplyMissing = 0x1500801D;  // "Configuration to load must ..."
inline constexpr ErrorCodeWord kDeleteMissing = 0x1500801F; // "Configuration to delete must ..."
} // namespace CooledCameraParameterListError

// The parameter sets of the CAMERA folder, in the order of the folder's listing.
class CCooledCameraParameterList {
public:
    // Reads every ".ccf" file quietly; a file that is no parameter set is left out. False only
    // when memory runs out.
    bool ScanFolder();
    std::size_t Count() const { return m_sets.size(); }
    const CCooledCameraParameters& At(std::size_t index) const { return *m_sets.at(index); }
    // The names in list order (an unnamed set gives an empty text).
    std::vector<std::string> Names() const;

    // The first set named `name` copied into `edited`; false after a report (32796 for an empty
    // name, 32797 for an unknown one).
    bool Apply(std::string_view name, CCooledCameraParameters& edited) const;
    // A set named `name` takes a copy of `edited` and is written over its own file after the
    // question whether to; otherwise `edited` is stored under that name in a new file. The
    // folder is read again after a write. False after a report or when not written.
    bool Store(std::string_view name, const CCooledCameraParameters& edited);
    // Deletes the file of the first set named `name` (one the listing found) and reads the folder
    // again; false after a report (32796, 32799) or when the file could not be deleted.
    bool Delete(std::string_view name);

private:
    CCooledCameraParameters* find(std::string_view name) const;

    // Owned; each set's destructor writes the profile's adaptor magnification, so the dialog's
    // own set must outlive the list.
    std::vector<std::unique_ptr<CCooledCameraParameters>> m_sets;
};

} // namespace ostra
