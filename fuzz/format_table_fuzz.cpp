// Fuzz target: a picture file handed to the import dialog's preview and description.
//
// Input: the file's bytes, written to a temporary file. The format table finds the entry that
// claims the file; that entry's dimensions, description and preview must then either fail or
// give sane answers: a positive size, a text, and a preview inside the box it was asked for.
#include "fuzz_check.h"

#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/recording/image_dimensions.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/fuzz_format_table_" + std::to_string(::getpid());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ostra::CImageFormatList list;
    ostra::CImageFileFormat* entry = list.FindFormatOfFile(path.c_str(), true);
    if (entry == nullptr)
        return 0;
    ostra::ImageDimensions dimensions;
    if (entry->GetImageDimensions(dimensions, nullptr, 0, {}, path.c_str())) {
        FUZZ_CHECK(dimensions.channels > 0 && dimensions.samples > 0 && dimensions.lines > 0,
                   std::to_string(dimensions.samples) + " x " + std::to_string(dimensions.lines));
    }
    std::string text;
    if (entry->GetDescription(text, path.c_str()))
        FUZZ_CHECK(!text.empty(), "empty description");
    const int box = 1 + static_cast<int>(size % 97);
    const ostra::SharedBitmap preview = entry->CreatePreview(path.c_str(), nullptr, box, box);
    if (!preview.IsNull()) {
        FUZZ_CHECK(preview.Image().width() <= box && preview.Image().height() <= box,
                   std::to_string(preview.Image().width()) + " x " +
                       std::to_string(preview.Image().height()) + " in " + std::to_string(box));
    }
    return 0;
}
