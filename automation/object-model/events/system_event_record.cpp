// Cutting texts, and object names of queued events, to a number of characters.
#include <automation/object-model/events/system_event_record.h>

#include <platform/base/codepage.h>

namespace kyr7vba {

std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t characters = 0; pos < text.size() && characters < count; ++characters)
        (void)platform::nextUtf8CodePoint(text, pos);
    return std::string(text.substr(0, pos));
}

std::string CutEventObjectName(std::string_view name) {
    return FirstCharacters(name, kMaxEventObjectNameLength);
}

} // namespace kyr7vba
