// Where a project's stamps come from: the clock behind its dates and its default title, the
// login name written as its author, and the seed of the pseudo-random bytes of its header.
// The process's values unless tests set them.
#pragma once

#include <platform/base/clock.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kyr7vba {

struct ProjectStamps {
    const platform::Clock* clock = &platform::systemClock();
    // Empty: the login name of the process's user.
    std::string userName;
    // None: the clock's wall time at every use.
    std::optional<std::uint32_t> seed;

    std::string UserName() const;
    // The local date and time in the user's format (the locale's LC_TIME).
    std::string LocalDateTime() const;
    // The local time by a strftime format, in the C locale ("Kyr%H%M%S").
    std::string LocalTime(const char* format) const;
    std::uint32_t Seed() const;
};

// The login name of the process's user (its passwd entry, else $USER), or "".
std::string LoginName();

} // namespace kyr7vba
