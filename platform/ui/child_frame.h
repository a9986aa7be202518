// An MDI child frame that holds one view of a document and takes its title from it.
#pragma once

#include <QWidget>

namespace platform {

class Document;
class View;

class ChildFrame : public QWidget {
    Q_OBJECT
public:
    // `viewWidget` becomes the frame's only child and fills it; when it is a View its document
    // gives the frame its title and its modified mark ("[*]").
    explicit ChildFrame(QWidget* viewWidget, QWidget* parent = nullptr);

    QWidget* viewWidget() const { return m_viewWidget; }
    View* view() const;
    Document* document() const;

private:
    void updateTitle();
    QWidget* m_viewWidget;
};

} // namespace platform
