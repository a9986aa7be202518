// CImageClipboardData: the pieces of an image window (picture, property blocks, tables as
// text) in one block, the bytes put on the clipboard and into drag and drop under the format
// "KYR710 Image Data".
//
// Block layout: items one after another, each a 48-byte header and its data, and a header of
// zeros that ends the chain. Header fields, u32 little-endian:
//   offset  field             meaning
//   0       TotalSize         header plus data; the next item starts this many bytes further
//   4       ItemType          2 picture, 4 property block, 5 text; 0 ends the chain
//   8       ItemWidth         five values the caller gives, carried as they are
//   12      ItemHeight
//   16      ItemScaledWidth   (-1 when the caller gives none)
//   20      ItemScaledHeight  (-1 when none)
//   24      ItemOption
//   28      HeaderSize        48; the data start this many bytes from the item's start
//   32      reserved          16 bytes of zero
// Item data: the picture's bytes; a property archive's buffer; a text table's text with its
// terminating zero and one more zero byte.
//
// A block from another program is trusted in nothing: a TotalSize below 48 or running past the
// block's end, or a HeaderSize above TotalSize, ends the chain there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ostra {

class CPropertyArchive;
class CTextTable;

inline constexpr char kImageClipboardFormatName[] = "KYR710 Image Data";
inline constexpr char kImageClipboardMimeType[] = "application/x-kyr710-image-data";

using ImageClipboardBlock = std::vector<std::uint8_t>;

enum ImageClipboardItemType : std::uint32_t {
    kClipboardChainEnd = 0,
    kClipboardPicture = 2,
    kClipboardPropertyBlock = 4,
    kClipboardText = 5,
};

// The five values of an item.
struct ClipboardItemExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t scaledWidth = -1;
    std::int32_t scaledHeight = -1;
    std::int32_t option = 0;
};

struct ClipboardItemHeader {
    std::size_t offset = 0; // of the header in the block
    std::uint32_t totalSize = 0;
    std::uint32_t itemType = 0;
    ClipboardItemExtent extent;
    std::uint32_t headerSize = 0;
};

class CImageClipboardData {
public:
    static constexpr std::uint32_t kHeaderSize = 48;

    CImageClipboardData() = default;
    ~CImageClipboardData() { Release(); }
    CImageClipboardData(const CImageClipboardData&) = delete;
    CImageClipboardData& operator=(const CImageClipboardData&) = delete;

    // Forgets the block, freeing it when it is the object's own.
    void Release();
    // Takes a block (for example from the clipboard) to read, without owning it; it must outlive
    // the object's use of it.
    void Attach(const ImageClipboardBlock* block);
    // Hands the object's own block to the caller and forgets it; null without one (an attached
    // block is only forgotten).
    std::unique_ptr<ImageClipboardBlock> Detach();
    const ImageClipboardBlock* GetBlock() const { return m_block; }

    bool IsEmpty() const;
    // Item n (0-based) or, at the end of the chain, its ending header; none when the chain ends
    // before n. Below 0: the ending header.
    std::optional<ClipboardItemHeader> GetItem(std::int32_t n) const;
    bool HasNoItem(std::int32_t n) const { return !GetItem(n); }

    // Each appends one item; false when the source is empty or memory runs out.
    bool AddEnhMetaFile(std::span<const std::uint8_t> picture, const ClipboardItemExtent& extent);
    bool AddPropertyBlock(const CPropertyArchive& archive, const ClipboardItemExtent& extent);
    bool AddText(const CTextTable& table, const ClipboardItemExtent& extent);

    // Each is false when item n does not exist or has another type.
    bool GetEnhMetaFile(std::int32_t n, std::vector<std::uint8_t>& picture,
                        ClipboardItemExtent& extent) const;
    bool GetPropertyBlock(std::int32_t n, CPropertyArchive& archive,
                          ClipboardItemExtent& extent) const;
    bool GetText(std::int32_t n, CTextTable& table, ClipboardItemExtent& extent) const;

private:
    // The offset of the new item's header with n data bytes and a new ending header zeroed
    // behind it; none when memory runs out.
    std::optional<std::size_t> Reserve(std::size_t n);
    bool Append(std::uint32_t type, std::span<const std::uint8_t> data, std::size_t extraZeros,
                const ClipboardItemExtent& extent);
    std::optional<ClipboardItemHeader> ReadHeaderAt(std::size_t offset) const;
    bool EndsChain(const ClipboardItemHeader& header) const;
    // The item's data when item n exists and has the type.
    std::optional<std::span<const std::uint8_t>> ItemData(std::int32_t n, std::uint32_t type,
                                                          ClipboardItemExtent& extent) const;

    const ImageClipboardBlock* m_block = nullptr; // the block read (own or attached)
    std::unique_ptr<ImageClipboardBlock> m_own;   // set when the object owns m_block
};

} // namespace ostra
