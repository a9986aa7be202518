// CImageClipboardData: walking and growing the chain of items.
#include <data-server/files/image-file/image_clipboard_data.h>

#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/text_table.h>
#include <data-server/files/formats/byte_order.h>

#include <cstring>
#include <new>

namespace ostra {

// Keeps clipboard items as a chain in one block of bytes, each a header followed by its data, with
// a closing header behind the last. Reading works on m_block, which points either to a block
// attached from outside or to the object's own block in m_own. Adding writes to the own block
// alone: Reserve finds the closing header, grows the block there, and Append fills in the new
// item. The typed getters all go through ItemData, which walks the chain from the start by item
// number.
void CImageClipboardData::Release() {
    m_block = nullptr;
    m_own.reset();
}

// The block is neither copied nor owned, so it must outlive its use here. An own block held so far
// is freed.
void CImageClipboardData::Attach(const ImageClipboardBlock* block) {
    Release();
    m_block = block;
}

// Hands the own block to the caller and leaves this object empty. With an attached block, or none,
// the result is null.
std::unique_ptr<ImageClipboardBlock> CImageClipboardData::Detach() {
    m_block = nullptr;
    return std::move(m_own);
}

std::optional<ClipboardItemHeader> CImageClipboardData::ReadHeaderAt(std::size_t offset) const {
    if (!m_block || offset + kHeaderSize > m_block->size())
        return std::nullopt;
    const std::uint8_t* p = m_block->data() + offset;
    ClipboardItemHeader h;
    h.offset = offset;
    h.totalSize = ReadU32(p);
    h.itemType = ReadU32(p + 4);
    h.extent.width = static_cast<std::int32_t>(ReadU32(p + 8));
    h.extent.height = static_cast<std::int32_t>(ReadU32(p + 12));
    h.extent.scaledWidth = static_cast<std::int32_t>(ReadU32(p + 16));
    h.extent.scaledHeight = static_cast<std::int32_t>(ReadU32(p + 20));
    h.extent.option = static_cast<std::int32_t>(ReadU32(p + 24));
    h.headerSize = ReadU32(p + 28);
    return h;
}

// The header size check also keeps the subtraction in ItemData from wrapping. The sum is made in
// 64 bits, so a large total size cannot wrap round and appear to fit.
bool CImageClipboardData::EndsChain(const ClipboardItemHeader& h) const {
    // Sizes that do not fit end the chain too: behind an item there must be room for the next
    // header.
    return h.itemType == kClipboardChainEnd || h.totalSize < kHeaderSize ||
           h.headerSize > h.totalSize ||
           std::uint64_t{h.offset} + h.totalSize + kHeaderSize > m_block->size();
}

// A negative n asks for the closing header, which is also returned when n equals the number of
// items. With two items, 0 and 1 give the items, 2 and -1 the closing header, and 3 nothing. The
// walk always ends, since an item that does not end the chain is at least kHeaderSize long.
std::optional<ClipboardItemHeader> CImageClipboardData::GetItem(std::int32_t n) const {
    std::size_t offset = 0;
    for (std::int32_t i = 0;; ++i) {
        const auto h = ReadHeaderAt(offset);
        if (!h)
            return std::nullopt;
        if (EndsChain(*h))
            return n < 0 || i == n ? h : std::nullopt;
        if (i == n)
            return h;
        offset += h->totalSize;
    }
}

bool CImageClipboardData::IsEmpty() const {
    const auto first = GetItem(0);
    return !first || EndsChain(*first);
}

std::optional<std::size_t> CImageClipboardData::Reserve(std::size_t n) {
    std::size_t offset = 0;
    if (m_own) {
        const auto end = GetItem(-1);
        offset = end ? end->offset : 0;
    } else {
        Release(); // an attached block is never written to
    }
    try {
        if (!m_own)
            m_own = std::make_unique<ImageClipboardBlock>();
        // Room for the new item's header, its n bytes and a fresh closing header. The new item
        // starts where the old closing header stood and overwrites it.
        m_own->resize(offset + n + 2 * kHeaderSize);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    // Set again after each growth, as m_block must follow m_own for the chain to be readable.
    m_block = m_own.get();
    // The zeros left behind the item form the closing header: a total size of 0 is below
    // kHeaderSize, which EndsChain takes as the end. They also supply the extra zero bytes Append
    // asks for.
    std::memset(m_own->data() + offset, 0, n + 2 * kHeaderSize);
    return offset;
}

bool CImageClipboardData::Append(std::uint32_t type, std::span<const std::uint8_t> data,
                                 std::size_t extraZeros, const ClipboardItemExtent& extent) {
    if (data.empty())
        return false;
    const std::size_t size = data.size() + extraZeros;
    // The total size is stored as a u32 that includes the header, so larger data is refused before
    // anything is reserved.
    if (size > 0xFFFFFFFFu - kHeaderSize)
        return false;
    const auto offset = Reserve(size);
    if (!offset)
        return false;
    std::uint8_t* p = m_own->data() + *offset;
    std::memcpy(p + kHeaderSize, data.data(), data.size());
    // The stored size covers header, data and extra zeros: 100 bytes of text with 2 zeros give 102
    // + kHeaderSize, the distance to the next header.
    WriteU32(p, static_cast<std::uint32_t>(size + kHeaderSize));
    WriteU32(p + 4, type);
    WriteU32(p + 8, static_cast<std::uint32_t>(extent.width));
    WriteU32(p + 12, static_cast<std::uint32_t>(extent.height));
    WriteU32(p + 16, static_cast<std::uint32_t>(extent.scaledWidth));
    WriteU32(p + 20, static_cast<std::uint32_t>(extent.scaledHeight));
    WriteU32(p + 24, static_cast<std::uint32_t>(extent.option));
    WriteU32(p + 28, kHeaderSize);
    return true;
}

bool CImageClipboardData::AddEnhMetaFile(std::span<const std::uint8_t> picture,
                                         const ClipboardItemExtent& extent) {
    return Append(kClipboardPicture, picture, 0, extent);
}

bool CImageClipboardData::AddPropertyBlock(const CPropertyArchive& archive,
                                           const ClipboardItemExtent& extent) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = archive.GetBufferCopy();
    } catch (const std::bad_alloc&) {
        return false;
    }
    return Append(kClipboardPropertyBlock, bytes, 0, extent);
}

bool CImageClipboardData::AddText(const CTextTable& table, const ClipboardItemExtent& extent) {
    CSafeString text;
    if (!table.ToText(text))
        return false;
    const std::string_view view = text.View();
    // The text's terminating zero and one more zero byte.
    return Append(kClipboardText, {reinterpret_cast<const std::uint8_t*>(view.data()), view.size()},
                  2, extent);
}

std::optional<std::span<const std::uint8_t>>
CImageClipboardData::ItemData(std::int32_t n, std::uint32_t type,
                              ClipboardItemExtent& extent) const {
    // A negative number would make GetItem return the closing header, which is no item.
    if (n < 0)
        return std::nullopt;
    const auto h = GetItem(n);
    // GetItem can return the closing header for n too, and its sizes need not fit the block, so it
    // is ruled out before the span is formed.
    if (!h || h->itemType != type || EndsChain(*h))
        return std::nullopt;
    extent = h->extent;
    // The span views the block itself and becomes invalid once the block is freed or grows. The
    // data starts at the header size stored in the item.
    return std::span<const std::uint8_t>(m_block->data() + h->offset + h->headerSize,
                                         h->totalSize - h->headerSize);
}

bool CImageClipboardData::GetEnhMetaFile(std::int32_t n, std::vector<std::uint8_t>& picture,
                                         ClipboardItemExtent& extent) const {
    const auto data = ItemData(n, kClipboardPicture, extent);
    if (!data || data->empty())
        return false;
    try {
        picture.assign(data->begin(), data->end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CImageClipboardData::GetPropertyBlock(std::int32_t n, CPropertyArchive& archive,
                                           ClipboardItemExtent& extent) const {
    const auto data = ItemData(n, kClipboardPropertyBlock, extent);
    return data && archive.AttachCopy(data->data(), data->size());
}

bool CImageClipboardData::GetText(std::int32_t n, CTextTable& table,
                                  ClipboardItemExtent& extent) const {
    const auto data = ItemData(n, kClipboardText, extent);
    if (!data)
        return false;
    // The text ends at its first zero byte, or at the item's end in another program's block.
    const auto* chars = reinterpret_cast<const char*>(data->data());
    // The search is bounded by the item's size, so a text without a zero byte is not read past its
    // end.
    const std::size_t length = strnlen(chars, data->size());
    CSafeString text;
    return text.Assign(std::string_view(chars, length)) && table.FromText(text);
}

} // namespace ostra
