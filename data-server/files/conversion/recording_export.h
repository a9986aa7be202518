// Exports of recording documents into foreign files, run as the document's background job.
#pragma once

#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_format_list.h>

#include <memory>

namespace ostra {

class CImageFileJob;
class CRecordingDocument;
struct DocumentExport;

// Starts `job`'s export of the document's image sets and lists the job as the document's pending
// operation. Once the job has written the file, the document is titled with the file's name and
// extension and is no longer modified; a job that fails leaves it as it was. A job that cannot
// start has reported with the path and leaves no operation.
bool StartExportJob(CRecordingDocument& document, CImageFileJob& job);

// An automation client's export without dialog, starting from `initial` (what the export
// dialog would have been offered): the format number names the format (an unknown one is
// refused), the series or window image choose the content (the window image wins, drawn by
// `window`: what the document's window showed when the call came; none gives no pixels;
// neither gives the single image), the plane and time index of a single image must name an
// image of the recording, the file name must name a file (at most 255 bytes) in a folder that
// exists and may be written, a window image needs a window, and the mono flag and colour
// channels are taken as given. False when refused or not started; each failure is reported once.
bool ExportRecordingAs(CRecordingDocument& document, const DocumentExport& request,
                       ExportSettings initial = {},
                       std::shared_ptr<IExportBitmapSource> window = nullptr,
                       CImageFormatList::EntryFactory formats = {});

} // namespace ostra
