// Reading a container's directory: the IFD chain and the information block, every count, list
// and offset checked against the file before use, and the announced images against the file's
// size.
#include <data-server/files/formats/input_file.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/files/image-file/lzw_coder.h>
#include <data-server/recording/image_dimensions.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <array>

namespace ostra {
namespace {

using mavik::wire::loadLittleEndian;

// Reads from a container: offsets are container-relative, positions absolute, all 64-bit.
class ContainerReader {
public:
    ContainerReader(InputFile& in, std::uint64_t position) : m_in(in), m_position(position) {}

    // The comparison with m_position catches a sum that wraps past 64 bits, and the one with the
    // file size keeps the cast to a signed position in range. Whether `size` bytes follow is not
    // tested here.
    bool read(std::uint64_t offset, void* bytes, std::size_t size) {
        const std::uint64_t at = m_position + offset;
        if (at < m_position || at > static_cast<std::uint64_t>(m_in.Size()))
            return false;
        return m_in.ReadAt(static_cast<std::int64_t>(at), bytes, size);
    }
    template <class T>
    bool value(std::uint64_t offset, T& out) {
        std::byte raw[sizeof(T)];
        if (!read(offset, raw, sizeof raw))
            return false;
        out = loadLittleEndian<T>(raw);
        return true;
    }
    // Whether `size` bytes from `offset` lie inside the file.
    bool holds(std::uint64_t offset, std::uint64_t size) const {
        // Subtracting from the file size in this order means that no step drops below zero and no
        // sum wraps. In a file of 1000 bytes with the container at 400, offset 500 leaves 100, so
        // a size of 100 passes and 101 does not.
        const auto fileSize = static_cast<std::uint64_t>(m_in.Size());
        return m_position <= fileSize && offset <= fileSize - m_position &&
               size <= fileSize - m_position - offset;
    }

private:
    InputFile& m_in;
    std::uint64_t m_position;
};

// One entry's value: SHORT values sit in the low half of the field.
std::uint32_t EntryValue(std::uint16_t type, std::uint32_t raw) {
    // A raw value of 0x00070008 gives 8 for SHORT; with any other type all 32 bits count.
    return type == TiffType::kShort ? (raw & 0xFFFF) : raw;
}

// Fetches a tag's values as numbers. A single value sits in the entry itself, so `value` is the
// number; from two on, `value` is the container-relative offset of the list, with items of 2 bytes
// for SHORT and 4 otherwise. The bound on `count` also keeps the read within the fixed buffer.
template <class T>
bool ReadList(ContainerReader& r, std::uint16_t type, std::uint32_t count, std::uint32_t value,
              std::vector<T>& out) {
    if (count == 0 || count > KyrFile::kMaxListedStrips)
        return false;
    out.clear();
    if (count == 1) {
        out.push_back(static_cast<T>(EntryValue(type, value)));
        return true;
    }
    const std::size_t width = type == TiffType::kShort ? 2 : 4;
    std::array<std::byte, 4 * KyrFile::kMaxListedStrips> raw{};
    if (!r.read(value, raw.data(), width * count))
        return false;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(width == 2
                          ? static_cast<T>(loadLittleEndian<std::uint16_t>(raw.data() + 2 * i))
                          : static_cast<T>(loadLittleEndian<std::uint32_t>(raw.data() + 4 * i)));
    return true;
}

// Reads one IFD's entries and the link to the next; the first image IFD also brings the
// information block.
bool ReadIfd(ContainerReader& r, std::uint64_t ifd, KyrIfdRecord& record) {
    // The entry count comes first, then 12 bytes for each entry and 4 for the link, so 20 entries
    // need 244 bytes from ifd + 2. Testing that span before the vector is made keeps a false count
    // from causing an allocation larger than the file.
    std::uint16_t count = 0;
    if (!r.value(ifd, count) || count == 0 || !r.holds(ifd + 2, std::uint64_t{count} * 12 + 4))
        return false;
    std::vector<std::byte> entries(std::size_t{count} * 12 + 4);
    if (!r.read(ifd + 2, entries.data(), entries.size()))
        return false;
    // The caller passes the same record for one IFD after another, so it is reset here; a tag this
    // IFD lacks must not keep the value of the one before.
    record = KyrIfdRecord{};
    for (std::size_t i = 0; i < count; ++i) {
        const std::byte* e = entries.data() + 12 * i;
        const auto tag = loadLittleEndian<std::uint16_t>(e);
        const auto type = loadLittleEndian<std::uint16_t>(e + 2);
        const auto n = loadLittleEndian<std::uint32_t>(e + 4);
        const auto raw = loadLittleEndian<std::uint32_t>(e + 8);
        const auto v = static_cast<std::int32_t>(EntryValue(type, raw));
        switch (tag) {
        case TiffTag::kNewSubfileType:
            record.NewSubfileType = v;
            break;
        case TiffTag::kImageWidth:
            record.ImageWidth = v;
            break;
        case TiffTag::kImageLength:
            record.ImageLength = v;
            break;
        case TiffTag::kBitsPerSample:
            if (!ReadList(r, type, n, raw, record.BitsPerSample))
                return false;
            break;
        case TiffTag::kCompression:
            record.Compression = v;
            break;
        case TiffTag::kPhotometric:
            record.Photometric = v;
            break;
        case TiffTag::kStripOffsets:
            if (n == 0 || n > KyrFile::kMaxListedStrips)
                return false;
            record.StripCount = static_cast<std::int32_t>(n);
            // With one strip the entry holds the offset itself, so the list is taken to lie at
            // that value field, and ReadStripOffsets can fetch one offset or many in the same way.
            // For an IFD at 8 and entry 5 the position is 8 + 2 + 60 + 8 = 78.
            record.StripOffsetList = n == 1 ? static_cast<std::int64_t>(ifd + 2 + 12 * i + 8) : raw;
            if (!r.holds(static_cast<std::uint64_t>(record.StripOffsetList), 4ULL * n))
                return false;
            break;
        case TiffTag::kSamplesPerPixel:
            record.SamplesPerPixel = v;
            record.ChannelCount = v;
            break;
        case TiffTag::kRowsPerStrip:
            record.RowsPerStrip = v;
            break;
        case TiffTag::kStripByteCounts:
            if (!ReadList(r, type, n, raw, record.StripByteCounts))
                return false;
            break;
        case TiffTag::kPlanarConfiguration:
            record.PlanarConfiguration = v;
            break;
        case TiffTag::kPredictor:
            record.Predictor = v;
            break;
        case TiffTag::kColorMap:
            if (n != KyrFile::kColorMapCount || !r.holds(raw, KyrFile::kColorMapBytes))
                return false;
            record.ColorMapOffset = raw;
            break;
        case TiffTag::kKyrInfoBlock:
            record.InfoBlockCount = n;
            record.InfoBlockOffset = raw;
            break;
        default:
            break;
        }
    }
    record.Next = loadLittleEndian<std::uint32_t>(entries.data() + 12 * count);
    return true;
}

bool ReadInfoBlock(ContainerReader& r, const KyrIfdRecord& first, KyrImageInfoBlock& info) {
    if (first.InfoBlockCount < KyrFile::kInfoBlockMinimumCount)
        return false;
    // A shorter block reads with zeros in place of the fields it lacks.
    std::array<std::byte, KyrFile::kInfoBlockSize> raw{};
    const std::size_t size = std::min<std::size_t>(first.InfoBlockCount, raw.size());
    if (!r.read(first.InfoBlockOffset, raw.data(), size))
        return false;
    info = KyrImageInfoBlock::Decode(raw);
    if (info.MagicNumber != KyrFile::kMagic && info.MagicNumber != KyrFile::kMagicOlder)
        return false;
    // Conversion comes before the range test, which therefore judges the converted fields.
    info.ConvertOlderVersion();
    return info.InRange();
}

// Fills one type for each channel. A SampleType other than 0 holds for all channels; with 0 the
// types come from a list of 32-bit values. A type without a byte width fails, as strip sizes are
// computed from it. The channel count must already be bounded by kMaxChannels, which sizes the
// list's buffer.
bool ReadSampleTypes(ContainerReader& r, const KyrImageInfoBlock& info,
                     std::vector<std::int32_t>& types) {
    const auto channels = static_cast<std::size_t>(info.ChannelCount);
    types.assign(channels, info.SampleType);
    if (info.SampleType != 0)
        return SampleTypeToBytes(info.SampleType) > 0;
    std::array<std::byte, 4 * KyrFile::kMaxChannels> raw{};
    if (info.OffsetChannelSampleTypes == 0 ||
        !r.read(info.OffsetChannelSampleTypes, raw.data(), 4 * channels))
        return false;
    for (std::size_t c = 0; c < channels; ++c) {
        types[c] = loadLittleEndian<std::int32_t>(raw.data() + 4 * c);
        if (SampleTypeToBytes(types[c]) == 0)
            return false;
    }
    return true;
}

// An image IFD against the information block: size, channels, planar strips, bits and byte
// counts of every channel.
bool ImageIfdMatches(const KyrIfdRecord& ifd, const KyrDirectory& d) {
    const std::int64_t c = d.Info.ChannelCount;
    // The lists of bits and byte counts may have from c to `listed` entries: exactly one for one
    // channel, two or three for two channels, exactly c from three on.
    const std::int64_t listed = c == 1 ? 1 : (c == 2 ? 3 : c);
    const bool predictorKnown = ifd.Predictor == 1 || ifd.Predictor == 2;
    if (ifd.ImageWidth != d.Geometry.width || ifd.ImageLength != d.Geometry.height ||
        ifd.SamplesPerPixel != c || ifd.PlanarConfiguration != 2 || !predictorKnown ||
        (ifd.Compression != KyrFile::kUncompressed && ifd.Compression != KyrFile::kLzw) ||
        ifd.StripOffsetList == 0 || ifd.StripCount < c)
        return false;
    if (static_cast<std::int64_t>(ifd.BitsPerSample.size()) < c ||
        static_cast<std::int64_t>(ifd.StripByteCounts.size()) < c ||
        ifd.BitsPerSample.size() != ifd.StripByteCounts.size() ||
        static_cast<std::int64_t>(ifd.StripByteCounts.size()) > listed)
        return false;
    // The byte counts give the uncompressed size for LZW images too, so they do not tell a coded
    // stream's length and the loader has to find its end. With 512 x 512 points, 12 bits round up
    // to 2 bytes and the count must be 524288.
    const std::int64_t plane = d.Geometry.width * d.Geometry.height;
    for (std::size_t ch = 0; ch < static_cast<std::size_t>(c); ++ch) {
        const std::int32_t bytes = SampleTypeToBytes(d.SampleTypes[ch]);
        if ((ifd.BitsPerSample[ch] + 7) / 8 != bytes || ifd.StripByteCounts[ch] != bytes * plane)
            return false;
    }
    return true;
}

bool ThumbnailIfdMatches(const KyrIfdRecord& ifd, const KyrDirectory& d, std::int32_t planes) {
    const bool eightBits = std::all_of(ifd.BitsPerSample.begin(), ifd.BitsPerSample.end(),
                                       [](std::int32_t b) { return b <= 8; });
    const std::int64_t strip = std::int64_t{ifd.ImageWidth} * ifd.ImageLength;
    // The previews are read with the information block's thumbnail size.
    return ifd.ImageLength == d.Info.ThumbnailHeight && ifd.ImageWidth == d.Info.ThumbnailWidth &&
           ifd.SamplesPerPixel == planes && ifd.StripCount >= planes && eightBits &&
           ifd.Compression == KyrFile::kUncompressed &&
           std::all_of(ifd.StripByteCounts.begin(), ifd.StripByteCounts.end(),
                       [&](std::int64_t n) { return n == strip; });
}

// Whether the file can hold the images the directory announces: every uncompressed image whole,
// every coded channel as at least the shortest stream that expands to it. Genuine images never
// share bytes, so what a file of its size cannot hold is refused before memory is sized for it.
bool ImagesFitFile(const KyrDirectory& d, std::uint64_t containerBytes) {
    const auto plane = static_cast<std::uint64_t>(d.Geometry.width * d.Geometry.height);
    std::uint64_t uncompressed = 0, coded = 0;
    for (const std::int32_t type : d.SampleTypes) {
        const std::uint64_t strip = plane * static_cast<std::uint64_t>(SampleTypeToBytes(type));
        uncompressed += strip;
        coded += LzwMinimumStreamLength(strip);
    }
    // Compression must already hold an entry for each image. The sum is compared after every
    // image, so a huge announced number ends early: at 1000000 bytes for each uncompressed image,
    // a container of 2500000 bytes is refused at the third.
    std::uint64_t needed = 0;
    for (std::int64_t image = 0; image < d.Geometry.images; ++image) {
        const bool plain = d.Compression[static_cast<std::size_t>(image)] == KyrFile::kUncompressed;
        needed += plain ? uncompressed : coded;
        if (needed > containerBytes)
            return false;
    }
    return true;
}

// Folds compression and predictor into one code for a slot. The predictor counts only together
// with LZW.
std::int32_t SlotCompression(const KyrIfdRecord& ifd) {
    if (ifd.Compression != KyrFile::kLzw)
        return KyrFile::kUncompressed;
    return ifd.Predictor == 2 ? KyrFile::kLzwDifferenced : KyrFile::kLzw;
}

} // namespace

// Walks one container from its header to the last IFD it needs. The first IFD must be an image,
// because it carries the information block from which geometry and sample types follow; the
// chain's IFDs are then held against these. The strip lists end up with the images in slots 0 to
// images - 1 and the previews behind them. `d` may be used only after true.
bool CKyrImageFile::ReadDirectory(InputFile& in, std::uint64_t position, KyrDirectory& d) {
    ContainerReader r(in, position);
    std::array<std::uint8_t, KyrFile::kHeaderBytes> head{};
    if (!r.read(0, head.data(), head.size()) || head[0] != 'I' || head[1] != 'I' || head[2] != 42 ||
        head[3] != 0)
        return false;
    std::uint32_t ifd = 0;
    if (!r.value(4, ifd))
        return false;
    KyrIfdRecord first;
    if (!ReadIfd(r, ifd, first) || first.NewSubfileType != 0 || !ReadInfoBlock(r, first, d.Info))
        return false;
    const KyrImageInfoBlock& info = d.Info;
    // The order matters: the sample types need the channel count, and ImageIfdMatches needs the
    // block, the geometry and the types.
    d.Geometry = ImageGeometryOf(info.SamplesPerLine, info.LinesPerPlane, info.PlanesPerImage,
                                 info.StackCount, info.ScanType);
    if (!ReadSampleTypes(r, info, d.SampleTypes) || !ImageIfdMatches(first, d))
        return false;
    d.ColorMapOffset = first.ColorMapOffset;
    const std::int64_t images = d.Geometry.images;
    std::vector<std::int64_t> imageLists, thumbnailLists;
    std::vector<std::int32_t> imageCoding;
    std::int32_t thumbnailPlanes = 0;
    KyrIfdRecord record = first;
    for (;;) {
        if (record.NewSubfileType == 0) {
            // Images beyond the announced number are passed over without a check while the walk
            // still looks for previews.
            if (static_cast<std::int64_t>(imageLists.size()) < images) {
                if (!ImageIfdMatches(record, d) || record.StripByteCounts != first.StripByteCounts)
                    return false;
                imageLists.push_back(record.StripOffsetList);
                imageCoding.push_back(SlotCompression(record));
            }
        } else if (record.NewSubfileType == 1) {
            if (thumbnailPlanes == 0)
                thumbnailPlanes = record.SamplesPerPixel;
            if ((thumbnailPlanes != 1 && thumbnailPlanes != 3) ||
                !ThumbnailIfdMatches(record, d, thumbnailPlanes))
                return false;
            if (static_cast<std::int64_t>(thumbnailLists.size()) < images)
                thumbnailLists.push_back(record.StripOffsetList);
        } else {
            return false;
        }
        // The walk ends as soon as both lists are full, so IFDs behind that point are not read. A
        // link of 0 also fails the test below, which turns away a chain that ends with too few
        // images or previews.
        if (static_cast<std::int64_t>(imageLists.size()) == images &&
            static_cast<std::int64_t>(thumbnailLists.size()) == images)
            break;
        // The chain only runs forward, which bounds it by the file's size.
        if (record.Next <= ifd)
            return false;
        ifd = record.Next;
        if (!ReadIfd(r, ifd, record))
            return false;
    }
    d.StripLists = std::move(imageLists);
    d.StripLists.insert(d.StripLists.end(), thumbnailLists.begin(), thumbnailLists.end());
    d.Compression = std::move(imageCoding);
    // Compression is indexed by the same slots as StripLists, so the previews get entries as well;
    // with 5 images it grows from 5 to 10.
    d.Compression.resize(static_cast<std::size_t>(2 * images), KyrFile::kUncompressed);
    d.ThumbnailPlanes = thumbnailPlanes;
    return ImagesFitFile(d, static_cast<std::uint64_t>(in.Size()) - position);
}

// Follows the links from the file's start to container `index` and validates each directory on the
// way, so an unsound container also bars those behind it. On success position and directory belong
// to the requested container; index 2 reads three directories.
bool CKyrImageFile::FindContainer(InputFile& in, std::int32_t index, std::uint64_t& position,
                                  KyrDirectory& directory) {
    if (index < 0 || index >= KyrFile::kMaxContainers)
        return false;
    position = 0;
    for (std::int32_t i = 0;; ++i) {
        if (!ReadDirectory(in, position, directory))
            return false;
        if (i == index)
            return true;
        // This link is used as an absolute file position, unlike the block's other offsets. It has
        // to grow, so neither 0 nor a link backwards can keep the loop running.
        const std::uint64_t next = directory.Info.OffsetNextImage;
        if (next <= position)
            return false;
        position = next;
    }
}

// Reads the first `count` strip offsets of a slot, one for each channel. They are relative to the
// container and not tested against the file here, so the reads that use them have to fail on a bad
// one.
bool CKyrImageFile::ReadStripOffsets(InputFile& in, std::uint64_t position,
                                     const KyrDirectory& directory, std::size_t slot,
                                     std::int32_t count, std::vector<std::uint32_t>& offsets) {
    if (slot >= directory.StripLists.size() || count < 1 ||
        count > static_cast<std::int32_t>(KyrFile::kMaxListedStrips))
        return false;
    ContainerReader r(in, position);
    std::array<std::byte, 4 * KyrFile::kMaxListedStrips> raw{};
    if (!r.read(static_cast<std::uint64_t>(directory.StripLists[slot]), raw.data(),
                4 * static_cast<std::size_t>(count)))
        return false;
    offsets.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = loadLittleEndian<std::uint32_t>(raw.data() + 4 * i);
    return true;
}

} // namespace ostra
