// Cutting object names of queued events.
#include <automation/object-model/events/system_event_record.h>

#include <platform/base/codepage.h>

namespace kyr7vba {

std::string CutEventObjectName(std::string_view name) {
    std::size_t pos = 0;
    for (std::size_t characters = 0; pos < name.size() && characters < kMaxEventObjectNameLength;
         ++characters)
        (void)platform::nextUtf8CodePoint(name, pos);
    return std::string(name.substr(0, pos));
}

} // namespace kyr7vba
