// Imports into recording documents.
#include <data-server/files/conversion/recording_import.h>

#include <data-server/core/error_report.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/conversion/job_reference.h>
#include <data-server/files/conversion/series_title.h>
#include <data-server/recording/document_session.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/recording/ole_recording_document.h>
#include <data-server/recording/recording_document.h>

#include <platform/sync/message_queue.h>

namespace ostra {

// Fills a new document from a foreign file through a background job and ties the document's fate
// to that job's result. ImportIntoDocument gives the job its settings, end callback and
// containers, then titles and shows the document before it lists and starts the job. The callback
// built by CloseDocumentUnlessRead holds the automation object instead of the document, so at the
// job's end it can find the document gone and do nothing.
std::function<void(bool)> CloseDocumentUnlessRead(CRecordingDocument& document,
                                                  std::function<void()> read) {
    return [object = document.GetOleRecordingDocument(), read = std::move(read)](bool done) {
        CRecordingDocument* target = object ? object->Document() : nullptr;
        if (target == nullptr)
            return;
        if (done) {
            if (read)
                read();
            return;
        }
        // A document of images that could not be read holds nothing the client asked for. It
        // is closed behind what runs now: this may be the document's own operation list letting
        // the job go, which the close would pull from under it.
        auto close = [object] {
            // Looked up again, because the document may have gone between the posting and this
            // run.
            CRecordingDocument* document = object->Document();
            IDocumentSession* session = document ? document->GetSession() : nullptr;
            if (session != nullptr)
                session->CloseDocument(*document);
        };
        // Passed by copy, so that the closure is still whole for the queue when the first post is
        // refused.
        if (!PostToMainThread(close))
            platform::uiQueue().post(std::move(close));
    };
}

bool ImportIntoDocument(CRecordingDocument& document, const ExportSettings& settings,
                        const ImportPlacement& placement, CImageFormatList::EntryFactory formats,
                        std::function<void()> imported) {
    JobReference job = JobReference::Create(formats);
    if (!job)
        return false;
    // HasImportSet gets only an index, so the job must know the file before it is asked.
    job->m_settings = settings;
    job->SetEndWorkOnResult(CloseDocumentUnlessRead(document, std::move(imported)));
    CImageContainer* primary = document.GetImageContainer();
    CImageContainer* second =
        job->HasImportSet(1) ? document.GetFurtherImageContainer(1, true) : nullptr;
    CImageContainer* third =
        job->HasImportSet(2) ? document.GetFurtherImageContainer(2, true) : nullptr;
    if (!job->StartImport(primary, second, third, placement.temporaryFolder.c_str(),
                          placement.useDisk))
        return false;
    // StartImport has sized the container by now. With 12 planes, "cells007.tif" becomes the title
    // "cells.tif".
    const ImageDimensions size = primary->GetDimensions();
    document.SetTitle(ImportedSeriesTitle(settings.fileName, size.planes, size.stacks));
    document.ShowWindowOfType(0, true);
    if (!document.AddPendingOperation(&*job) || !job->Start())
        return false;
    document.SetModifiedFlag(false);
    // Said only after the last return that can fail.
    job.handedOver();
    return true;
}

} // namespace ostra
