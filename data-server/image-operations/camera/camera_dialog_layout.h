// The camera window's layout as a pure function: from what a driver offers and the controls'
// rectangles in the window's description to where each control goes, whether it shows, and how
// much the window grows. No window is needed; the window applies the result.
//
// Rules: "Setup" and "Config" split the top placeholder (2 pixels in on each side); the grab
// buttons stack under "&Close", one button height apart. The value rows run down from the top of
// the first row in this order, each row as high as its tallest control, rows of one group one row
// height apart and groups a row height plus kGroupGap apart: mode (SIM), exposure (more than one
// step), the three SIM rows, input gain ("Auto" only with automatic gain, the gain controls
// enabled only while it is off), brightness and contrast, hue and saturation, the colour
// balance, the levels, the frame-size block (always), binning, the offset block (always; the
// preview keeps its width and is as high as the sensor's aspect asks, at least two rows, with
// the offset X and Y rows beside its halves). A row a driver does not offer is hidden and
// disabled where it stands. The group box reaches down to the lower of the last row and the
// lowest visible grab button (plus a margin); the window grows by the same amount.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

namespace ostra {

class CFrameGrabber;

// A rectangle in window pixels; right and bottom lie just outside it.
struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const LayoutRect&) const = default;
};

// What the layout asks of a driver.
struct GrabberCapabilities {
    bool sim = false;
    std::int32_t exposureSteps = 1;
    bool inputGain = false;
    bool autoInputGain = false;
    bool brightnessContrast = false;
    bool hueSaturation = false;
    bool colourBalance = false;
    bool levels = false;
    bool binning = false;
    std::int32_t sensorWidth = 0;
    std::int32_t sensorHeight = 0;

    static GrabberCapabilities Of(CFrameGrabber& grabber);
};

struct ControlPlace {
    LayoutRect rect;
    bool visible = true;
    bool enabled = true;
};

struct CameraLayout {
    std::map<unsigned, ControlPlace> controls;
    int windowHeightChange = 0;
};

inline constexpr int kGroupGap = 10;
inline constexpr int kGroupBottomMargin = 6;
inline constexpr int kPlaceholderInset = 2;

// `controls`: every control's rectangle as the description places it. `autoGainOn`: the state
// of the "Auto" box. None when a control the layout needs is missing.
std::optional<CameraLayout> LayoutForGrabber(const GrabberCapabilities& capabilities,
                                             bool autoGainOn,
                                             const std::map<unsigned, LayoutRect>& controls);

} // namespace ostra
