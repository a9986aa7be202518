// The import and export dialogs' stored choices.
#include <data-server/files/dialogs/import_export_profile.h>

#include <data-server/core/profile.h>
#include <data-server/files/dialogs/export_choices.h>

#include <filesystem>

namespace ostra {
namespace {

// Keeps the import and export dialogs' choices in profile values and completes an export path from
// its filter pattern. Each Read function and its Save counterpart share the section and value
// names below, and two helpers convert between the zero-based filter index in memory and the
// one-based number in the profile. A changed name or numbering therefore has to change on both
// sides.
constexpr const char* kExport = "Export";
constexpr const char* kImport = "Import";
constexpr const char* kMono = "Mono";
constexpr const char* kSeries = "Series";
constexpr const char* kFilterIndex = "FilterIndex";

// The stored filter number counts from 1 for the first filter; 0 also means the first.
int FilterOfStored(std::int32_t stored) {
    // A stored 3 gives index 2, while 0 and 1 both give index 0, so the default of 0 used by the
    // readers does not turn into -1.
    return stored > 0 ? stored - 1 : 0;
}
std::int32_t StoredOfFilter(int filter) {
    return filter + 1;
}

} // namespace

ExportDialogChoices ReadExportDialogChoices(int filterCount) {
    ExportDialogChoices choices;
    choices.mono = GetProfileLong(kExport, kMono, 0, 0, 1) != 0;
    choices.content = static_cast<ExportContent>(GetProfileLong(kExport, kSeries, 1, 0, 6));
    choices.filterIndex = FilterOfStored(GetProfileLong(kExport, kFilterIndex, 0, 0, filterCount));
    return choices;
}

void SaveExportDialogChoices(const ExportDialogChoices& choices, bool accepted) {
    // The 0 written for an outside value lies in the 0 to 6 range that ReadExportDialogChoices
    // passes, so it reads back as the content numbered 0, not as the default 1.
    const auto content = static_cast<std::int32_t>(choices.content);
    (void)WriteProfileLong(kExport, kSeries, content >= 1 && content <= 6 ? content : 0);
    (void)WriteProfileLong(kExport, kMono, choices.mono ? 1 : 0);
    if (accepted)
        (void)WriteProfileLong(kExport, kFilterIndex, StoredOfFilter(choices.filterIndex));
}

ImportDialogChoices ReadImportDialogChoices() {
    ImportDialogChoices choices;
    choices.series = GetProfileLong(kImport, kSeries, 1, 0, 1) != 0;
    choices.filterIndex = FilterOfStored(GetProfileLong(kImport, kFilterIndex, 0, 0, 100));
    return choices;
}

void SaveImportDialogChoices(const ImportDialogChoices& choices) {
    (void)WriteProfileLong(kImport, kFilterIndex, StoredOfFilter(choices.filterIndex));
    (void)WriteProfileLong(kImport, kSeries, choices.series ? 1 : 0);
}

std::string ExportPathWithExtension(const std::string& path, const std::string& pattern) {
    // The whole extension, so that "*.jpeg" does not become ".jpe".
    const std::string extension = ExtensionOfPattern(pattern);
    // With "*.tif", "cells" becomes "cells.tif", but "cells.v2" already counts as having an
    // extension and is returned as typed.
    if (std::filesystem::path(path).has_extension() || extension.empty())
        return path;
    return path + "." + extension;
}

} // namespace ostra
