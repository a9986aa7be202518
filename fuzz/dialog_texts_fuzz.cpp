// Fuzz target: what the automation server's dialogs read from outside: the stored access
// password (a registry value anybody with the machine's settings can change), and what a person
// types: ratio source entries, ratio constants, the display time and configuration names.
//
// Input: any text, given to every reader.
#include "fuzz_check.h"

#include <automation/macro-host/dialogs/access_password.h>
#include <automation/macro-host/dialogs/configurations_model.h>
#include <automation/macro-host/dialogs/options_model.h>
#include <automation/macro-host/dialogs/ratio_model.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

void checkStoredPassword(std::string_view text) {
    const auto stored = kyr7vba::DecodeStoredPassword(text);
    if (!stored)
        return;
    // A value that reads writes back to the same value, up to the case of its hex digits.
    const std::string again = kyr7vba::EncodeStoredPassword(*stored);
    const auto reread = kyr7vba::DecodeStoredPassword(again);
    FUZZ_CHECK(reread && reread->salt == stored->salt && reread->digest == stored->digest,
               escaped(text));
    FUZZ_CHECK(again.size() == text.size(), escaped(text) + " -> " + again);
}

void checkRatioTexts(std::string_view text) {
    if (const auto source = kyr7vba::ParseRatioEntry(text)) {
        FUZZ_CHECK(!source->channel.empty() && source->track >= 0, escaped(text));
        FUZZ_CHECK(kyr7vba::ParseRatioEntry(kyr7vba::RatioEntryText(*source)) == source,
                   escaped(text));
    }
    if (const auto value = kyr7vba::ParseRatioConstant(text)) {
        FUZZ_CHECK(std::isfinite(*value), escaped(text));
        // What the edit shows reads back as a number again.
        FUZZ_CHECK(kyr7vba::ParseRatioConstant(kyr7vba::RatioConstantText(*value)).has_value(),
                   escaped(text));
    }
}

void checkNames(std::string_view text) {
    (void)kyr7vba::ParseDisplayTime(text);
    if (!kyr7vba::RefusalOfConfigurationName(text)) {
        FUZZ_CHECK(!text.empty() && text.find('\\') == std::string_view::npos &&
                       text.find('/') == std::string_view::npos &&
                       text.find("..") == std::string_view::npos,
                   escaped(text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kyrfuzz::asText(data, size);
    checkStoredPassword(text);
    checkRatioTexts(text);
    checkNames(text);
    return 0;
}
