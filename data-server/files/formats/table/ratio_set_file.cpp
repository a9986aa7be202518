// Names, image file layout and information text of the ratio-imaging file set.
#include <data-server/files/formats/table/ratio_set_file.h>

#include <data-server/files/formats/table/format_errors.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/files/image-file/ifd_entry.h>
#include <data-server/files/image-file/kyr_image_format.h>

#include <hardware-control/interface/little_endian.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ostra {
namespace {

using mavik::wire::storeLittleEndian;

constexpr std::int64_t kNumberedImages = 999;
constexpr std::int64_t kLetterPairs = 26 * 26;
constexpr std::int64_t kLastImage = kNumberedImages + 10 * kLetterPairs - 1; // "9ZZ"
constexpr std::uint32_t kEntries = 15;
constexpr std::uint32_t kDateBytes = 20;
constexpr std::uint32_t kSoftwareTextResource = 125;
constexpr std::uint16_t kAsciiFieldType = 2;
constexpr std::uint16_t kRationalFieldType = 5;
constexpr std::uint32_t kResolution = 72;
constexpr std::uint32_t kRatioSetStripBudget = 8192;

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
    l.rowsPerStrip = std::clamp<std::uint32_t>(kRatioSetStripBudget / width, 1, rows);
    l.strips = (rows + l.rowsPerStrip - 1) / l.rowsPerStrip;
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

std::vector<std::byte> MakeRatioSetTail(const RatioSetLayout& l, const std::string& description,
                                        const std::string& date) {
    std::vector<std::byte> tail(l.fileSize - l.arraysAt);
    std::uint64_t at = l.arraysAt;
    const auto here = [&](std::uint64_t offset) { return tail.data() + (offset - l.arraysAt); };
    const auto put = [&](const std::string& text) {
        std::memcpy(here(at), text.data(), text.size());
        at += AsciiValueBytes(text);
    };
    const std::uint64_t stripBytes = l.RowBytes() * l.rowsPerStrip;
    const std::uint64_t lastBytes = l.RowBytes() * (l.rows - (l.strips - 1) * l.rowsPerStrip);
    std::uint64_t countsAt = 8, offsetsAt = 8;
    if (l.strips > 1) {
        countsAt = at;
        offsetsAt = at + 4ULL * l.strips;
        at += PutStripArrays(here(at), l.strips, stripBytes, lastBytes);
    }
    std::uint32_t descriptionValue = 0;
    if (DescriptionInline(description)) {
        std::array<std::byte, 4> inline4{};
        std::memcpy(inline4.data(), description.data(), description.size());
        descriptionValue = mavik::wire::loadLittleEndian<std::uint32_t>(inline4.data());
    } else {
        descriptionValue = static_cast<std::uint32_t>(at);
        put(description);
    }
    const std::uint64_t resolutionAt = at;
    PutResolutions(here(at), kResolution);
    at += 16;
    const std::uint64_t softwareAt = at;
    put(FormatText(kSoftwareTextResource));
    ++at;
    const std::uint64_t dateAt = at;
    put(date);
    ++at;

    std::byte* const directory = here(l.directoryAt);
    storeLittleEndian(directory, static_cast<std::uint16_t>(kEntries));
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
    entry(TiffType::kShort, TiffTag::kBitsPerSample, 1, 8 * l.bytesPerSample);
    entry(TiffType::kShort, TiffTag::kCompression, 1, KyrFile::kUncompressed);
    entry(TiffType::kShort, TiffTag::kPhotometric, 1, 1);
    entry(kAsciiFieldType, 270, AsciiValueBytes(description), descriptionValue);
    entry(TiffType::kLong, TiffTag::kStripOffsets, l.strips, one ? 8 : offsetsAt);
    entry(TiffType::kLong, TiffTag::kRowsPerStrip, 1, l.rowsPerStrip);
    entry(TiffType::kLong, TiffTag::kStripByteCounts, l.strips, one ? lastBytes : countsAt);
    entry(kRationalFieldType, 282, 1, resolutionAt);
    entry(kRationalFieldType, 283, 1, resolutionAt + 8);
    entry(TiffType::kShort, 296, 1, 2);
    entry(kAsciiFieldType, 305, AsciiValueBytes(FormatText(kSoftwareTextResource)), softwareAt);
    entry(kAsciiFieldType, 306, kDateBytes, dateAt);
    return tail;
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
