// Tools: the operations every form of the program shares: the light-path presets that put the
// stand's shutters, lamp and filter wheels into a state that suits the tube-slider position,
// the error, information and question boxes, the beep, the trace hook and the bits per sample of
// a track. Late-bound calls may throw platform::DispatchException (a run-time error); the
// presets leave it to their caller, the system-state selection, which ends quietly on it.
//
// The presets remember the stand positions they change (ShellState::savedPositions, -1 for
// nothing remembered) so that the eyepiece and camera presets can put the stand back.
// User-interface thread only.
#pragma once

#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/shell_ui.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kyr710 {

class Tools {
public:
    Tools(ShellState& state, IShellUi& ui) : m_state(state), m_ui(ui) {}

    // ---- light-path presets; each sets ShellState::systemState to its state last ----
    void SetupLightPathKyr(); // scanning head, 1
    void SetupLightPathFcs(); // correlation unit, 2
    void SetupLightPathVis(); // eyepieces, 3
    void SetupLightPathTv();  // camera, 4

    // ---- boxes, beep and trace ----
    void BeepIfEnabled();
    // Beeps when the beep option is on; the text is not shown.
    void AlertText(const std::string& text);
    // The program's trace texts go to the trace sink; nowhere without one.
    void TraceText(const std::string& text);
    // Who hears the trace texts from now on; empty: nobody.
    void SetTraceSink(std::function<void(const std::string&)> sink) { m_trace = std::move(sink); }
    bool Tracing() const { return static_cast<bool>(m_trace); }
    // The error box, after a beep when the beep option is on.
    void ShowErrorMessage(const std::string& line1, const std::string& line2);
    void ShowInfoMessage(const std::string& line1, const std::string& line2);
    bool AskYesNo(const std::string& line1, const std::string& line2);

    // Bits per sample of the track's first data channel; a track without data channels keeps
    // what it has.
    static void SetTrackBitsPerSample(const Object& track, std::int16_t bitsPerSample);

private:
    // The scanning and correlation presets' lamp and mirror; the stand parts of the scanning one.
    void LightPathToInstrument(bool scanning);
    void LightPathToEyepieceOrCamera();
    bool IsUprightOrFixedStage() const;
    bool IsTallorin() const;

    ShellState& m_state;
    IShellUi& m_ui;
    std::function<void(const std::string&)> m_trace;
};

} // namespace kyr710
