// The statistics a test checks, computed independently by Debian's NumPy: runs a Python script
// with the system interpreter and hands back what it printed.
#pragma once

#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace ostra::test_support {

// What `script` printed; an empty text (and a failed test) when the interpreter or NumPy is
// missing or the script fails.
inline std::string RunNumPy(const std::string& script) {
    platform::testing::TempFolder folder;
    const std::string path = (folder.path() / "reference.py").string();
    std::ofstream(path) << "import numpy as np\n" << script;
    const std::string command = "/usr/bin/python3 " + path + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    if (::pclose(pipe) != 0) {
        ADD_FAILURE() << "the NumPy reference failed:\n" << out;
        return {};
    }
    return out;
}

} // namespace ostra::test_support
