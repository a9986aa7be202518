// The MDI main frame: a main window whose centre holds the child frames.
#pragma once

#include <QMainWindow>

#include <vector>

class QMdiArea;
class QMdiSubWindow;

namespace platform {

class ChildFrame;
class Document;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit MainFrame(QWidget* parent = nullptr);

    QMdiArea& mdiArea() const { return *m_mdiArea; }
    // Adds `child` as a sub-window (the main frame takes ownership; closing it deletes it),
    // shows it and makes it the active one.
    QMdiSubWindow* addChild(ChildFrame* child);
    // The current child frame, also while the main window itself is not active; null when none.
    ChildFrame* activeChild() const;
    Document* activeDocument() const;
    std::vector<ChildFrame*> childFrames() const;

private:
    QMdiArea* m_mdiArea;
};

} // namespace platform
