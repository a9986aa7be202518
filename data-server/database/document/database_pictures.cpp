// The pictures of the database views.
#include <data-server/database/document/database_pictures.h>

#include <data-server/database/image-database/thumbnail_column.h>
#include <data-server/files/formats/bmp_file.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/packed_bitmap_image.h>
#include <data-server/files/image-file/kyr_image_file.h>

#include <platform/base/paths.h>

#include <cstdio>

namespace ostra {

namespace {

// Makes pictures for the database views from an image file, from the bytes of a BMP file or from a
// stored thumbnail column. Each way leads to a packed bitmap that is turned into a QImage; a
// thumbnail column is first parsed into BMP bytes and then goes the BMP way. Where no bitmap
// results, the caller gets a null QImage.
class ImageFilePictureReader final : public IDatabasePictureReader {
public:
    // Opens the file and closes it again at once, so the answer holds for this moment only and a
    // later read can still fail.
    bool CanOpen(const std::string& path) override {
        std::FILE* file = std::fopen(platform::pathFromStored(path).c_str(), "rb");
        if (!file)
            return false;
        std::fclose(file);
        return true;
    }

    QImage ReadPicture(const std::string& path, std::int32_t time, std::int32_t plane,
                       platform::Event* cancel) override {
        // One reader object per call: the threads of several views read at the same time.
        CKyrImageFile file;
        const PackedBitmapPtr bitmap =
            file.GetThumbnailBitmap(path.c_str(), time, plane, 0, 0, kDatabasePictureSide,
                                    kDatabasePictureSide, cancel, true);
        if (!bitmap)
            return {};
        return SharedBitmapFromPacked(bitmap.get()).Image();
    }
};

} // namespace

std::shared_ptr<IDatabasePictureReader> MakeImageFilePictureReader() {
    return std::make_shared<ImageFilePictureReader>();
}

QImage PictureFromBmpFile(std::span<const std::uint8_t> bmp) {
    InputFile in(bmp.data(), bmp.size());
    PackedBitmapPtr bitmap;
    // Both are tested: only a result of 1 together with a bitmap counts as a picture.
    if (ReadBmpFile(bitmap, in, nullptr, nullptr) != 1 || !bitmap)
        return {};
    return SharedBitmapFromPacked(bitmap.get()).Image();
}

QImage PictureFromThumbnailColumn(std::span<const std::uint8_t> column) {
    const std::optional<std::vector<std::uint8_t>> bmp = ParseThumbnailColumn(column);
    return bmp ? PictureFromBmpFile(*bmp) : QImage();
}

} // namespace ostra
