// The camera libraries' file names from the profile.
#include <data-server/image-operations/camera/camera_library_names.h>

#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>

#include <string_view>

namespace ostra {

namespace {

// Yields the base name for one camera library: the profile's text is used only when the read
// succeeds and the text passes this check, so a stored "lib/cam" or "..cam" gives way to the
// built-in default.
bool UsableBaseName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace

std::string CameraLibraryBaseName(const CameraLibrarySetting& setting) {
    CSafeString stored;
    if (GetProfileStringValue(stored, kCameraLibrariesSection, setting.key, setting.defaultBase) &&
        UsableBaseName(stored.View()))
        return std::string(stored.View());
    return setting.defaultBase;
}

} // namespace ostra
