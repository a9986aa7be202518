// Import of picture files (single or numbered series) into an image container, previews and
// descriptions, through the entry's codec.
#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/packed_bitmap_image.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

namespace ostra {
namespace {

// Channels of a file of the given depth: 1 for palette files, 3 for colour files; 0 refused.
std::uint32_t ChannelsOfDepth(std::int32_t bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
        return 1;
    case 16:
    case 24:
    case 32:
        return 3;
    default:
        return 0;
    }
}

// An uncompressed 8-bit or 24-bit bitmap made of what a codec read; null when the depth or
// compression cannot be converted.
PackedBitmapPtr Normalised(PackedBitmapPtr bitmap, bool turnUpright) {
    // The header is read again after each step that may replace the bitmap, because the later
    // tests must see the new depth, compression and height.
    BitmapInfoHeader header;
    if (!bitmap || !bitmap->ReadHeader(header))
        return nullptr;
    // Run-length data has to be unpacked first: the steps below work on rows of fixed size.
    if (header.compression == kBitmapRle8 || header.compression == kBitmapRle4)
        bitmap = DecompressRleBitmap(bitmap.get());
    else if (header.compression != kBitmapRgb)
        return nullptr;
    if (!bitmap || !bitmap->ReadHeader(header))
        return nullptr;
    // Only the import asks for this. The preview passes false and leaves the row order to
    // StoredRow, which handles both directions and so saves a copy.
    if (turnUpright && header.height < 0) {
        bitmap = FlipTopDownBitmap(bitmap.get());
        if (!bitmap || !bitmap->ReadHeader(header))
            return nullptr;
    }
    // Palette depths end as 8 bits and 32-bit colour as 24, so the callers need to handle just two
    // layouts. A bitmap of another depth, 16 bits included, gives null.
    switch (header.bitCount) {
    case 1:
        bitmap = WidenBitmap1To8(bitmap.get());
        break;
    case 4:
        bitmap = WidenBitmap4To8(bitmap.get());
        break;
    case 8:
    case 24:
        break;
    case 32:
        bitmap = NarrowBitmap32To24(bitmap.get());
        break;
    default:
        return nullptr;
    }
    // A final check of the result, so that a conversion that failed or left an unexpected layout
    // also comes out as null.
    if (!bitmap || !ReadPlainBitmapHeader(bitmap.get()))
        return nullptr;
    return bitmap;
}

// The stored row that shows image row `top` (counted from the top).
std::int64_t StoredRow(const BitmapInfoHeader& header, std::int64_t top) {
    // A positive height means that the bottom row is stored first: with 100 rows, image row 0 is
    // stored row 99. A negative height means top row first, and the number is used as it is.
    return header.height > 0 ? BitmapRowCount(header) - 1 - top : top;
}

// Gives the recording the file's palette unless it is a grey ramp.
void TakePalette(CImageContainer& container, const PackedBitmap& bitmap) {
    const std::uint32_t entries = std::min<std::uint32_t>(GetBitmapColorCount(&bitmap), 256);
    // A bitmap without a colour table, or with a plain grey ramp, leaves the container's display
    // table untouched.
    if (entries == 0 || HasGreyRampTable(&bitmap))
        return;
    CChannelDisplayTable* table = container.GetChannelDisplayTable();
    if (table == nullptr)
        return;
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    const std::uint8_t* entry = bitmap.Data() + kBitmapInfoHeaderSize;
    // The display table takes 256 entries, but a file may have fewer. The rest continue as a grey
    // ramp: with 16 colours in the file, entry 16 becomes grey 16.
    for (std::uint32_t i = 0; i < 256; ++i) {
        const bool inTable = i < entries;
        blue[i] = inTable ? entry[4 * i] : static_cast<std::uint8_t>(i);
        green[i] = inTable ? entry[4 * i + 1] : static_cast<std::uint8_t>(i);
        red[i] = inTable ? entry[4 * i + 2] : static_cast<std::uint8_t>(i);
    }
    table->SetPalette(red.data(), green.data(), blue.data());
}

} // namespace

std::optional<std::string> NextNumberedFileName(const std::string& path) {
    const std::filesystem::path whole(path);
    const std::string stem = whole.stem().string();
    // Shorter names are refused before substr, whose start position would otherwise wrap below
    // zero.
    if (stem.size() < 3)
        return std::nullopt;
    const std::string digits = stem.substr(stem.size() - 3);
    if (!std::all_of(digits.begin(), digits.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    // Only the last three characters count: "img0999" continues with "img01000".
    const int number = std::stoi(digits);
    // Three digits are the least width, so "img999" is followed by "img1000". That name ends in
    // "000" and goes on with "img1001", so a series can run past a thousand files.
    char next[16];
    std::snprintf(next, sizeof next, "%03d", number + 1);
    std::filesystem::path result = whole.parent_path();
    result /= stem.substr(0, stem.size() - 3) + next + whole.extension().string();
    return result.string();
}

// The return value only tells whether an answer could be stored; the answer itself is in `found`.
// A null path counts as a file of another format, not as an error.
bool CBitmapFileFormat::IsFileOfFormat(const char* path, bool* found) {
    if (found == nullptr)
        return false;
    *found = path != nullptr && ReadBitmapInfo(path).has_value();
    return true;
}

// Describes the file as one stack of 8-bit channels in which each file of a numbered series is a
// plane. Only image set 0 exists. The files are examined through ReadBitmapInfo, without decoding
// their pixels.
bool CBitmapFileFormat::GetImageDimensions(ImageDimensions& dimensions, CImageContainer*,
                                           std::int32_t imageSet, VoxelSizes, const char* path) {
    if (imageSet != 0 || path == nullptr)
        return false;
    const std::optional<BitmapFileInfo> info = ReadBitmapInfo(path);
    // A file whose info cannot be read gets 0 channels, so the test below covers it too and stops
    // before `info` is used.
    const std::uint32_t channels = info ? ChannelsOfDepth(info->bitsPerPixel) : 0;
    if (channels == 0 || info->width < 1 || info->height < 1)
        return ReportFormatError(FormatError::kUnableToImport, path);
    dimensions.Clear();
    dimensions.SetNumberChannels(channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        dimensions.SetSampleType(c, SampleType::k8Bit);
    dimensions.stacks = 1;
    dimensions.planes = 1;
    dimensions.lines = static_cast<std::uint32_t>(info->height);
    dimensions.samples = static_cast<std::uint32_t>(info->width);
    // Counts the files that follow without a gap: for "img007.bmp", with 008 and 009 present but
    // not 010, there are 3 planes. A file with another size or channel count ends the series just
    // as a missing one does; it is not an error.
    for (auto next = NextNumberedFileName(path); next; next = NextNumberedFileName(*next)) {
        const std::optional<BitmapFileInfo> other = ReadBitmapInfo(next->c_str());
        if (!other || other->width != info->width || other->height != info->height ||
            ChannelsOfDepth(other->bitsPerPixel) != channels)
            break;
        ++dimensions.planes;
    }
    return true;
}

// Only the first container is filled. The format is checked before any pixel is read, and running
// out of memory becomes a reported failure.
int CBitmapFileFormat::ImportImages(CImageContainer* first, CImageContainer*, CImageContainer*,
                                    const char* path, const ExportSettings& settings,
                                    CProgressThread* progress) {
    try {
        bool found = false;
        if (first == nullptr || path == nullptr || !IsFileOfFormat(path, &found) || !found)
            return ReportFormatError(FormatError::kUnableToImport, path), kFormatFailed;
        return importImages(*first, path, settings, progress);
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

int CBitmapFileFormat::importImages(CImageContainer& container, const char* path,
                                    const ExportSettings& settings, CProgressThread* progress) {
    // The dimensions are worked out afresh from the files and serve as the reference that each
    // decoded bitmap must match. The container itself is not resized here.
    ImageDimensions d;
    if (!GetImageDimensions(d, nullptr, 0, {}, path))
        return kFormatFailed;
    // GetImageDimensions has succeeded, so all four factors are at least 1 and the division is
    // defined.
    if (progress != nullptr)
        progress->SetStep(1.0 / (double(d.stacks) * d.planes * d.lines * d.samples));
    std::string current = path;
    std::vector<std::uint8_t> line(d.samples);
    for (std::uint32_t plane = 0; plane < d.planes; ++plane) {
        PackedBitmapPtr read;
        // The progress thread is passed only as the source of stop requests. The codec does not
        // get it for progress, because the pixels are counted below, once per plane.
        const int result = ReadBitmapFile(read, current.c_str(), nullptr, progress);
        if (result == kFormatStopped)
            return kFormatStopped;
        if (result != kFormatDone || !read)
            return ReportFormatError(FormatError::kUnableToImport, current.c_str()), kFormatFailed;
        const PackedBitmapPtr bitmap = Normalised(std::move(read), true);
        const auto header = ReadPlainBitmapHeader(bitmap.get());
        // The size and depth seen earlier came from the file's info, so the decoded bitmap is
        // compared with them again. The loops below read `samples` columns and `lines` rows on the
        // strength of this test.
        if (!header || header->width != static_cast<std::int32_t>(d.samples) ||
            BitmapRowCount(*header) != d.lines || (header->bitCount == 8) != (d.channels == 1))
            return ReportFormatError(FormatError::kUnableToImport, current.c_str()), kFormatFailed;
        const std::uint8_t* bits = GetBitmapBits(bitmap.get());
        const std::int64_t rowSize = BitmapRowSize(header->bitCount, header->width);
        for (std::uint32_t j = 0; j < d.lines; ++j) {
            const std::uint8_t* row = bits + StoredRow(*header, j) * rowSize;
            // An 8-bit row already has the form WriteLine takes, so it is passed on without a
            // copy.
            if (d.channels == 1) {
                if (!container.WriteLine(0, 0, plane, j, d.samples, SampleType::k8Bit, row))
                    return kFormatFailed;
                if (progress != nullptr && progress->WaitForStopRequest(0))
                    return kFormatStopped;
                continue;
            }
            // Bytes 2, 1 and 0 of each pixel are red, green and blue.
            for (std::uint32_t channel = 0; channel < 3; ++channel) {
                for (std::uint32_t x = 0; x < d.samples; ++x)
                    line[x] = row[3 * x + 2 - channel];
                if (!container.WriteLine(channel, 0, plane, j, d.samples, SampleType::k8Bit,
                                         line.data()))
                    return kFormatFailed;
                // A stop ends the import between two channel lines; what was written to the
                // container up to then stays there.
                if (progress != nullptr && progress->WaitForStopRequest(0))
                    return kFormatStopped;
            }
        }
        if (progress != nullptr)
            progress->Advance(double(d.lines) * d.samples);
        // The recording gets one palette, taken from the first file; those of later files are not
        // looked at.
        if (plane == 0)
            TakePalette(container, *bitmap);
        // Without `series` only the named file is read, into plane 0, even if numbered files
        // follow it.
        if (!settings.series)
            break;
        const auto next = NextNumberedFileName(current);
        if (!next)
            break;
        current = *next;
    }
    return kFormatDone;
}

PreviewGrid PreviewGrid::Of(std::int64_t sourceWidth, std::int64_t sourceHeight,
                            std::int32_t boxWidth, std::int32_t boxHeight) {
    PreviewGrid grid;
    grid.sourceWidth = sourceWidth;
    grid.sourceHeight = sourceHeight;
    // Leaves the grid at 1 x 1 and keeps the divisions below away from a zero width or height.
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return grid;
    // Compares the two aspect ratios by cross-multiplying, which avoids fractions. A 200 x 400
    // source in a 100 x 100 box gives 20000 < 40000, so the height fills the box and the width is
    // 200 * 100 / 400 = 50. A 400 x 200 source takes the other branch and gives 100 x 50.
    if (std::int64_t{boxHeight} * sourceWidth < std::int64_t{boxWidth} * sourceHeight) {
        grid.width = std::max<std::int64_t>(sourceWidth * boxHeight / sourceHeight, 1);
        grid.height = boxHeight;
    } else {
        // A 1000 x 1 source in a 100 wide box would come out 0 high, hence the lower limit.
        grid.height = std::max<std::int64_t>(sourceHeight * boxWidth / sourceWidth, 1);
        grid.width = boxWidth;
    }
    return grid;
}

// Failures give an empty bitmap and no error report, and so does a stop, since anything but a
// finished read is treated alike.
SharedBitmap CBitmapFileFormat::CreatePreview(const char* path, CWorkerThread* stopSource,
                                              std::int32_t width, std::int32_t height) {
    try {
        if (path == nullptr || width <= 0 || height <= 0)
            return {};
        const std::optional<BitmapFileInfo> info = ReadBitmapInfo(path);
        PackedBitmapPtr read;
        // The info is tested first, so a file of another format is turned away before the codec
        // tries to decode it.
        if (!info || ReadBitmapFile(read, path, nullptr, stopSource) != kFormatDone)
            return {};
        const PackedBitmapPtr bitmap = Normalised(std::move(read), false);
        const auto header = ReadPlainBitmapHeader(bitmap.get());
        if (!header)
            return {};
        const std::int64_t w = header->width;
        const std::int64_t h = BitmapRowCount(*header);
        const PreviewGrid grid = PreviewGrid::Of(w, h, width, height);
        const bool indexed = header->bitCount == 8;
        // An 8-bit bitmap stays indexed: its pixels are copied as palette numbers and only the
        // colour table is converted.
        QImage image(static_cast<int>(grid.width), static_cast<int>(grid.height),
                     indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
        if (image.isNull() || w < 1 || h < 1)
            return {};
        if (indexed)
            image.setColorTable(ColourTableOf(*bitmap));
        const std::uint8_t* bits = GetBitmapBits(bitmap.get());
        const std::int64_t rowSize = BitmapRowSize(header->bitCount, w);
        for (std::int64_t i = 0; i < grid.height; ++i) {
            // The grid picks a source row counted from the top, and StoredRow finds where it lies,
            // since the bitmap was not turned upright. Each preview pixel shows a single source
            // pixel, without averaging.
            const std::uint8_t* source = bits + StoredRow(*header, grid.Row(i)) * rowSize;
            std::uint8_t* target = image.scanLine(static_cast<int>(i));
            for (std::int64_t j = 0; j < grid.width; ++j) {
                const std::int64_t column = grid.Column(j);
                if (indexed) {
                    target[j] = source[column];
                    continue;
                }
                // Qt's format wants red first while the bitmap stores blue first, so bytes 0 and 2
                // change places.
                target[3 * j] = source[3 * column + 2];
                target[3 * j + 1] = source[3 * column + 1];
                target[3 * j + 2] = source[3 * column];
            }
        }
        return SharedBitmap(std::move(image));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool CBitmapFileFormat::GetDescription(std::string& text, const char* path) {
    if (path == nullptr)
        return false;
    const std::optional<BitmapFileInfo> info = ReadBitmapInfo(path);
    if (!info)
        return false;
    char lines[96];
    // An 8-bit picture of 640 by 480 gives "640 x 480" and "8 bpp" on two lines, followed by the
    // file size text. snprintf limits the output to the buffer.
    std::snprintf(lines, sizeof lines, "%ld x %ld\n%ld bpp\n", static_cast<long>(info->width),
                  static_cast<long>(info->height), static_cast<long>(info->bitsPerPixel));
    std::string size;
    if (!GetFileSizeText(size, path))
        return false;
    // Assigned only after every step has succeeded, so the caller's text is unchanged when the
    // result is false.
    text = lines + size;
    return true;
}

} // namespace ostra
