// Reading the own image file back: a container's parameters and blocks, its image data with
// reduction in x/y, z and time, and the dimensions a load would give.
#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/container_file_parts.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/image_rows.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/lzw_coder.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/image_memory_pool.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <new>

namespace ostra {
namespace {

using mavik::wire::loadLittleEndian;

// Counts the steps of r that start within n, at least 1. Rounding up keeps an incomplete last
// step: 10 with r = 3 gives 4, for items 0, 3, 6 and 9. r must be at least 1.
std::int64_t Reduced(std::int64_t n, std::int32_t r) {
    return std::max<std::int64_t>(1, (n + r - 1) / r);
}

// Where a block says how long it is.
enum class LengthField { kAt0, kAt4 };

// A block's bytes, its length field checked against the file; empty when absent or unsound.
bool ReadBlock(InputFile& in, std::uint64_t position, std::uint32_t offset, LengthField field,
               std::vector<std::byte>& out) {
    out.clear();
    const std::uint64_t at = position + offset;
    const std::uint64_t fieldAt = at + (field == LengthField::kAt4 ? 4 : 0);
    std::byte raw[4];
    if (!in.ReadAt(static_cast<std::int64_t>(fieldAt), raw, sizeof raw))
        return false;
    const std::uint64_t length = loadLittleEndian<std::uint32_t>(raw);
    // The length counts from the block's start and includes its own field, so less than 8 is
    // unsound. Taking the smaller of `at` and the file size keeps the subtraction from wrapping;
    // in a file of 1000 bytes a block at 900 may have up to 100. This also bounds the allocation
    // below by the file's size.
    if (length < 8 ||
        length > static_cast<std::uint64_t>(in.Size()) - std::min<std::uint64_t>(at, in.Size()))
        return false;
    try {
        out.resize(static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return in.ReadAt(static_cast<std::int64_t>(at), out.data(), out.size());
}

// Red, green and blue tables of 256 u16 each; the palette takes their high bytes, or the low
// ones when every high byte is 0.
bool SetPaletteFromColorMap(InputFile& in, std::uint64_t at, CChannelDisplayTable& palette) {
    std::array<std::byte, KyrFile::kColorMapBytes> raw{};
    std::array<std::array<std::uint16_t, 256>, 3> map{};
    if (!in.ReadAt(static_cast<std::int64_t>(at), raw.data(), raw.size()))
        return false;
    for (std::size_t table = 0; table < 3; ++table)
        for (std::size_t i = 0; i < 256; ++i)
            map[table][i] = loadLittleEndian<std::uint16_t>(raw.data() + 2 * (256 * table + i));
    return palette.SetPalette16(map[0].data(), map[1].data(), map[2].data());
}

// The block at `offset` ends at the next block or strip behind it, or at the file's end.
std::uint64_t NextBoundary(const KyrImageInfoBlock& b, std::uint32_t offset, std::uint64_t limit) {
    // The order of the blocks in the file does not matter, and an absent block's 0 is never behind
    // `offset`. For a block at 5000 with others at 3000, 7000 and 9000 and a limit of 20000, the
    // end is 7000. A new kind of block has to join this list, or the one before it would seem to
    // run through it.
    const std::uint32_t all[] = {b.OffsetOverlay,
                                 b.OffsetChannelDisplayTable,
                                 b.OffsetPaletteDisplayTable,
                                 b.OffsetChannelColors,
                                 b.OffsetChannelSampleTypes,
                                 b.OffsetScanInformation,
                                 b.OffsetTimeStamps,
                                 b.OffsetEvents,
                                 b.OffsetRoiList,
                                 b.OffsetBleachRoiList,
                                 b.OffsetMeanOfRoiOverlay,
                                 b.OffsetTopographyOverlay,
                                 b.OffsetPresetOverlay,
                                 b.OffsetAuxiliaryOverlay};
    std::uint64_t end = limit;
    for (const std::uint32_t o : all)
        if (o > offset)
            end = std::min<std::uint64_t>(end, o);
    return end;
}

} // namespace

CKyrImageFile::CKyrImageFile() = default;
CKyrImageFile::~CKyrImageFile() = default;

// Brings only the parameters and blocks; the image data come through LoadImages. Both use the
// reduction members, which must be the same for both calls if voxel sizes and image sizes are to
// agree.
int CKyrImageFile::Load(CImageContainer* container, const char* fileName, bool withScanInformation,
                        std::int32_t index, bool quiet) {
    if (container == nullptr || fileName == nullptr || *fileName == '\0')
        return FailWith(QuietIf(ImageFileError::kInvalidFileReadParameter, quiet));
    InputFile in(fileName);
    if (!in.IsOpen())
        return FailWith(QuietIf(ImageFileError::kCannotOpenFile, quiet), fileName);
    return LoadFrom(in, fileName, *container, withScanInformation, index, quiet);
}

int CKyrImageFile::LoadFrom(InputFile& in, const char* name, CImageContainer& container,
                            bool withScanInformation, std::int32_t index, bool quiet) {
    std::uint64_t position = 0;
    KyrDirectory d;
    // The search comes before anything is written, so the container stays as it was when the file
    // has no valid container `index`.
    if (!FindContainer(in, index, position, d))
        return FailWith(QuietIf(ImageFileError::kNotAValidFile, quiet), name);
    const KyrImageInfoBlock& info = d.Info;
    container.m_scanType = ScanTypeFromFile(info.ScanType);
    if (info.DataType == CImageContainer::kDataCalculated) {
        // A container already marked as animation keeps that mark when the file says calculated.
        if (container.m_dataType != CImageContainer::kDataAnimation)
            container.m_dataType = CImageContainer::kDataCalculated;
    } else if (info.DataType == CImageContainer::kDataAnimation) {
        container.m_dataType = CImageContainer::kDataAnimation;
    } else {
        container.m_dataType = CImageContainer::kDataAcquired;
    }
    // Both bits mean "off" when set: Flags = 2 gives crop enabled and reuse disabled.
    container.m_cropEnabled = (info.Flags & 1) == 0 ? 1 : 0;
    container.m_reuseEnabled = (info.Flags & 2) == 0 ? 1 : 0;
    // Leaving out samples widens the distance between those kept: a size of 0.1 at a reduction of
    // 2 becomes 0.2.
    container.SetVoxelSize(info.VoxelSizeX * m_reductionXY, info.VoxelSizeY * m_reductionXY,
                           info.VoxelSizeZ * m_reductionZ);
    std::array<double, 4> factors = info.DisplayFactors;
    for (double& f : factors)
        if (f < 0.001)
            f = 1.0;
    container.SetDisplayFactors(factors);
    container.SetTimeInterval(info.TimeInterval * m_reductionT);
    if (!loadBlocks(in, position, d, container, withScanInformation))
        return FailWith(QuietIf(ImageFileError::kNotAValidFile, quiet), name);
    return 1;
}

// Fills the container's overlays, tables, stamps and events from the blocks that the directory
// names. An offset of 0 means an absent block, and its effect differs by kind: overlays, stamps
// and events are emptied, the channel colours are reset, and the channel display table stays as it
// is. The first unsound block ends the load with false, but scan information that cannot be read
// is passed over.
bool CKyrImageFile::loadBlocks(InputFile& in, std::uint64_t position, const KyrDirectory& d,
                               CImageContainer& container, bool withScanInformation) {
    const KyrImageInfoBlock& info = d.Info;
    std::vector<std::byte> block;
    const double scale = 1.0 / m_reductionXY;
    // A kind for which the container has no overlay object is skipped and counts as success. `s`
    // lets coordinates shrink with the image: a reduction of 4 gives 0.25 for both axes, while the
    // preset overlay is loaded at 1.0.
    const auto overlay = [&](StoredOverlayKind kind, std::uint32_t offset, double s) {
        IStoredOverlay* o = m_parts != nullptr ? m_parts->GetOverlay(container, kind) : nullptr;
        if (o == nullptr)
            return true;
        if (offset == 0) {
            o->RemoveAll();
            return true;
        }
        return ReadBlock(in, position, offset, LengthField::kAt4, block) &&
               o->LoadFromMemory(block, s, s);
    };
    if (!overlay(StoredOverlayKind::kDrawing, info.OffsetOverlay, scale) ||
        !overlay(StoredOverlayKind::kMeanOfRoi, info.OffsetMeanOfRoiOverlay, scale) ||
        !overlay(StoredOverlayKind::kAuxiliary, info.OffsetAuxiliaryOverlay, scale) ||
        !overlay(StoredOverlayKind::kTopography, info.OffsetTopographyOverlay, scale) ||
        !overlay(StoredOverlayKind::kPreset, info.OffsetPresetOverlay, 1.0))
        return false;

    if (info.OffsetChannelDisplayTable != 0) {
        CChannelDisplayTable* table = container.GetChannelDisplayTable();
        if (table == nullptr ||
            !ReadBlock(in, position, info.OffsetChannelDisplayTable, LengthField::kAt0, block) ||
            !table->Load(block))
            return false;
    }
    // The palette's own block wins over the colour map. A container without a palette fails only
    // when that block is present; a colour map alone is then passed over.
    CChannelDisplayTable* palette = container.GetPaletteDisplayTable();
    if (info.OffsetPaletteDisplayTable != 0) {
        if (palette == nullptr ||
            !ReadBlock(in, position, info.OffsetPaletteDisplayTable, LengthField::kAt0, block) ||
            !palette->Load(block))
            return false;
    } else if (d.ColorMapOffset != 0 && palette != nullptr &&
               !SetPaletteFromColorMap(in, position + d.ColorMapOffset, *palette)) {
        return false;
    }
    if (CChannelColorTable* colors = container.GetChannelColorTable()) {
        if (info.OffsetChannelColors == 0)
            colors->Reset(info.ChannelCount);
        else if (!ReadBlock(in, position, info.OffsetChannelColors, LengthField::kAt0, block) ||
                 !colors->Load(block))
            return false;
    }
    if (withScanInformation && m_parts != nullptr && info.OffsetScanInformation != 0) {
        // No length field is read for this block, so its end is inferred: the next block, the
        // first strip of image 0 or the file's end, whichever comes first, all relative to the
        // container. If the first strip lies before the block, the end is not behind the offset
        // and the block is skipped.
        const std::uint64_t fileEnd = static_cast<std::uint64_t>(in.Size()) - position;
        std::vector<std::uint32_t> firstStrips;
        std::uint64_t limit = fileEnd;
        if (ReadStripOffsets(in, position, d, 0, 1, firstStrips))
            limit = std::min<std::uint64_t>(limit, firstStrips[0]);
        const std::uint64_t end = NextBoundary(info, info.OffsetScanInformation, limit);
        if (end > info.OffsetScanInformation) {
            try {
                block.resize(static_cast<std::size_t>(end - info.OffsetScanInformation));
            } catch (const std::bad_alloc&) {
                return false;
            }
            // The result is not checked: parameters are a bonus to the image.
            if (in.ReadAt(static_cast<std::int64_t>(position + info.OffsetScanInformation),
                          block.data(), block.size()))
                m_parts->ReadScanInformation(container, block);
        }
    }
    // The stamps are loaded with the time reduction, as the stacks are; the events take none.
    CTimeStampsAndEvents& stamps = container.GetTimeStamps();
    if (info.OffsetTimeStamps == 0) {
        stamps.RemoveTimeStamps();
    } else if (!ReadBlock(in, position, info.OffsetTimeStamps, LengthField::kAt0, block) ||
               !stamps.LoadTimeStamps(block, m_reductionT)) {
        return false;
    }
    if (info.OffsetEvents == 0) {
        stamps.RemoveAllEvents();
    } else if (!ReadBlock(in, position, info.OffsetEvents, LengthField::kAt0, block) ||
               !stamps.LoadEvents(block)) {
        return false;
    }
    return overlay(StoredOverlayKind::kRoiList, info.OffsetRoiList, scale) &&
           overlay(StoredOverlayKind::kBleachRoiList, info.OffsetBleachRoiList, scale);
}

// Container i of the file goes to the i-th pointer, and a null pointer skips its image data. The
// first result other than 1 ends the call and is passed on; containers filled before that keep
// their data. One open file and one progress serve them all.
int CKyrImageFile::LoadImages(const char* fileName, CImageContainer* first, CImageContainer* second,
                              CImageContainer* third, CProgressThread* progressThread, bool quiet) {
    CImageContainer* const containers[] = {first, second, third};
    if (fileName == nullptr || *fileName == '\0')
        return FailWith(QuietIf(ImageFileError::kInvalidReadParameter, quiet));
    InputFile in(fileName);
    if (!in.IsOpen())
        return FailWith(QuietIf(ImageFileError::kCannotOpenFile, quiet), fileName);
    const CodecProgress progress(progressThread, progressThread);
    for (std::int32_t i = 0; i < KyrFile::kMaxContainers; ++i) {
        if (containers[i] == nullptr)
            continue;
        const int result = LoadImagesFrom(in, fileName, *containers[i], i, progress, quiet);
        if (result != 1)
            return result;
    }
    return 1;
}

int CKyrImageFile::LoadImagesFrom(InputFile& in, const char* name, CImageContainer& container,
                                  std::int32_t index, const CodecProgress& progress, bool quiet) {
    std::uint64_t position = 0;
    KyrDirectory d;
    if (!FindContainer(in, index, position, d))
        return FailWith(QuietIf(ImageFileError::kNotAValidFile, quiet), name);
    return loadImageData(in, name, position, d, container, progress, quiet);
}

// Reads the images that remain after reduction and writes them to the container. Returns 1 when
// done, -1 when a stop was requested, 0 when the container refused and has reported it, otherwise
// the result of FailWith. There are four layouts: x/y planes, x/z sections when y is 1, lines over
// time when z is 1 too, and mean-of-ROI tables.
int CKyrImageFile::loadImageData(InputFile& in, const char* name, std::uint64_t position,
                                 const KyrDirectory& d, CImageContainer& container,
                                 const CodecProgress& progress, bool quiet) {
    const KyrImageInfoBlock& info = d.Info;
    const bool meanOfRois = info.ScanType == KyrFile::kFileScanMeanOfRois;
    const std::int32_t rxy = std::max(1, m_reductionXY);
    const std::int32_t rz = std::max(1, m_reductionZ);
    const std::int32_t rt = std::max(1, m_reductionT);
    const std::int64_t x = info.SamplesPerLine, y = info.LinesPerPlane, z = info.PlanesPerImage;
    const std::int64_t c = info.ChannelCount;
    const std::int64_t xr = Reduced(x, rxy), yr = Reduced(y, rxy),
                       tr = Reduced(info.StackCount, rt);
    // The planes of a mean-of-ROI table are not reduced, because each of its rows is written with
    // all z values.
    const std::int64_t zr = meanOfRois ? z : Reduced(z, rz);
    // These are the types in memory, while d.SampleTypes stays the type in the file. With 8-bit
    // loading the two can differ, so strip sizes and the type handed over with each row must come
    // from the file's side.
    std::vector<std::int32_t> types = d.SampleTypes;
    if (m_load8Bit && !meanOfRois)
        std::fill(types.begin(), types.end(), SampleType::k8Bit);
    const auto fail = [&](ErrorCodeWord code) { return FailWith(QuietIf(code, quiet), name); };
    const std::int32_t kind =
        container.GetUseDisk() ? AllocationKind::kPaged : AllocationKind::kCommitted;
    if (!container.Allocate(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(tr),
                            static_cast<std::uint32_t>(zr), static_cast<std::uint32_t>(yr),
                            static_cast<std::uint32_t>(xr), types, kind, nullptr))
        return 0; // reported by the container
    if (d.ColorMapOffset != 0) {
        CChannelDisplayTable* palette = container.GetPaletteDisplayTable();
        if (palette == nullptr ||
            !SetPaletteFromColorMap(in, position + d.ColorMapOffset, *palette))
            return fail(ImageFileError::kLowMemory);
    }

    const KyrImageGeometry& g = d.Geometry;
    const std::int64_t plane = g.width * g.height;
    // With 512 x 512 points, one 8-bit and one 16-bit channel, plane is 262144, imageBytes 786432
    // and the strip buffer 524288. That buffer fits the widest channel and is reused for all.
    std::int64_t imageBytes = 0;
    std::int32_t widestSample = 1;
    for (const std::int32_t type : d.SampleTypes) {
        imageBytes += plane * SampleTypeToBytes(type);
        widestSample = std::max(widestSample, SampleTypeToBytes(type));
    }
    std::vector<std::uint8_t> strip, stream;
    try {
        strip.resize(static_cast<std::size_t>(plane * widestSample));
    } catch (const std::bad_alloc&) {
        return fail(ImageFileError::kLowMemory);
    }
    const auto fileSize = static_cast<std::uint64_t>(in.Size());
    // Settles what one image of the file is: a plane of a stack, a section with all planes of a
    // stack as its rows, or the single image whose rows are the stacks.
    const bool planeImages = y >= 2 && !meanOfRois;
    const bool sections = !planeImages && !meanOfRois && z >= 2;
    const std::int64_t targets = planeImages ? tr * zr : (sections ? tr : 1);
    std::vector<std::uint32_t> offsets;
    for (std::int64_t target = 0; target < targets; ++target) {
        // Picks the file's image for each one kept. With z = 10, rz = 3 and rt = 2, zr is 4, and
        // target 6 is plane 2 of stack 1, read from image 1 * 2 * 10 + 2 * 3 = 26.
        const std::int64_t source = planeImages ? (target / zr) * rt * z + (target % zr) * rz
                                                : (sections ? target * rt : 0);
        const auto slot = static_cast<std::size_t>(source);
        if (!ReadStripOffsets(in, position, d, slot, static_cast<std::int32_t>(c), offsets))
            return fail(ImageFileError::kNotAValidFile);
        const std::int32_t coding = d.Compression[slot];
        // A coded image is read once from its first strip on, as far as the image would
        // reach uncompressed (less at the file's end); its channels' streams lie within.
        const std::uint64_t first = *std::min_element(offsets.begin(), offsets.end());
        // This is an absolute position up to the read and relative to `first` afterwards, to match
        // indexes into `stream`. For an uncompressed image it stays 0 and is not used.
        std::uint64_t regionEnd = 0;
        if (coding != KyrFile::kUncompressed) {
            const std::uint64_t start = position + first;
            // The file's end can cut the region: a start at 10000 with 786432 image bytes in a
            // file of 500000 leaves 490000 to read. A start at or past the end leaves nothing and
            // fails.
            regionEnd = std::min(fileSize, start + static_cast<std::uint64_t>(imageBytes));
            if (start >= regionEnd)
                return fail(ImageFileError::kNotAValidFile);
            try {
                stream.resize(static_cast<std::size_t>(regionEnd - start));
            } catch (const std::bad_alloc&) {
                return fail(ImageFileError::kLowMemory);
            }
            if (!in.ReadAt(static_cast<std::int64_t>(start), stream.data(), stream.size()))
                return fail(ImageFileError::kNotAValidFile);
            regionEnd -= position + first;
        }
        for (std::int64_t ch = 0; ch < c; ++ch) {
            const std::int32_t type = d.SampleTypes[static_cast<std::size_t>(ch)];
            const std::int32_t bps = SampleTypeToBytes(type);
            const auto bytes = static_cast<std::size_t>(plane * bps);
            const std::uint32_t offset = offsets[static_cast<std::size_t>(ch)];
            // An uncompressed plane that the image holds as it lies in the file is read straight
            // into the image's memory, without a copy through the strip.
            if (coding == KyrFile::kUncompressed && planeImages && rxy == 1 &&
                types[static_cast<std::size_t>(ch)] == type && g.width == x && g.height == y) {
                // The lambda reads into the memory it is given, but only if the size is exactly
                // that of the strip. A result other than kFailed and kFilled falls through to the
                // path over the strip below.
                const auto filled = container.FillPlane(
                    ch, target / zr, target % zr, type, [&](std::byte* at, std::size_t size) {
                        return size == bytes &&
                               in.ReadAt(static_cast<std::int64_t>(position + offset), at, size);
                    });
                if (filled == CImageContainer::PlaneFill::kFailed)
                    return fail(ImageFileError::kNotAValidFile);
                if (filled == CImageContainer::PlaneFill::kFilled) {
                    // This is the amount that the row loop would add in yr steps of xr, so the
                    // total does not depend on the path taken.
                    progress.Advance(static_cast<double>(xr * yr));
                    if (progress.StopRequested())
                        return -1;
                    continue;
                }
            }
            if (coding == KyrFile::kUncompressed) {
                if (!in.ReadAt(static_cast<std::int64_t>(position + offset), strip.data(), bytes))
                    return fail(ImageFileError::kNotAValidFile);
            } else {
                // Each stream runs to the next strip of its image, or to the region's end.
                std::uint64_t end = regionEnd;
                // With strips at 8000 and 9500, first is 8000: the stream at 8000 covers bytes 0
                // to 1500 of the region, and the other runs from 1500 to the region's end.
                for (const std::uint32_t o : offsets)
                    if (o > offset)
                        end = std::min<std::uint64_t>(end, o - first);
                const std::uint64_t at = offset - first;
                // A stream that stops short of the whole strip is damaged, not a short image.
                std::size_t decoded = 0;
                // Testing `at` against `end` has to come first, as end - at is unsigned and would
                // wrap.
                if (at >= end ||
                    !LzwDecode(stream.data() + at, strip.data(), static_cast<std::size_t>(end - at),
                               bytes, &decoded) ||
                    decoded != bytes)
                    return fail(ImageFileError::kNotAValidFile);
                if (coding == KyrFile::kLzwDifferenced)
                    UndoPredictor(strip.data(), g.width, g.height, bps);
            }
            // Row positions use the file's full width, and rowStep skips the rows that the
            // reduction drops. Step and number of rows belong to the axis the rows stand for: y, z
            // or time.
            const std::int64_t rowBytes = g.width * bps;
            const std::int64_t rowStep = planeImages ? rxy : (sections ? rz : rt);
            const std::int64_t rows = planeImages ? yr : (sections ? zr : tr);
            // The source samples that the reduced line covers: the last one may start a step
            // that runs past the row, which the line's own step never reads.
            const std::int64_t span = xr * rxy;
            // With x = 10 and rxy = 3, xr is 4 and span 12, of which samples 0, 3, 6 and 9 are
            // used.
            for (std::int64_t r = 0; r < rows; ++r) {
                const std::uint8_t* row = strip.data() + r * rowStep * rowBytes;
                // Where row r lands depends on the layout: line r of a plane, plane r of stack
                // `target`, or stack r. The reduction in x is left to WriteLine, which gets the
                // step rxy.
                bool written = false;
                if (meanOfRois)
                    written = container.WritePlaneVector(ch, r, z, type, row);
                else if (planeImages)
                    written =
                        container.WriteLine(ch, target / zr, target % zr, r, span, type, rxy, row);
                else if (sections)
                    written = container.WriteLine(ch, target, r, 0, span, type, rxy, row);
                else
                    written = container.WriteLine(ch, r, 0, 0, span, type, rxy, row);
                if (!written)
                    return 0; // reported by the container
                progress.Advance(static_cast<double>(meanOfRois ? z : xr));
                if (progress.StopRequested())
                    return -1;
            }
        }
    }
    return 1;
}

// Needs only the directory, so it answers without reading image data. The voxel pointers may be
// null, `dimensions` may not.
int CKyrImageFile::ReadDimensions(ImageDimensions* dimensions, double* voxelX, double* voxelY,
                                  double* voxelZ, const char* fileName, std::int32_t index,
                                  bool quiet) {
    if (dimensions == nullptr || fileName == nullptr || *fileName == '\0')
        return FailWith(QuietIf(ImageFileError::kInvalidFileReadParameter, quiet));
    InputFile in(fileName);
    if (!in.IsOpen())
        return FailWith(QuietIf(ImageFileError::kCannotOpenFile, quiet), fileName);
    return ReadDimensionsFrom(in, fileName, *dimensions, voxelX, voxelY, voxelZ, index, quiet);
}

// Gives the sizes that loadImageData would allocate with the same reductions, so the rounding and
// the exception for mean-of-ROI planes must stay alike in both. For 1024 samples and a reduction
// of 3 both reach 342. `out` is cleared only once the container has been found.
int CKyrImageFile::ReadDimensionsFrom(InputFile& in, const char* name, ImageDimensions& out,
                                      double* voxelX, double* voxelY, double* voxelZ,
                                      std::int32_t index, bool quiet) {
    std::uint64_t position = 0;
    KyrDirectory d;
    if (!FindContainer(in, index, position, d))
        return FailWith(QuietIf(ImageFileError::kNotAValidFile, quiet), name);
    const KyrImageInfoBlock& info = d.Info;
    const bool meanOfRois = info.ScanType == KyrFile::kFileScanMeanOfRois;
    const std::int32_t rxy = std::max(1, m_reductionXY);
    out.Clear();
    out.channels = static_cast<std::uint32_t>(info.ChannelCount);
    out.samples = static_cast<std::uint32_t>(Reduced(info.SamplesPerLine, rxy));
    out.lines = static_cast<std::uint32_t>(Reduced(info.LinesPerPlane, rxy));
    out.stacks = static_cast<std::uint32_t>(Reduced(info.StackCount, std::max(1, m_reductionT)));
    out.planes = static_cast<std::uint32_t>(
        meanOfRois ? info.PlanesPerImage : Reduced(info.PlanesPerImage, std::max(1, m_reductionZ)));
    out.sampleTypes = d.SampleTypes;
    if (m_load8Bit)
        std::fill(out.sampleTypes.begin(), out.sampleTypes.end(), SampleType::k8Bit);
    if (voxelX != nullptr)
        *voxelX = info.VoxelSizeX * m_reductionXY;
    if (voxelY != nullptr)
        *voxelY = info.VoxelSizeY * m_reductionXY;
    if (voxelZ != nullptr)
        *voxelZ = info.VoxelSizeZ * m_reductionZ;
    return 1;
}

} // namespace ostra
