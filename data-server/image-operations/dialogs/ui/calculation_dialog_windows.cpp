// Choosing the window of a calculation dialog, and the plain forms of the dialogs without
// controls of their own (the channel copy).
#include <data-server/image-operations/dialogs/ui/calculation_dialog_windows.h>

#include <data-server/image-operations/dialogs/copy_dialog.h>
#include <data-server/image-operations/dialogs/ui/calculation_form.h>
#include <data-server/image-operations/dialogs/ui/filter_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/interpolate_cb_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/pixel_shift_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/transparency_dialog_window.h>
#include <data-server/image-operations/dialogs/ui/two_source_dialog_window.h>

namespace ostra {

namespace {

// The recording groups and the buttons; the modal copy form has Help.
int PlainFormId(const CCalculationDialog& dialog, bool modeless) {
    // The description runs only on the first call for a template id. A later dialog with the same
    // id gets the layout already registered, even if it has other boxes. Capturing by reference is
    // fine because RegisterOnce runs the lambda before it returns.
    return calculation_form::RegisterOnce(
        modeless ? dialog.ModelessTemplateId : dialog.ModalTemplateId, [&] {
            calculation_form::Form form("Copy");
            const int y = form.AddRecordingGroups(dialog);
            // Help is passed as true for both forms, but only the modal branch of
            // AddPreviewAndButtons reads it.
            form.AddPreviewAndButtons(y + 4, modeless, dialog.OffersPreview(), true);
            return form.t;
        });
}

} // namespace

std::unique_ptr<CCalculationDialogWindow>
MakeCalculationDialogWindow(CCalculationDialog& dialog, bool modeless, QWidget* owner) {
    // The casts are tried in this order and the first match wins, so a class derived from one of
    // these types gets that type's window unless an earlier cast matches.
    if (auto* twoSource = dynamic_cast<CTwoSourceDialog*>(&dialog))
        return std::make_unique<CTwoSourceDialogWindow>(*twoSource, modeless, owner);
    if (auto* filter = dynamic_cast<CFilterDialog*>(&dialog))
        return std::make_unique<CFilterDialogWindow>(*filter, modeless, owner);
    if (auto* shift = dynamic_cast<CPixelShiftDialog*>(&dialog))
        return std::make_unique<CPixelShiftDialogWindow>(*shift, modeless, owner);
    if (auto* rendering = dynamic_cast<CTransparencyDialog*>(&dialog))
        return std::make_unique<CTransparencyDialogWindow>(*rendering, modeless, owner);
    // This window takes no modeless argument, so the caller's flag has no effect here.
    if (auto* interpolate = dynamic_cast<CInterpolateCbDialog*>(&dialog))
        return std::make_unique<CInterpolateCbDialogWindow>(*interpolate, owner);
    // Reached when no cast matched. PlainFormId registers the form while the arguments are
    // evaluated, so the template exists before the window is built on its id.
    return std::make_unique<CCalculationDialogWindow>(dialog, PlainFormId(dialog, modeless),
                                                      modeless, owner);
}

} // namespace ostra
