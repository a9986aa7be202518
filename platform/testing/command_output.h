// What a command prints on its standard output, for tests that check a file with an outside tool
// (poppler's pdfinfo and pdftotext); empty when the command cannot be run.
#pragma once

#include <cstdio>
#include <string>

namespace platform::testing {

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    return out;
}

} // namespace platform::testing
