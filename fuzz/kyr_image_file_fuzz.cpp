// Fuzz target: own image files (".kyr") from disks and databases.
//
// Input: the file's bytes. Every container index is read three ways (dimensions, parameters and
// blocks, image data), whatever size it announces; each read either fails or succeeds, and an
// image data read that succeeds gives a container of exactly the dimensions that ReadDimensions
// announced. The
// stored thumbnail, when it reads, is a bitmap of at most 256 x 256.
#include "fuzz_check.h"

#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::InputFile in(data, size);
    ostra::CKyrImageFile file;
    // Reduced loads keep large announced sizes cheap and take the reduction paths.
    file.SetReductionXY(size % 2 == 0 ? 1 : 3);
    file.SetReductionT(size % 3 == 0 ? 1 : 2);
    for (std::int32_t index = 0; index < 3; ++index) {
        ostra::ImageDimensions announced;
        const int dims =
            file.ReadDimensionsFrom(in, "fuzz", announced, nullptr, nullptr, nullptr, index, true);
        FUZZ_CHECK(dims == 0 || dims == 1, std::to_string(dims));
        auto* container = new ostra::CImageContainer;
        const int load = file.LoadFrom(in, "fuzz", *container, true, index, true);
        FUZZ_CHECK(load == 0 || load == 1, std::to_string(load));
        // Whatever the file announces: what its bytes cannot hold is refused before memory is
        // taken for it.
        if (dims == 1) {
            const int images = file.LoadImagesFrom(in, "fuzz", *container, index,
                                                   ostra::CodecProgress(nullptr, nullptr), true);
            FUZZ_CHECK(images == 0 || images == 1, std::to_string(images));
            if (images == 1) {
                const ostra::ImageDimensions d = container->GetDimensions();
                FUZZ_CHECK(d.SameShape(announced),
                           std::to_string(d.samples) + " x " + std::to_string(d.lines));
            }
        }
        container->Release();
    }
    if (const ostra::PackedBitmapPtr bitmap =
            file.GetThumbnailBitmapFrom(in, "fuzz", -1, -1, nullptr, true)) {
        ostra::BitmapInfoHeader h;
        FUZZ_CHECK(bitmap->ReadHeader(h) && h.width >= 1 && h.width <= 256 && h.height >= 1 &&
                       h.height <= 256,
                   std::to_string(h.width) + " x " + std::to_string(h.height));
    }
    return 0;
}
