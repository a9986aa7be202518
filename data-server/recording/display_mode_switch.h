// Switching a recording document's window by display mode: the state the display-mode rules
// read from the document, and the check-then-switch of either window manager.
#pragma once

#include <data-server/recording/display_mode_rules.h>

#include <cstdint>

namespace ostra {

class CRecordingDocument;
class IRecordingWindowManager;

// The document's scan and data types, running operation, background image and the primary
// container's channels, time points and planes; for null, a state that refuses every mode.
DisplayModeState DisplayModeStateOf(CRecordingDocument* document);

// Whether the document may be shown in `mode`; the refusal is reported, quietly when probing.
bool CanSwitchDocumentToDisplayMode(CRecordingDocument* document, std::int32_t mode, bool probing);
// Checks the mode (the refusal is shown), then switches `windows` (the document's windows) to
// the mode's window, placing the frame and taking the focus.
bool SwitchDocumentToDisplayMode(CRecordingDocument* document, IRecordingWindowManager& windows,
                                 std::int32_t mode);

} // namespace ostra
