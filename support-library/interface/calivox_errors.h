// The errors Calivox raises. Run-time errors keep their standard numbers and texts and travel
// as 0x800A0000 + number (a macro's Err.Number shows the number); the library's own errors are
// 0x80040000 + a code of the library, with a source "Calivox." + class or routine and a fixed
// text. Errors of the database engine and of the macro engine pass through unchanged.
#pragma once

#include <cstdint>

namespace calivox {

// The run-time numbers the library raises.
namespace runtime_error {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscript = 9;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kBadFileNumber = 52;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kFileAccess = 75;
inline constexpr int kObjectNotSet = 91;
inline constexpr int kInvalidNull = 94;
inline constexpr int kDataValueNotFound = 327;
inline constexpr int kObjectRequired = 424;
inline constexpr int kKeyPresent = 457;
} // namespace runtime_error

// The automation code of a run-time number.
constexpr std::int32_t runTimeErrorCode(int number) {
    return static_cast<std::int32_t>(0x800A0000u | (static_cast<std::uint32_t>(number) & 0xFFFFu));
}

// The automation code of one of the library's own codes.
constexpr std::int32_t libraryErrorCode(int code) {
    return static_cast<std::int32_t>(0x80040000u + static_cast<std::uint32_t>(code));
}

} // namespace calivox
