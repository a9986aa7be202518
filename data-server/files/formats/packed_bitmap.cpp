// PackedBitmap: the block, its header and the conversions between bit depths.
#include <data-server/files/formats/packed_bitmap.h>

#include <data-server/files/formats/byte_order.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

namespace ostra {

namespace {

constexpr std::size_t kColorEntrySize = 4;

// Header, colour table and rows of a bitmap, every offset checked against the block.
struct BitmapLayout {
    BitmapInfoHeader header;
    std::uint32_t entries = 0;
    std::int64_t rows = 0;    // |height|
    std::int64_t rowSize = 0; // for the header's depth
    std::int64_t bitsOffset = 0;
};

// Fills the layout from the header and checks that the colour table ends inside the block. Rows
// are left unchecked here, because compressed data need not fill rows x rowSize bytes;
// ReadPlainLayout adds that test. On false the layout may be partly filled and must not be used.
bool PackedBitmapReadLayout(const PackedBitmap* bitmap, BitmapLayout& layout) {
    if (!bitmap || !bitmap->ReadHeader(layout.header))
        return false;
    const BitmapInfoHeader& h = layout.header;
    // The smallest 32-bit height has no positive counterpart in 32 bits. Refusing it here lets
    // FlipTopDownBitmap negate the height of any layout that passed.
    if (h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<std::int32_t>::min())
        return false;
    layout.entries = GetBitmapColorCount(bitmap);
    layout.rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
    layout.rowSize = BitmapRowSize(h.bitCount, h.width);
    // An 8-bit header with clrUsed 0 has 256 entries, so its rows start at 40 + 4 x 256 = 1064;
    // with clrUsed 16 they start at 40 + 64 = 104. GetBitmapBits computes the same offset.
    layout.bitsOffset = kBitmapInfoHeaderSize + kColorEntrySize * std::int64_t{layout.entries};
    return layout.bitsOffset <= static_cast<std::int64_t>(bitmap->Size());
}

// An uncompressed bitmap of the given depth (0: any) whose rows all lie inside the block.
bool ReadPlainLayout(const PackedBitmap* bitmap, int bitCount, BitmapLayout& layout) {
    if (!PackedBitmapReadLayout(bitmap, layout))
        return false;
    const BitmapInfoHeader& h = layout.header;
    if (h.size != kBitmapInfoHeaderSize || h.compression != kBitmapRgb)
        return false;
    if (bitCount != 0 && h.bitCount != bitCount)
        return false;
    return layout.bitsOffset + layout.rows * layout.rowSize <=
           static_cast<std::int64_t>(bitmap->Size());
}

std::uint8_t* ColorTable(PackedBitmap* bitmap) {
    return bitmap->Data() + kBitmapInfoHeaderSize;
}
const std::uint8_t* ColorTable(const PackedBitmap* bitmap) {
    return bitmap->Data() + kBitmapInfoHeaderSize;
}

// A new bitmap of the source's size and resolution in another depth, with room for `room`
// colour-table entries of which the source's first ones are copied.
PackedBitmapPtr CreateConverted(const BitmapLayout& source, const PackedBitmap* bitmap,
                                std::uint16_t bitCount, std::uint32_t room,
                                std::uint32_t colorsUsed, std::uint32_t colorsImportant) {
    BitmapInfoHeader h = source.header;
    h.bitCount = bitCount;
    h.compression = kBitmapRgb;
    // Zero makes PackedBitmap::Create compute the image size for the new depth; the source's value
    // would give a block of the wrong length.
    h.sizeImage = 0;
    h.clrUsed = colorsUsed;
    h.clrImportant = colorsImportant;
    PackedBitmapPtr out = PackedBitmap::Create(h, room);
    if (out && room != 0) {
        // Entries beyond the source's table stay zero, that is black, because the block starts
        // zeroed. A 1-bit picture widened to 4 bits copies 2 entries and leaves 14 black.
        const std::uint32_t copied = std::min(room, source.entries);
        std::memcpy(ColorTable(out.get()), ColorTable(bitmap), kColorEntrySize * copied);
    }
    return out;
}

// The 8-bit, 256-colour output of the grey and quantising reductions, table still empty.
PackedBitmapPtr CreatePaletteBitmap8(const BitmapLayout& source, const PackedBitmap* bitmap) {
    BitmapLayout layout = source;
    layout.header.xPelsPerMeter = layout.header.yPelsPerMeter = kBitmapPixelsPerMetre;
    // A 24-bit source may still carry a colour table when its clrUsed is set. Zero entries keep
    // CreateConverted from copying it, so the caller starts from an all-zero table.
    layout.entries = 0;
    return CreateConverted(layout, bitmap, 8, 256, 256, 0);
}

// Reads the palette index of pixel x; the leftmost pixel sits in the highest bits of its byte.
// With 1 bit, x = 10 is byte 1 shifted right by 5; with 4 bits, x = 3 is the low half of byte 1.
int PixelAt(const std::uint8_t* row, std::int64_t x, int bits) {
    switch (bits) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4:
        return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
    default:
        return row[x];
    }
}

// Handles 4 and 8 bits, the two depths Widen and RleDecoder write. With 4 bits two pixels share a
// byte, so the other half is read back and kept.
void SetPixel(std::uint8_t* row, std::int64_t x, int bits, int value) {
    if (bits == 4) {
        std::uint8_t& b = row[x / 2];
        b = x % 2 == 0 ? static_cast<std::uint8_t>((b & 0x0F) | (value << 4))
                       : static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F));
    } else {
        row[x] = static_cast<std::uint8_t>(value);
    }
}

// Copies indices unchanged into wider pixels, so the colours stay right as long as the first table
// entries are the source's. The header declares the full table (clrUsed 16 or 256) and records the
// source's entry count as clrImportant.
PackedBitmapPtr Widen(const PackedBitmap* bitmap, int fromBits, int toBits) {
    BitmapLayout in;
    if (!ReadPlainLayout(bitmap, fromBits, in))
        return nullptr;
    const std::uint32_t room = 1u << toBits;
    PackedBitmapPtr out =
        CreateConverted(in, bitmap, static_cast<std::uint16_t>(toBits), room, room, in.entries);
    if (!out)
        return nullptr;
    const std::int64_t outRowSize = BitmapRowSize(toBits, in.header.width);
    const std::uint8_t* src = GetBitmapBits(bitmap);
    std::uint8_t* dst = GetBitmapBits(out.get());
    for (std::int64_t y = 0; y < in.rows; ++y) {
        const std::uint8_t* srcRow = src + y * in.rowSize;
        std::uint8_t* dstRow = dst + y * outRowSize;
        for (std::int64_t x = 0; x < in.header.width; ++x)
            SetPixel(dstRow, x, toBits, PixelAt(srcRow, x, fromBits));
    }
    return out;
}

// --- RLE -----------------------------------------------------------------------------------

class RleDecoder {
public:
    RleDecoder(const std::uint8_t* data, std::int64_t size, PackedBitmap* out,
               const BitmapLayout& layout, bool rle4)
        : m_data(data), m_size(size), m_bits(GetBitmapBits(out)), m_layout(layout), m_rle4(rle4),
          m_rowSize(BitmapRowSize(rle4 ? 4 : 8, layout.header.width)) {}

    // Reads the stream in byte pairs: a non-zero first byte is a repeat count, a zero one an
    // escape whose meaning is in the second byte. Decoding ends at the end mark, at a truncated
    // code or when fewer than two bytes remain; pixels not reached keep index 0.
    void Run() {
        while (m_pos + 2 <= m_size) {
            const int count = m_data[m_pos];
            const int value = m_data[m_pos + 1];
            m_pos += 2;
            if (count > 0) {
                for (int i = 0; i < count; ++i)
                    Put(m_rle4 ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
                continue;
            }
            switch (value) {
            // End of line. Rows change here and in the offset escape below, not when a run reaches
            // the right edge; an overlong run is cut off instead of flowing into the next row.
            case 0:
                m_x = 0;
                ++m_y;
                break;
            case 1:
                return;
            // Offset escape: the next two bytes move the position right and on by that many rows.
            // Both are unsigned, so the position cannot go back, and the skipped pixels keep index
            // 0.
            case 2:
                if (m_pos + 2 > m_size)
                    return;
                m_x += m_data[m_pos];
                m_y += m_data[m_pos + 1];
                m_pos += 2;
                break;
            default:
                if (!CopyLiteral(value))
                    return;
            }
        }
    }

private:
    // Copies `count` uncoded pixels; Run has taken out the values 0 to 2, so count is 3 to 255.
    // The whole run must be present, otherwise nothing of it is written and decoding stops.
    bool CopyLiteral(int count) {
        // RLE4 packs two pixels in a byte: 5 pixels take 3 bytes, and the padding below then moves
        // the position on by 4.
        const std::int64_t bytes = m_rle4 ? (count + 1) / 2 : count;
        if (m_pos + bytes > m_size)
            return false;
        for (int i = 0; i < count; ++i) {
            const int b = m_data[m_pos + (m_rle4 ? i / 2 : i)];
            Put(m_rle4 ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
        }
        m_pos += bytes + (bytes % 2); // literal runs are padded to 16 bits
        return true;
    }

    // Pixels that would land outside the bitmap are dropped.
    void Put(int value) {
        if (m_x < m_layout.header.width && m_y < m_layout.rows)
            SetPixel(m_bits + m_y * m_rowSize, m_x, m_rle4 ? 4 : 8, value);
        // The column advances even for a dropped pixel, so the position stays in step with the
        // stream and later offsets are counted from the right place.
        ++m_x;
    }

    const std::uint8_t* m_data;
    std::int64_t m_size;
    std::int64_t m_pos = 0;
    std::uint8_t* m_bits;
    // Held by reference: the layout given to the constructor must outlive the decoder.
    const BitmapLayout& m_layout;
    bool m_rle4;
    std::int64_t m_rowSize;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
};

// --- Median cut ------------------------------------------------------------------------------

constexpr int kCellsPerAxis = 32;
constexpr int kCells = kCellsPerAxis * kCellsPerAxis * kCellsPerAxis;
enum Axis { kRed = 0, kGreen = 1, kBlue = 2 };

// Turns a colour cut to 5 bits per channel into its place in the 32 x 32 x 32 table; each argument
// must be 0 to 31. Cell (1, 2, 3) is (1 x 32 + 2) x 32 + 3 = 1091.
int CellIndex(int r, int g, int b) {
    return (r * kCellsPerAxis + g) * kCellsPerAxis + b;
}

// A block of histogram cells with both ends included, so low == high on all axes means a single
// cell. The default covers the whole colour cube.
struct ColorBox {
    std::array<int, 3> low{0, 0, 0};
    std::array<int, 3> high{kCellsPerAxis - 1, kCellsPerAxis - 1, kCellsPerAxis - 1};
};

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// Builds the palette by splitting the colour cube recursively into boxes that hold roughly equal
// numbers of pixels and adding one colour for each box that is not split further. Both the
// histogram and the palette belong to the caller and must outlive the object.
class MedianCut {
public:
    MedianCut(const std::vector<std::uint32_t>& histogram, std::vector<Rgb>& palette)
        : m_histogram(histogram), m_palette(palette) {}

    // `count` must equal the number of pixels in the box, since it steers the split and divides
    // the mean. The budget is the number of colours the box may yield; starting at 256 it reaches
    // 1 after eight halvings, so at most 256 boxes are left. An empty box adds no colour.
    void Cut(const ColorBox& box, int budget, std::uint64_t count) {
        if (count == 0 || m_palette.size() >= 256)
            return;
        if (box.low == box.high) {
            Append({box.low[kRed] * 8, box.low[kGreen] * 8, box.low[kBlue] * 8});
            return;
        }
        if (budget == 1 || count == 1) {
            AppendMean(box, count);
            return;
        }
        // The box has more than one cell here, so its longest axis spans at least two slices and
        // both halves below are non-empty ranges.
        const int axis = SplitAxis(box);
        std::uint64_t running = 0, before = 0;
        int slice = box.low[axis];
        for (; slice <= box.high[axis]; ++slice) {
            before = running;
            running += SliceCount(box, axis, slice);
            // The cut falls after the slice where the running sum reaches half. With slices of 3,
            // 4 and 3 pixels (count 10) the sum is 3, then 7, so the lower half gets two slices
            // and 7 pixels, the upper one slice and 3.
            if (running >= count / 2)
                break;
        }
        ColorBox lower = box, upper = box;
        std::uint64_t lowerCount = running;
        // When half is reached only in the last slice, the upper box would have no slices. The cut
        // moves back by one and the count without that slice is used: slices of 2 and 8 pixels
        // give boxes of 2 and 8.
        if (slice >= box.high[axis]) {
            slice = box.high[axis] - 1;
            lowerCount = before;
        }
        lower.high[axis] = slice;
        upper.low[axis] = slice + 1;
        Cut(lower, budget / 2, lowerCount);
        Cut(upper, budget / 2, count - lowerCount);
    }

private:
    // Picks the longest side. On a tie red goes before green and green before blue.
    static int SplitAxis(const ColorBox& box) {
        const int r = box.high[kRed] - box.low[kRed];
        const int g = box.high[kGreen] - box.low[kGreen];
        const int b = box.high[kBlue] - box.low[kBlue];
        if (b > r && b > g)
            return kBlue;
        return g > r ? kGreen : kRed;
    }

    template <class F>
    void ForEachCell(const ColorBox& box, F f) const {
        for (int r = box.low[kRed]; r <= box.high[kRed]; ++r)
            for (int g = box.low[kGreen]; g <= box.high[kGreen]; ++g)
                for (int b = box.low[kBlue]; b <= box.high[kBlue]; ++b)
                    f(r, g, b, m_histogram[CellIndex(r, g, b)]);
    }

    std::uint64_t SliceCount(const ColorBox& box, int axis, int slice) const {
        ColorBox s = box;
        s.low[axis] = s.high[axis] = slice;
        std::uint64_t sum = 0;
        ForEachCell(s, [&](int, int, int, std::uint32_t n) { sum += n; });
        return sum;
    }

    // Adds the pixel-weighted mean cell, scaled back to 0 to 255 by 8. The division comes first
    // and truncates: one pixel in cell 3 and three in cell 4 give 15 / 4 = 3, hence 24. `count`
    // must not be zero.
    void AppendMean(const ColorBox& box, std::uint64_t count) {
        std::uint64_t r = 0, g = 0, b = 0;
        ForEachCell(box, [&](int cr, int cg, int cb, std::uint32_t n) {
            r += std::uint64_t(cr) * n;
            g += std::uint64_t(cg) * n;
            b += std::uint64_t(cb) * n;
        });
        Append({static_cast<int>(r / count) * 8, static_cast<int>(g / count) * 8,
                static_cast<int>(b / count) * 8});
    }

    void Append(Rgb c) {
        if (m_palette.size() < 256)
            m_palette.push_back(c);
    }

    const std::vector<std::uint32_t>& m_histogram;
    std::vector<Rgb>& m_palette;
};

// Works on the int before narrowing: 250 + 20 gives 255, where a plain cast would wrap to 14.
std::uint8_t Clamp255(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

} // namespace

// Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// units, so 16 bytes of which the last is padding.
std::int64_t BitmapRowSize(std::int64_t bitsPerPixel, std::int64_t width) {
    return ((bitsPerPixel * width + 31) / 32) * 4;
}

// Reads 40 bytes from p without a length check; ReadHeader tests the block's size first.
BitmapInfoHeader DecodeBitmapInfoHeader(const std::uint8_t* p) {
    BitmapInfoHeader h;
    h.size = ReadU32(p);
    h.width = ReadI32(p + 4);
    h.height = ReadI32(p + 8);
    h.planes = ReadU16(p + 12);
    h.bitCount = ReadU16(p + 14);
    h.compression = ReadU32(p + 16);
    h.sizeImage = ReadU32(p + 20);
    h.xPelsPerMeter = ReadI32(p + 24);
    h.yPelsPerMeter = ReadI32(p + 28);
    h.clrUsed = ReadU32(p + 32);
    h.clrImportant = ReadU32(p + 36);
    return h;
}

void EncodeBitmapInfoHeader(const BitmapInfoHeader& h, std::uint8_t* p) {
    WriteU32(p, h.size);
    // Negative values go out as their 32-bit two's complement pattern, so a top-down height of -1
    // is stored as 0xFFFFFFFF and read back as -1.
    WriteU32(p + 4, static_cast<std::uint32_t>(h.width));
    WriteU32(p + 8, static_cast<std::uint32_t>(h.height));
    WriteU16(p + 12, h.planes);
    WriteU16(p + 14, h.bitCount);
    WriteU32(p + 16, h.compression);
    WriteU32(p + 20, h.sizeImage);
    WriteU32(p + 24, static_cast<std::uint32_t>(h.xPelsPerMeter));
    WriteU32(p + 28, static_cast<std::uint32_t>(h.yPelsPerMeter));
    WriteU32(p + 32, h.clrUsed);
    WriteU32(p + 36, h.clrImportant);
}

std::unique_ptr<PackedBitmap> PackedBitmap::Allocate(std::size_t size) {
    std::unique_ptr<PackedBitmap> bitmap(new (std::nothrow) PackedBitmap);
    if (!bitmap)
        return nullptr;
    // A failed vector allocation becomes a null result, as with the nothrow new above, so callers
    // test one thing.
    try {
        bitmap->m_bytes.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return bitmap;
}

std::unique_ptr<PackedBitmap> PackedBitmap::Create(const BitmapInfoHeader& header,
                                                   std::uint32_t entries) {
    if (header.width < 0 || header.height == std::numeric_limits<std::int32_t>::min())
        return nullptr;
    const std::int64_t rows = header.height < 0 ? -std::int64_t{header.height} : header.height;
    const std::int64_t computed = rows * BitmapRowSize(header.bitCount, header.width);
    // A non-zero sizeImage is taken as given. The conversions in this file pass 0, so that their
    // blocks are sized from the rows.
    const std::int64_t image = header.sizeImage != 0 ? header.sizeImage : computed;
    if (image > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    const std::int64_t total =
        kBitmapInfoHeaderSize + kColorEntrySize * std::int64_t{entries} + image;
    auto bitmap = Allocate(static_cast<std::size_t>(total));
    if (!bitmap)
        return nullptr;
    BitmapInfoHeader h = header;
    // The size actually used goes into the stored header, so a bitmap created with sizeImage 0
    // still reports its image size afterwards.
    h.sizeImage = static_cast<std::uint32_t>(image);
    bitmap->WriteHeader(h);
    return bitmap;
}

bool PackedBitmap::ReadHeader(BitmapInfoHeader& header) const {
    if (m_bytes.size() < kBitmapInfoHeaderSize)
        return false;
    header = DecodeBitmapInfoHeader(m_bytes.data());
    return true;
}

void PackedBitmap::WriteHeader(const BitmapInfoHeader& header) {
    if (m_bytes.size() >= kBitmapInfoHeaderSize)
        EncodeBitmapInfoHeader(header, m_bytes.data());
}

std::uint32_t GetBitmapColorCount(const PackedBitmap* bitmap) {
    BitmapInfoHeader h;
    if (!bitmap || !bitmap->ReadHeader(h))
        return 0;
    // A stated count wins at every depth, so a 24-bit bitmap can have a table too, and its rows
    // then start after it.
    if (h.clrUsed != 0)
        return h.clrUsed;
    switch (h.bitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::uint8_t* GetBitmapBits(PackedBitmap* bitmap) {
    return const_cast<std::uint8_t*>(GetBitmapBits(static_cast<const PackedBitmap*>(bitmap)));
}

const std::uint8_t* GetBitmapBits(const PackedBitmap* bitmap) {
    BitmapInfoHeader h;
    if (!bitmap || !bitmap->ReadHeader(h))
        return nullptr;
    const std::int64_t offset =
        kBitmapInfoHeaderSize + kColorEntrySize * std::int64_t{GetBitmapColorCount(bitmap)};
    if (offset > static_cast<std::int64_t>(bitmap->Size()))
        return nullptr;
    return bitmap->Data() + offset;
}

std::optional<BitmapInfoHeader> ReadPlainBitmapHeader(const PackedBitmap* bitmap) {
    BitmapLayout layout;
    if (!ReadPlainLayout(bitmap, 0, layout))
        return std::nullopt;
    return layout.header;
}

bool HasGreyRampTable(const PackedBitmap* bitmap) {
    const std::uint32_t entries = GetBitmapColorCount(bitmap);
    if (kBitmapInfoHeaderSize + kColorEntrySize * std::uint64_t{entries} > bitmap->Size())
        return false;
    // Compares blue, green and red and ignores the fourth byte. A byte cannot equal an index above
    // 255, so a table of more than 256 entries gives false.
    const std::uint8_t* entry = ColorTable(bitmap);
    for (std::uint32_t i = 0; i < entries; ++i, entry += kColorEntrySize)
        if (entry[0] != i || entry[1] != i || entry[2] != i)
            return false;
    return true;
}

void FillGreyRampTable(PackedBitmap* bitmap, std::uint32_t entries) {
    std::uint8_t* entry = ColorTable(bitmap);
    for (std::uint32_t i = 0; i < entries; ++i, entry += kColorEntrySize)
        entry[0] = entry[1] = entry[2] = static_cast<std::uint8_t>(i);
}

PackedBitmapPtr DuplicateBitmap(const PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!PackedBitmapReadLayout(bitmap, in))
        return nullptr;
    // Compressed data can be copied as well, since its length comes from sizeImage. Bytes of the
    // block after the image are left out of the copy.
    const std::int64_t image =
        in.header.sizeImage != 0 ? in.header.sizeImage : in.rows * in.rowSize;
    const std::int64_t total = in.bitsOffset + image;
    if (total > static_cast<std::int64_t>(bitmap->Size()))
        return nullptr;
    PackedBitmapPtr out = PackedBitmap::Allocate(static_cast<std::size_t>(total));
    if (out)
        std::memcpy(out->Data(), bitmap->Data(), static_cast<std::size_t>(total));
    return out;
}

PackedBitmapPtr DecompressRleBitmap(const PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!PackedBitmapReadLayout(bitmap, in))
        return nullptr;
    const BitmapInfoHeader& h = in.header;
    const bool rle4 = h.compression == kBitmapRle4;
    // sizeImage is the length of the compressed stream here and cannot be computed from the
    // dimensions, so 0 is refused.
    if (h.size != kBitmapInfoHeaderSize || h.compression == kBitmapRgb || h.sizeImage == 0)
        return nullptr;
    if (h.compression != kBitmapRle8 && !rle4)
        return nullptr;
    if (h.bitCount != (rle4 ? 4 : 8)) // RLE8 codes 8-bit pixels, RLE4 4-bit ones
        return nullptr;
    // A short stream may claim a huge picture, so the block's size does not limit the output. The
    // side limit does: at 8 bits it means at most 8192 x 8192 bytes, 64 MiB, of pixels.
    if (h.width > kMaxBitmapSide || in.rows > kMaxBitmapSide)
        return nullptr;
    if (in.bitsOffset + std::int64_t{h.sizeImage} > static_cast<std::int64_t>(bitmap->Size()))
        return nullptr;
    BitmapInfoHeader outHeader = h;
    outHeader.bitCount = rle4 ? 4 : 8;
    outHeader.compression = kBitmapRgb;
    outHeader.sizeImage = 0;
    // States the table size outright, so GetBitmapBits on the output skips exactly the entries
    // allocated and copied here.
    outHeader.clrUsed = in.entries;
    PackedBitmapPtr out = PackedBitmap::Create(outHeader, in.entries);
    if (!out)
        return nullptr;
    std::memcpy(ColorTable(out.get()), ColorTable(bitmap), kColorEntrySize * in.entries);
    RleDecoder decoder(GetBitmapBits(bitmap), h.sizeImage, out.get(), in, rle4);
    decoder.Run();
    return out;
}

// Reverses the row order and the sign of the height together, so the picture looks the same. It
// works in either direction; a source whose sizeImage is 0 is refused.
PackedBitmapPtr FlipTopDownBitmap(const PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!ReadPlainLayout(bitmap, 0, in) || in.header.sizeImage == 0)
        return nullptr;
    BitmapInfoHeader h = in.header;
    h.height = -h.height;
    h.sizeImage = 0;
    PackedBitmapPtr out = PackedBitmap::Create(h, in.entries);
    if (!out)
        return nullptr;
    std::memcpy(ColorTable(out.get()), ColorTable(bitmap), kColorEntrySize * in.entries);
    const std::uint8_t* src = GetBitmapBits(bitmap);
    std::uint8_t* dst = GetBitmapBits(out.get());
    for (std::int64_t y = 0; y < in.rows; ++y)
        std::memcpy(dst + y * in.rowSize, src + (in.rows - 1 - y) * in.rowSize,
                    static_cast<std::size_t>(in.rowSize));
    return out;
}

PackedBitmapPtr WidenBitmap1To4(const PackedBitmap* bitmap) {
    return Widen(bitmap, 1, 4);
}

PackedBitmapPtr WidenBitmap4To8(const PackedBitmap* bitmap) {
    return Widen(bitmap, 4, 8);
}

// Goes through a 4-bit copy that is freed on return. That copy has a 16-entry table, so the result
// names 16 important colours, not 2.
PackedBitmapPtr WidenBitmap1To8(const PackedBitmap* bitmap) {
    PackedBitmapPtr four = WidenBitmap1To4(bitmap);
    return four ? WidenBitmap4To8(four.get()) : nullptr;
}

PackedBitmapPtr NarrowBitmap32To24(const PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!ReadPlainLayout(bitmap, 32, in))
        return nullptr;
    // With no table room and clrUsed 0, a table carried by the 32-bit source is dropped and the
    // rows follow the header directly.
    PackedBitmapPtr out = CreateConverted(in, bitmap, 24, 0, 0, 0);
    if (!out)
        return nullptr;
    const std::int64_t outRowSize = BitmapRowSize(24, in.header.width);
    const std::uint8_t* src = GetBitmapBits(bitmap);
    std::uint8_t* dst = GetBitmapBits(out.get());
    for (std::int64_t y = 0; y < in.rows; ++y)
        for (std::int64_t x = 0; x < in.header.width; ++x)
            std::memcpy(dst + y * outRowSize + 3 * x, src + y * in.rowSize + 4 * x, 3);
    return out;
}

PackedBitmapPtr ReduceBitmap24To8(PackedBitmap* bitmap, bool grey) {
    BitmapLayout in;
    // MakeGrayBitmap8 accepts other depths as well, so the 24-bit rule has to be enforced here.
    if (!ReadPlainLayout(bitmap, 24, in))
        return nullptr;
    return grey ? MakeGrayBitmap8(bitmap) : QuantizeBitmap24To8(bitmap);
}

PackedBitmapPtr MakeGrayBitmap8(const PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!ReadPlainLayout(bitmap, 0, in))
        return nullptr;
    // For a palette bitmap it is enough to turn the table grey: depth and pixel indices stay as
    // they were, and the table is not necessarily a ramp afterwards. Without a table there is
    // nothing to convert, so null is returned.
    if (in.header.bitCount != 24) {
        if (in.entries == 0)
            return nullptr;
        PackedBitmapPtr out = DuplicateBitmap(bitmap);
        if (!out)
            return nullptr;
        BitmapInfoHeader h = in.header;
        h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
        out->WriteHeader(h);
        std::uint8_t* entry = ColorTable(out.get());
        for (std::uint32_t i = 0; i < in.entries; ++i, entry += kColorEntrySize)
            entry[0] = entry[1] = entry[2] = GreyValue(entry[2], entry[1], entry[0]);
        return out;
    }
    PackedBitmapPtr out = CreatePaletteBitmap8(in, bitmap);
    if (!out)
        return nullptr;
    FillGreyRampTable(out.get(), 256);
    const std::int64_t outRowSize = BitmapRowSize(8, in.header.width);
    const std::uint8_t* src = GetBitmapBits(bitmap);
    std::uint8_t* dst = GetBitmapBits(out.get());
    for (std::int64_t y = 0; y < in.rows; ++y) {
        const std::uint8_t* s = src + y * in.rowSize;
        // Pixels are stored blue, green, red, hence the reversed arguments. Red 200, green 100,
        // blue 50 give (15100 + 15400 + 1400) >> 8 = 124, which is also the index, since entry 124
        // of the ramp is that grey.
        for (std::int64_t x = 0; x < in.header.width; ++x, s += 3)
            dst[y * outRowSize + x] = GreyValue(s[2], s[1], s[0]);
    }
    return out;
}

// Counts colours, cuts the palette, maps every cell to its nearest palette entry, then writes
// indices while spreading the error. The order matters: the histogram must be taken before
// diffusion alters the source pixels.
PackedBitmapPtr QuantizeBitmap24To8(PackedBitmap* bitmap) {
    BitmapLayout in;
    if (!ReadPlainLayout(bitmap, 24, in))
        return nullptr;
    const std::int64_t width = in.header.width;
    std::uint8_t* src = GetBitmapBits(bitmap);

    // One block serves first as the histogram, then as the cell-to-palette table.
    std::vector<std::uint32_t> cells;
    std::vector<Rgb> palette;
    try {
        cells.assign(kCells, 0);
        // Reserving all 256 places here keeps allocation inside the try block; neither the
        // additions in MedianCut nor the resize below needs more memory.
        palette.reserve(256);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::uint64_t total = 0;
    for (std::int64_t y = 0; y < in.rows; ++y) {
        const std::uint8_t* p = src + y * in.rowSize;
        for (std::int64_t x = 0; x < width; ++x, p += 3, ++total)
            ++cells[CellIndex(p[2] >> 3, p[1] >> 3, p[0] >> 3)];
    }
    MedianCut(cells, palette).Cut(ColorBox{}, 256, total);
    // Pictures with few colours yield fewer entries; the rest become black. These take part in the
    // nearest-colour search like the others.
    palette.resize(256);

    for (int r = 0; r < kCellsPerAxis; ++r)
        for (int g = 0; g < kCellsPerAxis; ++g)
            for (int b = 0; b < kCellsPerAxis; ++b) {
                int best = 0;
                int bestDistance = std::numeric_limits<int>::max();
                for (int i = 0; i < 256; ++i) {
                    const int dr = r * 8 - palette[i].r, dg = g * 8 - palette[i].g,
                              db = b * 8 - palette[i].b;
                    const int d = dr * dr + dg * dg + db * db;
                    // The strict comparison keeps the lowest index among equal distances, so the
                    // repeated black entries at the end lose to the first of them.
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = i;
                    }
                }
                // Overwrites the histogram, which is no longer needed because the palette is
                // complete. From here on a cell holds a palette index from 0 to 255.
                cells[CellIndex(r, g, b)] = static_cast<std::uint32_t>(best);
            }

    // Created before any error is spread, so a failed allocation leaves the source's pixels
    // unchanged.
    PackedBitmapPtr out = CreatePaletteBitmap8(in, bitmap);
    if (!out)
        return nullptr;
    std::uint8_t* entry = ColorTable(out.get());
    for (const Rgb& c : palette) {
        entry[0] = static_cast<std::uint8_t>(c.b);
        entry[1] = static_cast<std::uint8_t>(c.g);
        entry[2] = static_cast<std::uint8_t>(c.r);
        entry += kColorEntrySize;
    }

    const std::int64_t outRowSize = BitmapRowSize(8, width);
    std::uint8_t* dst = GetBitmapBits(out.get());
    // Adds a share of the error to a neighbour's three bytes in the source. Integer division drops
    // the remainder: an error of 7 passes on 2 at 3/8 and 1 at 1/4.
    auto spread = [](std::uint8_t* pixel, const int error[3], int numerator, int denominator) {
        for (int c = 0; c < 3; ++c)
            pixel[c] = Clamp255(pixel[c] + error[c] * numerator / denominator);
    };
    for (std::int64_t y = 0; y < in.rows; ++y) {
        std::uint8_t* row = src + y * in.rowSize;
        // The next row in memory, which in a bottom-up bitmap is the one above in the picture. The
        // last row has none, and its downward shares are dropped.
        std::uint8_t* below = y + 1 < in.rows ? row + in.rowSize : nullptr;
        for (std::int64_t x = 0; x < width; ++x) {
            std::uint8_t* p = row + 3 * x;
            // Looks the pixel up as it stands now, with the errors already added from its left
            // neighbour and the previous row. This is why the loops must run in this order.
            const std::uint32_t index = cells[CellIndex(p[2] >> 3, p[1] >> 3, p[0] >> 3)];
            dst[y * outRowSize + x] = static_cast<std::uint8_t>(index);
            const Rgb& c = palette[index];
            const int error[3] = {p[0] - c.b, p[1] - c.g, p[2] - c.r};
            const bool hasRight = x + 1 < width;
            if (hasRight)
                spread(p + 3, error, 3, 8);
            if (below) {
                spread(below + 3 * x, error, 3, 8);
                if (hasRight)
                    spread(below + 3 * x + 3, error, 1, 4);
            }
        }
    }
    return out;
}

} // namespace ostra
