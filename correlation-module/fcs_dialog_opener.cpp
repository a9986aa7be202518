#include <correlation-module/fcs_dialog_opener.h>

namespace fluctor {
namespace {

FcsDialogOpener& Opener() {
    static FcsDialogOpener opener;
    return opener;
}

} // namespace

void SetFcsDialogOpener(FcsDialogOpener opener) {
    Opener() = std::move(opener);
}

bool OpenFcsDialog(FcsDoc& document, FcsDialogKind kind) {
    // A copy, so that a dialog that installs another opener does not destroy the running one.
    const FcsDialogOpener opener = Opener();
    return opener && opener(document, kind);
}

} // namespace fluctor
