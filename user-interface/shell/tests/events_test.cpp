// Tests of the system-event dispatch against recording forms: which form hears what for each
// code, with the forms open or closed and the scan running or not; the modes; both instruments
// of a combined system; the dispatch count and a failing handler.
#include <user-interface/shell/events.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using test_support::FakeKyr7;
using test_support::RecordingUi;
using Log = std::vector<std::string>;

std::string NameOf(EventForm form) {
    return FormName(form);
}

// Gives "(2,Obj,1,7)" for code 2, object "Obj", property 1 and value 7. With() counts on the outer
// brackets, which it cuts off again.
std::string Fields(const FullEvent& event) {
    return "(" + std::to_string(event.code) + "," + event.objectName + "," +
           std::to_string(event.propertyCode) + "," + event.value.toString().valueOr("?") + ")";
}

// Logs every call, and the error boxes in the same log, so that their order shows.
class RecordingForms : public IEventForms {
public:
    explicit RecordingForms(Log& log) : m_log(log) {}
    bool visible = true;
    // Runs inside every Update, after the call is logged. Tests use it to read the state a window
    // would see, to throw, or to start another event from within a handler.
    std::function<void()> duringUpdate;

    bool IsVisible(EventForm) override { return visible; }
    void DisplayAllData(EventForm form) override { Add(NameOf(form) + ".DisplayAllData"); }
    void Update(EventForm form, const FullEvent& event) override {
        // Logged before the hook, so the window at which a throwing hook ends the dispatch still
        // shows in the log.
        Add(NameOf(form) + ".Update" + Fields(event));
        if (duringUpdate)
            duringUpdate();
    }
    void DisplayBleachButton(EventForm form) override {
        Add(NameOf(form) + ".DisplayBleachButton");
    }
    void CalculatePanZoomDisplay() override { Add("ScanControl.CalculatePanZoomDisplay"); }
    void CalculateNewLineScan() override { Add("ScanControl.CalculateNewLineScan"); }
    void CalculateNewCutLine() override { Add("ScanControl.CalculateNewCutLine"); }
    void CalculateNewZRange() override { Add("ScanControl.CalculateNewZRange"); }
    void CropSelect() override { Add("ScanControl.CropSelect"); }
    void DisplayRoiState(std::int16_t state) override {
        Add("ScanControl.DisplayRoiState(" + std::to_string(state) + ")");
    }
    void DisplayTimeMode() override { Add("ScanControl.DisplayTimeMode"); }
    void DisplayNoodle() override { Add("ScanControl.DisplayNoodle"); }
    void DisplayStatus(bool show) override {
        Add(std::string("ExpertMainFrm.DisplayStatus(") + (show ? "1" : "0") + ")");
    }
    void FillMacroFrame() override { Add("ExpertMainFrm.FillMacroFrame"); }
    void FillMruDatabaseMenu() override { Add("FillMruDatabaseMenu"); }
    void ShowStandForm() override { Add("ShowStandForm"); }
    void ShowHardwareAdminForm() override { Add("ShowHardwareAdminForm"); }
    void ShowFormNormal(EventForm form) override { Add("ShowFormNormal(" + NameOf(form) + ")"); }
    void UpdatePositionsFromEvent(const FullEvent& event) override {
        Add("UpdatePositionsFromEvent" + Fields(event));
    }
    void OnStopScanEvent() override { Add("OnStopScanEvent"); }
    void GuidedSystemEvent(std::int32_t code, const platform::Variant& value) override {
        Add("Guided(" + std::to_string(code) + "," + value.toString().valueOr("?") + ")");
    }
    void GuidedFullSystemEvent(const FullEvent& event) override {
        Add("GuidedFull" + Fields(event));
    }
    void ShowFormModal(EventForm form) override { Add("ShowFormModal(" + NameOf(form) + ")"); }
    void CloseChildForm(EventForm form) override { Add("CloseChildForm(" + NameOf(form) + ")"); }
    void DisplayCycleDelay() override { Add("TimeControlFrm.DisplayCycleDelay"); }

private:
    void Add(std::string call) { m_log.push_back(std::move(call)); }
    Log& m_log;
};

// Only error boxes go into the shared log. The rest stays with RecordingUi, which is why the beep
// is looked up in ui.shown and not in the log.
class BoxesInLog : public RecordingUi {
public:
    explicit BoxesInLog(Log& log) : m_log(log) {}
    void ErrorBox(const std::string& l1, const std::string& l2) override {
        m_log.push_back("error: " + l1 + "|" + l2);
    }

private:
    Log& m_log;
};

// Starts from a default FormOpenFlags, so a flag left out of the list keeps its default; a window
// with a new flag has to be added here for the "open" cases to reach it.
void OpenEveryForm(FormOpenFlags& open) {
    open = FormOpenFlags{};
    for (bool* flag :
         {&open.scanControl, &open.beamPathControl, &open.timeControlFrm, &open.timeControlEasyFrm,
          &open.bleachControlFrm, &open.zIntervalDisplay, &open.hardwareAdminForm,
          &open.pinholeCollimatorForm, &open.brevantoFrm, &open.tallorinFrm, &open.quinteloFrm,
          &open.objectiveControlForm, &open.favouriteObjectives, &open.newObjective})
        *flag = true;
}

class EventsTest : public testing::Test {
protected:
    EventsTest() {
        // The state is filled by hand from the fake server, with no ConnectInterfaceServer, so a
        // failure in these tests points to the dispatch and not to the connection.
        state.kyr7 = server.root;
        state.kyr7Info = server.info;
        state.kyr7Tools = server.tools;
        state.recording = server.recording;
        state.proxy(HardwareProxy::Scancontrol) =
            server.proxies.at(kyr7vba::IKyr7Hardware::MavikScancontrol.id);
        // Both this flag and a mode are needed before the scanning dispatcher passes an event on;
        // tests switch them off one at a time.
        state.eventsReady = true;
        state.expertMode = true;
        state.beepEnabled = true;
        Scanning(false);
        server.root->values[kyr7vba::IKyr7::ShowStageControlDialog.id] = platform::Variant(true);
        // The recording's mode and the name made by the tools are equal, which is the setup under
        // which code 5 turns onTheFlyMode on when no scan runs.
        server.recording->values[kyr7vba::IOstraRecording::SpecialScanMode.id] =
            platform::Variant("OnTheFly");
        server.tools->values[kyr7vba::IKyr7Tools::MakeSpecialScanModeName.id] =
            platform::Variant("OnTheFly");
    }
    void Scanning(bool scanning) {
        server.Proxy(kyr7vba::IKyr7Hardware::MavikScancontrol)
            .values[kyr7vba::IMavikScancontrol::IsScanning.id] = platform::Variant(scanning);
    }
    // What one event made the forms do; the log is emptied first.
    Log System(std::int32_t code, const platform::Variant& value = platform::Variant(1)) {
        log.clear();
        events.OnSystemEvent(code, value);
        return log;
    }
    Log Full(std::int32_t code, const std::string& name = "Obj", std::int32_t property = 1,
             const platform::Variant& value = platform::Variant(std::int32_t{7})) {
        log.clear();
        events.OnFullSystemEvent({code, name, property, value});
        return log;
    }

    FakeKyr7 server;
    ShellState state;
    // Must stand before ui and forms: members are built in the order of declaration, and both take
    // a reference to the log. For the same reason events comes last, after the state, tools and
    // forms it is given.
    Log log;
    BoxesInLog ui{log};
    Tools tools{state, ui};
    RecordingForms forms{log};
    Events events{state, tools, forms};
};

// The five windows that show the recording's data.
const Log kAllData = {"ScanControl.DisplayAllData", "BeamPathControl.DisplayAllData",
                      "TimeControlFrm.DisplayAllData", "TimeControlEasyFrm.DisplayAllData",
                      "BleachControlFrm.DisplayAllData"};

TEST_F(EventsTest, SystemEventsInExpertModeReachTheirFormsByOpenFlagAndScanState) {
    struct Case {
        std::int32_t code;
        bool open;
        bool scanning;
        Log calls;
    };
    // Codes 5 and 1002 tell the same five windows, but 5 holds back during a scan while 1002 does
    // not. Code 10 updates ScanControl in both cases and adds BeamPathControl only when open. Code
    // 1001 is turned into a full event of code 33 for PinholeDiameter with property 0 and value 0;
    // the value 1 that was sent does not appear.
    const Case cases[] = {
        {2, true, false, {}}, // no line selection pending
        {5, true, true, {}},  // only a beep during a scan
        {5, true, false, kAllData},
        {5, false, false, {}},
        {6, false, false, {"ScanControl.CalculateNewCutLine"}},
        {6, true, true, {}},
        {7, false, false, {"ScanControl.CalculateNewZRange"}},
        {7, true, true, {}},
        {8, false, true, {"ScanControl.CalculateNewLineScan"}},
        {9, false, false, {"FillMruDatabaseMenu"}},
        {10,
         true,
         false,
         {"ScanControl.CropSelect", "ScanControl.DisplayAllData",
          "BeamPathControl.DisplayAllData"}},
        {10, false, false, {"ScanControl.CropSelect", "ScanControl.DisplayAllData"}},
        {11, false, false, {"ExpertMainFrm.DisplayStatus(1)"}},
        {12, false, false, {"ScanControl.DisplayRoiState(1)", "ScanControl.DisplayTimeMode"}},
        {13,
         true,
         false,
         {"BleachControlFrm.DisplayBleachButton", "TimeControlFrm.DisplayBleachButton"}},
        {13, false, false, {}},
        {14, false, false, {"ScanControl.DisplayTimeMode"}},
        {15, true, false, {"ScanControl.DisplayNoodle"}},
        {15, false, false, {}},
        {1000, true, false, {}},
        {1001,
         true,
         false,
         {"ScanControl.Update(33,PinholeDiameter,0,0)",
          "ZIntervalDisplay.Update(33,PinholeDiameter,0,0)"}},
        {1001, false, false, {}},
        {1002, true, true, kAllData},
        {1002, false, false, {}},
        {1003, false, false, {"ExpertMainFrm.FillMacroFrame"}},
        {1004, true, false, {"BeamPathControl.DisplayAllData"}},
        {1005, true, false, {"BeamPathControl.DisplayAllData"}},
        {1005, false, false, {}},
        {1011, false, false, {"ShowStandForm"}},
        {1012, false, false, {"ShowHardwareAdminForm"}},
        {1013, false, false, {"ShowFormNormal(BeamPathControl)"}},
        {1014, false, false, {"ShowFormNormal(ScanControl)"}},
        {1015, false, false, {"ShowFormNormal(TimeControlFrm)"}},
        {1016, false, false, {}}, // the root's stage dialog, below
        {1017, false, false, {"ShowFormNormal(BleachControlFrm)"}},
        {1, true, false, {}},
        {1010, true, false, {}},
    };
    server.root->values[kyr7vba::IKyr7::IsStatusDialogVisible.id] = platform::Variant(true);
    for (const Case& c : cases) {
        if (c.open)
            OpenEveryForm(state.open);
        else
            state.open = FormOpenFlags{};
        Scanning(c.scanning);
        EXPECT_EQ(System(c.code), c.calls) << "code " << c.code << (c.open ? " open" : " closed")
                                           << (c.scanning ? " scanning" : "");
        EXPECT_EQ(state.inSystemEvent, 0);
    }
    // Taken after the loop: the fake keeps its calls from all cases, so one call in total shows
    // that no other code opens the stage dialog.
    const auto stage = server.CallsTo(*server.root, kyr7vba::IKyr7::ShowStageControlDialog.id);
    ASSERT_EQ(stage.size(), 1U) << "code 1016 only";
    EXPECT_EQ(stage[0].args.at(0).toI4().valueOr(0), -1);
}

TEST_F(EventsTest, SystemEventsChangeTheScanStateTheyOwn) {
    OpenEveryForm(state.open);
    // A pending line selection: pan and zoom first, then the new line, each once.
    state.scan.lineSelectPending = true;
    state.scan.panZoomPending = true;
    EXPECT_EQ(System(2),
              (Log{"ScanControl.CalculatePanZoomDisplay", "ScanControl.CalculateNewLineScan"}));
    EXPECT_FALSE(state.scan.lineSelectPending || state.scan.panZoomPending);
    EXPECT_TRUE(System(2).empty());

    // The active recording's mode, read only when no scan runs; a beep during a scan.
    EXPECT_FALSE(state.scan.onTheFlyMode);
    // With a scan running, code 5 only beeps and leaves the mode unread, so the flag stays false
    // although the recording already says "OnTheFly". Once the scan has stopped, the next code 5
    // takes it over.
    Scanning(true);
    (void)System(5);
    EXPECT_FALSE(state.scan.onTheFlyMode);
    EXPECT_EQ(ui.shown, (Log{"beep"}));
    Scanning(false);
    (void)System(5);
    EXPECT_TRUE(state.scan.onTheFlyMode);

    (void)System(15, platform::Variant(std::int16_t{0}));
    // The value works as a flag and its integer width does not matter: a 16-bit 0 turns the mode
    // off, a 32-bit 3 turns it on.
    EXPECT_FALSE(state.scan.noodleMode);
    (void)System(15, platform::Variant(std::int32_t{3}));
    EXPECT_TRUE(state.scan.noodleMode);

    const ScanState before = state.scan;
    EXPECT_TRUE(System(1000).empty());
    EXPECT_EQ(state.scan.noodleMode, before.noodleMode);
    EXPECT_EQ(state.scan.onTheFlyMode, before.onTheFlyMode);
}

// The windows that hear a full event before the code's own ones, in this order, when their flags
// are open. "%" stands for the event's fields and is filled in by With().
const Log kFirstBlock = {"HardwareAdminForm.Update(%)",     "BrevantoFrm.Update(%)",
                         "TallorinFrm.Update(%)",           "QuinteloFrm.Update(%)",
                         "PinholeCollimatorForm.Update(%)", "ObjectiveControlForm.Update(%)",
                         "FavouriteObjectives.Update(%)",   "NewObjective.Update(%)"};

// `calls` with "%" replaced by the event's fields.
Log With(const Log& calls, const std::string& fields) {
    Log out;
    for (std::string call : calls) {
        // Entries without "%", such as "OnStopScanEvent", pass through as they are. Otherwise the
        // outer brackets of `fields` are cut off because the entry has its own:
        // "ScanControl.Update(%)" with "(2,Obj,1,7)" becomes "ScanControl.Update(2,Obj,1,7)".
        if (const auto at = call.find('%'); at != std::string::npos)
            call.replace(at, 1, fields.substr(1, fields.size() - 2));
        out.push_back(call);
    }
    return out;
}

Log Join(Log a, const Log& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EventsTest, FullEventsReachTheFirstBlockThenTheirCodesForms) {
    struct Case {
        std::int32_t code;
        const char* name;
        std::int32_t property;
        bool open;
        Log calls; // after the first block when open
    };
    // Some codes also look at the object or the property. Code 2 reaches ZIntervalDisplay for
    // property 1 but not for 2; code 4 reaches the main window for three sliders but not for the
    // reflector shutter; code 7 reaches its windows with property 3 and not with 2; code 8 reacts
    // to Dsp1 and ignores Dsp2. Codes 16 and 17 appear with closed forms only: the table puts the
    // first block ahead of the case's calls, which could not express a box that comes before it.
    const Case cases[] = {
        {1, "Obj", 1, true, {}},
        {2, "Obj", 1, true, {"ScanControl.Update(%)", "ZIntervalDisplay.Update(%)"}},
        {2, "Obj", 2, true, {"ScanControl.Update(%)"}},
        {2, "Obj", 1, false, {"ScanControl.Update(%)"}},
        {4, "Tubus Slider", 1, true, {"ExpertMainFrm.Update(%)"}},
        {4, "Vis Slider", 1, false, {"ExpertMainFrm.Update(%)"}},
        {4, "Side Port Slider", 1, false, {"ExpertMainFrm.Update(%)"}},
        {4, "Reflector Shutter", 1, true, {}},
        {5, "Focus", 1, true, {"UpdatePositionsFromEvent(%)", "ScanControl.Update(%)"}},
        {5, "Focus", 1, false, {"UpdatePositionsFromEvent(%)"}},
        {6, "Stage", 1, true, {"UpdatePositionsFromEvent(%)"}},
        {7,
         "Laser",
         3,
         true,
         {"ScanControl.Update(%)", "BeamPathControl.Update(%)", "BleachControlFrm.Update(%)",
          "ZIntervalDisplay.Update(%)"}},
        {7, "Laser", 2, true, {}},
        {8,
         "Dsp1",
         1,
         true,
         {"OnStopScanEvent", "TimeControlFrm.Update(%)", "TimeControlEasyFrm.Update(%)",
          "ScanControl.Update(%)"}},
        {8, "Dsp1", 1, false, {"OnStopScanEvent"}},
        {8, "Dsp2", 1, true, {}},
        {10, "Obj", 1, true, {"ScanControl.Update(%)"}},
        {12, "Obj", 1, true, {"TimeControlFrm.Update(%)", "TimeControlEasyFrm.Update(%)"}},
        {13, "Obj", 1, true, {"TimeControlFrm.Update(%)", "TimeControlEasyFrm.Update(%)"}},
        {15, "Obj", 1, true, {"ScanControl.Update(%)"}},
        {16, "Obj", 1, false, {"error: DDS: Contrast to low!|"}},
        {17, "Obj", 1, false, {"error: DDS: Best match out of range!|"}},
        {33,
         "Obj",
         1,
         false,
         {"BeamPathControl.Update(%)", "ScanControl.Update(%)", "BleachControlFrm.Update(%)"}},
        {33,
         "Obj",
         1,
         true,
         {"BeamPathControl.Update(%)", "ScanControl.Update(%)", "BleachControlFrm.Update(%)",
          "TimeControlFrm.Update(%)", "TimeControlEasyFrm.Update(%)",
          "ZIntervalDisplay.Update(%)"}},
        {14, "Obj", 1, true, {}},
        {20, "Obj", 1, true, {}},
    };
    for (const Case& c : cases) {
        if (c.open)
            OpenEveryForm(state.open);
        else
            state.open = FormOpenFlags{};
        const platform::Variant value(std::int32_t{7});
        const std::string fields = Fields({c.code, c.name, c.property, value});
        Log expected = With(c.calls, fields);
        // Code 33 goes straight to its own windows, so an open case expects no first block there:
        // code 2 when open gives 8 + 2 calls, code 33 gives 6.
        if (c.open && c.code < 33)
            expected = Join(With(kFirstBlock, fields), expected);
        EXPECT_EQ(Full(c.code, c.name, c.property, value), expected)
            << "code " << c.code << " " << c.name << (c.open ? " open" : " closed");
    }
}

TEST_F(EventsTest, FullEventsBoxesAndStateComeBeforeAnyFormHearsOfThem) {
    OpenEveryForm(state.open);
    const Log contrast = Full(16);
    ASSERT_FALSE(contrast.empty());
    EXPECT_EQ(contrast.front(), "error: DDS: Contrast to low!|");
    EXPECT_EQ(contrast.back(), "ScanControl.Update(16,Obj,1,7)");

    std::int16_t heard = 0;
    // Reads the state from within a window's Update, since a check after the dispatch could not
    // tell whether the new depth was there in time.
    forms.duringUpdate = [&] { heard = state.scan.bitsPerSample; };
    (void)Full(33, "BitsPerSample", 0, platform::Variant(std::int32_t{12}));
    EXPECT_EQ(state.scan.bitsPerSample, 12);
    EXPECT_EQ(heard, 12) << "set before the first window hears of it";
    (void)Full(33, "Gain", 0, platform::Variant(std::int32_t{16}));
    EXPECT_EQ(state.scan.bitsPerSample, 12) << "another object's value is no bit depth";

    // The stop of the scan's DSP ends a pending pan and zoom first.
    state.scan.panZoomPending = true;
    // Index 8 is the first call after the eight of kFirstBlock, so this checks that the pan and
    // zoom comes ahead of OnStopScanEvent.
    EXPECT_EQ(Full(8, "Dsp1").at(8), "ScanControl.CalculatePanZoomDisplay");
    EXPECT_FALSE(state.scan.panZoomPending);

    // The hardware administration window hears only when shown.
    forms.visible = false;
    const Log hidden = Full(1);
    // With the window shown, HardwareAdminForm would be the first entry. Its open flag is still
    // set, so only the visibility keeps it out.
    EXPECT_EQ(hidden.front(), "BrevantoFrm.Update(1,Obj,1,7)");
}

TEST_F(EventsTest, GuidedModeForwardsAndNoModeDropsEveryEvent) {
    OpenEveryForm(state.open);
    state.expertMode = false;
    state.guidedMode = true;
    // In guided mode the event goes on as one call with its code and value unchanged; none of the
    // five windows that code 5 reaches in expert mode is told directly.
    EXPECT_EQ(System(5), (Log{"Guided(5,1)"}));
    EXPECT_EQ(Full(4, "Tubus Slider"), (Log{"GuidedFull(4,Tubus Slider,1,7)"}));
    EXPECT_EQ(state.inSystemEvent, 0);

    state.guidedMode = false;
    EXPECT_TRUE(System(5).empty());
    EXPECT_TRUE(Full(16).empty()) << "no error box either";
    EXPECT_EQ(state.inSystemEvent, 0);

    // Expert mode alone is not enough. Codes 8 and 2 reach ScanControl even with closed forms, so
    // their silence shows that eventsReady stops them.
    state.expertMode = true;
    state.eventsReady = false;
    EXPECT_TRUE(System(8).empty());
    EXPECT_TRUE(Full(2).empty());
    EXPECT_EQ(state.inSystemEvent, 0);
}

TEST_F(EventsTest, CorrelationDispatchersAnswerInAnyMode) {
    state.expertMode = false;
    OpenEveryForm(state.open);
    log.clear();
    // Codes 1002 and 1014 are silent here although the scanning dispatcher acts on them; 1016
    // leaves no entry in the log because it calls the root instead of a form.
    for (const std::int32_t code : {1002, 1011, 1012, 1014, 1016})
        events.OnFcsSystemEvent(code, platform::Variant(1));
    EXPECT_EQ(log, (Log{"ShowStandForm", "ShowHardwareAdminForm"}));
    EXPECT_EQ(server.CallsTo(*server.root, kyr7vba::IKyr7::ShowStageControlDialog.id).size(), 1U);

    log.clear();
    // Code 40 stops at the main window, code 5 goes on to the four hardware windows. The main
    // window comes first here, and the objective and pinhole windows are not told though open.
    events.OnFcsFullSystemEvent({40, "Obj", 1, platform::Variant(2)});
    events.OnFcsFullSystemEvent({5, "Obj", 1, platform::Variant(2)});
    EXPECT_EQ(log, (Log{"FcsExpertMainFrm.Update(40,Obj,1,2)", "FcsExpertMainFrm.Update(5,Obj,1,2)",
                        "HardwareAdminForm.Update(5,Obj,1,2)", "BrevantoFrm.Update(5,Obj,1,2)",
                        "TallorinFrm.Update(5,Obj,1,2)", "QuinteloFrm.Update(5,Obj,1,2)"}));
}

TEST_F(EventsTest, CombinedSystemRunsBothDispatchersScanningMicroscopeFirst) {
    SystemEventEntry entry(state, events);
    // This one flag matters to both dispatchers and keeps the log short: the scanning side tells
    // HardwareAdminForm, then the correlation side tells its main window and HardwareAdminForm
    // again.
    state.open.hardwareAdminForm = true;
    server.info->values[kyr7vba::IKyr7Info::IsFCS.id] = platform::Variant(true);
    log.clear();
    entry.OnFullSystemEvent(3, "Pinhole", 1, platform::Variant(4));
    EXPECT_EQ(log, (Log{"HardwareAdminForm.Update(3,Pinhole,1,4)",
                        "FcsExpertMainFrm.Update(3,Pinhole,1,4)",
                        "HardwareAdminForm.Update(3,Pinhole,1,4)"}));
    log.clear();
    entry.OnSystemEvent(1011, platform::Variant(0));
    EXPECT_EQ(log, (Log{"ShowStandForm", "ShowStandForm"}));

    // Asked anew for every event: a scanning-only system now.
    server.info->values[kyr7vba::IKyr7Info::IsFCS.id] = platform::Variant(false);
    log.clear();
    entry.OnSystemEvent(1011, platform::Variant(0));
    EXPECT_EQ(log, (Log{"ShowStandForm"}));
    // One question for each of the three events sent through the entry; an answer kept from the
    // first event would give 1.
    EXPECT_EQ(server.CallsTo(*server.info, kyr7vba::IKyr7Info::IsKYR.id).size(), 3U);
}

TEST_F(EventsTest, AFailingHandlerLosesOnlyItsEvent) {
    OpenEveryForm(state.open);
    forms.duringUpdate = [] { throw std::runtime_error("invented failure in a window"); };
    // Code 2 would make ten calls. The hook throws at the first, HardwareAdminForm, whose entry is
    // already written; the exception does not leave the dispatch, and the count still returns to
    // 0.
    const Log failed = Full(2);
    EXPECT_EQ(failed.size(), 1U) << "the dispatch ends at the failing window";
    EXPECT_EQ(state.inSystemEvent, 0);
    forms.duringUpdate = {};
    EXPECT_EQ(Full(2).size(), kFirstBlock.size() + 2);

    // A value that is no 16-bit number is a run-time error of its event alone.
    EXPECT_TRUE(System(12, platform::Variant("not a number")).empty());
    EXPECT_EQ(state.inSystemEvent, 0);
    // Has to come last, as the property goes on raising for the rest of the test. Code 6 needs the
    // scan state before it acts, so the cut line is not calculated.
    server.Proxy(kyr7vba::IKyr7Hardware::MavikScancontrol)
        .raising.insert(kyr7vba::IMavikScancontrol::IsScanning.id);
    EXPECT_TRUE(System(6).empty()) << "the scan state cannot be read";
    EXPECT_EQ(state.inSystemEvent, 0);
}

TEST_F(EventsTest, ADispatchInsideAnotherKeepsTheCountUntilTheOuterEnds) {
    // A single open form keeps it to one Update per event of code 10, as the windows of the first
    // block are closed; the depths can then be counted exactly.
    state.open.scanControl = true;
    std::vector<int> depths;
    forms.duringUpdate = [&] {
        depths.push_back(state.inSystemEvent);
        if (depths.size() == 1) {
            // A modal box of the handler lets the next event run.
            events.OnSystemEvent(8, platform::Variant(0));
            // Read again after the inner event: that one must take back only its own count, not
            // set the counter to 0 while the outer event still runs.
            depths.push_back(state.inSystemEvent);
        }
    };
    (void)Full(10);
    // Two entries and not three, because system event 8 makes no Update call and so its own depth
    // goes unseen here.
    EXPECT_EQ(depths, (std::vector<int>{1, 1}));
    EXPECT_EQ(state.inSystemEvent, 0);

    // The inner event itself runs at depth 2, and the outer one still counts after it.
    depths.clear();
    forms.duringUpdate = [&] {
        depths.push_back(state.inSystemEvent);
        // Only the first Update starts another event; without this check each nested event would
        // start one more without end.
        if (depths.size() == 1) {
            events.OnFullSystemEvent({10, "Obj", 1, platform::Variant(1)});
            depths.push_back(state.inSystemEvent);
        }
    };
    (void)Full(10);
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(state.inSystemEvent, 0);
}

} // namespace
} // namespace kyr710
