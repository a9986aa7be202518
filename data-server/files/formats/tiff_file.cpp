// Plain TIFF files through libtiff.
#include <data-server/files/formats/tiff_file.h>

#include <data-server/core/file_queries.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>

namespace ostra {

namespace {

// Plain TIFFs from a file or from memory become bottom-up packed bitmaps, and 8-bit or 24-bit
// bitmaps become TIFF files. The public functions install the message handlers first, open a
// handle and pass it to ReadTiff or WriteTiff, which report done, stopped or failed.
// TiffFileReadLayout decides which layouts are accepted, for the pixel readers and for
// ReadTiffInfo alike. A read hands over its bitmap only when the last row is in, and a write
// reaches its target name only when the file is whole. The message sink and libtiff's handlers are
// shared by the whole process.
std::atomic<TiffMessageSink> g_sink{nullptr};

void SendMessage(const char* module, const char* prefix, const char* format, va_list args) {
    // Loaded once, so the sink that was tested is the one called even if another thread replaces
    // it meanwhile.
    const TiffMessageSink sink = g_sink.load();
    if (!sink)
        return;
    // Longer texts are cut to 1023 characters and still terminated.
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    // A string cannot be built from a null pointer, so a missing module name becomes an empty one.
    // A warning ends up as the module, a colon, "Warning, ", the text and a full stop with a line
    // end.
    std::string message = module ? module : "";
    message += ": ";
    message += prefix;
    message += text;
    message += ".\n";
    sink(message);
}

void OnTiffError(const char* module, const char* format, va_list args) {
    SendMessage(module, "", format, args);
}

void OnTiffWarning(const char* module, const char* format, va_list args) {
    SendMessage(module, "Warning, ", format, args);
}

// libtiff keeps its handlers globally, and the first calls may come from several threads at once;
// call_once lets one of them install both while the others wait.
void InstallHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(OnTiffError);
        TIFFSetWarningHandler(OnTiffWarning);
    });
}

struct TiffCloser {
    // Also closes the descriptor or calls the close callback given at opening. A null handle never
    // gets here, as unique_ptr skips its deleter then.
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// --- reading from memory --------------------------------------------------------------------

struct MemorySource {
    // A view, not a copy: the caller's bytes have to outlive the handle that reads them.
    std::span<const std::uint8_t> bytes;
    toff_t position = 0;
};

tmsize_t MemoryRead(thandle_t h, void* buffer, tmsize_t size) {
    auto* m = static_cast<MemorySource*>(h);
    // Seeking may leave the position beyond the end. Testing that first keeps the subtraction
    // below from wrapping. With 10 bytes, position 8 and a request for 4, two are copied and
    // returned.
    if (size <= 0 || m->position >= m->bytes.size())
        return 0;
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(size), m->bytes.size() - m->position);
    std::memcpy(buffer, m->bytes.data() + m->position, n);
    m->position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t MemoryWrite(thandle_t, void*, tmsize_t) {
    return -1;
}

// Offsets are unsigned, so a step back arrives as a huge number and works through wrap-around:
// position 10 and an offset of -4 give 6. Nothing is bounded here; MemoryRead treats a position
// past the end as the end of the file.
toff_t MemorySeek(thandle_t h, toff_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(h);
    const toff_t base = whence == SEEK_CUR ? m->position : whence == SEEK_END ? m->bytes.size() : 0;
    m->position = base + offset;
    return m->position;
}

int MemoryClose(thandle_t) {
    return 0;
}
toff_t MemorySize(thandle_t h) {
    return static_cast<MemorySource*>(h)->bytes.size();
}
// Zero says that no mapping is available, so libtiff goes through MemoryRead.
int MemoryMap(thandle_t, void**, toff_t*) {
    return 0;
}
void MemoryUnmap(thandle_t, void*, toff_t) {}

// --- acceptance -----------------------------------------------------------------------------

struct TiffLayout {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t photometric = 0;
    std::uint16_t samples = 1;
    std::uint16_t bitsPerSample = 1;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    // Counts three samples at most, so it describes the bitmap to be made and not the file: four
    // 8-bit samples give 24.
    int bitsPerPixel = 0;
};

bool TiffFileReadLayout(TIFF* tiff, TiffLayout& t) {
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &t.width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &t.height))
        return false;
    // A file without this tag is taken as min-is-white, and its pixels will be inverted.
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric))
        t.photometric = PHOTOMETRIC_MINISWHITE;
    // The defaulted getter fills in the standard's value for an absent tag, where the plain one
    // would report failure.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &t.bitsPerSample);
    const bool colour = t.photometric == PHOTOMETRIC_RGB || t.photometric == PHOTOMETRIC_SEPARATED;
    switch (t.photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_SEPARATED:
        break;
    default:
        return false;
    }
    if (t.samples != 1 && t.samples != 3 && t.samples != 4)
        return false;
    if (t.bitsPerSample != 1 && t.bitsPerSample != 4 && t.bitsPerSample != 8)
        return false;
    // Several samples per pixel are taken at eight bits only, as the row loops address them as
    // whole bytes.
    if (t.samples > 1 && t.bitsPerSample != 8)
        return false;
    // The planar tag is read for colour images alone; the others keep the contiguous default.
    if (colour && (t.samples < 3 || !TIFFGetField(tiff, TIFFTAG_PLANARCONFIG, &t.planar)))
        return false;
    t.bitsPerPixel = t.bitsPerSample * std::min<int>(t.samples, 3);
    return true;
}

// The width counts samples, so a row of three-sample pixels passes three times its pixel width.
// Flipping them one by one leaves the padding bits alone: three 4-bit samples 01 20 become FE D0,
// with the last nibble still zero.
void InvertRow(std::uint8_t* row, std::uint32_t width, int bits) {
    for (std::uint32_t x = 0; x < width; ++x) {
        switch (bits) {
        case 1:
            row[x / 8] ^= static_cast<std::uint8_t>(0x80 >> (x % 8));
            break;
        case 4:
            row[x / 2] ^= static_cast<std::uint8_t>(x % 2 == 0 ? 0xF0 : 0x0F);
            break;
        default:
            row[x] = static_cast<std::uint8_t>(255 - row[x]);
        }
    }
}

void SetColorTable(TIFF* tiff, PackedBitmap* bitmap, std::uint32_t entries) {
    std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) && red && green && blue) {
        // The whole map has to be looked at before an entry is converted. If every value is below
        // 256 they are 8-bit colours and stay as they are; a single larger one, such as 0xAB00,
        // means 16-bit values and the high byte of each is taken.
        bool small = true;
        for (std::uint32_t i = 0; i < entries; ++i)
            small = small && red[i] < 256 && green[i] < 256 && blue[i] < 256;
        for (std::uint32_t i = 0; i < entries; ++i) {
            table[4 * i] = static_cast<std::uint8_t>(small ? blue[i] : blue[i] >> 8);
            table[4 * i + 1] = static_cast<std::uint8_t>(small ? green[i] : green[i] >> 8);
            table[4 * i + 2] = static_cast<std::uint8_t>(small ? red[i] : red[i] >> 8);
        }
        return;
    }
    // Without a map the entries form a grey ramp: 16 of them step by 17. There are at least two
    // entries, so the divisor is never zero.
    for (std::uint32_t i = 0; i < entries; ++i)
        table[4 * i] = table[4 * i + 1] = table[4 * i + 2] =
            static_cast<std::uint8_t>(i * 255 / (entries - 1));
}

int ReadTiff(PackedBitmapPtr& out, TIFF* tiff, const CodecProgress& job) {
    // Cleared first, so that every failure or stop leaves the caller with null and not an older
    // image.
    out.reset();
    TiffLayout t;
    // A null handle is allowed, which lets callers pass on the result of an open without testing
    // it.
    if (!tiff || !TiffFileReadLayout(tiff, t))
        return kCodecFailed;
    // Comes before the casts to signed and before memory is reserved, as both sizes are whatever
    // the file claims.
    if (t.width == 0 || t.height == 0 || t.width > kMaxBitmapSide || t.height > kMaxBitmapSide)
        return kCodecFailed;
    // One sample of 1, 4 or 8 bits needs 2, 16 or 256 entries; three or four samples need no
    // table.
    const std::uint32_t entries = t.samples == 1 ? 1u << t.bitsPerSample : 0;
    BitmapInfoHeader h;
    h.width = static_cast<std::int32_t>(t.width);
    h.height = static_cast<std::int32_t>(t.height);
    h.bitCount = static_cast<std::uint16_t>(t.bitsPerPixel);
    h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
    PackedBitmapPtr bitmap = PackedBitmap::Create(h, entries);
    if (!bitmap)
        return kCodecFailed;
    if (entries != 0)
        SetColorTable(tiff, bitmap.get(), entries);

    const std::int64_t rowSize = BitmapRowSize(t.bitsPerPixel, t.width);
    const tmsize_t scanline = TIFFScanlineSize(tiff);
    if (scanline <= 0)
        return kCodecFailed;
    // The library fills a whole scanline, which may be longer than the bitmap's row.
    std::vector<std::uint8_t> buffer;
    try {
        buffer.assign(static_cast<std::size_t>(std::max<std::int64_t>(scanline, rowSize)), 0);
    } catch (const std::bad_alloc&) {
        return kCodecFailed;
    }
    std::uint8_t* bits = GetBitmapBits(bitmap.get());
    // Bitmap rows are stored bottom up: in an image of four rows, row 0 of the file goes to stored
    // row 3.
    auto rowAt = [&](std::uint32_t y) { return bits + (t.height - 1 - y) * rowSize; };
    // Images of several samples with a grey or palette photometric stay out of this and are copied
    // without swapping red and blue.
    const bool colour = t.samples > 1 && t.photometric != PHOTOMETRIC_MINISWHITE &&
                        t.photometric != PHOTOMETRIC_MINISBLACK &&
                        t.photometric != PHOTOMETRIC_PALETTE;

    if (colour && t.planar == PLANARCONFIG_SEPARATE) {
        // Plane 0 is red and goes to byte 2 of each pixel, plane 2 is blue and goes to byte 0. A
        // fourth plane is not read.
        for (std::uint16_t plane = 0; plane < 3; ++plane)
            for (std::uint32_t y = 0; y < t.height; ++y) {
                if (TIFFReadScanline(tiff, buffer.data(), y, plane) < 0)
                    return kCodecFailed;
                std::uint8_t* row = rowAt(y);
                for (std::uint32_t x = 0; x < t.width; ++x)
                    row[3 * x + 2 - plane] = buffer[x];
                if (job.StopRequested())
                    return kCodecStopped;
                // Each image row is passed three times here, so each pass reports a third of its
                // width and the total stays close to that of a contiguous image.
                job.StepBy(t.width / 3);
            }
        out = std::move(bitmap);
        return kCodecDone;
    }
    for (std::uint32_t y = 0; y < t.height; ++y) {
        if (TIFFReadScanline(tiff, buffer.data(), y, 0) < 0)
            return kCodecFailed;
        std::uint8_t* row = rowAt(y);
        if (colour) {
            const std::uint8_t* p = buffer.data();
            // The source advances by the file's sample count and the target by three, which drops
            // a fourth sample.
            for (std::uint32_t x = 0; x < t.width; ++x, p += t.samples) {
                row[3 * x] = p[2];
                row[3 * x + 1] = p[1];
                row[3 * x + 2] = p[0];
            }
        } else {
            // The two sizes differ either way: the bitmap's row is padded to four bytes, and a
            // scanline of the file may be longer. The smaller one keeps both buffers within
            // bounds.
            std::memcpy(row, buffer.data(),
                        static_cast<std::size_t>(std::min<std::int64_t>(rowSize, scanline)));
            if (t.photometric == PHOTOMETRIC_MINISWHITE)
                InvertRow(row, t.width * std::min<std::uint32_t>(t.samples, 3), t.bitsPerSample);
        }
        if (job.StopRequested())
            return kCodecStopped;
        job.StepBy(t.width);
    }
    out = std::move(bitmap);
    return kCodecDone;
}

int WriteTiff(TIFF* tiff, const PackedBitmap* bitmap, const BitmapInfoHeader& h, bool lzw,
              const CodecProgress& job) {
    const bool colour = h.bitCount == 24;
    // A table that is an exact grey ramp carries nothing that min-is-black does not say, so the
    // file goes without a colour map.
    const bool grey = !colour && HasGreyRampTable(bitmap);
    const auto rows = static_cast<std::uint32_t>(BitmapRowCount(h));
    std::vector<std::uint16_t> colorMap;
    if (!colour && !grey) {
        // 8-bit samples call for 256 values per colour, however few entries the bitmap has; those
        // beyond its table become a grey ramp.
        colorMap.resize(3 * 256);
        const std::uint32_t entries = std::min<std::uint32_t>(GetBitmapColorCount(bitmap), 256);
        const std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int c = 0; c < 3; ++c) // red, green, blue from the entry's bytes 2, 1, 0
                colorMap[c * 256 + i] =
                    static_cast<std::uint16_t>((i < entries ? table[4 * i + 2 - c] : i) * 257);
    }
    // The chain stops at the first tag libtiff refuses. All of them must be set before the first
    // scanline is written.
    const bool tagsSet =
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0) &&
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(h.width)) &&
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, rows) &&
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, lzw ? COMPRESSION_LZW : COMPRESSION_NONE) &&
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC,
                     colour ? PHOTOMETRIC_RGB
                     : grey ? PHOTOMETRIC_MINISBLACK
                            : PHOTOMETRIC_PALETTE) &&
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows) &&
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, colour ? 3 : 1) &&
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
        (colorMap.empty() || TIFFSetField(tiff, TIFFTAG_COLORMAP, colorMap.data(),
                                          colorMap.data() + 256, colorMap.data() + 512));
    if (!tagsSet)
        return kCodecFailed;
    // The scanline size depends on the width, depth and samples just set, so the strip height is
    // set a second time once it is known. Strips aim at 8192 bytes: 100 colour pixels take 300
    // bytes and give 27 rows. A scanline longer than that would give zero, hence the minimum of
    // one.
    const tmsize_t scanline = TIFFScanlineSize(tiff);
    if (scanline <= 0 ||
        !TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                      std::max<std::uint32_t>(1, static_cast<std::uint32_t>(8192 / scanline))))
        return kCodecFailed;

    const std::int64_t rowSize = BitmapRowSize(h.bitCount, h.width);
    const std::uint8_t* bits = GetBitmapBits(bitmap);
    std::vector<std::uint8_t> line(
        static_cast<std::size_t>(std::max<std::int64_t>(scanline, rowSize)));
    for (std::uint32_t y = 0; y < rows; ++y) {
        // TIFF rows run from the top. A positive height means that the top row is stored last, a
        // negative one that it is stored first.
        const std::uint8_t* src = bits + (h.height > 0 ? rows - 1 - y : y) * rowSize;
        if (colour) {
            for (std::int32_t x = 0; x < h.width; ++x) {
                line[3 * x] = src[3 * x + 2];
                line[3 * x + 1] = src[3 * x + 1];
                line[3 * x + 2] = src[3 * x];
            }
        } else {
            // Only the pixels are copied; the bitmap's row padding has no place in the file.
            std::memcpy(line.data(), src, static_cast<std::size_t>(h.width));
        }
        if (TIFFWriteScanline(tiff, line.data(), y, 0) < 0)
            return kCodecFailed;
        if (job.StopRequested())
            return kCodecStopped;
        job.StepBy(static_cast<std::uint32_t>(h.width));
    }
    // Written here and not left to TIFFClose, which returns nothing, so a failure to store the
    // directory still reaches the caller.
    return TIFFWriteDirectory(tiff) ? kCodecDone : kCodecFailed;
}

// A TIFF of a regular file, opened without blocking on anything else (the handle closes it).
TiffHandle OpenForReading(const std::filesystem::path& file) {
    const int fd = OpenRegularFileForReading(file.c_str());
    if (fd < 0)
        return TiffHandle(nullptr);
    // Read, not mapped: a file cut short while it is read fails the read instead of the process.
    TiffHandle tiff(TIFFFdOpen(fd, file.c_str(), "rm"));
    // A handle that did open owns the descriptor and closes it; after a failed open it is still
    // ours.
    if (!tiff)
        ::close(fd);
    return tiff;
}

} // namespace

// Null silences the messages, as SendMessage returns before formatting anything.
void SetTiffMessageSink(TiffMessageSink sink) {
    g_sink.store(sink);
}

std::optional<BitmapFileInfo> ReadTiffInfo(const std::filesystem::path& file) {
    InstallHandlers();
    TiffHandle tiff = OpenForReading(file);
    TiffLayout t;
    // Only the layout is checked. The limit on the sides is applied in ReadTiff, so a size
    // reported here does not promise that the pixels can be read.
    if (!tiff || !TiffFileReadLayout(tiff.get(), t))
        return std::nullopt;
    return BitmapFileInfo{static_cast<std::int32_t>(t.width), static_cast<std::int32_t>(t.height),
                          t.bitsPerPixel};
}

int ReadTiffFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                 CWorkerThread* stopSource) {
    InstallHandlers();
    TiffHandle tiff = OpenForReading(file);
    // A failed open travels on as a null handle, which ReadTiff answers with failure after
    // clearing the result.
    return ReadTiff(out, tiff.get(), CodecProgress(progress, stopSource));
}

int ReadTiffBytes(PackedBitmapPtr& out, std::span<const std::uint8_t> bytes,
                  CProgressThread* progress, CWorkerThread* stopSource) {
    InstallHandlers();
    // Declared before the handle so that it is destroyed after it: libtiff keeps the pointer and
    // uses it until closing.
    MemorySource source{bytes, 0};
    TiffHandle tiff(TIFFClientOpen("memory", "rm", &source, MemoryRead, MemoryWrite, MemorySeek,
                                   MemoryClose, MemorySize, MemoryMap, MemoryUnmap));
    return ReadTiff(out, tiff.get(), CodecProgress(progress, stopSource));
}

int WriteTiffFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                  CProgressThread* progress, bool lzw) {
    InstallHandlers();
    const auto header = ReadPlainBitmapHeader(bitmap);
    // Refused before a temporary file exists, so nothing has to be removed.
    if (!header || file.empty() || (header->bitCount != 8 && header->bitCount != 24))
        return kCodecFailed;
    const BitmapInfoHeader& h = *header;

    // Written beside the target and renamed over it when whole.
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // The same folder keeps both names on one file system, which rename needs to replace the
    // target in a single step.
    std::string temporary = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    // mkstemp puts the chosen name into the string itself, so the open, rename and unlink below
    // all use the real one.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return kCodecFailed;
    // mkstemp makes the file private; a picture gets the usual permissions, or keeps the ones
    // of the file it replaces.
    struct stat existing;
    ::fchmod(fd, ::stat(file.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0644);
    int result = kCodecFailed;
    {
        // The inner scope closes the handle, and with it the descriptor, before the rename makes
        // the file visible under its final name.
        TiffHandle tiff(TIFFFdOpen(fd, temporary.c_str(), "wl"));
        if (tiff)
            result = WriteTiff(tiff.get(), bitmap, h, lzw, CodecProgress(progress, progress));
        else
            ::close(fd);
    }
    if (result == kCodecDone && ::rename(temporary.c_str(), file.c_str()) != 0)
        result = kCodecFailed;
    // Covers a failed or stopped write and a failed rename alike. An older file at the target is
    // still untouched then.
    if (result != kCodecDone)
        ::unlink(temporary.c_str());
    return result;
}

} // namespace ostra
