// Where the pinhole adjustment finds the two servers and the files beside the hardware control
// program: a server's folder from its registration in the classes root, and the places a file
// of the hardware control program's "bin" folder is read from.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pinhole {

// The folder of the server registered for the ProgID: "<ProgID>\CLSID" gives the class, whose
// "LocalServer32" (extension "exe", any case) or "InProcServer32" (any other; key names compare
// without case) names the server's file. The path up to and including its last separator, with
// "/" for every separator and without a drive letter; empty when the registry cannot be reached,
// the class or its server is not registered, or the path holds no separator. The first two failures
// are told to `problem` ("Can't access to registry", "Server <ProgID> not found in registry").
std::string GetServerPath(std::string_view progId, std::string_view extension,
                          const std::function<void(const std::string&)>& problem = {});

// The folder of the hardware control program ("Mavik.Document", "exe"), told nothing.
std::string GetHardwareServerFolder();

// Where a reader looks for a file kept below the hardware control program's folder ("bin/..."),
// in order: the per-user copy, then the folder's own (when the folder is known).
std::vector<std::filesystem::path> HardwareFileReadPaths(const std::string& hardwareFolder,
                                                         std::string_view relative);

// The first of those that exists; empty when none does.
std::filesystem::path FindHardwareFile(const std::string& hardwareFolder,
                                       std::string_view relative);

} // namespace pinhole
