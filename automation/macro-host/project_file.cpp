// Reading and writing ".kvb" project files.
#include <automation/macro-host/project_file.h>

#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/macro/project_storage.h>

#include <system_error>

namespace kyr7vba {

namespace {

platform::Error Unexpected(std::string detail) {
    return platform::Error{kUnexpectedProjectFormat, std::move(detail)};
}

// The engine's project bytes begin with this word; anything else after a header is no project
// of ours.
constexpr std::string_view kProjectMagic = "KMPJ";

} // namespace

platform::Expected<ProjectFileContent> ParseProjectFile(std::span<const std::uint8_t> bytes) {
    using H = ProjectFileHeader;
    if (bytes.size() < H::kSize)
        return Unexpected("the file holds " + std::to_string(bytes.size()) +
                          " bytes, less than the " + std::to_string(H::kSize) + " of its header");
    ProjectFileHeader header = H::FromBytes(bytes.first<H::kSize>());
    const std::int32_t version = header.Version();
    if (version > H::kCurrentVersion)
        return Unexpected("header version " + std::to_string(version) + " at offset " +
                          std::to_string(H::kVersionOffset) + " is newer than " +
                          std::to_string(H::kCurrentVersion));
    std::size_t at = H::kSize;
    if (version == H::kVersionWithPadding) {
        if (bytes.size() < at + H::kVersionOnePadding)
            return Unexpected("the 8 bytes behind a version 1 header are cut off at offset " +
                              std::to_string(bytes.size()));
        at += H::kVersionOnePadding;
    }
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    if (rest.size() < kProjectMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(rest.data()), kProjectMagic.size()) !=
            kProjectMagic)
        return Unexpected("no macro project follows the header at offset " + std::to_string(at));
    // The item block is found from the end; a project whose last source merely ends like one
    // is still read whole.
    if (const std::size_t itemsAt = ControlItemsStart(rest); itemsAt < rest.size()) {
        if (auto project = platform::macro::projectFromBytes(rest.first(itemsAt), at)) {
            auto items = ControlItemsFromBytes(rest.subspan(itemsAt), at + itemsAt);
            if (!items)
                return items.error();
            return ProjectFileContent{header, std::move(*project), std::move(*items)};
        }
    }
    auto project = platform::macro::projectFromBytes(rest, at);
    if (!project)
        return project.error();
    return ProjectFileContent{header, std::move(*project), {}};
}

std::string ProjectFileBytes(const ProjectFileHeader& header,
                             const platform::macro::ProjectImage& project,
                             const std::vector<ControlItem>& items) {
    const auto& raw = header.RawBytes();
    std::string bytes(reinterpret_cast<const char*>(raw.data()), raw.size());
    bytes += platform::macro::projectToBytes(project);
    if (!items.empty())
        bytes += ControlItemsToBytes(items);
    return bytes;
}

platform::Expected<ProjectFileContent> ReadProjectFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A folder, a pipe or a device of a project's name is no project (and a pipe would block).
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        return Unexpected(platform::pathToStored(file) + " is no file");
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxProjectFileBytes)
        return Unexpected(std::to_string(size) + " bytes are more than a project file holds");
    auto bytes = platform::readWholeFile(file);
    if (!bytes)
        return bytes.error();
    return ParseProjectFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

platform::Status WriteProjectFile(const std::filesystem::path& file,
                                  const ProjectFileHeader& header,
                                  const platform::macro::ProjectImage& project,
                                  const std::vector<ControlItem>& items) {
    const std::string bytes = ProjectFileBytes(header, project, items);
    // A project its reader would refuse (a source that is not UTF-8, a name too long) is not
    // saved, to be lost at the next open: the file on disk stays as it was.
    if (auto read = ParseProjectFile(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        !read)
        return platform::Error{read.error().code,
                               "The project cannot be saved so that it reads back: " +
                                   read.error().message};
    return platform::writeFileAtomically(file, bytes);
}

std::string WithProjectExtension(std::string_view path) {
    if (platform::endsWithNoCase(path, kProjectExtension))
        return std::string(path);
    return std::string(path) + std::string(kProjectExtension);
}

std::string FullProjectPath(std::string_view path) {
    std::error_code ec;
    const std::filesystem::path stored = platform::pathFromStored(WithProjectExtension(path));
    std::filesystem::path absolute = std::filesystem::absolute(stored, ec);
    if (ec)
        absolute = stored;
    return platform::pathToStored(absolute.lexically_normal());
}

std::string WithoutProjectExtension(std::string_view name) {
    if (platform::endsWithNoCase(name, kProjectExtension))
        name.remove_suffix(kProjectExtension.size());
    return std::string(name);
}

} // namespace kyr7vba
