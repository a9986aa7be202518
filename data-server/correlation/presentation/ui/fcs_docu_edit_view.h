// CFcsDocuEditView: the documentation editor view of a correlation window, the document's
// report editor filling the view. It is made with the correlation and preview views and shown as
// the preview (the print bar's place).
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>

namespace ostra {

class CDocuEditorView;

class CFcsDocuEditView final : public CFcsView {
public:
    CFcsDocuEditView(CFcsWindowManager& manager, QWidget* parent);

    // False when the window has no editor (the view is then not used).
    bool Create();
    CDocuEditorView* Editor() const { return m_editor; }

    void OnEnter() override;
    std::optional<ControlSize> GetPreferredSize() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CDocuEditorView* m_editor = nullptr;
};

} // namespace ostra
