// What the fuzz targets of profile readers share: the input split into the texts to store, and a
// folder of the process's own that holds the profile file.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kyrfuzz {

// The input's lines (LF ends a line, CR is dropped); at least one, maybe empty.
inline std::vector<std::string> inputLines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

// A new folder below /tmp named after the target, made once per process.
inline std::filesystem::path makeScratchFolder(const std::string& target) {
    std::string pattern = "/tmp/kyr-fuzz-" + target + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Empties the folder and leaves in it only the current user's registry file with this text.
inline void writeOnlyProfileFile(const std::filesystem::path& folder, const std::string& text) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "HKEY_CURRENT_USER.reg", std::ios::binary) << text;
}

} // namespace kyrfuzz
