// Whether a program runs as a process of this machine, from the process list under /proc: a
// process's name (its "comm", and the base name of its executable) against the program's file
// name, without case and without ".EXE". Only the whole name counts: "MAV" is not "MAVIK.EXE".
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

} // namespace irisett
