// The ".kvb" macro project file: the project file header, then the macro project's bytes as
// the macro engine stores them (platform/macro/project_storage.h), then the item block of the
// project window's controls, which a file without controls leaves out.
//
//   offset  size  meaning
//   0       2051  ProjectFileHeader (project_file_header.h)
//   2051    8     only after a Version 1 header: bytes that are skipped
//   2051/9  n     the project: "KMPJ", its format version, name and modules
//   then    m     the controls of the project's window, when it has any (control_items.h)
//
// A reader takes nothing on trust: a file shorter than its header, a header of Version 3 or
// more, or a file whose header is not followed by a project (a Windows project file, which
// keeps its project in another form) is of an unexpected format; every length and count of the
// project is checked against what the file holds, and a fault names its file offset.
#pragma once

#include <automation/macro-host/control_items.h>
#include <automation/macro-host/project_file_header.h>

#include <platform/base/result.h>
#include <platform/macro/project_image.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

inline constexpr std::string_view kProjectExtension = ".kvb";
inline constexpr const char* kProjectFileFilter = "Kyr7Vba Files (*.kvb)|*.kvb|";
// What the user is told about a file of another format or version.
inline constexpr const char* kUnexpectedFileFormatText = "Unexpected file format!";

// Codes of the failures (beside the errno values of a file that cannot be read).
inline constexpr int kUnexpectedProjectFormat = 1101;
// platform::macro::kMalformedProject: a fault inside the project, at a named offset.

// Files larger than this are refused before they are read.
inline constexpr std::uintmax_t kMaxProjectFileBytes = std::uintmax_t{256} << 20;

struct ProjectFileContent {
    ProjectFileHeader header;
    platform::macro::ProjectImage project;
    std::vector<ControlItem> items;
};

// The file's bytes, parsed.
platform::Expected<ProjectFileContent> ParseProjectFile(std::span<const std::uint8_t> bytes);
// The bytes of a file: the header as it is, then the project and its items (none: no block).
std::string ProjectFileBytes(const ProjectFileHeader& header,
                             const platform::macro::ProjectImage& project,
                             const std::vector<ControlItem>& items = {});

platform::Expected<ProjectFileContent> ReadProjectFile(const std::filesystem::path& file);
// Writes a temporary file in the same folder and renames it over the target: the old file
// stays as it was when anything fails, and when the bytes would not read back.
platform::Status WriteProjectFile(const std::filesystem::path& file,
                                  const ProjectFileHeader& header,
                                  const platform::macro::ProjectImage& project,
                                  const std::vector<ControlItem>& items = {});

// The path with ".kvb" appended, unless it ends in ".kvb" in any letter case already.
std::string WithProjectExtension(std::string_view path);
// The name without a trailing ".kvb" (any letter case).
std::string WithoutProjectExtension(std::string_view name);
// The path as a document keeps it: either separator accepted, ".kvb" appended when missing,
// made absolute against the working folder and without "." and ".." steps, written with "/".
std::string FullProjectPath(std::string_view path);

} // namespace kyr7vba
