// The platform's temporary folder for one test, with a helper that names a path inside it.
#pragma once

#include <platform/registry/tests/temp_folder.h>

#include <string>

namespace ostra::testing {

using platform::testing::TempFolder;

inline std::string pathIn(const TempFolder& folder, const std::string& relative) {
    return (folder.path() / relative).string();
}

} // namespace ostra::testing
