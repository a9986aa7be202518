// CRecordingViewStatusDialogBar: the scan-information bar of an image window, which the display
// bar's Info button shows: a two-column table of the recording's scan parameters.
#pragma once

#include <data-server/ui/extended_dialog_bar.h>

namespace ostra {

class CRecordingViewStatusDialogBar : public CExtendedDialogBar {
public:
    CRecordingViewStatusDialogBar() = default;
};

} // namespace ostra
