// The system-event dispatch: its tables and the frame every dispatcher runs in.
#include <user-interface/shell/events.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tube_slider_display.h>

#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/automation/hresult.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;

// When a row applies, besides its code.
enum class When : std::uint8_t {
    // Turns one server event into an ordered series of actions read from constant tables.
    // SystemEventEntry asks which system is present and hands the event to the matching Events
    // methods; these choose a table, or the guided hook, and run it inside Frame, which counts
    // nesting and stops exceptions. A short-lived Dispatch walks the rows from top to bottom and
    // tests code, condition and gate before Do acts. Rows for the same event run in the order
    // written, so state set by one row is in place before later rows call the forms.
    Always,
    Scanning,    // the scan control says it is scanning
    NotScanning, // it does not
    // Set by the scan state, not by the event; the first row for code 2 clears it while the two
    // rows after it still have to run.
    LineSelectPending,
    Property1,    // the full event's property code is 1
    Property3,    // ... 3
    SliderObject, // the object is one of the three sliders of the system state
    Dsp1Object,   // the object is "Dsp1"
    BitsPerSampleObject,
};
// The number of When enumerators. It sizes the array of decided conditions, which is indexed by
// enumerator, so it must grow with the enumeration or the new condition would index past the end.
inline constexpr std::size_t kWhenCount = 9;

// Whether a form is asked: always (a closed one is loaded hidden), only when its open flag is
// set, or only when it is open and shown.
enum class Gate : std::uint8_t { Always, WhenOpen, WhenOpenAndVisible };

// An operation reads only the row fields it needs: Trace and ErrorBox use `text`, while
// DisplayAllData, Update, UpdatePinholeDiameter, DisplayBleachButton and ShowFormNormal use
// `form`. The others ignore both, though the gate still looks at `form` when it is not Always.
enum class Op : std::uint8_t {
    Trace,    // `text` to the trace hook
    Beep,     // when the beep option is on
    ErrorBox, // `text` in the error box
    ClearLineSelectPending,
    PanZoomIfPending, // the scan window's pan and zoom when pending and it is open; then clears it
    SetOnTheFlyMode,  // from the active recording's special scan mode
    SetNoodleMode,    // from the value
    SetBitsPerSample, // from the value
    DisplayAllData,
    Update,                // the event's fields
    UpdatePinholeDiameter, // (33, "PinholeDiameter", 0, 0)
    DisplayBleachButton,
    CalculateNewLineScan,
    CalculateNewCutLine,
    CalculateNewZRange,
    CropSelect,
    DisplayRoiState, // the value
    DisplayTimeMode,
    DisplayNoodle,
    DisplayStatus, // as the server's status dialog is
    FillMacroFrame,
    FillMruDatabaseMenu,
    ShowStandForm,
    ShowHardwareAdminForm,
    ShowFormNormal,
    ShowStageControlDialog,
    UpdatePositionsFromEvent,
    OnStopScanEvent,
};

// Rows for every full event below 33, and for every event.
constexpr std::int32_t kBelow33 = -1;
// The two special codes are negative so that they cannot be mistaken for a code listed in the
// tables; Matches tests for them before it compares for equality.
constexpr std::int32_t kAnyCode = -2;

// Code, condition and operation must be given; the rest has defaults. As `text` comes last, a row
// with a text has to spell out form and gate as well, even where the operation does not use the
// form.
struct Row {
    std::int32_t code;
    When when;
    Op op;
    EventForm form = EventForm::ScanControl;
    Gate gate = Gate::Always;
    const char* text = nullptr;
};

using F = EventForm;
constexpr Gate kOpen = Gate::WhenOpen;

// The scanning microscope's system events, in expert mode.
constexpr Row kSystemRows[] = {
    {2, When::LineSelectPending, Op::ClearLineSelectPending},
    {2, When::LineSelectPending, Op::PanZoomIfPending},
    {2, When::LineSelectPending, Op::CalculateNewLineScan},
    {5, When::Scanning, Op::Beep},
    {5, When::NotScanning, Op::Trace, F::ScanControl, Gate::Always, "Active recording changed"},
    {5, When::NotScanning, Op::SetOnTheFlyMode},
    {5, When::NotScanning, Op::DisplayAllData, F::ScanControl, kOpen},
    {5, When::NotScanning, Op::DisplayAllData, F::BeamPathControl, kOpen},
    {5, When::NotScanning, Op::DisplayAllData, F::TimeControlFrm, kOpen},
    {5, When::NotScanning, Op::DisplayAllData, F::TimeControlEasyFrm, kOpen},
    {5, When::NotScanning, Op::DisplayAllData, F::BleachControlFrm, kOpen},
    {6, When::NotScanning, Op::CalculateNewCutLine},
    {7, When::NotScanning, Op::CalculateNewZRange},
    {8, When::Always, Op::CalculateNewLineScan},
    {9, When::Always, Op::FillMruDatabaseMenu},
    {10, When::Always, Op::CropSelect},
    {10, When::Always, Op::DisplayAllData, F::ScanControl},
    {10, When::Always, Op::DisplayAllData, F::BeamPathControl, kOpen},
    {11, When::Always, Op::DisplayStatus},
    {12, When::Always, Op::DisplayRoiState},
    {12, When::Always, Op::DisplayTimeMode},
    {13, When::Always, Op::DisplayBleachButton, F::BleachControlFrm, kOpen},
    {13, When::Always, Op::DisplayBleachButton, F::TimeControlFrm, kOpen},
    {14, When::Always, Op::DisplayTimeMode},
    {15, When::Always, Op::SetNoodleMode},
    {15, When::Always, Op::DisplayNoodle, F::ScanControl, kOpen},
    {1001, When::Always, Op::UpdatePinholeDiameter, F::ScanControl, kOpen},
    {1001, When::Always, Op::UpdatePinholeDiameter, F::ZIntervalDisplay, kOpen},
    {1002, When::Always, Op::Trace, F::ScanControl, Gate::Always, "DataChanged"},
    {1002, When::Always, Op::DisplayAllData, F::ScanControl, kOpen},
    {1002, When::Always, Op::DisplayAllData, F::BeamPathControl, kOpen},
    {1002, When::Always, Op::DisplayAllData, F::TimeControlFrm, kOpen},
    {1002, When::Always, Op::DisplayAllData, F::TimeControlEasyFrm, kOpen},
    {1002, When::Always, Op::DisplayAllData, F::BleachControlFrm, kOpen},
    {1003, When::Always, Op::FillMacroFrame},
    {1004, When::Always, Op::DisplayAllData, F::BeamPathControl, kOpen},
    {1005, When::Always, Op::DisplayAllData, F::BeamPathControl, kOpen},
    {1011, When::Always, Op::ShowStandForm},
    {1012, When::Always, Op::ShowHardwareAdminForm},
    {1013, When::Always, Op::ShowFormNormal, F::BeamPathControl},
    {1014, When::Always, Op::ShowFormNormal, F::ScanControl},
    {1015, When::Always, Op::ShowFormNormal, F::TimeControlFrm},
    {1016, When::Always, Op::ShowStageControlDialog},
    {1017, When::Always, Op::ShowFormNormal, F::BleachControlFrm},
};

// The scanning microscope's full system events, in expert mode.
constexpr Row kFullRows[] = {
    {16, When::Always, Op::ErrorBox, F::ScanControl, Gate::Always, "DDS: Contrast to low!"},
    {17, When::Always, Op::ErrorBox, F::ScanControl, Gate::Always, "DDS: Best match out of range!"},
    // Every event below 33: the hardware administration window, the stand and objective windows.
    {kBelow33, When::Always, Op::Update, F::HardwareAdminForm, Gate::WhenOpenAndVisible},
    {kBelow33, When::Always, Op::Update, F::BrevantoFrm, kOpen},
    {kBelow33, When::Always, Op::Update, F::TallorinFrm, kOpen},
    {kBelow33, When::Always, Op::Update, F::QuinteloFrm, kOpen},
    {kBelow33, When::Always, Op::Update, F::PinholeCollimatorForm, kOpen},
    {kBelow33, When::Always, Op::Update, F::ObjectiveControlForm, kOpen},
    {kBelow33, When::Always, Op::Update, F::FavouriteObjectives, kOpen},
    {kBelow33, When::Always, Op::Update, F::NewObjective, kOpen},
    {2, When::Always, Op::Update, F::ScanControl},
    {2, When::Property1, Op::Update, F::ZIntervalDisplay, kOpen},
    {4, When::SliderObject, Op::Update, F::ExpertMainFrm},
    {5, When::Always, Op::UpdatePositionsFromEvent},
    {5, When::Always, Op::Update, F::ScanControl, kOpen},
    {6, When::Always, Op::UpdatePositionsFromEvent},
    {7, When::Property3, Op::Update, F::ScanControl, kOpen},
    {7, When::Property3, Op::Update, F::BeamPathControl, kOpen},
    {7, When::Property3, Op::Update, F::BleachControlFrm, kOpen},
    {7, When::Property3, Op::Update, F::ZIntervalDisplay, kOpen},
    {8, When::Dsp1Object, Op::PanZoomIfPending},
    {8, When::Dsp1Object, Op::OnStopScanEvent},
    {8, When::Dsp1Object, Op::Update, F::TimeControlFrm, kOpen},
    {8, When::Dsp1Object, Op::Update, F::TimeControlEasyFrm, kOpen},
    {8, When::Dsp1Object, Op::Update, F::ScanControl, kOpen},
    {10, When::Always, Op::Update, F::ScanControl, kOpen},
    {12, When::Always, Op::Update, F::TimeControlFrm, kOpen},
    {12, When::Always, Op::Update, F::TimeControlEasyFrm, kOpen},
    {13, When::Always, Op::Update, F::TimeControlFrm, kOpen},
    {13, When::Always, Op::Update, F::TimeControlEasyFrm, kOpen},
    {15, When::Always, Op::Update, F::ScanControl, kOpen},
    {16, When::Always, Op::Update, F::ScanControl, kOpen},
    {17, When::Always, Op::Update, F::ScanControl, kOpen},
    {33, When::BitsPerSampleObject, Op::SetBitsPerSample},
    {33, When::Always, Op::Update, F::BeamPathControl},
    {33, When::Always, Op::Update, F::ScanControl},
    {33, When::Always, Op::Update, F::BleachControlFrm},
    {33, When::Always, Op::Update, F::TimeControlFrm, kOpen},
    {33, When::Always, Op::Update, F::TimeControlEasyFrm, kOpen},
    {33, When::Always, Op::Update, F::ZIntervalDisplay, kOpen},
};

// The correlation instrument's, in any mode.
constexpr Row kFcsSystemRows[] = {
    {1011, When::Always, Op::ShowStandForm},
    {1012, When::Always, Op::ShowHardwareAdminForm},
    {1016, When::Always, Op::ShowStageControlDialog},
};
// The main window's row comes first and has no gate, so it hears every event, and before the other
// windows do. An event with code 33 or above reaches that window alone.
constexpr Row kFcsFullRows[] = {
    {kAnyCode, When::Always, Op::Update, F::FcsExpertMainFrm},
    // Below 33: the hardware administration window and the stand windows, as above.
    {kBelow33, When::Always, Op::Update, F::HardwareAdminForm, Gate::WhenOpenAndVisible},
    {kBelow33, When::Always, Op::Update, F::BrevantoFrm, kOpen},
    {kBelow33, When::Always, Op::Update, F::TallorinFrm, kOpen},
    {kBelow33, When::Always, Op::Update, F::QuinteloFrm, kOpen},
};

constexpr const char* kUpdateError = "Error on Update event";
constexpr std::int32_t kOnTheFlyMode = 2;
constexpr std::int32_t kShowStageDialog = -1;

// One event can match several kinds of row: code 16 takes both the rows for 16 and those for
// kBelow33, whereas 33 takes only its own. The comparison with 33 has no lower bound, so negative
// event codes count as below 33 too.
bool Matches(std::int32_t rowCode, std::int32_t code) {
    if (rowCode == kAnyCode)
        return true;
    if (rowCode == kBelow33)
        return code < 33;
    return rowCode == code;
}

// The value as a 16-bit integer; one that does not convert is a run-time error.
std::int16_t AsInt16(const platform::Variant& value) {
    const auto converted = value.toI2();
    // The exception ends the run of the whole table, not just one row. For code 15 a value that
    // does not convert leaves noodleMode as it was and also skips the DisplayNoodle row that
    // follows.
    if (!converted.ok())
        throw platform::DispatchException(platform::DISP_E_TYPEMISMATCH,
                                          "the event's value is not a 16-bit integer");
    return *converted;
}

} // namespace

// One event through one table. Each condition is decided once, when a row first asks, so that a
// row that changes what it depends on (the pending line selection) does not stop the rows after it.
class Events::Dispatch {
public:
    // Only references are kept. An event written in place lives until the end of the full
    // expression, so the object must be created and run in one statement, as the callers do.
    Dispatch(Events& events, const FullEvent& event) : m_events(events), m_event(event) {}

    // The tests go from cheap to costly: a row with another code asks nothing, so the scan control
    // is questioned only for codes whose rows need it, and the gate is looked at only once the
    // condition holds.
    void Run(std::span<const Row> rows) {
        for (const Row& row : rows)
            if (Matches(row.code, m_event.code) && Holds(row.when) && Asked(row))
                Do(row);
    }

private:
    // For code 2 with a line selection pending, the first row stores true here and then clears the
    // flag in the state. The next two rows read the stored true and still run; a fresh look at the
    // state would skip them.
    bool Holds(When when) {
        std::optional<bool>& decided = m_decided[static_cast<std::size_t>(when)];
        if (!decided)
            decided = Decide(when);
        return *decided;
    }

    // Each condition has a slot of its own, so Scanning and NotScanning do not share an answer: an
    // event with code 5 asks the scan control once for each of them.
    bool Decide(When when) const {
        const ShellState& state = m_events.m_state;
        switch (when) {
        case When::Always:
            return true;
        case When::Scanning:
            return IsScanning();
        case When::NotScanning:
            return !IsScanning();
        case When::LineSelectPending:
            return state.scan.lineSelectPending;
        case When::Property1:
            return m_event.propertyCode == 1;
        case When::Property3:
            return m_event.propertyCode == 3;
        case When::SliderObject:
            return IsSliderObject(m_event.objectName);
        case When::Dsp1Object:
            return m_event.objectName == "Dsp1";
        case When::BitsPerSampleObject:
            return m_event.objectName == "BitsPerSample";
        }
        return false;
    }

    // A server call, made at most once per condition and event. If it throws, the remaining rows
    // of the event are lost.
    bool IsScanning() const {
        return Call<kyr7vba::IMavikScancontrol::IsScanning>(
            m_events.m_state.proxy(HardwareProxy::Scancontrol));
    }

    // Unlike the conditions, the gate is evaluated afresh for every row, so a form that an earlier
    // row has loaded or unloaded is judged by its present flag.
    bool Asked(const Row& row) const {
        switch (row.gate) {
        case Gate::Always:
            return true;
        case Gate::WhenOpen:
            return IsFormOpen(m_events.m_state.open, row.form);
        // The flag is tested first, so IsVisible is asked only about a form that is loaded.
        case Gate::WhenOpenAndVisible:
            return IsFormOpen(m_events.m_state.open, row.form) &&
                   m_events.m_forms.IsVisible(row.form);
        }
        return false;
    }

    // Carries out one row whose tests have passed. State changes go straight into the shared state
    // and window work goes to IEventForms; whatever is thrown here passes through Run, so the rows
    // after it do not run.
    void Do(const Row& row) {
        ShellState& state = m_events.m_state;
        IEventForms& forms = m_events.m_forms;
        switch (row.op) {
        case Op::Trace:
            m_events.m_tools.TraceText(row.text);
            return;
        case Op::Beep:
            m_events.m_tools.BeepIfEnabled();
            return;
        case Op::ErrorBox:
            m_events.m_tools.ShowErrorMessage(row.text, "");
            return;
        case Op::ClearLineSelectPending:
            state.scan.lineSelectPending = false;
            return;
        case Op::PanZoomIfPending:
            // The request is dropped even when the scan window is closed, so it does not come back
            // when that window opens later. Both the system event 2 and the full event 8 for
            // "Dsp1" can use it up, and the second of them then finds nothing pending.
            if (state.scan.panZoomPending && state.open.scanControl)
                forms.CalculatePanZoomDisplay();
            state.scan.panZoomPending = false;
            return;
        case Op::SetOnTheFlyMode:
            // Compares names rather than numbers: the recording's mode against the name that the
            // tools object makes for kOnTheFlyMode. Both sides are server calls, and if either
            // throws the flag keeps its old value.
            state.scan.onTheFlyMode =
                Call<kyr7vba::IOstraRecording::SpecialScanMode>(state.recording) ==
                Call<kyr7vba::IKyr7Tools::MakeSpecialScanModeName>(state.kyr7Tools, kOnTheFlyMode);
            return;
        case Op::SetNoodleMode:
            // Every non-zero value switches the mode on, -1 as well as 1.
            state.scan.noodleMode = AsInt16(m_event.value) != 0;
            return;
        case Op::SetBitsPerSample:
            state.scan.bitsPerSample = AsInt16(m_event.value);
            return;
        case Op::DisplayAllData:
            forms.DisplayAllData(row.form);
            return;
        case Op::Update:
            forms.Update(row.form, m_event);
            return;
        case Op::UpdatePinholeDiameter:
            // Hands the form a made-up event with code 33 in place of the real one, so its Update
            // entry sees the same shape as a full system event. It goes to this row's form
            // directly; the rows for code 33 in kFullRows are not run.
            forms.Update(row.form, {33, "PinholeDiameter", 0, platform::Variant(std::int16_t{0})});
            return;
        case Op::DisplayBleachButton:
            forms.DisplayBleachButton(row.form);
            return;
        case Op::CalculateNewLineScan:
            forms.CalculateNewLineScan();
            return;
        case Op::CalculateNewCutLine:
            forms.CalculateNewCutLine();
            return;
        case Op::CalculateNewZRange:
            forms.CalculateNewZRange();
            return;
        case Op::CropSelect:
            forms.CropSelect();
            return;
        case Op::DisplayRoiState:
            forms.DisplayRoiState(AsInt16(m_event.value));
            return;
        case Op::DisplayTimeMode:
            forms.DisplayTimeMode();
            return;
        case Op::DisplayNoodle:
            forms.DisplayNoodle();
            return;
        case Op::DisplayStatus:
            // The state is asked of the server at this moment; the event's own value is not used.
            forms.DisplayStatus(Call<IKyr7::IsStatusDialogVisible>(state.kyr7));
            return;
        case Op::FillMacroFrame:
            forms.FillMacroFrame();
            return;
        case Op::FillMruDatabaseMenu:
            forms.FillMruDatabaseMenu();
            return;
        case Op::ShowStandForm:
            forms.ShowStandForm();
            return;
        case Op::ShowHardwareAdminForm:
            forms.ShowHardwareAdminForm();
            return;
        case Op::ShowFormNormal:
            forms.ShowFormNormal(row.form);
            return;
        case Op::ShowStageControlDialog:
            (void)Call<IKyr7::ShowStageControlDialog>(state.kyr7, kShowStageDialog);
            return;
        case Op::UpdatePositionsFromEvent:
            forms.UpdatePositionsFromEvent(m_event);
            return;
        case Op::OnStopScanEvent:
            forms.OnStopScanEvent();
            return;
        }
    }

    Events& m_events;
    const FullEvent& m_event;
    // An empty entry means not asked yet, which is different from a stored false. Each event gets
    // a new Dispatch, so no answer carries over to the next event.
    std::array<std::optional<bool>, kWhenCount> m_decided;
};

// Every dispatcher runs its work through here. The count is raised even when the event is then
// dropped, and exceptions from the body end in the handler, so that a failed event still gets to
// the matching decrement and the server's call does not see the error.
template <class Body>
void Events::Frame(const Body& body) {
    // Counted, not flagged: an inner dispatch (in a modal box) must not clear what the outer one
    // still needs.
    ++m_state.inSystemEvent;
    // Until this flag is set, events are discarded, not queued for later.
    if (m_state.eventsReady) {
        try {
            body();
        } catch (...) {
            // Whatever a form's handler raised, only this event is lost.
            m_tools.TraceText(kUpdateError);
        }
    }
    // If a modal box opened by one event lets another in, the count goes from 1 to 2 and back to
    // 1, so the outer event still reads as running.
    --m_state.inSystemEvent;
}

// Called ahead of Frame, so an event is traced even when it is then dropped or no mode takes it.
// The value is not part of the text.
void Events::TraceEvent(const char* kind, const FullEvent& event) {
    // Asked first so that no text is built for each event while tracing is off.
    if (!m_tools.Tracing())
        return;
    std::string text = std::string(kind) + " " + std::to_string(event.code);
    // A plain system event has neither field and shows just its code, as in "System event 5"; a
    // full one reads, for instance, "Full system event 7 Dsp1 3". A full event with an empty name
    // and property 0 also shows the code alone.
    if (!event.objectName.empty() || event.propertyCode != 0)
        text += " " + event.objectName + " " + std::to_string(event.propertyCode);
    m_tools.TraceText(text);
}

// Expert mode takes precedence: the guided hook gets the event only when expert mode is off, and
// with both off it is merely traced. The modes are read inside the frame, so they are not looked
// at while events are not ready.
void Events::OnSystemEvent(std::int32_t code, const platform::Variant& value) {
    TraceEvent("System event", {code, {}, 0, {}});
    Frame([&] {
        if (m_state.expertMode)
            Dispatch(*this, {code, {}, 0, value}).Run(kSystemRows);
        else if (m_state.guidedMode)
            m_forms.GuidedSystemEvent(code, value);
    });
}

// Follows the same choice of mode as the plain system event, but passes the caller's event on by
// reference instead of building one, so it must stay unchanged until the table has run.
void Events::OnFullSystemEvent(const FullEvent& event) {
    TraceEvent("Full system event", event);
    Frame([&] {
        if (m_state.expertMode)
            Dispatch(*this, event).Run(kFullRows);
        else if (m_state.guidedMode)
            m_forms.GuidedFullSystemEvent(event);
    });
}

// No mode is consulted, so the three rows apply in expert and guided mode alike. Codes outside the
// table do nothing.
void Events::OnFcsSystemEvent(std::int32_t code, const platform::Variant& value) {
    Frame([&] { Dispatch(*this, {code, {}, 0, value}).Run(kFcsSystemRows); });
}

// Frame applies here as well: until events are ready not even the row for every code runs.
void Events::OnFcsFullSystemEvent(const FullEvent& event) {
    Frame([&] { Dispatch(*this, event).Run(kFcsFullRows); });
}

// The two questions are independent, not alternatives: a system that answers yes to both has its
// event run through the KYR tables first and the FCS tables second.
void SystemEventEntry::OnSystemEvent(std::int32_t code, const platform::Variant& value) {
    try {
        // Asked for every event: the system may change with the next login.
        if (Call<IKyr7Info::IsKYR>(m_state.kyr7Info))
            m_events.OnSystemEvent(code, value);
        // Still reached when a row of the KYR table has failed, because Frame keeps that
        // exception. If the IsKYR question itself throws, however, this one is never asked.
        if (Call<IKyr7Info::IsFCS>(m_state.kyr7Info))
            m_events.OnFcsSystemEvent(code, value);
    } catch (const platform::DispatchException&) {
        // Without the system information the event has nobody to go to.
    }
}

void SystemEventEntry::OnFullSystemEvent(std::int32_t code, const std::string& objectName,
                                         std::int32_t propertyCode,
                                         const platform::Variant& value) {
    // The four fields are gathered once, and both dispatchers read this one object, which outlives
    // them; the references that Dispatch keeps stay valid throughout.
    const FullEvent event{code, objectName, propertyCode, value};
    try {
        if (Call<IKyr7Info::IsKYR>(m_state.kyr7Info))
            m_events.OnFullSystemEvent(event);
        if (Call<IKyr7Info::IsFCS>(m_state.kyr7Info))
            m_events.OnFcsFullSystemEvent(event);
    } catch (const platform::DispatchException&) {
        // As above.
    }
}

} // namespace kyr710
