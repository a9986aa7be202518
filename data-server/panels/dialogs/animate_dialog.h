// CAnimateDialog: the state of the animation dialog: the slice shown, the play range, two
// speeds, the step and the last play command, which the animation thread reads, and the slice
// count that the views feed in. Slices are 1-based here; the views speak 0-based indices.
//
// The user-interface thread writes the values; the animation thread reads them all at once
// under LockValues, so it never sees a range half changed.
#pragma once

#include <data-server/panels/dialogs/display_dialog.h>

#include <mutex>

namespace ostra {

namespace AnimateCommandId {
inline constexpr std::int32_t kClose = 2;
inline constexpr std::int32_t kStop = 9000;
inline constexpr std::int32_t kStepForward = 9001;
inline constexpr std::int32_t kGoToEnd = 9002;
inline constexpr std::int32_t kBackward = 9005;
inline constexpr std::int32_t kStepBack = 9006;
inline constexpr std::int32_t kForward = 9007;
inline constexpr std::int32_t kGoToStart = 9008;
inline constexpr std::int32_t kSpeed1 = 9010;
inline constexpr std::int32_t kSpeed2 = 9011;
inline constexpr std::int32_t kBackAndForth = 9018;
// Posted to the owner: show the current slice.
inline constexpr std::int32_t kShowCurrent = 4058;
} // namespace AnimateCommandId

// One step of `increment` slices from `current` within the play range start ... end of `count`
// slices (1-based); a range with end below start wraps over the last slice. Forward past the
// range lands on its start, back past it on its end.
std::int32_t StepSliceForward(std::int32_t current, std::int32_t start, std::int32_t end,
                              std::int32_t count, std::int32_t increment);
std::int32_t StepSliceBack(std::int32_t current, std::int32_t start, std::int32_t end,
                           std::int32_t count, std::int32_t increment);

class CAnimateDialog final : public CDisplayDialog {
public:
    // The speeds, the speed index and the increment come from the profile (section "Animate").
    CAnimateDialog();

    // count := n, the play range 1 ... n.
    void SetSliceCount(std::int32_t count);
    // current := index + 1; outside the play range it goes to the range's start.
    void SetCurrentIndex(std::int32_t index);
    // The current slice, 1-based.
    std::int32_t GetCurrent() const { return m_current; }
    std::int32_t GetCount() const { return m_count; }
    std::int32_t GetStart() const { return m_start; }
    std::int32_t GetEnd() const { return m_end; }
    std::int32_t GetSpeedIndex() const { return m_speedIndex; }
    std::int32_t GetSlicesPerSecond1() const { return m_slicesPerSecond1; }
    std::int32_t GetSlicesPerSecond2() const { return m_slicesPerSecond2; }
    std::int32_t GetIncrement() const { return m_increment; }
    std::int32_t GetCommand() const { return m_command; }
    // Whether a play button is down: a play command chosen and not stopped since.
    bool IsPlaying() const { return m_playing; }
    void SetCommand(std::int32_t command);
    // The user's choice of the current slice and of the step, in the dialog's controls.
    void SetCurrent(std::int32_t current);
    void SetIncrement(std::int32_t increment);
    // The played range start ... end (end below start wraps over the last slice).
    void SetPlayRange(std::int32_t start, std::int32_t end);
    // Speed 1 or 2 (`speed` 0 or 1) in slices per second.
    void SetSlicesPerSecond(std::int32_t speed, std::int32_t slicesPerSecond);
    // Held while another thread reads the values; every change takes it too.
    std::unique_lock<std::mutex> LockValues() const { return std::unique_lock(m_valuesLock); }
    // Tells the owner to show the current slice.
    void NotifyOwner() { PostToOwner(AnimateCommandId::kShowCurrent); }

    // A button of the dialog: the play commands, the steps, first and last slice, the speed
    // choice and Close; false for any other id.
    bool OnCommand(std::int32_t id);
    // Close: the speed index, both speeds and the increment go to the profile (changed or not),
    // and the request is cleared.
    void Close();

private:
    bool InPlayRange(std::int32_t slice) const;

    std::int32_t m_current = 1;
    std::int32_t m_start = 1;
    std::int32_t m_end = 1;
    std::int32_t m_count = 0;
    std::int32_t m_speedIndex = 0;
    std::int32_t m_slicesPerSecond1 = 25;
    std::int32_t m_slicesPerSecond2 = 10;
    std::int32_t m_increment = 1;
    std::int32_t m_command = AnimateCommandId::kBackAndForth;
    bool m_playing = false;
    mutable std::mutex m_valuesLock;
};

} // namespace ostra
