// The documentation editor view of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_docu_edit_view.h>

#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/printing/documentation/ui/docu_editor_view.h>

#include <algorithm>

namespace ostra {

// The fixed object name identifies this view among the window's widgets, for example in a
// findChild search.
CFcsDocuEditView::CFcsDocuEditView(CFcsWindowManager& manager, QWidget* parent)
    : CFcsView(eFcsViewDocumentationEditor, manager, parent) {
    setObjectName(QStringLiteral("fcsView10"));
}

// Returns false before anything is made when the manager has no editor or no print info, so
// m_editor stays null.
bool CFcsDocuEditView::Create() {
    CDocuEditor* editor = Manager().GetDocuEditor();
    if (!editor || !Manager().GetPrintInfo())
        return false;
    m_editor = new CDocuEditorView(*editor, this);
    // Sized here as well, because a resize that came before the editor existed could not place it.
    m_editor->setGeometry(rect());
    return true;
}

void CFcsDocuEditView::OnEnter() {
    UpdateViewSelectBar();
    (void)ShowViewSelectBar(true);
    (void)ShowCorrelationBar(false);
    (void)ShowTableBar(false);
    (void)ShowPrintBar(false);
    (void)CheckViewButton(FcsViewSelectButton::kPreview);
}

std::optional<ControlSize> CFcsDocuEditView::GetPreferredSize() {
    // At least 400 high, more when the common bar is longer: a length of 520 gives 300 by 520.
    return ControlSize{300, std::max(400, GetCommonBarLength())};
}

void CFcsDocuEditView::resizeEvent(QResizeEvent* e) {
    CFcsView::resizeEvent(e);
    // m_editor is null until Create succeeds, and resize events can come earlier.
    if (m_editor)
        m_editor->setGeometry(rect());
}

} // namespace ostra
