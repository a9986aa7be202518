// CMainFrame: the pinhole adjustment program's one window, 1024 x 768, centred, neither sized nor
// maximized, titled "Automatic Pinhole Adjustment (Version 2.5.00.02.03) - " and the document's
// title, with the status bar's message, date and time panes (refreshed at least once a minute).
// Its client is the main view. Closing asks the document; a window minimized when the program
// was left comes back normal when it is activated again.
#pragma once

#include <pinhole/program/controls/ui/cx_status_bar.h>

#include <QMainWindow>

#include <functional>

namespace irisett {

inline constexpr int kFrameWidth = 1024;
inline constexpr int kFrameHeight = 768;
inline constexpr const char* kFrameTitle = "Automatic Pinhole Adjustment (Version 2.5.00.02.03)";

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    void SetDocumentTitle(const QString& title);
    // The main view, the frame's client (null: none).
    void SetView(QWidget* view);
    QWidget* View() const { return m_view; }
    CXStatusBar& StatusBar() const { return *m_statusBar; }

    // The date ("%x" in the user's locale) and time ("%H:%M") panes, each as wide as its text
    // plus 3.
    void OnUpdateDate();
    void OnUpdateTime();
    // The program was left (false) or came back (true).
    void OnActivateApp(bool active);

    // The document's answer whether the frame may close (none: it may).
    std::function<bool()> canCloseFrame;

protected:
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    // A maximized frame is put back to its fixed size.
    void changeEvent(QEvent* event) override;

private:
    void SetPane(int pane, const QString& text);

    CXStatusBar* m_statusBar = nullptr;
    QWidget* m_view = nullptr;
    int m_minuteTimer = 0;
    bool m_leftMinimized = false;
};

} // namespace irisett
