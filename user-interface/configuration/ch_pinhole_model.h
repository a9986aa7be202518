// ChPinholeModel: the rules of the scan form's pinhole control for one detection channel of
// one track: when its controls show and which of them a person may use, the diameter's text
// and slider, the diameter in Airy units and the optical slice the channel computes, and what
// each of a person's actions writes to the channel. It holds no instrument state: the channel
// and the track come from the automation server's current recording, the diameter range from
// its pinhole proxy and the diameter of one Airy unit from its tools.
//
// Writes of the diameter are checked first: a typed text that is no number, not finite or
// outside the pinhole's range is refused with an information box and nothing is written; a
// diameter of one Airy unit outside the range is held to it. Every write makes the automation
// server report the property "PinholeDiameter", on which the host calls Update, which
// recomputes the optical values.
// User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>

#include <optional>
#include <string>

namespace kyr710 {

class Tools;

// What the control shows. Texts use the C locale's decimal point.
struct ChPinholeView {
    // LPinhole, EdPinhole, SlPinhole, the buttons and the four labels of the second row.
    bool visible = false;
    bool editEnabled = false;    // EdPinhole
    bool sliderEnabled = false;  // SlPinhole
    bool buttonsEnabled = false; // Cmd1Airy and CmdMax
    std::string editText = "22";
    double sliderMin = 0;
    double sliderMax = 10;
    double sliderValue = 0;
    std::string airyText = "0,0 Airy Units";
    std::string sliceText = "0,0";
};

class ChPinholeModel {
public:
    ChPinholeModel(ShellState& state, Tools& tools) : m_state(state), m_tools(tools) {}

    // Keeps the track and the channel, then runs Update.
    void Init(const Object& track, const Object& channel);
    // Reads the channel again and refreshes every control. An automation error ends it
    // silently; what it set until then stays.
    void Update();
    // Shows the channel's diameter in Airy units and its optical slice.
    void CalculateAiryAndZResolution();

    // The slider is being dragged: only the text follows, nothing is written.
    void SliderTracking(double value);
    // A person let go of the slider (or stepped it): the channel takes the value.
    void SliderReleased(double value);
    // Enter in EdPinhole, or EdPinhole losing the focus: the channel takes the typed value, then
    // the slider. False when the text was refused (the stored value is shown again).
    bool EditCommitted(const std::string& text);
    // "1": the diameter of one Airy unit, held to the pinhole's range.
    void OneAiry();
    // "Max": the pinhole's largest diameter.
    void Maximum();

    const ChPinholeView& View() const { return m_view; }
    const Object& Track() const { return m_track; }
    const Object& Channel() const { return m_channel; }
    bool PinholeKnown() const { return m_pinholeKnown; }

    // The diameter a text stands for: the whole text one finite number (blanks around it
    // allowed), nothing otherwise.
    static std::optional<double> DiameterOfText(const std::string& text);
    // The refusal's second line: "Enter a value from <min> to <max> µm."
    static std::string RangeText(double min, double max);

private:
    struct Range {
        double min = 0;
        double max = 0;
    };
    // The range of the channel's pinhole, when the pinhole proxy can select it.
    std::optional<Range> PinholeRange() const;
    void ShowPinholeControls(bool visible);
    void WriteDiameter(double diameter);
    double ClampedToSlider(double value) const;

    ShellState& m_state;
    Tools& m_tools;
    Object m_track;
    Object m_channel;
    bool m_pinholeKnown = false;
    ChPinholeView m_view;
};

} // namespace kyr710
