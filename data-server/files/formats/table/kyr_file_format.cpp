// The own image file's answers to the format table, all through CKyrImageFileAccess.
#include <data-server/files/formats/table/kyr_file_format.h>

#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/packed_bitmap_image.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/kyr_image_file_access.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdio>

namespace ostra {

CKyrFileFormat::CKyrFileFormat() : m_access(std::make_unique<CKyrImageFileAccess>()) {}

CKyrFileFormat::~CKyrFileFormat() = default;

bool CKyrFileFormat::GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                                        std::int32_t imageSet, VoxelSizes voxel, const char* path) {
    if (m_access->ReadDimensions(&dimensions, voxel.x, voxel.y, voxel.z, path, imageSet, true) != 1)
        return false;
    return container == nullptr || m_access->Load(container, path, true, 0, true) == 1;
}

bool CKyrFileFormat::IsFileOfFormat(const char* path, bool* found) {
    if (found == nullptr)
        return ReportFormatError(FormatError::kInvalidParameterOnReadTiffInfo);
    ImageDimensions dimensions;
    *found = GetImageDimensions(dimensions, nullptr, 0, {}, path);
    return true;
}

int CKyrFileFormat::ImportImages(CImageContainer* first, CImageContainer* second,
                                 CImageContainer* third, const char* path, const ExportSettings&,
                                 CProgressThread* progress) {
    if (m_access->Load(first, path, false, 0, true) != 1)
        return kFormatFailed;
    const int result = m_access->LoadImages(path, first, second, third, progress, false);
    if (result == kFormatStopped)
        return kFormatStopped;
    return result == 1 ? kFormatDone : kFormatFailed;
}

SharedBitmap CKyrFileFormat::CreatePreview(const char* path, CWorkerThread*, std::int32_t width,
                                           std::int32_t height) {
    CKyrImageFile* file = m_access->File(true);
    if (file == nullptr)
        return {};
    const PackedBitmapPtr thumbnail =
        file->GetThumbnailBitmap(path, -1, -1, 0, 0, width, height, nullptr, true);
    const SharedBitmap stored = SharedBitmapFromPacked(thumbnail.get());
    if (stored.IsNull() || width < 1 || height < 1)
        return {};
    // The stored thumbnail has its own size; the dialog draws into the box it asked for.
    const QImage& image = stored.Image();
    if (image.width() <= width && image.height() <= height)
        return stored;
    return SharedBitmap(image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation));
}

bool CKyrFileFormat::GetDescription(std::string& text, const char* path) {
    ImageDimensions d;
    double x = 0;
    double y = 0;
    double z = 0;
    if (m_access->ReadDimensions(&d, &x, &y, &z, path, 0, true) != 1)
        return false;
    char line[160];
    std::snprintf(line, sizeof line, "%ld x %ld", static_cast<long>(d.samples),
                  static_cast<long>(d.lines));
    text = line;
    if (d.planes > 1) {
        std::snprintf(line, sizeof line, " x %ld", static_cast<long>(d.planes));
        text += line;
    }
    if (d.stacks >= 2) {
        std::snprintf(line, sizeof line, " x %ld", static_cast<long>(d.stacks));
        text += line;
    }
    std::snprintf(line, sizeof line, "\n%ld %s\n", static_cast<long>(d.channels),
                  FormatText(d.channels < 2 ? 239 : 240));
    text += line;
    constexpr double kMicrometres = 1e6;
    if (d.planes <= 1) {
        std::snprintf(line, sizeof line, "%.2lf \xC2\xB5m x %.2lf \xC2\xB5m\n",
                      d.samples * x * kMicrometres, d.lines * y * kMicrometres);
    } else {
        std::snprintf(line, sizeof line, "%.1lf \xC2\xB5m x %.1lf \xC2\xB5m x %.1lf \xC2\xB5m\n",
                      d.samples * x * kMicrometres, d.lines * y * kMicrometres,
                      d.planes * z * kMicrometres);
    }
    text += line;
    std::string size;
    if (!GetFileSizeText(size, path))
        return false;
    text += size;
    return true;
}

} // namespace ostra
