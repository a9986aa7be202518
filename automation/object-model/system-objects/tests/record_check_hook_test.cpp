// A change of the active recording reaches the full record check through the root filter: a
// recording without tracks is reported and reset; during a scan nothing is checked; once the
// scan set-up root is gone the hook does nothing.
#include <automation/object-model/data-server-objects/tests/growing_recording.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/system-objects/record_check_hook.h>
#include <automation/object-model/system-objects/tests/fake_root.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeServerObject;
using test_support::GrowingRecording;
using test_support::TestRoot;

// Raises the active-recording change on a root event filter whose root runs the real record check,
// once per table row, with a new recording, scan set-up root and filter for each row. The
// recording starts without tracks, so its track count afterwards tells whether the check reset it.
// The message boxes are read from the scan set-up root, which the filter's root receives as a weak
// pointer.
constexpr std::int32_t kActiveRecordingChangedEvent = 5;

// Answers what the filter asks about the scan state and the recording, and leaves CheckRecordData
// as inherited, so the real check runs behind the event.
class HookedRoot : public CRecordCheckingFilterRoot {
public:
    HookedRoot(std::weak_ptr<IKyrRoot> scanSetup, std::shared_ptr<test_support::FakeRoot> root)
        : CRecordCheckingFilterRoot(std::move(scanSetup)), m_root(std::move(root)) {}
    bool IsScanOrBleachRunning() const override { return scanning; }
    IServerUi& Ui() const override { return m_root->Ui(); }
    ComPtr<IDispatch> Recording() const override { return recording; }
    CDialogEntries* DialogEntries() const override { return nullptr; }

    bool scanning = false;
    ComPtr<IDispatch> recording;

private:
    std::shared_ptr<test_support::FakeRoot> m_root;
};

TEST(RecordCheckHook, AChangedActiveRecordingIsCheckedOnlyOutsideAScan) {
    const struct {
        const char* name;
        bool scanning;
        bool rootGone;
        std::vector<std::string> boxes;
        // 3 after a reset, 0 where the recording was left as it started.
        std::size_t tracksAfter;
    } cases[] = {
        {"checked", false, false, {"Recording has no data.\nReset all data to default."}, 3},
        {"during a scan", true, false, {}, 0},
        {"scan set-up root gone", false, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<FakeServerObject::Log>();
        GrowingRecording recording(log);
        auto scanSetup = std::make_shared<TestRoot>();
        scanSetup->recording = recording.Dispatch();
        auto app = std::make_shared<test_support::FakeRoot>();
        // The shared pointer turns into a weak one here, so the test's own scanSetup decides how
        // long that root lives.
        auto filterRoot = std::make_shared<HookedRoot>(scanSetup, app);
        filterRoot->scanning = c.scanning;
        filterRoot->recording = recording.Dispatch();
        CRootEventFilter filter(app->app);
        ASSERT_TRUE(filter.SetRoot(filterRoot));
        std::vector<std::string> shown;
        // Comes after SetRoot, so the filter is already bound when the scan set-up root goes and
        // the hook has to cope with an expired pointer.
        if (c.rootGone)
            scanSetup.reset();
        std::int32_t eventNr = kActiveRecordingChangedEvent;
        platform::Variant value;
        EXPECT_FALSE(filter.OnSystemEvent(eventNr, value)) << "listeners still see the change";
        // In the row without a scan set-up root there is nothing to ask, so the list stays empty;
        // there the track count of 0 is the proof that nothing was reset.
        if (scanSetup)
            shown = scanSetup->Shown();
        EXPECT_EQ(shown, c.boxes);
        EXPECT_EQ(recording.Tracks().items.size(), c.tracksAfter);
    }
}

} // namespace
} // namespace kyr7vba
