// IFcsControlDialogs: the windows of the correlation control's interactive tasks (the tube-slider
// prompt, saving a method, the pinhole adjustment, the count-rate display, the z-scan, the
// collimator settings, the stage-and-focus warning). A program with windows gives
// CFcsControlWindows (dialogs/ui); the control runs each task's rules and asks these only what a
// person must answer. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ostra {

class CFcsDevice;
class CFcsMeasureParameters;
class IFcsHardwareUi;

// What the z-scan set-up shows and the user edits (positions in metres).
struct ZScanRequest {
    double start = 0.0;
    double end = 0.0;
    std::int32_t positions = 10;
    std::int32_t channel = 0; // 0 channel 1, 1 channel 2
    bool channelSelectable = false;
    double focus = 0.0;
    double maximum = 0.01;
};

// The default positions of the two collimators of the correlation beam path: row 0 the
// visible-light one, row 1 the ultraviolet one. A row with an empty label has no collimator.
struct CollimatorSettings {
    std::array<std::string, 2> labels;
    std::array<std::int32_t, 2> positions{};
    std::array<std::int32_t, 2> minimum{};
    std::array<std::int32_t, 2> maximum{};
};

class IFcsControlDialogs {
public:
    virtual ~IFcsControlDialogs() = default;

    // Shows `text` modally until `parameters` report the correlation system state or the user
    // presses OK.
    virtual void PromptTubeSlider(CFcsMeasureParameters& parameters, const std::string& text) = 0;
    // "Save Method" with the name, category and comment of `parameters`; true after OK (the
    // entries are then in `parameters`).
    virtual bool AskSaveMethod(CFcsMeasureParameters& parameters) = 0;
    // The automatic adjustment of detector `index` along `axes` ("X", "Y", "Z" or "XYZ"): the
    // three positions after OK, none after Cancel.
    virtual std::optional<std::array<double, 3>>
    AdjustPinhole(CFcsDevice* device, std::int32_t index, const char* axes, bool coarse) = 0;

    // The count-rate display, made on first use and kept: channel 0 or 1 shown or hidden. True
    // when the last shown channel was hidden (the display closes) or when the display came to
    // the front for `activate`; false for another channel, when the window cannot be made and
    // when it was shown without `activate`.
    virtual bool ShowCountRateChannel(std::int32_t channel, bool show, bool activate) = 0;
    // False while the display has no window.
    virtual bool IsCountRateChannelShown(std::int32_t channel) const = 0;
    // Destroys the window and forgets the display.
    virtual void CloseCountRateDisplay() = 0;

    // The z-scan set-up; true after Start, `request` then holding the entries.
    virtual bool AskZScanRange(ZScanRequest& request) = 0;
    // The collision warning for a range above the focus; true for "Continue".
    virtual bool ConfirmZScanWarning(double start, double end) = 0;
    // The run over `points` positions from `start` to `end`; false when its window cannot be
    // made.
    virtual bool RunZScan(CFcsMeasureParameters& parameters, std::int32_t channel,
                          std::int32_t points, double start, double end) = 0;

    // The collimator settings; true after OK, `settings` then holding the edited positions.
    virtual bool EditCollimatorDefaults(CollimatorSettings& settings) = 0;

    // The windows' part of the hardware operations (the stage-and-focus warning among them).
    virtual IFcsHardwareUi& HardwareUi() = 0;
};

} // namespace ostra
