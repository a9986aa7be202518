// Imports of foreign image files into a new recording document, run as its background job.
#pragma once

#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_format_list.h>

#include <functional>
#include <string>

namespace ostra {

class CRecordingDocument;

// Where the imported images are kept.
struct ImportPlacement {
    std::string temporaryFolder;
    bool useDisk = false;
};

// Imports `settings.fileName` into `document` (new and empty): its further image sets are made
// when the file holds them, the document is titled with the file's path (a numbered series
// without its counter), opens its default window and lists the started job as its pending
// operation. False after a reported failure, with no job left; the caller closes the document.
// When the job has read the file, `imported` runs on the application's thread; when it fails,
// the document is closed there instead.
bool ImportIntoDocument(CRecordingDocument& document, const ExportSettings& settings,
                        const ImportPlacement& placement,
                        CImageFormatList::EntryFactory formats = {},
                        std::function<void()> imported = {});

// What a job that reads into a new document does when it ends: nothing more when it read the
// file (then `read` runs), the document closed when it failed (posted to the application's
// thread, behind what runs there then). The document's automation
// object tells whether the document still exists by then.
std::function<void(bool)> CloseDocumentUnlessRead(CRecordingDocument& document,
                                                  std::function<void()> read = {});

} // namespace ostra
