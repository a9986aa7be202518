// Fuzz target: the pictures of the database views made from stored thumbnails.
//
// Input: a Thumbnail column value. A picture made from it is no larger than the bitmap side
// the readers allow and matches the BMP file the column holds; the same bytes as a bare BMP
// file give the same picture as when wrapped.
#include "fuzz_check.h"

#include <data-server/database/document/database_pictures.h>
#include <data-server/database/image-database/thumbnail_column.h>

#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> value(data, size);
    const QImage picture = ostra::PictureFromThumbnailColumn(value);
    const auto bmp = ostra::ParseThumbnailColumn(value);
    FUZZ_CHECK(picture.isNull() || bmp, "a picture from a column without a valid thumbnail");
    if (!picture.isNull())
        FUZZ_CHECK(picture.width() >= 1 && picture.width() <= 8192 && picture.height() >= 1 &&
                       picture.height() <= 8192,
                   std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    if (bmp)
        FUZZ_CHECK(ostra::PictureFromBmpFile(*bmp) == picture,
                   "the wrapped file gives another picture than the bare one");
    // The bare bytes as a BMP file: read or refused, never past the block.
    (void)ostra::PictureFromBmpFile(value);
    return 0;
}
