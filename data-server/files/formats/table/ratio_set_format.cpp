// The ratio-imaging file set export: names, overwrite questions, image files and the
// information file.
#include <data-server/files/formats/table/ratio_set_format.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/ratio_set_file.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <platform/base/answers.h>

#include <cstring>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

namespace ostra {
namespace {

constexpr const char* kRatioSetName = "MetaFluor 3.0 (*.inf)";
constexpr std::size_t kBaseLimit = 7;
constexpr int kYesToAll = 10000;
constexpr unsigned kYesYesToAllNo = 15;

namespace RatioSetError {
inline constexpr ErrorCodeWord kNameTooLong = 0x15008011;
} // namespace RatioSetError
// The overwrite question, asked with Yes, Yes to All and No.
constexpr std::uint32_t kFileExistsText = 0x8012;

// Images of a recording: one per stack and plane for frames, else one per stack with the
// planes (or the one line) as its rows.
struct SetImages {
    std::uint32_t images = 0;
    std::uint32_t rows = 0;
    std::uint32_t planes = 1;
    bool frames = false;

    static SetImages Of(const ImageDimensions& d) {
        SetImages s;
        s.planes = std::max<std::uint32_t>(d.planes, 1);
        s.frames = d.lines > 1;
        s.images = s.frames ? d.stacks * s.planes : d.stacks;
        s.rows = s.frames ? d.lines : s.planes;
        return s;
    }
    std::uint32_t StackOf(std::int64_t image) const {
        return static_cast<std::uint32_t>(frames ? image / planes : image);
    }
    // Plane and line of row r of image `image`.
    std::pair<std::uint32_t, std::uint32_t> RowOf(std::int64_t image, std::uint32_t r) const {
        if (frames)
            return {static_cast<std::uint32_t>(image % planes), r};
        return {r, 0};
    }
};

std::string DateText(const IExportRecordingInfo* recording) {
    std::tm time{};
    if (recording == nullptr || !recording->GetSample0Time(time))
        return {};
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y:%m:%d %H:%M:%S", &time);
    return n == 19 ? std::string(text, n) : std::string{};
}

} // namespace

const char* CRatioSetFormat::GetName() const {
    return kRatioSetName;
}

bool CRatioSetFormat::GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                                            const char* name) {
    bool found = false;
    if (!IsNamed(name, &found) || !found)
        return false;
    if (wavelengths != nullptr)
        *wavelengths = 3;
    if (ratios != nullptr)
        *ratios = 1;
    return true;
}

int CRatioSetFormat::ExportAllImages(CImageContainer* container, const char* path, const char*,
                                     const ExportSettings& settings, CProgressThread* progress) {
    try {
        if (container == nullptr || path == nullptr)
            return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
        const RatioSetNames names = RatioSetNames::Of(path);
        if (!names.folder.empty() && !CreateDirectoryPath(names.folder.c_str(), false))
            return kFormatFailed;
        if (names.base.size() > kBaseLimit) {
            char text[512];
            std::snprintf(text, sizeof text, FormatText(StringIdOf(RatioSetError::kNameTooLong)),
                          names.base.c_str(),
                          static_cast<long>(kBaseLimit + (names.endedInD ? 1 : 0)));
            ShowErrorText(RatioSetError::kNameTooLong, text);
            return kFormatFailed;
        }
        const ImageDimensions d = container->GetDimensions();
        // Ratio first, then wavelengths 1 to 3; the letter adds 8 for the ratio, 1, 2, 4.
        const std::array<std::int32_t, 4> chosen{
            settings.ratioChannels[0], settings.wavelengthChannels[0],
            settings.wavelengthChannels[1], settings.wavelengthChannels[2]};
        const std::array<std::int32_t, 4> letterBits{8, 1, 2, 4};
        std::int32_t letterSum = 0;
        std::int32_t exported = 0;
        for (std::size_t k = 0; k < 4; ++k)
            if (chosen[k] >= 0) {
                letterSum += letterBits[k];
                ++exported;
            }
        JobSetStep(progress, double(exported) * d.stacks * d.planes * d.lines * d.samples);

        bool yesToAll = false;
        const auto mayWrite = [&](const std::string& file) {
            std::error_code error;
            if (yesToAll || !std::filesystem::exists(file, error))
                return true;
            char text[1024];
            std::snprintf(text, sizeof text, FormatText(kFileExistsText), file.c_str());
            const int answer = ShowMessageText(text, kYesYesToAllNo);
            yesToAll = answer == kYesToAll;
            return answer == platform::IDYES || yesToAll;
        };
        const SetImages set = SetImages::Of(d);
        for (std::uint32_t j = 0; j < set.images; ++j) {
            const std::optional<std::string> number = FormatImageNumber(j);
            if (!number)
                return ReportFormatError(FormatError::kInvalidParameterOnWriteTiff), kFormatFailed;
            for (std::size_t k = 0; k < 4; ++k) {
                if (chosen[k] < 0)
                    continue;
                const std::string file = k == 0
                                             ? names.RatioFile(*number)
                                             : names.WavelengthFile(static_cast<int>(k), *number);
                if (!mayWrite(file))
                    return kFormatStopped;
                const int result = WriteImageFile(container, j, chosen[k], file.c_str(),
                                                  settings.recording, progress);
                if (result != kFormatDone)
                    return result;
            }
        }
        const std::string info = names.InfoFile();
        if (!names.endedInD && !mayWrite(info))
            return kFormatStopped;
        return WriteInfoFile(container, info.c_str(), letterSum) ? kFormatDone : kFormatFailed;
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

int CRatioSetFormat::WriteImageFile(CImageContainer* container, std::int64_t image,
                                    std::int64_t channel, const char* path,
                                    const IExportRecordingInfo* recording,
                                    CProgressThread* progress) {
    try {
        if (container == nullptr || path == nullptr || *path == '\0')
            return WriteParameterFault();
        const ImageDimensions d = container->GetDimensions();
        const SetImages set = SetImages::Of(d);
        if (image < 0 || image >= set.images || channel < 0 || channel >= d.channels ||
            d.samples == 0 || set.rows == 0)
            return WriteParameterFault();
        const std::string date = DateText(recording);
        if (date.empty())
            return WriteParameterFault();
        const std::string description = recording->GetDescription();
        const bool eightBit = d.GetSampleType(channel) == SampleType::k8Bit;
        const std::optional<RatioSetLayout> layout =
            RatioSetLayout::Of(d.samples, set.rows, eightBit ? 1 : 2, description);
        if (!layout)
            return WriteParameterFault();
        const RatioSetLayout& l = *layout;
        const std::int32_t wanted = eightBit ? SampleType::k8Bit : SampleType::k12Bit;
        return WriteGreyTiff(path, l.directoryAt, l.fileSize, l.rows, l.RowBytes(),
                             MakeRatioSetTail(l, description, date), l.width, progress,
                             [&](std::uint32_t r, std::uint8_t* row) {
                                 const auto [plane, line] = set.RowOf(image, r);
                                 if (!container->ReadLine(channel, set.StackOf(image), plane, line,
                                                          l.width, wanted, row))
                                     return false;
                                 if (!eightBit)
                                     for (std::size_t x = 0; x < l.width; ++x) {
                                         std::uint16_t v = 0;
                                         std::memcpy(&v, &row[2 * x], 2);
                                         WriteU16(&row[2 * x], v);
                                     }
                                 return true;
                             });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

bool CRatioSetFormat::WriteInfoFile(CImageContainer* container, const char* path,
                                    std::int32_t letterSum) {
    try {
        if (container == nullptr || path == nullptr || *path == '\0')
            return ReportFormatError(FormatError::kInvalidInfoFileParameter);
        const ImageDimensions d = container->GetDimensions();
        const SetImages set = SetImages::Of(d);
        std::vector<double> times;
        for (std::uint32_t j = 0; j < set.images; ++j)
            times.push_back(container->GetStackTime(set.StackOf(j)));
        const std::string text =
            MakeRatioSetInfo(times, static_cast<char>(96 + letterSum), EventsOf(*container));
        TiffFileWriter out(path);
        return out.Begin(text.size(), text.data(), text.size()) &&
               out.Finish(text.size(), nullptr, 0);
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
}

} // namespace ostra
