// JPEG files through libjpeg. The library's error exit jumps back to the call that set it up;
// nothing of C++ (no destructor, no exception) lives between that call and the library.
#include <data-server/files/formats/jpeg_file.h>

#include <data-server/files/formats/input_file.h>

#include <platform/base/paths.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include <jpeglib.h>

namespace ostra {

namespace {

// Converts between packed bitmaps and JPEG data with libjpeg, one scanline at a time. The public
// functions own a Compression or Decompression, hand it to Compress or Decompress and destroy the
// libjpeg object after the return, whatever the result. A libjpeg error runs ThrowJpegError, which
// jumps to the setjmp of the function that called the library; vectors and bitmaps therefore live
// in the outer object, where their destructors still run. The manager must stay the first member,
// because the handler casts its address back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

[[noreturn]] void ThrowJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    std::longjmp(errors->exit, 1);
}

void SayNothing(j_common_ptr) {}
void SayNothingAtLevel(j_common_ptr, int) {}

void InstallErrors(JpegErrors& errors) {
    // jpeg_std_error fills in all the handlers, so the replacements must come after it. Its own
    // error_exit would end the process, and its output_message would print to stderr. With
    // emit_message silenced, damage that libjpeg only warns about does not fail a read.
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = ThrowJpegError;
    errors.manager.output_message = SayNothing;
    errors.manager.emit_message = SayNothingAtLevel;
}

// The whole compression, with every object that a jump back must release kept outside it.
struct Compression {
    // Zeroed, so that jpeg_destroy_compress finds no memory manager and does nothing if creation
    // itself failed.
    jpeg_compress_struct info{};
    JpegErrors errors{};
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    std::vector<JSAMPLE> row;
};

int Compress(Compression& c, const PackedBitmap* bitmap, const BitmapInfoHeader& h, bool grey,
             int quality, const CodecProgress& job) {
    InstallErrors(c.errors);
    c.info.err = &c.errors.manager;
    // Set before the first library call that can fail, creation included. An error later on
    // returns here a second time with a nonzero value.
    if (setjmp(c.errors.exit) != 0)
        return kCodecFailed;
    jpeg_create_compress(&c.info);
    const std::int64_t rows = BitmapRowCount(h);
    c.info.image_width = static_cast<JDIMENSION>(h.width);
    c.info.image_height = static_cast<JDIMENSION>(rows);
    c.info.input_components = grey ? 1 : 3;
    c.info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_mem_dest(&c.info, &c.output, &c.outputSize);
    // Needs the input colour space set above and resets the density, so the density fields are
    // filled in after it.
    jpeg_set_defaults(&c.info);
    jpeg_default_colorspace(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    // 2 means dots per centimetre, hence the division by 100: 3780 pixels per metre are stored as
    // 37.
    c.info.density_unit = 2;
    c.info.X_density = static_cast<UINT16>(h.xPelsPerMeter / 100);
    c.info.Y_density = static_cast<UINT16>(h.yPelsPerMeter / 100);
    jpeg_start_compress(&c.info, TRUE);

    const std::int64_t rowSize = BitmapRowSize(h.bitCount, h.width);
    const std::uint8_t* bits = GetBitmapBits(bitmap);
    const std::uint32_t entries = GetBitmapColorCount(bitmap);
    const std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    for (std::int64_t y = 0; y < rows; ++y) {
        // The top of the picture is the last stored row of a bottom-up bitmap.
        const std::uint8_t* src = bits + (h.height > 0 ? rows - 1 - y : y) * rowSize;
        JSAMPLE* dst = c.row.data();
        if (grey) {
            std::memcpy(dst, src, static_cast<std::size_t>(h.width));
        } else if (h.bitCount == 24) {
            for (std::int32_t x = 0; x < h.width; ++x, src += 3, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        } else {
            // Palette entries are blue, green, red and a fourth byte. An index past the table is
            // written as black, as 200 would be with 16 entries.
            for (std::int32_t x = 0; x < h.width; ++x, dst += 3) {
                const std::uint8_t* e = src[x] < entries ? table + 4 * src[x] : nullptr;
                dst[0] = e ? e[2] : 0;
                dst[1] = e ? e[1] : 0;
                dst[2] = e ? e[0] : 0;
            }
        }
        JSAMPROW rowPointer = c.row.data();
        jpeg_write_scanlines(&c.info, &rowPointer, 1);
        if (job.StopRequested())
            return kCodecStopped;
        job.StepBy(static_cast<std::uint32_t>(h.width));
    }
    jpeg_finish_compress(&c.info);
    return kCodecDone;
}

struct Decompression {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    PackedBitmapPtr bitmap;
    std::vector<JSAMPLE> row;
};

bool IsReadableColorSpace(J_COLOR_SPACE space) {
    return space == JCS_GRAYSCALE || space == JCS_RGB || space == JCS_YCbCr || space == JCS_CMYK ||
           space == JCS_YCCK;
}

int Decompress(Decompression& d, std::span<const std::uint8_t> bytes, const CodecProgress& job) {
    InstallErrors(d.errors);
    d.info.err = &d.errors.manager;
    if (setjmp(d.errors.exit) != 0)
        return kCodecFailed;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&d.info, TRUE);
    // jpeg_read_header has put its default output space here. Any accepted space but grey is then
    // requested as RGB, and a conversion the library lacks ends in the error exit.
    if (!IsReadableColorSpace(d.info.out_color_space))
        return kCodecFailed;
    const bool grey = d.info.out_color_space == JCS_GRAYSCALE;
    if (!grey)
        d.info.out_color_space = JCS_RGB;
    const std::int64_t width = d.info.image_width;
    const std::int64_t height = d.info.image_height;
    // Checked on the header's values, before memory is taken for the pixels.
    if (width == 0 || height == 0 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return kCodecFailed;

    BitmapInfoHeader h;
    h.width = static_cast<std::int32_t>(width);
    h.height = static_cast<std::int32_t>(height);
    h.bitCount = grey ? 8 : 24;
    // A fixed resolution: the density in the file is not carried over.
    h.xPelsPerMeter = h.yPelsPerMeter = kBitmapPixelsPerMetre;
    h.clrUsed = grey ? 256 : 0;
    d.bitmap = PackedBitmap::Create(h, grey ? 256 : 0);
    if (!d.bitmap)
        return kCodecFailed;
    // Grey samples are copied in as palette indices, so the table has to give them their colours.
    if (grey)
        FillGreyRampTable(d.bitmap.get(), 256);
    d.row.resize(static_cast<std::size_t>(width * (grey ? 1 : 3)));
    jpeg_start_decompress(&d.info);
    // The library writes width times output_components samples into the row, which was sized for
    // exactly this count.
    if (d.info.output_components != (grey ? 1 : 3))
        return kCodecFailed;

    const std::int64_t rowSize = BitmapRowSize(h.bitCount, width);
    std::uint8_t* bits = GetBitmapBits(d.bitmap.get());
    for (std::int64_t y = 0; y < height; ++y) {
        JSAMPROW rowPointer = d.row.data();
        if (jpeg_read_scanlines(&d.info, &rowPointer, 1) != 1)
            return kCodecFailed;
        // A positive height means bottom-up storage: of 3 rows, scanline 0 goes to stored row 2.
        // Pixels are stored blue first, hence the swap below.
        std::uint8_t* dst = bits + (height - 1 - y) * rowSize;
        if (grey) {
            std::memcpy(dst, d.row.data(), static_cast<std::size_t>(width));
        } else {
            const JSAMPLE* src = d.row.data();
            for (std::int64_t x = 0; x < width; ++x, src += 3, dst += 3) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
            }
        }
        // The partly filled bitmap stays in d and is freed with it, so the caller gets none.
        if (job.StopRequested())
            return kCodecStopped;
        job.StepBy(static_cast<std::uint32_t>(width));
    }
    jpeg_finish_decompress(&d.info);
    return kCodecDone;
}

// A regular file's bytes; a pipe or a device (which could block or never end) reads nothing.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes) {
    InputFile in(file);
    if (!in.IsOpen())
        return false;
    try {
        bytes.resize(static_cast<std::size_t>(in.Size()));
    } catch (const std::exception&) {
        return false;
    }
    // Fails if the file has become shorter since it was opened; an empty file succeeds with no
    // bytes.
    return in.ReadAt(0, bytes.data(), bytes.size());
}

std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

int WriteJpegFile(const std::filesystem::path& file, const PackedBitmap* bitmap,
                  double qualityFactor, CProgressThread* progress) {
    const auto header = ReadPlainBitmapHeader(bitmap);
    if (!header || (header->bitCount != 8 && header->bitCount != 24) || header->width > 0xFFFF ||
        BitmapRowCount(*header) > 0xFFFF)
        return kCodecFailed;
    const BitmapInfoHeader& h = *header;
    // With a grey ramp the indices already are the brightness and go out as one component. Other
    // 8-bit bitmaps are expanded to RGB through their palette.
    const bool grey = h.bitCount == 8 && HasGreyRampTable(bitmap);

    Compression c;
    int result = kCodecFailed;
    try {
        // Sized here so that a failed allocation throws before any libjpeg object exists.
        c.row.resize(static_cast<std::size_t>(h.width) * (grey ? 1 : 3));
    } catch (const std::bad_alloc&) {
        return kCodecFailed;
    }
    // The factor becomes a percentage, cut rather than rounded: 0.755 gives 75.
    result = Compress(c, bitmap, h, grey, static_cast<int>(qualityFactor * 100.0),
                      CodecProgress(progress, progress));
    jpeg_destroy_compress(&c.info);
    // The file is touched only after a complete compression, so a failed or stopped one leaves an
    // existing file as it was.
    if (result == kCodecDone) {
        const std::string_view bytes(reinterpret_cast<const char*>(c.output), c.outputSize);
        if (!platform::writeFileAtomically(file, bytes).ok())
            result = kCodecFailed;
    }
    std::free(c.output);
    return result;
}

int ReadJpegBytes(PackedBitmapPtr& out, std::span<const std::uint8_t> bytes,
                  CProgressThread* progress, CWorkerThread* stopSource) {
    out.reset();
    if (bytes.empty())
        return kCodecFailed;
    Decompression d;
    const int result = Decompress(d, bytes, CodecProgress(progress, stopSource));
    jpeg_destroy_decompress(&d.info);
    if (result == kCodecDone)
        out = std::move(d.bitmap);
    return result;
}

int ReadJpegFile(PackedBitmapPtr& out, const std::filesystem::path& file, CProgressThread* progress,
                 CWorkerThread* stopSource) {
    out.reset();
    std::string bytes;
    if (!ReadWholeFile(file, bytes))
        return kCodecFailed;
    return ReadJpegBytes(out, AsBytes(bytes), progress, stopSource);
}

std::optional<BitmapFileInfo> ReadJpegInfo(const std::filesystem::path& file) {
    std::string bytes;
    // A cheap test for the start marker and the 0xFF of the next one, before libjpeg is set up.
    if (!ReadWholeFile(file, bytes) || bytes.size() < 11 ||
        std::memcmp(bytes.data(), "\xFF\xD8\xFF", 3) != 0)
        return std::nullopt;
    Decompression d;
    InstallErrors(d.errors);
    d.info.err = &d.errors.manager;
    std::optional<BitmapFileInfo> info;
    // This function calls the library itself, so it needs its own jump target. An error skips the
    // block with info still empty, since info is assigned after the last library call in it.
    if (setjmp(d.errors.exit) == 0) {
        jpeg_create_decompress(&d.info);
        jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                     static_cast<unsigned long>(bytes.size()));
        jpeg_read_header(&d.info, TRUE);
        // kMaxBitmapSide is not applied here, so a size can be reported for a picture that
        // Decompress refuses.
        if (IsReadableColorSpace(d.info.out_color_space))
            info = BitmapFileInfo{static_cast<std::int32_t>(d.info.image_width),
                                  static_cast<std::int32_t>(d.info.image_height),
                                  d.info.out_color_space == JCS_GRAYSCALE ? 8 : 24};
    }
    jpeg_destroy_decompress(&d.info);
    return info;
}

} // namespace ostra
