// What a shell command line writes to standard output, for the tests that ask X tools (xdotool)
// or Python's PIL about a window or a picture; and the X window of a caption, once it shows.
#pragma once

#include <platform/testing/wait_until.h>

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

// The window whose whole caption is `caption`, waited for up to the tests' deadline; "" when
// none showed.
inline std::string windowNamed(const std::string& caption) {
    std::string window;
    (void)platform::testing::WaitUntil([&] {
        window = commandOutput("xdotool search --name '^" + caption + "$' 2>/dev/null | head -n 1");
        return !window.empty();
    });
    if (!window.empty())
        window.pop_back();
    return window;
}

} // namespace calivox::testing
