// Exports of recording documents.
#include <data-server/files/conversion/recording_export.h>

#include <data-server/core/error_report.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/image_file_job.h>
#include <data-server/files/conversion/job_reference.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_document.h>

#include <filesystem>
#include <utility>

namespace ostra {

bool StartExportJob(CRecordingDocument& document, CImageFileJob& job) {
    CImageContainer* second = document.GetFurtherImageContainer(1, false);
    CImageContainer* third = document.GetFurtherImageContainer(2, false);
    if (!job.StartExport(document.GetImageContainer(), second, third))
        return false;
    if (!job.m_settings.fileName.empty())
        document.SetTitle(std::filesystem::path(job.m_settings.fileName).filename().string());
    if (!document.AddPendingOperation(&job)) {
        job.RequestStop();
        return false;
    }
    document.SetModifiedFlag(false);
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
