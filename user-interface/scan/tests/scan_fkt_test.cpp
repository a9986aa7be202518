// Tests of the scan start and stop procedures on a fake recording that keeps and logs what is
// written: the temporary parameter sets (also with a failure at every member they call), the
// overview, the working-distance check, the refused start, the scan flags, the duration texts.
#include <user-interface/scan/blende.h>
#include <user-interface/scan/scan_fkt.h>

#include <user-interface/scan/tests/fake_scan_server.h>

#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Tools;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTrack;
using test_support::FakeServerObject;
using test_support::RecordingUi;
using V = platform::Variant;

// Fulfils the interface that ScanFkt's constructor asks for. It counts the first kind of selection
// and ignores the others, so no test here depends on a real change of system state.
class NoSelection final : public ISystemStateSelection {
public:
    void SelectSystemStateKyr() override { ++kyr; }
    void SelectSystemStateFcs() override {}
    void SelectSystemStateVis() override {}
    void SelectSystemStateTv() override {}
    int kyr = 0;
};

class ScanFktTest : public testing::Test {
protected:
    // Prepares what the procedures ask the fake server for: a backup recording to copy into, a
    // stack recording, and an objective. The free working distance of 2.0 is in millimetres and
    // becomes the limit of 2000 µm in the depth test; the objective's name turns up in that test's
    // message.
    ScanFktTest() {
        server.root->values[IKyr7::CreateBackupRecording.id] =
            V(platform::ComPtr<platform::IDispatch>(backup));
        SetRecording();
        auto& revolver = server.Proxy(kyr7vba::IKyr7Hardware::MavikObjectiveRevolver);
        revolver.values[kyr7vba::IMavikObjectiveRevolver::FreeWorkingDistance.id] = V(2.0);
        revolver.values[kyr7vba::IMavikObjectiveRevolver::RevolverPositionName.id] =
            V("Invented 20x/0.5");
    }
    // A stack recording in on-the-fly mode, with one line per frame and a time series.
    void SetRecording() {
        // Sets the values straight in the fake's store, so nothing is logged as a write. The
        // failure test calls this again after each provoked failure to give the next run the same
        // start.
        auto& values = server.recording->values;
        values[IOstraRecording::ScanMode.id] = V("Stack");
        values[IOstraRecording::SpecialScanMode.id] = V("OnTheFly");
        values[IOstraRecording::FramesPerStack.id] = V(std::int32_t{30});
        values[IOstraRecording::FrameSpacing.id] = V(0.5);
        values[IOstraRecording::LinesPerFrame.id] = V(std::int32_t{1});
        values[IOstraRecording::SamplesPerLine.id] = V(std::int32_t{256});
        values[IOstraRecording::TimeSeries.id] = V(true);
        values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{1});
        values[IOstraRecording::StackDepth.id] = V(10.0);
    }
    // The six properties a temporary set may touch, as text.
    std::string Saved() const {
        // Reads the store directly instead of invoking the getters. The log stays unchanged, and a
        // member that is set to fail can still be inspected.
        std::string text;
        for (const platform::MemberInfo* row :
             {&IOstraRecording::ScanMode, &IOstraRecording::SpecialScanMode,
              &IOstraRecording::FramesPerStack, &IOstraRecording::FrameSpacing,
              &IOstraRecording::LinesPerFrame, &IOstraRecording::TimeSeries})
            text += std::string(row->name) + "=" +
                    server.recording->values.at(row->id).toString().valueOr("?") + " ";
        return text;
    }
    // The recording's writes, in order, as "Name=value".
    std::vector<std::string> Writes() const {
        // The log knows members only by id, so each property write is looked up in the recording's
        // rows to get its name back. In a property write the new value is the last argument.
        std::vector<std::string> writes;
        for (const auto& call : server.recording->callsTo())
            if (call.kind == platform::InvokeKind::PropertyPut)
                for (const platform::MemberInfo* row : IOstraRecording::kRows)
                    if (row->id == call.id)
                        writes.push_back(std::string(row->name) + "=" +
                                         call.args.back().toString().valueOr("?"));
        return writes;
    }
    // Counts the start calls in the log, single or continuous, not whether they returned a
    // document. The log has to be cleared between cases, or an earlier start would still count.
    bool Started() const {
        return !server.CallsTo(*server.root, IKyr7::StartScan.id).empty() ||
               !server.CallsTo(*server.root, IKyr7::StartContinuousScan.id).empty();
    }

    // The order of these members matters, because each is built from earlier ones: the server
    // takes the state, the backup takes the server's log, and the procedures take the state,
    // tools, selection and windows. The references to document and track only shorten access to
    // the server's own objects.
    ShellState state;
    test_support::FakeScanServer server{state};
    const platform::ComPtr<FakeServerObject>& document = server.document;
    const platform::ComPtr<FakeServerObject>& track = server.track;
    platform::ComPtr<FakeServerObject> backup =
        platform::makeCom<FakeServerObject>(server.log, "BackupRecording");
    RecordingUi ui;
    Tools tools{state, ui};
    NoSelection selection;
    test_support::CountingScanWindows windows;
    ScanFkt scanFkt{state, tools, selection, windows};
    Blende blende{state, tools, scanFkt};
};

// One procedure that scans with temporary parameters, together with the exact writes it must make
// on the recording, from the first temporary value to the last one written back.
struct TemporaryCase {
    const char* name;
    std::function<bool(ScanFkt&, Blende&)> run;
    std::vector<std::string> writes;
};

// The frame spacing is written back before the number of frames, although the two are saved the
// other way round, as the test of the first reads shows. The values are those of SetRecording.
const std::vector<std::string> kRestoreStack = {"ScanMode=Stack", "SpecialScanMode=OnTheFly",
                                                "FrameSpacing=0.5", "FramesPerStack=30"};

// Takes the first list by value and appends to that copy, so the shared lists can be used for
// several cases.
std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

// In the XY scans the 256 lines come from the 256 samples per line that SetRecording sets, which
// makes a square frame out of the single line. The single XY scan also turns the time series off
// and on again; the continuous one leaves it alone. Values changed after the stack's are written
// back first: time series, then lines, then the stack.
std::vector<TemporaryCase> TemporaryCases() {
    const std::vector<std::string> lineSelect = {"SpecialScanMode=NoSpecialMode",
                                                 "ScanMode=LineSelect", "FramesPerStack=1"};
    return {
        {"StartLineSelectScan", [](ScanFkt& s, Blende&) { return s.StartLineSelectScan(); },
         Then(lineSelect, kRestoreStack)},
        {"StartLineSelectScanStack",
         [](ScanFkt& s, Blende&) { return s.StartLineSelectScanStack(); },
         Then(lineSelect, kRestoreStack)},
        {"StartSingleLineScan", [](ScanFkt&, Blende& b) { return b.StartSingleLineScan(); },
         Then({"SpecialScanMode=NoSpecialMode", "ScanMode=Line", "FramesPerStack=1"},
              kRestoreStack)},
        {"StartSingleXYScan", [](ScanFkt&, Blende& b) { return b.StartSingleXYScan(); },
         Then({"SpecialScanMode=NoSpecialMode", "ScanMode=Plane", "LinesPerFrame=256",
               "TimeSeries=False", "TimeSeries=True", "LinesPerFrame=1"},
              kRestoreStack)},
        {"StartContinuousXYScan", [](ScanFkt&, Blende& b) { return b.StartContinuousXYScan(); },
         Then({"SpecialScanMode=NoSpecialMode", "ScanMode=Plane", "LinesPerFrame=256",
               "LinesPerFrame=1"},
              kRestoreStack)},
    };
}

TEST_F(ScanFktTest, TemporaryParameterSetsAreSetThenWrittenBackInTheirOrder) {
    const std::string original = Saved();
    for (const TemporaryCase& c : TemporaryCases()) {
        // Both the writes and the start are read from the log, so each case needs an empty one.
        server.log->clear();
        EXPECT_TRUE(c.run(scanFkt, blende)) << c.name;
        EXPECT_EQ(Writes(), c.writes) << c.name;
        EXPECT_TRUE(Started()) << c.name;
        // The list of writes shows the order; this compares the values that are in place at the
        // end, including those a case should not have touched.
        EXPECT_EQ(Saved(), original) << c.name;
    }
    // The saved values are read before anything is written, in the order of saving.
    server.log->clear();
    ASSERT_TRUE(scanFkt.StartLineSelectScan());
    std::vector<platform::DispId> firstReads;
    // Stops at the first write, since reads made later do not belong to the saving.
    for (const auto& call : server.recording->callsTo()) {
        if (call.kind == platform::InvokeKind::PropertyPut)
            break;
        firstReads.push_back(call.id);
    }
    const std::vector<platform::DispId> saving = {
        IOstraRecording::ScanMode.id, IOstraRecording::SpecialScanMode.id,
        IOstraRecording::FramesPerStack.id, IOstraRecording::FrameSpacing.id};
    EXPECT_EQ(firstReads, saving);
}

// A run without failures first records which members a procedure calls. The procedure is then
// repeated once for each of them with just that member failing. A call added to a procedure is
// therefore covered without a change to this test, as long as the normal run reaches it.
TEST_F(ScanFktTest, AFailureAtAnyMemberLeavesNoTemporaryValueBehind) {
    const std::string original = Saved();
    for (const TemporaryCase& c : TemporaryCases()) {
        server.log->clear();
        ASSERT_TRUE(c.run(scanFkt, blende));
        // A set, because a member called several times needs only one failing run. The object
        // belongs to the key, as the same id can occur on different objects.
        std::set<std::pair<FakeServerObject*, platform::DispId>> called;
        for (const auto& call : *server.log)
            called.insert({const_cast<FakeServerObject*>(call.object), call.id});
        for (const auto& [object, id] : called) {
            object->raising.insert(id);
            // Switched on before each failing run, so that a run does not depend on what the one
            // before left in the option.
            state.scan.onTheFlyMode = true;
            const bool done = c.run(scanFkt, blende);
            // Removed again at once, so that the next run fails at one member only.
            object->raising.erase(id);
            EXPECT_EQ(Saved(), original) << c.name << ": " << object->name() << " " << id;
            // Some of the recording's members are only written back; every other failure ends the
            // scan.
            if (object != server.recording.get()) {
                EXPECT_FALSE(done) << c.name << ": " << object->name() << " " << id;
            }
            // Has to come after the comparison. Resetting the recording earlier would hide a
            // temporary value that was left behind.
            SetRecording();
        }
    }
}

// The overview does not write single values back. The backup first copies the recording, and after
// the start the recording copies the backup, so one Copy call is expected on each object.
TEST_F(ScanFktTest, TheOverviewPutsTheWholeRecordingAndTheOnTheFlyOptionBack) {
    state.scan.onTheFlyMode = true;
    EXPECT_TRUE(blende.StartFastXYScan());
    EXPECT_TRUE(state.scan.onTheFlyMode);
    const auto copies = server.CallsTo(*server.recording, IOstraRecording::Copy.id);
    ASSERT_EQ(copies.size(), 1U) << "the recording copies the backup back";
    // Compares the object itself: the recording must be restored from the backup that the server
    // handed out.
    EXPECT_EQ(copies[0].args.at(0).toDispatch().valueOr(nullptr).get(), backup.get());
    EXPECT_EQ(server.CallsTo(*backup, IOstraRecording::Copy.id).size(), 1U);
    const std::vector<std::string> overview = {"SamplesPerLine=512", "LinesPerFrame=512",
                                               "SpecialScanMode=NoSpecialMode", "ScanMode=Plane"};
    // Four writes and nothing more: there is no write-back by property, since the restoring is
    // done by Copy alone.
    EXPECT_EQ(Writes(), overview);
    EXPECT_TRUE(Started());

    // A failure after the backup still copies it back and restores the option.
    server.log->clear();
    server.recording->raising.insert(IOstraRecording::ScanMode.id);
    EXPECT_FALSE(blende.StartFastXYScan());
    server.recording->raising.clear();
    EXPECT_TRUE(state.scan.onTheFlyMode);
    // The log was cleared before the failing run, so this one copy was made by that run although
    // it never reached the start.
    EXPECT_EQ(server.CallsTo(*server.recording, IOstraRecording::Copy.id).size(), 1U);
    EXPECT_FALSE(Started());
}

// The free working distance of 2.0 mm is compared with a depth in micrometres: 2000.0 still fits,
// 2000.001 does not. Only "Stack" and "ZScan" are limited; a line or plane scan starts even with a
// stored depth of 5000.
TEST_F(ScanFktTest, AStackDeeperThanTheWorkingDistanceIsNotScanned) {
    struct Case {
        const char* mode;
        double depth;
        bool starts;
    };
    const Case cases[] = {
        {"Stack", 2000.0, true}, {"Stack", 2000.001, false}, {"ZScan", 2000.001, false},
        {"Line", 5000.0, true},  {"Plane", 5000.0, true},
    };
    for (const Case& c : cases) {
        server.log->clear();
        server.recording->values[IOstraRecording::ScanMode.id] = V(c.mode);
        server.recording->values[IOstraRecording::StackDepth.id] = V(c.depth);
        EXPECT_EQ(scanFkt.StartSingleScan(), c.starts) << c.mode << " " << c.depth;
        EXPECT_EQ(Started(), c.starts) << c.mode << " " << c.depth;
        // In the other modes the depth must not even be read, so a leftover stack size cannot have
        // any effect there.
        const bool checked =
            !server.CallsTo(*server.recording, IOstraRecording::StackDepth.id).empty();
        EXPECT_EQ(checked, std::string(c.mode) == "Stack" || std::string(c.mode) == "ZScan");
    }
    const std::string box = "error: Range exceeds the limit of  2000 \u00b5m\r\nfor Invented "
                            "20x/0.5 objective\r\nReduce number of slices and interval|";
    // Two boxes for five cases: one for each of the two refused depths, and none for the starts
    // that went through.
    EXPECT_EQ(ui.shown, (std::vector<std::string>{box, box}));
}

TEST_F(ScanFktTest, WithoutAnActiveTrackNothingStartsAndOnlyAStartedScanIsContinuous) {
    state.beepEnabled = true;
    server.recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{0});
    state.scan.continuousScan = true;
    // The result is true although nothing starts: a missing track is answered with a beep and does
    // not count as a failure. A caller cannot take true to mean that a scan is running.
    EXPECT_TRUE(scanFkt.StartSingleScan());
    EXPECT_FALSE(state.scan.continuousScan);
    EXPECT_TRUE(scanFkt.StartContinuousScan());
    EXPECT_FALSE(state.scan.continuousScan) << "nothing started";
    EXPECT_FALSE(Started());
    EXPECT_EQ(ui.shown, (std::vector<std::string>{"beep", "beep"}));

    server.recording->values[IOstraRecording::GetActiveTrackCount.id] = V(std::int32_t{1});
    // An empty result stands for a root that was called but gave no scan document. The call
    // succeeds and the continuous flag stays off; only the document returned further down sets it.
    server.root->values[IKyr7::StartContinuousScan.id] = V();
    EXPECT_TRUE(scanFkt.StartContinuousScan());
    EXPECT_FALSE(state.scan.continuousScan) << "the root started nothing";
    server.root->values[IKyr7::StartContinuousScan.id] =
        V(platform::ComPtr<platform::IDispatch>(document));
    EXPECT_TRUE(scanFkt.StartContinuousScan());
    EXPECT_TRUE(state.scan.continuousScan);
}

TEST_F(ScanFktTest, AStopThatTimesOutIsToldAndStartsNothing) {
    // A result of 0 from the wait means that the running scan did not end in time. Each of the
    // starts below then gives up before its own start call.
    server.tools->values[IKyr7Tools::WaitForScanEnd.id] = V(std::int32_t{0});
    // Set beforehand so that the check at the end can show that the flag is cleared even though
    // the stop timed out.
    state.scan.autoBcRunning = true;
    EXPECT_FALSE(scanFkt.StartContinuousScan());
    EXPECT_FALSE(scanFkt.StartLineSelectScan());
    EXPECT_FALSE(blende.StartFastXYScan());
    EXPECT_FALSE(scanFkt.StartAutoBC(0));
    EXPECT_FALSE(scanFkt.StartSingleScan());
    EXPECT_FALSE(Started());
    EXPECT_TRUE(server.CallsTo(*server.root, IKyr7::StartAutoBC.id).empty());
    EXPECT_EQ(ui.shown.front(), "info: StopScan Timeout |");
    EXPECT_FALSE(state.scan.autoBcRunning);
    EXPECT_EQ(windows.passes, 4) << "one pass of the event loop after every stop";
}

// The pending flag is set by a successful start, so it takes either a stop or a single scan to
// clear it. Both ways are tried, each after a fresh start; the stack variant additionally marks
// the scan geometry as saved.
TEST_F(ScanFktTest, ALineSelectionIsPendingAfterItsStartUntilTheNextStopOrSingleScan) {
    ASSERT_TRUE(scanFkt.StartLineSelectScan());
    EXPECT_TRUE(state.scan.lineSelectPending);
    ASSERT_TRUE(scanFkt.StopScan());
    EXPECT_FALSE(state.scan.lineSelectPending);
    ASSERT_TRUE(scanFkt.StartLineSelectScanStack());
    EXPECT_TRUE(state.scan.lineSelectPending && state.scan.scanGeometrySaved);
    blende.DoSingleScan();
    EXPECT_FALSE(state.scan.lineSelectPending);
    // The recording is in "Stack" mode: the geometry saved for the stack is written back.
    EXPECT_FALSE(state.scan.scanGeometrySaved);
    EXPECT_EQ(windows.displayModes, 1);
}

// Only the two largest units are shown and the rest is dropped: 3725 seconds are 1 h 2 min 5 sec
// and read "1 h 2 min". Fractions of a second are cut and not rounded, so 1.999 reads "1.9 sec".
// Below one second the text changes to milliseconds, where 0.0123 reads "12.3 msec".
TEST_F(ScanFktTest, DurationsReadAsTheirLargestUnits) {
    const std::pair<double, const char*> cases[] = {
        {3725, "1 h 2 min"}, {65, "1 min 5 sec"},   {1.25, "1.2 sec"},
        {1.999, "1.9 sec"},  {0.0123, "12.3 msec"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(scanFkt.FormatDuration(seconds), text) << seconds;
}

// An unknown text selects index 0, so a filled list still has a selection. Only an empty list
// gives -1, because it has no first entry.
TEST(SelectComboIndex, TakesTheEqualEntryElseTheFirstOfAList) {
    const std::vector<std::string> list = {"Invented 10x", "Invented 40x"};
    EXPECT_EQ(SelectComboIndex(list, "Invented 40x"), 1);
    EXPECT_EQ(SelectComboIndex(list, "invented 40x"), 0) << "exact comparison";
    EXPECT_EQ(SelectComboIndex({}, "Invented 40x"), -1);
}

} // namespace
} // namespace kyr710
