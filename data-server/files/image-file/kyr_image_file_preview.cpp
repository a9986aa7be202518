// The stored thumbnail of an own image file as a bitmap for file lists and databases.
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/kyr_image_file.h>

#include <hardware-control/interface/little_endian.h>

#include <platform/sync/event.h>

#include <array>
#include <vector>

namespace ostra {
namespace {

// Polls without blocking, so it can be called between planes and rows. A null event means that the
// caller gave no way to cancel.
bool Cancelled(platform::Event* cancel) {
    return cancel != nullptr && cancel->wait(0);
}

// An index at or beyond its count is the first, a negative one the middle.
std::int64_t ChooseIndex(std::int64_t index, std::int64_t count) {
    // With a count of 5, index -1 gives 2, index 4 gives 4 and index 7 gives 0. A negative value
    // thus asks for a representative picture instead of being an error.
    if (index < 0)
        return count / 2;
    return index >= count ? 0 : index;
}

// The colour table of a one-plane thumbnail: the colour map's low bytes, or a grey ramp.
bool WriteColorTable(InputFile& in, std::uint32_t colorMap, std::uint8_t* table) {
    std::array<std::byte, KyrFile::kColorMapBytes> map{};
    // Offset 0 means that the file has no colour map. The array then stays unread and the ramp
    // below is used.
    if (colorMap != 0 && !in.ReadAt(colorMap, map.data(), map.size()))
        return false;
    for (std::size_t i = 0; i < 256; ++i) {
        // The map holds three runs of 256 16-bit values, and t selects the run. Entry 5 of run 2
        // starts at byte 2 * (512 + 5) = 1034; the cast keeps its low byte, so 0x1234 becomes
        // 0x34.
        const auto entry = [&](std::size_t t) {
            return static_cast<std::uint8_t>(
                mavik::wire::loadLittleEndian<std::uint16_t>(map.data() + 2 * (256 * t + i)));
        };
        const bool ramp = colorMap == 0;
        // Bitmap colour entries are stored as blue, green, red and a reserved zero, hence the
        // map's runs are taken in the order 2, 1, 0.
        table[4 * i] = ramp ? static_cast<std::uint8_t>(i) : entry(2);
        table[4 * i + 1] = ramp ? static_cast<std::uint8_t>(i) : entry(1);
        table[4 * i + 2] = ramp ? static_cast<std::uint8_t>(i) : entry(0);
        table[4 * i + 3] = 0;
    }
    return true;
}

} // namespace

// Opens the file and leaves the choice of picture to GetThumbnailBitmapFrom. The box matters only
// for previews drawn as diagrams; a stored thumbnail keeps its stored size.
PackedBitmapPtr CKyrImageFile::GetThumbnailBitmap(const char* fileName, std::int32_t time,
                                                  std::int32_t plane, std::int32_t left,
                                                  std::int32_t top, std::int32_t right,
                                                  std::int32_t bottom, platform::Event* cancel,
                                                  bool quiet) {
    if (fileName == nullptr || *fileName == '\0') {
        ReportImageFileError(QuietIf(ImageFileError::kInvalidReadParameter, quiet));
        return nullptr;
    }
    InputFile in(fileName);
    if (!in.IsOpen()) {
        ReportImageFileError(QuietIf(ImageFileError::kCannotOpenFile, quiet), fileName);
        return nullptr;
    }
    return GetThumbnailBitmapFrom(in, fileName, time, plane, cancel, quiet,
                                  {left, top, right, bottom});
}

// Reads the directory, picks one image by time and plane, then copies its thumbnail strips into a
// new packed bitmap. A null result without an error report means cancelled, or that the diagram
// path gave nothing.
PackedBitmapPtr CKyrImageFile::GetThumbnailBitmapFrom(InputFile& in, const char* name,
                                                      std::int32_t time, std::int32_t plane,
                                                      platform::Event* cancel, bool quiet,
                                                      std::array<std::int32_t, 4> box) {
    if (Cancelled(cancel))
        return nullptr;
    KyrDirectory d;
    if (!ReadDirectory(in, 0, d)) {
        ReportImageFileError(QuietIf(ImageFileError::kNotAValidFile, quiet), name);
        return nullptr;
    }
    const KyrImageInfoBlock& info = d.Info;
    // All of these sizes must be 1: a line scan with several stacks has a stored picture worth
    // showing. The diagram path reopens the file by name and is run quietly whatever the caller
    // asked.
    const bool singleLine = (info.ScanType == 2 || info.ScanType == 7) && info.LinesPerPlane == 1 &&
                            info.PlanesPerImage == 1 && info.StackCount == 1;
    // Their preview is a diagram of the data.
    if (info.ScanType == KyrFile::kFileScanMeanOfRois || singleLine)
        return LoadThumbnail(name, box[0], box[1], box[2], box[3], cancel, true);
    // Pictures are counted plane by plane within each stack: with 10 planes, plane 3 of time 2 is
    // image 3 + 10 * 2 = 23. With single-line planes there is one picture per stack, so plane is
    // ignored.
    std::int64_t image = 0;
    if (info.LinesPerPlane >= 2)
        image = ChooseIndex(plane, info.PlanesPerImage) +
                std::int64_t{info.PlanesPerImage} * ChooseIndex(time, info.StackCount);
    else if (info.PlanesPerImage >= 2)
        image = ChooseIndex(time, info.StackCount);
    // Thumbnail slots follow the image slots: with 20 images, the thumbnail of image 3 is in slot
    // 23.
    const auto slot = static_cast<std::size_t>(d.Geometry.images + image);
    const std::int32_t planes = d.ThumbnailPlanes;
    const std::int32_t w = info.ThumbnailWidth, h = info.ThumbnailHeight;
    const auto unreadable = [&]() -> PackedBitmapPtr {
        ReportImageFileError(QuietIf(ImageFileError::kUnableToReadThumbnail, quiet), name);
        return nullptr;
    };
    std::vector<std::uint32_t> offsets;
    if (!ReadStripOffsets(in, 0, d, slot, planes, offsets))
        return unreadable();

    BitmapInfoHeader header;
    header.width = w;
    header.height = h;
    header.bitCount = planes == 1 ? 8 : 24;
    header.clrUsed = planes == 1 ? 256 : 0;
    PackedBitmapPtr bitmap = PackedBitmap::Create(header, header.clrUsed);
    if (!bitmap) {
        ReportImageFileError(QuietIf(ImageFileError::kLowMemory, quiet));
        return nullptr;
    }
    // The packed bitmap is one block of header, colour table and pixels. At 24 bits clrUsed is 0,
    // so the pixels start where the table would.
    std::uint8_t* table = bitmap->Data() + kBitmapInfoHeaderSize;
    if (planes == 1 && !WriteColorTable(in, d.ColorMapOffset, table))
        return unreadable();
    std::uint8_t* pixels = table + 4 * std::size_t{header.clrUsed};
    // Bitmap rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 16 bytes, not
    // 15. Step through the output by rowSize, not by 3 * w.
    const std::int64_t rowSize = BitmapRowSize(header.bitCount, w);
    // Two channels list their second plane twice: that picture has no blue.
    const bool noBlue = planes == 3 && offsets[1] == offsets[2];
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                   static_cast<std::size_t>(planes));
    for (std::int32_t p = 0; p < planes; ++p) {
        if (Cancelled(cancel))
            return nullptr;
        if (!in.ReadAt(offsets[static_cast<std::size_t>(p)],
                       rows.data() + static_cast<std::size_t>(p) * w * h,
                       static_cast<std::size_t>(w) * h))
            return unreadable();
    }
    for (std::int32_t r = 0; r < h; ++r) {
        // The first stored row is the picture's top row, the last row of a bottom-up bitmap.
        std::uint8_t* out = pixels + (h - 1 - r) * rowSize;
        const std::uint8_t* red = rows.data() + static_cast<std::size_t>(r) * w;
        if (planes == 1) {
            std::copy(red, red + w, out);
        } else {
            const std::uint8_t* green = red + static_cast<std::size_t>(w) * h;
            const std::uint8_t* blue = green + static_cast<std::size_t>(w) * h;
            // Stored planes are red, green, blue, while a 24-bit bitmap pixel is blue, green, red.
            for (std::int32_t x = 0; x < w; ++x) {
                out[3 * x] = noBlue ? 0 : blue[x];
                out[3 * x + 1] = green[x];
                out[3 * x + 2] = red[x];
            }
        }
        if (Cancelled(cancel))
            return nullptr;
    }
    return bitmap;
}

} // namespace ostra
