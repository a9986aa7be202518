// The correlation main window's design, size, tube-slider display and close-down.
#include <user-interface/shell/fcs_expert_main.h>

#include <user-interface/shell/expert_main.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>

namespace kyr710 {
namespace {

using BarKind = BarControlKind;

// Buttons that stand side by side are mostly 870 apart, so at this width they overlap by 15: the
// one at 60 ends at 945, the next starts at 930.
constexpr int kButtonWidth = 885;
constexpr int kButtonHeight = 1005;
constexpr int kFcsSelectorWidth = 1635;
constexpr int kFcsSelectorHeight = 540;
// Macro columns are 1170 apart and leave 30 between buttons; the rows at 75 and 600 also leave 30,
// as 75 + 495 = 570.
constexpr int kFcsMacroWidth = 1140;
constexpr int kFcsMacroHeight = 495;

// Fixes top and size for the command buttons, so a row states only what differs. A row passed
// false stays in the table but is designed as not visible.
constexpr BarControl Button(const char* name, const char* caption, int page, int left,
                            bool visible = true) {
    return {BarKind::Button, name, caption, page, left, 75, kButtonWidth, kButtonHeight, visible};
}
constexpr BarControl Selector(const char* name, const char* caption, int page, int left) {
    return {BarKind::Selector, name, caption, page, left, 60, kFcsSelectorWidth,
            kFcsSelectorHeight};
}
// Radios are put on page 0 and share the size and top of the buttons.
constexpr BarControl Radio(const char* name, const char* caption, int left) {
    return {BarKind::Radio, name, caption, 0, left, 75, kButtonWidth, kButtonHeight};
}
// Macro buttons are put on page 2 and all get the same caption.
constexpr BarControl Macro(const char* name, int left, int top) {
    return {BarKind::Button, name, "n.n", 2, left, top, kFcsMacroWidth, kFcsMacroHeight};
}

// The number in a radio's name is its index, not its place: from left to right the radios are 1, 2
// and 0. Selectors likewise carry the page they open, so File comes first but opens page 4.
constexpr BarControl kControls[] = {
    Selector("BtnFcsFile", "File", 4, 60),
    Selector("BtnFcsMeasurement", "Measurement", 0, 1710),
    Selector("BtnFcsControl", "Control", 1, 3390),
    Selector("BtnFcsMacros", "Macros", 2, 5040),
    Selector("BtnFcsConfiguration", "Configuration", 3, 6690),
    Button("BtnFcsSelectMethod", "Select Method", 0, 60),
    Button("BtnFcsSelectCarrier", "Select Carrier", 0, 930),
    Button("BtnFcsMeasureMethod", "Measure Method", 0, 1800),
    Button("BtnFcsOptimizeMethod", "Optimize Method", 0, 2820),
    Radio("RbFcsKyrMode(1)", "VIS", 5700),
    Radio("RbFcsKyrMode(2)", "FCS", 6570),
    Radio("RbFcsKyrMode(0)", "TV", 7440),
    Button("BtnFcsLaser", "Laser", 1, 60),
    Button("BtnFcsMicro", "Micro", 1, 930),
    Button("BtnFcsAdjustPinhole", "Adjust Pinhole", 1, 1950),
    Button("BtnFcsDefineBeampath", "Define Beampath", 1, 2970),
    Button("BtnFcsDefineCarrier", "Define Carrier", 1, 3840),
    Macro("CmdMacro(0)", 60, 75),
    Macro("CmdMacro(1)", 1230, 75),
    Macro("CmdMacro(2)", 2400, 75),
    Macro("CmdMacro(3)", 3570, 75),
    Macro("CmdMacro(4)", 4740, 75),
    Macro("CmdMacro(5)", 5910, 75),
    Macro("CmdMacro(6)", 60, 600),
    Macro("CmdMacro(7)", 1230, 600),
    Macro("CmdMacro(8)", 2400, 600),
    Macro("CmdMacro(9)", 3570, 600),
    Macro("CmdMacro(10)", 4740, 600),
    Macro("CmdMacro(11)", 5910, 600),
    Button("CmdMacros", "Macros", 2, 7440),
    Button("CmdCalcOverlay", "", 3, 60, false),
    Button("BtnFcsOptions", "Settings", 3, 6555),
    Button("BtnFcsColli", "Collimator", 3, 7440),
    Button("BtnFcsEvaluate", "Open Results", 4, 60),
    Button("Button2", "", 4, 930, false),
    Button("SSFcsExit", "Exit", 4, 7440),
};

// The slider's positions and the radio of each.
constexpr std::int16_t kCorrelation = 2;
// Positions and radio indices run in opposite directions: position 2 belongs to radio 2, 3 to
// radio 1 and 4 to radio 0. The two must not be used for each other.
constexpr std::int16_t kEyepieces = 3;
constexpr std::int16_t kCamera = 4;
constexpr int kTvRadio = 0;
constexpr int kVisRadio = 1;
constexpr int kFcsRadio = 2;

// Sets the radio only when it is not selected yet, so repeated displays of the same position
// change nothing. The other radios are not touched.
void Mark(ISliderRadios& radios, int index) {
    if (!radios.IsSelected(index))
        radios.SetSelected(index, true);
}

void UnmarkAll(ISliderRadios& radios) {
    for (int index = 0; index < kFcsSliderRadios; ++index)
        radios.SetSelected(index, false);
}

// Only marks the radios and chooses no system state. Any position other than 2, 3 or 4, including
// the 0 of a failed read, clears them all.
void ShowPosition(std::int16_t position, ISliderRadios& radios) {
    switch (position) {
    case kEyepieces:
        Mark(radios, kVisRadio);
        return;
    case kCamera:
        Mark(radios, kTvRadio);
        return;
    case kCorrelation:
        Mark(radios, kFcsRadio);
        return;
    default:
        UnmarkAll(radios);
        return;
    }
}

// Marks the display's own selections for the time of one step.
class Showing {
public:
    // Keeps the earlier value, so that a nested use puts back true and does not end the outer one
    // too soon.
    explicit Showing(bool& showing) : m_showing(showing), m_before(showing) { showing = true; }
    // Also runs when a step throws. If the flag stayed set, OnRadioSelected would ignore every
    // later choice.
    ~Showing() { m_showing = m_before; }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    bool& m_showing;
    bool m_before;
};

} // namespace

std::span<const BarControl> FcsMainBarControls() {
    return kControls;
}

// A reported page top smaller than the designed one is raised to it, so the page and the radio
// frame always get their full height.
int FcsMainWindowHeight(int reportedAtPageTop) {
    return std::max(reportedAtPageTop, kFcsPageTop) + kFcsPageHeight + kFcsRadioFrameHeight;
}

int FcsMainWindowWidth() {
    return kFcsRadioFrameWidth + 100;
}

// Reads the slider's position and, when it differs from the stored system state, marks the radio
// and selects the matching state. The radios are then set once more in every case, which also
// covers an unchanged position and a failed call.
void FcsSliderDisplay::DisplayShutterState(ISliderRadios& radios) {
    std::int16_t position = 0;
    try {
        position = ShownSliderPosition(m_state, m_combined);
        if (position != m_state.systemState) {
            {
                // While this lives, a radio set by the display that leads back to OnRadioSelected
                // is not taken for the person's choice. The inner block ends it before the message
                // is removed.
                const Showing showing(m_showing);
                switch (position) {
                case kEyepieces:
                    Mark(radios, kVisRadio);
                    m_selection.SelectSystemStateVis();
                    break;
                case kCamera:
                    Mark(radios, kTvRadio);
                    m_selection.SelectSystemStateTv();
                    break;
                case kCorrelation:
                    Mark(radios, kFcsRadio);
                    m_selection.SelectSystemStateFcs();
                    break;
                default:
                    UnmarkAll(radios);
                    break;
                }
            }
            // The slider has moved: a request to move it is answered.
            if (m_state.infoMsgVisible)
                m_ui.KillInfoMessage();
        }
    } catch (const platform::DispatchException&) {
        // The display shows the value read so far; none when the read itself failed.
    }
    // After a failed read the position is still 0 and all radios are cleared; when only the
    // selection failed, the position read is shown.
    const Showing showing(m_showing);
    ShowPosition(position, radios);
}

// Requests a state only when the chosen radio differs from the slider's position, then displays
// the position as read again. Choosing VIS (1) at position 4 requests the eyepieces; if the slider
// still reports 4, radio 0 is marked again.
void FcsSliderDisplay::OnRadioSelected(int index, ISliderRadios& radios) {
    if (m_showing)
        return;
    try {
        const std::int16_t position = ShownSliderPosition(m_state, m_combined);
        if (index == kTvRadio && position != kCamera)
            m_selection.SelectSystemStateTv();
        else if (index == kVisRadio && position != kEyepieces)
            m_selection.SelectSystemStateVis();
        else if (index == kFcsRadio && position != kCorrelation)
            m_selection.SelectSystemStateFcs();
    } catch (const platform::DispatchException&) {
        // Without the position nothing is chosen.
    }
    DisplayShutterState(radios);
}

// The event only prompts a fresh read of the position; events of other objects are ignored.
void FcsSliderDisplay::Update(const FullEvent& event, ISliderRadios& radios) {
    if (IsSliderObject(event.objectName))
        DisplayShutterState(radios);
}

// Clears expert mode first, then closes the macros form if it is open, then the server's windows.
// It goes on whatever the server answers about its image windows.
void FcsExpertMain::CloseDown(IEventForms& forms) {
    m_state.expertMode = false;
    if (m_state.open.macrosForm)
        forms.CloseChildForm(EventForm::MacrosForm);
    CloseServerWindows(m_state);
}

} // namespace kyr710
