// A macro project as bytes (what a project file keeps after its header) and a module as a
// plain text file (.bas).
//
// Project bytes, all integers unsigned 32-bit little-endian, text UTF-8 without terminator:
//
//   offset  size  type    meaning
//   0       4     char[4] magic "KMPJ"
//   4       4     uint32  format version, 1
//   8       4     uint32  length n of the project name
//   12      n     text    project name (an identifier)
//   12+n    4     uint32  module count
//   then for each module, in project order:
//           4     uint32  kind: 1 standard, 100 document
//           4     uint32  length of the module name, then the name (an identifier)
//           4     uint32  length of the source, then the source
//
// The bytes end with the last module. Module names are unique without regard to case.
//
// A .bas file is the module's source below a first line `Attribute VB_Name = "Name"`; a file
// without that line takes its name from the file name. Text that is not UTF-8 is read as
// Windows-1252.
#pragma once

#include <platform/base/result.h>
#include <platform/macro/project_image.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace platform::macro {

inline constexpr int kMalformedProject = 1001;
inline constexpr std::uint32_t kProjectFormatVersion = 1;
// The largest module source a project may hold.
inline constexpr std::size_t kMaxSourceBytes = std::size_t{16} << 20;

std::string projectToBytes(const ProjectImage& project);
// The project, or kMalformedProject with a message naming the offset of the first fault. The
// offsets count from `fileOffset`, where the bytes lie in the file that holds them.
Expected<ProjectImage> projectFromBytes(std::span<const std::uint8_t> bytes,
                                        std::size_t fileOffset = 0);

std::string moduleToBas(const ModuleImage& module);
// The standard module of a .bas text; `fallbackName` names it when the text does not.
Expected<ModuleImage> moduleFromBas(std::string_view text, std::string_view fallbackName);

Status writeBasFile(const std::filesystem::path& file, const ModuleImage& module);
Expected<ModuleImage> readBasFile(const std::filesystem::path& file);

} // namespace platform::macro
