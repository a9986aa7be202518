// What the import and export dialogs keep in the profile between runs (sections "Export" and
// "Import"), and the path an export writes when the user typed no extension.
#pragma once

#include <data-server/files/formats/table/export_settings.h>

#include <string>

namespace ostra {

struct ExportDialogChoices {
    bool mono = false;
    ExportContent content = ExportContent::kSeries;
    int filterIndex = 0; // 0 for the first filter
};

// "Mono" (0-1, default 0), "Series" (0-6, default 1) and "FilterIndex" (0 to the number of
// filters, default 0). The stored filter number is 1 for the first filter (0 also selects it).
ExportDialogChoices ReadExportDialogChoices(int filterCount);
// Content and mono are written whatever the result (contents outside 1-6 as 0); the filter
// index only after OK.
void SaveExportDialogChoices(const ExportDialogChoices& choices, bool accepted);

struct ImportDialogChoices {
    bool series = true;
    int filterIndex = 0; // 0 for the first filter
};

// "Series" (0-1, default 1) and "FilterIndex" (0-100, default 0); both written after every run.
ImportDialogChoices ReadImportDialogChoices();
void SaveImportDialogChoices(const ImportDialogChoices& choices);

// The chosen path with the filter pattern's whole extension ("*.tif" gives ".tif", "*.jpeg"
// ".jpeg") when the user typed none and the pattern names one.
std::string ExportPathWithExtension(const std::string& path, const std::string& pattern);

} // namespace ostra
