// The collimator panel's initialisation, choice, events, slider, buttons and track list.
#include <user-interface/hardware-admin/collimator_panel_model.h>

#include <user-interface/hardware-admin/pinhole_rows.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/shell_state.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/collimator_interface.h>
#include <hardware-control/interface/mavik_interface.h>

#include <platform/base/vb.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kyr710 {
namespace {

using mavik::ICollim;
using pinhole_rows::DetectorCommon;
using pinhole_rows::HardwareCalls;
using pinhole_rows::IPhotoDetector;
using pinhole_rows::IServo;
using pinhole_rows::ServoCommon;
using CollimatorCommon = mavik::FamilyCommonRows<mavik::kCollimatorIds>;

// The servo names of the collimators' slots, for a collimator that does not name its servo.
constexpr const char* kSlotServoNames[] = {"A_VIS", "A_UV"};
// lBootMode of the offline dummy.
constexpr std::int32_t kOfflineBootMode = 2;
constexpr const char* kServoRunning = "A servo is running :\rplease wait and try it again";

std::string Text(std::int32_t value) {
    return std::to_string(value);
}

// The slider's value as the position it stands for: to the nearest integer, halves to even,
// within the slider's range.
std::int32_t SliderPosition(double value, double min, double max) {
    // NaN must be caught before the clamp: it compares false with both bounds, would pass through
    // unchanged, and its conversion to an integer is undefined. The lower end of the range stands
    // in for it.
    if (std::isnan(value))
        return static_cast<std::int32_t>(std::min(min, max));
    // std::clamp needs its lower bound first, so the ends are ordered here in case a collimator
    // reports them reversed. In a range of 1 to 300, 2.5 becomes 2, 3.5 becomes 4 and 400 becomes
    // 300.
    const double held =
        std::clamp(platform::vb::bankersRound(value), std::min(min, max), std::max(min, max));
    // The range arrives as doubles, and converting a double outside 32 bits is undefined, so the
    // value is held once more before the cast.
    return static_cast<std::int32_t>(std::clamp<double>(
        held, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A servo of the hardware program by name; none when it has no such servo.
Object ServoNamed(const HardwareCalls& hw, const ShellState& state, const std::string& name) {
    // Stays empty in three cases: no servo collection, no servo of that name, or a call that
    // failed. Callers cannot tell them apart and see simply no servo.
    Object servo;
    (void)EndsSilently([&] {
        const Object servos = hw.Collection(state, mavik::IHardware::pServos);
        if (servos)
            servo = hw.servos.Call<ServoCommon::pItem>(servos, name);
    });
    return servo;
}

} // namespace

CollimatorPanelModel::CollimatorPanelModel(ShellState& state, AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kCollimatorInterface.interfaceName), m_state(state) {}

void CollimatorPanelModel::ErrMsg(const std::string& message, const std::string& caption,
                                  const platform::DispatchException* pending) {
    // Without a host the message is dropped, so the model can be used before SetHost.
    if (m_host != nullptr)
        m_host->ErrorBox(CollimatorErrMsgText(message, caption, pending));
}

bool CollimatorPanelModel::ListensTo(const std::string& objectName) const {
    // Before the first choice no event is wanted, not even one of "PH1Z", although m_servoName
    // already holds a name by then.
    return m_collimator && (objectName == m_servoName || objectName == kPh1zName);
}

// ---- records ----------------------------------------------------------------------------------

const CollimatorPanelModel::CollimatorRecord* CollimatorPanelModel::ChosenRecord() const {
    if (!m_collimator)
        return nullptr;
    // The result points into m_records. RecordOf can add an element and move the others, so do not
    // keep this pointer across a call that may add a record.
    for (const CollimatorRecord& record : m_records)
        if (record.collimatorName == m_collimatorName)
            return &record;
    return nullptr;
}

CollimatorPanelModel::CollimatorRecord* CollimatorPanelModel::Chosen() {
    // The cast only takes away the const that as_const added: the object is not const here, so
    // writing to the record is allowed.
    return const_cast<CollimatorRecord*>(std::as_const(*this).ChosenRecord());
}

// Finds the record or adds one. A new record starts as unavailable and without a range, so it
// refuses moves until its servo has been judged. The reference holds only until the next record is
// added.
CollimatorPanelModel::CollimatorRecord&
CollimatorPanelModel::RecordOf(const std::string& collimatorName) {
    for (CollimatorRecord& record : m_records)
        if (record.collimatorName == collimatorName)
            return record;
    CollimatorRecord& record = m_records.emplace_back();
    record.collimatorName = collimatorName;
    record.name = "Servo " + collimatorName;
    return record;
}

// ---- initialisation ---------------------------------------------------------------------------

void CollimatorPanelModel::InitCollimators() {
    if (m_initialised)
        return;
    const Redraw redraw(*this);
    // Set before the first hardware call, so an initialisation that fails or finds no hardware is
    // not repeated at each choice. Choose makes up for it by judging the servo of a collimator
    // that has no record yet.
    m_initialised = true;
    m_view.sliderEnabled = false;
    m_view.defaultEnabled = false;
    m_view.preadjustEnabled = false;
    const HardwareCalls hw(Shared().names);
    try {
        if (!m_state.hardwareObjects)
            return;
        const Object collimators = hw.Collection(m_state, mavik::IHardware::pCollimators);
        if (!collimators)
            return;
        const std::int32_t count = Calls().Call<CollimatorCommon::lCount>(collimators);
        m_servoName = kSlotServoNames[0];
        for (std::int32_t i = 0; i < count; ++i) {
            const Object collimator = Calls().Call<CollimatorCommon::pItem>(collimators, i);
            if (!collimator)
                continue;
            CollimatorRecord& record =
                RecordOf(Calls().Call<CollimatorCommon::strName>(collimator));
            m_errorContext = record.name;
            std::string servoName = Calls().Call<ICollim::strServoName>(collimator);
            // The slot names cover only the first two indexes: an unnamed servo at index 0 becomes
            // "A_VIS", at index 1 "A_UV". From index 2 on the name stays empty.
            if (servoName.empty() && i < static_cast<std::int32_t>(std::size(kSlotServoNames)))
                servoName = kSlotServoNames[i];
            record.moving = false;
            const Object servo = ServoNamed(hw, m_state, servoName);
            // A missing servo is tested first, so the busy call is made only on a servo that
            // exists.
            record.unavailable = !servo || hw.servos.Call<IServo::bIsBusy>(servo) == 1;
        }
    } catch (const platform::DispatchException& error) {
        // A failed call ends the whole loop. The collimators behind it get no record here and are
        // added when they are chosen.
        ErrMsg(m_errorContext, "Collimator Init", &error);
    }
}

// ---- Choose -----------------------------------------------------------------------------------

void CollimatorPanelModel::Choose(const Object& collimator) {
    const Redraw redraw(*this);
    m_errorContext = "Get Object";
    // A new choice drops a preadjust move that is still open; otherwise its result would be shown
    // in the fields of the collimator chosen now. With an empty object the method then stops, and
    // the earlier collimator stays chosen.
    m_optimizing = false;
    if (!collimator) {
        ErrMsg(CrLines({"Collimator Dispatch", "(Matching Mavik version ?)"}), "Collimator Choose");
        return;
    }
    try {
        InitCollimators();
        const ClassCalls& calls = Calls();
        m_errorContext = "Name";
        const std::string name = calls.Call<CollimatorCommon::strName>(collimator);
        const std::string servoName = calls.Call<ICollim::strServoName>(collimator);
        const std::int32_t defaultValue = calls.Call<ICollim::lDefaultValue>(collimator);
        m_errorContext = "Extrema";
        const std::int32_t min = calls.Call<ICollim::lMinValue>(collimator);
        const std::int32_t max = calls.Call<ICollim::lMaxValue>(collimator);
        const std::int32_t value = calls.Call<ICollim::lValue>(collimator);
        // Only a collimator that answered all of that becomes the chosen one.
        m_collimator = collimator;
        m_collimatorName = name;
        m_servoName = servoName;
        m_view.defaultCollimator = Text(defaultValue);
        // Must be asked before RecordOf, which creates the record and would make every collimator
        // look known. A known one keeps the verdict that the initialisation gave on its servo.
        const bool known = ChosenRecord() != nullptr;
        CollimatorRecord& record = RecordOf(name);
        if (!known) {
            // A collimator the initialisation did not see is judged by its servo now.
            const Object servo = ServoNamed(HardwareCalls(Shared().names), m_state, servoName);
            record.unavailable =
                !servo || HardwareCalls(Shared().names).servos.Call<IServo::bIsBusy>(servo) == 1;
        }
        record.min = min;
        record.max = max;
        record.rangeKnown = true;
        record.value = value;
        // Choosing a collimator again also forgets a move that was under way: its later events are
        // then handled like those of a move started elsewhere.
        record.moving = false;
        m_view.defaultEnabled = true;
        m_view.preadjustEnabled = true;
        m_view.sliderEnabled = true;
        m_view.min = min;
        m_view.max = max;
        // Only the shown value is limited; the record keeps what the collimator reported. With a
        // range of 0 to 200 and a reported 250, the slider stands at 200 and the record holds 250.
        m_view.value = ClampedTo(value, min, max);
        m_view.minText = Text(min);
        m_view.maxText = Text(max);
        m_errorContext = "Servo PH1Z";
        const Object ph1z = Ph1zServo();
        m_view.preadjustPh1z = !ph1z || Ph1zBusy(ph1z) == 1 ? "???" : "";
        const HardwareCalls hw(Shared().names);
        // Cleared first, so a missing detector or a failed call leaves Pmt1 counted as off.
        // MarkPh1z reads this flag and therefore has to come after the detector was asked.
        m_pmt1On = false;
        const Object detectors = hw.Collection(m_state, mavik::IHardware::pPhotoDetectors);
        const Object pmt1 =
            detectors ? hw.detectors.Call<DetectorCommon::pItem>(detectors, std::string(kPmt1Name))
                      : Object();
        if (pmt1)
            m_pmt1On = hw.detectors.Call<IPhotoDetector::bOn>(pmt1) != 0;
        MarkPh1z(ph1z);
        m_view.preadjustCollimator.clear();
        m_errorContext = record.name;
        // Only the slider is disabled for an unavailable collimator. The two buttons stay enabled,
        // but Refuses ends their clicks before a hardware call.
        if (record.unavailable) {
            SetBusyState(BusyState::Busy);
            m_view.sliderEnabled = false;
        } else {
            SetBusyState(BusyState::Ready);
        }
    } catch (const platform::DispatchException& error) {
        ErrMsg(m_errorContext, "Collimator Choose", &error);
    }
}

// ---- the PH1Z servo and the hardware program's state ------------------------------------------

Object CollimatorPanelModel::Ph1zServo() {
    return ServoNamed(HardwareCalls(Shared().names), m_state, kPh1zName);
}

std::int16_t CollimatorPanelModel::IsBusy(const Object& collimator) {
    return Calls().Call<ICollim::bIsBusy>(collimator);
}

// A missing servo counts as idle, so a collimator move can end without it.
std::int16_t CollimatorPanelModel::Ph1zBusy(const Object& ph1z) {
    if (!ph1z)
        return 0;
    return HardwareCalls(Shared().names).servos.Call<IServo::bIsBusy>(ph1z);
}

bool CollimatorPanelModel::OfflineDummy() {
    return Call<mavik::IMavik::lBootMode>(m_state.mavikDocument) == kOfflineBootMode;
}

void CollimatorPanelModel::MarkPh1z(const Object& ph1z) {
    // A missing servo does not turn the mark red by itself; with Pmt1 on, only a busy one does.
    m_view.ph1zRed = !m_pmt1On || (ph1z && Ph1zBusy(ph1z) == 1);
}

// When this returns false, Chosen() is not null, and callers rely on that when they dereference
// it. The guarantee lasts only while the choice cannot change, so not across DoEvents.
bool CollimatorPanelModel::Refuses() {
    const CollimatorRecord* record = Chosen();
    return !m_collimator || record == nullptr || record->unavailable;
}

// ---- the track list ---------------------------------------------------------------------------

void CollimatorPanelModel::UpdateTrackList(const std::string& collimatorName,
                                           std::int32_t position) {
    using kyr7vba::IOstraRecording;
    using kyr7vba::IOstraTrack;
    // The range is used only after a choice has read it. A record that was never chosen has 0 for
    // both ends, and clamping to it would write 0 into the tracks.
    for (const CollimatorRecord& record : m_records)
        if (record.collimatorName == collimatorName && record.rangeKnown)
            position = std::clamp(position, std::min(record.min, record.max),
                                  std::max(record.min, record.max));
    const Object& recording = m_state.recording;
    const std::int32_t count = Call<IOstraRecording::TrackCount>(recording);
    for (std::int32_t i = 0; i < count; ++i) {
        // The call reports through this by-reference argument whether the index has a track. It
        // starts at 0, so an answer that was not filled in counts as not found and the track is
        // skipped.
        platform::Variant found(std::int16_t{0});
        const Object track = Call<IOstraRecording::TrackObjectByIndex>(
            recording, i, platform::Variant::byRef(found));
        if (found.toI4().valueOr(0) == 0 || !track)
            continue;
        if (Call<IOstraTrack::Collimator1>(track) == collimatorName)
            Put<IOstraTrack::Collimator1Position>(track, position);
        // Tested apart from the first position and not as an alternative: a track that names the
        // same collimator twice gets both positions.
        if (Call<IOstraTrack::Collimator2>(track) == collimatorName)
            Put<IOstraTrack::Collimator2Position>(track, position);
    }
}

// ---- the slider -------------------------------------------------------------------------------

void CollimatorPanelModel::SliderChanged(double value) {
    const Redraw redraw(*this);
    if (Refuses())
        return;
    CollimatorRecord& record = *Chosen();
    const std::int32_t position = SliderPosition(value, m_view.min, m_view.max);
    // Set before the comparison, so a fractional slider value snaps to the whole position even
    // when nothing else changes: with the record at 120, a drag to 120.3 shows 120 and writes no
    // track.
    m_view.value = position;
    if (position == record.value)
        return;
    try {
        // The record takes the position before the tracks are written. If a track call fails, the
        // box appears and the move still counts as started, so a later event can end the busy
        // state.
        record.value = position;
        record.moving = true;
        SetBusyState(BusyState::Busy);
        UpdateTrackList(m_collimatorName, position);
    } catch (const platform::DispatchException& error) {
        ErrMsg("Slider Change", "Collimator", &error);
    }
}

// Needs a chosen record, since Chosen() is dereferenced unchecked; Update, its caller, has tested
// for one. Its own catch shows a box for a failed track write, although Update otherwise ends
// errors silently.
void CollimatorPanelModel::SliderSetByProgram(std::int32_t value) {
    CollimatorRecord& record = *Chosen();
    const std::int32_t position = SliderPosition(value, m_view.min, m_view.max);
    m_view.value = position;
    try {
        record.value = position;
        const bool offlinePreadjust = m_optimizing && m_optimizingOffline;
        if (!offlinePreadjust)
            UpdateTrackList(m_collimatorName, position);
        if (!m_optimizing)
            return;
        // Closed before the result is shown, so the next event does not show it again. The test
        // above returns early for ordinary moves, which leaves the preadjust fields untouched.
        m_optimizing = false;
        m_view.preadjustCollimator = Text(position);
        if (m_pmt1On) {
            const Object ph1z = Ph1zServo();
            m_view.preadjustPh1z =
                ph1z ? Text(HardwareCalls(Shared().names).servos.Call<IServo::lValue>(ph1z))
                     : "???";
        } else {
            m_view.preadjustPh1z = "off";
        }
        m_view.preadjustEnabled = true;
    } catch (const platform::DispatchException& error) {
        ErrMsg("Slider Change", "Collimator", &error);
    }
}

// ---- the buttons ------------------------------------------------------------------------------

void CollimatorPanelModel::MoveToDefault() {
    const Redraw redraw(*this);
    // A second click while the first one waits for the collimator does nothing.
    if (Refuses() || m_waitingForDefault)
        return;
    // Kept as a local copy because the wait below runs the message loop, in which another choice
    // can replace m_collimator.
    const Object collimator = m_collimator;
    const std::string name = m_collimatorName;
    try {
        {
            // Clears the flag on leaving the block, also on the early return or an exception.
            // Without that, one failed wait would block the button from then on.
            const FlagCleared notWaiting(m_waitingForDefault);
            m_waitingForDefault = true;
            const auto start = m_host != nullptr ? m_host->Now() : std::chrono::steady_clock::now();
            while (IsBusy(collimator) == 1) {
                // Without a host there is no message loop to wait in, so a busy collimator ends
                // the move at the first test and without a box.
                if (m_host == nullptr || m_host->Now() - start >= kCollimatorBusyLimit) {
                    if (m_host != nullptr)
                        m_host->ErrorBox({"Collimator", "Collimator is busy"});
                    return;
                }
                m_host->DoEvents();
            }
        }
        // The person may have chosen another collimator meanwhile: this click moves its own.
        if (collimator != m_collimator)
            return;
        const std::int32_t value = Calls().Call<ICollim::lValue>(collimator);
        const std::int32_t defaultValue = Calls().Call<ICollim::lDefaultValue>(collimator);
        m_view.defaultCollimator = Text(defaultValue);
        m_view.defaultPh1z = Text(kPh1zDefault);
        const Object ph1z = Ph1zServo();
        // The pinhole servo is sent to its default even when the collimator already stands at its
        // own: the comparison of the two values below ends only the collimator's part.
        if (ph1z)
            HardwareCalls(Shared().names).servos.Put<IServo::lValue>(ph1z, kPh1zDefault);
        if (value == defaultValue)
            return;
        SetBusyState(BusyState::Busy);
        Calls().Put<ICollim::lValue>(collimator, defaultValue);
        // Looked up only now, not before the wait: a choice made meanwhile can add a record and
        // move the others in memory.
        if (CollimatorRecord* record = Chosen())
            record->moving = true;
    } catch (const platform::DispatchException& error) {
        ErrMsg("Default", "Collimator", &error);
    }
}

void CollimatorPanelModel::MoveToPreadjust() {
    const Redraw redraw(*this);
    if (Refuses())
        return;
    m_errorContext = "Go To Optimal Position";
    try {
        const ClassCalls& calls = Calls();
        calls.Call<ICollim::AllowOptimalPos>(m_collimator, std::int16_t{1});
        const Object ph1z = Ph1zServo();
        // Both servos must be at rest, because the optimal position concerns the two together.
        // Either one running ends the click with a beep and a message, and the move is not
        // started.
        if (IsBusy(m_collimator) == 1 || Ph1zBusy(ph1z) == 1) {
            Shared().tools.BeepIfEnabled();
            if (m_host != nullptr)
                m_host->MessageBox(kServoRunning);
            return;
        }
        (void)calls.Call<ICollim::bGoToOptimalPos>(m_collimator);
        const std::int32_t reached = calls.Call<ICollim::lValue>(m_collimator);
        m_view.preadjustCollimator = Text(reached);
        if (m_pmt1On && ph1z)
            m_view.preadjustPh1z =
                Text(HardwareCalls(Shared().names).servos.Call<IServo::lValue>(ph1z));
        const bool offline = OfflineDummy();
        // The collimator is already idle after the call, so the position read above is final. The
        // tracks are written at once and no event is awaited.
        if (!offline && IsBusy(m_collimator) == 0) {
            UpdateTrackList(m_collimatorName, reached);
            return;
        }
        // Reached with the offline dummy or with a collimator still running. If both servos are
        // idle, no event is to be expected, so the move must not be left open.
        if (Ph1zBusy(ph1z) != 1 && IsBusy(m_collimator) != 1)
            return;
        m_optimizing = true;
        // Remembered for the event that ends the move: SliderSetByProgram reads it to leave the
        // tracks alone, without asking for the boot mode again.
        m_optimizingOffline = offline;
        Chosen()->moving = true;
        if (!offline)
            SetBusyState(BusyState::Busy);
    } catch (const platform::DispatchException& error) {
        ErrMsg(m_errorContext, "Collimator Optimize", &error);
    }
}

// ---- events -----------------------------------------------------------------------------------

void CollimatorPanelModel::Update(std::int32_t subCode, const std::string& objectName,
                                  const platform::Variant& value) {
    if (!m_collimator || subCode != 1 || (objectName != m_servoName && objectName != kPh1zName))
        return;
    CollimatorRecord* record = Chosen();
    if (record == nullptr)
        return;
    const Redraw redraw(*this);
    // Errors of an event are cleared without a message.
    (void)EndsSilently([&] {
        const Object ph1z = Ph1zServo();
        MarkPh1z(ph1z);
        const bool isServo = objectName == m_servoName;
        if (record->moving) {
            // Both servos must be idle, since a default or preadjust move can set both going and
            // one may finish earlier. The first to stop leaves the indicator busy.
            if (IsBusy(m_collimator) == 0 && Ph1zBusy(ph1z) == 0) {
                record->moving = false;
                SetBusyState(BusyState::Ready);
            }
            if (!isServo)
                return;
            const std::int32_t reached = Calls().Call<ICollim::lValue>(m_collimator);
            // An open preadjust move goes through even when the slider already shows the reached
            // position, because SliderSetByProgram is what fills in its result and closes it.
            if (m_optimizing || m_view.value != reached)
                SliderSetByProgram(reached);
            return;
        }
        // An event of a move this panel did not start: the collimator's own servo shows where
        // it went; "PH1Z" changes nothing.
        if (!isServo)
            return;
        // An event value that is not a number falls back to the record's own position and so
        // counts as no change. The comparison also keeps repeated events from writing the tracks
        // again.
        const std::int32_t position = value.toI4().valueOr(record->value);
        if (position == record->value)
            return;
        SliderSetByProgram(position);
    });
}

} // namespace kyr710
