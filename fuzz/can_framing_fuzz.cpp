// Fuzz target: the text framing of the CAN modules (commands, answers, error status).
//
// Input: a framed command or an answer line, as a module or the link would see it.
#include "fuzz_check.h"

#include <platform/hwlink/can_framing.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::hwlink;
    using kyrfuzz::escaped;
    const std::string_view text = kyrfuzz::asText(data, size);

    // A command splits into address and command text and frames back to the same bytes.
    if (const auto command = parseCanCommand(text)) {
        FUZZ_CHECK(formatCanCommand(std::string(1, command->address), command->command) == text,
                   escaped(text));
    }
    if (!text.empty()) {
        const std::string address(1, text[0]);
        const std::string framed = formatCanCommand(address, text.substr(1));
        const auto parsed = parseCanCommand(framed);
        FUZZ_CHECK(parsed && parsed->address == text[0] && parsed->command == text.substr(1),
                   escaped(text));
        // An answer made for an address is from that address.
        FUZZ_CHECK(isCanAnswerFrom(formatCanAnswer(address, text.substr(1)), address),
                   escaped(text));
    }

    const std::int32_t number = canAnswerToLong(text);
    FUZZ_CHECK(number >= 0, escaped(text) + " -> " + std::to_string(number));

    if (const auto code = canErrorStatusCode(text))
        FUZZ_CHECK(*code >= 0 && *code <= 0xFF, escaped(text));
    (void)canErrorCodeText(static_cast<int>(number));
    for (bool useCodeTable : {true, false})
        (void)canErrorStatusText(text, useCodeTable);
    return 0;
}
