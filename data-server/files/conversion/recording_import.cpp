// Imports into recording documents.
#include <data-server/files/conversion/recording_import.h>

#include <data-server/core/error_report.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/job_reference.h>
#include <data-server/files/conversion/series_title.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/recording_document.h>

namespace ostra {

bool ImportIntoDocument(CRecordingDocument& document, const ExportSettings& settings,
                        const ImportPlacement& placement, CImageFormatList::EntryFactory formats) {
    JobReference job = JobReference::Create(formats);
    if (!job)
        return false;
    job->m_settings = settings;
    CImageContainer* primary = document.GetImageContainer();
    CImageContainer* second =
        job->HasImportSet(1) ? document.GetFurtherImageContainer(1, true) : nullptr;
    CImageContainer* third =
        job->HasImportSet(2) ? document.GetFurtherImageContainer(2, true) : nullptr;
    if (!job->StartImport(primary, second, third, placement.temporaryFolder.c_str(),
                          placement.useDisk))
        return false;
    const ImageDimensions size = primary->GetDimensions();
    document.SetTitle(ImportedSeriesTitle(settings.fileName, size.planes, size.stacks));
    document.ShowWindowOfType(0, true);
    if (!document.AddPendingOperation(&*job) || !job->Start())
        return false;
    document.SetModifiedFlag(false);
    job.handedOver();
    return true;
}

} // namespace ostra
