// CZoomDialogBar: the "Zoom" bar: fit to window (Auto), resize, zoom in and out, 1 : 1 and mouse
// zoom, a slider of eleven steps from 1/16 to 64 and the read-only field that shows the factor.
// The zoom step s (-4 ... 6) is the slider's position - 4. The bar works without a window too (the
// analysis panes keep their zoom in one): it then answers from its stored step.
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
inline constexpr std::int32_t kField = 7002;
} // namespace ZoomBarButton

// What the bar's window measured: the slider at its default size and the field for "1/64".
struct ZoomBarSizes {
    ControlSize slider{27, 100};
    ControlSize field;
};

struct ZoomBarLayout {
    ControlRect slider;
    ControlRect field;
};

class CZoomDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 112; // "Zoom"
    static constexpr std::int32_t kMinimumStep = -4;
    static constexpr std::int32_t kMaximumStep = 6;
    static constexpr std::int32_t kSliderOffset = 4; // slider position = step + 4
    static constexpr const char* kWidestText = "1/64";

    CZoomDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    // Auto's own handler, after its command went to the frame.
    void OnBarCommand(std::int32_t id) override;

    // Stores the step as the slider limits it (-4 ... 6); the slider and the field follow.
    void SetZoomStep(std::int32_t step);
    std::int32_t GetZoomStep() const { return m_step; }
    // The slider reports a move (a SliderScrollCode) to `position` (0 ... 10): the step follows
    // and the field shows it; every code but end-of-scroll also posts the slider's command.
    void OnVScroll(std::int32_t code, std::int32_t position);
    // The slider dragged to `position`, as a user does.
    void MoveSlider(std::int32_t position);
    int SetAuto(bool on);
    int IsAuto() const { return IsChecked(ZoomBarButton::kAuto); }
    int SetMouseZoom(bool on) { return SetCheck(ZoomBarButton::kMouse, on); }
    // Mouse is down and Auto is not.
    int IsMouseZoom() const { return IsChecked(ZoomBarButton::kMouse) && !IsAuto() ? 1 : 0; }
    // With Auto down the slider, the field and in, out, 1 : 1 and Mouse are disabled; Auto and
    // Resize stay enabled.
    void UpdateAutoState();
    bool IsSliderEnabled() const { return m_sliderEnabled; }
    // "1/4", "1", "64": the field's text.
    const std::string& GetZoomText() const { return m_text; }

    void SetControlSizes(const ZoomBarSizes& sizes) { m_sizes = sizes; }
    const ZoomBarLayout& ControlLayout() const { return m_controls; }

private:
    std::int32_t m_step = 0;
    bool m_sliderEnabled = true;
    std::string m_text = "1";
    ZoomBarSizes m_sizes;
    ZoomBarLayout m_controls;
};

// The field's text of a zoom step: "1/%.0d" of 2^-s below 0, else "%.0d" of 2^s.
std::string ZoomStepText(std::int32_t step);

} // namespace ostra
