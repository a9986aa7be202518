// The version and the date of a file, as the installation tools report them: the version is the
// suite's version stamp, a section "kyr_version" of the file's ELF section table holding
// "KYRVERSION " and the version (every program and shared library of the suite carries it);
// the date is the file's modification time in local time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace tools_common {

// The name of the stamp's section and the text its contents begin with.
inline constexpr std::string_view kVersionSection = "kyr_version";
inline constexpr std::string_view kVersionPrefix = "KYRVERSION ";

// The version the stamp of the file holds, "" for a file without one (not an ELF file, no such
// section, or a header, table or section that lies outside the file).
std::string GetFileVersion(const std::filesystem::path& file);
// The same for the bytes of a file.
std::string versionStampOf(std::span<const std::uint8_t> image);

// Reads `size` bytes at `offset` into `out`; false when the bytes are not all there.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t size, void* out)>;
// The same for a file of `size` bytes read through `read`.
std::string versionStampOf(std::uint64_t size, const ReadAt& read);

// The modification time in local time as "%d.%m.%Y %H:%M", "" when the file cannot be found.
std::string GetFileDate(const std::filesystem::path& file);

// The program's own file (the running executable), empty when it cannot be told.
std::filesystem::path GetModulePath();

} // namespace tools_common
