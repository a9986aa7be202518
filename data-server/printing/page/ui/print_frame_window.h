// CPrintVbFrameWindow: the frame of a print window: the sheet in its middle and the print bar
// docked at its right edge. It owns its document, keeps its centre in the profile while it is
// moved, and takes the bar's commands for the page view. It deletes itself when closed.
#pragma once

#include <data-server/printing/page/print_document.h>
#include <data-server/ui/binding_host.h>

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

namespace ostra {

class CPrintBar;
class CPrintView;

class CPrintVbFrameWindow final : public QMainWindow, public CommandReceiver {
public:
    // Owned by `hostWindow` when there is one, else a window of its own.
    CPrintVbFrameWindow(std::unique_ptr<CPrintDocument> document, QWidget* hostWindow);
    ~CPrintVbFrameWindow() override;

    // Makes the sheet and the bar; false (reported: the toolbar could not be made) when the bar
    // cannot be made.
    bool CreateViewAndBar();

    CPrintDocument& Document() const { return *m_document; }
    CPrintBar* Bar() const { return m_bar; }
    QWidget* Sheet() const;
    CPrintView* View() const { return m_view; }
    // Moves and sizes the frame (its outer rectangle) for the program: the centre the user's
    // moves keep is left as it was.
    void MoveWithoutKeepingCentre(const QRect& frameRect);

    // The bar's commands, posted to the frame; they are the page view's to handle.
    int onCommand(unsigned id, int notification, QWidget* control) override;
    // Told of every command that reaches the frame (tests and the page view listen).
    std::function<void(unsigned id)> commandSeen;

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    std::unique_ptr<CPrintDocument> m_document;
    CPrintBar* m_bar = nullptr;
    CPrintView* m_view = nullptr;
    // Where the program last moved the frame: a move there is not the user's.
    std::optional<QPoint> m_programMove;
};

// Opens a print window (a new document that keeps `root`), owned by `hostWindow` when there is
// one: made, placed by its page view, shown and updated. Null when it could not be made
// (reported).
CPrintVbFrameWindow* OpenPrintWindow(COstraSessionRoot* root, QWidget* hostWindow);

} // namespace ostra
