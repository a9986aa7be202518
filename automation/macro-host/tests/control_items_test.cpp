// The item block of a project window's controls inside the ".kvb" file: what a save keeps,
// files without it, a project source that merely ends like one, and blocks that are hostile.
#include <automation/macro-host/control_items.h>
#include <automation/macro-host/project_file.h>

#include <platform/macro/project_storage.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kyr7vba {
namespace {

// The smallest project used here: one document module with empty source. The tests add items or
// modules to a copy of it.
const platform::macro::ProjectImage kItemsProject{
    "Panel", {{platform::macro::ModuleKind::Document, "Kyr7VbaDocFile", ""}}};

// The two items cover the cases a round trip could lose: a negative left edge, an empty caption
// and a value with a fraction. The offsets in the tests below depend on the first name being
// "Start", 5 bytes long.
const std::vector<ControlItem> kTwoItems{
    {ControlItemKind::CommandButton, "Start", {10, 20, 96, 28}, "Start", 0.0},
    {ControlItemKind::Slider, "Gain", {-5, 60, 160, 32}, "", 12.5},
};

platform::Expected<ProjectFileContent> ParseItemsFile(const std::string& bytes) {
    return ParseProjectFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Overwrites four bytes, lowest first, without changing the length: 1001 (0x3E9) is stored as E9
// 03 00 00.
void PatchU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFU);
}

TEST(ControlItemBlock, ItemsFollowTheProjectAndComeBackAsTheyWere) {
    const ProjectFileHeader header = ProjectFileHeader::Fresh(7);
    const std::string bytes = ProjectFileBytes(header, kItemsProject, kTwoItems);
    // The block starts directly behind the header and the project's bytes, so its place follows
    // from their sizes.
    EXPECT_EQ(bytes.substr(ProjectFileHeader::kSize +
                               platform::macro::projectToBytes(kItemsProject).size(),
                           4),
              "KITM");
    auto content = ParseItemsFile(bytes);
    ASSERT_TRUE(content) << content.error().message;
    EXPECT_EQ(content->project, kItemsProject);
    EXPECT_EQ(content->items, kTwoItems);

    // A file saved without items still parses, and gives an empty list instead of an error.
    auto none = ParseItemsFile(ProjectFileBytes(header, kItemsProject));
    ASSERT_TRUE(none) << none.error().message;
    EXPECT_TRUE(none->items.empty());
}

TEST(ControlItemBlock, AProjectWhoseLastSourceEndsLikeABlockIsReadWhole) {
    // The source's last bytes are a length pointing back at a "KITM" inside the same source.
    std::string source = "' KITMxxxx";
    source += std::string(4, '\0');
    // The source is 10 characters plus 4 for the length, 14 in all, so the value written is 14 - 4
    // - 2 = 8. Counting 8 back from the length field at 10 leads to 2, where "KITM" begins. A
    // reader that looked for a block from the end of the file would cut the project short here.
    PatchU32(source, source.size() - 4, static_cast<std::uint32_t>(source.size() - 4 - 2));
    platform::macro::ProjectImage project = kItemsProject;
    project.modules.push_back({platform::macro::ModuleKind::Standard, "Module1", source});
    auto content = ParseItemsFile(ProjectFileBytes(ProjectFileHeader::Fresh(7), project));
    ASSERT_TRUE(content) << content.error().message;
    EXPECT_EQ(content->project, project);
    EXPECT_TRUE(content->items.empty());
}

TEST(ControlItemBlock, HostileBlocksAreRefusedNamingTheOffset) {
    const std::string good = ControlItemsToBytes(kTwoItems);
    // 12 bytes of magic, version and count, 4 of kind, 4 of name length and 5 of name put the
    // first rectangle at 25. Its width is the third number, at 25 + 8 = 33.
    const std::size_t firstRect = 12 + 4 + 4 + 5; // magic, version, count, kind, name "Start"
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        const char* message;
    };
    // Offsets in the messages are the patched position plus the 100 passed below: the width at 33
    // is reported at 133. A count of 3 is within the limit of 1000 but more than this two-item
    // block can hold. The bad name is reported at its length field, 116, not at its text, 120.
    const Case cases[] = {
        {"count over 1000", 8, 1001,
         "item count 1001 is more than 1000 or than the block holds at offset 108"},
        {"count beyond the bytes", 8, 3,
         "item count 3 is more than 1000 or than the block holds at offset 108"},
        {"unknown kind", 12, 99, "unknown item kind 99 at offset 112"},
        {"width too large", firstRect + 8, 32768,
         "width 32768 is beyond +-32767 pixels at offset 133"},
        {"left too small", firstRect, static_cast<std::uint32_t>(-40000),
         "left -40000 is beyond +-32767 pixels at offset 125"},
        {"name length beyond the bytes", 16, 0x7FFFFFFF,
         "item name length 2147483647 exceeds what the block holds at offset 116"},
        {"version", 4, 2, "format version 2 is not 1 at offset 104"},
        // A name of text the file chose is not repeated ("at offset" in it would mislead).
        {"name no identifier", 20, 0x6f207461, "item name is no identifier at offset 116"},
    };
    for (const Case& c : cases) {
        // Each case patches a fresh copy, so just one field is wrong at a time.
        std::string block = good;
        PatchU32(block, c.at, c.value);
        auto items = ControlItemsFromBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()), 100);
        ASSERT_FALSE(items) << c.what;
        EXPECT_EQ(items.error().code, kMalformedControlItems) << c.what;
        EXPECT_EQ(items.error().message, std::string("control items: ") + c.message) << c.what;
    }
}

TEST(ControlItemBlock, ANameTakenWithoutRegardToCaseIsRefused) {
    const std::string block =
        ControlItemsToBytes({{ControlItemKind::Label, "Same", {0, 0, 1, 1}, "", 0},
                             {ControlItemKind::Frame, "SAME", {}, "", 0}});
    auto items = ControlItemsFromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    ASSERT_FALSE(items);
    // The first item takes 40 bytes after the 12 of the block's head, so the second begins at 52
    // and its name length, behind the kind, is at 56. No base is passed, so the offset counts from
    // the block's start.
    EXPECT_EQ(items.error().message, "control items: item name \"SAME\" is taken at offset 56");
}

TEST(ControlItemBlock, ABadBlockInAFileRefusesTheFileAtItsFileOffset) {
    std::string bytes = ProjectFileBytes(ProjectFileHeader::Fresh(7), kItemsProject, kTwoItems);
    const std::size_t blockAt =
        ProjectFileHeader::kSize + platform::macro::projectToBytes(kItemsProject).size();
    // The item count is 8 bytes into the block. One bad field there refuses the whole file,
    // although its project part is intact.
    PatchU32(bytes, blockAt + 8, 5000);
    auto content = ParseItemsFile(bytes);
    ASSERT_FALSE(content);
    EXPECT_EQ(content.error().code, kMalformedControlItems);
    EXPECT_NE(content.error().message.find("offset " + std::to_string(blockAt + 8)),
              std::string::npos)
        << content.error().message;
}

TEST(ControlItemNames, DefaultsTakeTheFirstFreeNumberAndNamesAreUniqueWithoutCase) {
    std::vector<ControlItem> items{{ControlItemKind::CommandButton, "commandbutton1", {}, "", 0},
                                   {ControlItemKind::CommandButton, "CommandButton3", {}, "", 0}};
    // 1 is taken in lower case and 3 as it stands, so the gap at 2 is used, not the number after
    // the highest. Sliders count on their own.
    EXPECT_EQ(DefaultItemName(items, ControlItemKind::CommandButton), "CommandButton2");
    EXPECT_EQ(DefaultItemName(items, ControlItemKind::Slider), "Slider1");
    EXPECT_FALSE(IsFreeItemName(items, "COMMANDBUTTON3"));
    // The last argument leaves out the item at index 1, so an item may keep its name when it is
    // renamed.
    EXPECT_TRUE(IsFreeItemName(items, "CommandButton3", 1)) << "its own name";
    // A name that is no identifier is never free, even when no item has it.
    EXPECT_FALSE(IsFreeItemName(items, "2Start"));
    EXPECT_FALSE(IsFreeItemName(items, ""));
}

} // namespace
} // namespace kyr7vba
