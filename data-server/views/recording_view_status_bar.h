// CRecordingViewStatusBar: the state of an image window's status line, apart from its window:
// the leading text (a string id, 101 "Ready"), the text appended to it, a highlighted message,
// the busy and cancellable states and the progress. The view sets it every 100 ms; it returns
// at once when nothing changed and has only the progress bar redrawn when only the progress
// changed.
#pragma once

#include <cstdint>
#include <string>

namespace ostra {

// What the status state asks of its window.
class IStatusLineWindow {
public:
    virtual ~IStatusLineWindow() = default;
    // Only the progress bar is drawn again.
    virtual void RedrawProgress() = 0;
    // Everything changed: lay out, show or hide Stop when `stopChanged`, and repaint.
    virtual void Refresh(bool stopChanged) = 0;
};

struct StatusLineState {
    std::int32_t stateA = 0;
    bool cancellable = false;
    bool busy = false;
    std::uint32_t textId = 101;
    std::uint32_t messageId = 0;
    std::string extraText;
};

class CRecordingViewStatusBar {
public:
    static constexpr std::uint32_t kReadyTextId = 101;

    void AttachWindow(IStatusLineWindow* window) { m_window = window; }
    bool HasWindow() const { return m_window != nullptr; }

    // Nothing without a window. A new progress is stored and its bar redrawn; when the rest
    // (the extra text compared without case) is unchanged nothing more happens.
    void SetStatus(std::int32_t stateA, bool cancellable, bool busy, std::uint32_t textId,
                   std::uint32_t messageId, double progress, const std::string& extraText);

    const StatusLineState& State() const { return m_state; }
    double Progress() const { return m_progress; }

private:
    IStatusLineWindow* m_window = nullptr;
    StatusLineState m_state;
    double m_progress = 0.0;
};

} // namespace ostra
