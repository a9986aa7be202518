// The GIF file codec.
#include <data-server/files/formats/gif_file.h>

#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/gif_lzw.h>

#include <platform/base/paths.h>

#include <cstring>
#include <string>

namespace ostra {

namespace {

// Reads GIF files into packed bitmaps and writes 8-bit bitmaps as GIF files. Reading sizes one
// bitmap from the screen descriptor, then walks the blocks up to the trailer and draws each image
// into that bitmap, so later images cover earlier ones. Writing reduces 24-bit input to 8 bits,
// builds the whole file in a string and puts it in place in one atomic step. GifRowOrder serves
// both directions and gives the picture row for each row in the data stream. The read calls depend
// on the file position, so the order of the steps must stay.
constexpr char kGif87[] = "GIF87a";
constexpr char kGif89[] = "GIF89a";
// Six signature bytes and seven descriptor bytes; the global colour table or the first block
// follows.
constexpr std::size_t kScreenDescriptorEnd = 13;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;

bool HasGifSignature(const std::uint8_t* bytes) {
    return std::memcmp(bytes, kGif87, 6) == 0 || std::memcmp(bytes, kGif89, 6) == 0;
}

// The descriptor's n means 2 << n colours, and the depth is the smallest of 1, 4 and 8 bits that
// holds them: n = 2 gives 8 colours and 4 bits.
int DepthOfTableSize(int n) {
    return n == 0 ? 1 : n <= 3 ? 4 : 8;
}

struct Screen {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint8_t packed = 0;
};

bool ReadScreen(InputFile& in, Screen& screen) {
    std::uint8_t head[kScreenDescriptorEnd];
    if (!in.ReadAt(0, head, sizeof head) || !HasGifSignature(head))
        return false;
    screen.width = ReadU16(head + 6);
    screen.height = ReadU16(head + 8);
    screen.packed = head[10];
    return true;
}

// Turns red, green, blue into the bitmap's blue, green, red, 0 order. The table must have room for
// 4 bytes per entry.
void ReadTableEntries(const std::uint8_t* rgb, int entries, std::uint8_t* table) {
    for (int i = 0; i < entries; ++i) {
        table[4 * i] = rgb[3 * i + 2];
        table[4 * i + 1] = rgb[3 * i + 1];
        table[4 * i + 2] = rgb[3 * i];
        table[4 * i + 3] = 0;
    }
}

// Changes only the bits of one pixel, so neighbours drawn by an earlier image stay. The leftmost
// pixel has the highest bits: at depth 1, x = 10 is mask 0x20 in byte 1; at depth 4, x = 5 is the
// low half of byte 2.
void PutPixel(std::uint8_t* row, std::int64_t x, int depth, std::uint8_t value) {
    switch (depth) {
    case 1: {
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80 >> (x % 8));
        row[x / 8] =
            static_cast<std::uint8_t>((value & 1) ? row[x / 8] | mask : row[x / 8] & ~mask);
        break;
    }
    case 4: {
        std::uint8_t& b = row[x / 2];
        b = x % 2 == 0 ? static_cast<std::uint8_t>((b & 0x0F) | ((value & 0x0F) << 4))
                       : static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F));
        break;
    }
    default:
        row[x] = value;
    }
}

int ReadGifImage(InputFile& in, PackedBitmap* bitmap, const Screen& screen, int depth,
                 bool hadGlobalTable, const CodecProgress& job) {
    std::uint8_t d[9];
    if (!in.Read(d, sizeof d))
        return kCodecFailed;
    std::int64_t left = ReadU16(d);
    const std::int64_t top = ReadU16(d + 2);
    const std::int64_t width = ReadU16(d + 4);
    const std::int64_t height = ReadU16(d + 6);
    const std::uint8_t packed = d[8];
    if (packed & 0x80) {
        const int entries = 2 << (packed & 7);
        // A table with more colours than the depth holds would be written past the bitmap's own
        // table: at depth 4 there is room for 16.
        if (entries > (1 << depth))
            return kCodecFailed;
        std::uint8_t rgb[3 * 256];
        if (!in.Read(rgb, static_cast<std::size_t>(3 * entries)))
            return kCodecFailed;
        ReadTableEntries(rgb, entries, bitmap->Data() + kBitmapInfoHeaderSize);
    } else if (!hadGlobalTable) {
        return kCodecFailed;
    }
    if (width > kMaxBitmapSide || height > kMaxBitmapSide)
        return kCodecFailed;
    // Left is taken to a whole byte of the bitmap's rows.
    if (depth == 1)
        left &= ~std::int64_t{7};
    else if (depth == 4)
        left &= ~std::int64_t{1};
    // An image that begins outside the screen is refused; one that only reaches over the edge is
    // clipped below.
    if (left >= screen.width || top >= screen.height)
        return kCodecFailed;

    std::vector<std::uint8_t> pixels;
    try {
        pixels.assign(static_cast<std::size_t>(width * height), 0);
    } catch (const std::bad_alloc&) {
        return kCodecFailed;
    }
    const int decoded = DecodeGifLzw(in, pixels, job);
    if (decoded != kCodecDone)
        return decoded;

    const std::vector<std::int32_t> order =
        GifRowOrder(static_cast<std::int32_t>(height), (packed & 0x40) != 0);
    const std::int64_t rowSize = BitmapRowSize(depth, screen.width);
    std::uint8_t* bits = GetBitmapBits(bitmap);
    const std::int64_t visibleWidth = std::min(width, screen.width - left);
    for (std::int64_t i = 0; i < height; ++i) {
        const std::int64_t y = top + order[static_cast<std::size_t>(i)];
        // The loop goes on because interlaced rows do not come in ascending order, and a later one
        // may lie inside.
        if (y >= screen.height)
            continue;
        // The bitmap is stored bottom-up: on a screen of 10 rows, y = 0 goes to stored row 9.
        std::uint8_t* row = bits + (screen.height - 1 - y) * rowSize;
        const std::uint8_t* source = pixels.data() + i * width;
        for (std::int64_t x = 0; x < visibleWidth; ++x)
            PutPixel(row, left + x, depth, source[x]);
    }
    return kCodecDone;
}

void AppendU16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The bitmap's colour table as red, green, blue, black up to 2^bits entries.
void AppendColorTable(std::string& out, const PackedBitmap* bitmap, int bits) {
    const std::uint32_t entries = std::min<std::uint32_t>(GetBitmapColorCount(bitmap), 1u << bits);
    const std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    for (std::uint32_t i = 0; i < (1u << bits); ++i) {
        const bool present = i < entries;
        out.push_back(static_cast<char>(present ? table[4 * i + 2] : 0));
        out.push_back(static_cast<char>(present ? table[4 * i + 1] : 0));
        out.push_back(static_cast<char>(present ? table[4 * i] : 0));
    }
}

int WriteGifImage(std::string& out, const PackedBitmap* bitmap, const BitmapInfoHeader& h,
                  bool globalTable, bool interlace, const CodecProgress& job) {
    const int bits = h.bitCount;
    const std::int32_t rows = h.height < 0 ? -h.height : h.height;
    out.push_back(static_cast<char>(kImageSeparator));
    AppendU16(out, 0);
    AppendU16(out, 0);
    AppendU16(out, static_cast<std::uint32_t>(h.width));
    AppendU16(out, static_cast<std::uint32_t>(rows));
    // An 8-bit image with its own table and interlacing gives 0x80 + 0x40 + 7 = 0xC7; the low
    // three bits state a table of 2 << 7 = 256 colours.
    out.push_back(static_cast<char>((globalTable ? 0 : 0x80) + (interlace ? 0x40 : 0) + bits - 1));
    if (!globalTable)
        AppendColorTable(out, bitmap, bits);
    // GIF allows no LZW code size below 2, even for one-bit pixels.
    const int codeSize = bits == 1 ? 2 : bits;
    out.push_back(static_cast<char>(codeSize));

    GifLzwEncoder encoder(codeSize, out);
    const std::int64_t rowSize = BitmapRowSize(bits, h.width);
    const std::uint8_t* stored = GetBitmapBits(bitmap);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(h.width));
    for (const std::int32_t y : GifRowOrder(rows, interlace)) {
        // Bottom-up rows: the last stored row is the top of the picture.
        const std::int64_t storedRow = h.height > 0 ? rows - 1 - y : y;
        const std::uint8_t* row = stored + storedRow * rowSize;
        for (std::int32_t x = 0; x < h.width; ++x) {
            switch (bits) {
            case 1:
                line[x] = (row[x / 8] >> (7 - x % 8)) & 1;
                break;
            case 4:
                line[x] = (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F;
                break;
            default:
                line[x] = row[x];
            }
        }
        encoder.Add(line);
        if (job.StopRequested())
            return kCodecStopped;
        job.StepBy(static_cast<std::uint32_t>(h.width));
    }
    // Called after the last row, when no more pixels come; a stopped job returns without it, as
    // its output is thrown away.
    encoder.Finish();
    return kCodecDone;
}

} // namespace

// Interlacing sends the rows in four passes. A height of 10 gives 0, 8, then 4, then 2, 6, then 1,
// 3, 5, 7, 9. A height of 0 or less gives an empty list.
std::vector<std::int32_t> GifRowOrder(std::int32_t height, bool interlaced) {
    std::vector<std::int32_t> order;
    order.reserve(static_cast<std::size_t>(std::max(height, 0)));
    if (!interlaced) {
        for (std::int32_t y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    const std::int32_t starts[4] = {0, 4, 2, 1};
    const std::int32_t steps[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (std::int32_t y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

// Reads just the first 13 bytes, so it says nothing about whether the images can be decoded, and
// sides of 0 or beyond the limit are returned as they stand.
std::optional<BitmapFileInfo> ReadGifInfo(const std::filesystem::path& file) {
    InputFile in(file);
    Screen screen;
    if (!in.IsOpen() || !ReadScreen(in, screen))
        return std::nullopt;
    return BitmapFileInfo{screen.width, screen.height, DepthOfTableSize(screen.packed & 7)};
}

int ReadGifFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                CWorkerThread* stopSource) {
    InputFile in(file);
    return ReadGifFile(out, in, progress, stopSource);
}

int ReadGifFile(PackedBitmapPtr& out, InputFile& in, CProgressThread* progress,
                CWorkerThread* stopSource) {
    out.reset();
    const CodecProgress job(progress, stopSource);
    Screen screen;
    if (!in.IsOpen() || !ReadScreen(in, screen))
        return kCodecFailed;
    if (screen.width == 0 || screen.height == 0 || screen.width > kMaxBitmapSide ||
        screen.height > kMaxBitmapSide)
        return kCodecFailed;
    const int n = screen.packed & 7;
    const int depth = DepthOfTableSize(n);
    // The bitmap gets the full table of its depth, not the file's count: n = 2 brings 8 colours
    // for 16 entries, and the other 8 keep the grey ramp.
    const std::uint32_t entries = 1u << depth;
    BitmapInfoHeader h;
    h.width = screen.width;
    h.height = screen.height;
    h.bitCount = static_cast<std::uint16_t>(depth);
    h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
    h.clrUsed = entries;
    PackedBitmapPtr bitmap = PackedBitmap::Create(h, entries);
    if (!bitmap)
        return kCodecFailed;
    FillGreyRampTable(bitmap.get(), entries);
    std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    const bool globalTable = (screen.packed & 0x80) != 0;
    if (globalTable) {
        const int count = 2 << n;
        std::uint8_t rgb[3 * 256];
        if (!in.Read(rgb, static_cast<std::size_t>(3 * count)))
            return kCodecFailed;
        ReadTableEntries(rgb, count, table);
        h.clrImportant = static_cast<std::uint32_t>(count);
        h.sizeImage =
            static_cast<std::uint32_t>(screen.height * BitmapRowSize(depth, screen.width));
        // h is a local copy, so the two changed fields reach the bitmap only through this call.
        bitmap->WriteHeader(h);
    }
    for (;;) {
        std::uint8_t kind = 0;
        // A file that ends before its trailer fails at this read, and out stays null even when
        // images were already drawn.
        if (!in.Read(&kind, 1))
            return kCodecFailed;
        switch (kind) {
        // Zero bytes between blocks are passed over.
        case 0:
            break;
        case kExtension:
            // The extension's label is read and dropped and its content skipped, so delays and
            // transparency have no effect on the result.
            if (!in.Read(&kind, 1) || !SkipGifSubBlocks(in))
                return kCodecFailed;
            break;
        case kImageSeparator: {
            const int result = ReadGifImage(in, bitmap.get(), screen, depth, globalTable, job);
            if (result != kCodecDone)
                return result;
            break;
        }
        case kTrailer:
            out = std::move(bitmap);
            return kCodecDone;
        default:
            return kCodecFailed;
        }
    }
}

int WriteGifFile(const PackedBitmap* bitmap, const std::filesystem::path& file,
                 CProgressThread* progress, bool globalTable, bool interlace) {
    const CodecProgress job(progress, progress);
    auto header = ReadPlainBitmapHeader(bitmap);
    if (!header)
        return kCodecFailed;
    // Lives to the end of the function because bitmap points into it after the reduction.
    PackedBitmapPtr reduced;
    if (header->bitCount == 24) {
        // The quantiser diffuses its errors into the pixels it reads: give it a copy.
        PackedBitmapPtr copy = DuplicateBitmap(bitmap);
        reduced = copy ? ReduceBitmap24To8(copy.get(), false) : nullptr;
        if (!reduced)
            return kCodecFailed;
        bitmap = reduced.get();
        header = ReadPlainBitmapHeader(bitmap);
    }
    if (!header || header->bitCount != 8)
        return kCodecFailed;
    const BitmapInfoHeader& h = *header;
    const std::int64_t rows = BitmapRowCount(h);
    if (h.width > 0xFFFF || rows > 0xFFFF)
        return kCodecFailed;

    std::string out;
    try {
        out += kGif87;
        AppendU16(out, static_cast<std::uint32_t>(h.width));
        AppendU16(out, static_cast<std::uint32_t>(rows));
        // For 8 bits this is 136 + 111 = 247 = 0xF7: global table flag, colour resolution 7 and
        // table size 7. Without the global table 128 comes off, leaving 0x77.
        out.push_back(static_cast<char>(h.bitCount * 17 + 111 - (globalTable ? 0 : 128)));
        out.push_back('\0'); // background colour
        out.push_back('\0'); // aspect ratio
        if (globalTable)
            AppendColorTable(out, bitmap, h.bitCount);
        const int result = WriteGifImage(out, bitmap, h, globalTable, interlace, job);
        // A stop or failure returns before the file is touched.
        if (result != kCodecDone)
            return result;
        out.push_back(static_cast<char>(kTrailer));
    } catch (const std::bad_alloc&) {
        return kCodecFailed;
    }
    return platform::writeFileAtomically(file, out).ok() ? kCodecDone : kCodecFailed;
}

} // namespace ostra
