// ErrorCodeWord: the data server's 32-bit error code, which says which message to show, how, and
// with which buttons.
//
//   bits 0-15   string-table id of the message (a printf format); 0 = no message of its own
//   bit 20      append the text of the thread's last system error
//   bit 21      quiet: nothing is formatted or shown
//   bits 24-27  category (see below); it does not change what is shown
//   bits 28-31  box kind: 6 yes/no, 3 abort/retry/ignore, 4 OK/cancel, anything else OK
#pragma once

#include <platform/base/answers.h>

#include <cstdint>

namespace ostra {

using ErrorCodeWord = std::uint32_t;

namespace ErrorCode {
inline constexpr ErrorCodeWord kStringIdMask = 0x0000FFFF;
inline constexpr ErrorCodeWord kSystemText = 0x00100000;
inline constexpr ErrorCodeWord kQuiet = 0x00200000;
inline constexpr ErrorCodeWord kCategoryMask = 0x0F000000;
inline constexpr ErrorCodeWord kBoxMask = 0xF0000000;

// Categories.
inline constexpr ErrorCodeWord kInternal = 0x02000000;
inline constexpr ErrorCodeWord kSystemResources = 0x03000000; // memory, files, databases
inline constexpr ErrorCodeWord kWindowResources =
    0x04000000;                                         // windows, drawing, directories, printing
inline constexpr ErrorCodeWord kUserInput = 0x05000000; // user input and data
inline constexpr ErrorCodeWord kHardwareAccess = 0x06000000;
inline constexpr ErrorCodeWord kNotSupported = 0x08000000;

// Box kinds.
inline constexpr ErrorCodeWord kBoxOk = 0x10000000;
inline constexpr ErrorCodeWord kBoxAbortRetryIgnore = 0x30000000;
inline constexpr ErrorCodeWord kBoxOkCancel = 0x40000000;
inline constexpr ErrorCodeWord kBoxYesNo = 0x60000000;

// The standard report of a failed allocation (OK box, system resources, "System is low on
// memory.").
inline constexpr ErrorCodeWord kLowMemory = 0x03007005;
} // namespace ErrorCode

constexpr std::uint32_t StringIdOf(ErrorCodeWord code) {
    return code & ErrorCode::kStringIdMask;
}
constexpr ErrorCodeWord CategoryOf(ErrorCodeWord code) {
    return code & ErrorCode::kCategoryMask;
}
constexpr bool IsQuiet(ErrorCodeWord code) {
    return (code & ErrorCode::kQuiet) != 0;
}
constexpr bool WantsSystemText(ErrorCodeWord code) {
    return (code & ErrorCode::kSystemText) != 0;
}
// The same code with the quiet flag set when `quiet` holds: how probing callers pass it.
constexpr ErrorCodeWord QuietIf(bool quiet, ErrorCodeWord code) {
    return quiet ? code | ErrorCode::kQuiet : code;
}

// The button set of the box that shows the code (MB_YESNO, MB_ABORTRETRYIGNORE, MB_OKCANCEL or
// MB_OK).
constexpr unsigned MessageBoxTypeOf(ErrorCodeWord code) {
    switch (code >> 28) {
    case 6:
        return platform::MB_YESNO;
    case 3:
        return platform::MB_ABORTRETRYIGNORE;
    case 4:
        return platform::MB_OKCANCEL;
    default:
        return platform::MB_OK;
    }
}

} // namespace ostra
