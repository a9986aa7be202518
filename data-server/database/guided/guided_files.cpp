// The default locations of the guided-mode and dye databases.
#include <data-server/database/guided/guided_files.h>

#include <data-server/core/safe_string.h>

#include <platform/base/paths.h>

#include <filesystem>
#include <system_error>

namespace ostra {

namespace {

// Both public functions share one search: the readable location is taken when a file exists there,
// otherwise the writable one, where a missing database can be made.
bool LocationOf(CSafeString& out, const char* relative) {
    std::filesystem::path file = platform::readableFileLocation(relative);
    // With an error_code, exists() does not throw; a failed check returns false and so leads to
    // the writable location.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        file = platform::writableFileLocation(relative);
    return out.Assign(std::string_view(platform::pathToStored(file)));
}

} // namespace

bool GetGuidedModeDatabaseLocation(CSafeString& out) {
    return LocationOf(out, "GUIDED/Guided.mdb");
}

bool GetFluorescenceDatabaseLocation(CSafeString& out) {
    return LocationOf(out, "GUIDED/Fluor.mdb");
}

} // namespace ostra
