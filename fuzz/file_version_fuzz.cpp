// Fuzz target: the version stamp reader of the installation tools.
//
// Input: the bytes of a file. Whatever they are, the reader stays within them and gives either
// no version or the text of a stamp section, which lies inside the bytes.
#include "fuzz_check.h"

#include <tools/common/file_version.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file = kyrfuzz::asText(data, size);
    const std::string version = tools_common::versionStampOf(std::span(data, size));
    if (version.empty()) {
        return 0;
    }
    FUZZ_CHECK(version.find('\0') == std::string::npos && version.size() <= 4096,
               kyrfuzz::escaped(file));
    FUZZ_CHECK(file.find(std::string(tools_common::kVersionPrefix) + version) !=
                   std::string_view::npos,
               kyrfuzz::escaped(file) + " gave " + kyrfuzz::escaped(version));
    return 0;
}
