// Resquire's texts: the banner, the usage, the message of each code, the copy line's status
// words, and the sizes of the disk-space line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace resquire {

// The codes the job and the categories return (0 success).
namespace job_code {
constexpr std::uint32_t success = 0;
constexpr std::uint32_t commandLine = 2;
constexpr std::uint32_t installationNotFound = 3;
constexpr std::uint32_t cannotCreateBackup = 4;
constexpr std::uint32_t iniFileMissing = 6;
constexpr std::uint32_t noMemory = 8;
constexpr std::uint32_t databaseNotFound = 9;
constexpr std::uint32_t macrosNotFound = 16;
constexpr std::uint32_t scannerFilesNotFound = 17;
constexpr std::uint32_t pinholeFilesNotFound = 18;
constexpr std::uint32_t registryEntryNotFound = 19;
constexpr std::uint32_t cannotCreateLog = 21;
constexpr std::uint32_t diskTooSmall = 22;
constexpr std::uint32_t invalidBackupPath = 23;
constexpr std::uint32_t fcsMethodsNotFound = 24;
constexpr std::uint32_t firmwareFilesNotFound = 25;
} // namespace job_code

// "Error: ..." for the code; "Error: Undefined." for one without a message.
std::string_view errorMessage(std::uint32_t code);

// The copy line's statuses and their words; any other status has an empty word.
enum class CopyStatus : int { Ok = 1, FileNotExist = 2, Error = 3 };
std::string_view copyStatusWord(int status);

// "Resquire configuration backup, version <version>, build <build>".
std::string bannerLine(std::string_view version, std::string_view build);
// The usage's lines for the program's file name, the descriptions starting in column 28.
std::vector<std::string> usageLines(std::string_view programName);
// "Copy <source> --> <destination>     <word>".
std::string copyLine(std::string_view source, std::string_view destination, int status);
// "512 bytes", "1.50 kB", "1.00 MB": a count from 1 MiB on in MB, from 1 KiB on in kB.
std::string sizeText(std::uint64_t bytes);
// "Available disk space: <size> Requested disk space: <size>".
std::string diskSpaceLine(std::uint64_t available, std::uint64_t requested);
// "Number of errors: <count>".
std::string errorCountLine(std::uint32_t count);

} // namespace resquire
