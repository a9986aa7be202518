// MDI main frame and child frames.
#include <platform/ui/child_frame.h>
#include <platform/ui/main_frame.h>

#include <platform/ui/document.h>
#include <platform/ui/view.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace platform {

ChildFrame::ChildFrame(QWidget* viewWidget, QWidget* parent)
    : QWidget(parent), m_viewWidget(viewWidget) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewWidget);
    // The signals are connected only here, so the view must already have its document when the
    // frame is built. A widget that is no View gives no document, and the frame keeps its title
    // untouched.
    if (Document* doc = document()) {
        connect(doc, &Document::titleChanged, this, &ChildFrame::updateTitle);
        connect(doc, &Document::modifiedChanged, this, &ChildFrame::updateTitle);
    }
    updateTitle();
}

View* ChildFrame::view() const {
    return dynamic_cast<View*>(m_viewWidget);
}

Document* ChildFrame::document() const {
    View* v = view();
    return v ? v->document() : nullptr;
}

void ChildFrame::updateTitle() {
    Document* doc = document();
    if (!doc)
        return;
    // Qt replaces "[*]" with an asterisk while the window is marked modified and hides it
    // otherwise, so the placeholder must be in the title for setWindowModified to show.
    setWindowTitle(doc->title() + QStringLiteral("[*]"));
    setWindowModified(doc->isModified());
}

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this)) {
    setCentralWidget(m_mdiArea);
}

QMdiSubWindow* MainFrame::addChild(ChildFrame* child) {
    QMdiSubWindow* sub = m_mdiArea->addSubWindow(child);
    // Closing the sub window then deletes it together with the child frame inside, so callers must
    // not keep either pointer past a close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    m_mdiArea->setActiveSubWindow(sub);
    return sub;
}

ChildFrame* MainFrame::activeChild() const {
    // currentSubWindow still answers while the application is inactive, when activeSubWindow may
    // return null.
    QMdiSubWindow* sub = m_mdiArea->currentSubWindow();
    return sub ? qobject_cast<ChildFrame*>(sub->widget()) : nullptr;
}

Document* MainFrame::activeDocument() const {
    ChildFrame* child = activeChild();
    return child ? child->document() : nullptr;
}

std::vector<ChildFrame*> MainFrame::childFrames() const {
    std::vector<ChildFrame*> frames;
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) {
        // Sub windows holding some other widget are skipped, so the result has no null entries.
        if (auto* child = qobject_cast<ChildFrame*>(sub->widget()))
            frames.push_back(child);
    }
    return frames;
}

} // namespace platform
