// Fuzz target: a 16-bit TIFF file offered for import.
//
// Input: the file's bytes. The header reader must either refuse them or hand out an image the
// container can hold whose every row lies inside the file; a small accepted image is then
// imported in full and previewed, and must land in the container with the file's sides.
#include "fuzz_check.h"

#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/tiff16_file.h>
#include <data-server/files/formats/table/tiff16_format.h>
#include <data-server/recording/image_container.h>

#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ostra::InputFile file(data, size);
    ostra::Tiff16Header header;
    if (ostra::ReadTiff16Header(file, header) != ostra::TiffRead::kOk)
        return 0;
    FUZZ_CHECK(header.width >= 1 && header.width <= 8192 && header.height >= 1 &&
                   header.height <= 8192,
               std::to_string(header.width) + " x " + std::to_string(header.height));
    const std::uint32_t stored = header.rgb && !header.chunky ? 3 : 1;
    for (std::uint32_t c = 0; c < stored; ++c)
        for (std::uint32_t r = 0; r < header.height; ++r)
            FUZZ_CHECK(header.RowAt(c, r) + header.RowBytes() <= size,
                       "row " + std::to_string(r) + " of plane " + std::to_string(c));
    if (std::uint64_t{header.width} * header.height > 65536)
        return 0;

    static const std::string path = "/tmp/fuzz_tiff16_" + std::to_string(::getpid()) + ".tif";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ostra::CTiff16Format entry(true);
    ostra::ExportSettings settings;
    settings.series = false;
    auto* container = new ostra::CImageContainer;
    const int result =
        entry.ImportImages(container, nullptr, nullptr, path.c_str(), settings, nullptr);
    if (result == 1) {
        const ostra::ImageDimensions d = container->GetDimensions();
        FUZZ_CHECK(d.samples == header.width && d.lines == header.height &&
                       d.channels == header.Channels(),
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
