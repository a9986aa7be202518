// CCameraConfigurationList: the named camera configurations of the CAMERA folder as the
// configuration dialog keeps them: scanned from the folder, applied to the camera window's
// settings, stored and deleted by name.
//
// A configuration's file is the file it was scanned from, never a path its contents name, so
// "Delete" removes only a file that the scan found in the folder.
#pragma once

#include <data-server/image-operations/camera/camera_configuration.h>

#include <data-server/core/error_code.h>

#include <string>
#include <string_view>
#include <vector>

namespace ostra {

namespace CameraConfigurationListError {
inline constexpr ErrorCodeWord kNoName = 0x0500801C;        // "No name specified."
inline constexpr ErrorCodeWord kApplyMissing = 0x0500801D;  // "Configuration to load must ..."
inline constexpr ErrorCodeWord kDeleteMissing = 0x0500801F; // "Configuration to delete must ..."
} // namespace CameraConfigurationListError

class CCameraConfigurationList {
public:
    // Reads every ".ccf" file of the CAMERA folders quietly; a file that is no configuration is
    // left out. False only when memory runs out.
    bool ScanFolder();

    const std::vector<CCameraConfiguration>& Configurations() const { return m_configurations; }
    // The names in the order of the list (an unnamed configuration gives an empty text).
    std::vector<std::string> Names() const;

    // The first configuration named exactly `name` (letter case counts) into `settings`; false
    // after a report when the name is empty or there is no such configuration.
    bool Apply(std::string_view name, CCameraConfiguration& settings) const;
    // A configuration named `name` receives the settings and is written over its own file after
    // the question whether to; otherwise the settings are stored under that name in a new
    // file. The folder is scanned again either way. False after a report.
    bool Store(std::string_view name, const CCameraConfiguration& settings);
    // Deletes the file of the first configuration named `name` and scans the folder again:
    // true when the file went. False after a report for an empty or unknown name, and quietly
    // when the file could not be deleted.
    bool Delete(std::string_view name);

private:
    const CCameraConfiguration* find(std::string_view name) const;

    std::vector<CCameraConfiguration> m_configurations;
};

} // namespace ostra
