// Fuzz target: mapping-name normalisation and the file-name stems made from names.
//
// Input: a mapping name, also read as a stem found in the mapping folder.
#include "fuzz_check.h"

#include <platform/mapping/mapping_name.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

// One component of a path that cannot leave its folder once a suffix is appended.
bool isSingleFileName(std::string_view stem) {
    constexpr std::size_t kLongestSuffix = 8;
    return !stem.empty() && stem.size() + kLongestSuffix <= 255 &&
           stem.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           stem.find(':') == std::string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);

    const std::string once = platform::normaliseMappingName(text);
    FUZZ_CHECK(platform::normaliseMappingName(once) == once,
               escaped(text) + " -> " + escaped(once));

    if (const auto stem = platform::mappingFileStem(text)) {
        FUZZ_CHECK(isSingleFileName(*stem), escaped(text) + " -> " + escaped(*stem));
        FUZZ_CHECK(platform::mappingNameFromStem(*stem) == once, escaped(text));
        FUZZ_CHECK(platform::mappingFileStem(once).ok() &&
                       *platform::mappingFileStem(once) == *stem,
                   escaped(text));
    }

    // A stem read from the folder names a mapping only when it is the one stem of its name.
    if (const auto name = platform::mappingNameFromStem(text)) {
        FUZZ_CHECK(isSingleFileName(text), escaped(text));
        const auto stem = platform::mappingFileStem(*name);
        FUZZ_CHECK(stem.ok() && *stem == text, escaped(text) + " -> " + escaped(*name));
    }
    return 0;
}
