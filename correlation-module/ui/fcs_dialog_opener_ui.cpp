/*
 * Installs one callback that opens the window for a requested dialog kind on a given document.
 * Measurement and development windows are modeless and owned by the document, so a later request
 * finds the same window again. The other kinds are built for one request, run modal and destroyed
 * on return. On every path the data server and the document are handed over before the window is
 * created or run.
 */
#include <correlation-module/ui/fcs_dialog_opener_ui.h>

#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/ui/beam_path_dialog.h>
#include <correlation-module/ui/carrier_definition_dialog.h>
#include <correlation-module/ui/carrier_position_dialog.h>
#include <correlation-module/ui/method_develop_frame.h>
#include <correlation-module/ui/method_measure_dialog.h>
#include <correlation-module/ui/method_select_dialog.h>
#include <correlation-module/ui/pinhole_adjust_dialog.h>

#include <QPointer>

#include <memory>

namespace fluctor {

namespace {

// The document's Method Measurement dialog, made at the first opening and shown modeless.
bool OpenMeasurement(FcsDoc& document) {
    // The cast gives null when no dialog is set yet and also when the stored one is of another
    // class; either way a new one is made.
    auto* dialog = dynamic_cast<CMethodMeasureDlg*>(document.MeasurementDialog());
    if (!dialog) {
        dialog = new CMethodMeasureDlg(document.Profile());
        // A main window that goes first takes its child windows with it.
        QPointer<CMethodMeasureDlg> guard(dialog);
        // The deleter ignores its argument and deletes through the guard, which turns null when Qt
        // has already destroyed the dialog; a plain delete would then free it twice.
        document.SetMeasurementDialogOwner(std::shared_ptr<IFcsModuleDialog>(
            dialog, [guard](IFcsModuleDialog*) { delete guard.data(); }));
    }
    // Server and document are handed over at each opening, so a reused dialog gets the document's
    // current data server.
    dialog->AttachDataServer(document.DataServer());
    dialog->SetDocument(&document);
    document.SetMeasurementDialog(dialog);
    if (!dialog->CreateModeless())
        return false;
    dialog->raise();
    dialog->activateWindow();
    return true;
}

// The document's Method Optimization window: made once, shown again afterwards.
bool OpenDevelopment(FcsDoc& document) {
    auto* frame = dynamic_cast<CMethodDevelopFrame*>(document.DevelopmentFrame());
    // Noted before the creation below, which would make a new frame look like a reused one.
    const bool again = frame != nullptr;
    if (!frame) {
        frame = new CMethodDevelopFrame(document.Profile());
        // The guard serves as in OpenMeasurement: a frame already destroyed by its parent is not
        // deleted again.
        QPointer<CMethodDevelopFrame> guard(frame);
        document.SetDevelopmentFrame(std::shared_ptr<IFcsModuleDialog>(
            frame, [guard](IFcsModuleDialog*) { delete guard.data(); }));
    }
    frame->AttachDataServer(document.DataServer());
    frame->SetDocument(&document);
    // Only a frame from an earlier opening that is now hidden needs ShowAgain; a visible one is
    // just raised.
    if (again && !frame->isVisible())
        frame->ShowAgain();
    if (!frame->CreateModeless())
        return false;
    frame->raise();
    frame->activateWindow();
    return true;
}

} // namespace

void InstallFcsDialogs() {
    SetFcsDialogOpener([](FcsDoc& document, FcsDialogKind kind) {
        if (kind == FcsDialogKind::Measurement)
            return OpenMeasurement(document);
        if (kind == FcsDialogKind::MethodDevelopment)
            return OpenDevelopment(document);
        std::unique_ptr<CFcsModuleDialog> dialog;
        switch (kind) {
        case FcsDialogKind::MethodAdministration:
            dialog = std::make_unique<CMethodSelectDlg>(document.Profile());
            break;
        case FcsDialogKind::BeamPath:
            dialog = std::make_unique<CBeamPathDlg>(document.Profile());
            break;
        case FcsDialogKind::SampleCarrier:
            dialog = std::make_unique<CCarrierDefinitionDlg>(document.Profile());
            break;
        case FcsDialogKind::CarrierPosition:
            dialog = std::make_unique<CCarrierPositionDlg>(document.Profile());
            break;
        case FcsDialogKind::PinholeAdjustment:
            dialog = std::make_unique<CPinholeAdjustDlg>(document.Profile());
            break;
        // Both kinds returned before the switch, so these cases are not reached.
        case FcsDialogKind::Measurement:
        case FcsDialogKind::MethodDevelopment:
            break;
        }
        // A kind the switch does not name leaves the pointer null and is reported as not opened.
        if (!dialog)
            return false;
        dialog->AttachDataServer(document.DataServer());
        dialog->SetDocument(&document);
        // Any result from 0 up counts as opened; the dialog is destroyed when the callback
        // returns.
        return dialog->DoModal() >= 0;
    });
}

} // namespace fluctor
