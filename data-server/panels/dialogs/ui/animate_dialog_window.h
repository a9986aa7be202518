// CAnimateDialogWindow: the "Animate" dialog of an image window: the current slice, the play
// range, the play, step and jump buttons, two speeds and the step size, over CAnimateDialog.
#pragma once

#include <data-server/panels/dialogs/animate_dialog.h>
#include <data-server/panels/dialogs/ui/display_dialog_window.h>

namespace ostra {

namespace AnimateControlId {
inline constexpr int kTemplate = 4058;
inline constexpr unsigned kCurrentSlider = 9009;
inline constexpr unsigned kCurrentEdit = 9015;
inline constexpr unsigned kStartSlider = 9013;
inline constexpr unsigned kStartEdit = 9016;
inline constexpr unsigned kEndSlider = 9014;
inline constexpr unsigned kEndEdit = 9017;
inline constexpr unsigned kSpeed1Slider = 9545;
inline constexpr unsigned kSpeed1Edit = 9012;
inline constexpr unsigned kSpeed2Slider = 9546;
inline constexpr unsigned kSpeed2Edit = 9003;
inline constexpr unsigned kIncrementSlider = 9547;
inline constexpr unsigned kIncrementEdit = 9004;
} // namespace AnimateControlId

class CAnimateDialogWindow final : public CDisplayDialogWindow {

public:
    CAnimateDialogWindow(CAnimateDialog& state, QWidget* owner);

    void RefreshDialogValues() override;

protected:
    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    void OnBoundValuesEdited() override;
    void OnCloseRequested() override { m_state.Close(); }
    void showEvent(QShowEvent* event) override;

private:
    // The play and step buttons show their icons, drawn pressed while held or while theirs is
    // the command.
    void ShowButtonPictures();
    void ShowButtonStates();

    CAnimateDialog& m_state;
    // The bound copies of the dialog's values; the dialog keeps the ones the thread reads.
    std::int32_t m_current = 1;
    std::int32_t m_start = 1;
    std::int32_t m_end = 1;
    std::int32_t m_slicesPerSecond1 = 25;
    std::int32_t m_slicesPerSecond2 = 10;
    std::int32_t m_increment = 1;
};

} // namespace ostra
