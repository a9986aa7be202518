// How the filter program's procedures fail: a run-time error with its number and description,
// raised where a step fails and caught where the program's rules trap it (the set-ups) or at
// the event boundary of the start form, which reports it and ends the program. A stop that
// ends the program on purpose (a set-up's stop message) travels the same way as ProgramEnd.
#pragma once

#include <platform/base/result.h>

#include <stdexcept>
#include <string>

namespace filterdb {

// Numbers of the run time that the program raises itself; the database's are its own.
inline constexpr int kErrSubscriptOutOfRange = 9;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrInvalidUseOfNull = 94;

class RunTimeError : public std::runtime_error {
public:
    RunTimeError(int number, const std::string& description)
        : std::runtime_error(description), m_number(number) {}
    explicit RunTimeError(const platform::Error& error) : RunTimeError(error.code, error.message) {}

    int number() const { return m_number; }
    std::string description() const { return what(); }

private:
    int m_number;
};

// The program ends now with `code`; whatever had to be closed is closed already.
class ProgramEnd {
public:
    explicit ProgramEnd(int code) : m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// The value, or the failure raised as a run-time error.
template <class T>
T orRaise(platform::Expected<T> result) {
    if (!result)
        throw RunTimeError(result.error());
    return std::move(result).value();
}
inline void orRaise(const platform::Status& status) {
    if (!status)
        throw RunTimeError(status.error());
}

} // namespace filterdb
