// The lasers as the laser control dialogs show and set them.
#include <automation/macro-host/dialogs/laser_control_model.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/ostra_laser.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <hardware-control/interface/laser_interface.h>

#include <platform/base/cformat.h>

namespace kyr7vba {

namespace {

using H = mavik::ILaser;
using Common = mavik::FamilyCommonRows<mavik::kLaserIds>;
namespace bits = laser_power;

const char* StateText(std::int32_t state) {
    switch (state) {
    case eLaserOn:
        return "On";
    case eLaserStandby:
        return "Stdby";
    default:
        return "Off";
    }
}

bool Has(std::int32_t flags, std::int32_t bit) {
    return (flags & bit) != 0;
}

// Raises the value of `Row` to `minimum` when it lies below; the value then.
template <const platform::MemberInfo& Row>
double AtLeast(const CMavikLasers& lasers, double minimum) {
    // Works on the laser that is selected at the time, and the raised value goes to the hardware,
    // not just to the display.
    const double value = lasers.Item<Row>();
    if (value >= minimum)
        return value;
    lasers.PutItem<Row>(minimum);
    return minimum;
}

// Steps of 1 %, 5 % and 10 % of the range.
LaserSlider SliderOver(LaserSliderMode mode, double lower, double upper, double position) {
    // A range from 0.5 to 2.5 gives steps of 0.02, 0.1 and 0.2.
    const double range = upper - lower;
    return {mode, lower, upper, 0.01 * range, 0.05 * range, 0.1 * range, position};
}

} // namespace

CLaserControlModel::CLaserControlModel(const CDispatchDriver<HardwareFace>* hardware,
                                       std::shared_ptr<IKyrRoot> scanSetup, bool passToRecording)
    : m_scanSetup(std::move(scanSetup)), m_passToRecording(passToRecording) {
    (void)m_lasers.Attach(hardware);
}

// Describes whichever laser m_lasers has selected, so the caller selects first. Tabs separate the
// columns: a laser with two lines that is on reads as its name, "488, 514 nm" and "On".
std::string CLaserControlModel::Line(bool compact) const {
    std::string line = " " + m_lasers.Item<Common::strName>();
    const std::int32_t lines = m_lasers.Item<H::lLineCount>();
    for (std::int32_t i = 0; i < lines; ++i)
        line += platform::formatC(i == 0 ? "\t%ld" : ", %ld",
                                  static_cast<long>(m_lasers.Item<H::lWavelength>(i)));
    line += " nm\t";
    if (compact)
        return line + platform::formatC("%.lf mW", m_lasers.Item<H::dMaximumPower>());
    return line + StateText(m_lasers.Item<H::lState>());
}

std::vector<std::string> CLaserControlModel::ListLines() {
    std::vector<std::string> lines;
    const std::int32_t count = m_lasers.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        // Selecting moves the shared m_lasers along the list and leaves it away from m_selected.
        // That is why Details, SliderChosen and ChooseState each select m_selected again before
        // they read or write.
        if (m_lasers.SelectByIndex(i))
            lines.push_back(Line(false));
    }
    // Keeps the index usable after the list has shrunk: with two lasers left, an index of 2
    // becomes 0.
    if (m_selected >= count)
        m_selected = 0;
    return lines;
}

std::vector<std::string> CLaserControlModel::CompactListLines() {
    std::vector<std::string> lines;
    const std::int32_t count = m_lasers.GetCount();
    for (std::int32_t i = 0; i < count; ++i) {
        if (m_lasers.SelectByIndex(i))
            lines.push_back(Line(true));
    }
    return lines;
}

// Not a pure read: building the slider can write a raised power to the laser through AtLeast. The
// capability flags are read once and decide which fields are filled; the others keep their
// defaults, which hide them.
std::optional<LaserDetails> CLaserControlModel::Details() {
    if (!m_lasers.SelectByIndex(m_selected))
        return std::nullopt;
    const std::int32_t flags = m_lasers.Item<H::bIsPowerChangeable>();
    LaserDetails d;
    d.maximumPower = platform::formatC("%.1lf mW", Has(flags, bits::kPumpChangeableMilliWatt)
                                                       ? m_lasers.Item<H::dTotalPowermWatt>()
                                                       : m_lasers.Item<H::dMaximumPower>());
    d.name = m_lasers.Item<Common::strName>();
    // OnPropertyEvent compares event names with this one, so it has to follow the details on
    // display and not the list selection.
    m_shownName = d.name;
    const std::int32_t lines = m_lasers.Item<H::lLineCount>();
    for (std::int32_t i = 0; i < lines; ++i)
        d.wavelengths += platform::formatC(i == 0 ? "%ld" : ", %ld",
                                           static_cast<long>(m_lasers.Item<H::lWavelength>(i)));
    d.wavelengths += " nm";
    if (Has(flags, bits::kBandwidthAccessible))
        d.wavelengths += platform::formatC(" / %.1f nm", m_lasers.Item<H::dBandWidth>());
    d.status = m_lasers.Item<Common::strStatus>();
    d.modifyShown = m_lasers.Item<H::IsWavelengthChangeable>() != 0;
    d.standbyShown = Has(flags, bits::kChangeablePercent | bits::kChangeableMilliWatt |
                                    bits::kPumpChangeableMilliWatt);
    // Pump power takes the place of the tube current. A laser without any capability bit shows
    // neither of them.
    if (Has(flags, bits::kPumpAccessible)) {
        d.pumpPowerShown = true;
        d.pumpPower =
            platform::formatC("%.1lf W", m_lasers.Item<H::dActualPumpPowermWatt>() * 0.001);
    } else if (flags != 0) {
        d.tubeCurrentShown = true;
        d.tubeCurrent = platform::formatC("%.1lf A", m_lasers.Item<H::dTubeCurrent>());
    }
    // The hardware counts pump power in milliwatts and the slider in watts. A minimum of 2500 and
    // a maximum of 10000 give a slider from 2.5 to 10 with steps of 0.075, 0.375 and 0.75. The
    // minimum is applied before the conversion, in the hardware's unit.
    if (Has(flags, bits::kPumpChangeableMilliWatt)) {
        const double minimum = m_lasers.Item<H::dMinPumpPowermWatt>();
        const double power = AtLeast<H::dPumpPowermWatt>(m_lasers, minimum);
        d.slider = SliderOver(LaserSliderMode::PumpWatt, minimum * 0.001,
                              m_lasers.Item<H::dMaxPumpPowermWatt>() * 0.001, power * 0.001);
    } else if (Has(flags, bits::kChangeablePercent)) {
        const double minimum = m_lasers.Item<H::dMinPowerPercent>();
        const double power = AtLeast<H::dTotalPowerPerc>(m_lasers, minimum);
        // The percent slider ends at 100 and has fixed steps of 1, 5 and 10, whatever its minimum
        // is, so SliderOver is not used here.
        d.slider = {LaserSliderMode::Percent, minimum, 100.0, 1.0, 5.0, 10.0, power};
    } else if (Has(flags, bits::kChangeableMilliWatt)) {
        const double minimum = m_lasers.Item<H::dMinPowermWatt>();
        const double power = AtLeast<H::dTotalPowermWatt>(m_lasers, minimum);
        d.slider = SliderOver(LaserSliderMode::MilliWatt, minimum,
                              m_lasers.Item<H::dMaximumPower>(), power);
    }
    const std::int32_t state = m_lasers.Item<H::lState>();
    // A state other than on or standby is reported as off, so one of the three radio buttons can
    // always be checked.
    d.state = state == eLaserOn || state == eLaserStandby ? state : eLaserOff;
    return d;
}

void CLaserControlModel::SliderChosen(double value) {
    if (!m_lasers.SelectByIndex(m_selected))
        return;
    const std::int32_t flags = m_lasers.Item<H::bIsPowerChangeable>();
    // Pump power comes from the slider in watts and is written in milliwatts: 2.5 becomes 2500.
    if (Has(flags, bits::kPumpChangeableMilliWatt))
        m_lasers.PutItem<H::dPumpPowermWatt>(value * 1000.0);
    else if (Has(flags, bits::kChangeableMilliWatt))
        m_lasers.PutItem<H::dTotalPowermWatt>(value);
    else if (Has(flags, bits::kChangeablePercent))
        m_lasers.PutItem<H::dTotalPowerPerc>(value);
    PassToRecording(true, false);
}

// Writes the hardware only. The recording's Acquire flags follow when property event 3 reaches
// OnPropertyEvent.
void CLaserControlModel::ChooseState(std::int32_t state) {
    if (m_lasers.SelectByIndex(m_selected))
        m_lasers.PutItem<H::lState>(state);
}

// Events of another kind and unknown property numbers change nothing. Names are compared with the
// shown laser, so before the first Details call the shown name is still empty.
LaserEventReaction CLaserControlModel::OnPropertyEvent(std::int32_t eventNr,
                                                       const std::string& objectName,
                                                       std::int32_t propertyNr) {
    if (eventNr != enumPropertyEvent::ePropertyEventLaser)
        return LaserEventReaction::None;
    switch (propertyNr) {
    case 1:
    case 4:
    case 5:
    case 6:
        return objectName == m_shownName ? LaserEventReaction::Details : LaserEventReaction::None;
    // The recording gets the power before the window is asked to show the details again.
    case 2:
        if (objectName != m_shownName)
            return LaserEventReaction::None;
        PassToRecording(true, false);
        return LaserEventReaction::Details;
    // Not compared with the shown laser, because the list has a state column for every laser and
    // the recording takes the states of all its paired entries.
    case 3:
        PassToRecording(false, true);
        return LaserEventReaction::List;
    default:
        return LaserEventReaction::None;
    }
}

// Walks the recording's entries and looks up the hardware laser for each. It uses a lasers object
// of its own, attached through the scan setup, instead of m_lasers. Without a laser-scanning unit
// or a scan setup it does nothing.
void CLaserControlModel::PassToRecording(bool power, bool states) {
    if (!m_passToRecording || !m_scanSetup)
        return;
    const CDispatchDriver<OleRecordingFace> recording(m_scanSetup->GetRecording());
    const auto entries = ItemsOf<OleLaserFace>(
        recording.Step<AcquisitionCollectionFace, ostra::IOleRecording::Lasers>());
    CMavikLasers hardware;
    if (!hardware.Attach(m_scanSetup->GetHardware()))
        return;
    for (const auto& item : entries.items) {
        COstraLaser entry;
        // The order matters: the entry has to be attached before its laser name can be read, and
        // the hardware laser has to be selected before its values are. If either step fails, only
        // this entry is skipped.
        if (!entry.Attach(m_scanSetup, item.GetDispatch()) ||
            !hardware.SelectByName(entry.Get<ostra::IOleLaser::IdAvailableLaser>()))
            continue;
        if (power) {
            const std::int32_t flags = hardware.Item<H::bIsPowerChangeable>();
            // The entry's power is in milliwatts. A percent laser takes its share of the maximum,
            // so 30 mW at 50 % gives 15; a milliwatt laser gives its set power; a laser with
            // neither capability passes its maximum.
            double value = hardware.Item<H::dMaximumPower>();
            if (Has(flags, bits::kChangeablePercent))
                value *= hardware.Item<H::dTotalPowerPerc>() * 0.01;
            else if (Has(flags, bits::kChangeableMilliWatt))
                value = hardware.Item<H::dTotalPowermWatt>();
            (void)entry.Set<ostra::IOleLaser::Power>(value);
        }
        // Standby counts as not acquiring, just like off.
        if (states)
            (void)entry.SetAcquire(hardware.Item<H::lState>() == eLaserOn);
    }
}

} // namespace kyr7vba
