// How the document opens the module's dialogs: the windows live in the module's user-interface
// library, which installs the opener when the module starts in a program with windows. Without
// an opener (a program or test without windows) the members that open dialogs answer FALSE.
// User-interface thread only.
#pragma once

#include <functional>

namespace fluctor {

class FcsDoc;

// Measurement and MethodDevelopment are modeless: the opener shows the document's one window
// and returns.
enum class FcsDialogKind {
    MethodAdministration,
    BeamPath,
    SampleCarrier,
    CarrierPosition,
    PinholeAdjustment,
    Measurement,
    MethodDevelopment,
};

// Runs the dialog modal; false when it could not be shown.
using FcsDialogOpener = std::function<bool(FcsDoc& document, FcsDialogKind kind)>;

// Replaces the opener (an empty one removes it).
void SetFcsDialogOpener(FcsDialogOpener opener);
bool OpenFcsDialog(FcsDoc& document, FcsDialogKind kind);

} // namespace fluctor
