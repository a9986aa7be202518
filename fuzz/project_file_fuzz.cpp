// Fuzz target: ".kvb" macro project files.
//
// Input: any bytes, read as a project file. A file either reads, writes back to the same bytes
// (less the 8 skipped behind a version 1 header) and reads again after a save's stamps as the
// same project and controls one revision on, or fails as of an unexpected format or with a
// malformed-project or malformed-controls error naming an offset inside the file.
#include "fuzz_check.h"

#include <automation/macro-host/project_file.h>

#include <platform/macro/project_storage.h>

#include <cstdint>
#include <cstdlib>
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
                       code == platform::macro::kMalformedProject ||
                       code == kyr7vba::kMalformedControlItems,
                   escaped(text) + " -> " + content.error().message);
        if (code != kyr7vba::kUnexpectedProjectFormat) {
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
    const std::string written = kyr7vba::ProjectFileBytes(header, content->project, content->items);
    // A block of no controls is not written again.
    FUZZ_CHECK(written == expected || (content->items.empty() && expected.starts_with(written)),
               escaped(text));
    FUZZ_CHECK(content->items.size() <= kyr7vba::kMaxControlItems, escaped(text));
    for (const kyr7vba::ControlItem& item : content->items)
        FUZZ_CHECK(std::abs(item.rect.width) <= kyr7vba::kMaxItemExtent &&
                       std::abs(item.rect.left) <= kyr7vba::kMaxItemExtent,
                   escaped(text));
    for (const std::string& field : {header.Author(), header.Created(), header.ReservedText(),
                                     header.Modified(), header.ModifiedAuthor()})
        FUZZ_CHECK(field.size() <= 3 * 100, escaped(text));

    ProjectFileHeader saved = header;
    saved.StampSave(static_cast<std::uint32_t>(size), header.Modified(), header.Author());
    auto again = kyr7vba::ParseProjectFile(
        AsBytes(kyr7vba::ProjectFileBytes(saved, content->project, content->items)));
    FUZZ_CHECK(again.ok(), escaped(text));
    FUZZ_CHECK(again->project == content->project, escaped(text));
    // Compared as bytes: a value that is no number equals nothing.
    FUZZ_CHECK(kyr7vba::ControlItemsToBytes(again->items) ==
                   kyr7vba::ControlItemsToBytes(content->items),
               escaped(text));
    FUZZ_CHECK(again->header.Version() == ProjectFileHeader::kCurrentVersion, escaped(text));
    FUZZ_CHECK(again->header.ReservedText() == header.ReservedText(), escaped(text));
    FUZZ_CHECK(again->header.Revision() ==
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(header.Revision()) + 1u),
               escaped(text));
    return 0;
}
