// The root event filter: inert without a root, the laser dialog request consumed, and a change of
// the active recording that beeps during a scan or otherwise checks the fast track switch
// against the recording's tracks.
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/data-server-objects/tests/fake_recording.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/system-objects/root_event_filter.h>
#include <automation/object-model/system-objects/tests/fake_dialogs.h>
#include <automation/object-model/system-objects/tests/fake_root.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::FakeDialogs;
using test_support::FakeRecording;
using test_support::FakeRoot;
using test_support::FakeServerObject;
using test_support::FakeTrackSpec;

// Sends system events through a root event filter bound to a root double, and reads the effects
// back from the double's dialogs, beeps and check counter and from the host settings of the fake
// application. The fixture wires the dialog entries into the root before it binds the filter, so
// the laser dialog request finds them. The return value tells whether the event was consumed: the
// dialog request is, while the recording change goes on to other listeners.
constexpr std::int32_t kActiveRecordingChanged = 5;
constexpr std::int32_t kDisplayLaserDialog = 1010;
constexpr platform::DispId kMultiplexType = 7; // IOleTrack; 1 switches per frame, 0 per line
constexpr unsigned kErrorBeep = 0x10;

// Serves both as the filter's root and as the host of the dialog entries, so dialogs opened by the
// filter end up in the one FakeDialogs the tests inspect. CheckRecordData just counts, which keeps
// the real record check out of these tests.
class FilterRoot : public IRootFilterServices, public IDialogHost {
public:
    explicit FilterRoot(std::shared_ptr<FakeRoot> root) : m_root(std::move(root)) {}
    bool IsScanOrBleachRunning() const override { return scanning; }
    IServerUi& Ui() const override { return m_root->Ui(); }
    ComPtr<IDispatch> Recording() const override { return recording; }
    CDialogEntries* DialogEntries() const override { return entries; }
    void CheckRecordData() override { ++recordChecks; }

    CKyr7VbaApp* Application() const override { return m_root->app.get(); }
    bool IsVeltanLaserModule() const override { return false; }
    bool IsServerTrack(IDispatch*) const override { return false; }
    IServerDialogs& Dialogs() const override { return dialogs; }

    bool scanning = false;
    ComPtr<IDispatch> recording;
    CDialogEntries* entries = nullptr;
    int recordChecks = 0;
    // Mutable because Dialogs() is const yet hands out a reference through which dialogs are made.
    mutable FakeDialogs dialogs;

private:
    std::shared_ptr<FakeRoot> m_root;
};

class RootEventFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set here and not in the root's constructor, because the entries are themselves built
        // from the root and do not exist until it does.
        m_filterRoot->entries = &m_entries;
        ASSERT_TRUE(m_filter.SetRoot(m_filterRoot));
    }
    // Answers true when the filter consumed the event, false when it is to go on to other
    // listeners.
    bool Raise(std::int32_t eventNr) {
        Variant value;
        return m_filter.OnSystemEvent(eventNr, value);
    }
    CVbaHostSettings& Settings() { return *m_root->app->HostSettings(); }

    std::shared_ptr<FakeRoot> m_root = std::make_shared<FakeRoot>();
    std::shared_ptr<FilterRoot> m_filterRoot = std::make_shared<FilterRoot>(m_root);
    bool m_passwordSkip = false;
    // Members are built in declaration order, so the root and the password flag must stay above
    // the entries that take them. On the way down the filter goes first and the entries next,
    // before the root that points at them.
    CDialogEntries m_entries{m_filterRoot, &m_passwordSkip};
    CRootEventFilter m_filter{m_root->app};
};

TEST_F(RootEventFilterTest, TheLaserDialogRequestIsConsumedAndOpensTheDialogOnce) {
    EXPECT_TRUE(Raise(kDisplayLaserDialog));
    EXPECT_TRUE(Raise(kDisplayLaserDialog));
    // Two requests make one dialog and show it twice: the second request finds the dialog of the
    // first and shows it again.
    EXPECT_EQ(m_filterRoot->dialogs.laserKinds.size(), 1u);
    EXPECT_EQ(m_filterRoot->dialogs.Made(0)->shown, 2);

    // 4 and 6 sit on either side of the recording change, 1011 just above the dialog request, so a
    // range test in place of an exact match would be noticed.
    for (const std::int32_t other : {1, 4, 6, 1011}) {
        EXPECT_FALSE(Raise(other)) << other;
    }
    // The same number arriving as a property event is not the dialog request and is passed on.
    std::int32_t eventNr = kDisplayLaserDialog, property = 1;
    Variant value;
    EXPECT_FALSE(m_filter.OnPropertyEvent(eventNr, "Laser", property, value));
}

TEST_F(RootEventFilterTest, WithoutRootNothingIsConsumedOrDone) {
    // A null root is refused and the one from SetUp stays bound; the next request, still consumed,
    // proves it.
    EXPECT_FALSE(m_filter.SetRoot(nullptr)); // changes nothing
    EXPECT_TRUE(Raise(kDisplayLaserDialog));

    m_filter.ClearRoot();
    // With a scan running, a filter that still reached this root would beep on the recording
    // change, so the empty beep list below means something. The single laser dialog is the one
    // opened before ClearRoot.
    m_filterRoot->scanning = true;
    EXPECT_FALSE(Raise(kDisplayLaserDialog));
    EXPECT_FALSE(Raise(kActiveRecordingChanged));
    EXPECT_EQ(m_filterRoot->dialogs.laserKinds.size(), 1u);
    EXPECT_TRUE(m_root->ui.beeps.empty());
}

TEST_F(RootEventFilterTest, ANewActiveRecordingDuringAScanOnlyBeeps) {
    // Starts at 1 so that a cleared switch would show; during a scan the event must leave it
    // alone.
    Settings().SetFastTrackSwitch(1);
    m_filterRoot->scanning = true;
    EXPECT_FALSE(Raise(kActiveRecordingChanged));
    EXPECT_EQ(m_root->ui.beeps, std::vector<unsigned>{kErrorBeep});
    EXPECT_EQ(m_filterRoot->recordChecks, 0);
    EXPECT_EQ(Settings().GetFastTrackSwitch(), 1);
}

// Each row starts with the switch at 1 and expects 0 or 1 after the event. A track that is neither
// bleach nor ratio and switches per frame clears it, wherever it stands: types {0, 1} on two
// imaging tracks give 0. Bleach and ratio tracks do not count, so {1, 0} with a bleach track first
// keeps 1. A recording without tracks clears it too.
TEST_F(RootEventFilterTest, ANewActiveRecordingKeepsTheFastTrackSwitchOnlyForLineSwitching) {
    struct Case {
        const char* what;
        std::vector<FakeTrackSpec> tracks;
        // One value per track, matched by index, so it must not be longer than the track list.
        std::vector<std::int32_t> multiplexTypes;
        std::int32_t switchAfter;
    };
    const Case cases[] = {
        {"one imaging track switching per frame", {{}}, {1}, 0},
        {"imaging tracks switching per line", {{}, {}}, {0, 0}, 1},
        {"a frame-switching bleach track", {{.bleach = true}, {}}, {1, 0}, 1},
        {"a frame-switching ratio track", {{.ratio = true}, {}}, {1, 0}, 1},
        {"a frame-switching second track", {{}, {}}, {0, 1}, 0},
        {"no track", {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRecording recording(std::make_shared<FakeServerObject::Log>(), c.tracks);
        for (std::size_t i = 0; i < c.multiplexTypes.size(); ++i)
            recording.Track(i).values[kMultiplexType] = Variant(c.multiplexTypes[i]);
        // The fixture's root and settings serve all rows, so the recording, the counter and the
        // switch are set anew; a row that ended at 0 would otherwise decide the next one.
        m_filterRoot->recording = recording.Dispatch();
        m_filterRoot->recordChecks = 0;
        Settings().SetFastTrackSwitch(1);

        EXPECT_FALSE(Raise(kActiveRecordingChanged));
        EXPECT_EQ(Settings().GetFastTrackSwitch(), c.switchAfter);
        // Loading the settings again replaces the values in memory, so the second comparison shows
        // that the change was also stored.
        ASSERT_TRUE(Settings().Load());
        EXPECT_EQ(Settings().GetFastTrackSwitch(), c.switchAfter) << "as stored";
        // The record check runs once whether the switch was kept or cleared.
        EXPECT_EQ(m_filterRoot->recordChecks, 1);
    }
}

} // namespace
} // namespace kyr7vba
