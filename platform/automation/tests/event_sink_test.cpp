// Tests of event sinks: the server calls its clients back and survives failing ones.
#include "sample_object.h"

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace platform {
namespace {

using sample::ISample;
using sample::RecordingSink;
using sample::Sample;

// Drives a single sink slot and a list of sinks with fake clients that record, fail, write back or
// remove themselves. An event goes from fire, or from Sample's Notify, to the sink's Invoke, and
// the Status given there comes back to whoever fired. The tests then read the fake's fields and
// reference counts, where a count of 1 means that just the test's own pointer is left. The last
// test fires from three threads while a fourth replaces the sink.
TEST(EventSink, TheServerCallsTheClientsSinkByDispidWithArgumentsInOrder) {
    auto server = makeCom<Sample>();
    auto sink = makeCom<RecordingSink>();
    ASSERT_EQ(*call<ISample::bSetEventHandler>(server, sink), 1);
    ASSERT_TRUE(call<ISample::Notify>(server, 8).ok());
    ASSERT_EQ(sink->calls, 1);
    // 2 is the id of the event that Notify's handler fires, not the DISPID of Notify itself, which
    // is 9.
    EXPECT_EQ(sink->lastId, 2);
    ASSERT_EQ(sink->lastArgs.size(), 2u);
    EXPECT_EQ(sink->lastArgs[0], Variant(8));
    EXPECT_EQ(sink->lastArgs[1], Variant("sample"));
}

TEST(EventSink, AFailingSinkIsReportedAndADisconnectedOneDropped) {
    auto sink = makeCom<RecordingSink>();
    EventSink events;
    EXPECT_TRUE(events.fire(2, 1).ok()) << "no sink: nothing to deliver";
    events.advise(sink);
    sink->failWith = E_FAIL;
    EXPECT_EQ(events.fire(2, 1).code(), E_FAIL);
    EXPECT_TRUE(events.isConnected()) << "an ordinary failure keeps the sink";
    // Unlike E_FAIL, this code makes fire drop the sink, but the caller still gets the code from
    // that call.
    sink->failWith = RPC_E_DISCONNECTED;
    EXPECT_EQ(events.fire(2, 1).code(), RPC_E_DISCONNECTED);
    EXPECT_FALSE(events.isConnected());
    EXPECT_EQ(sink->refCount(), 1u);
    EXPECT_TRUE(events.fire(2, 1).ok());
    // Of the four fires, the first and the last found no sink and returned ok, so two calls were
    // recorded.
    EXPECT_EQ(sink->calls, 2);
}

TEST(EventSink, TheSinkStaysAliveWhileHeldEvenWhenTheClientReleasedIt) {
    EventSink events;
    int before = Sample::liveCount();
    {
        // A Sample acts as the sink here, so the event fired with Notify's id lands in its own
        // dispatch map. After the block, events holds the last reference.
        auto clientSink = makeCom<Sample>();
        events.advise(clientSink);
    }
    EXPECT_EQ(Sample::liveCount(), before + 1);
    EXPECT_TRUE(events.fire(ISample::Notify.id, 3).ok());
    events.unadvise();
    EXPECT_EQ(Sample::liveCount(), before);
}

// A sink that unadvises itself while being called.
class SelfRemovingSink : public RecordingSink {
public:
    EventSink* owner = nullptr;
    Status Invoke(DispId id, InvokeKind kind, std::span<Variant> args, Variant* result) override {
        // Empties the slot before the call is recorded, so fire loses its sink in the middle of
        // the delivery.
        owner->unadvise();
        return RecordingSink::Invoke(id, kind, args, result);
    }
};

TEST(EventSink, ASinkMayUnadviseItselfDuringTheCall) {
    EventSink events;
    auto sink = makeCom<SelfRemovingSink>();
    sink->owner = &events;
    events.advise(sink);
    EXPECT_TRUE(events.fire(2).ok());
    EXPECT_FALSE(events.isConnected());
    EXPECT_EQ(sink->calls, 1);
}

TEST(EventSinkList, CallsEverySinkAndReturnsTheFirstFailure) {
    EventSinkList sinks;
    auto good = makeCom<RecordingSink>();
    auto bad = makeCom<RecordingSink>();
    bad->failWith = CO_E_OBJNOTCONNECTED;
    EXPECT_EQ(sinks.advise(nullptr), 0u);
    const std::uint32_t badCookie = sinks.advise(bad);
    sinks.advise(good);
    // The failing sink was advised first: its code is returned, yet the good one after it is still
    // called.
    EXPECT_EQ(sinks.fire(5, "x").code(), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(good->calls, 1);
    EXPECT_EQ(sinks.size(), 1u) << "the disconnected sink is dropped";
    EXPECT_FALSE(sinks.unadvise(badCookie));
    EXPECT_TRUE(sinks.fire(5, "y").ok());
    EXPECT_EQ(good->calls, 2);
}

// Writes into its first two arguments, as an event handler writes its Cancel.
class WritingSink : public RecordingSink {
public:
    Status Invoke(DispId, InvokeKind, std::span<Variant> args, Variant*) override {
        // For a by-reference argument deref reaches the caller's variable, for a by-value one the
        // slot itself. The event must carry at least two arguments.
        args[0].deref() = Variant(true);
        args[1].deref() = Variant(9);
        return {};
    }
};

TEST(EventSinkList, SinksWriteThroughByReferenceArgumentsButEachHasItsOwnByValueSlots) {
    EventSinkList sinks;
    sinks.advise(makeCom<WritingSink>());
    sinks.advise(makeCom<WritingSink>());
    Variant cancel(false);
    const std::vector<Variant> args = makeArgs(Variant::byRef(cancel), Variant(1));
    ASSERT_TRUE(sinks.fireArgs(3, args).ok());
    EXPECT_EQ(cancel, Variant(true));
    EXPECT_EQ(args[1], Variant(1));
}

class CountingSink : public RecordingSink {
public:
    std::atomic<int> hits{0};
    Status Invoke(DispId, InvokeKind, std::span<Variant>, Variant*) override {
        ++hits;
        return {};
    }
};

TEST(EventSink, FiresFromWorkerThreadsWhileTheSinkIsReplaced) {
    EventSink events;
    auto first = makeCom<CountingSink>();
    auto second = makeCom<CountingSink>();
    std::atomic<bool> done{false};
    std::vector<std::thread> firing;
    for (int t = 0; t < 3; ++t) {
        firing.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                (void)events.fire(2, i, "event");
            }
        });
    }
    std::thread switching([&] {
        for (int i = 0; !done; ++i) {
            // Repeats second, first, null, first, second, null for i = 0 to 5, so firing meets
            // both sinks and an empty slot.
            events.advise(i % 3 == 2 ? nullptr : (i % 2 ? first : second));
        }
    });
    for (auto& thread : firing) {
        thread.join();
    }
    // Set after the firing threads have ended, so that the sink keeps changing as long as events
    // are fired.
    done = true;
    switching.join();
    // The last advise may have left a sink connected, whose count would then be 2.
    events.unadvise();
    EXPECT_EQ(first->refCount(), 1u);
    EXPECT_EQ(second->refCount(), 1u);
}

} // namespace
} // namespace platform
