// Fuzz target: ".kvb" macro project files.
//
// Input: any bytes, read as a project file. A file either reads, writes back to the same bytes
// (less the 8 skipped behind a version 1 header) and reads again after a save's stamps as the
// same project one revision on, or fails as of an unexpected format or with a malformed-project
// error naming an offset inside the file.
#include "fuzz_check.h"

#include <automation/macro-host/project_file.h>

#include <platform/macro/project_storage.h>

#include <cstdint>
#include <string>

namespace {

using kyrfuzz::escaped;

std::span<const std::uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyr7vba::ProjectFileHeader;
    const std::string_view text = kyrfuzz::asText(data, size);
    auto content = kyr7vba::ParseProjectFile(std::span(data, size));
    if (!content) {
        const int code = content.error().code;
        FUZZ_CHECK(code == kyr7vba::kUnexpectedProjectFormat ||
                       code == platform::macro::kMalformedProject,
                   escaped(text) + " -> " + content.error().message);
        if (code == platform::macro::kMalformedProject) {
            const std::string& message = content.error().message;
            const std::size_t at = message.find("at offset ");
            FUZZ_CHECK(at != std::string::npos, message);
            const std::size_t offset = std::stoul(message.substr(at + 10));
            FUZZ_CHECK(offset >= ProjectFileHeader::kSize && offset <= size, message);
        }
        return 0;
    }
    const ProjectFileHeader& header = content->header;
    const bool padded = header.Version() == ProjectFileHeader::kVersionWithPadding;
    std::string expected(text);
    if (padded)
        expected.erase(ProjectFileHeader::kSize, ProjectFileHeader::kVersionOnePadding);
    const std::string written = kyr7vba::ProjectFileBytes(header, content->project);
    FUZZ_CHECK(written == expected, escaped(text));
    for (const std::string& field : {header.Author(), header.Created(), header.ReservedText(),
                                     header.Modified(), header.ModifiedAuthor()})
        FUZZ_CHECK(field.size() <= 3 * 100, escaped(text));

    ProjectFileHeader saved = header;
    saved.StampSave(static_cast<std::uint32_t>(size), header.Modified(), header.Author());
    auto again =
        kyr7vba::ParseProjectFile(AsBytes(kyr7vba::ProjectFileBytes(saved, content->project)));
    FUZZ_CHECK(again.ok(), escaped(text));
    FUZZ_CHECK(again->project == content->project, escaped(text));
    FUZZ_CHECK(again->header.Version() == ProjectFileHeader::kCurrentVersion, escaped(text));
    FUZZ_CHECK(again->header.ReservedText() == header.ReservedText(), escaped(text));
    FUZZ_CHECK(again->header.Revision() ==
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(header.Revision()) + 1u),
               escaped(text));
    return 0;
}
