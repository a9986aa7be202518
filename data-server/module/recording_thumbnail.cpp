// A recording's thumbnail: its diagram or its painter's picture.
#include <data-server/module/recording_thumbnail.h>

#include <data-server/display/render/document_thumbnail.h>
#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <new>

namespace ostra {
namespace {

// Two bytes of signature, four of file size, four reserved and four of pixel offset.
constexpr std::size_t kFileHeaderSize = 14;

// Writes the lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The packed bitmap behind a BMP file header ("BM", file size, pixel offset).
std::vector<std::uint8_t> BmpFileOf(const PackedBitmap& bitmap) {
    // The colour table has four bytes per entry and lies between the info header and the pixels.
    // With a 40-byte info header, a 24-bit picture without a table starts its pixels at 14 + 40 =
    // 54, one with 256 colours at 54 + 1024 = 1078.
    const std::size_t pixels =
        kFileHeaderSize + kBitmapInfoHeaderSize + 4 * std::size_t{GetBitmapColorCount(&bitmap)};
    std::vector<std::uint8_t> file;
    try {
        // The header is filled with zeros first, so the reserved bytes 6 to 9 need no writing
        // later.
        file.assign(kFileHeaderSize, 0);
        file.insert(file.end(), bitmap.Data(), bitmap.Data() + bitmap.Size());
    } catch (const std::bad_alloc&) {
        // Running out of memory gives an empty result, which makes the caller go on to the
        // painter's picture.
        return {};
    }
    file[0] = 'B';
    file[1] = 'M';
    PutLe32(file.data() + 2, static_cast<std::uint32_t>(file.size()));
    PutLe32(file.data() + 10, static_cast<std::uint32_t>(pixels));
    return file;
}

} // namespace

std::vector<std::uint8_t> RenderRecordingThumbnail(CRecordingDocument& document,
                                                   std::int32_t maxWidth, std::int32_t maxHeight) {
    // The null test comes first, as the later tests read the container; one without channels has
    // no data for a diagram.
    if (CImageContainer* container = document.GetImageContainer();
        container != nullptr && container->GetDimensions().channels > 0 &&
        CKyrImageFile::HasDiagramThumbnail(*container)) {
        if (const PackedBitmapPtr diagram =
                CKyrImageFile::RenderThumbnail(0, 0, maxWidth, maxHeight, *container)) {
            std::vector<std::uint8_t> file = BmpFileOf(*diagram);
            if (!file.empty())
                return file;
        }
    }
    return RenderDocumentThumbnail(document, maxWidth, maxHeight, true);
}

} // namespace ostra
