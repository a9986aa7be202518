// The tube-slider display: the slider's position on the six radios, and a radio's choice.
#include <user-interface/shell/tube_slider_display.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_info_rows.h>

#include <string_view>

namespace kyr710 {
namespace {

// The slider's positions (the system states).
constexpr std::int16_t kScanning = 1;
constexpr std::int16_t kCorrelation = 2;
constexpr std::int16_t kEyepieces = 3;
constexpr std::int16_t kCamera = 4;

// Compared exactly, including case and blanks.
constexpr std::string_view kSliders[] = {"Tubus Slider", "Vis Slider", "Side Port Slider"};

// Selecting sets a radio only when it is not selected already.
void Select(ISliderRadios& radios, int index) {
    // Setting a radio can fire its selection event, so one that is already on is left alone.
    if (!radios.IsSelected(index))
        radios.SetSelected(index, true);
}

void ClearAll(ISliderRadios& radios) {
    for (int index = 0; index < kSliderRadioCount; ++index)
        radios.SetSelected(index, false);
}

} // namespace

bool IsSliderObject(std::string_view objectName) {
    for (std::string_view slider : kSliders)
        if (objectName == slider)
            return true;
    return false;
}

bool IsCombinedSystem(const ShellState& state) {
    return Call<kyr7vba::IKyr7Info::IsKYR>(state.kyr7Info) &&
           Call<kyr7vba::IKyr7Info::IsFCS>(state.kyr7Info);
}

std::int16_t ShownSliderPosition(const ShellState& state, bool combined) {
    const auto position =
        static_cast<std::int16_t>(Call<kyr7vba::IKyr7Info::GetTubusSliderState>(state.kyr7Info));
    // A combined system uses position 2 for both instruments, and the system state tells which is
    // meant: with state 1 a reading of 2 is shown as 1, with state 3 it stays 2.
    if (combined && position == kCorrelation && state.systemState == kScanning)
        return kScanning;
    return position;
}

std::int16_t TubeSliderDisplay::SliderPosition() const {
    return ShownSliderPosition(m_state, m_combined);
}

// Marks the display's own selections for the time of one step.
class ShowingGuard {
public:
    // The old value is saved before the flag is set, and the destructor restores it rather than
    // writing false, so a nested guard does not end the outer one early.
    explicit ShowingGuard(bool& showing) : m_showing(showing), m_before(showing) { showing = true; }
    ~ShowingGuard() { m_showing = m_before; }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;

private:
    bool& m_showing;
    bool m_before;
};

void TubeSliderDisplay::DisplayShutterState(ISliderRadios& radios) {
    // 0 matches no position, so if the read throws, ShowPosition clears all the radios. If the
    // following of a change throws instead, the position has already been read and is still shown.
    std::int16_t position = 0;
    try {
        position = SliderPosition();
        if (position != m_state.systemState)
            FollowChange(position, radios);
    } catch (const platform::DispatchException&) {
        // A position that cannot be read shows as none; a failed refresh shows what was read.
    }
    // Without the guard, each radio set here would come back through OnRadioSelected and start
    // another display.
    const ShowingGuard showing(m_showing);
    ShowPosition(position, radios);
}

void TubeSliderDisplay::FollowChange(std::int16_t position, ISliderRadios& radios) {
    {
        // The inner block ends the guard before the information box is closed.
        const ShowingGuard showing(m_showing);
        FollowChangeSelecting(position, radios);
    }
    // The user was asked to move the slider; it has moved.
    if (m_state.infoMsgVisible)
        m_ui.KillInfoMessage();
}

// Runs when the position differs from the system state. A system state is selected only if the
// radios do not show the position yet; radios that already do, for instance after a user's click,
// lead to no second selection. The radios are set before the selection is made.
void TubeSliderDisplay::FollowChangeSelecting(std::int16_t position, ISliderRadios& radios) {
    switch (position) {
    case kEyepieces:
        // Either radio being on is enough to count as shown, so both must be off.
        if (!radios.IsSelected(1) && !radios.IsSelected(4)) {
            Select(radios, 1);
            Select(radios, 4);
            m_selection.SelectSystemStateVis();
        }
        break;
    case kCamera:
        // On a combined system position 4 leads to the correlation state and lights radio 5 as
        // well as 2; otherwise it is the camera.
        if (m_combined) {
            if (!radios.IsSelected(5) && !radios.IsSelected(2)) {
                Select(radios, 2);
                Select(radios, 5);
                m_selection.SelectSystemStateFcs();
            }
        } else if (!radios.IsSelected(2)) {
            Select(radios, 2);
            m_selection.SelectSystemStateTv();
        }
        break;
    case kScanning:
        if (!radios.IsSelected(0) && !radios.IsSelected(3)) {
            Select(radios, 0);
            Select(radios, 3);
            m_selection.SelectSystemStateKyr();
        }
        break;
    case kCorrelation:
        // Only radio 5 is tested and set; on a combined system ShowPosition adds radio 2
        // afterwards.
        if (!radios.IsSelected(5)) {
            Select(radios, 5);
            m_selection.SelectSystemStateFcs();
        }
        break;
    default:
        // An unknown position clears the radios but leaves the system state as it is.
        ClearAll(radios);
        break;
    }
}

// Makes the radios agree with the position without selecting a system state. It runs after every
// read, so it also repairs radios that FollowChange did not touch.
void TubeSliderDisplay::ShowPosition(std::int16_t position, ISliderRadios& radios) {
    switch (position) {
    case kEyepieces:
        Select(radios, 1);
        Select(radios, 4);
        return;
    case kCamera:
        Select(radios, 2);
        return;
    case kScanning:
        Select(radios, 0);
        Select(radios, 3);
        return;
    case kCorrelation:
        Select(radios, 5);
        if (m_combined)
            Select(radios, 2);
        return;
    default:
        ClearAll(radios);
        return;
    }
}

void TubeSliderDisplay::OnRadioSelected(int index, ISliderRadios& radios) {
    // The event came from the display's own setting of a radio, not from a choice.
    if (m_showing)
        return;
    try {
        // Read before the switch, so a failing read skips the choice and goes on to the redisplay.
        const std::int16_t position = SliderPosition();
        switch (index) {
        case 0:
        case 3:
            if (position != kScanning)
                m_selection.SelectSystemStateKyr();
            break;
        case 1:
        case 4:
            if (position != kEyepieces)
                m_selection.SelectSystemStateVis();
            break;
        case 2:
            // On a combined system radio 2 falls through to the correlation choice.
            if (!m_combined) {
                if (position != kCamera)
                    m_selection.SelectSystemStateTv();
                break;
            }
            [[fallthrough]];
        case 5:
            // With the slider at 2 and system state 1 on a combined system, the position counts as
            // 1, so radio 5 still switches to correlation although the slider is already there.
            if (position != kCorrelation)
                m_selection.SelectSystemStateFcs();
            break;
        default:
            break;
        }
    } catch (const platform::DispatchException&) {
        // Without the position nothing is chosen; the display shows what there is.
    }
    // Brings the radios back to where the slider really is: if it still stands at 1 after radio 1
    // was chosen, radio 0 is selected again.
    DisplayShutterState(radios);
}

void TubeSliderDisplay::Update(const FullEvent& event, ISliderRadios& radios) {
    // Events of other objects cause no read of the slider and leave the radios unchanged.
    if (IsSliderObject(event.objectName))
        DisplayShutterState(radios);
}

} // namespace kyr710
