// Exports of recording documents.
#include <data-server/files/conversion/recording_export.h>

#include <data-server/core/error_report.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/image_file_job.h>
#include <data-server/files/conversion/job_reference.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <data-server/files/formats/table/format_errors.h>

#include <platform/base/cformat.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>

#include <unistd.h>

namespace ostra {

namespace {

// The longest file name part the file system takes, in bytes.
constexpr std::size_t kLongestFileName = NAME_MAX;

// Whether a client's export can write `name`: a file name (not empty, no folder's) of at most
// kLongestFileName bytes in a folder that exists and may be written. Says why not.
bool CanWriteExportFile(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path path(name);
    std::error_code error;
    if (name.empty() || !path.has_filename() || fs::is_directory(path, error))
        return ReportError(ConversionError::kNotAValidPath, name.c_str()), false;
    if (path.filename().string().size() > kLongestFileName) {
        const char* format = FormatText(StringIdOf(ConversionError::kNameTooLong));
        return ShowErrorText(ConversionError::kNameTooLong,
                             platform::formatC(format ? format : "%s %ld", name.c_str(),
                                               static_cast<long>(kLongestFileName))),
               false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        return ReportError(ConversionError::kNotAValidPath, folder.c_str()), false;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return ReportError(ConversionError::kUnableToWriteImageFile, name.c_str()), false;
    return true;
}

} // namespace

bool StartExportJob(CRecordingDocument& document, CImageFileJob& job) {
    CImageContainer* second = document.GetFurtherImageContainer(1, false);
    CImageContainer* third = document.GetFurtherImageContainer(2, false);
    // An export is no save: the file keeps less than the image file and its record (the scan's
    // parameters, for a start), so the document keeps its name and its unsaved state.
    if (!job.StartExport(document.GetImageContainer(), second, third))
        return false;
    if (!document.AddPendingOperation(&job)) {
        job.RequestStop();
        return false;
    }
    return true;
}

bool ExportRecordingAs(CRecordingDocument& document, const DocumentExport& request,
                       ExportSettings initial, std::shared_ptr<IExportBitmapSource> window,
                       CImageFormatList::EntryFactory formats) {
    CImageContainer* image = document.GetImageContainer();
    if (image == nullptr || image->IsEmpty(false)) {
        ReportError(ConversionError::kNoImageData);
        return false;
    }
    JobReference job = JobReference::Create(formats);
    if (!job)
        return false;
    ExportSettings& settings = job->m_settings;
    settings = std::move(initial);
    {
        CImageFormatList names(formats);
        if (!names.GetExportFormatName(settings.formatName, request.format)) {
            ReportError(ConversionError::kExportFormatNotSupported);
            return false;
        }
    }
    // A single image the recording does not have would be read past its planes or time points.
    const ImageDimensions size = image->GetDimensions();
    const bool single = !request.windowImage && !request.series;
    if (single && (request.indexZ < 0 || std::uint32_t(request.indexZ) >= size.planes ||
                   request.indexT < 0 || std::uint32_t(request.indexT) >= size.stacks)) {
        ReportError(ConversionError::kInvalidExportImage);
        return false;
    }
    // What can be known before the job starts is refused here, with the reason, so that the
    // client's answer says whether the export goes ahead.
    if (!CanWriteExportFile(request.fileName))
        return false;
    if (request.windowImage && window == nullptr) {
        ReportError(ConversionError::kNoCurrentImageWindow);
        return false;
    }
    settings.fileName = request.fileName;
    // The content the dialog would have preselected does not hold: the client chose.
    if (request.windowImage)
        settings.content = ExportContent::kWindowImage;
    else if (request.series)
        settings.content = ExportContent::kSeries;
    else
        settings.content = ExportContent::kCurrentImage;
    settings.indexZ = request.indexZ;
    settings.indexT = request.indexT;
    settings.mono = request.mono;
    settings.channelForRed = request.channelForRgb[0];
    settings.channelForGreen = request.channelForRgb[1];
    settings.channelForBlue = request.channelForRgb[2];
    if (request.windowImage)
        job->m_windowBitmaps = std::move(window);
    if (!StartExportJob(document, *job))
        return false;
    job.handedOver();
    return true;
}

} // namespace ostra
