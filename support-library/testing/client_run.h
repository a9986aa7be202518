// The tests' runs of calivox-client (CALIVOX_CLIENT) with a macro of their own, as a process of
// its own on the test's display: exit code and what it wrote.
#pragma once

#include <support-library/testing/process_run.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace calivox::testing {

// Runs `source` as Module1.bas in `folder`; `options` follow the file (--grab, a Sub's name).
inline ProcessOutcome runClientMacro(const std::string& source, const std::filesystem::path& folder,
                                     const std::string& options = {}) {
    const auto file = folder / "Module1.bas";
    std::ofstream(file, std::ios::binary) << source;
    return runProcess(std::string(CALIVOX_CLIENT) + " " + file.string() + " " + options, folder);
}

} // namespace calivox::testing
