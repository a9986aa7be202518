// The folder export with image and experiment logs.
#include <data-server/files/formats/table/folder_export_format.h>

#include <data-server/core/directories.h>
#include <data-server/core/error_report.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/formats/table/folder_export_file.h>
#include <data-server/files/formats/table/tiff_file_steps.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <new>
#include <vector>

#include <sys/stat.h>

namespace ostra {
namespace {

// Exports a recording into a newly made numbered folder: one grey TIFF for each time point and
// chosen channel, then an image log and an experiment log. The image log grows in memory while the
// images are written and reaches the disk after the last of them, so an export that ends early
// leaves no logs. Images finished before that point stay in the folder. Running out of memory is
// caught in the export methods and reported as a failure instead of leaving them as an exception.
constexpr const char* kName = "Attofluor 6.0";
constexpr std::int32_t kSets = 4;
constexpr long kLastFolder = 9999999;
constexpr ErrorCodeWord kNoFolder = 0x12007057;
constexpr std::uint32_t kNoFolderText = 0x7057;

// Rows of a stack's image: the lines of its first plane, or the first line of each plane.
std::uint32_t RowsOf(const ImageDimensions& d) {
    return d.lines >= 2 ? d.lines : d.planes;
}

// Gives an empty string when there is no recording or its start time is not known; the export
// takes that as a reason to stop.
std::string DateLine(const ExportSettings& settings) {
    std::tm time{};
    if (settings.recording == nullptr || !settings.recording->GetSample0Time(time))
        return {};
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &time);
    return std::string(text, n);
}

// Claims the first numbered folder that does not exist yet; empty when none can be made.
std::string ClaimFolder(const std::string& parent) {
    for (long number = 1; number <= kLastFolder; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "%08ld", number);
        const std::string folder = parent + name + "/";
        // mkdir is both the test and the claim, so two exports running at once cannot get the same
        // folder. If 00000001 exists the next try is 00000002; an error other than EEXIST would
        // not be cured by another number and ends the search.
        if (::mkdir(folder.c_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// The text of a log followed by one zero byte, written whole.
bool WriteLog(const std::string& path, const std::string& text) {
    TiffFileWriter out(path.c_str());
    // c_str() guarantees a zero after the last character, so reading one byte past size() is valid
    // and supplies the closing zero.
    const std::size_t size = text.size() + 1;
    return out.Begin(size, text.c_str(), size) && out.Finish(size, nullptr, 0);
}

} // namespace

const char* CFolderExportFormat::GetName() const {
    return kName;
}

bool CFolderExportFormat::IsFolderFormat(const char* name) {
    bool found = false;
    // The return value and the flag must both hold; the flag starts as false, so a call that
    // leaves it alone counts as no match.
    return IsNamed(name, &found) && found;
}

// Either output may be null, and neither is touched when the name is not this format's. The
// counts, 8 wavelengths and 4 ratios, equal the sizes of the channel arrays in ExportSettings,
// which the export indexes by set.
bool CFolderExportFormat::GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                                                const char* name) {
    if (!IsFolderFormat(name))
        return false;
    if (wavelengths != nullptr)
        *wavelengths = 2 * kSets;
    if (ratios != nullptr)
        *ratios = kSets;
    return true;
}

int CFolderExportFormat::ExportAllImages(CImageContainer* container, const char* path, const char*,
                                         const ExportSettings& settings,
                                         CProgressThread* progress) {
    return ExportImageLogFolder(container, path, settings, progress);
}

int CFolderExportFormat::ExportImageLogFolder(CImageContainer* container, const char* path,
                                              const ExportSettings& settings,
                                              CProgressThread* progress) {
    try {
        // The recording is required as well as the pixels, because its start time heads both logs.
        if (container == nullptr || settings.recording == nullptr || path == nullptr)
            return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
        const ImageDimensions d = container->GetDimensions();
        // Numerator, denominator and ratio channel of each set.
        std::vector<std::array<std::int32_t, 3>> sets;
        std::int32_t chosen = 0;
        // Set s takes wavelength channels 2s and 2s + 1 and ratio channel s, so the second set
        // uses wavelengths 2 and 3 and ratio 1. Channels left at -1 stay in the table but are not
        // counted.
        for (std::int32_t s = 0; s < kSets; ++s) {
            sets.push_back({settings.wavelengthChannels[static_cast<std::size_t>(2 * s)],
                            settings.wavelengthChannels[static_cast<std::size_t>(2 * s + 1)],
                            settings.ratioChannels[static_cast<std::size_t>(s)]});
            for (std::int32_t c : sets.back())
                chosen += c >= 0 ? 1 : 0;
        }
        // Progress is counted in pixels: 2 channels of 10 stacks at 512 by 512 make 5242880 units.
        // Starting from a double keeps the product from overflowing 32 bits, and with no channel
        // chosen the step is left unset.
        JobSetStep(progress, double(chosen) * d.stacks * RowsOf(d) * d.samples);

        // The last part of the path is dropped: /out/run.tif gives /out/. A bare file name leaves
        // the parent empty, which skips creating it and puts the numbered folder in the current
        // directory. The slash is needed because ClaimFolder appends the number directly.
        std::string parent = std::filesystem::path(path).parent_path().string();
        if (!parent.empty() && parent.back() != '/')
            parent += '/';
        if ((!parent.empty() && !CreateDirectoryPath(parent.c_str(), true)))
            return ShowErrorText(kNoFolder, FormatText(kNoFolderText)), kFormatFailed;
        const std::string folder = ClaimFolder(parent);
        if (folder.empty())
            return ShowErrorText(kNoFolder, FormatText(kNoFolderText)), kFormatFailed;

        const std::string date = DateLine(settings);
        if (date.empty())
            return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
        std::string imageLog = LogHead("IMAGE LOG", path, date);
        static constexpr std::array<char, 3> kRoles{'n', 'd', 'r'};
        // The nesting fixes the order of the log lines: by time point, then set, then numerator,
        // denominator and ratio.
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            for (std::int32_t s = 0; s < kSets; ++s)
                for (std::size_t role = 0; role < 3; ++role) {
                    const std::int32_t channel = sets[static_cast<std::size_t>(s)][role];
                    if (channel < 0)
                        continue;
                    char name[32];
                    // Sets and time points are numbered from 1 in file names: the denominator of
                    // the second set at t = 11 becomes 2d000012.tif.
                    std::snprintf(name, sizeof name, "%1ld%c%06ld.tif", static_cast<long>(s + 1),
                                  kRoles[role], static_cast<long>(t + 1));
                    const std::string file = folder + name;
                    // The line is added before its image is written, which is harmless because a
                    // failed image returns before the log is saved.
                    imageLog += ImageLogLineText(
                        {t + 1, container->GetStackTime(t), file, d.samples, RowsOf(d)});
                    const int result =
                        WriteGreyTiffFile(container, t, channel, file.c_str(), progress);
                    // The result is passed on unchanged, so the caller gets the writer's own code.
                    if (result != kFormatDone)
                        return result;
                }
        if (!WriteLog(folder + "imagelog.txt", imageLog))
            return kFormatFailed;
        return WriteExperimentLog(container, folder + "experlog.txt", date) ? kFormatDone
                                                                            : kFormatFailed;
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

// Checks its arguments itself, and reads the dimensions anew, so it does not depend on the folder
// export having validated the channel or stack.
int CFolderExportFormat::WriteGreyTiffFile(CImageContainer* container, std::uint32_t stack,
                                           std::int32_t channel, const char* path,
                                           CProgressThread* progress) {
    try {
        if (container == nullptr || path == nullptr || *path == '\0')
            return WriteParameterFault();
        const ImageDimensions d = container->GetDimensions();
        if (channel < 0 || static_cast<std::uint32_t>(channel) >= d.channels || stack >= d.stacks)
            return WriteParameterFault();
        const std::optional<GreyTiffLayout> layout = GreyTiffLayout::Of(d.samples, RowsOf(d));
        // There is no layout when a side is 0 or the file would outgrow 32-bit offsets; this is
        // found before the output file is opened.
        if (!layout)
            return WriteParameterFault();
        const GreyTiffLayout& l = *layout;
        // Must use the same test as RowsOf, which set the number of rows: otherwise the row
        // numbers would run along the wrong dimension.
        const bool frames = d.lines >= 2;
        return WriteGreyTiff(path, l.directoryAt, l.fileSize, l.rows, l.width, MakeGreyTiffTail(l),
                             l.width, progress, [&](std::uint32_t r, std::uint8_t* row) {
                                 return container->ReadLine(channel, stack, frames ? 0 : r,
                                                            frames ? r : 0, l.width,
                                                            SampleType::k8Bit, row);
                             });
    } catch (const std::bad_alloc&) {
        ReportLowMemory();
        return kFormatFailed;
    }
}

bool CFolderExportFormat::WriteExperimentLog(CImageContainer* container, const std::string& path,
                                             const std::string& date) {
    try {
        if (container == nullptr)
            return ReportFormatError(FormatError::kInvalidInfoFileParameter);
        const ImageDimensions d = container->GetDimensions();
        std::vector<double> stackTimes;
        // The position in this list is the stack index printed beside an event, so it counts from
        // 0, while the image log's time points count from 1.
        for (std::uint32_t t = 0; t < d.stacks; ++t)
            stackTimes.push_back(container->GetStackTime(t));
        return WriteLog(path, LogHead("EXPERIMENTAL LOG", path, date) +
                                  EventLines(EventsOf(*container), stackTimes));
    } catch (const std::bad_alloc&) {
        return ReportLowMemory();
    }
}

} // namespace ostra
