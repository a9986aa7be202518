// The settings an export of a recording's images starts from, before the export dialog or the
// experiment export changes them: the stored content, the colour channels chosen by the
// channels' display colours, and the wavelength and ratio channels found by their names.
#pragma once

#include <data-server/files/dialogs/export_choices.h>

namespace ostra {

class CImageContainer;

// Fills `settings` and `input` from `container`. False after a report when there is nothing to
// export: no container, an empty one, or the means of regions, which belong in a table.
bool InitExportSettings(CImageContainer* container, ExportSettings& settings,
                        ExportDialogInput& input);

} // namespace ostra
