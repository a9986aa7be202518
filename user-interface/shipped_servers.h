// The servers kyr710 ships in its program folder and reaches by name: the hardware control program
// ("Mavik.Document", a program of its own) and the pinhole adjustment library ("Tolven.Document",
// loaded into this process). At the start each one whose registration is missing, or names a file
// that is gone, is registered as its own registration does it (`mavik /register`, the library's
// DllRegisterServer), so that every way of starting kyr710 finds them; the registration of another
// copy that is still there is kept.
// The support library (libcalivox, loaded when a macro creates one of its "Calivox." classes) is
// registered the same way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kyr710 {

inline constexpr const char* kHardwareProgramFile = "mavik";
inline constexpr const char* kPinholeLibraryFile = "libtolven.so";
inline constexpr const char* kSupportLibraryFile = "libcalivox.so";

// Registers what is missing; what could not be registered, one text each (empty when every server
// was found or registered).
std::vector<std::string> RegisterShippedServers(const std::filesystem::path& programFolder);

} // namespace kyr710
