// The BMP file codec.
#include <data-server/files/formats/bmp_file.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>

#include <platform/base/paths.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace ostra {

namespace {

// Reads Windows bitmap files into packed bitmaps and writes them back. Reading first brings either
// header form to one 40-byte header, then settles the image and table sizes against the file's
// length, and only then allocates and copies table and pixels. Writing assembles the complete file
// in memory and stores it in one atomic step. Both pixel loops go in pieces of kChunk bytes,
// report progress per piece and can be stopped between pieces. The caller's bitmap is set only
// after the last byte was read.
constexpr std::uint16_t kBmpType = 0x4D42; // "BM"
constexpr std::int64_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::int64_t kChunk = 8196;

// Offsets count from the start of the file. Behind a core header the table entries have 3 bytes,
// otherwise 4.
struct BmpHeaders {
    BitmapInfoHeader info;
    std::uint32_t pixelOffset = 0;
    std::int64_t tableOffset = 0;
    int tableEntrySize = 4;
};

// The file header and the info header, a core header turned into the 40-byte form.
bool ReadHeaders(InputFile& in, BmpHeaders& headers) {
    std::uint8_t fileHeader[kFileHeaderSize];
    std::uint8_t info[kBitmapInfoHeaderSize] = {};
    if (!in.ReadAt(0, fileHeader, sizeof fileHeader) || ReadU16(fileHeader) != kBmpType)
        return false;
    headers.pixelOffset = ReadU32(fileHeader + 10);
    // The first four bytes give the header's size, which decides how the rest is read.
    if (!in.ReadAt(kFileHeaderSize, info, 4))
        return false;
    const std::uint32_t size = ReadU32(info);
    if (size == kCoreHeaderSize) {
        if (!in.ReadAt(kFileHeaderSize, info, kCoreHeaderSize))
            return false;
        BitmapInfoHeader& h = headers.info;
        h = BitmapInfoHeader{};
        // The core form has unsigned 16-bit sides, so such a file is never top-down.
        h.width = ReadU16(info + 4);
        h.height = ReadU16(info + 6);
        h.planes = ReadU16(info + 8);
        h.bitCount = ReadU16(info + 10);
        h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
        headers.tableOffset = kFileHeaderSize + kCoreHeaderSize;
        headers.tableEntrySize = 3;
        return true;
    }
    // Longer headers are accepted and their first 40 bytes used. The table still starts behind the
    // full length: a 124-byte header puts it at 14 + 124 = 138.
    if (size < kBitmapInfoHeaderSize || !in.ReadAt(kFileHeaderSize, info, sizeof info))
        return false;
    headers.info = DecodeBitmapInfoHeader(info);
    headers.info.size = kBitmapInfoHeaderSize;
    headers.tableOffset = kFileHeaderSize + size;
    return true;
}

std::uint32_t EntriesForDepth(std::uint16_t bits) {
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

} // namespace

std::optional<BitmapInfoHeader> ReadBmpHeader(const std::filesystem::path& file) {
    InputFile in(file);
    BmpHeaders headers;
    if (!in.IsOpen() || !ReadHeaders(in, headers))
        return std::nullopt;
    return headers.info;
}

int ReadBmpFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                CWorkerThread* stopSource) {
    InputFile in(file);
    return ReadBmpFile(out, in, progress, stopSource);
}

int ReadBmpFile(PackedBitmapPtr& out, InputFile& in, CProgressThread* progress,
                CWorkerThread* stopSource) {
    out.reset();
    const CodecProgress job(progress, stopSource);
    BmpHeaders headers;
    if (!in.IsOpen() || !ReadHeaders(in, headers))
        return kCodecFailed;
    BitmapInfoHeader& h = headers.info;
    if (h.width <= 0 || h.width > kMaxBitmapSide || h.height == 0 || h.height > kMaxBitmapSide ||
        h.height < -kMaxBitmapSide)
        return kCodecFailed;
    const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
    const std::int64_t computed = rows * BitmapRowSize(h.bitCount, h.width);
    // A declared size of 0, or a differing one on uncompressed data, gives way to the computed
    // size. For 24 bits, width 5 and 3 rows, a row of 15 bytes is padded to 16, so the image has
    // 48 bytes. Compressed data keeps its declared size.
    const std::int64_t image =
        h.sizeImage == 0 || (h.compression == kBitmapRgb && h.sizeImage != computed)
            ? computed
            : std::int64_t{h.sizeImage};
    // Checked before it is narrowed to the header's 32 bits.
    if (std::int64_t{headers.pixelOffset} + image > in.Size())
        return kCodecFailed;
    h.sizeImage = static_cast<std::uint32_t>(image);
    if (h.clrUsed == 0)
        h.clrUsed = EntriesForDepth(h.bitCount);
    // Widened to 64 bits so that a huge entry count from the file cannot wrap in the product; the
    // length check then refuses it before the bitmap is allocated.
    const std::int64_t entries = h.clrUsed;
    const std::int64_t tableBytes = entries * headers.tableEntrySize;
    if (headers.tableOffset + tableBytes > in.Size())
        return kCodecFailed;

    PackedBitmapPtr bitmap = PackedBitmap::Create(h, h.clrUsed);
    if (!bitmap)
        return kCodecFailed;
    std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    if (headers.tableEntrySize == 4) {
        if (!in.ReadAt(headers.tableOffset, table, static_cast<std::size_t>(tableBytes)))
            return kCodecFailed;
    } else {
        // Each 3-byte entry goes to a 4-byte slot: entry 2 is read at file offset 26 + 6 = 32 and
        // stored at table byte 8.
        for (std::int64_t i = 0; i < entries; ++i)
            if (!in.ReadAt(headers.tableOffset + 3 * i, table + 4 * i, 3))
                return kCodecFailed;
    }

    std::uint8_t* bits = GetBitmapBits(bitmap.get());
    const double pixels = double(h.width) * double(rows);
    for (std::int64_t done = 0; done < image;) {
        const std::int64_t n = std::min(kChunk, image - done);
        if (!in.ReadAt(headers.pixelOffset + done, bits + done, static_cast<std::size_t>(n)))
            return kCodecFailed;
        done += n;
        job.Advance(pixels * double(n) / double(image));
        // The stop is asked for only while data is left, so a completed read is not reported as
        // stopped.
        if (n == kChunk && done < image && job.StopRequested())
            return kCodecStopped;
    }
    out = std::move(bitmap);
    return kCodecDone;
}

int WriteBmpFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                 CProgressThread* progress) {
    const CodecProgress job(progress, progress);
    BitmapInfoHeader h;
    if (!bitmap || !bitmap->ReadHeader(h) || h.width <= 0 || h.height == 0)
        return kCodecFailed;
    const std::int64_t rows = h.height < 0 ? -std::int64_t{h.height} : h.height;
    const std::int64_t image =
        h.sizeImage != 0 ? std::int64_t{h.sizeImage} : rows * BitmapRowSize(h.bitCount, h.width);
    const std::int64_t headerAndTable =
        kBitmapInfoHeaderSize + 4 * std::int64_t{GetBitmapColorCount(bitmap)};
    // Keeps the copies below inside the packed bitmap, and the file's length within its 32-bit
    // header field.
    if (headerAndTable + image > static_cast<std::int64_t>(bitmap->Size()) ||
        kFileHeaderSize + headerAndTable + image > std::int64_t{0xFFFFFFFF})
        return kCodecFailed;

    std::string bytes;
    try {
        // resize fills with zeros, which leaves the four reserved bytes at offset 6 as 0.
        bytes.resize(static_cast<std::size_t>(kFileHeaderSize + headerAndTable + image));
    } catch (const std::bad_alloc&) {
        return kCodecFailed;
    }
    auto* p = reinterpret_cast<std::uint8_t*>(bytes.data());
    WriteU16(p, kBmpType);
    WriteU32(p + 2, static_cast<std::uint32_t>(bytes.size()));
    // With 256 table entries this is 14 + 40 + 1024 = 1078.
    WriteU32(p + 10, static_cast<std::uint32_t>(kFileHeaderSize + headerAndTable));
    std::memcpy(p + kFileHeaderSize, bitmap->Data(), static_cast<std::size_t>(headerAndTable));
    p += kFileHeaderSize + headerAndTable;
    const std::uint8_t* bits = bitmap->Data() + headerAndTable;
    const double pixels = double(h.width) * double(rows);
    for (std::int64_t done = 0; done < image;) {
        const std::int64_t n = std::min(kChunk, image - done);
        std::memcpy(p + done, bits + done, static_cast<std::size_t>(n));
        done += n;
        job.Advance(pixels * double(n) / double(image));
        if (n == kChunk && done < image && job.StopRequested())
            return kCodecStopped;
    }
    return platform::writeFileAtomically(file, bytes).ok() ? kCodecDone : kCodecFailed;
}

} // namespace ostra
