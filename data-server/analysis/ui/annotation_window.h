// CAnnotationWindow: the small tool-tip style popup that shows an event's time and description
// beside the mouse (and that displays use for texts of their own). It is a frameless window that
// never takes the focus, owned by the top-level window of the pane it belongs to. Mouse presses,
// releases and moves over it go on to the pane in the pane's coordinates, so that the pane keeps
// tracking the mouse while the pointer passes over it; the program losing the activation hides
// it. It deletes itself when it is closed.
//
// CAnnotationLink is the handle through which any thread can close it: the window clears the
// link when it goes, and a close from another thread posts the close command (1286) to the
// window's thread under the link's lock, so the window is never touched off its own thread.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <mutex>
#include <string>

namespace ostra {

class CAnnotationWindow;

class CAnnotationLink {
public:
    // Closes the popup: hidden and deleted later on its own thread, its close command posted to
    // it from any other. False when it is gone already.
    bool Close();
    bool IsAlive() const;
    // The text shown (empty when gone); any thread.
    std::string Text() const;
    // The window, null when gone; its own thread only.
    CAnnotationWindow* Window() const;

private:
    friend class CAnnotationWindow;
    mutable std::mutex m_mutex;
    CAnnotationWindow* m_window = nullptr; // guarded by m_mutex; cleared when the window goes
    std::string m_text;                    // guarded by m_mutex
};

class CAnnotationWindow final : public QWidget {
public:
    // The command that closes the popup from another thread.
    static constexpr int kCloseCommand = 1286;
    // The font of the text.
    static constexpr const char* kFontFace = "MS Sans Serif";
    static constexpr int kFontSize = 8;

    // A new popup of `pane` with the text at the screen point (x, y), left of it or above it;
    // null without a pane.
    static CAnnotationWindow* Show(QWidget* pane, const std::string& text, int x, int y,
                                   bool placeLeft, int id);
    ~CAnnotationWindow() override;

    // New text and anchor, and the popup placed again.
    bool UpdateText(const std::string& text, int x, int y, bool placeLeft);
    const std::string& Text() const { return m_text; }
    QWidget* NotifyWindow() const { return m_pane.data(); }
    QPoint Anchor() const { return m_anchor; }
    bool PlacesLeft() const { return m_placeLeft; }
    int Id() const { return m_id; }
    std::shared_ptr<CAnnotationLink> Link() const { return m_link; }
    // Posts the close command to the window (what a close from another thread does).
    void PostClose();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    CAnnotationWindow(QWidget* pane, int id);
    void place();
    void forward(QMouseEvent* e);

    QPointer<QWidget> m_pane;
    std::string m_text;
    QPoint m_anchor;
    bool m_placeLeft = false;
    int m_id = 0;
    std::shared_ptr<CAnnotationLink> m_link;
};

} // namespace ostra
