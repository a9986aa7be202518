// CFcsStatusBar: the state of a correlation window's status bar, apart from its window: whether a
// background operation runs, whether Stop and the progress bar are shown, the status text (a
// string id, "Ready" at first, and a text appended to it), the progress, and where text box,
// progress bar and Stop button go. The active view sets it every 100 ms; an unchanged state
// costs the comparison only, a new progress alone repaints only the progress bar.
#pragma once

#include <data-server/correlation/presentation/fcs_dialog_bar_with_pipes.h>

#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

// What the status bar asks of its window.
class IFcsStatusBarWindow {
public:
    virtual ~IFcsStatusBarWindow() = default;
    virtual void RepaintProgress() = 0;
    // Lay out, move Stop (enabling and showing it when `stopChanged`), repaint everything.
    virtual void Refresh(bool stopChanged) = 0;
};

// What the window measured for a layout.
struct FcsStatusMeasures {
    std::int32_t frameWidth = 0;        // the frame's window width
    std::int32_t sizingBorder = 0;      // the width of the frame's sizing border
    std::optional<ControlSize> text;    // the status text on one line; none: cannot be measured
    std::optional<ControlSize> caption; // Stop's caption; none: cannot be measured
};

struct FcsStatusValues {
    bool running = false;
    bool stopShown = false;
    bool progressShown = false;
    std::uint32_t textId = 101; // "Ready"
    std::string text;
    bool operator==(const FcsStatusValues&) const = default;
};

class CFcsStatusBar final : public CFcsDialogBarWithPipes {
public:
    static constexpr std::uint32_t kReadyTextId = 101;
    static constexpr std::int32_t kTemplateId = 4061;
    static constexpr std::int32_t kStopButtonId = 9071;
    static constexpr std::int32_t kStopCommand = 8502;
    static constexpr std::int32_t kBarId = 126;

    void AttachWindow(IFcsStatusBarWindow* window) { m_window = window; }

    void SetStatus(bool running, bool stopShown, bool progressShown, std::uint32_t textId,
                   double progress, const std::string& text);
    // Stop was pressed: 8502 goes to the frame.
    void OnStop() { PostCommand(kStopCommand); }

    const FcsStatusValues& Values() const { return m_values; }
    double Progress() const { return m_progress; }
    // The string of the text id followed by the text; "" without a text id or string.
    std::string StatusText() const;

    // Lays text box, progress bar and Stop out for the frame's width; (width, height) as given
    // when the text or the caption cannot be measured, the rectangles then stay.
    ControlSize CalcLayout(std::int32_t height, const FcsStatusMeasures& measures);
    ControlRect TextBox() const { return m_textBox; }
    ControlRect ProgressBar() const { return m_progressBar; }
    ControlRect StopButton() const { return m_stop; }
    // The part of the progress bar's inner rectangle (2 pixels in) that is filled.
    ControlRect ProgressFilled() const;
    ControlRect ProgressInner() const;

private:
    IFcsStatusBarWindow* m_window = nullptr;
    FcsStatusValues m_values;
    double m_progress = 0.0;
    ControlRect m_textBox;
    ControlRect m_progressBar;
    ControlRect m_stop;
};

} // namespace ostra
