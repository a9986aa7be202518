// The pictures of the database views: what reads a plane of a recording's image file into a
// 128 x 128 box for the preview and thumbnail threads (behind an interface, so that tests can
// count, block and release reads), and the picture of a record's stored thumbnail.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {
class Event;
} // namespace platform

namespace ostra {

inline constexpr std::int32_t kDatabasePictureSide = 128;

// Called from the views' worker threads, one call at a time per thread; an implementation is
// shared by the threads of several views and keeps no state between calls.
class IDatabasePictureReader {
public:
    virtual ~IDatabasePictureReader() = default;
    // Whether the file opens for reading now; a file that is still being written or is
    // missing does not.
    virtual bool CanOpen(const std::string& path) = 0;
    // The picture of time point `time` and plane `plane` fitted into the 128 x 128 box; null
    // when it cannot be made or `cancel` was set while reading. Reports nothing.
    virtual QImage ReadPicture(const std::string& path, std::int32_t time, std::int32_t plane,
                               platform::Event* cancel) = 0;
};

// The reader of the system's own image files: the thumbnails their images were saved with, and
// the diagrams of single-line and mean-of-ROI recordings.
std::shared_ptr<IDatabasePictureReader> MakeImageFilePictureReader();

// The picture of a BMP file (8 or 24 bits, as thumbnails are stored); null when the bytes are
// no such file.
QImage PictureFromBmpFile(std::span<const std::uint8_t> bmp);
// The picture of a `Thumbnail` column value; null when it holds no valid thumbnail.
QImage PictureFromThumbnailColumn(std::span<const std::uint8_t> column);

} // namespace ostra
