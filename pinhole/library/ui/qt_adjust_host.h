// CQtAdjustHost: the adjustment host of the library's windows: warnings and questions as message
// boxes owned by the active window, Qt's event processing, the application's beep, and an
// Escape flag that a key press of Escape in any window of the program sets.
#pragma once

#include <pinhole/engine/adjust_host.h>

#include <QObject>

#include <atomic>

namespace tolven {

class CQtAdjustHost : public QObject, public pinhole::IAdjustHost {
public:
    CQtAdjustHost() = default;

    // The one host of the library, kept for the life of the process; made on the thread of the
    // program's QApplication.
    static CQtAdjustHost& Instance();

    void Warn(std::string_view text) override;
    bool AskYesNo(std::string_view text, std::string_view caption) override;
    void Beep() override;
    void PumpEvents() override;
    bool EscapePressed() override { return m_escape.load(); }
    void ClearEscape() override;
    platform::Clock& Clock() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the application's key presses from the first call on.
    void WatchKeys();

    std::atomic<bool> m_escape{false};
    bool m_watching = false; // the thread of the windows only
};

} // namespace tolven
