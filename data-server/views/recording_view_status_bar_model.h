// CRecordingViewStatusBarModel: the state of an image window's status line, apart from its window:
// the leading text (a string id, 101 "Ready"), the text appended to it, a highlighted message,
// the busy and cancellable states and the progress. The view sets it every 100 ms; it returns
// at once when nothing changed and has only the progress bar redrawn when only the progress
// changed.
#pragma once

#include <data-server/views/view_rect.h>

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

// Where the parts of the status line go in a client of cx x cy, for a leading text and a Stop
// caption of these extents.
struct StatusLineLayout {
    ClipRect text;
    ClipRect progress; // empty when not busy
    ClipRect stop;     // empty when not cancellable
};
struct StatusLineExtents {
    std::int32_t textWidth = 0;
    std::int32_t textHeight = 0;
    std::int32_t stopWidth = 0;
    std::int32_t stopHeight = 0;
};
StatusLineLayout LayOutStatusLine(std::int32_t cx, std::int32_t cy, const StatusLineExtents& e,
                                  bool busy, bool cancellable);

// The status line's state: the state value kept from the view, whether Stop is offered and the
// progress bar shown, the leading text's id, a highlighted message's id (0: none), the progress
// (0 ... 1) and the text after the leading text.
struct StatusLineValues {
    std::int32_t stateA = 0;
    bool cancellable = false;
    bool busy = false;
    std::uint32_t textId = 101;
    std::uint32_t messageId = 0;
    double progress = 0.0;
    std::string text;
    friend bool operator==(const StatusLineValues&, const StatusLineValues&) = default;
};

class CRecordingViewStatusBarModel {
public:
    static constexpr std::uint32_t kReadyTextId = 101;

    void AttachWindow(IStatusLineWindow* window) { m_window = window; }
    bool HasWindow() const { return m_window != nullptr; }

    // Nothing without a window. A new progress is stored and its bar redrawn; when the rest
    // (the extra text compared without case) is unchanged nothing more happens.
    void SetStatus(std::int32_t stateA, bool cancellable, bool busy, std::uint32_t textId,
                   std::uint32_t messageId, double progress, const std::string& extraText);

    const StatusLineValues& State() const { return m_state; }
    double Progress() const { return m_state.progress; }

private:
    IStatusLineWindow* m_window = nullptr;
    StatusLineValues m_state;
};

} // namespace ostra
