// Layout, frame bytes and header reader of the previous generation's image file.
#include <data-server/files/formats/table/kyr6_tiff_file.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/tiff_image_fields.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstring>

namespace ostra {
namespace {

using mavik::wire::loadLittleEndian;
using mavik::wire::storeLittleEndian;

constexpr std::uint16_t kAscii = 2;
constexpr std::uint16_t kRational = 5;
// The reader accepts this tag as a second home of the info block; MakeKyr6Frame writes the block
// under kKyrInfoBlock.
constexpr std::uint16_t kPrivateBlockTag = 39876;
// The TIFF default for rows per strip, meaning that the whole image is one strip. The reader uses
// it when the tag is absent and accepts no other value.
constexpr std::uint32_t kSingleStrip = 0xFFFFFFFFu;
// Byte order mark (2 bytes), the number 42 (2 bytes) and the offset of the first directory (4
// bytes).
constexpr std::uint32_t kHeaderBytes = 8;
// TIFF offsets are 32 bits wide, which bounds the size of the whole file.
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;
// The last field the reader needs is the four-byte voxelZ at offset 40, so a usable block has at
// least 44 bytes.
constexpr std::size_t kBlockMinimum = 44;

// Texts of Make, Model and Software.
constexpr std::uint32_t kMakeText = 123;
constexpr std::uint32_t kModelText = 124;
constexpr std::uint32_t kSoftwareText = 125;

// Types not listed count one byte per item, which is right for ASCII and byte entries.
std::uint32_t ItemSize(std::uint16_t type) {
    switch (type) {
    case TiffType::kShort:
        return 2;
    case TiffType::kLong:
        return 4;
    case kRational:
        return 8;
    default:
        return 1;
    }
}

// A TIFF ASCII count includes the closing zero, hence the extra byte.
std::uint32_t TextBytes(std::uint32_t id) {
    return static_cast<std::uint32_t>(std::strlen(FormatText(id)) + 1);
}

} // namespace

std::array<std::byte, kKyr6BlockSize> Kyr6Block::ToBytes() const {
    // The array starts zeroed, so the gaps between the stored fields are written as zeros.
    // ReadKyr6Header reads the magic number, flags and voxel sizes back from the same offsets; a
    // field moved here has to move there too.
    std::array<std::byte, kKyr6BlockSize> b{};
    storeLittleEndian(b.data(), kKyr6BlockMagic);
    storeLittleEndian(b.data() + 2, std::uint16_t{2});
    storeLittleEndian(b.data() + 4, flags);
    storeLittleEndian(b.data() + 8, samples);
    storeLittleEndian(b.data() + 10, lines);
    storeLittleEndian(b.data() + 24, imageNumber);
    storeLittleEndian(b.data() + 32, voxelX);
    storeLittleEndian(b.data() + 36, voxelY);
    storeLittleEndian(b.data() + 40, voxelZ);
    return b;
}

// Adds one directory entry and moves both positions on. Values of up to four bytes stand in the
// entry itself; larger ones get the current dataOffset instead, and their room is reserved behind
// it. One long stays in the entry, while three shorts (6 bytes) move dataOffset by 6. The bytes
// there are left for the caller to write.
void AddTiffEntry(std::byte* bytes, std::size_t& cursor, std::uint32_t& dataOffset,
                  std::uint16_t type, std::uint16_t tag, std::uint32_t count, std::uint32_t value) {
    const std::uint64_t size = std::uint64_t{count} * ItemSize(type);
    if (size > 4 || type == kRational) {
        value = dataOffset;
        dataOffset += static_cast<std::uint32_t>(size);
    }
    AddIfdEntry(bytes, cursor, type, tag, count, value);
}

std::optional<Kyr6WriteLayout> Kyr6WriteLayout::Of(std::uint32_t width, std::uint32_t rows,
                                                   bool rgb, bool chunky, bool colorMap,
                                                   std::size_t blockSize) {
    // For RGB the bit depth is listed once per sample, in both the chunky and the planar
    // arrangement.
    return Sized(width, rows, rgb, chunky, colorMap, blockSize, rgb);
}

std::optional<Kyr6WriteLayout> Kyr6WriteLayout::OfBitmap(std::uint32_t width, std::uint32_t rows,
                                                         bool chunky, std::size_t blockSize) {
    // Bitmaps are laid out as RGB without a colour map. Here a chunky file gets a single bit
    // depth, and only a planar one gets the list of three.
    return Sized(width, rows, true, chunky, false, blockSize, !chunky);
}

// Works out every position before a byte is written. MakeKyr6Frame relies on these numbers, so an
// entry or value added there has to be counted here as well.
std::optional<Kyr6WriteLayout> Kyr6WriteLayout::Sized(std::uint32_t width, std::uint32_t rows,
                                                      bool rgb, bool chunky, bool colorMap,
                                                      std::size_t blockSize, bool bitsArray) {
    if (width == 0 || rows == 0 || blockSize > kMaxOffset)
        return std::nullopt;
    Kyr6WriteLayout l;
    l.width = width;
    l.rows = rows;
    l.rgb = rgb;
    l.planar = rgb && !chunky;
    l.colorMap = colorMap;
    l.bitsArray = bitsArray;
    l.blockSize = blockSize;
    // Twelve entries are common to all files. RGB adds the planar configuration, and the colour
    // map and the info block add one each when present.
    l.entries = 12 + (rgb ? 1 : 0) + (colorMap ? 1 : 0) + (blockSize != 0 ? 1 : 0);
    // Room for values too large for their entries: 6 bytes are three shorts of bit depth, and 24
    // are two lists of three longs, the strip offsets and the strip byte counts of a planar file.
    std::uint64_t values = TextBytes(kMakeText) + TextBytes(kModelText) + TextBytes(kSoftwareText) +
                           (bitsArray ? 6 : 0) + (l.planar ? 24 : 0) +
                           (colorMap ? KyrFile::kColorMapBytes : 0) + blockSize;
    // Header, entry count, 12 bytes per entry, then the four-byte link to a next directory. With
    // 12 entries the values start at 8 + 2 + 144 + 4 = 158.
    const std::uint64_t dataAt = kHeaderBytes + 2 + 12ULL * l.entries + 4 + values;
    // Rounds up to an even offset, so 201 becomes 202 and 202 stays.
    l.dataAt = static_cast<std::uint32_t>((dataAt + 1) & ~std::uint64_t{1});
    const std::uint64_t pixels = std::uint64_t{width} * rows * (rgb ? 3 : 1);
    // The bytes of one strip: a single plane when planar, all samples when chunky. An RGB image of
    // 100 x 50 has strips of 5000 bytes planar and one of 15000 chunky.
    l.planeBytes = std::uint64_t{width} * rows * (rgb && !l.planar ? 3 : 1);
    // The size the file is made at; it leaves zeros behind the pixels.
    l.fileSize = pixels + 162 + (blockSize != 0 ? blockSize + 12 : 0) + (colorMap ? 1548 : 0) +
                 (rgb ? 24 : 0) + (l.planar ? 24 : 0) + TextBytes(kMakeText) +
                 TextBytes(kModelText) + TextBytes(kSoftwareText);
    // Keeps every offset within 32 bits, so the narrowing casts here and in MakeKyr6Frame lose
    // nothing, and makes sure the pixels end inside the file. For a grey image without map or
    // block, 3 or 4 bytes remain behind them.
    if (l.fileSize > kMaxOffset || l.dataAt + pixels > l.fileSize)
        return std::nullopt;
    return l;
}

// Returns all that stands before the pixels, exactly dataAt bytes, so the first strip can follow
// directly. The layout must come from Of or OfBitmap. Entries are added in rising tag order, as
// TIFF demands; a new one has to go in its place and not at the end.
std::vector<std::byte> MakeKyr6Frame(const Kyr6WriteLayout& l, std::span<const std::uint16_t> map,
                                     std::span<const std::byte> block) {
    // Zero-filled, which supplies the closing zeros of the texts, the padding byte before the
    // pixels and the zero link that marks the only directory as the last.
    std::vector<std::byte> f(l.dataAt);
    f[0] = f[1] = std::byte{'I'};
    storeLittleEndian(f.data() + 2, std::uint16_t{42});
    // The directory begins directly behind the header, at offset 8.
    storeLittleEndian(f.data() + 4, kHeaderBytes);
    storeLittleEndian(f.data() + 8, static_cast<std::uint16_t>(l.entries));
    std::size_t cursor = kHeaderBytes + 2;
    // Values begin behind the directory and its four-byte link, the same sum as in Sized.
    std::uint32_t data = kHeaderBytes + 2 + 12 * l.entries + 4;
    const auto entry = [&](std::uint16_t type, std::uint16_t tag, std::uint32_t count,
                           std::uint32_t value) {
        // Taken before AddTiffEntry moves the position on, so it is the start of the room just
        // reserved. It means something only for entries whose values do not fit in four bytes.
        const std::uint32_t at = data;
        AddTiffEntry(f.data(), cursor, data, type, tag, count, value);
        return at;
    };
    const auto text = [&](std::uint16_t tag, std::uint32_t id) {
        const char* s = FormatText(id);
        const std::uint32_t at = entry(kAscii, tag, TextBytes(id), 0);
        std::memcpy(f.data() + at, s, std::strlen(s));
    };
    const std::uint32_t stripBytes = static_cast<std::uint32_t>(l.planeBytes);
    entry(TiffType::kLong, TiffTag::kNewSubfileType, 1, 0);
    entry(TiffType::kLong, TiffTag::kImageWidth, 1, l.width);
    entry(TiffType::kLong, TiffTag::kImageLength, 1, l.rows);
    if (l.bitsArray) {
        const std::uint32_t at = entry(TiffType::kShort, TiffTag::kBitsPerSample, 3, 0);
        for (int i = 0; i < 3; ++i)
            storeLittleEndian(f.data() + at + 2 * i, std::uint16_t{8});
    } else {
        entry(TiffType::kShort, TiffTag::kBitsPerSample, 1, 8);
    }
    entry(TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
    // Photometric 2 is RGB, 3 indexes a colour map and 1 is grey with zero as black.
    entry(TiffType::kShort, TiffTag::kPhotometric, 1, l.rgb ? 2 : (l.colorMap ? 3 : 1));
    text(271, kMakeText);
    text(272, kModelText);
    if (l.planar) {
        // The planes lie back to back: with dataAt 300 and strips of 5000 bytes the offsets are
        // 300, 5300 and 10300.
        const std::uint32_t at = entry(TiffType::kLong, TiffTag::kStripOffsets, 3, 0);
        for (std::uint32_t p = 0; p < 3; ++p)
            storeLittleEndian(f.data() + at + 4 * p, l.dataAt + p * stripBytes);
    } else {
        entry(TiffType::kLong, TiffTag::kStripOffsets, 1, l.dataAt);
    }
    entry(TiffType::kShort, TiffTag::kSamplesPerPixel, 1, l.rgb ? 3 : 1);
    if (l.planar) {
        const std::uint32_t at = entry(TiffType::kLong, TiffTag::kStripByteCounts, 3, 0);
        for (std::uint32_t p = 0; p < 3; ++p)
            storeLittleEndian(f.data() + at + 4 * p, stripBytes);
    } else {
        entry(TiffType::kLong, TiffTag::kStripByteCounts, 1, stripBytes);
    }
    // Left out for one sample, where the arrangement has no meaning; Sized counts this entry under
    // the same condition.
    if (l.rgb)
        entry(TiffType::kShort, TiffTag::kPlanarConfiguration, 1, l.planar ? 2 : 1);
    text(305, kSoftwareText);
    if (l.colorMap) {
        const std::uint32_t at =
            entry(TiffType::kShort, TiffTag::kColorMap, KyrFile::kColorMapCount, 0);
        // A map that is too short leaves zeros in the remaining places, and surplus values are
        // ignored.
        for (std::size_t i = 0; i < KyrFile::kColorMapCount && i < map.size(); ++i)
            storeLittleEndian(f.data() + at + 2 * i, map[i]);
    }
    if (l.blockSize != 0) {
        const std::uint32_t at = entry(TiffType::kByte, TiffTag::kKyrInfoBlock,
                                       static_cast<std::uint32_t>(l.blockSize), 0);
        // Copies no more than the room reserved: a longer block is cut, a shorter one is followed
        // by zeros.
        std::memcpy(f.data() + at, block.data(), std::min(block.size(), l.blockSize));
    }
    return f;
}

// ReadKyr6Header does not compare the pixel range with the file size, so this is the separate test
// to make before reading pixels. Planes are checked one by one because they may be scattered or
// out of order, and the last one listed need not end last.
bool Kyr6Header::PixelsWithin(std::uint64_t size) const {
    if (kind != Kyr6Kind::kPlanarRgb)
        return firstStrip + PixelBytes() <= size;
    const std::uint64_t plane = std::uint64_t{width} * height;
    return std::all_of(planeStarts.begin(), planeStarts.end(),
                       [&](std::uint64_t start) { return start + plane <= size; });
}

// The header is cleared first and filled step by step, so it may be half filled when the result is
// not kOk and should be used only then. A read that fails gives kUnreadable; a valid TIFF of
// another layout gives kNotThisFormat.
TiffRead ReadKyr6Header(InputFile& file, Kyr6Header& header) {
    header = Kyr6Header{};
    const auto size = static_cast<std::uint64_t>(file.Size());
    TiffImageFields fields;
    // An array of strip offsets must lie inside the file, even one a later entry replaces.
    const TiffRead read =
        ReadTiffImageFields(file, fields, [&](const TiffDirectoryEntry& e, const TiffImageFields&) {
            // A single offset stands in the entry itself and needs no range check. The 4ULL makes
            // the product 64 bits wide, so a huge count cannot wrap round and pass.
            return e.tag != TiffTag::kStripOffsets || e.type != TiffType::kLong || e.count <= 1 ||
                   e.Offset() + 4ULL * e.count <= size;
        });
    if (read != TiffRead::kOk)
        return read;
    header.width = fields.width;
    header.height = fields.height;
    const std::array<std::uint32_t, 3>& bits = fields.bits;
    const std::uint32_t compression = fields.compression;
    const std::uint32_t photometric = fields.photometric;
    const std::uint32_t samples = fields.samples;
    const std::uint32_t planar = fields.planar;
    // MakeKyr6Frame writes no rows-per-strip entry, so its files arrive here with the default.
    const std::uint32_t rowsPerStrip = fields.rowsPerStrip.value_or(kSingleStrip);
    const bool hasStrips = fields.stripOffsets.has_value();
    std::uint32_t stripCount = 0;
    std::array<std::uint64_t, 3> listed{};
    if (const std::optional<TiffDirectoryEntry>& e = fields.stripOffsets) {
        stripCount = e->count;
        if (e->count == 1) {
            header.firstStrip = e->Offset();
        } else {
            // The planes of a planar file need not lie back to back: all three are kept.
            std::array<std::uint8_t, 12> first{};
            // At most three offsets are read whatever the count says, which keeps the read inside
            // the 12-byte buffer.
            const std::size_t kept = std::min<std::size_t>(e->count, 3);
            if (!file.ReadAt(e->Offset(), first.data(), 4 * kept))
                return TiffRead::kUnreadable;
            header.firstStrip = ReadU32(first.data());
            for (std::size_t k = 0; k < kept; ++k)
                listed[k] = ReadU32(&first[4 * k]);
        }
    }
    if (fields.colorMap) {
        header.colorMapCount = fields.colorMap->count;
        header.colorMapOffset = fields.colorMap->Offset();
    }
    std::optional<TiffDirectoryEntry> block;
    // If several entries carry one of the two tags, the last one is used.
    for (const TiffDirectoryEntry& e : fields.entries)
        if (e.tag == TiffTag::kKyrInfoBlock || e.tag == kPrivateBlockTag)
            block = e;
    const bool eightBits = std::all_of(bits.begin(), bits.end(), [](auto b) { return b == 8; });
    if (header.width == 0 || header.height == 0 || !eightBits ||
        compression != static_cast<std::uint32_t>(KyrFile::kUncompressed) || !hasStrips ||
        rowsPerStrip != kSingleStrip)
        return TiffRead::kNotThisFormat;
    // One sample may be grey or indexed, and its planar setting is not looked at. For RGB that
    // setting decides between interleaved samples (1) and separate planes (2).
    if ((photometric == 1 || photometric == 3) && samples == 1)
        header.kind = Kyr6Kind::kOneSample;
    else if (photometric == 2 && samples == 3 && planar == 1)
        header.kind = Kyr6Kind::kChunkyRgb;
    else if (photometric == 2 && samples == 3 && planar == 2)
        header.kind = Kyr6Kind::kPlanarRgb;
    else
        return TiffRead::kNotThisFormat;
    const std::uint64_t plane = std::uint64_t{header.width} * header.height;
    // With fewer than three offsets listed, the planes are taken to follow one another. A 512 x
    // 512 image starting at 1000 gets 1000, 263144 and 525288.
    for (std::size_t k = 0; k < 3; ++k)
        header.planeStarts[k] = stripCount >= 3 ? listed[k] : header.firstStrip + k * plane;

    if (block) {
        // The block's bytes stand in the entry when they fit, else at its offset.
        const std::uint64_t count = block->count * std::uint64_t{ItemSize(block->type)};
        std::array<std::uint8_t, kBlockMinimum> bytes{};
        bool present = false;
        // A block that is too short, or that runs past the end of the file, is passed over and the
        // image is still accepted. Only the first 44 bytes are read, however long the block is.
        if (count >= kBlockMinimum && block->Offset() + count <= size) {
            if (!file.ReadAt(block->Offset(), bytes.data(), bytes.size()))
                return TiffRead::kUnreadable;
            // A wrong magic number is no error either: the image then goes without voxel sizes and
            // flags from the block.
            present = ReadU16(bytes.data()) == kKyr6BlockMagic;
        }
        if (present) {
            const auto f32 = [&](std::size_t at) {
                return static_cast<double>(
                    loadLittleEndian<float>(reinterpret_cast<const std::byte*>(&bytes[at])));
            };
            // The block holds voxel sizes a million times larger than the header does: a stored
            // 0.25 becomes 2.5e-7. ToBytes stores its values unscaled, so a Kyr6Block has to be
            // filled with the larger numbers.
            header.voxelX = f32(32) * 1e-6;
            header.voxelY = f32(36) * 1e-6;
            header.voxelZ = f32(40) * 1e-6;
            // Just these four flags are taken over; other bits set in the file are dropped.
            header.flags = ReadU32(&bytes[4]) & (Kyr6Flag::kAnimation | Kyr6Flag::kTimeSeries |
                                                 Kyr6Flag::kLineScan | Kyr6Flag::kSingleSamples);
        }
    }
    // Beyond what an image container holds nothing is attempted.
    const bool singleSamples = (header.flags & Kyr6Flag::kTimeSeries) != 0 &&
                               (header.flags & Kyr6Flag::kSingleSamples) != 0;
    // Width has its own limit, kMaxStacks, when a time series also has single samples. Both flags
    // are required, and the height limit is the same in either case.
    const auto maxWidth =
        static_cast<std::uint32_t>(singleSamples ? KyrFile::kMaxStacks : KyrFile::kMaxSide);
    if (header.width > maxWidth || header.height > static_cast<std::uint32_t>(KyrFile::kMaxSide))
        return TiffRead::kNotThisFormat;
    return TiffRead::kOk;
}

} // namespace ostra
