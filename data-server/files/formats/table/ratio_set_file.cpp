// Names, image file layout and information text of the ratio-imaging file set.
#include <data-server/files/formats/table/ratio_set_file.h>

#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/grey_tiff_writer.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ostra {
namespace {

constexpr std::int64_t kNumberedImages = 999;
constexpr std::int64_t kLetterPairs = 26 * 26;
constexpr std::int64_t kLastImage = kNumberedImages + 10 * kLetterPairs - 1; // "9ZZ"
constexpr std::uint32_t kEntries = 15;
constexpr std::uint32_t kDateBytes = 20;
constexpr std::uint32_t kSoftwareTextResource = 125;
constexpr std::uint16_t kAsciiFieldType = 2;
constexpr std::uint32_t kResolution = 72;

std::uint64_t AsciiValueBytes(const std::string& text) {
    return text.size() + 1;
}

// A text that takes fewer than four bytes stands in the entry itself.
bool DescriptionInline(const std::string& description) {
    return AsciiValueBytes(description) < 4;
}

std::string Line(const char* format, auto... values) {
    char buffer[640];
    const int n = std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer, static_cast<std::size_t>(std::clamp(n, 0, int(sizeof buffer) - 1)));
}

} // namespace

std::optional<std::string> FormatImageNumber(std::int64_t image) {
    if (image < 0 || image > kLastImage)
        return std::nullopt;
    if (image < kNumberedImages)
        return Line("%03ld", static_cast<long>(image + 1));
    const std::int64_t k = image - kNumberedImages;
    return Line("%c%c%c", static_cast<int>('0' + k / kLetterPairs),
                static_cast<int>('A' + (k % kLetterPairs) / 26), static_cast<int>('A' + k % 26));
}

RatioSetNames RatioSetNames::Of(const std::string& path) {
    std::string normal = path;
    std::replace(normal.begin(), normal.end(), '\\', '/');
    const std::filesystem::path whole(normal);
    RatioSetNames n;
    n.folder = whole.parent_path().string();
    if (!n.folder.empty() && n.folder.back() != '/')
        n.folder += '/';
    n.base = whole.stem().string();
    n.extension = whole.extension().string();
    if (!n.base.empty() && (n.base.back() == 'd' || n.base.back() == 'D')) {
        n.base.pop_back();
        n.endedInD = true;
    }
    return n;
}

std::string RatioSetNames::RatioFile(const std::string& number) const {
    return folder + base.substr(0, 5) + number + ".tif";
}

std::string RatioSetNames::WavelengthFile(int wavelength, const std::string& number) const {
    return folder + base + Line("%1d", wavelength) + "." + number;
}

std::string RatioSetNames::InfoFile() const {
    return folder + base + "d" + extension;
}

std::optional<RatioSetLayout> RatioSetLayout::Of(std::uint32_t width, std::uint32_t rows,
                                                 std::uint32_t bytesPerSample,
                                                 const std::string& description) {
    if (width == 0 || rows == 0)
        return std::nullopt;
    RatioSetLayout l;
    l.width = width;
    l.rows = rows;
    l.bytesPerSample = bytesPerSample;
    const GreyTiffStrips strips = GreyTiffStrips::Of(width, rows);
    l.rowsPerStrip = strips.rowsPerStrip;
    l.strips = strips.strips;
    l.arraysAt = 8 + l.RowBytes() * rows;
    std::uint64_t at = l.arraysAt + (l.strips > 1 ? 8ULL * l.strips : 0);
    if (!DescriptionInline(description))
        at += AsciiValueBytes(description);
    at += 16 + AsciiValueBytes(FormatText(kSoftwareTextResource)) + 1 + kDateBytes + 1;
    l.directoryAt = at;
    l.fileSize = at + 2 + 12ULL * kEntries + 4;
    if (l.fileSize > 0xFFFFFFFFu)
        return std::nullopt;
    return l;
}

GreyTiffTail MakeRatioSetTail(const RatioSetLayout& l, const std::string& description,
                              const std::string& date) {
    GreyTiffTail t(l.arraysAt, l.fileSize);
    t.PutStrips({l.rowsPerStrip, l.strips}, l.RowBytes(), l.rows);
    std::uint32_t descriptionValue = 0;
    if (DescriptionInline(description)) {
        std::array<std::byte, 4> inline4{};
        std::memcpy(inline4.data(), description.data(), description.size());
        descriptionValue = mavik::wire::loadLittleEndian<std::uint32_t>(inline4.data());
    } else {
        descriptionValue = static_cast<std::uint32_t>(t.PutText(description));
    }
    const std::uint64_t resolutionAt = t.PutResolutions(kResolution);
    const std::string software = FormatText(kSoftwareTextResource);
    const std::uint64_t softwareAt = t.PutText(software);
    t.Skip(1);
    const std::uint64_t dateAt = t.PutText(date);

    t.BeginDirectory(l.directoryAt, kEntries);
    t.AddImage(l.width, l.rows, 8 * l.bytesPerSample);
    t.Add(kAsciiFieldType, 270, AsciiValueBytes(description), descriptionValue);
    t.AddStripOffsets(l.strips);
    t.Add(TiffType::kLong, TiffTag::kRowsPerStrip, 1, l.rowsPerStrip);
    t.AddStripByteCounts(l.strips);
    t.AddResolutions(resolutionAt);
    t.Add(kAsciiFieldType, 305, AsciiValueBytes(software), softwareAt);
    t.Add(kAsciiFieldType, 306, kDateBytes, dateAt);
    return t;
}

std::string MakeRatioSetInfo(const std::vector<double>& imageTimes, char letter,
                             const std::vector<RecordingEvent>& events) {
    std::string text = "*V3\r\n";
    std::size_t next = 0;
    const auto eventLine = [&](const RecordingEvent& e) {
        text +=
            Line("*  p %7ld  %s\r\n", static_cast<long>(e.seconds * 100), e.description.c_str());
    };
    for (std::size_t j = 0; j < imageTimes.size(); ++j) {
        const double t = imageTimes[j];
        for (; next < events.size() && events[next].seconds <= t; ++next)
            eventLine(events[next]);
        const std::optional<std::string> number = FormatImageNumber(static_cast<std::int64_t>(j));
        text += Line("%s%c %7ld\r\n", number ? number->c_str() : "", letter,
                     static_cast<long>(t * 100));
    }
    for (; next < events.size(); ++next)
        eventLine(events[next]);
    return text;
}

} // namespace ostra
