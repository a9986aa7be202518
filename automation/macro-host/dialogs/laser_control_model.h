// CLaserControlModel: what the laser control dialogs show of the hardware's lasers and what they
// write, through the lasers' binding object: one list line per laser, the details of the selected
// one (its maximum power, lines, status, tube current or pump power, the output slider and its
// state), the slider's and the state buttons' writes, and the recording's laser entries kept in
// line with the hardware (on a system with a laser-scanning unit).
//
// A recording entry is paired with the hardware laser of its name (IdAvailableLaser), so an entry
// is never set from another laser when the recording lists its lasers in another order; an entry
// whose laser the hardware lacks is left alone.
//
// User-interface thread only.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyr7vba {

class IKyrRoot;

// The power capability bits of a laser (bIsPowerChangeable).
namespace laser_power {
inline constexpr std::int32_t kChangeablePercent = 1;
inline constexpr std::int32_t kChangeableMilliWatt = 2;
inline constexpr std::int32_t kPumpAccessible = 4;
inline constexpr std::int32_t kPumpChangeableMilliWatt = 8;
inline constexpr std::int32_t kBandwidthAccessible = 16;
} // namespace laser_power

// The laser states (lState).
inline constexpr std::int32_t eLaserOff = 0;
inline constexpr std::int32_t eLaserOn = 1;
inline constexpr std::int32_t eLaserStandby = 2;

// What the output slider is, by the first capability that applies.
enum class LaserSliderMode { None, PumpWatt, Percent, MilliWatt };

struct LaserSlider {
    LaserSliderMode mode = LaserSliderMode::None;
    double lower = 0;
    double upper = 0;
    // The control pack slider's three steps: finest, small, large.
    double fineStep = 0;
    double smallStep = 0;
    double largeStep = 0;
    double position = 0;
};

struct LaserDetails {
    std::string name;         // the frame's caption
    std::string maximumPower; // "%.1lf mW"
    std::string wavelengths;  // "488, 514 nm / 2.5 nm"
    std::string status;
    bool modifyShown = false;
    // "&Standby" is shown; otherwise "&Modify" stands in its place.
    bool standbyShown = false;
    bool tubeCurrentShown = false;
    std::string tubeCurrent; // "%.1lf A"
    bool pumpPowerShown = false;
    std::string pumpPower; // "%.1lf W"
    LaserSlider slider;
    std::int32_t state = eLaserOff; // the radio to check: on, standby or off
};

// What the window must show again after an event.
enum class LaserEventReaction { None, Details, List };

class CLaserControlModel {
public:
    // `hardware`: the hardware program's tree (may be null: no lasers); `scanSetup`: the current
    // recording's root (null: nothing passed to it); `passToRecording`: the system has a
    // laser-scanning unit.
    CLaserControlModel(const CDispatchDriver<HardwareFace>* hardware,
                       std::shared_ptr<IKyrRoot> scanSetup, bool passToRecording);

    // The list lines, every laser that can be selected; the selected index falls back to 0 when
    // it lies past the last laser.
    std::vector<std::string> ListLines();
    // The Veltan module's lines: the maximum power without decimals in place of the state.
    std::vector<std::string> CompactListLines();
    std::int32_t SelectedIndex() const { return m_selected; }
    void Select(std::int32_t index) { m_selected = index; }

    // The selected laser's details; a power below the laser's minimum is raised to it first.
    // None when the selected laser cannot be selected.
    std::optional<LaserDetails> Details();
    // The name of the laser whose details were shown last.
    const std::string& ShownName() const { return m_shownName; }

    // The slider was let go at `value` (in the slider's unit): the power written, then passed to
    // the recording.
    void SliderChosen(double value);
    // A state button: lState := eLaserOn, eLaserOff or eLaserStandby.
    void ChooseState(std::int32_t state);

    // A queued property event (only the laser events count): what it asks the window to show,
    // after passing what changed to the recording (the power of the shown laser, or the states
    // of all when any laser was switched).
    LaserEventReaction OnPropertyEvent(std::int32_t eventNr, const std::string& objectName,
                                       std::int32_t propertyNr);

    // Each recording entry takes the power (and/or the state: Acquire while the laser is on) of
    // the hardware laser of its name.
    void PassToRecording(bool power, bool states);

    const CMavikLasers& Lasers() const { return m_lasers; }

private:
    std::string Line(bool compact) const;

    CMavikLasers m_lasers;
    std::shared_ptr<IKyrRoot> m_scanSetup;
    bool m_passToRecording;
    std::int32_t m_selected = 0;
    std::string m_shownName;
};

} // namespace kyr7vba
