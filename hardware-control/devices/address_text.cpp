// Device addresses as the configuration rows write them.
#include <hardware-control/devices/address_text.h>

#include <cstdlib>
#include <string>

namespace mavik {

namespace {

std::int32_t parseInBase(const std::string& text, int base) {
    // strtol is locale-independent for these bases and accepts an optional "0x" in base 16.
    const long value = std::strtol(text.c_str(), nullptr, base);
    return static_cast<std::int32_t>(value);
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

} // namespace

std::int32_t SubAddressFromText(std::string_view text) {
    const std::string compact = withoutBlanks(text);
    if (compact.find('x') != std::string::npos)
        return parseInBase(compact, 16);
    if (compact.size() >= 3)
        return parseInBase(compact, 2);
    return parseInBase(compact, 10);
}

std::int32_t GroupAddressFromText(std::string_view text) {
    return parseInBase(withoutBlanks(text), 16);
}

} // namespace mavik
