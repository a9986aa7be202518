// The print window's tool bar apart from its window: its command ids, the slider's scale steps
// and the layout of its label, button strip, slider and edit for the size it is offered.
#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>

namespace ostra {

namespace PrintBarCommand {
inline constexpr std::int32_t kPaste = 1232;
inline constexpr std::int32_t kDelete = 1295;
inline constexpr std::int32_t kPrint = 1207;
inline constexpr std::int32_t kSetup = 1208;
inline constexpr std::int32_t kLandscape = 1291;
inline constexpr std::int32_t kPortrait = 1292;
inline constexpr std::int32_t kScaleSlider = 1211;
// The read-only edit showing the scale; a change of the scale reaches the view under this id.
inline constexpr std::int32_t kScaleEdit = 9397;
} // namespace PrintBarCommand

// The selected item's scale: the slider's positions 0 ... 39 are 0.25 ... 10.0 in quarters.
inline constexpr double kPrintBarMinimumScale = 0.25;
inline constexpr double kPrintBarMaximumScale = 10.0;
inline constexpr int kPrintBarLastPosition = 39;
double PrintBarScaleOfPosition(double position);
double PrintBarPositionOfScale(double scale);

// Natural sizes (width, height) of the bar's parts.
struct PrintBarSizes {
    QSize label;
    QSize strip;
    QSize slider; // upright: width x length
    QSize edit;
};

struct PrintBarLayout {
    QRect label;
    QRect strip;
    QRect slider;
    QRect edit;
    QSize size; // of the whole bar
};

// The parts centred one below the other, 4 pixels apart, in a bar at least as wide as the widest
// part + 8; offered more height than that needs, the edit sits 4 pixels above the bottom and the
// slider stretches down to 4 pixels above the edit. Less height keeps the natural layout.
PrintBarLayout CalcPrintBarLayout(const PrintBarSizes& sizes, int width, int height);

} // namespace ostra
