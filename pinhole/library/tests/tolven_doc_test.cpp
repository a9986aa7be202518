// One adjustment call of the document on the stand-in session tree and instrument: the refused
// arguments, the error codes, the cancel before the scan and the lock across threads.
#include <pinhole/library/tests/fake_instrument.h>
#include <pinhole/library/tests/recording_host.h>
#include <pinhole/library/tolven_doc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tolven {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FakeInstrument;
using test_support::RecordingHost;

// The temporary ComPtr lives until the end of the calling statement, so its reference on the root
// is gone when the next line runs. That is why the tests can expect the root's count to be back at
// 1 right after a call.
ComPtr<IDispatch> Root(const FakeInstrument& fake) {
    return ComPtr<IDispatch>(fake.root.get());
}

TEST(TolvenDocCall, ABadChannelIsRefusedBeforeAnyServerCallAndLeavesTheErrorCode) {
    RecordingHost host;
    FakeInstrument fake;
    // The document is declared after the host and the fake, so it is destroyed before both.
    auto doc = platform::makeCom<CTolvenDoc>(host);
    EXPECT_EQ(doc->ErrorStatus(), error_status::kNone);
    // A code from an earlier call, which the refusals must leave alone.
    fake.pinholes->items.clear();
    // Channel 1 passes the channel check, so this call gets as far as the emptied pinhole
    // collection. The code it leaves differs from kNone, so a refusal that reset the code would
    // show in the loop below.
    ASSERT_EQ(doc->AdjustPinhole(1, Root(fake)), 0);
    ASSERT_EQ(doc->ErrorStatus(), error_status::kEmptyCollection);
    // The count is taken after the preparing call, so that only the server calls of the refused
    // rows could raise it.
    const std::size_t callsBefore = fake.log->CallCount();

    struct Row {
        std::int32_t channel;
        bool fast;
    };
    // 0 and 5 lie directly outside channels 1 to 4, and 7 lies further out. The fast row comes
    // last because the check for fast mode after the loop depends on it.
    for (const Row row : {Row{0, false}, Row{5, false}, Row{7, false}, Row{7, true}}) {
        SCOPED_TRACE(row.channel);
        // The host collects warnings over all rows, so each row checks for growth by exactly one
        // and then looks at the last entry only.
        const std::size_t warningsBefore = host.Warnings().size();
        const std::int16_t result = row.fast ? doc->AdjustPinholeFast(row.channel, Root(fake))
                                             : doc->AdjustPinhole(row.channel, Root(fake));
        EXPECT_EQ(result, 0);
        ASSERT_EQ(host.Warnings().size(), warningsBefore + 1);
        EXPECT_EQ(host.Warnings().back(), "AdjustPinhole () : invalid channel number");
        EXPECT_EQ(doc->ErrorStatus(), error_status::kEmptyCollection);
    }
    // An unchanged call count shows that no row touched the session tree, and a count of 1 on the
    // root shows that no refused call kept a reference.
    EXPECT_EQ(fake.log->CallCount(), callsBefore);
    EXPECT_EQ(fake.root->refCount(), 1u);
    // The refused fast call still leaves the object in fast mode.
    EXPECT_TRUE(doc->IsFast());
}

TEST(TolvenDocCall, ANullSessionRootIsRefused) {
    RecordingHost host;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    // Channel 1 is valid, so the missing root alone causes the refusal. It warns and beeps once,
    // but the error code of the fresh document stays at kNone.
    EXPECT_EQ(doc->AdjustPinhole(1, nullptr), 0);
    EXPECT_EQ(host.Warnings(),
              std::vector<std::string>{"AdjustPinhole () : invalid OLE dispatch to Ostra"});
    EXPECT_EQ(host.Beeps(), 1);
    EXPECT_EQ(doc->ErrorStatus(), error_status::kNone);
}

// Each row empties one collection in its own fake. The label serves twice: as the trace text and
// as the start of the expected warning, so "focus" must give "focus collection is empty".
TEST(TolvenDocCall, AnEmptyCollectionGivesCodeFiveAndReleasesEveryDriver) {
    struct Row {
        const char* what;
        std::function<void(FakeInstrument&)> empty;
    };
    const Row rows[] = {
        {"tracks", [](FakeInstrument& f) { f.tracks->items.clear(); }},
        {"detection channels",
         [](FakeInstrument& f) {
             // One track remains, with an empty list as its last member. The tracks collection is
             // therefore not empty, and the warning has to name the detection channels instead.
             f.SetTracks({{true, false, false, {}}});
         }},
        {"focus", [](FakeInstrument& f) { f.focusDrives->items.clear(); }},
        {"objective revolver", [](FakeInstrument& f) { f.revolvers->items.clear(); }},
        {"pinhole", [](FakeInstrument& f) { f.pinholes->items.clear(); }},
        {"filter revolver", [](FakeInstrument& f) { f.filterSets->items.clear(); }},
        {"PMT", [](FakeInstrument& f) { f.detectors->items.clear(); }},
        {"amplifier", [](FakeInstrument& f) { f.amplifiers->items.clear(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingHost host;
        FakeInstrument fake;
        row.empty(fake);
        auto doc = platform::makeCom<CTolvenDoc>(host);
        bool procedureRan = false;
        // The assignment is also the return value, so this procedure would report success. A
        // result of 0 below can then only come from the empty collection.
        doc->SetProcedure([&](CTolvenDoc&) { return procedureRan = true; });
        EXPECT_EQ(doc->AdjustPinhole(1, Root(fake)), 0);
        EXPECT_EQ(host.Warnings(),
                  std::vector<std::string>{std::string(row.what) + " collection is empty"});
        EXPECT_EQ(doc->ErrorStatus(), error_status::kEmptyCollection);
        EXPECT_FALSE(procedureRan);
        // The document is still alive here, so the handles must have been released by the call
        // itself and not by the document's destructor.
        EXPECT_EQ(fake.log->liveHandles.load(), 0);
        EXPECT_EQ(fake.root->refCount(), 1u);
    }
}

TEST(TolvenDocCall, ACancelBeforeTheScanStartsIsForgotten) {
    RecordingHost host;
    FakeInstrument fake;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    // Starting from true makes the test fail as well when the procedure never runs.
    bool cancelledAtStart = true;
    doc->SetProcedure([&](CTolvenDoc& self) {
        cancelledAtStart = self.IsCancelled();
        return true;
    });
    // The cancel arrives while no call is running. The next call has to clear it before the
    // procedure starts, or the procedure would see IsCancelled() as true.
    doc->CancelAdjust();
    EXPECT_EQ(doc->AdjustPinhole(1, Root(fake)), 1);
    EXPECT_FALSE(cancelledAtStart);
    EXPECT_TRUE(host.Warnings().empty());
    // Not cancelled, so the procedure's X and Y stay.
    EXPECT_TRUE(fake.Pinhole(1)->Puts(mavik::IPinhole::lXPosition.id).empty());
}

TEST(TolvenDocCall, TheStandInProcedureFailsWithoutMovingThePinhole) {
    RecordingHost host;
    FakeInstrument fake;
    auto doc = platform::makeCom<CTolvenDoc>(host);
    // No procedure has been set, so the document uses its default one. Its failure shows only in
    // the result 0: neither position is written, not even with its old value, and the error code
    // stays at kNone.
    EXPECT_EQ(doc->AdjustPinhole(1, Root(fake)), 0);
    EXPECT_TRUE(fake.Pinhole(1)->Puts(mavik::IPinhole::lXPosition.id).empty());
    EXPECT_TRUE(fake.Pinhole(1)->Puts(mavik::IPinhole::lYPosition.id).empty());
    EXPECT_EQ(doc->ErrorStatus(), error_status::kNone);
}

// The first call's procedure starts the second call on another thread and stays inside its own
// call for a while. Each call has its own fake, so a handler on the second root can tell whether
// that tree was reached before firstDone was set.
TEST(TolvenDocCall, ACallFromASecondThreadWaitsUntilTheFirstHasReturned) {
    RecordingHost host;
    FakeInstrument first;
    FakeInstrument second;
    auto doc = platform::makeCom<CTolvenDoc>(host);

    std::mutex mutex;
    std::condition_variable changed;
    bool secondStarted = false;
    bool firstDone = false;
    bool secondTouchedItsTreeEarly = false;
    // The second call's first server call is its session root's Recording.
    second.root->handlers[ostra::IOstra::Recording.id] = [&](auto) {
        std::lock_guard lock(mutex);
        // An early arrival is one that finds firstDone still false. The handler then answers with
        // the normal recording, so the second call can run to its end and return 1.
        secondTouchedItsTreeEarly = !firstDone;
        return second.root->Handle(second.recording);
    };
    std::thread other;
    doc->SetProcedure([&](CTolvenDoc& self) {
        // Both calls run this same procedure. Without the early return for channel 2, the second
        // call would assign to a std::thread that is still joinable, which terminates the program.
        if (self.Channel() != 1)
            return true;
        other = std::thread([&] {
            {
                // The inner block gives the mutex back before AdjustPinhole starts. The handler on
                // the second root locks the same mutex on this thread and would otherwise block
                // itself.
                std::lock_guard lock(mutex);
                secondStarted = true;
            }
            changed.notify_all();
            EXPECT_EQ(doc->AdjustPinhole(2, Root(second)), 1);
        });
        std::unique_lock lock(mutex);
        // Waiting for the thread to be running keeps its start-up time out of the 300 ms below.
        changed.wait(lock, [&] { return secondStarted; });
        // Without the lock the second call reaches its tree at once; give it the chance. This
        // wait ends by its deadline when the lock works.
        changed.wait_for(lock, std::chrono::milliseconds(300),
                         [&] { return secondTouchedItsTreeEarly; });
        // The waiting call must not have stored its channel 2 in the document yet.
        EXPECT_EQ(self.Channel(), 1);
        // The wait has taken the mutex again, so the flag changes under the lock that the handler
        // uses to read it.
        firstDone = true;
        return true;
    });
    EXPECT_EQ(doc->AdjustPinhole(1, Root(first)), 1);
    // The join must come before the checks: it ends the second call and makes the flag readable
    // here without the mutex.
    other.join();
    EXPECT_FALSE(secondTouchedItsTreeEarly);
    EXPECT_EQ(doc->Channel(), 2);
    // The second call must work on the root it was given. A read of pinhole 2 in the first fake
    // would mean that it used the tree of the earlier call.
    EXPECT_FALSE(first.Pinhole(2)->WasCalled(mavik::IPinhole::lValue.id));
}

} // namespace
} // namespace tolven
