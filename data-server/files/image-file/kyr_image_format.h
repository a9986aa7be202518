// The bytes of the own image file (".kyr"): one to three image containers, each a
// little-endian TIFF of its own whose private tag 34412 points to a 512-byte information block.
//
// Container layout, every offset counted from the container's first byte:
//   1. TIFF header: "II", u16 42, u32 8.
//   2. IFD chain from offset 8: image IFD 0, thumbnail IFD 0, image IFD 1, ... (u16 count,
//      12-byte entries, u32 next; the last thumbnail IFD has next 0).
//   3. KyrImageInfoBlock (512 bytes, table below).
//   4. Colour map (3 x 256 u16: red, green, blue), only with tag 320.
//   5. Two or more channels: BitsPerSample (S x u16), StripByteCounts (S x u32), then one
//      StripOffsets array (S x u32) per image. S = C, or 3 for two channels (third strip 0, 0
//      and the second channel's offset).
//   6. Three-plane thumbnails: BitsPerSample (3 x 8), StripByteCounts (3 x w x h), then one
//      StripOffsets array (3 x u32) per thumbnail.
//   7. Sub-blocks: channel sample types (C x u32, mixed types only), drawing, mean-of-ROI,
//      topography, preset and auxiliary overlays, channel display table, palette display table,
//      channel colours, scan information, ROI list, bleach ROI list, time stamps, events.
//   8. Image data: per image, one strip per channel (LZW code streams back to back).
//   9. Thumbnail data: per thumbnail, one 8-bit strip per plane.
//
// KyrImageInfoBlock, little-endian, bytes not listed are 0:
//   offset type   field                      offset type   field
//   0      u32    MagicNumber 0x0400494C     120    u32    OffsetChannelSampleTypes
//   4      s32    BlockSize 512              124    u32    OffsetScanInformation
//   8      s32    SamplesPerLine (X)         132    u32    OffsetTimeStamps
//   12     s32    LinesPerPlane (Y)          136    u32    OffsetEvents
//   16     s32    PlanesPerImage (Z)         140    u32    OffsetRoiList
//   20     s32    ChannelCount (C)           144    u32    OffsetBleachRoiList
//   24     s32    StackCount (T)             148    u32    OffsetNextImage (absolute)
//   28     s32    SampleType (0: mixed)      152    4 f64  DisplayFactors
//   32     s32    ThumbnailWidth             184    u32    OffsetMeanOfRoiOverlay
//   36     s32    ThumbnailHeight            188    u32    OffsetTopographyOverlay
//   40     3 f64  VoxelSizeX, Y, Z (metres)  192    u32    OffsetPresetOverlay
//   88     s32    ScanType (file code)       196    u32    OffsetAuxiliaryOverlay
//   92     s32    DataType                   200    u32    Flags (bit 0 no cropping,
//   96     u32    OffsetOverlay                                    bit 1 no reuse)
//   100    u32    OffsetChannelDisplayTable
//   104    u32    OffsetPaletteDisplayTable
//   108    u32    OffsetChannelColors
//   112    f64    TimeInterval (s)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace ostra {

namespace KyrFile {
inline constexpr std::uint32_t kMagic = 0x0400494C;
inline constexpr std::uint32_t kMagicOlder = 0x0300494C;
inline constexpr std::size_t kInfoBlockSize = 512;
inline constexpr std::uint32_t kInfoBlockMinimumCount = 64;
inline constexpr std::size_t kColorMapBytes = 1536;
inline constexpr std::uint32_t kColorMapCount = 768;
inline constexpr std::size_t kHeaderBytes = 8;
inline constexpr std::size_t kEntryBytes = 12;
inline constexpr std::size_t kNextImageField = 148;
inline constexpr int kMaxContainers = 3;
inline constexpr std::int32_t kMaxChannels = 8;
inline constexpr std::int32_t kMaxSide = 8192;
inline constexpr std::int32_t kMaxStacks = 131072;
inline constexpr std::int32_t kMaxThumbnailSide = 256;
inline constexpr std::int32_t kThumbnailIfdEntries = 10;
inline constexpr std::size_t kMaxListedStrips = 8;
inline constexpr std::uint64_t kMaxContainerEnd = std::uint64_t{1} << 32;

// The file's scan code of the mean of ROIs; the container calls it 6.
inline constexpr std::int32_t kFileScanMeanOfRois = 5;

// Compression codes of a directory slot.
inline constexpr std::int32_t kUncompressed = 1;
inline constexpr std::int32_t kLzw = 5;
inline constexpr std::int32_t kLzwDifferenced = 0x8005;
} // namespace KyrFile

namespace TiffTag {
inline constexpr std::uint16_t kNewSubfileType = 254;
inline constexpr std::uint16_t kImageWidth = 256;
inline constexpr std::uint16_t kImageLength = 257;
inline constexpr std::uint16_t kBitsPerSample = 258;
inline constexpr std::uint16_t kCompression = 259;
inline constexpr std::uint16_t kPhotometric = 262;
inline constexpr std::uint16_t kStripOffsets = 273;
inline constexpr std::uint16_t kSamplesPerPixel = 277;
inline constexpr std::uint16_t kRowsPerStrip = 278;
inline constexpr std::uint16_t kStripByteCounts = 279;
inline constexpr std::uint16_t kPlanarConfiguration = 284;
inline constexpr std::uint16_t kPredictor = 317;
inline constexpr std::uint16_t kColorMap = 320;
inline constexpr std::uint16_t kKyrInfoBlock = 34412;
} // namespace TiffTag

namespace TiffType {
inline constexpr std::uint16_t kByte = 1;
inline constexpr std::uint16_t kShort = 3;
inline constexpr std::uint16_t kLong = 4;
} // namespace TiffType

struct KyrImageInfoBlock {
    std::uint32_t MagicNumber = KyrFile::kMagic;
    std::int32_t BlockSize = static_cast<std::int32_t>(KyrFile::kInfoBlockSize);
    std::int32_t SamplesPerLine = 0;
    std::int32_t LinesPerPlane = 0;
    std::int32_t PlanesPerImage = 0;
    std::int32_t ChannelCount = 0;
    std::int32_t StackCount = 0;
    std::int32_t SampleType = 0;
    std::int32_t ThumbnailWidth = 0;
    std::int32_t ThumbnailHeight = 0;
    double VoxelSizeX = 0;
    double VoxelSizeY = 0;
    double VoxelSizeZ = 0;
    std::int32_t ScanType = 0;
    std::int32_t DataType = 0;
    std::uint32_t OffsetOverlay = 0;
    std::uint32_t OffsetChannelDisplayTable = 0;
    std::uint32_t OffsetPaletteDisplayTable = 0;
    std::uint32_t OffsetChannelColors = 0;
    double TimeInterval = 0;
    std::uint32_t OffsetChannelSampleTypes = 0;
    std::uint32_t OffsetScanInformation = 0;
    std::uint32_t OffsetTimeStamps = 0;
    std::uint32_t OffsetEvents = 0;
    std::uint32_t OffsetRoiList = 0;
    std::uint32_t OffsetBleachRoiList = 0;
    std::uint32_t OffsetNextImage = 0;
    std::array<double, 4> DisplayFactors{1, 1, 1, 1};
    std::uint32_t OffsetMeanOfRoiOverlay = 0;
    std::uint32_t OffsetTopographyOverlay = 0;
    std::uint32_t OffsetPresetOverlay = 0;
    std::uint32_t OffsetAuxiliaryOverlay = 0;
    std::uint32_t Flags = 0;

    void Encode(std::span<std::byte, KyrFile::kInfoBlockSize> out) const;
    static KyrImageInfoBlock Decode(std::span<const std::byte, KyrFile::kInfoBlockSize> in);
    // Older blocks kept the line or plane count in another field; brings them to this version.
    void ConvertOlderVersion();
    // The ranges a reader accepts.
    bool InRange() const;
};

// The container's scan numbering differs from the file's by the exchange of 5 and 6; unknown
// values become 0 either way.
std::int32_t ScanTypeToFile(std::int32_t containerScanType);
std::int32_t ScanTypeFromFile(std::int32_t fileScanType);

// How a container's dimensions become TIFF images: W x H samples each, N images.
struct KyrImageGeometry {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t images = 0;
};
KyrImageGeometry ImageGeometryOf(std::int64_t x, std::int64_t y, std::int64_t z, std::int64_t t,
                                 std::int32_t fileScanType);

// The stored thumbnail's size for an image of W x H samples: the box (128, halved for small
// images) with the image's aspect ratio.
struct KyrThumbnailSize {
    std::int32_t width = 1;
    std::int32_t height = 1;
};
KyrThumbnailSize ThumbnailBox(std::int64_t width, std::int64_t height);
KyrThumbnailSize FitThumbnail(std::int64_t width, std::int64_t height, KyrThumbnailSize box);

} // namespace ostra
