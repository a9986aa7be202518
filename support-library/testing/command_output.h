// What a shell command line writes to standard output, for the tests that ask X tools (xdotool)
// or Python's PIL about a window or a picture.
#pragma once

#include <cstdio>
#include <string>

namespace calivox::testing {

inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr)
            out += line;
        ::pclose(pipe);
    }
    return out;
}

} // namespace calivox::testing
