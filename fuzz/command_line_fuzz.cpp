// Fuzz target: the switchboard's reading of the program's command line.
//
// Input: the command line as the program joins it.
#include "fuzz_check.h"

#include <user-interface/shell/switchboard.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    const bool dummy = kyr710::IsDummyCommandLine(text);

    // Blanks around the line and the letter case never change the answer.
    std::string other = " \t" + std::string(text) + "\n ";
    std::transform(other.begin(), other.end(), other.begin(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    });
    FUZZ_CHECK(kyr710::IsDummyCommandLine(other) == dummy, kyrfuzz::escaped(text));

    // Only the one word, with or without its slash, asks for the offline boot.
    if (dummy) {
        std::string word;
        for (const char c : text)
            if (!std::isspace(static_cast<unsigned char>(c)))
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        FUZZ_CHECK(word == "DUMMY" || word == "/DUMMY", kyrfuzz::escaped(text));
    }
    return 0;
}
