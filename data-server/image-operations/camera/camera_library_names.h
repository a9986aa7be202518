// The file names of the camera libraries that come from outside the system, one setting each:
// the profile section "Camera Libraries" holds a base name per library (the platform's suffix is
// added), and an absent, empty or unusable value gives the neutral default. A base name is a
// file name alone: one that holds a folder separator or ".." is not used.
#pragma once

#include <string>

namespace ostra {

inline constexpr const char* kCameraLibrariesSection = "Camera Libraries";

struct CameraLibrarySetting {
    const char* key;         // the value's name in the section
    const char* defaultBase; // the base name without a stored value
};

namespace camera_library {
inline constexpr CameraLibrarySetting kCooledCamera{"CooledCamera", "cooledcamera"};
inline constexpr CameraLibrarySetting kGrabberM{"FrameGrabberM", "grabberm"};
inline constexpr CameraLibrarySetting kGrabberMSystem{"FrameGrabberMSystem", "grabberm_system"};
inline constexpr CameraLibrarySetting kGrabberDFrames{"FrameGrabberDFrames", "grabberd_frames"};
inline constexpr CameraLibrarySetting kGrabberDDevice{"FrameGrabberDDevice", "grabberd_device"};
inline constexpr CameraLibrarySetting kGrabberP{"FrameGrabberP", "grabberp"};
} // namespace camera_library

// The base name the setting holds now, else its default.
std::string CameraLibraryBaseName(const CameraLibrarySetting& setting);

} // namespace ostra
