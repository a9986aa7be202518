// Fuzz target: image clipboard blocks pasted from other programs.
//
// Input: the block's bytes. The walk over its items ends (every item lies inside the block),
// every item can be asked for as each type, and appending to it starts a block of our own that
// keeps the foreign one unchanged.
#include "fuzz_check.h"

#include <data-server/core/property_archive.h>
#include <data-server/core/text_table.h>
#include <data-server/files/image-file/image_clipboard_data.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ostra::ImageClipboardBlock block(data, data + size);
    ostra::CImageClipboardData clip;
    clip.Attach(&block);
    std::int32_t n = 0;
    for (; !clip.HasNoItem(n); ++n) {
        const auto item = clip.GetItem(n);
        FUZZ_CHECK(item->offset + ostra::CImageClipboardData::kHeaderSize <= size,
                   std::to_string(item->offset));
        ostra::ClipboardItemExtent extent;
        std::vector<std::uint8_t> picture;
        ostra::CPropertyArchive archive;
        ostra::CTextTable table;
        (void)clip.GetEnhMetaFile(n, picture, extent);
        (void)clip.GetPropertyBlock(n, archive, extent);
        (void)clip.GetText(n, table, extent);
        FUZZ_CHECK(n <= static_cast<std::int32_t>(size / 48), std::to_string(n));
    }
    const std::uint8_t byte = 1;
    FUZZ_CHECK(clip.AddEnhMetaFile({&byte, 1}, {}), "");
    FUZZ_CHECK(clip.GetBlock() != &block && clip.GetBlock()->size() == 97, "");
    FUZZ_CHECK(block == ostra::ImageClipboardBlock(data, data + size), "changed");
    return 0;
}
