// The root's scan, bleach, time-series, region and selection members against a scripted data
// server and a fake recording: the member table, each member's call with its arguments in order,
// the login and scan-check rules, the recorded statements, the brightness-and-contrast search
// with its restore of the recording, and the time-series pause.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/tests/member_rows_check.h>
#include <automation/object-model/data-server-objects/ostra_track.h>
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/hardware-objects/tests/fake_hardware.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/object-model/root/tests/scripted_servers.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using test_support::GrowingRecording;
using V = platform::VarType;
namespace ids = test_support::fake_ids;

// IKyr7
constexpr DispId kSelectedUpperPosition = 1, kSelectedLowerPosition = 2,
                 kSelectedCurrentPosition = 3, kStartScan = 16, kStartContinuousScan = 17,
                 kStartAutoBC = 18, kNewScanWindow = 19, kStopScan = 28,
                 kScanFrameAndSelectHorizontal = 36, kScanVerticalFrameAndSelectRange = 37,
                 kHorizontalSelectLine = 51, kStartInvisibleScan = 53,
                 kStartInvisibleContinuousScan = 54, kDefineRoisModlessDialog = 58,
                 kShowStatusDialog = 60, kIsStatusDialogVisible = 61, kSetMarker = 62, kBleach = 63,
                 kDefineBleachRoisModlessDialog = 64, kStartScanMeanOfRois = 66,
                 kNewRecordingWithCurrentBandC = 67, kGetIsTimeSeriesPause = 68,
                 kPauseTimeSeries = 69, kResumeTimeSeries = 70, kIsValidRoi = 72,
                 kIsValidBleachRoi = 73, kStartFastScan = 74, kSelectedHorizontalLineX = 85,
                 kSelectedHorizontalLineY = 86, kRoiList = 93, kUpdateRoiDialog = 94,
                 kGetLastScanDestination = 99;
// IOstra
constexpr DispId kOstraStartAutoBC = 20, kOstraStartScan = 16, kOstraStartScanMeanOfRois = 21;
// IOleRecording
constexpr DispId kPlanesPerVolume = 6, kPlaneSpacing = 8, kScanMode = 20, kTimeSeries = 21,
                 kSpecialScanMode = 22, kScanDirection = 23;
// IOleTrack
constexpr DispId kTimeBetweenStacks = 2, kSamplingNumber = 6;
// IHardware's scan controller and its Halt, IsScanning and IsBleaching.
constexpr test_support::FakeFamily kScanController{11, {}};
constexpr DispId kHalt = 48, kIsScanning = 49, kIsBleaching = 67;

// The recording as the data server holds it, except that writing one property fails.
class RefusingPut : public IDispatch {
public:
    // With DISPID_UNKNOWN as the refused number the wrapper lets the ordinary properties through,
    // which the failure test uses for the case where the search itself raises.
    RefusingPut(ComPtr<IDispatch> inner, DispId refused)
        : m_inner(std::move(inner)), m_refused(refused) {}
    platform::Expected<DispId> GetIDsOfNames(std::string_view name) override {
        return m_inner->GetIDsOfNames(name);
    }
    platform::Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args,
                            Variant* result) override {
        // Only writing is refused. Reading the same property still works, so the search can note
        // the old value before it fails on the new one, and the value held by the inner object
        // stays as it was.
        if (id == m_refused && kind == InvokeKind::PropertyPut)
            return platform::automationError(platform::DISP_E_EXCEPTION, "refused");
        return m_inner->Invoke(id, kind, args, result);
    }

private:
    ComPtr<IDispatch> m_inner;
    DispId m_refused;
};

// Drives the root through its dispatch interface, as a macro would, with fakes for the data
// server, the recording and the message display. SetUp builds the root and a recording with one
// track; LogIn connects the two and empties the log; Invoke or Call then makes the calls under
// test. The data server and the recording write to one log, so a position in it orders a recording
// change against a data-server call, which ValueAt and IndexOfCall rely on.
class KyrScanMembersTest : public ::testing::Test {
protected:
    // The test of a failing AutoBC runs this and TearDown again for each of its cases, so the
    // steps here have to bear being repeated on one fixture.
    void SetUp() override {
        ASSERT_TRUE(
            m_app->InitInstance(std::make_shared<platform::RegistryStore>(m_folder.path())));
        // The root gets the manual clock, so a wait of seconds inside a member passes in test time
        // and its length can be read from the clock.
        m_root = CKyr::Create({m_app, &m_ui, nullptr, &m_clock, {}});
        ASSERT_TRUE(m_root);
        // One acquired track with one channel on, scanned as a stack.
        m_track = &m_recording.AddTrack("Track1", 0);
        m_recording.AddChannel(*m_track, "Ch1", true);
        FakeServerObject& r = m_recording.Recording();
        // The starting values of the mode, special mode, direction, plane count, time series and
        // sampling differ from those the search sets (\"Stack\" against \"Plane\", 20 planes
        // against 1, sampling 4 against 1), so both the change and the restore can be seen.
        r.values[kScanMode] = Variant(std::string("Stack"));
        r.values[kSpecialScanMode] = Variant(std::string("FocusStep"));
        r.values[kScanDirection] = Variant(std::int32_t{0});
        r.values[kPlaneSpacing] = Variant(0.5);
        r.values[kPlanesPerVolume] = Variant(std::int32_t{20});
        r.values[kTimeSeries] = Variant(std::int16_t{-1});
        m_track->values[kSamplingNumber] = Variant(std::int32_t{4});
    }
    void TearDown() override {
        m_root.reset();
        m_app->ExitInstance();
    }

    // Without an argument the fixture's own recording is attached; a test passes another to put a
    // wrapper or a different recording in its place. The log is emptied last, so that the calls
    // made by logging in do not count in the test.
    void LogIn(ComPtr<IDispatch> recording = {}) {
        ASSERT_TRUE(m_root->Login(-1));
        CKyrLinks& links = *m_root->Links();
        ASSERT_TRUE(links.recording.Attach(m_root->Links(),
                                           recording ? recording : m_recording.Dispatch()));
        m_log->clear();
    }
    platform::Expected<Variant> Invoke(DispId id, InvokeKind kind, std::vector<Variant> args = {}) {
        return platform::invokeDispatch(m_root.get(), id, kind, std::move(args));
    }
    // For methods expected to succeed. A failure is reported with its number and an empty Variant
    // comes back, so the caller's conversion falls to its fallback value; tests that expect an
    // error use Invoke.
    Variant Call(DispId id, std::vector<Variant> args = {}) {
        auto answer = Invoke(id, InvokeKind::Method, std::move(args));
        EXPECT_TRUE(answer.ok()) << "DISPID " << id;
        return answer ? *answer : Variant();
    }
    std::vector<std::string> RecordedLines(const std::function<void()>& calls) {
        test_support::LineKeeper target;
        CMacro& macro = *m_root->Links()->GetMacro();
        EXPECT_TRUE(macro.StartRecord(&target, "", "", ""));
        // Drops what starting the recorder wrote by itself, leaving only the lines of the
        // statements under test.
        target.lines.clear();
        calls();
        (void)macro.QueueLine("", ""); // writes the line held back
        (void)macro.CancelRecord();
        return target.lines;
    }
    // The recording's or track's value of `id` as the data server held it when the log reached
    // `at`: the last write before it, else the value it started with.
    Variant ValueAt(const FakeServerObject& object, DispId id, std::size_t at,
                    const Variant& initial) const {
        // Replays the writes in log order. If the log holds a put of \"Plane\", then the search,
        // then a put of \"Stack\", asking at the search's position gives \"Plane\", although the
        // object holds \"Stack\" by now.
        Variant value = initial;
        for (std::size_t i = 0; i < at && i < m_log->size(); ++i) {
            // The object is compared as well as the number, since numbers repeat between objects:
            // 20 is the scan mode on the recording and StartAutoBC on the data server.
            const auto& c = (*m_log)[i];
            if (c.object == &object && c.id == id && c.kind == InvokeKind::PropertyPut)
                value = c.args.back();
        }
        return value;
    }
    // Gives the position of the first such call, or the size of the log when there was none, so a
    // caller must compare the result with the size before trusting it.
    std::size_t IndexOfCall(DispId id) const {
        const auto at = std::find_if(m_log->begin(), m_log->end(), [&](const auto& c) {
            return c.object == m_ostra.get() && c.id == id;
        });
        return static_cast<std::size_t>(at - m_log->begin());
    }
    // Everything the search may change, as it stands now.
    std::vector<Variant> Settings() {
        FakeServerObject& r = m_recording.Recording();
        // The positions are used by the tests: before[0] is the scan mode and before[6] the
        // track's sampling number. A new setting belongs at the end, or the indices in the AutoBC
        // test must move with it.
        return {r.values[kScanMode],
                r.values[kSpecialScanMode],
                r.values[kScanDirection],
                r.values[kPlaneSpacing],
                r.values[kPlanesPerVolume],
                r.values[kTimeSeries],
                m_track->values[kSamplingNumber]};
    }

    platform::testing::TempFolder m_folder;
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create(m_queue);
    test_support::MessageUi m_ui;
    platform::ManualClock m_clock;
    test_support::ScriptedServers m_servers;
    // References into m_servers, not copies, so they follow whatever it holds; they must stay
    // declared after it.
    std::shared_ptr<FakeServerObject::Log>& m_log = m_servers.log;
    ComPtr<FakeServerObject>& m_ostra = m_servers.ostra;
    GrowingRecording m_recording{m_servers.log};
    // Not owned: it points into m_recording and is set anew by each SetUp.
    FakeServerObject* m_track = nullptr;
    ComPtr<CKyr> m_root;
};

// Settings are strings, integers, floating-point numbers and flags; as text they can be compared
// in one loop.
std::string ToText(const Variant& v) {
    return v.toString().valueOr("?");
}

TEST_F(KyrScanMembersTest, MembersAnswerByNameWithTheirKindsAndTypes) {
    constexpr auto M = platform::kMethod;
    constexpr auto P = platform::kProperty;
    // Each row gives number, name, kind, result type and argument count. The three selected
    // positions are properties, while SelectedHorizontalLineX and Y are methods without arguments,
    // although they too just read a number.
    const test_support::ExpectedMember members[] = {
        {kSelectedUpperPosition, "SelectedUpperPosition", P, V::R8, 0},
        {kSelectedLowerPosition, "SelectedLowerPosition", P, V::R8, 0},
        {kSelectedCurrentPosition, "SelectedCurrentPosition", P, V::R8, 0},
        {kStartScan, "StartScan", M, V::Dispatch, 0},
        {kStartContinuousScan, "StartContinuousScan", M, V::Dispatch, 0},
        {kStartAutoBC, "StartAutoBC", M, V::Dispatch, 1},
        {kNewScanWindow, "NewScanWindow", M, V::Dispatch, 0},
        {kStopScan, "StopScan", M, V::Empty, 0},
        {kScanFrameAndSelectHorizontal, "ScanFrameAndSelectHorizontal", M, V::Dispatch, 2},
        {kScanVerticalFrameAndSelectRange, "ScanVerticalFrameAndSelectRange", M, V::Dispatch, 3},
        {kHorizontalSelectLine, "HorizontalSelectLine", M, V::Dispatch, 2},
        {kStartInvisibleScan, "StartInvisibleScan", M, V::Dispatch, 0},
        {kStartInvisibleContinuousScan, "StartInvisibleContinuousScan", M, V::Dispatch, 0},
        {kDefineRoisModlessDialog, "DefineRoisModlessDialog", M, V::Bool, 0},
        {kShowStatusDialog, "ShowStatusDialog", M, V::Bool, 1},
        {kIsStatusDialogVisible, "IsStatusDialogVisible", M, V::Bool, 0},
        {kSetMarker, "SetMarker", M, V::Bool, 1},
        {kBleach, "Bleach", M, V::Bool, 1},
        {kDefineBleachRoisModlessDialog, "DefineBleachRoisModlessDialog", M, V::Bool, 0},
        {kStartScanMeanOfRois, "StartScanMeanOfRois", M, V::Dispatch, 0},
        {kNewRecordingWithCurrentBandC, "NewRecordingWithCurrentBandC", M, V::Dispatch, 0},
        {kGetIsTimeSeriesPause, "GetIsTimeSeriesPause", M, V::Bool, 0},
        {kPauseTimeSeries, "PauseTimeSeries", M, V::Empty, 0},
        {kResumeTimeSeries, "ResumeTimeSeries", M, V::Empty, 1},
        {kIsValidRoi, "IsValidRoi", M, V::Bool, 0},
        {kIsValidBleachRoi, "IsValidBleachRoi", M, V::Bool, 0},
        {kStartFastScan, "StartFastScan", M, V::Dispatch, 0},
        {kSelectedHorizontalLineX, "SelectedHorizontalLineX", M, V::R8, 0},
        {kSelectedHorizontalLineY, "SelectedHorizontalLineY", M, V::R8, 0},
        {kRoiList, "RoiList", M, V::Dispatch, 0},
        {kUpdateRoiDialog, "UpdateRoiDialog", M, V::Empty, 0},
        {kGetLastScanDestination, "GetLastScanDestination", M, V::Dispatch, 0},
    };
    test_support::ExpectMembers(ComPtr<IDispatch>(m_root), "IKyr7", members);
}

// Scripts the data server's answer for one row at a time, calls the root's member, and checks the
// one call that arrives and the kind of answer that comes back.
TEST_F(KyrScanMembersTest, EachMemberReachesItsDataServerMemberWithItsArgumentsInOrder) {
    enum class Answer { None, Document, Overlay, True };
    const struct {
        DispId member;
        InvokeKind kind;
        std::vector<Variant> args;
        DispId server;
        // Listed apart from args because two rows differ: StartAutoBC turns the track order 0 into
        // 1, and DefineBleachRoisModlessDialog takes no argument but sends a 0.
        std::vector<Variant> serverArgs;
        Answer answer;
    } cases[] = {
        {kStartScan, InvokeKind::Method, {}, 16, {}, Answer::Document},
        {kStartContinuousScan, InvokeKind::Method, {}, 17, {}, Answer::Document},
        {kStartFastScan, InvokeKind::Method, {}, 76, {}, Answer::Document},
        {kStartInvisibleScan, InvokeKind::Method, {}, 74, {}, Answer::Document},
        {kStartInvisibleContinuousScan, InvokeKind::Method, {}, 75, {}, Answer::Document},
        {kStartScanMeanOfRois, InvokeKind::Method, {}, 21, {}, Answer::Document},
        {kStartAutoBC, InvokeKind::Method, {Variant(0)}, 20, {Variant(1)}, Answer::Document},
        {kScanFrameAndSelectHorizontal,
         InvokeKind::Method,
         {Variant(1.5), Variant(2.5)},
         18,
         {Variant(1.5), Variant(2.5)},
         Answer::Document},
        {kScanVerticalFrameAndSelectRange,
         InvokeKind::Method,
         {Variant(1.0), Variant(2.0), Variant(3.0)},
         19,
         {Variant(1.0), Variant(2.0), Variant(3.0)},
         Answer::Document},
        {kHorizontalSelectLine,
         InvokeKind::Method,
         {Variant(4.0), Variant(5.0)},
         71,
         {Variant(4.0), Variant(5.0)},
         Answer::Document},
        {kNewScanWindow, InvokeKind::Method, {}, 22, {}, Answer::Document},
        {kNewRecordingWithCurrentBandC, InvokeKind::Method, {}, 39, {}, Answer::Document},
        {kGetLastScanDestination, InvokeKind::Method, {}, 118, {}, Answer::Document},
        {kBleach, InvokeKind::Method, {Variant(2)}, 80, {Variant(2)}, Answer::True},
        {kSetMarker, InvokeKind::Method, {Variant(7)}, 79, {Variant(7)}, Answer::True},
        {kSelectedUpperPosition, InvokeKind::PropertyGet, {}, 57, {}, Answer::None},
        {kSelectedUpperPosition,
         InvokeKind::PropertyPut,
         {Variant(1.25)},
         58,
         {Variant(1.25)},
         Answer::None},
        {kSelectedLowerPosition, InvokeKind::PropertyGet, {}, 59, {}, Answer::None},
        {kSelectedLowerPosition,
         InvokeKind::PropertyPut,
         {Variant(2.25)},
         60,
         {Variant(2.25)},
         Answer::None},
        {kSelectedCurrentPosition, InvokeKind::PropertyGet, {}, 61, {}, Answer::None},
        {kSelectedCurrentPosition,
         InvokeKind::PropertyPut,
         {Variant(3.25)},
         62,
         {Variant(3.25)},
         Answer::None},
        {kSelectedHorizontalLineX, InvokeKind::Method, {}, 55, {}, Answer::None},
        {kSelectedHorizontalLineY, InvokeKind::Method, {}, 56, {}, Answer::None},
        {kDefineRoisModlessDialog, InvokeKind::Method, {}, 77, {}, Answer::True},
        {kDefineBleachRoisModlessDialog, InvokeKind::Method, {}, 78, {Variant(0)}, Answer::True},
        {kUpdateRoiDialog, InvokeKind::Method, {}, 111, {}, Answer::None},
        {kIsValidRoi, InvokeKind::Method, {}, 85, {}, Answer::True},
        {kIsValidBleachRoi, InvokeKind::Method, {}, 86, {}, Answer::True},
        {kRoiList, InvokeKind::Method, {}, 110, {}, Answer::Overlay},
        {kShowStatusDialog,
         InvokeKind::Method,
         {Variant(std::int16_t{-1})},
         82,
         {Variant(std::int16_t{-1})},
         Answer::True},
        {kIsStatusDialogVisible, InvokeKind::Method, {}, 83, {}, Answer::True},
    };
    LogIn();
    for (const auto& c : cases) {
        SCOPED_TRACE("DISPID " + std::to_string(c.member));
        // The answer is stored under the data server's number, not the root's. True rows get the
        // 16-bit flag -1, Document and Overlay rows an object, and None rows have theirs replaced
        // by 0.75 just below.
        m_ostra->values[c.server] =
            c.answer == Answer::True
                ? Variant(std::int16_t{-1})
                : Variant(ComPtr<IDispatch>(platform::makeCom<FakeServerObject>(m_log, "Doc")));
        if (c.answer == Answer::None)
            m_ostra->values[c.server] = Variant(0.75);
        m_log->clear();
        auto answer = Invoke(c.member, c.kind, c.args);
        ASSERT_TRUE(answer.ok()) << answer.error().message;
        const auto calls = m_ostra->callsTo();
        const auto call = std::find_if(calls.begin(), calls.end(),
                                       [&](const auto& made) { return made.id == c.server; });
        ASSERT_NE(call, calls.end());
        // Other calls to the data server on the way are allowed, but the expected member must be
        // called exactly once, so a scan or a bleach is not started twice.
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                                [&](const auto& made) { return made.id == c.server; }),
                  1);
        ASSERT_EQ(call->args.size(), c.serverArgs.size());
        // The two fallbacks differ on purpose: if neither side converts to a number, -99 and -98
        // are unequal and the check fails instead of passing by accident.
        for (std::size_t i = 0; i < c.serverArgs.size(); ++i)
            EXPECT_EQ(call->args[i].toR8().valueOr(-99), c.serverArgs[i].toR8().valueOr(-98))
                << "argument " << i;
        switch (c.answer) {
        case Answer::Document:
        case Answer::Overlay: {
            // The object is taken out and the answer is then emptied, because the answer holds a
            // reference of its own; without that, the count checked below would be 2 instead of 1.
            const auto object = answer->toDispatch().valueOr(nullptr);
            *answer = Variant();
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->GetTypeInfo()->interfaceName(),
                      c.answer == Answer::Document ? "IOstraRecordingDoc" : "IOstraVectorOverlay");
            EXPECT_EQ(object->refCount(), 1u) << "the caller holds the only reference";
            break;
        }
        case Answer::True:
            EXPECT_TRUE(answer->toBool().valueOr(false));
            break;
        // For these rows only the call and its arguments are checked, not the value returned.
        case Answer::None:
            break;
        }
    }
}

TEST_F(KyrScanMembersTest, LoggedOutTheLoginMembersCallNothingAndAnswerZeroButAreRecorded) {
    // Initialize without Login gives a root that is connected to the data server but not logged
    // in, the state in which only the members marked as needing the login are held back.
    ASSERT_TRUE(m_root->Initialize());
    // With an object ready as the answer, a null result can only mean that the data server was not
    // asked.
    m_ostra->values[kOstraStartScan] =
        Variant(ComPtr<IDispatch>(platform::makeCom<FakeServerObject>(m_log, "Doc")));
    m_log->clear();
    std::vector<std::string> lines = RecordedLines([&] {
        EXPECT_EQ(Call(kStartScan).toDispatch().valueOr(nullptr), nullptr);
        // The fallback -1 tells a real zero from an answer that does not convert; the fallback
        // true in the Bleach line below does the same for false.
        EXPECT_EQ(Invoke(kSelectedUpperPosition, InvokeKind::PropertyGet)->toR8().valueOr(-1), 0.0);
        EXPECT_TRUE(Invoke(kSelectedUpperPosition, InvokeKind::PropertyPut, {Variant(4.5)}).ok());
        EXPECT_FALSE(Call(kBleach, {Variant(0)}).toBool().valueOr(true));
    });
    EXPECT_TRUE(m_ostra->callsTo().empty());
    // The recorder is told before the login is checked, so statements that had no effect are still
    // written, along with the wait after the scan. Reading the property leaves no line; writing
    // 4.5 leaves one with six decimals.
    EXPECT_EQ(lines, (std::vector<std::string>{"\tSet RecordingDoc = Kyr7.StartScan()",
                                               "\tkyr7.Tools.WaitForScanEnd FALSE,20",
                                               "\tKyr7.SelectedUpperPosition = 4.500000",
                                               "\tKyr7.Bleach 0"}));

    // The members without the login mark still reach the data server.
    for (DispId member : {kDefineRoisModlessDialog, kUpdateRoiDialog, kGetLastScanDestination,
                          kRoiList, kDefineBleachRoisModlessDialog})
        (void)Call(member);
    // The log was still empty after the marked members, so five calls for five members means one
    // each.
    EXPECT_EQ(m_ostra->callsTo().size(), 5u);
}

TEST_F(KyrScanMembersTest, ATrackWithoutActiveChannelStopsTheScanWithTheCheckReport) {
    // A recording of its own, since the fixture's track has an active channel and would pass the
    // scan check. It shares the log, so the check that nothing reached the data server still
    // holds.
    GrowingRecording silent(m_log);
    FakeServerObject& track = silent.AddTrack("Dark", 0);
    silent.AddChannel(track, "Ch1", false);
    LogIn(silent.Dispatch());
    for (DispId scan : {kStartScan, kStartFastScan, kStartAutoBC}) {
        SCOPED_TRACE(scan);
        m_ui.shown.clear();
        std::vector<Variant> args;
        // StartAutoBC is the only one of the three that takes an argument, the track order.
        if (scan == kStartAutoBC)
            args.emplace_back(0);
        EXPECT_EQ(Call(scan, args).toDispatch().valueOr(nullptr), nullptr);
        // Exactly one report for each attempt: the user is told why nothing started, and is not
        // told twice.
        ASSERT_EQ(m_ui.shown.size(), 1u);
        EXPECT_NE(m_ui.shown[0].find("has no active channels"), std::string::npos);
    }
    EXPECT_TRUE(m_ostra->callsTo().empty());
}

TEST_F(KyrScanMembersTest, RecordedStatementsReadAsMacroCode) {
    LogIn();
    const std::vector<std::string> lines = RecordedLines([&] {
        (void)Call(kStartScan);
        (void)Call(kScanVerticalFrameAndSelectRange, {Variant(1.5), Variant(2.0), Variant(3.0)});
        (void)Call(kScanFrameAndSelectHorizontal, {Variant(0.25), Variant(4.0)});
        (void)Call(kStartAutoBC, {Variant(2)});
        (void)Call(kShowStatusDialog, {Variant(std::int16_t{0})});
        (void)Call(kSetMarker, {Variant(3)});
        (void)Call(kStopScan);
        (void)Call(kIsValidRoi);
        (void)Invoke(kSelectedCurrentPosition, InvokeKind::PropertyGet);
    });
    // Nine calls give ten lines. Seven are recorded, and the three scans among them each add a
    // wait; IsValidRoi and the property read add nothing. StartAutoBC is recorded without a wait
    // and with the caller's order, 2, because a replay goes through the root again. The space
    // after the comma in the ScanVerticalFrameAndSelectRange line is that member's own separator.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "\tSet RecordingDoc = Kyr7.StartScan()",
            "\tkyr7.Tools.WaitForScanEnd FALSE,20",
            std::string("\tSet RecordingDoc = Kyr7.ScanVerticalFrameAndSelectRange(1.500000, ") +
                "2.000000, 3.000000)",
            "\tkyr7.Tools.WaitForScanEnd FALSE,20",
            "\tSet RecordingDoc = Kyr7.ScanFrameAndSelectHorizontal(0.250000,4.000000)",
            "\tkyr7.Tools.WaitForScanEnd FALSE,20",
            "\tSet RecordingDoc = Kyr7.StartAutoBC(2)",
            "\tKyr7.ShowStatusDialog FALSE",
            "\tKyr7.SetMarker 3",
            "\tKyr7.StopScan",
        }));
}

TEST_F(KyrScanMembersTest, AutoBCSearchesOnOneQuickPlaneAndPutsTheStackBack) {
    LogIn();
    const std::vector<Variant> before = Settings();
    m_ostra->values[kOstraStartAutoBC] =
        Variant(ComPtr<IDispatch>(platform::makeCom<FakeServerObject>(m_log, "Doc")));
    EXPECT_NE(Call(kStartAutoBC, {Variant(0)}).toDispatch().valueOr(nullptr), nullptr);

    // The settings are judged as they stood when the search was called; by the time Call returns
    // they have been put back.
    const std::size_t at = IndexOfCall(kOstraStartAutoBC);
    // Has to end the test: had the search not been called, the position would be the end of the
    // log and the values below would be those after all writes.
    ASSERT_LT(at, m_log->size());
    FakeServerObject& r = m_recording.Recording();
    EXPECT_EQ(ToText(ValueAt(r, kScanMode, at, before[0])), "Plane");
    EXPECT_EQ(ToText(ValueAt(r, kSpecialScanMode, at, before[1])), "NoSpecialMode");
    EXPECT_EQ(ValueAt(r, kScanDirection, at, before[2]).toI4().valueOr(-1), 1);
    EXPECT_EQ(ValueAt(r, kPlanesPerVolume, at, before[4]).toI4().valueOr(-1), 1);
    // The time series goes from -1 to 0, so that the search does not run as a series. The plane
    // spacing, before[3], is not checked at this point, only in the restore below.
    EXPECT_EQ(ValueAt(r, kTimeSeries, at, before[5]).toI4().valueOr(-1), 0);
    EXPECT_EQ(ValueAt(*m_track, kSamplingNumber, at, before[6]).toI4().valueOr(-1), 1);

    const std::vector<Variant> after = Settings();
    // Compares all seven settings with their values before the call, so one that is changed and
    // forgotten in the restore shows up by its index.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ToText(after[i]), ToText(before[i])) << "setting " << i;
}

TEST_F(KyrScanMembersTest, AutoBCPutsTheRecordingBackWhenAStepOnTheWayFails) {
    // Writing the scan direction fails after the mode, special mode, planes and time series
    // were changed; the search itself fails in the second case.
    const struct {
        DispId refusedRecordingPut;
        bool searchRaises;
    } cases[] = {{kScanDirection, false}, {platform::DISPID_UNKNOWN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedRecordingPut);
        // The framework has already run SetUp once; this further run gives the case a new root and
        // the starting values, and the TearDown at the end of the loop matches it.
        SetUp();
        LogIn(ComPtr<IDispatch>(
            platform::makeCom<RefusingPut>(m_recording.Dispatch(), c.refusedRecordingPut)));
        if (c.searchRaises)
            m_ostra->raising.insert(kOstraStartAutoBC);
        const std::vector<Variant> before = Settings();
        auto answer = Invoke(kStartAutoBC, InvokeKind::Method, {Variant(0)});
        // Putting the recording back must not hide the error: the caller gets the failure and an
        // unchanged recording.
        EXPECT_FALSE(answer.ok()) << "the failure reaches the caller";
        // Tells the two cases apart: with the scan direction refused, the search is not reached;
        // in the other case it is called and raises.
        EXPECT_EQ(m_ostra->wasCalled(kOstraStartAutoBC), c.searchRaises);
        const std::vector<Variant> after = Settings();
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(ToText(after[i]), ToText(before[i])) << "setting " << i;
        TearDown();
    }
}

TEST_F(KyrScanMembersTest, AutoBCOnABleachOrRatioTrackGivesNothingAndLeavesTheRecording) {
    for (DispId kind : {ids::kIsBleachTrack, ids::kIsRatioTrack}) {
        SCOPED_TRACE(kind);
        LogIn();
        // Set directly in the fake's values, which leaves no put in the log, so the search for
        // puts below sees only what the root wrote.
        m_track->values[kind] = Variant(std::int16_t{-1});
        EXPECT_EQ(Call(kStartAutoBC, {Variant(0)}).toDispatch().valueOr(nullptr), nullptr);
        EXPECT_FALSE(m_ostra->wasCalled(kOstraStartAutoBC));
        EXPECT_FALSE(std::any_of(m_log->begin(), m_log->end(), [](const auto& c) {
            return c.kind == InvokeKind::PropertyPut;
        })) << "nothing written";
        // Cleared again so that the next round meets a track with just the one mark it is meant to
        // test.
        m_track->values[kind] = Variant(std::int16_t{0});
    }
    LogIn();
    // The only track has order 0, so order 1 finds none. The answer is again no object, not an
    // error.
    EXPECT_EQ(Call(kStartAutoBC, {Variant(1)}).toDispatch().valueOr(nullptr), nullptr)
        << "no track of that order";
    EXPECT_FALSE(m_ostra->wasCalled(kOstraStartAutoBC));
}

TEST_F(KyrScanMembersTest, APausedTimeSeriesKeepsItsMarkUntilResumed) {
    LogIn();
    m_track->values[kTimeBetweenStacks] = Variant(1.0);
    EXPECT_FALSE(Call(kGetIsTimeSeriesPause).toBool().valueOr(true));
    (void)Call(kPauseTimeSeries);
    // The pause is kept as the value -2 in the track's time between stacks, in place of the 1.0
    // set above, and GetIsTimeSeriesPause then answers true.
    EXPECT_EQ(m_track->values[kTimeBetweenStacks].toR8().valueOr(0), -2.0);
    EXPECT_TRUE(Call(kGetIsTimeSeriesPause).toBool().valueOr(false));

    // A track object of the recording may not overwrite the mark.
    auto track = platform::makeCom<OstraTrack>();
    ASSERT_TRUE(track->Attach(m_root->Links(), ComPtr<IDispatch>(m_track)));
    // The write reports success although the value is not stored, so a macro that sets the time
    // during a pause goes on without an error and the pause holds.
    ASSERT_TRUE(platform::putProperty(ComPtr<IDispatch>(track),
                                      track->GetIDsOfNames("TimeBetweenStacks").valueOr(-1),
                                      Variant(3.0))
                    .ok());
    EXPECT_EQ(m_track->values[kTimeBetweenStacks].toR8().valueOr(0), -2.0);

    (void)Call(kResumeTimeSeries, {Variant(5.0)});
    // The time comes from the argument of ResumeTimeSeries, 5.0; the 1.0 from before the pause is
    // not brought back.
    EXPECT_EQ(m_track->values[kTimeBetweenStacks].toR8().valueOr(0), 5.0);
    EXPECT_FALSE(Call(kGetIsTimeSeriesPause).toBool().valueOr(true));
}

TEST_F(KyrScanMembersTest, AScanThatDoesNotStopIsHaltedOnceAndKeepsTheSearchFromStarting) {
    LogIn();
    test_support::FakeHardware hardware;
    FakeServerObject& controller = hardware.AddCollection(kScanController, {});
    // The fake does not change this by itself, so the halt has no effect and the root has to give
    // up by its time limit.
    controller.values[kIsScanning] = Variant(std::int16_t{1});
    controller.values[kIsBleaching] = Variant(std::int16_t{0});
    ASSERT_TRUE(m_root->Links()->hardwareLink.m_scanControl.Attach(&hardware.Driver()));

    // Read before the call, since the length of the wait is taken as a difference on the manual
    // clock.
    const std::int64_t start = m_clock.tickMilliseconds();
    (void)Call(kStopScan);
    const auto halts = [&] {
        const auto calls = controller.callsTo();
        return std::count_if(calls.begin(), calls.end(),
                             [](const auto& c) { return c.id == kHalt; });
    };
    EXPECT_EQ(halts(), 1);
    EXPECT_GE(m_clock.tickMilliseconds() - start, 8050) << "50 ms after the halt, then 8 s";
    // The upper limit leaves 20 ms of room over the 8050 ms, enough for a small overrun but not
    // for a second wait or a second halt.
    EXPECT_LE(m_clock.tickMilliseconds() - start, 8070);

    const std::vector<Variant> before = Settings();
    // AutoBC stops a running scan before it starts its own, which explains the second halt. As the
    // scan still runs after that, it gives no object, does not call the search and leaves the
    // settings as they were.
    EXPECT_EQ(Call(kStartAutoBC, {Variant(0)}).toDispatch().valueOr(nullptr), nullptr);
    EXPECT_EQ(halts(), 2);
    EXPECT_FALSE(m_ostra->wasCalled(kOstraStartAutoBC));
    const std::vector<Variant> after = Settings();
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ToText(after[i]), ToText(before[i])) << "setting " << i;

    // A scan that has ended is not halted.
    controller.values[kIsScanning] = Variant(std::int16_t{0});
    (void)Call(kStopScan);
    // Still 2: StopScan looks first whether a scan is running and sends no halt when none is.
    EXPECT_EQ(halts(), 2);
}

TEST_F(KyrScanMembersTest, AnErrorOfTheMeanOfRegionsScanGivesNothingWhereOtherScansFail) {
    LogIn();
    // Both members raise in the same way, so the different outcomes below come from the root's
    // rules for them and not from the data server.
    m_ostra->raising = {kOstraStartScanMeanOfRois, kOstraStartScan};
    auto mean = Invoke(kStartScanMeanOfRois, InvokeKind::Method);
    // The error is turned into a successful call without an object, so a macro has to test the
    // result for Nothing; for StartScan the same error reaches the caller as a failed call.
    ASSERT_TRUE(mean.ok());
    EXPECT_EQ(mean->toDispatch().valueOr(nullptr), nullptr);
    EXPECT_FALSE(Invoke(kStartScan, InvokeKind::Method).ok());
}

} // namespace
} // namespace kyr7vba
