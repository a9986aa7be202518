// CXStatusBar: the main frame's status bar (id 0xE801): pane 0 the message, pane 1 the date,
// pane 2 the time; and, for a long action, a caption, a progress bar (id 1) and a detail text
// laid over panes 0 and 1 from pane 1's rectangle (CXStatusBarProgress). Its idle update runs
// after the pending events, and at least once a minute from the frame's timer.
#pragma once

#include <pinhole/program/controls/status_progress.h>

#include <QProgressBar>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

namespace irisett {

inline constexpr int kStatusBarId = 0xE801;

class CXStatusBar : public QWidget {
public:
    explicit CXStatusBar(QWidget* parent = nullptr);
    ~CXStatusBar() override;

    bool BeginProgress(const QString& caption, std::int32_t upper = 100, std::int32_t lower = 0);
    std::int32_t SetProgress(std::int32_t position, const QString& text);
    std::int32_t EndProgress();
    // Advances by the bar's step, and sets the step (when the bar's window exists).
    void StepProgress();
    void SetStep(std::int32_t step);

    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    // A pane's width in pixels (panes 1 and 2; pane 0 takes the rest).
    void SetPaneWidth(int pane, int width);
    QRect PaneGeometry(int pane) const;
    QProgressBar* Bar() const { return m_bar; }
    const CXStatusBarProgress& Progress() const { return m_progress; }

    // Runs once after the pending events (a zero timer); the frame's minute timer calls it too.
    void RequestIdleUpdate();
    std::function<void()> onIdleUpdate;
    int IdleUpdates() const { return m_idleUpdates; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QRect Rect(const irisett::PaneRect& r);

    CXStatusBarProgress m_progress;
    std::array<QString, 3> m_panes;
    std::array<int, 3> m_widths{0, 90, 50};
    QProgressBar* m_bar = nullptr;
    std::int32_t m_step = 10;
    bool m_idlePending = false;
    int m_idleUpdates = 0;
};

} // namespace irisett
