// The view side of a document/view pair: a window that shows a document and reacts to its
// updates. Mix it into a widget class.
#pragma once

#include <cstdint>

class QObject;

namespace platform {

class Document;

class View {
public:
    View() = default;
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Document* document() const { return m_document; }
    // Joins `document`'s views (leaving the previous document's); null leaves it.
    void setDocument(Document* document);

    // The document changed; `sender` is the view that caused it, or null.
    virtual void onUpdate(View* sender, std::intptr_t hint, QObject* hintObject);

private:
    friend class Document;
    Document* m_document = nullptr;
};

} // namespace platform
