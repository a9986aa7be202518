// Document title, modified flag and the list of its views.
#include <platform/ui/document.h>

#include <platform/ui/view.h>

#include <QFileInfo>

#include <algorithm>

namespace platform {

// Holds a document's title, path and modified flag and keeps the link between documents and views
// the same on both sides. A view joins or leaves through View::setDocument, which changes its
// pointer and the document's list together, and either side's destructor undoes the link. The
// signals are emitted only on a real change.
Document::Document(QObject* parent) : QObject(parent) {}

Document::~Document() {
    // Cleared directly, because setDocument(nullptr) would erase from m_views while this loop runs
    // over it.
    for (View* view : m_views)
        view->m_document = nullptr;
}

void Document::setTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(m_title);
}

void Document::setPathName(const QString& path) {
    m_pathName = path;
    setTitle(QFileInfo(path).fileName());
}

void Document::setModifiedFlag(bool modified) {
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(m_modified);
}

void Document::updateAllViews(View* sender, std::intptr_t hint, QObject* hintObject) {
    // A copy, since an update may add or remove views; removed ones are skipped.
    const std::vector<View*> snapshot = m_views;
    for (View* view : snapshot) {
        // The pointer is looked up before it is used, so a view destroyed by an earlier update is
        // never touched.
        if (view == sender || std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->onUpdate(sender, hint, hintObject);
    }
}

void Document::addView(View* view) {
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void Document::removeView(View* view) {
    std::erase(m_views, view);
}

View::~View() {
    setDocument(nullptr);
}

void View::setDocument(Document* document) {
    if (document == m_document)
        return;
    if (m_document)
        m_document->removeView(this);
    m_document = document;
    if (m_document)
        m_document->addView(this);
}

void View::onUpdate(View*, std::intptr_t, QObject*) {}

} // namespace platform
