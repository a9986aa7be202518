// Where the data server's temporary image files go and what they are called: names of the form
// "<mapping folder>/kyr<hex>.TMP" in the per-user mapping folder (mode 0700, files 0600), and
// the free-space rule a file must pass before it is created.
//
// The mapping name of a file is its path with every "\" replaced by "/"; the hardware control
// program opens the mapping by exactly that name. A temporary file is never placed in the
// program folder or under a predictable name in a shared folder: the mapping folder is private
// to the user, and the start-up sweep of the mapping layer removes leftovers of ended processes
// (there is no delete-at-reboot).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ostra {

// "C:\A\B.TMP" -> "C:/A/B.TMP"; a name without "\" is returned as it is.
std::string MappingNameOfPath(std::string_view path);

// The folder that temporary image files live in (created when missing); nullopt when it
// cannot be had.
std::optional<std::filesystem::path> TemporaryImageFolder();

// A fresh candidate name "<folder>/kyr<hex>.TMP"; each call gives another number.
std::string NextTemporaryFileName(const std::filesystem::path& folder);

// Free bytes of the file system that holds `folder`; nullopt when it cannot be read.
std::optional<std::uint64_t> FreeBytesIn(const std::filesystem::path& folder);

// Tests replace the free-space probe to stand in for a full disk; an empty function restores
// the real one.
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::filesystem::path&)>;
void SetFreeSpaceProbeForTesting(FreeSpaceProbe probe);

// True when the folder's file system has more than `needed` free bytes (equal is not enough).
bool HasMoreFreeBytesThan(const std::filesystem::path& folder, std::uint64_t needed);

} // namespace ostra
