// Imports of foreign image files into a new recording document, run as its background job.
#pragma once

#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_format_list.h>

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
bool ImportIntoDocument(CRecordingDocument& document, const ExportSettings& settings,
                        const ImportPlacement& placement,
                        CImageFormatList::EntryFactory formats = {});

} // namespace ostra
