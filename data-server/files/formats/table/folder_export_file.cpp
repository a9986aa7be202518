// Layout of the folder export's grey TIFF files and the texts of its logs.
#include <data-server/files/formats/table/folder_export_file.h>

#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/grey_tiff_writer.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace ostra {
namespace {

// Works out where each part of a grey TIFF lies before anything is written, then builds the bytes
// that follow the pixels from that same layout. The layout and the tail must agree on the entry
// count, the software text and the strip arrays, since the directory stores absolute offsets. The
// remaining functions turn log data into text and touch no file.
constexpr std::uint32_t kExportEntries = 14;
constexpr std::uint32_t kExportSoftwareText = 125;
constexpr std::uint16_t kExportAsciiType = 2;
constexpr std::uint32_t kExportResolution = 300;

// Counts the terminating zero. The layout and the directory entry both use this number, so they
// cannot differ on the text's length.
std::uint64_t SoftwareBytes() {
    return std::strlen(FormatText(kExportSoftwareText)) + 1;
}

// Measures first, then prints into a buffer with one extra byte for the terminator, which is
// dropped again. A formatting error gives an empty string.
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
    const GreyTiffStrips strips = GreyTiffStrips::Of(width, rows);
    l.rowsPerStrip = strips.rowsPerStrip;
    l.strips = strips.strips;
    // The product is taken in 64 bits: 70000 by 70000 would wrap in 32 bits and slip past the size
    // limit below.
    l.arraysAt = 8 + std::uint64_t{width} * rows;
    // With 100 by 200 pixels and strips of 81 rows there are 3 strips: the arrays start at 20008
    // and take 24 bytes, the resolutions 16, the text 16 and the zero byte 1, so the directory
    // starts at 20065.
    l.directoryAt = l.arraysAt + (l.strips > 1 ? 8ULL * l.strips : 0) + 16 + SoftwareBytes() + 1;
    l.fileSize = l.directoryAt + 2 + 12ULL * kExportEntries + 4;
    if (l.fileSize > 0xFFFFFFFFu)
        return std::nullopt;
    return l;
}

GreyTiffTail MakeGreyTiffTail(const GreyTiffLayout& l) {
    GreyTiffTail t(l.arraysAt, l.fileSize);
    t.PutStrips({l.rowsPerStrip, l.strips}, l.width, l.rows);
    const std::uint64_t resolutionAt = t.PutResolutions(kExportResolution);
    const std::uint64_t softwareAt = t.PutText(FormatText(kExportSoftwareText));
    // The entries below go in by ascending tag, as TIFF requires, and must add up to
    // kExportEntries, which also sizes the file.
    t.BeginDirectory(l.directoryAt, kExportEntries);
    t.AddImage(l.width, l.rows, 8);
    t.AddStripOffsets(l.strips);
    t.Add(TiffType::kShort, TiffTag::kSamplesPerPixel, 1, 1);
    t.Add(TiffType::kLong, TiffTag::kRowsPerStrip, 1, l.rowsPerStrip);
    t.AddStripByteCounts(l.strips);
    t.AddResolutions(resolutionAt);
    t.Add(kExportAsciiType, 305, SoftwareBytes(), softwareAt);
    return t;
}

std::string LogHead(const char* title, const std::string& path, const std::string& date) {
    return Format(":%s\r\n:(%s)\r\n:%s\r\n\r\n", title, path.c_str(), date.c_str());
}

std::string ImageLogLineText(const ImageLogLine& l) {
    return Format("%6ld : %10.2lf sec : %6ld : %s : ? : ?nm : ?nm :   0 :   0 : %3ld : %3ld\r\n",
                  static_cast<long>(l.timePoint), l.seconds, static_cast<long>(l.timePoint),
                  l.path.c_str(), static_cast<long>(l.width), static_cast<long>(l.rows));
}

// Both lists need ascending times, as one cursor runs through the events and writes each once.
// Stacks at 0, 10 and 20 s with events at 5, 10 and 25 s give the indexes 1, 1 and 2; without
// stacks the index is 0.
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
