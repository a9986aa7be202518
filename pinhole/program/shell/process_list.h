// Whether a program runs as a process of this machine, from the process list under /proc: a
// process's name (its "comm", and the base name of its executable) against the program's file
// name, without case and without ".EXE". Only the whole name counts: "MAV" is not "MAVIK.EXE".
//
// Only a process of this desktop session counts: the servers of a session meet in its runtime
// folder (XDG_RUNTIME_DIR), so a process whose environment names another one is no client of
// the instrument this program would reach (a sandbox of its own is another machine to it). A
// process whose environment cannot be read (another user's) counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace irisett {

// "C:\Programs\Mavik.EXE" -> "MAVIK": the part after the last separator, upper-cased, without
// the extension ".EXE".
std::string ProcessNameOf(std::string_view programFile);

// The identifier of a process of the program, 0 when none runs. A zombie (ended, not yet
// reaped) does not count. The kernel keeps at most 15 characters of a "comm": a longer program
// name matches a comm of exactly those first 15.
std::int32_t FindRunningProcess(std::string_view programFile,
                                const std::filesystem::path& procRoot = "/proc");
// The same for the session of the runtime folder given (empty: none set).
std::int32_t FindRunningProcess(std::string_view programFile, const std::filesystem::path& procRoot,
                                std::string_view runtimeFolder);

} // namespace irisett
