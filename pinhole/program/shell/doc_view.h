// IDocView: what the document asks of the main view and of the program around it: the coloured
// lines, progress and boxes of the adjustment report, the message boxes, the wait cursor, the
// beam-path list, the view's laser wavelength, whether an adjustment is under way, and the end
// of the program. The main view implements it; tests record it; the headless one logs.
#pragma once

#include <pinhole/program/database/database_boxes.h>
#include <pinhole/program/engine/adjust_report.h>

#include <cstdint>
#include <string_view>

namespace irisett {

class IDocView : public IAdjustReport {
public:
    // A modal box with the buttons and icon of `type` (platform/base/answers.h), owned by the
    // active window; returns the answer.
    virtual int MessageBox(std::string_view text, std::string_view caption, unsigned type) = 0;
    // The boxes of the configuration database access.
    virtual IDatabaseBoxes& DatabaseBoxes() = 0;
    // The wait cursor on (counted: each on has its off).
    virtual void WaitCursor(bool on) = 0;

    // The beam-path list: one line per beam path of the document, in its order.
    virtual void ClearBeamPathList() = 0;
    virtual void SetBeamPathRedraw(bool on) = 0;
    virtual void AddBeamPathLine(std::string_view text, Colour colour, bool checked) = 0;
    // The selected line, -1 when none is.
    virtual std::int32_t SelectedBeamPathLine() const = 0;
    virtual void SelectBeamPathLine(std::int32_t line) = 0;
    virtual void RemoveBeamPathLine(std::int32_t line) = 0;
    // Whether the line's check is set (false for a line the list does not have).
    virtual bool IsBeamPathLineChecked(std::int32_t line) const = 0;

    virtual void SetLaserWavelength(std::int32_t nanometres) = 0;
    // While the view prepares or runs an adjustment.
    virtual bool IsAdjustmentBusy() const = 0;
    // Ends the program through its normal close (the document shuts the engine down) with the
    // exit code.
    virtual void EndProgram(int exitCode) = 0;
};

// Logs the lines and boxes; an OK box answers OK, a box with Cancel Cancel, a question No; no
// beam-path list (nothing selected), never busy; ending the program is logged only.
IDocView& HeadlessDocView();

// The wait cursor for the life of the object.
class WaitCursorScope {
public:
    explicit WaitCursorScope(IDocView& view) : m_view(view) { m_view.WaitCursor(true); }
    ~WaitCursorScope() { m_view.WaitCursor(false); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    IDocView& m_view;
};

} // namespace irisett
