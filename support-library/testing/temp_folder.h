// A temporary folder for one test, removed with everything in it when the test ends, and the
// reading of a file the test made.
#pragma once

#include "platform/registry/tests/temp_folder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calivox::testing {

using TempFolder = platform::testing::TempFolder;

// The whole content of a file ("" when it cannot be read).
inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace calivox::testing
