// The error codes CRegistry keeps after each operation: the numbers Windows gives for the same
// failures, the store's own codes among them, with the program's texts for those it can meet.
#pragma once

#include <cstdint>
#include <string>

namespace resquire {

namespace registry_code {
constexpr std::uint32_t success = 0;
constexpr std::uint32_t fileNotFound = 2;         // the key or value does not exist
constexpr std::uint32_t pathNotFound = 3;         // a file's folder does not exist
constexpr std::uint32_t accessDenied = 5;         // a file may not be read or written
constexpr std::uint32_t invalidHandle = 6;        // no root or key open, or a root not kept here
constexpr std::uint32_t notEnoughMemory = 8;      // the import's input is too large
constexpr std::uint32_t invalidData = 13;         // a line of an import file cannot be read
constexpr std::uint32_t writeFault = 29;          // a file could not be written
constexpr std::uint32_t notSupported = 50;        // key security and hive files
constexpr std::uint32_t badNetPath = 53;          // another computer's registry
constexpr std::uint32_t invalidParameter = 87;    // a name or argument missing or refused
constexpr std::uint32_t diskFull = 112;           // no room for a file
constexpr std::uint32_t moreData = 234;           // the caller's buffer is too small
constexpr std::uint32_t noMoreItems = 259;        // enumeration past the last key or value
constexpr std::uint32_t badDatabase = 1009;       // a registry file is damaged
constexpr std::uint32_t ioFailed = 1016;          // a registry file could not be read or written
constexpr std::uint32_t keyDeleted = 1018;        // the open key was deleted meanwhile
constexpr std::uint32_t exceptionOccurred = 1064; // an operation failed unexpectedly
constexpr std::uint32_t unsupportedType = 1630;   // the value has another type than asked for
} // namespace registry_code

// The text of a code: empty for 0, "Error <n>." for a code the program does not meet.
std::string registryErrorText(std::uint32_t code);

// The code of an errno value met while reading or writing a file.
std::uint32_t registryCodeFromErrno(int error);

} // namespace resquire
