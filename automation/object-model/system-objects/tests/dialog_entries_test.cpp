// The dialog entry points: modeless dialogs made once and forgotten when their window goes, the
// modal dialogs' results, the password that is asked for only until it was accepted with
// "don't ask again", and nothing opened without an application object.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/tests/fake_server_object.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/system-objects/tests/fake_dialogs.h>

#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeDialogs;
using test_support::FakeServerObject;

// Exercises the dialog entry points against a host double. A test calls an entry on `m_entries`,
// the entry asks `FakeHost` for the application, the track and the dialogs, and `FakeDialogs` logs
// the call and answers with a preset result or a fake window. The tests then compare that log with
// the entry's return value. The password mark lives in the fixture, outside the entries object, so
// it outlasts any one of them. This window number is what the log must show as parent.
constexpr std::int32_t kUiWindow = 4711;

class FakeHost : public IDialogHost {
public:
    FakeHost() { app->SetHostWindow(kUiWindow); }
    CKyr7VbaApp* Application() const override { return withApplication ? app.get() : nullptr; }
    bool IsVeltanLaserModule() const override { return veltanLaserModule; }
    // The null check matters because `track` starts empty: without it a null object would equal
    // the empty pointer and pass as a track.
    bool IsServerTrack(IDispatch* object) const override {
        return object != nullptr && object == track.get();
    }
    IServerDialogs& Dialogs() const override { return dialogs; }

    // Declared before `app`, which is created from it, so the queue exists first and is destroyed
    // last.
    platform::MessageQueue queue;
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create(queue);
    bool withApplication = true;
    bool veltanLaserModule = false;
    ComPtr<IDispatch> track;
    // Mutable because `Dialogs()` is const yet hands out a reference through which the entries
    // open dialogs and fill the log.
    mutable FakeDialogs dialogs;
};

class DialogEntriesTest : public ::testing::Test {
protected:
    FakeDialogs& Dialogs() { return m_host->dialogs; }

    // The order of these three members counts: the entries take the host and the address of the
    // mark when they are built, and as the last member they are destroyed before either. The
    // optional lets a test end the entries early with `reset()` and look at what became of their
    // dialogs.
    std::shared_ptr<FakeHost> m_host = std::make_shared<FakeHost>();
    bool m_passwordSkip = false;
    std::optional<CDialogEntries> m_entries{std::in_place, m_host, &m_passwordSkip};
};

TEST_F(DialogEntriesTest, WithoutApplicationNothingOpensAndEveryEntryAnswersFalse) {
    m_host->withApplication = false;
    auto track = platform::makeCom<FakeServerObject>(nullptr, "Track");
    // A valid track is supplied so that the refusal of `LoadSaveConfiguration` below can come from
    // the absent application alone.
    m_host->track = ComPtr<IDispatch>(track);
    // Neither 0 nor 1, so reading 0 afterwards shows that the entry wrote the variable even though
    // it opened nothing.
    std::int16_t success = 7;
    EXPECT_FALSE(m_entries->ShowLaserDialog());
    EXPECT_FALSE(m_entries->ShowStageControlDialog(true));
    // Hiding also answers false here, whereas with an application, hiding a stage dialog that was
    // never opened answers true.
    EXPECT_FALSE(m_entries->ShowStageControlDialog(false));
    EXPECT_FALSE(m_entries->DoPasswordCheckDialog());
    EXPECT_FALSE(m_entries->ShowScannerCalibrationDialog());
    EXPECT_EQ(m_entries->SelectChannelColor(10, 20, success), 0);
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(m_entries->LoadSaveConfiguration(1, m_host->track));
    // Every create and run function of the fake logs its parent window, so an empty list means
    // that no dialog of any kind was opened.
    EXPECT_TRUE(Dialogs().parents.empty());
}

TEST_F(DialogEntriesTest, TheLaserDialogIsMadeOnceAndShownAgain) {
    struct Case {
        bool veltanLaserModule;
        LaserDialogKind kind;
    };
    for (const Case c :
         {Case{false, LaserDialogKind::Full}, Case{true, LaserDialogKind::Compact}}) {
        SCOPED_TRACE(c.veltanLaserModule);
        // A new host for each case starts with an empty log, which keeps the indexes and counts
        // below independent of the case before.
        m_host = std::make_shared<FakeHost>();
        m_host->veltanLaserModule = c.veltanLaserModule;
        m_entries.emplace(m_host, &m_passwordSkip);

        // The answer tells whether the dialog was visible before the call, not whether showing
        // worked: false on the first call, true on the second.
        EXPECT_FALSE(m_entries->ShowLaserDialog()); // was not visible
        EXPECT_TRUE(m_entries->ShowLaserDialog());
        ASSERT_EQ(Dialogs().laserKinds, std::vector<LaserDialogKind>{c.kind});
        EXPECT_EQ(Dialogs().parents, std::vector<std::int32_t>{kUiWindow});
        // Two calls, one creation, two showings: the second call brought the same window to the
        // top again.
        EXPECT_EQ(Dialogs().Made(0)->shown, 2);

        // The user closes it: the next call makes a new one.
        Dialogs().Made(0)->CloseWindow();
        EXPECT_FALSE(m_entries->ShowLaserDialog());
        // Closing ran the `gone` callback, so the entries dropped their dialog. The log now holds
        // two creations, and the new dialog is `Made(1)`.
        EXPECT_EQ(Dialogs().laserKinds.size(), 2u);

        // The laser dialogs go with the entries.
        m_entries.reset();
        EXPECT_TRUE(Dialogs().Made(1)->destroyed);
    }
}

TEST_F(DialogEntriesTest, TheStageDialogIsShownUntilClosedAndGoesWithTheEntries) {
    // With false the answer means that the dialog is not up afterwards, so it is true with nothing
    // to close, and no dialog is made just to hide it.
    EXPECT_TRUE(m_entries->ShowStageControlDialog(false)); // never opened
    EXPECT_EQ(Dialogs().stagesMade, 0);

    EXPECT_FALSE(m_entries->ShowStageControlDialog(true));
    EXPECT_TRUE(m_entries->ShowStageControlDialog(true));
    EXPECT_EQ(Dialogs().stagesMade, 1);
    EXPECT_TRUE(m_entries->ShowStageControlDialog(false));
    // Hiding destroys the window instead of keeping it hidden, which is why the next show makes a
    // second one and answers false again.
    EXPECT_TRUE(Dialogs().Made(0)->destroyed);
    EXPECT_FALSE(m_entries->ShowStageControlDialog(true));
    EXPECT_EQ(Dialogs().stagesMade, 2);

    m_entries.reset();
    EXPECT_TRUE(Dialogs().Made(1)->destroyed);
}

TEST_F(DialogEntriesTest, EveryHeldDialogIsDestroyedOnceAndAWindowAlreadyGoneOnlyForgotten) {
    EXPECT_FALSE(m_entries->ShowLaserDialog()); // the full one
    // Changing the flag while the full dialog is held leads to a second laser dialog beside it,
    // since the two kinds are held separately. Creation order then gives `Made(0)` full, `Made(1)`
    // compact and `Made(2)` stage.
    m_host->veltanLaserModule = true;
    EXPECT_FALSE(m_entries->ShowLaserDialog()); // the Veltan one
    EXPECT_FALSE(m_entries->ShowStageControlDialog(true));
    ASSERT_EQ(Dialogs().made.size(), 3u);
    EXPECT_TRUE(m_entries->HoldsAnyDialog());

    // The user closed the full laser dialog: nothing is destroyed for it later.
    Dialogs().Made(0)->CloseWindow();
    m_entries->DestroyToolDialogs();
    EXPECT_FALSE(m_entries->HoldsAnyDialog());
    // `CloseWindow` leaves `destroyed` false and `Destroy` sets it, so this tells a forgotten
    // window from a destroyed one.
    EXPECT_FALSE(Dialogs().Made(0)->destroyed);
    EXPECT_TRUE(Dialogs().Made(1)->destroyed);
    EXPECT_TRUE(Dialogs().Made(2)->destroyed);

    // Their later destruction finds nothing to destroy.
    for (const auto& made : Dialogs().made)
        made->destroyed = false;
    // The flags were cleared just above, so a second `Destroy` from the destructor would show up
    // as true again.
    m_entries.reset();
    for (const auto& made : Dialogs().made)
        EXPECT_FALSE(made->destroyed);
}

TEST_F(DialogEntriesTest, OnlyAnAcceptedPasswordGrantsAccess) {
    struct Case {
        PasswordDialogResult dialog;
        bool granted;
        bool askedAgain;
    };
    // The third case asks not to be asked again but gives a wrong password, and that must not set
    // the mark. The case that does set it has to stay last, because the checks after the loop rely
    // on the mark and the run count it leaves behind.
    const Case cases[] = {
        {{.endedWithOk = true, .passwordAccepted = true}, true, true},
        {{.endedWithOk = true, .passwordAccepted = false}, false, true},
        {{.endedWithOk = true, .passwordAccepted = false, .dontAskAgain = true}, false, true},
        {{.endedWithOk = false}, false, true},
        {{.endedWithOk = true, .passwordAccepted = true, .dontAskAgain = true}, true, false},
    };
    for (const Case& c : cases) {
        // Clears the mark through the fixture's own variable. The entries hold its address and see
        // the change without being rebuilt.
        m_passwordSkip = false;
        Dialogs().passwordRuns = 0;
        Dialogs().password = c.dialog;
        EXPECT_EQ(m_entries->DoPasswordCheckDialog(), c.granted);
        // The default result grants nothing, so a true answer from the second call can only mean
        // that the dialog was skipped. For the last case that gives one run in total, for the
        // others two.
        Dialogs().password = {};
        EXPECT_EQ(m_entries->DoPasswordCheckDialog(), !c.askedAgain);
        EXPECT_EQ(Dialogs().passwordRuns, c.askedAgain ? 2 : 1);
    }
    // The mark holds for every later entry object of the process.
    CDialogEntries later(m_host, &m_passwordSkip);
    EXPECT_TRUE(later.DoPasswordCheckDialog());
    // Still the single run of the last case: the new entries object read the mark and opened no
    // dialog.
    EXPECT_EQ(Dialogs().passwordRuns, 1);
}

TEST_F(DialogEntriesTest, ModalDialogsReportTheirEnd) {
    Dialogs().calibrationOk = true;
    EXPECT_TRUE(m_entries->ShowScannerCalibrationDialog());
    Dialogs().calibrationOk = false;
    EXPECT_FALSE(m_entries->ShowScannerCalibrationDialog());

    std::int16_t success = 7;
    Dialogs().color = {.endedWithOk = false, .color = 0x0000FF};
    // The colour is returned even when the dialog was cancelled. Only `success` tells the two
    // endings apart, so a caller has to look at it before using the colour.
    EXPECT_EQ(m_entries->SelectChannelColor(300, 200, success), 0x0000FF);
    EXPECT_EQ(success, 0);
    EXPECT_EQ(Dialogs().colorAt, std::make_pair(300, 200));
    Dialogs().color = {.endedWithOk = true, .color = 0x00FF00};
    EXPECT_EQ(m_entries->SelectChannelColor(300, 200, success), 0x00FF00);
    EXPECT_EQ(success, 1);
    // Two calibration runs and two colour runs, each with the application's host window as parent.
    EXPECT_EQ(Dialogs().parents, std::vector<std::int32_t>(4, kUiWindow));
}

TEST_F(DialogEntriesTest, TrackConfigurationsNeedATrackOfThisServer) {
    auto track = platform::makeCom<FakeServerObject>(nullptr, "OstraTrack");
    auto recording = platform::makeCom<FakeServerObject>(nullptr, "OstraRecording");
    m_host->track = ComPtr<IDispatch>(track);

    // For the numbers 1 and -1 the object has to be the server's track: a recording and a null are
    // both refused before any dialog opens.
    EXPECT_FALSE(m_entries->LoadSaveConfiguration(1, ComPtr<IDispatch>(recording)));
    EXPECT_FALSE(m_entries->LoadSaveConfiguration(-1, nullptr));
    EXPECT_TRUE(Dialogs().configurationTracks.empty());

    EXPECT_TRUE(m_entries->LoadSaveConfiguration(-1, ComPtr<IDispatch>(track)));
    // Recording configurations: whatever object came along is not handed on.
    EXPECT_TRUE(m_entries->LoadSaveConfiguration(0, ComPtr<IDispatch>(recording)));
    // The number -1 passed the track through. The number 0 opened the dialog with a null track
    // although a recording was given.
    EXPECT_EQ(Dialogs().configurationTracks, (std::vector<IDispatch*>{track.get(), nullptr}));
}

} // namespace
} // namespace kyr7vba
