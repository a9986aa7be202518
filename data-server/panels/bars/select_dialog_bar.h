// CDialogBarSelectDialogBar: the "Select" bar of an image window. Its first strip switches the
// channels, zoom, slice and overlay bars and opens the brightness and contrast, palette and
// animation dialogs; its second strip holds reuse, crop, copy and the two database saves. Every
// button starts disabled until the view enables it.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

namespace SelectBarButton {
inline constexpr std::int32_t kContrast = 1000;
inline constexpr std::int32_t kAnimate = 1001;
inline constexpr std::int32_t kOverlay = 1002;
inline constexpr std::int32_t kChannels = 1003;
inline constexpr std::int32_t kSlice = 1005;
inline constexpr std::int32_t kZoom = 1007;
inline constexpr std::int32_t kPalette = 1008;
inline constexpr std::int32_t kReuse = 1009;
inline constexpr std::int32_t kCrop = 1010;
inline constexpr std::int32_t kCopy = 1011;
inline constexpr std::int32_t kSave = 1012;
inline constexpr std::int32_t kSaveAs = 1013;
} // namespace SelectBarButton

class CDialogBarSelectDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 116; // "Select"

    CDialogBarSelectDialogBar();

    bool FillStrips(const IBarResources& resources) override;
    std::int32_t TitleId() const override { return kTitleId; }
    // The title, the first strip 4 pixels below it and the second 8 below that, centred.
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    int IsChannelsChecked() const { return IsChecked(SelectBarButton::kChannels); }
    int IsZoomChecked() const { return IsChecked(SelectBarButton::kZoom); }
    int IsSliceChecked() const { return IsChecked(SelectBarButton::kSlice); }
    int IsOverlayChecked() const { return IsChecked(SelectBarButton::kOverlay); }
    int IsCropChecked() const { return IsChecked(SelectBarButton::kCrop); }
    int SetChannelsCheck(bool on) { return SetCheck(SelectBarButton::kChannels, on); }
    int SetZoomCheck(bool on) { return SetCheck(SelectBarButton::kZoom, on); }
    int SetSliceCheck(bool on) { return SetCheck(SelectBarButton::kSlice, on); }
    int SetOverlayCheck(bool on) { return SetCheck(SelectBarButton::kOverlay, on); }
    int SetCropCheck(bool on) { return SetCheck(SelectBarButton::kCrop, on); }
    int ShowSliceButton(bool show) { return ShowButton(SelectBarButton::kSlice, show); }
    int ShowAnimateButton(bool show) { return ShowButton(SelectBarButton::kAnimate, show); }
    int ShowCropButton(bool show) { return ShowButton(SelectBarButton::kCrop, show); }
    int EnableChannelsButton(bool on) { return EnableButton(SelectBarButton::kChannels, on); }
    int EnableZoomButton(bool on) { return EnableButton(SelectBarButton::kZoom, on); }
    int EnableSliceButton(bool on) { return EnableButton(SelectBarButton::kSlice, on); }
    int EnableOverlayButton(bool on) { return EnableButton(SelectBarButton::kOverlay, on); }
    int EnableContrastButton(bool on) { return EnableButton(SelectBarButton::kContrast, on); }
    int EnablePaletteButton(bool on) { return EnableButton(SelectBarButton::kPalette, on); }
    int EnableAnimateButton(bool on) { return EnableButton(SelectBarButton::kAnimate, on); }
    int EnableReuseButton(bool on) { return EnableButton(SelectBarButton::kReuse, on); }
    int EnableCropButton(bool on) { return EnableButton(SelectBarButton::kCrop, on); }
    int EnableCopyButton(bool on) { return EnableButton(SelectBarButton::kCopy, on); }
    int EnableSaveButton(bool on) { return EnableButton(SelectBarButton::kSave, on); }
    int EnableSaveAsButton(bool on) { return EnableButton(SelectBarButton::kSaveAs, on); }
};

} // namespace ostra
