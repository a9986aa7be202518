// Resquire's command line, read as separate arguments: flags choose the categories, one mode
// switch the work, "/ip" and "/log" name the ini and the log file.
//
//   /d /r /m /p /s /f /fcs /a     category flags (any case)
//   -save [dir] -restore [dir] -space [dir]
//                                  the mode; at most one, and none after "-?"
//   -? /?                          show the usage
//   /ip <file> /log [file]         the ini file, the log file
// The argument after a mode switch, "/ip" or "/log" is its value unless it is one of these
// tokens itself; any other argument makes the command line wrong.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace resquire {

namespace job_flag {
constexpr std::uint32_t database = 0x01;
constexpr std::uint32_t registry = 0x02;
constexpr std::uint32_t macros = 0x04;
constexpr std::uint32_t pinhole = 0x08;
constexpr std::uint32_t scanner = 0x10;
constexpr std::uint32_t firmware = 0x20;
constexpr std::uint32_t fcsMethods = 0x40;
constexpr std::uint32_t all = 0x7F;
constexpr std::uint32_t backupDirectoryGiven = 0x1000;
constexpr std::uint32_t iniFileGiven = 0x2000;
constexpr std::uint32_t logFile = 0x4000;
} // namespace job_flag

enum class JobMode : std::uint32_t { None = 0, Save = 1, Restore = 2, Space = 3, Help = 4 };

struct CommandLine {
    std::uint32_t flags = 0;
    JobMode mode = JobMode::None;
    std::string backupDirectory;
    std::string iniFile;
    std::string logFile;
};

// The arguments after the program's own name; nothing when the command line is wrong. Paths
// are taken with "\" or "/" and given with "/".
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& arguments);

} // namespace resquire
