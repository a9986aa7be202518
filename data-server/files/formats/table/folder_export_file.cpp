// Layout of the folder export's grey TIFF files and the texts of its logs.
#include <data-server/files/formats/table/folder_export_file.h>

#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ostra {
namespace {

using mavik::wire::storeLittleEndian;

constexpr std::uint32_t kExportEntries = 14;
constexpr std::uint32_t kExportSoftwareText = 125;
constexpr std::uint16_t kExportAsciiType = 2;
constexpr std::uint16_t kExportRationalType = 5;
constexpr std::uint32_t kExportResolution = 300;
constexpr std::uint32_t kExportStripBudget = 8192;

std::uint64_t SoftwareBytes() {
    return std::strlen(FormatText(kExportSoftwareText)) + 1;
}

std::string Format(const char* format, auto... values) {
    const int n = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, values...);
    text.pop_back();
    return text;
}

} // namespace

std::optional<GreyTiffLayout> GreyTiffLayout::Of(std::uint32_t width, std::uint32_t rows) {
    if (width == 0 || rows == 0)
        return std::nullopt;
    GreyTiffLayout l;
    l.width = width;
    l.rows = rows;
    l.rowsPerStrip = std::clamp<std::uint32_t>(kExportStripBudget / width, 1, rows);
    l.strips = (rows + l.rowsPerStrip - 1) / l.rowsPerStrip;
    l.arraysAt = 8 + std::uint64_t{width} * rows;
    l.directoryAt = l.arraysAt + (l.strips > 1 ? 8ULL * l.strips : 0) + 16 + SoftwareBytes() + 1;
    l.fileSize = l.directoryAt + 2 + 12ULL * kExportEntries + 4;
    if (l.fileSize > 0xFFFFFFFFu)
        return std::nullopt;
    return l;
}

std::vector<std::byte> MakeGreyTiffTail(const GreyTiffLayout& l) {
    std::vector<std::byte> tail(l.fileSize - l.arraysAt);
    const auto here = [&](std::uint64_t offset) { return tail.data() + (offset - l.arraysAt); };
    const std::uint64_t stripBytes = std::uint64_t{l.width} * l.rowsPerStrip;
    const std::uint64_t total = std::uint64_t{l.width} * l.rows;
    // The last strip holds the rest, a full strip when nothing is left over.
    const std::uint64_t rest = total % stripBytes;
    const std::uint64_t lastBytes = rest == 0 ? stripBytes : rest;
    std::uint64_t at = l.arraysAt;
    std::uint64_t countsAt = 0, offsetsAt = 0;
    if (l.strips > 1) {
        countsAt = at;
        offsetsAt = at + 4ULL * l.strips;
        at += PutStripArrays(here(at), l.strips, stripBytes, lastBytes);
    }
    const std::uint64_t resolutionAt = at;
    PutResolutions(here(at), kExportResolution);
    at += 16;
    const std::uint64_t softwareAt = at;
    std::memcpy(here(at), FormatText(kExportSoftwareText), SoftwareBytes() - 1);

    std::byte* const directory = here(l.directoryAt);
    storeLittleEndian(directory, static_cast<std::uint16_t>(kExportEntries));
    std::size_t cursor = 2;
    const auto entry = [&](std::uint16_t type, std::uint16_t tag, std::uint64_t count,
                           std::uint64_t value) {
        AddIfdEntry(directory, cursor, type, tag, static_cast<std::uint32_t>(count),
                    static_cast<std::uint32_t>(value));
    };
    const bool one = l.strips == 1;
    entry(TiffType::kLong, TiffTag::kNewSubfileType, 1, 0);
    entry(TiffType::kLong, TiffTag::kImageWidth, 1, l.width);
    entry(TiffType::kLong, TiffTag::kImageLength, 1, l.rows);
    entry(TiffType::kShort, TiffTag::kBitsPerSample, 1, 8);
    entry(TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
    entry(TiffType::kShort, TiffTag::kPhotometric, 1, 1);
    entry(TiffType::kLong, TiffTag::kStripOffsets, l.strips, one ? 8 : offsetsAt);
    entry(TiffType::kShort, TiffTag::kSamplesPerPixel, 1, 1);
    entry(TiffType::kLong, TiffTag::kRowsPerStrip, 1, l.rowsPerStrip);
    entry(TiffType::kLong, TiffTag::kStripByteCounts, l.strips, one ? lastBytes : countsAt);
    entry(kExportRationalType, 282, 1, resolutionAt);
    entry(kExportRationalType, 283, 1, resolutionAt + 8);
    entry(TiffType::kShort, 296, 1, 2);
    entry(kExportAsciiType, 305, SoftwareBytes(), softwareAt);
    return tail;
}

std::string LogHead(const char* title, const std::string& path, const std::string& date) {
    return Format(":%s\r\n:(%s)\r\n:%s\r\n\r\n", title, path.c_str(), date.c_str());
}

std::string ImageLogLineText(const ImageLogLine& l) {
    return Format("%6ld : %10.2lf sec : %6ld : %s : ? : ?nm : ?nm :   0 :   0 : %3ld : %3ld\r\n",
                  static_cast<long>(l.timePoint), l.seconds, static_cast<long>(l.timePoint),
                  l.path.c_str(), static_cast<long>(l.width), static_cast<long>(l.rows));
}

std::string EventLines(const std::vector<RecordingEvent>& events,
                       const std::vector<double>& stackTimes) {
    std::string text;
    std::size_t next = 0;
    const auto line = [&](const RecordingEvent& e, std::size_t stack) {
        text += Format("%12.2lf sec. : %6ld : %s \r\n", e.seconds, static_cast<long>(stack),
                       e.description.c_str());
    };
    for (std::size_t j = 0; j < stackTimes.size(); ++j)
        for (; next < events.size() && events[next].seconds <= stackTimes[j]; ++next)
            line(events[next], j);
    const std::size_t last = stackTimes.empty() ? 0 : stackTimes.size() - 1;
    for (; next < events.size(); ++next)
        line(events[next], last);
    return text;
}

} // namespace ostra
