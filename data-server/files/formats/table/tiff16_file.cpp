// Layout, frame bytes and header reader of the 16-bit TIFF file.
#include <data-server/files/formats/table/tiff16_file.h>
#include <data-server/files/formats/table/tiff_image_fields.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <array>

namespace ostra {
namespace {

using mavik::wire::storeLittleEndian;

// Works out where each part of a 16-bit TIFF stands, builds the bytes around the pixel data, and
// reads such files back. For writing, Tiff16Layout::Of fixes the offsets once and MakeTiff16Frame
// turns them into header and tail, so both must agree on the order of arrays, bits and directory.
// For reading, ReadTiff16Header must return kOk before RowAt or ReadTiff16Rows is used, since
// these index and divide by the header's values without checks of their own. Tiff16ImportShift
// stands apart and works on sample values alone.
constexpr std::uint16_t kTiffMagic = 42;
constexpr std::uint16_t kBits = 16;
constexpr std::uint32_t kStripBudget = 8192;
constexpr std::uint64_t kTiff16MaxOffset = 0xFFFFFFFFu;

constexpr std::uint16_t kPhotometricMinIsBlack = 1;
constexpr std::uint16_t kPhotometricRgb = 2;
constexpr std::uint16_t kPhotometricPalette = 3;
constexpr std::uint16_t kPlanarChunky = 1;
constexpr std::uint16_t kPlanarSeparate = 2;

// The strip index counts within one plane, and strip * rowsPerStrip must stay below rows, or the
// unsigned difference wraps round. With 20 rows in strips of 8, strips 0 and 1 hold 8 rows and
// strip 2 holds 4.
std::uint32_t RowsInStrip(std::uint32_t strip, std::uint32_t rowsPerStrip, std::uint32_t rows) {
    return std::min(rowsPerStrip, rows - strip * rowsPerStrip);
}

} // namespace

std::optional<Tiff16Layout> Tiff16Layout::Of(std::uint32_t width, std::uint32_t rows, bool rgb,
                                             bool chunky) {
    // A zero width would divide by zero below, and zero rows would give the clamp an upper bound
    // under its lower one.
    if (width == 0 || rows == 0)
        return std::nullopt;
    Tiff16Layout l;
    l.width = width;
    l.rows = rows;
    l.rgb = rgb;
    // Chunky means nothing for one channel, so it is cleared here. This must come before
    // StoredPlanes() and rowBytes are worked out from it.
    l.chunky = rgb && chunky;
    // Width 1000 gives 8 rows per strip, width 10000 gives 0 and is raised to 1, and width 100
    // gives 81, cut to the image's rows when there are fewer.
    l.rowsPerStrip = std::clamp<std::uint32_t>(kStripBudget / width, 1, rows);
    l.stripsPerPlane = (rows + l.rowsPerStrip - 1) / l.rowsPerStrip;
    l.strips = l.stripsPerPlane * l.StoredPlanes();
    l.rowBytes = std::uint64_t{width} * 2 * (l.chunky ? 3 : 1);
    l.planeBytes = l.rowBytes * rows;
    l.arraysAt = 8 + l.planeBytes * l.StoredPlanes();
    // A single strip needs no arrays, because its offset and byte count fit in the directory
    // entries themselves. Grey 1000 x 20 has 3 strips and 40000 data bytes, so the arrays start at
    // 40008 and the directory at 40032.
    l.bitsAt = l.arraysAt + (l.strips > 1 ? 8 * std::uint64_t{l.strips} : 0);
    l.directoryAt = l.bitsAt + (rgb ? 6 : 0);
    l.fileSize = l.directoryAt + 2 + KyrFile::kEntryBytes * l.Entries() + 4;
    // The sums are kept in 64 bits up to this test, so that the later casts of offsets to 32 bits
    // lose nothing.
    if (l.fileSize > kTiff16MaxOffset)
        return std::nullopt;
    return l;
}

Tiff16Frame MakeTiff16Frame(const Tiff16Layout& l) {
    Tiff16Frame frame;
    frame.header.resize(8);
    frame.header[0] = frame.header[1] = std::byte{'I'};
    storeLittleEndian(frame.header.data() + 2, kTiffMagic);
    storeLittleEndian(frame.header.data() + 4, static_cast<std::uint32_t>(l.directoryAt));

    // The resize fills the tail with zeros, and the closing next-directory offset relies on that.
    frame.tail.resize(l.fileSize - l.arraysAt);
    std::byte* const tail = frame.tail.data();
    // Turns a file offset into a place in the tail, so the offset must not lie before arraysAt.
    const auto at = [&](std::uint64_t offset) { return tail + (offset - l.arraysAt); };
    const std::uint64_t offsetsAt = l.arraysAt + 4 * std::uint64_t{l.strips};
    if (l.strips > 1) {
        std::uint64_t offset = 8;
        std::uint32_t s = 0;
        for (std::uint32_t p = 0; p < l.StoredPlanes(); ++p)
            for (std::uint32_t strip = 0; strip < l.stripsPerPlane; ++strip, ++s) {
                // The row count restarts with each plane while s runs on through all planes, so
                // every plane's last strip may be short.
                const std::uint64_t bytes = l.rowBytes * RowsInStrip(strip, l.rowsPerStrip, l.rows);
                storeLittleEndian(at(l.arraysAt + 4 * s), static_cast<std::uint32_t>(bytes));
                storeLittleEndian(at(offsetsAt + 4 * s), static_cast<std::uint32_t>(offset));
                offset += bytes;
            }
    }
    if (l.rgb)
        for (int i = 0; i < 3; ++i)
            storeLittleEndian(at(l.bitsAt + 2 * i), kBits);

    std::byte* const directory = at(l.directoryAt);
    storeLittleEndian(directory, static_cast<std::uint16_t>(l.Entries()));
    std::size_t cursor = 2;
    const bool one = l.strips == 1;
    const auto entry = [&](std::uint16_t type, std::uint16_t tag, std::uint32_t count,
                           std::uint64_t value) {
        AddIfdEntry(directory, cursor, type, tag, count, static_cast<std::uint32_t>(value));
    };
    entry(TiffType::kLong, TiffTag::kNewSubfileType, 1, 0);
    entry(TiffType::kLong, TiffTag::kImageWidth, 1, l.width);
    entry(TiffType::kLong, TiffTag::kImageLength, 1, l.rows);
    // Three 16-bit values do not fit in an entry's 4-byte value field, so RGB points to the bits
    // array. One channel keeps its 16 in the entry.
    entry(TiffType::kShort, TiffTag::kBitsPerSample, l.rgb ? 3 : 1, l.rgb ? l.bitsAt : kBits);
    entry(TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
    entry(TiffType::kShort, TiffTag::kPhotometric, 1,
          l.rgb ? kPhotometricRgb : kPhotometricMinIsBlack);
    // One strip means one plane starting right behind the header, so offset 8 and planeBytes are
    // the values themselves. Otherwise both entries point to their arrays.
    entry(TiffType::kLong, TiffTag::kStripOffsets, l.strips, one ? 8 : offsetsAt);
    entry(TiffType::kLong, TiffTag::kRowsPerStrip, 1, l.rowsPerStrip);
    entry(TiffType::kLong, TiffTag::kStripByteCounts, l.strips, one ? l.planeBytes : l.arraysAt);
    entry(TiffType::kShort, TiffTag::kSamplesPerPixel, 1, l.rgb ? 3 : 1);
    // This optional entry is the eleventh that Entries() counts for RGB. An entry added or dropped
    // here must be matched there, because the directory's size comes from that count.
    if (l.rgb)
        entry(TiffType::kShort, TiffTag::kPlanarConfiguration, 1,
              l.chunky ? kPlanarChunky : kPlanarSeparate);
    // The next-directory offset (0) is already in place.
    return frame;
}

// For chunky pixels the channel must be 0. With 3 strips per plane of 8 rows, channel 1 and row 18
// give strip 1 * 3 + 2 = 5 and row 2 within it.
std::uint64_t Tiff16Header::RowAt(std::uint32_t channel, std::uint32_t row) const {
    const std::uint32_t strip = channel * stripsPerPlane + row / rowsPerStrip;
    return stripOffsets[strip] + std::uint64_t{row % rowsPerStrip} * RowBytes();
}

TiffRead ReadTiff16Header(InputFile& file, Tiff16Header& header) {
    // Clearing first lets a caller reuse a header. After a result other than kOk it may be partly
    // filled.
    header = Tiff16Header{};
    const auto size = static_cast<std::uint64_t>(file.Size());
    TiffImageFields fields;
    // Every entry of the bits, the compression and the strips must fit the format.
    const TiffRead read = ReadTiffImageFields(
        file, fields, [](const TiffDirectoryEntry& e, const TiffImageFields& f) {
            switch (e.tag) {
            case TiffTag::kBitsPerSample:
                return std::all_of(f.bits.begin(), f.bits.end(),
                                   [](std::uint32_t b) { return b == kBits; });
            case TiffTag::kCompression:
                return f.compression == static_cast<std::uint32_t>(KyrFile::kUncompressed);
            // Offsets of another type are turned down, because the array is read below as 32-bit
            // numbers.
            case TiffTag::kStripOffsets:
                return e.type == TiffType::kLong && e.count != 0;
            default:
                return true;
            }
        });
    if (read != TiffRead::kOk)
        return read;
    header.width = fields.width;
    header.height = fields.height;
    // A missing rows-per-strip entry becomes 0 and is refused below, which also keeps 0 out of the
    // divisions.
    header.rowsPerStrip = fields.rowsPerStrip.value_or(0);
    header.hasColorMap = fields.colorMap.has_value();
    header.colorMap = fields.colorMap ? fields.colorMap->Offset() : 0;
    const std::uint32_t bits = fields.bits[0];
    const std::uint32_t photometric = fields.photometric;
    const std::uint32_t samples = fields.samples;
    const std::uint32_t planar = fields.planar;
    const std::optional<TiffDirectoryEntry>& offsets = fields.stripOffsets;
    if (header.rowsPerStrip == 0 || !offsets || offsets->count == 0 || header.width == 0 ||
        header.height == 0 || bits != kBits)
        return TiffRead::kNotThisFormat;
    const bool greyOrRgb = photometric == kPhotometricMinIsBlack || photometric == kPhotometricRgb;
    // A palette image passes as one channel of raw sample values; the map itself is not applied
    // here.
    if ((greyOrRgb || photometric == kPhotometricPalette) && samples == 1) {
        header.rgb = false;
    } else if (greyOrRgb && samples == 3 &&
               (planar == kPlanarChunky || planar == kPlanarSeparate)) {
        header.rgb = true;
        header.chunky = planar == kPlanarChunky;
    } else {
        return TiffRead::kNotThisFormat;
    }
    // Beyond what an image container holds nothing below is attempted.
    if (header.width > static_cast<std::uint32_t>(KyrFile::kMaxSide) ||
        header.height > static_cast<std::uint32_t>(KyrFile::kMaxSide))
        return TiffRead::kNotThisFormat;

    // Cutting to the height first keeps the rounding sum from overflowing when a file states a
    // huge value such as 0xFFFFFFFF for a single strip.
    header.rowsPerStrip = std::min(header.rowsPerStrip, header.height);
    header.stripsPerPlane = (header.height + header.rowsPerStrip - 1) / header.rowsPerStrip;
    const std::uint32_t needed = header.stripsPerPlane * (header.rgb && !header.chunky ? 3 : 1);
    if (offsets->count < needed)
        return TiffRead::kNotThisFormat;
    // One offset stands in the entry itself; more stand in an array.
    header.stripOffsets.resize(needed);
    if (offsets->count == 1) {
        header.stripOffsets[0] = offsets->Offset();
    } else {
        // The whole array must fit in the file, including offsets beyond those needed. This also
        // bounds the buffer below by the file's size.
        if (offsets->Offset() + 4ULL * offsets->count > size)
            return TiffRead::kNotThisFormat;
        std::vector<std::uint8_t> array(4 * std::size_t{needed});
        if (!file.ReadAt(offsets->Offset(), array.data(), array.size()))
            return TiffRead::kUnreadable;
        for (std::uint32_t s = 0; s < needed; ++s)
            header.stripOffsets[s] = ReadU32(&array[4 * s]);
    }
    for (std::uint32_t s = 0; s < needed; ++s) {
        const std::uint32_t rows =
            RowsInStrip(s % header.stripsPerPlane, header.rowsPerStrip, header.height);
        // The strip's size comes from its rows and the row length, with the short last strip of
        // each plane counted as such.
        if (header.stripOffsets[s] + header.RowBytes() * rows > size)
            return TiffRead::kNotThisFormat;
    }
    return TiffRead::kOk;
}

// The rows asked for must lie within the image, and out must hold rows * RowBytes() bytes. After a
// failed read, earlier runs are already in out.
bool ReadTiff16Rows(InputFile& file, const Tiff16Header& header, std::uint32_t plane,
                    std::uint32_t firstRow, std::uint32_t rows, std::uint8_t* out) {
    const std::uint64_t rowBytes = header.RowBytes();
    for (std::uint32_t r = 0; r < rows;) {
        const std::uint64_t at = header.RowAt(plane, firstRow + r);
        std::uint32_t run = 1;
        while (r + run < rows && header.RowAt(plane, firstRow + r + run) == at + run * rowBytes)
            ++run;
        if (!file.ReadAt(static_cast<std::int64_t>(at), out + r * rowBytes, run * rowBytes))
            return false;
        r += run;
    }
    return true;
}

// The OR has the same highest bit as the largest sample, which is all the shift needs. An OR of
// 0x3FFF has bit 5 of its high byte set, so the shift is 2 and 16383 becomes 4095. With 0x0100 it
// is -3 and 256 becomes 2048. Anything below 256 gets -4, however dark.
int Tiff16ImportShift(std::uint16_t orOfSamples) {
    const unsigned high = orOfSamples >> 8;
    for (int bit = 7; bit >= 0; --bit)
        if ((high & (1U << bit)) != 0)
            return bit - 3;
    return -4;
}

} // namespace ostra
