// CZoomDialogBar: the "Zoom" bar: fit to window (Auto), resize, zoom in and out, 1 : 1 and mouse
// zoom, a slider of eleven steps from 1/16 to 64 and the field that shows the factor. The zoom
// step s (-4 ... 6) is the slider's position - 4.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <string>

namespace ostra {

namespace ZoomBarButton {
inline constexpr std::int32_t kAuto = 1014;
inline constexpr std::int32_t kResize = 1015;
inline constexpr std::int32_t kZoomIn = 1146;
inline constexpr std::int32_t kOneToOne = 1147;
inline constexpr std::int32_t kZoomOut = 1148;
inline constexpr std::int32_t kMouse = 1253;
inline constexpr std::int32_t kSlider = 9040;
} // namespace ZoomBarButton

class CZoomDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 112; // "Zoom"
    static constexpr std::int32_t kMinimumStep = -4;
    static constexpr std::int32_t kMaximumStep = 6;

    CZoomDialogBar();

    // Stores the step as the slider limits it (-4 ... 6) and relabels the field.
    void SetZoomStep(std::int32_t step);
    std::int32_t GetZoomStep() const { return m_step; }
    // The slider moved to `position` (0 ... 10), as a user drags it: the step follows and the
    // slider's command goes to the frame.
    void MoveSlider(std::int32_t position);
    int SetAuto(bool on);
    int IsAuto() const { return IsChecked(ZoomBarButton::kAuto); }
    int SetMouseZoom(bool on) { return SetCheck(ZoomBarButton::kMouse, on); }
    // Mouse is down and Auto is not.
    int IsMouseZoom() const { return IsChecked(ZoomBarButton::kMouse) && !IsAuto() ? 1 : 0; }
    // With Auto down the slider, the field and in, out, 1 : 1 and Mouse are disabled.
    void UpdateAutoState();
    bool IsSliderEnabled() const { return m_sliderEnabled; }
    // "1/4", "1", "64": the field's text.
    const std::string& GetZoomText() const { return m_text; }

private:
    std::int32_t m_step = 0;
    bool m_sliderEnabled = true;
    std::string m_text = "1";
};

// The field's text of a zoom step: "1/%.0d" of 2^-s below 0, else "%.0d" of 2^s.
std::string ZoomStepText(std::int32_t step);

} // namespace ostra
