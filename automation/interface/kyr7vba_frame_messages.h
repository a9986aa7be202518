// The messages of the macro host's hidden main frame: the queued system event, the macro
// requests that project documents, the entry objects and the Macros dialog post, and those of
// the Stop Macros window. Numbered from WM_USER (0x0400) as the server has always numbered them.
#pragma once

#include <cstdint>

namespace kyr7vba {

inline constexpr std::uint32_t kWmUser = 0x0400;

// wParam the kind (0 plain, 1 property event), the record the event.
inline constexpr std::uint32_t WM_VBA_SYSTEM_EVENT = kWmUser + 1;
// The record names project and macro; run, record start, edit, step, delete carry one.
inline constexpr std::uint32_t WM_VBA_MACRO_RUN = kWmUser + 2;
inline constexpr std::uint32_t WM_VBA_MACRO_DIALOG = kWmUser + 3;
inline constexpr std::uint32_t WM_VBA_RECORD_START = kWmUser + 4;
// wParam: non-zero opens the recorded macro for editing.
inline constexpr std::uint32_t WM_VBA_RECORD_END = kWmUser + 5;
inline constexpr std::uint32_t WM_VBA_RECORD_CANCEL = kWmUser + 6;
inline constexpr std::uint32_t WM_VBA_MACRO_EDIT = kWmUser + 7;
inline constexpr std::uint32_t WM_VBA_MACRO_STEP = kWmUser + 8;
// The record's macro name is the line of source.
inline constexpr std::uint32_t WM_VBA_EXECUTE_LINE = kWmUser + 9;
inline constexpr std::uint32_t WM_VBA_MACRO_DELETE = kWmUser + 10;
inline constexpr std::uint32_t WM_VBA_CANCEL_MACROS = kWmUser + 11;
// The Stop Macros window.
inline constexpr std::uint32_t WM_STOPTHREAD_HIDE = kWmUser + 12;
inline constexpr std::uint32_t WM_STOPTHREAD_SHOW = kWmUser + 13;
inline constexpr std::uint32_t WM_STOPTHREAD_CANCEL = kWmUser + 14;

} // namespace kyr7vba
