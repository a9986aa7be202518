// Fuzz target: the About window's reading of the signal processor's version text.
//
// Input: the text as the system information answers it.
#include "fuzz_check.h"

#include <user-interface/shell/about_list.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    const std::vector<std::string> lines = kyr710::DspVersionLines(text);
    std::size_t crs = 0;
    for (const char c : text)
        crs += c == '\r' ? 1 : 0;
    FUZZ_CHECK(lines.size() <= crs + 1, kyrfuzz::escaped(text));
    FUZZ_CHECK(text.empty() == lines.empty(), kyrfuzz::escaped(text));
    std::size_t shown = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = i == 0 ? "DSP              \t\t" : "\t\t\t";
        FUZZ_CHECK(lines[i].starts_with(prefix), kyrfuzz::escaped(lines[i]));
        const std::string_view value = std::string_view(lines[i]).substr(prefix.size());
        FUZZ_CHECK(value.find('\r') == std::string_view::npos, kyrfuzz::escaped(text));
        // Every value is a piece of the text, in order, never read past its end.
        FUZZ_CHECK(text.substr(shown).starts_with(value), kyrfuzz::escaped(text));
        shown += value.size();
        if (shown < text.size() && text[shown] == '\r')
            ++shown;
        if (shown < text.size() && text[shown] == '\n' && text[shown - 1] == '\r')
            ++shown;
    }
    FUZZ_CHECK(shown == text.size(), kyrfuzz::escaped(text));
    return 0;
}
