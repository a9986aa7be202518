// The display dialogs' pictures, small drawings of the team's own registered by resource id when
// a dialog is first made: the icons of the animation dialog's play and step buttons and of the
// lookup-table editor's brightness and contrast, and the bitmaps of its curve buttons.
#pragma once

namespace ostra {

namespace DisplayDialogPicture {
inline constexpr int kBrightnessIcon = 7000;
inline constexpr int kContrastIcon = 7001;
inline constexpr int kForwardIcon = 7002;
inline constexpr int kBackwardIcon = 7003;
inline constexpr int kBackAndForthIcon = 7004;
inline constexpr int kStopIcon = 7005;
inline constexpr int kStepForwardIcon = 7006;
inline constexpr int kStepBackIcon = 7007;
inline constexpr int kFirstSliceIcon = 7008;
inline constexpr int kLastSliceIcon = 7009;
inline constexpr int kRampBitmap = 6028;
inline constexpr int kPolylineBitmap = 6029;
inline constexpr int kSplineBitmap = 6030;
inline constexpr int kGammaBitmap = 6031;
inline constexpr int kResetCurveBitmap = 6092;
} // namespace DisplayDialogPicture

// Registers them once (later calls do nothing).
void EnsureDisplayDialogPictures();

} // namespace ostra
