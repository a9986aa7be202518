// The exports and import checks shared by the TIFF entries of their own layout.
#include <data-server/files/formats/table/tiff_image_format.h>

#include <data-server/core/error_report.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/tiff_file_steps.h>

#include <QImage>

#include <cstdio>
#include <new>

namespace ostra {

// Forms the outer layer of the TIFF entries: it checks arguments, picks the channels that go into
// a file and turns exhausted memory into a failed result for imports and window bitmaps. The
// derived class does the actual reading and writing in importSet, exportImage and
// exportWindowRows. Exports of recorded images pass through the shared helpers, which call
// exportImage back, while window exports first convert each bitmap to RGB rows.
// TiffImageSources::Of gathers the dimensions, layout and channels of one image, or gives nothing
// after reporting a fault.
std::optional<TiffImageSources> TiffImageSources::Of(CImageContainer* container, const char* path,
                                                     std::uint32_t image,
                                                     const std::array<std::int32_t, 3>& chosen,
                                                     bool mono) {
    if (container == nullptr || path == nullptr || *path == '\0')
        return WriteParameterFault(), std::nullopt;
    TiffImageSources s;
    s.dimensions = container->GetDimensions();
    s.images = BitmapImageLayout::Of(s.dimensions);
    if (image >= s.images.images || s.dimensions.samples == 0 || s.images.rows == 0)
        return WriteParameterFault(), std::nullopt;
    // Two channels are enough for a colour file, with the third written as zeros; mono forces one
    // channel however many the container has.
    s.rgb = s.dimensions.channels >= 2 && !mono;
    for (std::size_t k = 0; k < 3; ++k)
        s.channels[k] = ChosenChannel(chosen[k], s.dimensions.channels);
    // A one-channel file needs its channel; a colour file writes zeros for missing ones.
    if (!s.rgb && s.channels[0] < 0)
        return WriteParameterFault(), std::nullopt;
    return s;
}

// Only the first of the three containers is used. Exceptions other than bad_alloc pass through to
// the caller.
int CTiffImageFormat::ImportImages(CImageContainer* first, CImageContainer*, CImageContainer*,
                                   const char* path, const ExportSettings& settings,
                                   CProgressThread* progress) {
    try {
        if (first == nullptr || path == nullptr) {
            ReportFormatError(FormatError::kInvalidParameterOnReadTiffInfo);
            return kFormatFailed;
        }
        return importSet(*first, path, settings, progress);
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

int CTiffImageFormat::ExportAllImages(CImageContainer* container, const char* path, const char*,
                                      const ExportSettings& settings, CProgressThread* progress) {
    // The lambda holds settings and progress by reference, which works because the helper calls it
    // before it returns.
    return ExportNumberedImages(
        container, path, settings, progress,
        [&](CImageContainer& c, std::uint32_t image, const char* name, bool inSet) {
            return exportImage(c, image, name, settings, progress, inSet);
        });
}

int CTiffImageFormat::ExportCurrentImage(CImageContainer* container, const char* path, const char*,
                                         const ExportSettings& settings,
                                         CProgressThread* progress) {
    return ExportCurrentImageOf(
        container, path, settings, progress,
        [&](CImageContainer& c, std::uint32_t image, const char* name, bool inSet) {
            return exportImage(c, image, name, settings, progress, inSet);
        });
}

int CTiffImageFormat::ExportWindowImages(CImageContainer* container, const char* path, const char*,
                                         const ExportSettings& settings,
                                         CProgressThread* progress) {
    // The writers count three units for every pixel (bytes or samples).
    return ExportWindowBitmaps(container, path, settings, progress, 3,
                               [&](const SharedBitmap& bitmap, const char* name) {
                                   return ExportWindowBitmap(container, bitmap, name, progress);
                               });
}

// Memory is guarded here, around both the conversion and the write, so a bitmap that does not fit
// gives kFormatFailed and not an exception out of the export loop.
int CTiffImageFormat::ExportWindowBitmap(CImageContainer* container, const SharedBitmap& bitmap,
                                         const char* path, CProgressThread* progress) {
    try {
        const std::optional<QImage> rgb = RgbRowsOf(bitmap);
        if (!rgb)
            return kFormatFailed;
        return exportWindowRows(container, *rgb, path, progress);
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// Rows may be padded but not short: 5 pixels need 15 bytes, so a distance of 16 passes and 14
// fails. A negative distance, as for rows stored bottom up, fails as well. The product is 64-bit,
// so a huge width cannot overflow it.
bool CTiffImageFormat::BitmapRowsValid(const std::uint8_t* rows, std::uint32_t width,
                                       std::int64_t bytesPerRow, std::uint32_t height,
                                       const char* path) {
    if (rows == nullptr || path == nullptr || *path == '\0' || width == 0 || height == 0 ||
        bytesPerRow < 3 * std::int64_t{width})
        return WriteParameterFault(), false;
    return true;
}

bool CTiffImageFormat::Describe(std::string& text, const char* path, std::uint32_t width,
                                std::uint32_t height, std::uint32_t kindText) const {
    // Two 32-bit sides take at most 10 digits each, so the line needs 25 bytes with its separator,
    // newline and terminator.
    char size[48];
    std::snprintf(size, sizeof size, "%ld x %ld\n", static_cast<long>(width),
                  static_cast<long>(height));
    std::string fileSize;
    // Fetched before `text` is assigned, so a failure leaves the caller's text as it was.
    if (!GetFileSizeText(fileSize, path))
        return false;
    text = std::string(size) + FormatText(kindText) + "\n" + fileSize;
    return true;
}

} // namespace ostra
