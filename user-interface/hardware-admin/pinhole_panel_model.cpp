// The pinhole panel's initialisation, choice, events, sliders, buttons and up-downs.
#include <user-interface/hardware-admin/pinhole_panel_model.h>

#include <user-interface/hardware-admin/pinhole_rows.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>

#include <platform/base/strings.h>
#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kyr710 {
namespace {

using namespace pinhole_rows; // NOLINT(google-build-using-namespace)

// Ordered by servo index: entry k - 1 belongs to slider k, so 1 is the diameter and 2, 3 and 4 are
// X, Y and Z. Choose reads positions through these rows and SliderChanged writes through the same
// ones, so reordering them would drive the wrong servo.
constexpr std::array<const platform::MemberInfo*, kPinholeServoCount> kSliderMembers{
    &IPinhole::lValue, &IPinhole::lXPosition, &IPinhole::lYPosition, &IPinhole::lZPosition};

std::string Format(double value, std::string_view pattern) {
    return platform::vb::Format(value, pattern);
}

// The format "0.0000E+00": four decimals, the exponent signed with at least two digits.
std::string GainText(double gain) {
    // The longest finite result, such as "-1.2345E+308", takes 12 characters, so 32 leaves ample
    // room and the text is not cut. A gain of 1234.5 gives "1.2345E+03".
    std::array<char, 32> text{};
    (void)std::snprintf(text.data(), text.size(), "%.4E", gain);
    return text.data();
}

} // namespace

// The shell state is kept by reference, so it must outlive the panel. The host is set separately,
// and until then the methods run with a null host.
PinholePanelModel::PinholePanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kPinholeInterface.interfaceName), m_state(state) {}

// Pinhole 3 gives "PH3" for j = 1 and "PH3X", "PH3Y", "PH3Z" for j = 2 to 4. With veltan set,
// pinhole 2 takes the names of pinhole 1, so its X servo is "PH1X". A j above 4 makes at() throw.
std::string PinholePanelModel::ServoName(int n, int j, bool veltan) {
    const int base = veltan && n == 2 ? 1 : n;
    std::string name = "PH" + std::to_string(base);
    if (j > 1)
        name += std::string("XYZ").at(static_cast<std::size_t>(j - 2));
    return name;
}

// The digit is not examined here; UpdateEvent compares it with the channel before it asks for the
// index.
int PinholePanelModel::ServoIndexOfName(const std::string& name) {
    if (name.size() < 3 || !name.starts_with("PH"))
        return 0;
    // The hardware program's database may give the diameter servo the letter "D".
    const std::string full = name.size() == 3                         ? name + "W"
                             : name.size() == 4 && name.back() == 'D' ? name.substr(0, 3) + "W"
                                                                      : name;
    // W, X, Y and Z are neighbours in the character set, so the last letter gives the index
    // directly: "PH2" and "PH2D" both become "PH2W" and give 1, "PH2X" gives 2, "PH2Z" gives 4.
    // "PH2A" gives a negative number and so 0.
    const int k = full.back() - 'W' + 1;
    return k >= 1 && k <= kPinholeServoCount ? k : 0;
}

void PinholePanelModel::ErrMsg(const std::string& message, const std::string& caption,
                               const platform::DispatchException* pending) {
    // Without a host the message is dropped, and callers carry on just as they do after a box.
    if (m_host != nullptr)
        m_host->ErrorBox(ErrMsgText(message, caption, pending));
}

void PinholePanelModel::SetBusyState(int state, int n) {
    // n is a slider index from 1 to 4, not a pinhole number. The last state is remembered so that
    // repeated calls, as from Timer, leave the view alone.
    auto& shown = m_shownState.at(static_cast<std::size_t>(n - 1));
    if (shown == state)
        return;
    shown = state;
    SliderView(n).indicator = state == 1 ? BusyState::Busy : BusyState::Ready;
}

// ---- initialisation -------------------------------------------------------------------------

void PinholePanelModel::InitPinholes() {
    if (m_initialised)
        return;
    // Set before the work begins, so initialisation is tried once per model even if it ends in an
    // error; m_initFailed carries the outcome back to Choose.
    m_initialised = true;
    std::string context = "Pinhole Extrema";
    try {
        const ClassCalls& pinhole = Calls();
        m_view.diameter = Format(pinhole.Call<IPinhole::dDiameter>(m_pinhole), "0.0");
        // In servo index order, like kSliderMembers, because the loop below pairs entry k - 1 with
        // slider k.
        const std::array<std::pair<const platform::MemberInfo*, const platform::MemberInfo*>,
                         kPinholeServoCount>
            ranges{{{&IPinhole::lMinValue, &IPinhole::lMaxValue},
                    {&IPinhole::lMinXPosition, &IPinhole::lMaxXPosition},
                    {&IPinhole::lMinYPosition, &IPinhole::lMaxYPosition},
                    {&IPinhole::lMinZPosition, &IPinhole::lMaxZPosition}}};
        for (int k = 1; k <= kPinholeServoCount; ++k) {
            const auto& [minRow, maxRow] = ranges.at(static_cast<std::size_t>(k - 1));
            ServoView& slider = SliderView(k);
            // A limit that cannot be read as a number counts as 0. These ranges come from the
            // pinhole object passed to Choose, and the sliders are shared by all four channels.
            slider.min = pinhole.CallRow(m_pinhole, *minRow).toR8().valueOr(0);
            slider.max = pinhole.CallRow(m_pinhole, *maxRow).toR8().valueOr(0);
            // Assigned directly and not through SliderChanged, so fitting the value into its range
            // sends nothing to the hardware.
            slider.value = ClampedTo(slider.value, slider.min, slider.max);
        }
        // A fresh record is unavailable and its servos are not usable, which is how a pinhole
        // missing from the collection stays after the loop below.
        for (PinholeRecord& record : m_records) {
            record = PinholeRecord{};
        }
        for (int n = 1; n <= kPinholeCount; ++n) {
            // The remembered state is first forced to 1, because SetBusyState ignores a state it
            // believes is already shown. Without this the indicators would stay Unknown and not
            // turn Ready.
            m_shownState.at(static_cast<std::size_t>(n - 1)) = 1;
            SetBusyState(0, n);
        }
        // No Z servo is looked for on this instrument (InitPinhole stops at three), so its slider,
        // indicator and label are hidden.
        if (IsVeltan()) {
            ServoView& z = SliderView(4);
            z.sliderVisible = false;
            z.indicatorVisible = false;
            z.labelVisible = false;
        }
        const HardwareCalls hw(Shared().names);
        const Object pinholes = hw.Collection(m_state, mavik::IHardware::pPinholes);
        for (int n = 1; n <= kPinholeCount; ++n)
            if (hw.pinholes.Call<PinholeCommon::bExists>(pinholes, "PH" + std::to_string(n)) != 0)
                InitPinhole(n);
    } catch (const platform::DispatchException& error) {
        ErrMsg(context, "Pinhole " + ChannelText(), &error);
        m_initFailed = true;
        return;
    }
    // One available pinhole is enough to go on; the panel gives up when all four records are
    // unavailable.
    if (std::all_of(m_records.begin(), m_records.end(),
                    [](const PinholeRecord& r) { return r.unavailable; })) {
        ErrMsg(CrLines({"Initialization:", "No servo available"}), "Pinholes");
        m_initFailed = true;
        return;
    }
    // Names the stage for the error box should a call below throw.
    context = "LaserLines";
    try {
        const HardwareCalls hw(Shared().names);
        // A missing laser line collection is reported but does not fail the initialisation.
        if (!hw.Collection(m_state, mavik::IHardware::pLaserLines))
            ErrMsg(CrLines({"LaserLines Dispatch", "(Matching Mavik version ?)"}), "Pinhole Init");
        m_view.diameter = Format(Calls().Call<IPinhole::dDiameter>(m_pinhole), "0.0");
        DisplayOptics();
        const Object focus = hw.Collection(m_state, mavik::IHardware::pFocus);
        m_focusDrive = focus ? hw.focus.Call<FocusCommon::pItem>(focus, std::int32_t{0}) : Object();
        // A missing focus drive is no failure either: the field turns red, the up-down is
        // disabled, and FocusStepped returns at once while m_focusDrive is empty.
        if (!m_focusDrive) {
            m_view.focusRed = true;
            m_view.focus = "???";
            m_view.upDownFocusEnabled = false;
        } else {
            m_view.focusRed = false;
            // The reference position for the focus up-down: FocusStepped adds its offset to this
            // value and not to the position of the moment.
            m_focusBase = hw.focus.Call<IFocus::dPosition>(m_focusDrive);
            m_view.focus = Format(m_focusBase, "0.000");
            m_view.upDownFocusEnabled = true;
        }
    } catch (const platform::DispatchException& error) {
        ErrMsg(context, "Pinhole " + ChannelText(), &error);
        m_initFailed = true;
        return;
    }
    m_initFailed = false;
}

// Finds the parts of pinhole n by name: for n = 2 the detector "Pmt2", the filter set "EF2" and
// the servos "PH2", "PH2X" and so on. Exceptions are left to InitPinholes. The slider views
// written here are shared by all pinholes, so the last one initialised wins until Choose sets them
// for the current channel.
void PinholePanelModel::InitPinhole(int n) {
    const HardwareCalls hw(Shared().names);
    PinholeRecord& record = m_records.at(static_cast<std::size_t>(n - 1));
    const std::string digit = std::to_string(n);
    const Object detectors = hw.Collection(m_state, mavik::IHardware::pPhotoDetectors);
    if (detectors && hw.detectors.Call<DetectorCommon::bExists>(detectors, "Pmt" + digit) != 0)
        record.detector = hw.detectors.Call<DetectorCommon::pItem>(detectors, "Pmt" + digit);
    const Object sets = hw.Collection(m_state, mavik::IHardware::pFilterSets);
    // Without a filter set the record keeps its empty filter, and the emission wavelength, slice
    // and Airy units are then not worked out.
    if (sets && hw.filterSets.Call<FilterSetCommon::bExists>(sets, "EF" + digit) != 0) {
        record.filterSet = hw.filterSets.Call<FilterSetCommon::pItem>(sets, "EF" + digit);
        record.filterSetName = hw.filterSets.Call<FilterSetCommon::strName>(record.filterSet);
        record.currentFilter = hw.filterSets.Call<IFiltersets::pCurrentFilter>(record.filterSet);
    }
    const Object servos = hw.Collection(m_state, mavik::IHardware::pServos);
    const int servoCount = IsVeltan() ? 3 : kPinholeServoCount;
    for (int j = 1; j <= servoCount; ++j) {
        ServoRecord& servo = record.servos.at(static_cast<std::size_t>(j - 1));
        ServoView& slider = SliderView(j);
        std::string name = ServoName(n, j, IsVeltan());
        // The name with "D" is tried just for the diameter servo and just when the plain name is
        // unknown: "PH2" wins over "PH2D" if both exist.
        if (j == 1 && servos && hw.servos.Call<ServoCommon::bExists>(servos, name) == 0 &&
            hw.servos.Call<ServoCommon::bExists>(servos, name + "D") != 0)
            name += "D";
        // The servo record keeps its default of not usable, so the other methods pass it over.
        if (!servos || hw.servos.Call<ServoCommon::bExists>(servos, name) == 0) {
            slider.sliderVisible = false;
            slider.indicatorVisible = false;
            slider.labelVisible = false;
            slider.sliderEnabled = false;
            continue;
        }
        servo.servo = hw.servos.Call<ServoCommon::pItem>(servos, name);
        // The collection knows the name but yields no object: the label turns red, unlike a servo
        // that is simply absent, which is hidden.
        if (!servo.servo) {
            slider.labelRed = true;
            slider.sliderEnabled = false;
            servo.notUsable = true;
            continue;
        }
        if (platform::toLowerAscii(hw.servos.Call<ServoCommon::strStatus>(servo.servo)) ==
            "connected") {
            const std::int16_t busy = hw.servos.Call<IServo::bIsBusy>(servo.servo);
            servo.min = hw.servos.Call<IServo::lMinValue>(servo.servo);
            servo.max = hw.servos.Call<IServo::lMaxValue>(servo.servo);
            servo.value = hw.servos.Call<IServo::lValue>(servo.servo);
            slider.sliderEnabled = true;
            slider.sliderVisible = true;
            slider.indicatorVisible = true;
            slider.labelVisible = true;
            // A servo that is busy during initialisation is marked not usable and is not counted,
            // although its slider is made visible here.
            if (busy != 1)
                ++record.servoCount;
            servo.notUsable = busy == 1;
        } else {
            slider.sliderEnabled = false;
            slider.sliderVisible = false;
            slider.indicatorVisible = false;
            slider.labelVisible = false;
            servo.notUsable = true;
        }
    }
    record.unavailable = record.servoCount == 0;
}

// ---- Choose ---------------------------------------------------------------------------------

void PinholePanelModel::Choose(const Object& pinhole) {
    const Redraw redraw(*this);
    m_initFailed = false;
    if (!pinhole) {
        ErrMsg(CrLines({"Pinhole Dispatch", "(Matching Mavik version ?)"}), "Pinhole Choose");
        m_initFailed = true;
        return;
    }
    m_pinhole = pinhole;
    bool veltan = false;
    (void)EndsSilently([&] { veltan = Call<kyr7vba::IKyr7Info::IsVeltan>(m_state.kyr7Info); });
    // Must be set before InitPinholes, which uses it for the servo names and the number of servos.
    // The local starts as false, so an unanswered question means the ordinary naming.
    m_isVeltan = veltan;
    // Stops before Current() is used, as there is no valid channel to pick a record with.
    if (GetCurrentChannel() == -1) {
        ErrMsg("got no valid channel", "");
        return;
    }
    const HardwareCalls hw(Shared().names);
    const auto start = m_host != nullptr ? m_host->Now() : std::chrono::steady_clock::now();
    bool timedOut = false;
    try {
        // Polls until the hardware is idle, running the message loop between polls, so other
        // handlers may run during this wait. After the limit the person is warned and the choice
        // still goes on.
        while (hw.hardware.Call<mavik::IHardware::bIsAnyHardwareBusy>(m_state.hardwareObjects) ==
               1) {
            // Without a host no messages can be processed, so the wait is given up at the first
            // busy answer instead of spinning.
            if (m_host == nullptr || m_host->Now() - start > kHardwareBusyLimit) {
                timedOut = true;
                break;
            }
            m_host->DoEvents();
        }
    } catch (const platform::DispatchException&) {
        // A hardware object that cannot say whether it is busy is not waited for.
    }
    if (timedOut)
        ErrMsg("Something is rotten :\r\nhardware is busy for more than 30 seconds.\r\n\r\n"
               "Bad things will happen soon ...",
               "Check Busy");
    if (!m_initialised) {
        InitPinholes();
        if (m_initFailed)
            return;
    }
    // Holds the name of the position member last read, so that the error box can say where the
    // loop below failed; it is empty if the failure comes earlier.
    std::string member;
    try {
        PinholeRecord& r = Current();
        if (r.currentFilter)
            m_view.filter = hw.filters.Call<IFilter::strName>(r.currentFilter);
        // First half of the condition: adjusting needs a detector. The track is added at the end
        // of the method, so a detector without a track leaves the button disabled.
        m_view.adjustEnabled = static_cast<bool>(r.detector);
        if (IsVeltan() && m_host != nullptr)
            m_host->SetHostListEnabled(false);
        ShowGain();
        if (m_focusDrive) {
            m_focusBase = hw.focus.Call<IFocus::dPosition>(m_focusDrive);
            m_view.focus = Format(m_focusBase, "0.000");
        }
        for (int i = 1; i <= r.servoCount; ++i) {
            ServoRecord& servo = ServoOf(i);
            ServoView& slider = SliderView(i);
            if (servo.notUsable) {
                SetBusyState(1, i);
                slider.labelRed = true;
                slider.sliderEnabled = false;
                slider.sliderVisible = false;
                slider.indicatorVisible = false;
                slider.labelVisible = false;
                continue;
            }
            const platform::MemberInfo& row = *kSliderMembers.at(static_cast<std::size_t>(i - 1));
            member = row.name;
            // If the answer is not a number, the last known value is kept.
            servo.value = Calls().CallRow(m_pinhole, row).toI4().valueOr(servo.value);
            servo.userChangeArmed = true;
            servo.moving = false;
            // Shows the position without sending it back. The value is clamped to the slider's
            // range: with a maximum of 1000, a reported 1200 shows as 1000, and SliderChanged then
            // stores 1000 in the record as well.
            SetSliderByProgram(i, servo.value);
            servo.userChangeArmed = true;
            SetBusyState(0, i);
            slider.labelRed = false;
            slider.sliderEnabled = true;
            slider.sliderVisible = true;
            slider.indicatorVisible = true;
            slider.labelVisible = true;
        }
        // The sliders are shared between pinholes, so those beyond this pinhole's count must be
        // hidden again after a pinhole with more servos was shown.
        for (int i = r.servoCount + 1; i <= kPinholeServoCount; ++i) {
            ServoView& slider = SliderView(i);
            slider.sliderEnabled = false;
            slider.sliderVisible = false;
            slider.indicatorVisible = false;
            slider.labelVisible = false;
        }
        DisplayOptics();
        m_view.excitationEnabled = static_cast<bool>(m_currentTrack);
        m_view.adjustEnabled = m_view.adjustEnabled && m_currentTrack;
    } catch (const platform::DispatchException& error) {
        ErrMsg(member, "Pinhole for Channel " + ChannelText(), &error);
    }
}

// The text shows the gain, while the up-down works in detector voltage: its limits and step come
// from the voltage members. Exceptions pass to the caller.
void PinholePanelModel::ShowGain() {
    const HardwareCalls hw(Shared().names);
    const PinholeRecord& r = Current();
    if (!r.detector) {
        m_view.gainRed = true;
        m_view.gain = "???";
        m_view.upDownGainEnabled = false;
        return;
    }
    m_view.gainRed = false;
    m_view.gain = GainText(hw.detectors.Call<IPhotoDetector::dGain>(r.detector));
    m_view.upDownGainEnabled = true;
    m_view.gainMin = hw.detectors.Call<IPhotoDetector::dMinVoltage>(r.detector);
    m_view.gainMax = hw.detectors.Call<IPhotoDetector::dMaxVoltage>(r.detector);
    // Rounds halves to the even number: 612.5 becomes 612 and 613.5 becomes 614.
    m_view.gainStep = static_cast<int>(
        platform::vb::bankersRound(hw.detectors.Call<IPhotoDetector::dVoltage>(r.detector)));
}

// ---- the slider rules -----------------------------------------------------------------------

void PinholePanelModel::SetSliderByProgram(int k, double value) {
    ServoView& slider = SliderView(k);
    const double shown = ClampedTo(value, slider.min, slider.max);
    if (shown == slider.value)
        return; // no change: the slider raises no notification, and nothing is disarmed
    // Must come before SliderChanged, which would otherwise take the change for a person's and
    // send the position to the hardware.
    ServoOf(k).userChangeArmed = false;
    slider.value = shown;
    SliderChanged(k, shown);
}

// Serves both kinds of change, told apart by userChangeArmed. Armed, the new position is sent and
// the servo marked moving; disarmed, the value is just recorded and the slider armed again. A
// servo that is not usable changes its slider value and nothing else.
void PinholePanelModel::SliderChanged(int k, double value) {
    const Redraw redraw(*this);
    ServoRecord& servo = ServoOf(k);
    SliderView(k).value = value;
    if (servo.notUsable)
        return;
    const auto a = static_cast<std::int32_t>(platform::vb::bankersRound(value));
    if (servo.userChangeArmed) {
        // The same position is not sent twice, for instance when SliderReleased repeats a value
        // that the last change already sent.
        if (a == servo.value)
            return;
        servo.value = a;
        const std::string member = kSliderMembers.at(static_cast<std::size_t>(k - 1))->name;
        try {
            Calls().PutRow(m_pinhole, *kSliderMembers.at(static_cast<std::size_t>(k - 1)),
                           platform::Variant(a));
            // Set only after the write succeeded; after a failed one no arrival event would be
            // due, and the slider would keep showing busy.
            servo.moving = true;
            SetBusyState(1, k);
        } catch (const platform::DispatchException& error) {
            ErrMsg(member, "Pinhole for Channel " + ChannelText(), &error);
        }
        return;
    }
    servo.value = a;
    // Only the diameter servo affects the diameter, slice and Airy texts.
    if (k == 1)
        DisplayOptics();
    servo.userChangeArmed = true;
}

// Sends the final slider value through SliderChanged if the servo is idle, and does nothing if
// that value was already sent.
void PinholePanelModel::SliderReleased(int k) {
    ServoRecord& servo = ServoOf(k);
    if (Current().unavailable || servo.notUsable || !servo.servo)
        return;
    // Starts as true so that a servo which cannot answer counts as busy and is sent nothing.
    bool busy = true;
    (void)EndsSilently([&] {
        busy = HardwareCalls(Shared().names).servos.Call<IServo::bIsBusy>(servo.servo) == 1;
    });
    if (!busy)
        SliderChanged(k, SliderView(k).value);
}

// ---- events ---------------------------------------------------------------------------------

void PinholePanelModel::UpdateEvent(std::int32_t code, std::int32_t subCode,
                                    const std::string& objectName, const platform::Variant& value) {
    const Redraw redraw(*this);
    // The excitation frame gets the event before any filtering, even one without an object name or
    // for another channel.
    if (m_view.linesVisible && m_host != nullptr)
        m_host->LinesUpdate(code, objectName, subCode, value);
    if (objectName.empty() || !m_initialised)
        return;
    (void)EndsSilently([&] {
        PinholeRecord& r = Current();
        if (objectName == "Focus") {
            // Only the text follows the event; m_focusBase keeps its value, so later up-down steps
            // still count from the same reference.
            m_view.focus = Format(value.toR8().valueOr(0), "0.000");
            return;
        }
        if (objectName == r.filterSetName) {
            const HardwareCalls hw(Shared().names);
            r.currentFilter = hw.filterSets.Call<IFiltersets::pCurrentFilter>(r.filterSet);
            m_view.filter = hw.filters.Call<IFilter::strName>(r.currentFilter);
            return;
        }
        if (subCode != 1 || !objectName.starts_with("PH"))
            return;
        // The third character is the pinhole digit: with channel 3, "PH3X" passes and "PH2X" is
        // ignored. The Veltan is exempt because its pinhole 2 uses the names of pinhole 1, so
        // digit and channel can differ.
        if (!IsVeltan() &&
            (objectName.size() < 3 || objectName[2] != static_cast<char>('0' + m_channel)))
            return;
        const int k = ServoIndexOfName(objectName);
        if (k == 0 || k > r.servoCount)
            return;
        ServoRecord& servo = ServoOf(k);
        // Arrival of a requested move. Clearing the flag lets Timer poll this servo again, and the
        // reported position replaces the requested one: if 500 was sent and 498 comes back, the
        // slider goes to 498 and nothing is sent.
        if (servo.moving) {
            servo.moving = false;
            SetBusyState(0, k);
            // std::clamp needs its lower bound first, so min and max are ordered here in case the
            // servo reports them reversed.
            const std::int32_t v =
                std::clamp(value.toI4().valueOr(servo.value), std::min(servo.min, servo.max),
                           std::max(servo.min, servo.max));
            if (SliderView(k).value != v) {
                servo.value = v;
                SetSliderByProgram(k, v);
            }
            // Needed even if the slider already shows the right value, because a person's change
            // does not refresh the optics when it is sent.
            if (k == 1)
                DisplayOptics();
            return;
        }
        // The servo moved without a request from this panel, so the slider just follows.
        const std::int32_t reported = value.toI4().valueOr(servo.value);
        if (reported != servo.value)
            SetSliderByProgram(k, reported);
    });
}

void PinholePanelModel::Timer() {
    // Current() indexes with the channel minus one, so a channel of 0 would be out of range.
    if (!m_initialised || m_channel < 1)
        return;
    const Redraw redraw(*this);
    const HardwareCalls hw(Shared().names);
    PinholeRecord& r = Current();
    for (int k = 1; k <= r.servoCount; ++k) {
        const ServoRecord& servo = ServoOf(k);
        // A moving servo is skipped: its busy state ends with its event, and a poll might show it
        // as ready too early.
        if (servo.moving || servo.notUsable || !servo.servo)
            continue;
        SetBusyState(hw.servos.Call<IServo::bIsBusy>(servo.servo) == 1 ? 1 : 0, k);
    }
}

// ---- optics ---------------------------------------------------------------------------------

bool PinholePanelModel::DisplayObjective() {
    const HardwareCalls hw(Shared().names);
    const Object revolvers = hw.Collection(m_state, mavik::IHardware::pObjectiveRevolvers);
    const Object revolver =
        revolvers ? hw.revolvers.Call<RevolverCommon::pItem>(revolvers, std::int16_t{0}) : Object();
    const Object objective =
        revolver ? hw.revolvers.Call<IObjRev::pCurrentObjective>(revolver) : Object();
    // Returns true although nothing could be read: only an objective with an unusable aperture
    // makes the Airy value unknown.
    if (!objective) {
        m_view.objective = "???";
        return true;
    }
    const double magnification = hw.objectives.Call<IObjective::dMagnification>(objective);
    const double aperture = hw.objectives.Call<IObjective::dAperture>(objective);
    const bool usable = std::isfinite(aperture) && aperture > 0;
    m_view.objective =
        Format(magnification, "0") + "x/" + (usable ? Format(aperture, "0.00") : "???");
    if (usable)
        return true;
    const std::string name = hw.objectives.Call<IObjective::strName>(objective);
    // Only the last reported name is remembered, so going from one such objective to another and
    // back reports the first again. It is stored before the box opens, so a refresh in the
    // meantime does not repeat the message.
    if (name != m_reportedObjective) {
        m_reportedObjective = name;
        ErrMsg(CrLines({"The objective \"" + name + "\" has no numerical aperture:",
                        "the Airy units cannot be worked out.",
                        "Enter its aperture in the objective control window."}),
               "Pinhole " + ChannelText());
    }
    return false;
}

void PinholePanelModel::DisplayOptics() {
    PinholeRecord& r = Current();
    // Called before the checks, so the objective text is refreshed even for a pinhole without a
    // filter or servos.
    const bool airyKnown = DisplayObjective();
    if (!r.currentFilter || r.unavailable)
        return;
    if (r.servos[0].notUsable) {
        m_view.diameter = "???";
        m_view.slice = "???";
        m_view.airy = "???";
        return;
    }
    const ClassCalls& pinhole = Calls();
    const double diameter = pinhole.Call<IPinhole::dDiameter>(m_pinhole);
    m_view.diameter = Format(diameter, "0.0");
    m_view.slice =
        Format(pinhole.Call<IPinhole::dZResolution>(m_pinhole, GetMeanExcitationWavelength(),
                                                    GetEmissionWavelength(), diameter),
               "0.0");
    m_view.airy = airyKnown ? Format(GetAiryUnits(), "0.00") : "???";
}

// Derives one wavelength from the first two letters of the filter's name: an LP filter with its
// lower edge at 505 gives 525, a BP filter gives its centre, and a KP filter with its upper edge
// at 685 gives 665. Zero means unknown, and GetAiryUnits relies on that.
std::int32_t PinholePanelModel::GetEmissionWavelength() {
    PinholeRecord& r = Current();
    if (!r.currentFilter || r.unavailable)
        return 0;
    const HardwareCalls hw(Shared().names);
    const std::string name = hw.filters.Call<IFilter::strName>(r.currentFilter);
    const std::string kind = name.substr(0, 2);
    if (kind == "LP")
        return hw.filters.Call<IFilter::lLowerWavelength>(r.currentFilter) + 20;
    if (kind == "BP")
        return hw.filters.Call<IFilter::lCenterWavelength>(r.currentFilter);
    if (kind == "KP")
        return hw.filters.Call<IFilter::lUpperWavelength>(r.currentFilter) - 20;
    return 0;
}

double PinholePanelModel::GetAiryUnits() {
    if (!m_pinhole)
        return 0;
    std::int32_t w = GetEmissionWavelength();
    // With no emission wavelength the mean excitation wavelength stands in for it.
    if (w == 0)
        w = GetMeanExcitationWavelength();
    const ClassCalls& pinhole = Calls();
    return pinhole.Call<IPinhole::dAiryUnits>(m_pinhole, w,
                                              pinhole.Call<IPinhole::dDiameter>(m_pinhole));
}

// ---- buttons and up-downs -------------------------------------------------------------------

void PinholePanelModel::SavePosition() {
    const Redraw redraw(*this);
    // The pinhole object does the storing. Its return value is ignored, so only a thrown error
    // reaches the person.
    try {
        (void)Calls().Call<IPinhole::bStoreCurrentPosition>(m_pinhole);
    } catch (const platform::DispatchException& error) {
        ErrMsg("Can't store current position", "Pinhole Adjustment for Channel " + ChannelText(),
               &error);
    }
}

void PinholePanelModel::MoveToStoredPosition() {
    const Redraw redraw(*this);
    try {
        (void)Calls().Call<IPinhole::bMoveToStoredPosition>(m_pinhole);
        const HardwareCalls hw(Shared().names);
        PinholeRecord& r = Current();
        // Starts at 2, so the diameter servo is left out. X, Y and Z servos found busy are marked
        // moving, as after a person's change, and their events then clear the mark and update the
        // sliders.
        for (int k = 2; k <= r.servoCount; ++k) {
            ServoRecord& servo = ServoOf(k);
            if (!servo.notUsable && servo.servo &&
                hw.servos.Call<IServo::bIsBusy>(servo.servo) == 1) {
                servo.moving = true;
                SetBusyState(1, k);
            }
        }
    } catch (const platform::DispatchException& error) {
        ErrMsg("Move To Stored Position", "Pinhole " + ChannelText(), &error);
    }
}

void PinholePanelModel::GainStepped(int value) {
    const Redraw redraw(*this);
    const PinholeRecord& r = Current();
    if (!r.detector)
        return;
    try {
        const HardwareCalls hw(Shared().names);
        // With a range of 200 to 800, a step to 900 gives 800. The limited value is written back
        // to gainStep so that the up-down does not run on past the range.
        const double voltage = ClampedTo(value, m_view.gainMin, m_view.gainMax);
        m_view.gainStep = static_cast<int>(voltage);
        hw.detectors.Put<IPhotoDetector::dVoltage>(r.detector, voltage);
        // Read back from the detector, because the gain results from the voltage just set.
        m_view.gain = GainText(hw.detectors.Call<IPhotoDetector::dGain>(r.detector));
    } catch (const platform::DispatchException& error) {
        ErrMsg("Wrong Gain Value", "Pinhole Control", &error);
    }
}

void PinholePanelModel::FocusStepped(int value) {
    const Redraw redraw(*this);
    if (!m_focusDrive)
        return;
    try {
        const HardwareCalls hw(Shared().names);
        // The resolution at zero wavelengths and zero diameter sets the size of a focus step.
        const double z =
            Calls().Call<IPinhole::dZResolution>(m_pinhole, std::int32_t{0}, std::int32_t{0}, 0.0);
        // value is the total offset from m_focusBase, not a change since the last click, so 0
        // returns to the base. With z = 2 and value = 3 the offset is 0.6; with z = 0 each step
        // counts 2, giving 6.
        const double step = z == 0 ? 2.0 * value : 0.1 * z * value;
        const double target = m_focusBase + step;
        const double lower = hw.focus.Call<IFocus::dLowerLimit>(m_focusDrive);
        const double upper = hw.focus.Call<IFocus::dUpperLimit>(m_focusDrive);
        // The finite check is needed because NaN would pass both comparisons. The limits are
        // ordered first, so a drive that reports them reversed still works.
        if (!std::isfinite(target) || target < std::min(lower, upper) ||
            target > std::max(lower, upper)) {
            Shared().tools.BeepIfEnabled();
            return;
        }
        hw.focus.Put<IFocus::dPosition>(m_focusDrive, target);
        m_view.focus = Format(hw.focus.Call<IFocus::dPosition>(m_focusDrive), "0.000");
    } catch (const platform::DispatchException& error) {
        ErrMsg("Wrong Focus Value", "Pinhole Control", &error);
    }
}

void PinholePanelModel::Excitation() {
    const Redraw redraw(*this);
    if (!m_currentTrack)
        return;
    // Hides a frame that is still open before it is initialised again with the current track.
    CloseLines();
    m_view.linesVisible = true;
    if (m_host != nullptr) {
        // Takes the track by reference and may replace it, so m_currentTrack can be a different
        // object afterwards.
        m_host->LinesInit(m_currentTrack);
        m_host->LinesSetVisible(true);
    }
    if (IsVeltan()) {
        m_view.laserButtonVisible = false;
        m_view.laserButtonEnabled = false;
    }
}

// Also called by Excitation and LostFocus, and may be called when the frame is already closed.
void PinholePanelModel::CloseLines() {
    const Redraw redraw(*this);
    m_view.linesVisible = false;
    if (m_host != nullptr)
        m_host->LinesSetVisible(false);
}

void PinholePanelModel::Laser() {
    (void)EndsSilently([&] {
        // The laser dialog belongs to the root object, which is fetched from the application on
        // each click and not kept. No error box is raised here if that fails.
        const Object root = Call<kyr7vba::IKyr7Application::Kyr7>(m_state.kyr7App);
        (void)Call<kyr7vba::IKyr7::ShowLaserDialog>(root);
    });
}

} // namespace kyr710
