// Fuzz target: a previous-generation TIFF file offered for import.
//
// Input: the file's bytes. The header reader must refuse them or hand out sides the image
// container holds; a small accepted file is then imported in full and previewed, and must either be
// refused with a report or land in the container with the sides its dimensions promised.
#include "fuzz_check.h"

#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/kyr6_tiff_file.h>
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::InputFile file(data, size);
    ostra::Kyr6Header header;
    if (ostra::ReadKyr6Header(file, header) != ostra::TiffRead::kOk)
        return 0;
    FUZZ_CHECK(header.width >= 1 && header.width <= 131072 && header.height >= 1 &&
                   header.height <= 8192,
               std::to_string(header.width) + " x " + std::to_string(header.height));
    if (std::uint64_t{header.width} * header.height > 65536)
        return 0;

    static const std::string path = "/tmp/fuzz_kyr6_" + std::to_string(::getpid()) + ".tif";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ostra::CKyr6TiffFormat entry(ostra::CKyr6TiffFormat::Role::kImport);
    ostra::ImageDimensions promised;
    FUZZ_CHECK(entry.GetImageDimensions(promised, nullptr, 0, {}, path.c_str()), "dimensions");
    ostra::ExportSettings settings;
    settings.series = false;
    auto* container = new ostra::CImageContainer;
    if (entry.ImportImages(container, nullptr, nullptr, path.c_str(), settings, nullptr) == 1) {
        const ostra::ImageDimensions d = container->GetDimensions();
        FUZZ_CHECK(d.samples == promised.samples && d.lines == promised.lines &&
                       d.channels == promised.channels,
                   std::to_string(d.samples) + " x " + std::to_string(d.lines));
    }
    container->Release();
    // The preview reads the same file on its own: it gives a picture of the fitted size or none.
    const ostra::SharedBitmap preview = entry.CreatePreview(path.c_str(), nullptr, 17, 13);
    FUZZ_CHECK(preview.IsNull() ||
                   (preview.Image().width() >= 1 && preview.Image().width() <= 17 &&
                    preview.Image().height() >= 1 && preview.Image().height() <= 13),
               "preview size");
    return 0;
}
