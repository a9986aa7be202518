// The information block's bytes, scan-type codes, image geometry and thumbnail size of the own
// image file.
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstring>

namespace ostra {
namespace {

using mavik::wire::loadLittleEndian;
using mavik::wire::storeLittleEndian;

// One table of the block's fields, read and written alike.
template <class Block, class Visit>
void VisitFields(Block& b, Visit&& visit) {
    // Offsets are written out rather than taken from the struct's memory layout, and the gaps at
    // 64 to 87, 128 to 131 and from 204 on have no field. A wrong offset here would still survive
    // an encode and decode round trip, since both use this table.
    visit(0, b.MagicNumber);
    visit(4, b.BlockSize);
    visit(8, b.SamplesPerLine);
    visit(12, b.LinesPerPlane);
    visit(16, b.PlanesPerImage);
    visit(20, b.ChannelCount);
    visit(24, b.StackCount);
    visit(28, b.SampleType);
    visit(32, b.ThumbnailWidth);
    visit(36, b.ThumbnailHeight);
    visit(40, b.VoxelSizeX);
    visit(48, b.VoxelSizeY);
    visit(56, b.VoxelSizeZ);
    visit(88, b.ScanType);
    visit(92, b.DataType);
    visit(96, b.OffsetOverlay);
    visit(100, b.OffsetChannelDisplayTable);
    visit(104, b.OffsetPaletteDisplayTable);
    visit(108, b.OffsetChannelColors);
    visit(112, b.TimeInterval);
    visit(120, b.OffsetChannelSampleTypes);
    visit(124, b.OffsetScanInformation);
    visit(132, b.OffsetTimeStamps);
    visit(136, b.OffsetEvents);
    visit(140, b.OffsetRoiList);
    visit(144, b.OffsetBleachRoiList);
    visit(148, b.OffsetNextImage);
    for (std::size_t i = 0; i < 4; ++i)
        visit(152 + 8 * i, b.DisplayFactors[i]);
    visit(184, b.OffsetMeanOfRoiOverlay);
    visit(188, b.OffsetTopographyOverlay);
    visit(192, b.OffsetPresetOverlay);
    visit(196, b.OffsetAuxiliaryOverlay);
    visit(200, b.Flags);
}

bool Within(std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low && v <= high;
}

} // namespace

void KyrImageInfoBlock::Encode(std::span<std::byte, KyrFile::kInfoBlockSize> out) const {
    // Clears the gaps that VisitFields never reaches, so no leftover buffer content gets into the
    // block.
    std::memset(out.data(), 0, out.size());
    VisitFields(*this,
                [&](std::size_t at, auto value) { storeLittleEndian(out.data() + at, value); });
}

KyrImageInfoBlock
KyrImageInfoBlock::Decode(std::span<const std::byte, KyrFile::kInfoBlockSize> in) {
    KyrImageInfoBlock b;
    // The type of each field selects how many bytes are read. Nothing is checked here;
    // ConvertOlderVersion and then InRange work on the result.
    VisitFields(b, [&](std::size_t at, auto& field) {
        field = loadLittleEndian<std::remove_reference_t<decltype(field)>>(in.data() + at);
    });
    return b;
}

void KyrImageInfoBlock::ConvertOlderVersion() {
    // MagicNumber keeps its older value, so convert a block only once: a second pass with scan
    // type 1 would replace the plane count with 1.
    if (MagicNumber != KyrFile::kMagicOlder)
        return;
    if (ScanType == 1) {
        PlanesPerImage = LinesPerPlane;
        LinesPerPlane = 1;
    } else if (ScanType == 3) {
        // The count must be copied before it is reset: 40 planes become 40 stacks of 1 plane.
        StackCount = PlanesPerImage;
        PlanesPerImage = 1;
    }
}

bool KyrImageInfoBlock::InRange() const {
    using namespace KyrFile;
    // The lower limits of 1 reject a default-constructed block. The magic number, scan type and
    // offsets are not tested here.
    if (!Within(SamplesPerLine, 1, kMaxSide) || !Within(LinesPerPlane, 1, kMaxSide) ||
        !Within(PlanesPerImage, 1, kMaxSide) || !Within(ChannelCount, 1, kMaxChannels) ||
        !Within(StackCount, 1, kMaxStacks) || !Within(ThumbnailWidth, 1, kMaxThumbnailSide) ||
        !Within(ThumbnailHeight, 1, kMaxThumbnailSide))
        return false;
    // Written as "not below", so that a NaN fails too.
    for (const double v : {VoxelSizeX, VoxelSizeY, VoxelSizeZ})
        if (!(v >= 1e-20))
            return false;
    return std::all_of(DisplayFactors.begin(), DisplayFactors.end(),
                       [](double f) { return f >= -0.001 && f <= 1000; });
}

std::int32_t ScanTypeToFile(std::int32_t containerScanType) {
    if (containerScanType == 5)
        return 6;
    if (containerScanType == 6)
        return 5;
    return Within(containerScanType, 0, 9) ? containerScanType : 0;
}

std::int32_t ScanTypeFromFile(std::int32_t fileScanType) {
    // The exchange is its own inverse.
    return ScanTypeToFile(fileScanType);
}

KyrImageGeometry ImageGeometryOf(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                                 std::int32_t fileScanType) {
    // Must come first, because this scan type ignores x and y whatever they hold.
    if (fileScanType == KyrFile::kFileScanMeanOfRois)
        return {z, t, 1};
    // Each plane of each stack is an image of its own: z = 10 and t = 3 give 30.
    if (y >= 2)
        return {x, y, z * t};
    // Single lines without depth are stacked over time into one image; with depth, each time point
    // gives one x by z image.
    if (z < 2)
        return {x, t, 1};
    return {x, z, t};
}

KyrThumbnailSize ThumbnailBox(std::int64_t width, std::int64_t height) {
    std::int32_t side = 128;
    if (height >= 2) {
        std::int32_t boxHeight = side;
        // Compares areas, at most four times: 100 x 100 is below 256 x 256 and 128 x 128 but not
        // 64 x 64, so the side goes 128, 64, 32.
        for (std::int64_t b = 256; b > 16 && width * height < b * b; b /= 2) {
            side /= 2;
            boxHeight /= 2;
        }
        return {std::max(side, 4), std::max(boxHeight, 4)};
    }
    for (std::int64_t b = 256; b > 16 && width < b; b /= 2)
        side /= 2;
    return {std::max(side, 4), 1};
}

KyrThumbnailSize FitThumbnail(std::int64_t width, std::int64_t height, KyrThumbnailSize box) {
    if (width <= 0 || height <= 0)
        return {1, 1};
    KyrThumbnailSize out = box;
    // Cross-multiplying compares the aspect ratios without fractions. For 512 x 256 in a 128 x 128
    // box the width stays and the height becomes 64. The minimum of 1 keeps very narrow images
    // from rounding to 0.
    if (width * box.height < height * box.width)
        out.width =
            static_cast<std::int32_t>(std::max<std::int64_t>(1, width * box.height / height));
    else
        out.height =
            static_cast<std::int32_t>(std::max<std::int64_t>(1, height * box.width / width));
    // A single row stays one row even in a taller box, where 10 x 1 in 128 x 128 would otherwise
    // give a height of 12.
    if (height == 1)
        out.height = 1;
    return out;
}

} // namespace ostra
