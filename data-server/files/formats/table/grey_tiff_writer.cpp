// Strips, tail and rows of the one-channel TIFF files of the ratio-imaging exports.
#include <data-server/files/formats/table/grey_tiff_writer.h>

#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstring>

namespace ostra {
namespace {

// Composes a one-channel TIFF in two halves: the tail of values and directory is built in memory
// first, then header, rows and that tail go out in file order. PutStrips stores the strip arrays
// and remembers the two values that AddStripOffsets and AddStripByteCounts enter later, so it has
// to run before them. BeginDirectory must likewise come before the first Add. Positions passed
// around are file offsets; the tail subtracts its start to find the byte in its buffer.
constexpr std::uint32_t kStripBudget = 8192;
constexpr std::uint16_t kRationalType = 5;
constexpr std::uint16_t kResolutionUnitTag = 296;
constexpr std::uint32_t kInch = 2;
constexpr std::uint16_t kXResolutionTag = 282;
constexpr std::uint16_t kYResolutionTag = 283;

using mavik::wire::storeLittleEndian;

} // namespace

// A width of 640 gives 8192 / 640 = 12 rows per strip, so 100 rows make (100 + 11) / 12 = 9
// strips, the last of 4 rows. A width above 8192 divides to 0 and is raised to 1. A width of 0
// would divide by zero.
GreyTiffStrips GreyTiffStrips::Of(std::uint32_t width, std::uint32_t rows) {
    GreyTiffStrips s;
    s.rowsPerStrip = std::clamp<std::uint32_t>(kStripBudget / width, 1, rows);
    s.strips = (rows + s.rowsPerStrip - 1) / s.rowsPerStrip;
    return s;
}

// The buffer starts zeroed at its final size and never grows, so `end` must cover all values and
// the directory. Skipped bytes go out as zeros.
GreyTiffTail::GreyTiffTail(std::uint64_t start, std::uint64_t end)
    : m_start(start), m_at(start), m_bytes(end - start) {}

void GreyTiffTail::PutStrips(const GreyTiffStrips& strips, std::uint64_t rowBytes,
                             std::uint32_t rows) {
    const std::uint64_t stripBytes = rowBytes * strips.rowsPerStrip;
    const std::uint64_t lastBytes = rowBytes * (rows - (strips.strips - 1) * strips.rowsPerStrip);
    m_offsetsValue = 8;
    m_countsValue = lastBytes;
    // A single LONG fits into the directory entry itself, so one strip needs no arrays. For 100
    // rows of 640 bytes at m_at 64008, the nine counts go to 64008, the nine offsets to 64044, and
    // m_at moves on to 64080.
    if (strips.strips > 1) {
        m_countsValue = m_at;
        m_offsetsValue = m_at + 4ULL * strips.strips;
        std::byte* const arrays = at(m_at);
        for (std::uint32_t k = 0; k < strips.strips; ++k) {
            storeLittleEndian(
                arrays + 4 * std::size_t{k},
                static_cast<std::uint32_t>(k + 1 < strips.strips ? stripBytes : lastBytes));
            storeLittleEndian(arrays + 4 * (std::size_t{strips.strips} + k),
                              static_cast<std::uint32_t>(8 + k * stripBytes));
        }
        m_at += 8ULL * strips.strips;
    }
}

// Each resolution is a TIFF rational of 8 bytes, numerator then denominator 1, so the pair takes
// 16.
std::uint64_t GreyTiffTail::PutResolutions(std::uint32_t value) {
    const std::uint64_t where = m_at;
    for (std::size_t i = 0; i < 2; ++i) {
        storeLittleEndian(at(where + 8 * i), value);
        storeLittleEndian(at(where + 8 * i + 4), std::uint32_t{1});
    }
    m_at += 16;
    return where;
}

std::uint64_t GreyTiffTail::PutText(const std::string& text) {
    const std::uint64_t where = m_at;
    std::memcpy(at(where), text.data(), text.size());
    // The extra byte is the text's terminating zero, already in the zeroed buffer.
    m_at += text.size() + 1;
    return where;
}

void GreyTiffTail::BeginDirectory(std::uint64_t where, std::uint16_t entries) {
    m_directoryAt = static_cast<std::size_t>(where - m_start);
    storeLittleEndian(m_bytes.data() + m_directoryAt, entries);
    // The entry count fills the first two bytes, so entries start behind it. The count must match
    // the number of Add calls that follow.
    m_cursor = 2;
}

// Count and value are narrowed to the 32 bits of a classic TIFF entry, so offsets must stay below
// 4 GiB. TIFF wants ascending tags, which the callers keep by the order of their calls.
void GreyTiffTail::Add(std::uint16_t type, std::uint16_t tag, std::uint64_t count,
                       std::uint64_t value) {
    AddIfdEntry(m_bytes.data() + m_directoryAt, m_cursor, type, tag,
                static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(value));
}

void GreyTiffTail::AddImage(std::uint32_t width, std::uint32_t rows, std::uint32_t bits) {
    Add(TiffType::kLong, TiffTag::kNewSubfileType, 1, 0);
    Add(TiffType::kLong, TiffTag::kImageWidth, 1, width);
    Add(TiffType::kLong, TiffTag::kImageLength, 1, rows);
    Add(TiffType::kShort, TiffTag::kBitsPerSample, 1, bits);
    Add(TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
    Add(TiffType::kShort, TiffTag::kPhotometric, 1, 1);
}

void GreyTiffTail::AddStripOffsets(std::uint32_t strips) {
    Add(TiffType::kLong, TiffTag::kStripOffsets, strips, m_offsetsValue);
}

void GreyTiffTail::AddStripByteCounts(std::uint32_t strips) {
    Add(TiffType::kLong, TiffTag::kStripByteCounts, strips, m_countsValue);
}

void GreyTiffTail::AddResolutions(std::uint64_t where) {
    Add(kRationalType, kXResolutionTag, 1, where);
    Add(kRationalType, kYResolutionTag, 1, where + 8);
    Add(TiffType::kShort, kResolutionUnitTag, 1, kInch);
}

int WriteGreyTiff(const char* path, std::uint64_t directoryAt, std::uint64_t fileSize,
                  std::uint32_t rows, std::uint64_t rowBytes, const GreyTiffTail& tail,
                  double unitsPerRow, CProgressThread* progress,
                  const std::function<bool(std::uint32_t row, std::uint8_t* bytes)>& fill) {
    TiffFileWriter out(path);
    const std::array<std::uint8_t, 8> header = ClassicTiffHeader(directoryAt);
    if (!out.Begin(fileSize, header.data(), header.size()))
        return kFormatFailed;
    std::vector<std::uint8_t> row(rowBytes);
    for (std::uint32_t r = 0; r < rows; ++r) {
        if (!fill(r, row.data()))
            return kFormatFailed;
        // Rows lie back to back with no gap between strips, which is what the strip offsets of
        // PutStrips count on.
        if (!out.Put(8 + r * rowBytes, row.data(), row.size()))
            return kFormatFailed;
        JobAdvance(progress, unitsPerRow);
        // A stop after the last row still counts: Finish is not reached then.
        if (JobStopRequested(progress))
            return kFormatStopped;
    }
    // The tail ends flush with the file, so `fileSize` must be the `end` the tail was made with.
    const std::uint64_t tailAt = fileSize - tail.Bytes().size();
    return out.Finish(tailAt, tail.Bytes().data(), tail.Bytes().size()) ? kFormatDone
                                                                        : kFormatFailed;
}

} // namespace ostra
