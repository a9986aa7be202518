// The plain display dialogs.
#include <data-server/recording/ui/display_dialog_stand_in.h>

namespace ostra {

namespace {

// Provides a titled, modeless dialog for each kind and reports its visibility to the owner. The
// title is fixed at construction, while show and hide events both end in Changed(), which runs the
// owner's callback.
const char* TitleOf(RecordingDisplayDialog kind) {
    switch (kind) {
    case RecordingDisplayDialog::LutEditor:
        return "Lookup Table";
    case RecordingDisplayDialog::RenderThreshold:
        return "Render Threshold";
    case RecordingDisplayDialog::RenderSeries:
        return "Render Series";
    case RecordingDisplayDialog::PaletteEditor:
        return "Palette";
    case RecordingDisplayDialog::Animate:
        return "Animate";
    case RecordingDisplayDialog::RenderProperties:
        return "Render Properties";
    case RecordingDisplayDialog::RenderDefine:
        return "Render Define";
    case RecordingDisplayDialog::TopographyThreshold:
        return "Topography Threshold";
    }
    // Reached just for a value outside the enumeration; the switch has no default, so compilers
    // can warn when a new kind lacks a title.
    return "";
}

} // namespace

CDisplayDialogStandIn::CDisplayDialogStandIn(RecordingDisplayDialog kind,
                                             std::function<void()> changed, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_changed(std::move(changed)) {
    setWindowTitle(QString::fromLatin1(TitleOf(kind)));
    setModal(false);
}

// The base class handles the event before the owner is told; hideEvent keeps the same order.
void CDisplayDialogStandIn::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Changed();
}

void CDisplayDialogStandIn::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    Changed();
}

// The callback carries no state, so the owner has to ask the dialog whether it is visible. An
// empty callback is allowed.
void CDisplayDialogStandIn::Changed() {
    if (m_changed)
        m_changed();
}

} // namespace ostra
