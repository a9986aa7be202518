// Fuzz target: the thumbnail of a guided-mode method, as step 0 reads it from the method's
// database row.
//
// Input: a "Thumbnail" value. Any bytes decode to the null image or to a picture of at least one
// pixel; decoding is the same twice; a value that unwraps to a bitmap file gives that file's
// picture.
#include "fuzz_check.h"

#include <user-interface/guided/ui/method_thumbnail_decoder.h>

#include <data-server/database/image-database/thumbnail_column.h>

#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> value(data, size);
    const QImage picture = kyr710::DecodeMethodThumbnail(value);
    if (!picture.isNull())
        FUZZ_CHECK(picture.width() >= 1 && picture.height() >= 1,
                   std::to_string(picture.width()) + " x " + std::to_string(picture.height()));
    FUZZ_CHECK(kyr710::DecodeMethodThumbnail(value) == picture, "two decodings differ");
    if (const auto bmp = ostra::ParseThumbnailColumn(value))
        FUZZ_CHECK(kyr710::DecodeMethodThumbnail(*bmp) == picture,
                   "the wrapped file gives another picture than the bare one");
    return 0;
}
