// The login name, the local time as text and the seed of a project's stamps.
#include <automation/macro-host/project_stamps.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace kyr7vba {

namespace {

std::tm LocalTm(std::int64_t wallMs) {
    // Whole seconds are enough for the formats used here; the division drops the milliseconds, so
    // 1999 becomes 1.
    const auto seconds = static_cast<std::time_t>(wallMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

std::string Formatted(const std::tm& local, const char* format, locale_t locale) {
    char buffer[128];
    // A failed newlocale yields a null locale, which strftime_l must not be given; the process's
    // own locale serves instead.
    const std::size_t length = locale != static_cast<locale_t>(nullptr)
                                   ? strftime_l(buffer, sizeof buffer, format, &local, locale)
                                   : std::strftime(buffer, sizeof buffer, format, &local);
    // strftime returns 0 when the text does not fit the buffer, whose contents are then
    // unspecified. Building from the length gives an empty string in that case.
    return std::string(buffer, length);
}

} // namespace

std::string LoginName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf returns -1 when the system names no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is reported as success with a null result, so both are tested. The
    // name points into the local buffer and is copied out by the return.
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr)
        return found->pw_name;
    const char* user = std::getenv("USER");
    return user != nullptr ? user : "";
}

std::string ProjectStamps::UserName() const {
    return userName.empty() ? LoginName() : userName;
}

std::string ProjectStamps::LocalDateTime() const {
    // The user's time format without touching the process's locale, which other threads read.
    static const locale_t userTime = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    return Formatted(LocalTm(clock->wallMilliseconds()), "%x %X", userTime);
}

std::string ProjectStamps::LocalTime(const char* format) const {
    static const locale_t cTime = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(nullptr));
    return Formatted(LocalTm(clock->wallMilliseconds()), format, cTime);
}

std::uint32_t ProjectStamps::Seed() const {
    // The cast keeps the low 32 bits of the milliseconds, which repeat after about 49.7 days. A
    // seed set to 0 still counts as set.
    return seed ? *seed : static_cast<std::uint32_t>(clock->wallMilliseconds());
}

} // namespace kyr7vba
