// The image clipboard block: items appended and read back, hand-over, and foreign blocks.
#include <data-server/files/image-file/image_clipboard_data.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>

#include <gtest/gtest.h>

#include <cstring>

namespace ostra {
namespace {

// Checks the bytes of the clipboard block and who owns it. The cases append items through the Add
// calls and read them back by index through the Get calls, or compare raw fields through U32At,
// which joins four bytes with the lowest first and throws past the block's end. An item is a
// 48-byte header and its data, and the chain ends where no sound header follows. The later cases
// attach blocks owned outside the object, some built by hand. No case depends on another.
std::uint32_t U32At(const ImageClipboardBlock& b, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | b.at(offset + static_cast<std::size_t>(i));
    return v;
}

TEST(ImageClipboardData, TextItemOfTenCharacters) {
    CImageClipboardData data;
    EXPECT_TRUE(data.IsEmpty());
    CTextTable table;
    ASSERT_TRUE(table.SetCell(0, 0, "abc"));
    ASSERT_TRUE(table.SetCell(0, 1, "defg")); // "abc\tdefg\r\n": 10 characters
    ASSERT_TRUE(data.AddText(table, {7, 8, -1, -1, 3}));
    EXPECT_FALSE(data.IsEmpty());

    const ImageClipboardBlock& block = *data.GetBlock();
    // 48 header bytes, 10 characters and 2 closing zero bytes make 60. The five extent values lie
    // from offset 8 on, four bytes each, so the option, the fifth, is at 24.
    EXPECT_EQ(U32At(block, 0), 60u); // TotalSize
    EXPECT_EQ(U32At(block, 4), 5u);  // ItemType
    EXPECT_EQ(U32At(block, 8), 7u);
    EXPECT_EQ(U32At(block, 16), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(block, 24), 3u);
    EXPECT_EQ(U32At(block, 28), 48u); // HeaderSize
    EXPECT_EQ(0, std::memcmp(block.data() + 48, "abc\tdefg\r\n\0\0", 12));
    EXPECT_EQ(U32At(block, 60 + 4), 0u); // the chain ends at 60
    // Index -1 asks for the end of the chain instead of an item: offset 60, right behind the only
    // one.
    const auto end = data.GetItem(-1);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->offset, 60u);
    EXPECT_TRUE(data.HasNoItem(2));

    CTextTable back;
    ClipboardItemExtent extent;
    ASSERT_TRUE(data.GetText(0, back, extent));
    EXPECT_STREQ(back.GetCell(0, 1), "defg");
    EXPECT_EQ(extent.width, 7);
    EXPECT_EQ(extent.option, 3);
}

TEST(ImageClipboardData, ItemsOfEveryTypeComeBackInOrder) {
    CImageClipboardData data;
    const std::vector<std::uint8_t> picture = {1, 2, 3, 4, 5};
    ASSERT_TRUE(data.AddEnhMetaFile(picture, {100, 50, -1, -1, 0}));
    CPropertyArchive archive;
    archive.SetStoring();
    std::int32_t value = 42;
    ASSERT_TRUE(archive.ExchangeLong("Value", value));
    ASSERT_TRUE(data.AddPropertyBlock(archive, {1, 2, 3, 4, 5}));

    ClipboardItemExtent extent;
    std::vector<std::uint8_t> pictureBack;
    ASSERT_TRUE(data.GetEnhMetaFile(0, pictureBack, extent));
    EXPECT_EQ(pictureBack, picture);
    EXPECT_EQ(extent.height, 50);
    CPropertyArchive archiveBack;
    // Indexes count over items of all types, so the property block behind the picture is item 1,
    // not 0.
    ASSERT_TRUE(data.GetPropertyBlock(1, archiveBack, extent));
    archiveBack.SetLoading();
    std::int32_t read = 0;
    ASSERT_TRUE(archiveBack.ExchangeLong("Value", read));
    EXPECT_EQ(read, 42);
    EXPECT_EQ(extent.scaledHeight, 4);

    // Wrong type or missing item.
    EXPECT_FALSE(data.GetEnhMetaFile(1, pictureBack, extent));
    CTextTable table;
    EXPECT_FALSE(data.GetText(0, table, extent));
    EXPECT_FALSE(data.GetEnhMetaFile(2, pictureBack, extent));
    EXPECT_FALSE(data.GetEnhMetaFile(-1, pictureBack, extent));
    // Empty sources add nothing.
    EXPECT_FALSE(data.AddEnhMetaFile({}, {}));
    EXPECT_FALSE(data.AddPropertyBlock(CPropertyArchive{}, {}));
    EXPECT_FALSE(data.AddText(CTextTable{}, {}));
    EXPECT_TRUE(data.HasNoItem(3));
}

TEST(ImageClipboardData, DetachHandsTheBlockOver) {
    std::unique_ptr<ImageClipboardBlock> handed;
    {
        CImageClipboardData data;
        const std::uint8_t picture[] = {9};
        ASSERT_TRUE(data.AddEnhMetaFile(picture, {}));
        handed = data.Detach();
        EXPECT_TRUE(data.IsEmpty());
        EXPECT_EQ(data.GetBlock(), nullptr);
    }
    ASSERT_TRUE(handed); // still ours after the object is gone
    EXPECT_EQ(U32At(*handed, 0), 49u);

    CImageClipboardData reader;
    // The reader only borrows the block; handed is declared first and so outlives it.
    reader.Attach(handed.get());
    ClipboardItemExtent extent;
    std::vector<std::uint8_t> picture;
    ASSERT_TRUE(reader.GetEnhMetaFile(0, picture, extent));
    EXPECT_EQ(reader.Detach(), nullptr); // an attached block is not the object's to give
    EXPECT_EQ(U32At(*handed, 0), 49u);

    // Adding to an attached block starts a block of the object's own.
    reader.Attach(handed.get());
    ASSERT_TRUE(reader.AddEnhMetaFile(picture, {}));
    EXPECT_NE(reader.GetBlock(), handed.get());
    // The 49 bytes of the item, 48 + 1, are followed by 48 more, room for the header at which the
    // chain ends.
    EXPECT_EQ(handed->size(), 49u + 48u); // left as it was
}

// Blocks of other programs whose sizes do not fit end the chain instead of walking on.
TEST(ImageClipboardData, ForeignSizesEndTheChain) {
    struct Case {
        const char* name;
        std::uint32_t totalSize;
        std::uint32_t headerSize;
    };
    // Each row breaks one bound for the 120-byte block. A total size of 0 would never move the
    // walk on, 61 header bytes in 60 would make the data length negative, and an item of 100
    // leaves 20 bytes where a header needs 48.
    const Case cases[] = {
        {"total size 0", 0, 48},
        {"total size below the header", 47, 48},
        {"total size past the block", 1000, 48},
        {"header size above total size", 60, 61},
        {"no room for the next header", 100, 48},
    };
    for (const Case& c : cases) {
        ImageClipboardBlock block(120, 0);
        block[0] = static_cast<std::uint8_t>(c.totalSize);
        block[1] = static_cast<std::uint8_t>(c.totalSize >> 8);
        block[4] = kClipboardPicture;
        block[28] = static_cast<std::uint8_t>(c.headerSize);
        CImageClipboardData data;
        data.Attach(&block);
        EXPECT_TRUE(data.IsEmpty()) << c.name;
        EXPECT_TRUE(data.HasNoItem(1)) << c.name;
        ClipboardItemExtent extent;
        std::vector<std::uint8_t> picture;
        EXPECT_FALSE(data.GetEnhMetaFile(0, picture, extent)) << c.name;
    }
}

TEST(ImageClipboardData, TextWithoutItsZeroStopsAtTheItemEnd) {
    // Header, four characters without a closing zero, and 48 zero bytes as the header that ends
    // the chain; the total size of 52 is what bounds the text.
    ImageClipboardBlock block(48 + 4 + 48, 0);
    block[0] = 52;
    block[4] = kClipboardText;
    block[28] = 48;
    std::memcpy(block.data() + 48, "a\tbc", 4);
    CImageClipboardData data;
    data.Attach(&block);
    CTextTable table;
    ClipboardItemExtent extent;
    ASSERT_TRUE(data.GetText(0, table, extent));
    EXPECT_STREQ(table.GetCell(0, 1), "bc");
}

} // namespace
} // namespace ostra
