// Writing the own image file: directories, information block, sub-blocks, strips (LZW-coded
// when asked and smaller) and thumbnails of each container.
#include <data-server/files/image-file/kyr_image_file.h>

#include <data-server/display/channel_color_table.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/files/formats/codec_progress.h>
#include <data-server/files/image-file/container_file_parts.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/image_file_errors.h>
#include <data-server/files/image-file/image_file_output.h>
#include <data-server/files/image-file/image_rows.h>
#include <data-server/files/image-file/lzw_coder.h>
#include <data-server/files/image-file/painted_thumbnails.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <numeric>

namespace ostra {
namespace {

using mavik::wire::storeLittleEndian;

// Entry indices of an image IFD that the writer fills in after the strips are written.
constexpr std::size_t kCompressionEntry = 4;
// Both indices follow the order of the AddIfdEntry calls in writeImages, where compression is the
// fifth entry and strip offsets the seventh. Thumbnail IFDs share that order. An entry inserted
// before them shifts both constants.
constexpr std::size_t kStripOffsetsEntry = 6;

// Skips the 2-byte entry count, the entries before this one, and the 8 bytes of tag, type and
// count. For an IFD at 8, entry 6 has its value at 8 + 2 + 72 + 8 = 90.
std::size_t EntryValueAt(std::size_t ifd, std::size_t entry) {
    return ifd + 2 + KyrFile::kEntryBytes * entry + 8;
}

// The front part of one container, built in memory because many of its offsets become known only
// while the data behind it are written. Positions count from the container's start and are not
// range-checked, so the size must come from PlaceHeaderArea.
class HeaderArea {
public:
    // The bytes start as zero, so a field that is not filled in is stored as 0.
    explicit HeaderArea(std::size_t size) : m_bytes(size) {}
    std::byte* data() { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

    template <class T>
    void put(std::size_t at, T value) {
        storeLittleEndian(m_bytes.data() + at, value);
    }
    // One 12-byte entry at the cursor (u16 tag, u16 type, u32 count, u32 value).
    void AddIfdEntry(std::size_t& cursor, std::uint16_t type, std::uint16_t tag,
                     std::uint32_t count, std::uint32_t value) {
        // The qualified name is needed because this member hides the free function. The cursor is
        // advanced by reference, so successive calls lay entries side by side. The arguments are
        // type, then tag, the reverse of their order in the file.
        ostra::AddIfdEntry(m_bytes.data(), cursor, type, tag, count, value);
    }

private:
    std::vector<std::byte> m_bytes;
};

// Where everything in the header area stands, relative to the container's start. The counts and
// flags at the top must be set before HeaderAreaSize and PlaceHeaderArea are called; the latter
// fills in the positions.
struct Layout {
    std::int64_t channels = 0;
    std::int64_t listed = 0; // strips listed per image IFD
    std::int64_t images = 0;
    bool compress = false;
    bool colorMap = false;
    std::int32_t thumbnailPlanes = 1;
    std::vector<std::size_t> imageIfds;
    std::vector<std::size_t> thumbnailIfds;
    std::size_t info = 0;
    std::size_t colorMapAt = 0;
    // This array and the next two exist only for two or more channels and stay 0 otherwise, since
    // a single value fits into the IFD entry itself.
    std::size_t bitsPerSample = 0;
    std::size_t byteCounts = 0;
    std::size_t stripOffsets = 0; // first image's array
    // The thumbnail arrays exist only with three planes, for the same reason.
    std::size_t thumbnailBits = 0;
    std::size_t thumbnailCounts = 0;
    std::size_t thumbnailOffsets = 0; // first thumbnail's array
    // First byte behind the header area, where the sub-blocks begin.
    std::size_t end = 0;

    // Must agree with the AddIfdEntry calls in writeImages: ten common entries, a predictor when
    // compressing, and on the first image the information block and perhaps a colour map.
    // Compressed with a map, image 0 has 13 entries and the later ones 11.
    std::uint64_t imageEntries(std::int64_t n) const {
        return 10U + (compress ? 1U : 0U) + (n == 0 ? 1U + (colorMap ? 1U : 0U) : 0U);
    }
    // Where strip `s` of image `n` stands (the inline value of a one-channel IFD).
    std::size_t imageStripAt(std::int64_t n, std::int64_t s) const {
        if (channels == 1)
            return EntryValueAt(imageIfds[static_cast<std::size_t>(n)], kStripOffsetsEntry);
        // The arrays of all images lie one after another. With 3 listed strips, strip 1 of image 2
        // is 4 * (2 * 3 + 1) = 28 bytes behind the first.
        return stripOffsets + static_cast<std::size_t>((n * listed + s) * 4);
    }
    std::size_t thumbnailStripAt(std::int64_t n, std::int64_t p) const {
        if (thumbnailPlanes == 1)
            return EntryValueAt(thumbnailIfds[static_cast<std::size_t>(n)], kStripOffsetsEntry);
        return thumbnailOffsets + static_cast<std::size_t>((n * 3 + p) * 4);
    }
};

// The header area's size in 64 bits, before anything is allocated for it.
std::uint64_t HeaderAreaSize(const Layout& l) {
    // This sum must mirror PlaceHeaderArea step by step: writeImages tests its limit with this
    // value but allocates by the other's end.
    std::uint64_t at = KyrFile::kHeaderBytes;
    // An IFD takes 12 bytes per entry plus 6 for its count and next-IFD offset. Every image is
    // first counted like a later one, then the extra entries of the first are added.
    at += static_cast<std::uint64_t>(l.images) * (6 + 12 * l.imageEntries(1) + 6 + 12 * 10) +
          12 * (l.imageEntries(0) - l.imageEntries(1));
    at += KyrFile::kInfoBlockSize + (l.colorMap ? KyrFile::kColorMapBytes : 0);
    // Each listed strip needs 2 bytes for its bits, 4 for its byte count and 4 more per image for
    // its offset.
    if (l.channels >= 2)
        at += static_cast<std::uint64_t>(l.listed) * (6 + 4 * static_cast<std::uint64_t>(l.images));
    // Three planes need 3 * 2 bytes of bits and 3 * 4 bytes of counts, 18 together, and three
    // 4-byte offsets per image.
    if (l.thumbnailPlanes == 3)
        at += 18 + 12 * static_cast<std::uint64_t>(l.images);
    return at;
}

// Assigns positions in file order, each image IFD being followed by its thumbnail's. It appends to
// the two IFD lists, so it must run once on a fresh Layout, and it can throw when memory runs out.
void PlaceHeaderArea(Layout& l) {
    std::size_t at = KyrFile::kHeaderBytes;
    for (std::int64_t n = 0; n < l.images; ++n) {
        l.imageIfds.push_back(at);
        at += 6 + 12 * l.imageEntries(n);
        l.thumbnailIfds.push_back(at);
        at += 6 + 12 * KyrFile::kThumbnailIfdEntries;
    }
    l.info = at;
    at += KyrFile::kInfoBlockSize;
    if (l.colorMap) {
        l.colorMapAt = at;
        at += KyrFile::kColorMapBytes;
    }
    if (l.channels >= 2) {
        l.bitsPerSample = at;
        at += 2 * static_cast<std::size_t>(l.listed);
        l.byteCounts = at;
        at += 4 * static_cast<std::size_t>(l.listed);
        l.stripOffsets = at;
        at += 4 * static_cast<std::size_t>(l.listed * l.images);
    }
    if (l.thumbnailPlanes == 3) {
        l.thumbnailBits = at;
        at += 6;
        l.thumbnailCounts = at;
        at += 12;
        l.thumbnailOffsets = at;
        at += 12 * static_cast<std::size_t>(l.images);
    }
    // Equals the result of HeaderAreaSize for the same layout.
    l.end = at;
}

// A serialized sub-block and the information-block field that receives its offset. The field
// points into writeImages' local info, so a Block must not outlive it.
struct Block {
    std::uint32_t* field;
    std::vector<std::byte> bytes;
};

// One 32-bit type code per channel, stored only when the channels differ in type.
std::vector<std::byte> SampleTypeList(const ImageDimensions& d) {
    std::vector<std::byte> out(4 * d.channels);
    for (std::uint32_t c = 0; c < d.channels; ++c)
        storeLittleEndian(out.data() + 4 * c, static_cast<std::uint32_t>(d.GetSampleType(c)));
    return out;
}

// Writes and reports a failed write by the free space of the file's drive.
class Sink {
public:
    // Positions given to put are relative to base, the start of the container being written. The
    // output and the name are referenced, not copied, and must outlive the sink.
    Sink(ImageFileOutput& out, const char* name, std::uint64_t base)
        : m_out(out), m_name(name), m_base(base) {}
    bool put(std::uint64_t at, const void* bytes, std::size_t size) {
        if (m_out.WriteAt(m_base + at, bytes, size))
            return true;
        fail();
        return false;
    }
    // Also called on its own when reserving or committing fails, so those errors are told apart in
    // the same way.
    void fail() const {
        ReportImageFileError(m_out.DiskFull() ? ImageFileError::kOutOfDiskSpace
                                              : ImageFileError::kUnableToWrite,
                             m_name);
    }

private:
    ImageFileOutput& m_out;
    const char* m_name;
    std::uint64_t m_base;
};

} // namespace

// Writes up to three containers one behind another into one file; null ones are skipped. Returns 1
// on success, 0 after a failed write and -1 when the user stops.
int CKyrImageFile::Save(const char* fileName, CImageContainer* first, CImageContainer* second,
                        CImageContainer* third, CProgressThread* progressThread, bool compress) {
    CImageContainer* const containers[] = {first, second, third};
    if (fileName == nullptr || *fileName == '\0')
        return FailWith(ImageFileError::kInvalidWriteParameter);
    // Counted in double because the product of five sizes can exceed an integer.
    double samples = 0;
    for (CImageContainer* c : containers) {
        if (c == nullptr)
            continue;
        const ImageDimensions d = c->GetDimensions();
        samples += static_cast<double>(d.samples) * d.lines * d.planes * d.stacks * d.channels;
    }
    // writeImages advances by the samples it has read, so a step of 1 / samples brings the total
    // to 1 over all containers. The threshold avoids a division by zero when there is no data.
    if (progressThread != nullptr && samples > 1e-10)
        progressThread->SetStep(1.0 / samples);
    const CodecProgress progress(progressThread, progressThread);

    ImageFileOutput out(fileName);
    if (!out.Open())
        return FailWith(ImageFileError::kCannotOpenFile, fileName);
    // The coder's tables are allocated once, and only when compressing, then shared by all
    // containers.
    CLzwCoder coder;
    if (compress && !coder.AllocTables())
        return FailWith(ImageFileError::kLowMemory);
    // position is where the next container starts. previousNextField is the file position of the
    // last container's link field; 0 means there is none yet.
    std::uint64_t position = 0;
    std::uint64_t previousNextField = 0;
    for (CImageContainer* c : containers) {
        if (c == nullptr)
            continue;
        const int result =
            writeImages(out, fileName, position, *c, progress, compress, previousNextField, coder);
        if (result != 1)
            return result;
    }
    // Reached only after every container was written. position is the true end of the data, which
    // can be less than was reserved, as the reservation is made before compression.
    if (!out.Commit(position)) {
        Sink(out, fileName, 0).fail();
        return 0;
    }
    return 1;
}

// Checks and lays out the container, then writes sub-blocks, images and thumbnails, and its header
// area last. position and previousNextField change only on success. Stored offsets count from the
// container's start, except the link between containers.
int CKyrImageFile::writeImages(ImageFileOutput& out, const char* name, std::uint64_t& position,
                               CImageContainer& container, const CodecProgress& progress,
                               bool compress, std::uint64_t& previousNextField, CLzwCoder& coder) {
    const ImageDimensions d = container.GetDimensions();
    // Widened to 64 bits so that the products of sides below do not overflow.
    const std::int64_t x = d.samples, y = d.lines, z = d.planes, t = d.stacks, c = d.channels;
    const bool sizesFit = x >= 1 && x <= KyrFile::kMaxSide && y >= 1 && y <= KyrFile::kMaxSide &&
                          z >= 1 && z <= KyrFile::kMaxSide && c >= 1 &&
                          c <= KyrFile::kMaxChannels && t >= 1 && t <= KyrFile::kMaxStacks;
    if (!sizesFit || container.IsEmpty(false))
        return FailWith(ImageFileError::kInvalidWriteParameter);
    // The bytes of one sample position over all channels: a 1-byte and a 2-byte channel give 3. A
    // type without a known size is refused.
    std::int64_t sumBytes = 0;
    for (std::int64_t ch = 0; ch < c; ++ch) {
        if (d.GetBytesPerSample(ch) == 0)
            return FailWith(ImageFileError::kInvalidWriteParameter);
        sumBytes += d.GetBytesPerSample(ch);
    }
    // With a common type the information block holds its code. Otherwise it holds 0 and a list of
    // types is written as a sub-block.
    const bool sharedType = std::all_of(d.Types().begin(), d.Types().end(), [&](std::int32_t type) {
        return type == d.GetSampleType(0);
    });
    // Horizontal differencing is done and announced (Predictor 2) only where every channel has
    // 1- or 2-byte samples: other readers undo it by the sample size, float samples too, which
    // this coder never differences.
    const bool differenced = std::all_of(d.Types().begin(), d.Types().end(), [](std::int32_t type) {
        return SampleTypeToBytes(type) <= 2;
    });
    const std::int32_t fileScan = ScanTypeToFile(container.m_scanType);
    const KyrImageGeometry g = ImageGeometryOf(x, y, z, t, fileScan);

    Layout l;
    l.channels = c;
    // Two channels are listed as three strips because multi-channel images are declared as RGB.
    // The third entry repeats the second strip's offset, with 0 bits and 0 bytes.
    l.listed = c == 2 ? 3 : c;
    l.images = g.images;
    l.compress = compress;
    // The previews are the painter's pictures (three planes) where it can draw the container;
    // else the channels sampled (one plane for one channel).
    const KyrThumbnailSize box = ThumbnailBox(g.width, g.height);
    // Painting is optional: if the painter cannot be allocated or prepared, the thumbnails are
    // sampled from the channels instead of failing the save.
    std::unique_ptr<PaintedThumbnails> painted;
    try {
        painted = std::make_unique<PaintedThumbnails>();
    } catch (const std::bad_alloc&) {
    }
    if (painted && !painted->Prepare(container, box.width, box.height))
        painted.reset();
    l.thumbnailPlanes = painted || c > 1 ? 3 : 1;
    const KyrThumbnailSize thumb = painted ? KyrThumbnailSize{painted->Width(), painted->Height()}
                                           : FitThumbnail(g.width, g.height, box);

    std::array<std::array<std::uint16_t, 256>, 3> palette{};
    CChannelDisplayTable* paletteTable = container.GetPaletteDisplayTable();
    // The null check must come first. An identity palette gets no colour map, and neither does one
    // that cannot supply its 16-bit values.
    l.colorMap =
        paletteTable != nullptr && !paletteTable->IsIdentity(-1) &&
        paletteTable->GetPalette16(palette[0].data(), palette[1].data(), palette[2].data());

    // Everything that follows is bounded by 32-bit offsets: refuse before writing a byte.
    const std::uint64_t headerSize = HeaderAreaSize(l);
    // The uncompressed size of one image with all its channels: 512 by 512 with 3 bytes per
    // position is 786432.
    const std::uint64_t imageBytes = static_cast<std::uint64_t>(g.width * g.height * sumBytes);
    const std::uint64_t thumbBytes =
        static_cast<std::uint64_t>(l.thumbnailPlanes) * thumb.width * thumb.height;
    const std::uint64_t dataBytes =
        static_cast<std::uint64_t>(g.images) * (imageBytes + thumbBytes);
    // The container's size is tested because its offsets count from its own start; position is
    // tested because the preceding container stores it in a 32-bit link.
    if (headerSize + dataBytes >= KyrFile::kMaxContainerEnd ||
        position >= KyrFile::kMaxContainerEnd)
        return FailWith(ImageFileError::kInvalidWriteParameter);

    // Filled in stages: sub-block offsets as the blocks are written, sizes and settings after the
    // thumbnails, and encoded into the header area at the end.
    KyrImageInfoBlock info;
    std::vector<Block> blocks;
    try {
        PlaceHeaderArea(l);
        if (!sharedType)
            blocks.push_back({&info.OffsetChannelSampleTypes, SampleTypeList(d)});
        // Collects one overlay from m_parts, if there is one. With always set it is stored even
        // when empty; the other kinds are left out when they have no elements.
        const auto overlay = [&](StoredOverlayKind kind, std::uint32_t* field, bool always) {
            IStoredOverlay* o = m_parts != nullptr ? m_parts->GetOverlay(container, kind) : nullptr;
            if (o != nullptr && (always || o->HasElements()))
                blocks.push_back({field, o->SaveToMemory()});
        };
        overlay(StoredOverlayKind::kDrawing, &info.OffsetOverlay, true);
        overlay(StoredOverlayKind::kMeanOfRoi, &info.OffsetMeanOfRoiOverlay, false);
        overlay(StoredOverlayKind::kTopography, &info.OffsetTopographyOverlay, false);
        overlay(StoredOverlayKind::kPreset, &info.OffsetPresetOverlay, false);
        overlay(StoredOverlayKind::kAuxiliary, &info.OffsetAuxiliaryOverlay, false);
        if (CChannelDisplayTable* table = container.GetChannelDisplayTable())
            blocks.push_back({&info.OffsetChannelDisplayTable, table->Serialize()});
        // Stored even when the palette is an identity, unlike the colour map above.
        if (paletteTable != nullptr)
            blocks.push_back({&info.OffsetPaletteDisplayTable, paletteTable->Serialize()});
        if (CChannelColorTable* colors = container.GetChannelColorTable())
            blocks.push_back({&info.OffsetChannelColors, colors->Serialize()});
        if (m_parts != nullptr)
            blocks.push_back(
                {&info.OffsetScanInformation, m_parts->WriteScanInformation(container)});
        overlay(StoredOverlayKind::kRoiList, &info.OffsetRoiList, false);
        overlay(StoredOverlayKind::kBleachRoiList, &info.OffsetBleachRoiList, false);
        std::vector<std::byte> stamps, events;
        if (!container.GetTimeStamps().SerializeTimeStamps(stamps) ||
            !container.GetTimeStamps().SerializeEvents(events))
            return FailWith(ImageFileError::kLowMemory);
        blocks.push_back({&info.OffsetTimeStamps, std::move(stamps)});
        blocks.push_back({&info.OffsetEvents, std::move(events)});
    } catch (const std::bad_alloc&) {
        return FailWith(ImageFileError::kLowMemory);
    }
    std::uint64_t blockBytes = 0;
    for (const Block& b : blocks)
        blockBytes += b.bytes.size();
    // Compression gets some extra room, but codes never take more than the raw image, as the
    // encoder's output is limited to imageBytes.
    const std::uint64_t estimate =
        l.end + blockBytes + dataBytes + (compress ? g.width * g.height * 2 : 0);
    // The limit is tested again now that the sub-block sizes are known, still before anything is
    // written.
    if (l.end + blockBytes + dataBytes >= KyrFile::kMaxContainerEnd)
        return FailWith(ImageFileError::kInvalidWriteParameter);
    Sink sink(out, name, position);
    // Claims the space up front, so that a full disk shows before the long work of reading and
    // coding.
    if (!out.Reserve(position + estimate)) {
        sink.fail();
        return 0;
    }

    // Header area: TIFF header, the IFD chain, the constant parts of the strip arrays.
    std::unique_ptr<HeaderArea> header;
    std::vector<std::uint8_t> image, scratch, codes, rows8, thumbPlane;
    try {
        header = std::make_unique<HeaderArea>(l.end);
        // Holds one whole image, all channels one after another. codes has the same size, so a
        // coded image that would be larger than the raw one does not fit.
        image.resize(imageBytes);
        if (compress) {
            scratch.resize(imageBytes);
            codes.resize(imageBytes);
        }
        // Full-width source rows, but only as many as the thumbnail has.
        rows8.resize(static_cast<std::size_t>(g.width * thumb.height));
        thumbPlane.resize(static_cast<std::size_t>(thumb.width) * thumb.height);
    } catch (const std::bad_alloc&) {
        return FailWith(ImageFileError::kLowMemory);
    }
    HeaderArea& h = *header;
    h.put<std::uint8_t>(0, 'I');
    h.put<std::uint8_t>(1, 'I');
    h.put<std::uint16_t>(2, 42);
    // The first IFD's offset. It must agree with KyrFile::kHeaderBytes, where PlaceHeaderArea puts
    // the first IFD.
    h.put<std::uint32_t>(4, 8);
    const auto w32 = static_cast<std::uint32_t>(g.width);
    const auto h32 = static_cast<std::uint32_t>(g.height);
    // The chain runs from each image IFD to its thumbnail's and from there to the next image's.
    // The number of entries added here must match imageEntries.
    for (std::int64_t n = 0; n < l.images; ++n) {
        const std::size_t ifd = l.imageIfds[static_cast<std::size_t>(n)];
        std::size_t cursor = ifd + 2;
        h.put(ifd, static_cast<std::uint16_t>(l.imageEntries(n)));
        const bool one = c == 1;
        const auto listed = static_cast<std::uint32_t>(l.listed);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kNewSubfileType, 1, 0);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kImageWidth, 1, w32);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kImageLength, 1, h32);
        // A single value stands in the entry itself; several do not fit into its 4 bytes, so the
        // entry then holds the offset of an array.
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kBitsPerSample, one ? 1 : listed,
                      one ? static_cast<std::uint32_t>(8 * d.GetBytesPerSample(0))
                          : static_cast<std::uint32_t>(l.bitsPerSample));
        // Provisional: replaced further down for each image whose strips are stored coded.
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
        // 3 is a palette image, 1 grey with black as zero, 2 RGB.
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kPhotometric, 1,
                      one ? (l.colorMap ? 3U : 1U) : 2U);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kStripOffsets, one ? 1 : listed,
                      one ? 0 : static_cast<std::uint32_t>(l.imageStripAt(n, 0)));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kSamplesPerPixel, 1,
                      static_cast<std::uint32_t>(c));
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kStripByteCounts, one ? 1 : listed,
                      one ? static_cast<std::uint32_t>(imageBytes)
                          : static_cast<std::uint32_t>(l.byteCounts));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kPlanarConfiguration, 1, 2);
        // The optional entries come in this order because TIFF wants the tags of an IFD ascending.
        if (compress)
            h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kPredictor, 1, differenced ? 2U : 1U);
        if (n == 0 && l.colorMap)
            h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kColorMap, KyrFile::kColorMapCount,
                          static_cast<std::uint32_t>(l.colorMapAt));
        if (n == 0)
            h.AddIfdEntry(cursor, TiffType::kByte, TiffTag::kKyrInfoBlock,
                          static_cast<std::uint32_t>(KyrFile::kInfoBlockSize),
                          static_cast<std::uint32_t>(l.info));
        // After the last entry the cursor stands on the next-IFD field.
        h.put(cursor, static_cast<std::uint32_t>(l.thumbnailIfds[static_cast<std::size_t>(n)]));

        const std::size_t tifd = l.thumbnailIfds[static_cast<std::size_t>(n)];
        const bool onePlane = l.thumbnailPlanes == 1;
        cursor = tifd + 2;
        h.put(tifd, static_cast<std::uint16_t>(KyrFile::kThumbnailIfdEntries));
        // Subfile type 1 marks a reduced-resolution version of another image, so TIFF readers can
        // tell thumbnails from images.
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kNewSubfileType, 1, 1);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kImageWidth, 1,
                      static_cast<std::uint32_t>(thumb.width));
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kImageLength, 1,
                      static_cast<std::uint32_t>(thumb.height));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kBitsPerSample, onePlane ? 1 : 3,
                      onePlane ? 8 : static_cast<std::uint32_t>(l.thumbnailBits));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kPhotometric, 1, onePlane ? 1 : 2);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kStripOffsets, onePlane ? 1 : 3,
                      onePlane ? 0 : static_cast<std::uint32_t>(l.thumbnailStripAt(n, 0)));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kSamplesPerPixel, 1, onePlane ? 1 : 3);
        h.AddIfdEntry(cursor, TiffType::kLong, TiffTag::kStripByteCounts, onePlane ? 1 : 3,
                      onePlane ? static_cast<std::uint32_t>(thumbBytes)
                               : static_cast<std::uint32_t>(l.thumbnailCounts));
        h.AddIfdEntry(cursor, TiffType::kShort, TiffTag::kPlanarConfiguration, 1, 2);
        // The last thumbnail ends the chain with 0.
        h.put(cursor, n + 1 < l.images
                          ? static_cast<std::uint32_t>(l.imageIfds[static_cast<std::size_t>(n + 1)])
                          : 0U);
    }
    if (c >= 2) {
        for (std::int64_t s = 0; s < l.listed; ++s) {
            // The extra third strip of a two-channel image has no channel of its own and gets 0
            // bits and 0 bytes.
            const std::int64_t bps = s < c ? d.GetBytesPerSample(s) : 0;
            h.put(l.bitsPerSample + 2 * static_cast<std::size_t>(s),
                  static_cast<std::uint16_t>(8 * bps));
            h.put(l.byteCounts + 4 * static_cast<std::size_t>(s),
                  static_cast<std::uint32_t>(bps * g.width * g.height));
        }
    }
    if (l.thumbnailPlanes == 3) {
        for (std::size_t p = 0; p < 3; ++p) {
            h.put<std::uint16_t>(l.thumbnailBits + 2 * p, 8);
            h.put(l.thumbnailCounts + 4 * p,
                  static_cast<std::uint32_t>(thumb.width * thumb.height));
        }
    }
    if (l.colorMap)
        for (std::size_t table = 0; table < 3; ++table)
            for (std::size_t i = 0; i < 256; ++i)
                h.put(l.colorMapAt + 2 * (256 * table + i), palette[table][i]);

    // Sub-blocks right behind the header area.
    std::uint64_t at = l.end;
    for (const Block& b : blocks) {
        // An empty block takes no space, and its offset field keeps its initial value.
        if (b.bytes.empty())
            continue;
        if (!sink.put(at, b.bytes.data(), b.bytes.size()))
            return 0;
        *b.field = static_cast<std::uint32_t>(at);
        at += b.bytes.size();
    }

    // Images, each channel one strip.
    const std::int64_t plane = g.width * g.height;
    for (std::int64_t n = 0; n < l.images; ++n) {
        // Byte offsets of the channels within the image buffer: for 512 by 512 with 1 and 2 bytes
        // per sample they are 0 and 262144.
        std::vector<std::int64_t> channelAt(static_cast<std::size_t>(c));
        std::int64_t offset = 0;
        for (std::int64_t ch = 0; ch < c; ++ch) {
            channelAt[static_cast<std::size_t>(ch)] = offset;
            if (!ReadImageLines(image.data() + offset, ch, n, g.height, g.width,
                                d.GetSampleType(ch), container, fileScan))
                return FailWith(ImageFileError::kInvalidWriteParameter);
            offset += plane * d.GetBytesPerSample(ch);
            progress.Advance(static_cast<double>(plane));
            // Checked after every channel. Stopping returns -1 before the header area is written.
            if (progress.StopRequested())
                return -1;
        }
        bool coded = false;
        std::vector<std::uint64_t> stripAt(static_cast<std::size_t>(c));
        if (compress) {
            std::size_t used = 0;
            coded = true;
            // One compression entry applies to all strips of an image, so a single channel that
            // fails to code ends the loop and the whole image is stored raw.
            for (std::int64_t ch = 0; ch < c && coded; ++ch) {
                const std::int32_t bps = d.GetBytesPerSample(ch);
                const auto bytes = static_cast<std::size_t>(plane * bps);
                // The predictor changes the rows in place, so it works on a copy; the raw image
                // must survive in case coding is given up.
                std::uint8_t* rows = scratch.data();
                std::memcpy(rows, image.data() + channelAt[static_cast<std::size_t>(ch)], bytes);
                if (differenced)
                    ApplyPredictor(rows, g.width, g.height, bps);
                // The coder may use only what is left of a raw image's size. If the first strip
                // took 200000 bytes, the second gets imageBytes - 200000; a size of 0 counts as
                // failure.
                const std::size_t size =
                    coder.Encode(rows, codes.data() + used, bytes, imageBytes - used);
                stripAt[static_cast<std::size_t>(ch)] = at + used;
                used += size;
                coded = size > 0;
            }
            if (coded) {
                // Nothing was written during coding, so an image that falls back to raw leaves no
                // partial strips in the file.
                if (!sink.put(at, codes.data(), used))
                    return 0;
                at += used;
                const std::size_t ifd = l.imageIfds[static_cast<std::size_t>(n)];
                // The value is a 16-bit one stored through 32 bits: in little-endian order it
                // lands in the first two bytes, as TIFF expects, and the rest become zero.
                h.put(EntryValueAt(ifd, kCompressionEntry), std::uint32_t{KyrFile::kLzw});
            }
        }
        if (!coded) {
            if (!sink.put(at, image.data(), imageBytes))
                return 0;
            for (std::int64_t ch = 0; ch < c; ++ch)
                stripAt[static_cast<std::size_t>(ch)] =
                    at + static_cast<std::uint64_t>(channelAt[static_cast<std::size_t>(ch)]);
            at += imageBytes;
        }
        for (std::int64_t s = 0; s < l.listed; ++s) {
            // The two-channel third strip repeats the second.
            const std::uint64_t strip = stripAt[static_cast<std::size_t>(std::min(s, c - 1))];
            h.put(l.imageStripAt(n, s), static_cast<std::uint32_t>(strip));
        }
    }

    // Thumbnails: the painter's red, green and blue planes, or, without a painter or when it
    // fails, channels 0..2 as 8-bit planes.
    std::vector<std::uint8_t> paintedPlanes;
    try {
        if (painted)
            paintedPlanes.resize(3 * thumbPlane.size());
    } catch (const std::bad_alloc&) {
        // The header area is already laid out for three planes, so the sampling loop below has to
        // fill three offsets even for a single channel.
        painted.reset();
    }
    // The number of planes that sampling can fill from channels of their own.
    const std::int64_t planes = std::min<std::int64_t>(c, 3);
    for (std::int64_t n = 0; n < l.images; ++n) {
        const std::size_t planeBytes = thumbPlane.size();
        // The stack and plane of the image's first row are those the picture shows.
        const ImageRowSource shown =
            RowSourceOf(y, z, fileScan == KyrFile::kFileScanMeanOfRois, n, 0);
        // A failed Render affects this image alone: it is sampled below, and the painter is tried
        // again for the next one.
        if (painted && painted->Render(shown.stack, shown.plane, paintedPlanes.data(),
                                       paintedPlanes.data() + planeBytes,
                                       paintedPlanes.data() + 2 * planeBytes)) {
            for (std::int64_t p = 0; p < 3; ++p) {
                if (!sink.put(at, paintedPlanes.data() + p * static_cast<std::int64_t>(planeBytes),
                              planeBytes))
                    return 0;
                h.put(l.thumbnailStripAt(n, p), static_cast<std::uint32_t>(at));
                at += planeBytes;
            }
            continue;
        }
        for (std::int64_t p = 0; p < l.thumbnailPlanes; ++p) {
            // No data are written for a missing plane; its offset is that of the plane just
            // stored, which ends at the current position. One channel thus repeats in all three
            // planes and shows as grey, and two channels repeat the second.
            if (p >= planes) {
                h.put(
                    l.thumbnailStripAt(n, p),
                    static_cast<std::uint32_t>(at - static_cast<std::uint64_t>(thumbPlane.size())));
                continue;
            }
            // Only the rows the nearest-sample resampling takes are read.
            for (std::int64_t i = 0; i < thumb.height; ++i) {
                // With 512 rows and a thumbnail height of 128, thumbnail row 3 takes source row
                // 12.
                const std::int64_t row = std::min(g.height * i / thumb.height, g.height - 1);
                if (!ReadImageRow(rows8.data() + i * g.width, p, n, row, g.width, SampleType::k8Bit,
                                  container, fileScan))
                    return FailWith(ImageFileError::kInvalidWriteParameter);
            }
            // The rows are already chosen, so source and target heights are equal and only the
            // width is reduced.
            ResamplePlane(rows8.data(), g.width, thumb.height, thumbPlane.data(), thumb.width,
                          thumb.height);
            if (!sink.put(at, thumbPlane.data(), thumbPlane.size()))
                return 0;
            h.put(l.thumbnailStripAt(n, p), static_cast<std::uint32_t>(at));
            at += thumbPlane.size();
        }
    }

    info.SamplesPerLine = static_cast<std::int32_t>(x);
    info.LinesPerPlane = static_cast<std::int32_t>(y);
    info.PlanesPerImage = static_cast<std::int32_t>(z);
    info.ChannelCount = static_cast<std::int32_t>(c);
    info.StackCount = static_cast<std::int32_t>(t);
    // 0 tells that the channels differ, and the types are then in the list stored as a sub-block.
    info.SampleType = sharedType ? d.GetSampleType(0) : 0;
    info.ThumbnailWidth = thumb.width;
    info.ThumbnailHeight = thumb.height;
    container.GetVoxelSize(info.VoxelSizeX, info.VoxelSizeY, info.VoxelSizeZ);
    info.ScanType = fileScan;
    info.DataType = container.m_dataType;
    info.TimeInterval = container.GetTimeInterval();
    info.DisplayFactors = container.GetDisplayFactors();
    // The bits mean disabled, not enabled: cropping on and reuse off gives 2.
    info.Flags =
        (container.m_cropEnabled == 0 ? 1U : 0U) | (container.m_reuseEnabled == 0 ? 2U : 0U);
    // Must come after all sub-block offsets and fields are set and before the header area is
    // written, as it copies info into that area.
    info.Encode(
        std::span<std::byte, KyrFile::kInfoBlockSize>(h.data() + l.info, KyrFile::kInfoBlockSize));
    // Written last, into the space left free in front of the sub-blocks, because the strip offsets
    // and compression entries are known only now.
    if (!sink.put(0, h.data(), h.size()))
        return 0;

    // Links the preceding container to this one. The field's position and the stored value count
    // from the start of the file, hence a sink with base 0. Doing it after the header area means
    // the link never leads to a container that is not fully written.
    if (previousNextField != 0) {
        std::byte field[4];
        storeLittleEndian(field, static_cast<std::uint32_t>(position));
        if (!Sink(out, name, 0).put(previousNextField, field, sizeof field))
            return 0;
    }
    // Remembers this container's own link field for the next call. It lies inside the information
    // block and is already on disk, so it will be patched there.
    previousNextField = position + l.info + KyrFile::kNextImageField;
    position += at;
    return 1;
}

} // namespace ostra
