// The headless tool bar strip: its buttons in layout order, their grid, the check rules of toggle
// and radio buttons, and the mouse handling that presses buttons, repeats and opens drop-downs.
// What it asks of its window (redraws, notifications, the mouse capture, the repeat timer, the
// drop-downs) goes through ToolbarStripHost, so the rules run on synthetic points in tests.
//
// Invariants:
//  1. pressedIndex is -1 or a valid index.
//  2. A radio group is a maximal run of adjacent radio buttons; a static cell or a button of
//     another style ends it, hidden members stay in it.
//  3. The repeat timer runs only while a notify-on-press button is pressed on a strip with
//     auto-repeat; repeatInterval is 500 until its first tick, then 40.
//
// States of a press: idle (pressedIndex -1) --OnLButtonDown on a usable button--> pressed
// --OnMouseMove off the button / OnLButtonUp / OnPopupReturn--> idle.
#pragma once

#include <data-server/panels/controls/control_geometry.h>
#include <data-server/panels/controls/strip_layout.h>
#include <data-server/panels/controls/toolbar_button_record.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ostra {

// Where a notification may go: to the owner, or to the strip's parent when the owner is gone
// (mouse-up, drop-down and popup notices); repeat notices go to the owner only.
enum class CommandRoute { OwnerOrParent, OwnerOnly };

// The repeat timer's intervals, in milliseconds.
inline constexpr int kRepeatFirstDelayMs = 500;
inline constexpr int kRepeatIntervalMs = 40;

class ToolbarStripHost {
public:
    virtual ~ToolbarStripHost() = default;
    virtual void RedrawButton(int index) = 0;
    // The layout moved buttons: the whole strip needs painting.
    virtual void RedrawAll() = 0;
    // Queues the command (id, notification 0, the strip as sender) to the receiver the route
    // names.
    virtual void PostCommand(std::int32_t commandId, CommandRoute route) = 0;
    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual void TakeFocus() = 0;
    // Starts the repeat timer, or restarts it with the new interval.
    virtual void StartRepeatTimer(int intervalMs) = 0;
    virtual void KillRepeatTimer() = 0;
    virtual bool HasPopup(int index) = 0;
    // Opens the button's drop-down beside it; the drop-down takes the mouse.
    virtual void ShowPopup(int index) = 0;
};

class ToolbarStripModel {
public:
    explicit ToolbarStripModel(ToolbarStripHost& host);
    ~ToolbarStripModel();
    ToolbarStripModel(const ToolbarStripModel&) = delete;
    ToolbarStripModel& operator=(const ToolbarStripModel&) = delete;

    // --- Buttons -----------------------------------------------------------------------------
    void Append(std::unique_ptr<ToolbarButtonRecord> button);
    void RemoveAll();
    int Count() const { return int(m_buttons.size()); }
    ToolbarButtonRecord& At(int index) { return *m_buttons[std::size_t(index)]; }
    const ToolbarButtonRecord& At(int index) const { return *m_buttons[std::size_t(index)]; }
    // The first button with the id; -1 when none.
    int IndexOf(std::int32_t commandId) const;
    ToolbarButtonRecord* Find(std::int32_t commandId);

    // --- Layout ------------------------------------------------------------------------------
    void SetArrangement(const StripArrangement& arrangement) { m_arrangement = arrangement; }
    const StripArrangement& Arrangement() const { return m_arrangement; }
    void SetClientSize(ControlSize client) { m_client = client; }
    ControlSize ClientSize() const { return m_client; }
    // The natural size as (0, 0, width, height); false when a button cannot be measured.
    bool CalcLayoutSize(ControlRect& size);
    // Places every button in the client area; a button whose rectangle changed drops its looks.
    // False when a button cannot be measured (the places stay as they were).
    bool RecalcLayout();

    // --- Check, enable, show -----------------------------------------------------------------
    // 1 when done or already so; 0 for a push button or an unknown id.
    int SetCheck(std::int32_t commandId, bool check);
    // The same by index; 0 also when checking a radio button whose group lies next to a static
    // cell, and then nothing changes.
    int SetCheckByIndex(int index, bool check);
    int GetCheck(std::int32_t commandId) const;
    // 1 when checked and usable.
    int IsChecked(std::int32_t commandId) const;
    int IsEnabled(std::int32_t commandId) const;
    int EnableButton(std::int32_t commandId, bool enable);
    // 1 when the hidden bit changed; with `relayout` the strip is laid out again.
    int ShowButton(std::int32_t commandId, bool show, bool relayout);
    int SetPressed(std::int32_t commandId, bool pressed);
    void UncheckAll();
    std::int32_t GetCheckedInGroup(std::int32_t commandId) const;
    int GetCheckedIndexInGroup(std::int32_t commandId) const;
    int SetNotifyOnPress(std::int32_t commandId, bool notify);
    int SetCheckedDither(std::int32_t commandId, bool dither);
    void SetAutoRepeat(bool repeat) { m_autoRepeat = repeat; }
    bool AutoRepeat() const { return m_autoRepeat; }

    // --- Mouse, in client coordinates --------------------------------------------------------
    void OnLButtonDown(ControlPoint point);
    void OnMouseMove(ControlPoint point);
    void OnLButtonUp(ControlPoint point);
    void OnTimer();
    // A drop-down of this strip closed. Returns the index of the pressed button it belongs to,
    // with the pressed bit cleared (the caller copies the choice onto it, redraws it and notifies
    // when an item was chosen); -1 when it is not the pressed button or that is no longer usable.
    int OnPopupReturn(std::int32_t commandId);
    int PressedIndex() const { return m_pressedIndex; }
    // The first button with a command id whose rectangle holds the point; -1 when none.
    int ToolAt(ControlPoint point) const;

private:
    // The bounds [first, last] of the radio run around `index`, and whether a static cell lies
    // right before or after it.
    struct RadioRun {
        int first = 0;
        int last = 0;
        bool staticBefore = false;
        bool staticAfter = false;
    };
    RadioRun RunAround(int index) const;
    int ChangeCheck(int index, bool check, bool failNextToStatic);
    void CheckRadio(int index, const RadioRun& run);
    int FindRadio(std::int32_t commandId) const;
    int CheckedIndexInGroup(std::int32_t commandId) const;
    void EndPress(bool killTimer);

    ToolbarStripHost& m_host;
    std::vector<std::unique_ptr<ToolbarButtonRecord>> m_buttons;
    StripArrangement m_arrangement{0, 0, true};
    ControlSize m_client;
    int m_pressedIndex = -1;
    bool m_autoRepeat = false;
    int m_repeatInterval = 0; // 0 while the timer does not run
};

} // namespace ostra
