// Error codes of the registry functions: the numbers Windows gives for the same failures, so
// that callers ported from there can keep comparing against them.
#pragma once

namespace platform::registry_error {

constexpr int fileNotFound = 2;       // key or value does not exist
constexpr int invalidParameter = 87;  // bad key path, value name or value text
constexpr int badDatabase = 1009;     // a registry file is damaged
constexpr int ioFailed = 1016;        // a registry file could not be read, written or locked
constexpr int keyDeleted = 1018;      // the open key was deleted meanwhile
constexpr int unsupportedType = 1630; // the value has another type than asked for

} // namespace platform::registry_error
