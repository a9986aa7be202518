// The tool bars' own windows by bar.
#include <data-server/recording/ui/bar_windows.h>

#include <data-server/panels/bars/ui/colocalisation_dialog_bar_window.h>
#include <data-server/panels/bars/ui/gallery_dialog_bar_window.h>
#include <data-server/panels/bars/ui/print_dialog_bar_window.h>
#include <data-server/panels/bars/ui/profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/pseudo3d_dialog_bar_window.h>
#include <data-server/views/view_bar_set.h>

namespace ostra {

// Picks the window class for a bar and builds it over the matching state in the set. The window
// refers to that state, and is created without a parent, so the caller has to take charge of it.
CDialogBarWithPipesWindow* NewBarWindow(RecordingDialogBar kind, CViewBarSet& bars) {
    switch (kind) {
    case RecordingDialogBar::Gallery:
        return new CGalleryDialogBarWindow(bars.gallery);
    case RecordingDialogBar::Pseudo3d:
        return new CPseudo3dDialogBarWindow(bars.pseudo3d);
    case RecordingDialogBar::Profile:
        return new CProfileDialogBarWindow(bars.profile);
    case RecordingDialogBar::Colocalisation:
        return new CColocalisationDialogBarWindow(bars.colocalisation);
    case RecordingDialogBar::Print:
        return new CPrintDialogBarWindow(bars.print);
    default: {
        // Bars without a special class share the plain window. Bar() returns null for a kind that
        // has no state, and the caller must expect that null.
        CDialogBarWithPipes* state = bars.Bar(kind);
        return state ? new CDialogBarWithPipesWindow(*state) : nullptr;
    }
    }
}

} // namespace ostra
