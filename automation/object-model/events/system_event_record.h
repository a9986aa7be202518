// One queued system event: what the event object files and the main frame delivers later, on
// the user-interface thread.
#pragma once

#include <automation/interface/kyr7vba_frame_messages.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

enum class SystemEventKind : std::uint8_t {
    Plain = 0,    // ThrowEvent: number and value
    Property = 1, // ThrowObjectPropertyChanged: number, object name, property number and value
};

// Longer object names are cut to this many characters.
inline constexpr std::size_t kMaxEventObjectNameLength = 512;

struct SystemEventRecord {
    SystemEventKind kind = SystemEventKind::Plain;
    std::int32_t EventNr = 0;
    std::string ObjectName;      // property events only
    std::int32_t PropertyNr = 0; // property events only
    platform::Variant Param;     // the record's own copy of the caller's value
};

// The first `count` characters (code points) of a UTF-8 text, never splitting a character.
std::string FirstCharacters(std::string_view text, std::size_t count);
// The first kMaxEventObjectNameLength characters of a UTF-8 name.
std::string CutEventObjectName(std::string_view name);

} // namespace kyr7vba
