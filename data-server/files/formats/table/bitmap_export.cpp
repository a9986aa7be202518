// Export of a recording's images, or of the bitmaps its views render, as packed bitmaps through
// the entry's codec.
#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/packed_bitmap_image.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

namespace ostra {
namespace {

// Without a progress thread nobody can ask for a stop, so the answer is false and the export runs
// to its end.
bool StopRequested(CProgressThread* progress) {
    return progress != nullptr && progress->WaitForStopRequest(0);
}

void Advance(CProgressThread* progress, double units) {
    if (progress != nullptr)
        progress->Advance(units);
}

// The step is the share of one unit, so Advance calls that add up to `units` bring the progress to
// 1. With no units the step is left as it was, which avoids dividing by zero.
void SetStep(CProgressThread* progress, double units) {
    if (progress != nullptr && units > 0)
        progress->SetStep(1.0 / units);
}

// A channel number the container has, else -1 (none).
std::int64_t BitmapExportChosenChannel(std::int32_t channel, std::uint32_t channels) {
    return channel >= 0 && static_cast<std::uint32_t>(channel) < channels ? channel : -1;
}

// The grey ramp when every channel is shown unchanged, else the display table's palette.
void FillColourTable(PackedBitmap& bitmap, CImageContainer& container, std::uint32_t channels) {
    // The table starts as a grey ramp and stays one when the container has no display table or
    // when the test below finds all channels unchanged.
    std::array<std::uint8_t, 256> red{};
    std::array<std::uint8_t, 256> green{};
    std::array<std::uint8_t, 256> blue{};
    for (std::size_t i = 0; i < 256; ++i)
        red[i] = green[i] = blue[i] = static_cast<std::uint8_t>(i);
    if (CChannelDisplayTable* table = container.GetChannelDisplayTable()) {
        bool identity = true;
        for (std::uint32_t c = 0; c < channels; ++c)
            identity = identity && table->IsIdentity(static_cast<std::int32_t>(c));
        if (!identity)
            table->GetPalette(red.data(), green.data(), blue.data());
    }
    // The colour table follows the header directly, with four bytes per entry in the order blue,
    // green, red, zero. The loop writes 256 entries, so the bitmap must have been created with
    // `indexed` set.
    std::uint8_t* entry = bitmap.Data() + kBitmapInfoHeaderSize;
    for (std::size_t i = 0; i < 256; ++i, entry += 4) {
        entry[0] = blue[i];
        entry[1] = green[i];
        entry[2] = red[i];
        entry[3] = 0;
    }
}

// Makes the empty bitmap that exportImage and ExportWindowBitmap fill. The height stays positive,
// which in this format means that the bottom row is stored first, so both callers write their rows
// in reverse order.
PackedBitmapPtr CreateExportBitmap(std::int32_t width, std::int32_t height, bool indexed) {
    BitmapInfoHeader header;
    header.width = width;
    header.height = height;
    header.bitCount = indexed ? 8 : 24;
    // Rows are padded to a multiple of four bytes: a width of 5 takes 8 bytes at 8 bits, and 15
    // rounded up to 16 at 24 bits. The callers that fill the rows repeat this formula and must
    // stay in step with it.
    const std::int64_t rowSize = indexed ? (std::int64_t{width} + 3) & ~std::int64_t{3}
                                         : (3 * std::int64_t{width} + 3) & ~std::int64_t{3};
    header.sizeImage = static_cast<std::uint32_t>(rowSize * height);
    header.xPelsPerMeter = kBitmapPixelsPerMetre;
    header.yPelsPerMeter = kBitmapPixelsPerMetre;
    header.clrUsed = indexed ? 256 : 0;
    return PackedBitmap::Create(header, indexed ? 256 : 0);
}

} // namespace

// Three stacks of four planes with 512 lines give 12 images of 512 rows. With a single line they
// give 3 images of 4 rows, and with a single plane as well, 1 image of 3 rows.
BitmapImageLayout BitmapImageLayout::Of(const ImageDimensions& d) {
    BitmapImageLayout layout;
    // At least 1, because RowOf divides by it for a frame scan.
    layout.planes = std::max<std::uint32_t>(d.planes, 1);
    layout.lines = d.lines;
    if (d.lines >= 2) {
        layout.images = d.planes * d.stacks;
        layout.rows = d.lines;
    } else if (d.planes >= 2) {
        layout.images = d.stacks;
        layout.rows = d.planes;
    } else {
        layout.images = 1;
        layout.rows = d.stacks;
    }
    return layout;
}

// Finds where an image row lies in the container, by the same three cases as Of. In a frame scan
// with 5 planes, image 7 is stack 1, plane 2, and the row is the line; otherwise the row counts
// planes or stacks.
BitmapImageLayout::Row BitmapImageLayout::RowOf(std::uint32_t image, std::uint32_t row) const {
    if (lines >= 2)
        return {image / planes, image % planes, row};
    if (planes >= 2)
        return {image, row, 0};
    return {row, 0, 0};
}

// The reverse of RowOf for the position shown in a view: with 5 planes, indexT 1 and indexZ 2 give
// 1 * 5 + 2 = image 7. Indices that the layout does not use are ignored, so a single x-t image is
// always number 0.
std::uint32_t BitmapImageLayout::CurrentImage(std::int32_t indexZ, std::int32_t indexT) const {
    if (lines >= 2)
        return static_cast<std::uint32_t>(indexT) * planes + static_cast<std::uint32_t>(indexZ);
    if (planes >= 2)
        return static_cast<std::uint32_t>(indexT);
    return 0;
}

std::string NumberedFileName(const std::string& path, std::uint32_t number) {
    // Splitting by path parts keeps dots in directory names out of the matter, and only the last
    // extension is moved behind the number: "a.b.tif" with 7 becomes "a.b007.tif".
    const std::filesystem::path whole(path);
    char digits[16];
    // Three digits are a minimum, so number 1000 gives four. The buffer holds the ten digits of
    // the largest 32-bit number.
    std::snprintf(digits, sizeof digits, "%03u", number);
    std::filesystem::path numbered = whole.parent_path();
    numbered /= whole.stem().string() + digits + whole.extension().string();
    return numbered.string();
}

// Writes one file per image of the layout, in image order, and sets the progress step once for the
// whole run, since exportImage only advances it.
int CBitmapFileFormat::ExportAllImages(CImageContainer* container, const char* path,
                                       const char* formatName, const ExportSettings& settings,
                                       CProgressThread* progress) {
    if (container == nullptr)
        return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
    const ImageDimensions d = container->GetDimensions();
    SetStep(progress, double(d.stacks) * d.planes * d.lines * d.samples);
    const BitmapImageLayout layout = BitmapImageLayout::Of(d);
    for (std::uint32_t n = 0; n < layout.images; ++n) {
        // A single image keeps the caller's path; several are numbered from 000, so the bare path
        // itself is then not written.
        const std::string name = layout.images > 1 ? NumberedFileName(path, n) : path;
        const int result = ExportImage(container, n, name.c_str(), formatName, settings, progress);
        // A stop or a failure ends the run with that result. Files written for earlier images stay
        // on disk.
        if (result != kFormatDone)
            return result;
    }
    return kFormatDone;
}

// Exports the image at the position given in the settings, under the path as it stands, without a
// number.
int CBitmapFileFormat::ExportCurrentImage(CImageContainer* container, const char* path,
                                          const char* formatName, const ExportSettings& settings,
                                          CProgressThread* progress) {
    if (container == nullptr)
        return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
    const ImageDimensions d = container->GetDimensions();
    SetStep(progress, double(d.lines) * d.samples);
    const std::uint32_t image =
        BitmapImageLayout::Of(d).CurrentImage(settings.indexZ, settings.indexT);
    return ExportImage(container, image, path, formatName, settings, progress);
}

// Wraps exportImage so that running out of memory, for the line buffer for instance, becomes a
// reported failure instead of an exception that reaches the caller.
int CBitmapFileFormat::ExportImage(CImageContainer* container, std::uint32_t image,
                                   const char* path, const char* formatName,
                                   const ExportSettings& settings, CProgressThread* progress) {
    try {
        if (container == nullptr)
            return ReportFormatError(FormatError::kNoExportFilter, formatName), kFormatFailed;
        return exportImage(*container, image, path, formatName, settings, progress);
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

int CBitmapFileFormat::exportImage(CImageContainer& container, std::uint32_t image,
                                   const char* path, const char* formatName,
                                   const ExportSettings& settings, CProgressThread* progress) {
    const ImageDimensions d = container.GetDimensions();
    const BitmapImageLayout layout = BitmapImageLayout::Of(d);
    // The image number may come from view indices, so it is checked against the layout here,
    // before RowOf turns it into a container position. An image without columns or rows is refused
    // as well.
    if (image >= layout.images || d.samples == 0 || layout.rows == 0)
        return ReportFormatError(FormatError::kNoExportFilter, formatName), kFormatFailed;
    // One output gives an 8-bit bitmap with a palette, anything else a 24-bit one. Two channels
    // therefore already need 24 bits, and channels beyond the third do not change the format;
    // `mono` forces 8 bits for any number of channels.
    const std::uint32_t outputs = settings.mono ? 1 : std::min<std::uint32_t>(d.channels, 3);
    const bool indexed = outputs == 1;
    const auto width = static_cast<std::int32_t>(d.samples);
    PackedBitmapPtr bitmap =
        CreateExportBitmap(width, static_cast<std::int32_t>(layout.rows), indexed);
    if (!bitmap)
        return ReportLowMemory(), kFormatFailed;
    if (indexed)
        FillColourTable(*bitmap, container, d.channels);
    std::uint8_t* bits = GetBitmapBits(bitmap.get());
    const std::int64_t rowSize = indexed ? (std::int64_t{width} + 3) & ~std::int64_t{3}
                                         : (3 * std::int64_t{width} + 3) & ~std::int64_t{3};
    const std::array<std::int32_t, 3> chosen{settings.channelForRed, settings.channelForGreen,
                                             settings.channelForBlue};
    // Holds one channel of one row, because ReadLine delivers channels separately while a 24-bit
    // row interleaves them. The 8-bit case reads straight into the bitmap and leaves it unused.
    std::vector<std::uint8_t> line(d.samples);
    for (std::uint32_t i = 0; i < layout.rows; ++i) {
        const BitmapImageLayout::Row source = layout.RowOf(image, i);
        // Image row 0 is the top one and goes to the end of the pixel data: with 4 rows it is
        // stored as row 3, and row 3 as row 0.
        std::uint8_t* row = bits + (layout.rows - 1 - i) * rowSize;
        // Only the channel chosen for red is exported here; the choices for green and blue play no
        // part in an 8-bit bitmap.
        if (indexed) {
            // A missing channel is the container's to report.
            if (!container.ReadLine(BitmapExportChosenChannel(settings.channelForRed, d.channels),
                                    source.stack, source.plane, source.line, width,
                                    SampleType::k8Bit, row))
                return kFormatFailed;
            if (StopRequested(progress))
                return kFormatStopped;
        } else {
            // Red, green and blue go to bytes 2, 1 and 0 of each pixel.
            for (std::size_t component = 0; component < 3; ++component) {
                const std::int64_t channel =
                    BitmapExportChosenChannel(chosen[component], d.channels);
                // A colour without a valid channel is filled with zeros, so it adds nothing to the
                // picture. The fill is needed because the buffer still holds the colour or row
                // read before.
                if (channel < 0)
                    std::fill(line.begin(), line.end(), std::uint8_t{0});
                else if (!container.ReadLine(channel, source.stack, source.plane, source.line,
                                             width, SampleType::k8Bit, line.data()))
                    return kFormatFailed;
                for (std::int32_t x = 0; x < width; ++x)
                    row[3 * x + 2 - component] = line[static_cast<std::size_t>(x)];
                // Asked after every channel, so a stop takes effect within a row. Nothing has been
                // written to disk at this point.
                if (StopRequested(progress))
                    return kFormatStopped;
            }
        }
        // One unit per pixel of the row, whatever the number of channels, in line with the total
        // that ExportAllImages sets.
        Advance(progress, width);
    }
    return writeOrReport(path, bitmap.get(), formatName, progress);
}

// Virtual, so that a derived entry can supply its own figure; writeOrReport asks for it only after
// a failed write.
std::uint64_t CBitmapFileFormat::FreeSpaceOf(const char* path) const {
    return GetPathFreeSpace(path);
}

// Last step of both the image and the window export. It runs the codec and turns a failure into
// one reported error; a stop is passed on without a report, since it is not an error.
int CBitmapFileFormat::writeOrReport(const char* path, const PackedBitmap* bitmap,
                                     const char* formatName, CProgressThread* progress) {
    const int result = WriteBitmapFile(path, bitmap, progress);
    if (result == kFormatDone || result == kFormatStopped)
        return result;
    // The codec's result does not tell why it failed, so the free space decides: with none left
    // the disk is blamed and the file named, otherwise the format is.
    if (FreeSpaceOf(path) > 0)
        ReportFormatError(FormatError::kNoExportFilter, formatName);
    else
        ReportFormatError(FormatError::kOutOfDiskSpace, path);
    return kFormatFailed;
}

namespace {

// Fetches the bitmaps from the window manager and hands each to `write`, which does the encoding.
// Its result is passed on unchanged, so it must use the same done, stopped and failed values.
int exportWindowBitmaps(CImageContainer& container, const char* path,
                        const ExportSettings& settings, CProgressThread* progress,
                        double unitsPerPixel, const WindowBitmapWriter& write) {
    const auto noPixels = [] {
        ReportFormatError(FormatError::kNoPixelDataForExport);
        return kFormatFailed;
    };
    IExportBitmapSource* manager = settings.windowManager;
    const ExportContent content = settings.content;
    // These two contents are images of the recording itself, not bitmaps drawn by a view, so there
    // is nothing to fetch for them here.
    if (manager == nullptr || content == ExportContent::kCurrentImage ||
        content == ExportContent::kSeries)
        return noPixels();
    // The first bitmap is fetched before the images are counted, because its size is needed for
    // the progress step, and it serves both the single contents and image 0 of a series.
    const SharedBitmap first =
        manager->GetExportBitmap(content, settings.galleryWidth, settings.galleryHeight, 0, 0);
    if (first.IsNull() || first.Image().width() < 1 || first.Image().height() < 1)
        return noPixels();
    // `unitsPerPixel` is a double and comes first, so the whole product is computed in double and
    // a large bitmap cannot overflow an int.
    const double pixels = unitsPerPixel * first.Image().width() * first.Image().height();
    if (content != ExportContent::kEveryXYImage && content != ExportContent::kEveryXYWindow) {
        SetStep(progress, pixels);
        return write(first, path);
    }
    const ImageDimensions d = container.GetDimensions();
    std::vector<BitmapImageLayout::Row> images;
    // Lists the stack and plane of each image, by the same three cases as BitmapImageLayout.
    // Stacks run outside and planes inside, so the position in the list equals the image number:
    // with 5 planes, stack 1 and plane 2 are entry 7.
    if (d.lines >= 2) {
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            for (std::uint32_t z = 0; z < d.planes; ++z)
                images.push_back({t, z, 0});
    } else if (d.planes >= 2) {
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            images.push_back({t, 0, 0});
    } else {
        images.push_back({0, 0, 0});
    }
    // The total assumes that all bitmaps are as large as the first one.
    SetStep(progress, double(images.size()) * pixels);
    for (std::size_t k = 0; k < images.size(); ++k) {
        const SharedBitmap bitmap =
            k == 0
                ? first
                : manager->GetExportBitmap(content, settings.galleryWidth, settings.galleryHeight,
                                           images[k].stack, images[k].plane);
        // A view that gives no bitmap for a later image ends the export with an error; the files
        // before it remain.
        if (bitmap.IsNull())
            return noPixels();
        const std::string name =
            images.size() > 1 ? NumberedFileName(path, static_cast<std::uint32_t>(k)) : path;
        const int result = write(bitmap, name.c_str());
        if (result != kFormatDone)
            return result;
    }
    return kFormatDone;
}

} // namespace

int ExportWindowBitmaps(CImageContainer* container, const char* path,
                        const ExportSettings& settings, CProgressThread* progress,
                        double unitsPerPixel, const WindowBitmapWriter& write) {
    // Both the list of images and the callback may allocate, so memory failures from either are
    // caught and reported at this one place.
    try {
        if (container == nullptr)
            return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
        return exportWindowBitmaps(*container, path, settings, progress, unitsPerPixel, write);
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

std::optional<QImage> RgbRowsOf(const SharedBitmap& bitmap) {
    if (bitmap.IsNull()) {
        ReportFormatError(FormatError::kNoPixelDataForExport);
        return std::nullopt;
    }
    // The conversion gives three bytes per pixel whatever the view drew in. Qt pads its scan lines
    // to four bytes, so the rows must be reached through scanLine and not by counting 3 * width.
    QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB888);
    if (image.isNull() || image.width() < 1 || image.height() < 1) {
        ReportFormatError(FormatError::kInvalidParameterForExport);
        return std::nullopt;
    }
    return image;
}

int CBitmapFileFormat::ExportWindowImages(CImageContainer* container, const char* path,
                                          const char* formatName, const ExportSettings& settings,
                                          CProgressThread* progress) {
    // The callback captures by reference, which holds because it is only called before
    // ExportWindowBitmaps returns. ExportWindowBitmap is virtual, so a derived entry can encode
    // view bitmaps in its own way while the choice of images and names stays shared.
    return ExportWindowBitmaps(container, path, settings, progress, 1,
                               [&](const SharedBitmap& bitmap, const char* name) {
                                   return ExportWindowBitmap(bitmap, name, formatName, progress);
                               });
}

// Turns one view bitmap into a 24-bit packed bitmap for the codec. No palette is involved, even
// when the view's bitmap is grey.
int CBitmapFileFormat::ExportWindowBitmap(const SharedBitmap& bitmap, const char* path,
                                          const char* formatName, CProgressThread* progress) {
    if (bitmap.IsNull())
        return ReportFormatError(FormatError::kNoExportFilter, formatName), kFormatFailed;
    const QImage image = bitmap.Image().convertToFormat(QImage::Format_RGB888);
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return ReportFormatError(FormatError::kInvalidParameterForExport), kFormatFailed;
    PackedBitmapPtr packed = CreateExportBitmap(image.width(), image.height(), false);
    if (!packed)
        return ReportLowMemory(), kFormatFailed;
    std::uint8_t* bits = GetBitmapBits(packed.get());
    const std::int64_t rowSize = (3 * std::int64_t{image.width()} + 3) & ~std::int64_t{3};
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* source = image.constScanLine(y);
        // Qt counts rows from the top while the packed bitmap begins with the bottom row, so the
        // order is reversed; of 100 rows, row 0 goes to position 99.
        std::uint8_t* row = bits + (image.height() - 1 - y) * rowSize;
        // Qt's format has red first and the packed bitmap blue first. Only the pixels are copied,
        // since the row padding belongs to each side's own layout.
        CopySwappingRedBlue(row, source, image.width());
    }
    return writeOrReport(path, packed.get(), formatName, progress);
}

} // namespace ostra
