// The route of a system event inside the server: the event object files it, the main frame
// delivers it later on the queue's thread to the root filter, the listeners (dialogs last-first,
// then external entry objects) and the user interface's handler, in posting order.
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/main_frame.h>
#include <automation/object-model/events/local_events.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

struct Delivery {
    std::string receiver;
    std::int32_t eventNr;
    std::string objectName;
    std::int32_t propertyNr;
    Variant value;
};
using Log = std::vector<Delivery>;

class RecordingListener : public CSystemEventListener {
public:
    RecordingListener(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    void OnSystemEvent(std::int32_t& eventNr, Variant& value) override {
        m_log.push_back({m_name, eventNr, "", 0, value});
        // The entry is logged before the reaction, so a reaction that throws or pumps still leaves
        // its entry ahead of what it causes. An empty reaction is skipped.
        if (reaction)
            reaction(eventNr);
    }
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, Variant& value) override {
        m_log.push_back({m_name, eventNr, std::string(objectName), propertyNr, value});
        if (reaction)
            reaction(eventNr);
    }
    std::function<void(std::int32_t)> reaction;

private:
    std::string m_name;
    Log& m_log;
};

class ConsumingFilter : public ISystemEventFilter {
public:
    explicit ConsumingFilter(std::int32_t consumed) : m_consumed(consumed) {}
    bool OnSystemEvent(std::int32_t& eventNr, Variant&) override { return eventNr == m_consumed; }
    bool OnPropertyEvent(std::int32_t&, std::string_view, std::int32_t&, Variant&) override {
        return false;
    }

private:
    std::int32_t m_consumed;
};

// The user interface's handler as a client writes one.
class ClientHandler : public platform::DispatchObject<ClientHandler> {
public:
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IEventInferface",
            {platform::bind<ostra::IEventInferface::ThrowEvent>(&ClientHandler::ThrowEvent),
             platform::bind<ostra::IEventInferface::ThrowObjectPropertyChanged>(
                 &ClientHandler::ThrowObjectPropertyChanged)});
        return map;
    }
    void ThrowEvent(std::int32_t eventNr, const Variant& value) {
        log->push_back({"client", eventNr, "", 0, value});
    }
    void ThrowObjectPropertyChanged(std::int32_t eventNr, std::string name, std::int32_t propertyNr,
                                    const Variant& value) {
        log->push_back({"client", eventNr, std::move(name), propertyNr, value});
    }
    // The handlers use this without a check, so SetUp fills it in before it hands the handler
    // over.
    Log* log = nullptr;
};

class SystemEventRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(queue.attachToCurrentThread());
        app->SetEventsEnabled(true);
        handler->log = &log;
        app->SetClientEventHandler(ComPtr<IDispatch>(handler));
    }
    void TearDown() override {
        app->Listeners().Clear();
        app->SetRootEventFilter(nullptr);
    }

    // Raises through the event object as a peer does, by DISPID.
    void ThrowEvent(std::int32_t eventNr, Variant value = Variant(std::int32_t{0})) {
        // Success says only that the call was taken: with events switched off it is still ok, and
        // the event is dropped. A failure here ends this helper, not the test that called it.
        ASSERT_TRUE(platform::call<ostra::IEventInferface::ThrowEvent>(
                        ComPtr<IDispatch>(app->EventObject()), eventNr, std::move(value))
                        .ok());
    }
    void ThrowPropertyEvent(std::int32_t eventNr, const std::string& name, std::int32_t propertyNr,
                            Variant value) {
        ASSERT_TRUE(
            platform::call<ostra::IEventInferface::ThrowObjectPropertyChanged>(
                ComPtr<IDispatch>(app->EventObject()), eventNr, name, propertyNr, std::move(value))
                .ok());
    }
    std::vector<std::string> Receivers() const {
        std::vector<std::string> names;
        for (const Delivery& d : log)
            names.push_back(d.receiver + ":" + std::to_string(d.eventNr));
        return names;
    }

    // Members are destroyed in reverse order, so the queue, on which the application is created,
    // outlives it.
    platform::MessageQueue queue;
    std::shared_ptr<CKyr7VbaApp> app = CKyr7VbaApp::Create(queue);
    ComPtr<ClientHandler> handler = platform::makeCom<ClientHandler>();
    Log log;
};

TEST_F(SystemEventRouteTest, EventsReachNobodyBeforeTheQueueRunsThenEveryReceiverInOrder) {
    RecordingListener dialogA("A", log), dialogB("B", log), external("external", log);
    app->Listeners().AddDialog(&dialogA);
    // Added between the two dialogs, yet served after both: external objects come behind the
    // dialogs whatever the order in which they were added.
    app->Listeners().AddExternalInterface(&external);
    app->Listeners().AddDialog(&dialogB);

    ThrowEvent(5, Variant("text"));
    EXPECT_TRUE(log.empty()) << "nothing runs inside the caller's call";
    queue.processPending();
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"B:5", "A:5", "external:5", "client:5"}));
    EXPECT_EQ(log.back().value.toString().valueOr(""), "text");
}

TEST_F(SystemEventRouteTest, PropertyEventsCarryTheFirst512CharactersOfTheObjectName) {
    RecordingListener dialog("dialog", log);
    app->Listeners().AddDialog(&dialog);
    struct Case {
        std::size_t length;
        std::size_t delivered;
    };
    // A name of 600 is cut to 512, one of exactly 512 is left whole, and an empty name still gives
    // a delivered event.
    for (const Case c : {Case{600, 512}, Case{512, 512}, Case{3, 3}, Case{0, 0}}) {
        log.clear();
        ThrowPropertyEvent(4, std::string(c.length, 'n'), 7, Variant(std::int32_t{1}));
        queue.processPending();
        ASSERT_EQ(log.size(), 2u) << c.length;
        for (const Delivery& d : log) {
            EXPECT_EQ(d.objectName.size(), c.delivered) << d.receiver << " " << c.length;
            EXPECT_EQ(d.propertyNr, 7);
        }
    }
    // A character is never split: 600 two-byte characters keep 512 whole ones.
    log.clear();
    std::string accented;
    for (int i = 0; i < 600; ++i)
        accented += "\xC3\xA9";
    // Each character is two bytes in UTF-8, so 512 of them take 1024 bytes. A limit counted in
    // bytes would have kept 256 characters.
    ThrowPropertyEvent(4, accented, 7, Variant());
    queue.processPending();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().objectName, accented.substr(0, 1024));
}

TEST_F(SystemEventRouteTest, AThrowingListenerStopsTheListenersAfterItButNotTheClient) {
    RecordingListener first("first", log), throwing("throwing", log), external("external", log);
    // Dialogs are served last-first, so this listener, added last, comes before the other two and
    // keeps both from the event.
    throwing.reaction = [](std::int32_t) { throw std::runtime_error("listener failed"); };
    app->Listeners().AddDialog(&first);
    app->Listeners().AddDialog(&throwing);
    app->Listeners().AddExternalInterface(&external);

    ThrowEvent(12);
    // The second event shows that the exception ended neither the drain nor the listener's
    // registration.
    ThrowEvent(13);
    queue.processPending();
    EXPECT_EQ(Receivers(),
              (std::vector<std::string>{"throwing:12", "client:12", "throwing:13", "client:13"}));
}

TEST_F(SystemEventRouteTest, AFailingClientHandlerEndsOnlyItsOwnRecord) {
    struct Failing : platform::DispatchObject<Failing> {
        static const platform::DispatchMap& dispatchMap() {
            // With no methods in the map, each call the application makes on this handler fails.
            static const platform::DispatchMap map("IEventInferface", {});
            return map;
        }
    };
    app->SetClientEventHandler(ComPtr<IDispatch>(platform::makeCom<Failing>()));
    RecordingListener dialog("dialog", log);
    app->Listeners().AddDialog(&dialog);
    ThrowEvent(1);
    ThrowEvent(2);
    queue.processPending();
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"dialog:1", "dialog:2"}));
}

TEST_F(SystemEventRouteTest, AConsumedEventReachesNobodyElse) {
    ConsumingFilter filter(1010);
    app->SetRootEventFilter(&filter);
    RecordingListener dialog("dialog", log);
    app->Listeners().AddDialog(&dialog);
    ThrowEvent(1010);
    ThrowEvent(5);
    queue.processPending();
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"dialog:5", "client:5"}));
}

TEST_F(SystemEventRouteTest, EventsOffDropsNewEventsAndFreesQueuedOnesUndelivered) {
    struct Case {
        const char* what;
        bool enabledAtThrow;
        bool enabledAtDelivery;
        std::size_t delivered;
    };
    // The switch counts twice: an event thrown while it is off is not queued, so switching on
    // later brings nothing, and one queued while it is on is dropped if it is off at delivery.
    for (const Case c :
         {Case{"on throughout", true, true, 1}, Case{"off when thrown, on later", false, true, 0},
          Case{"on when thrown, off when delivered", true, false, 0}}) {
        log.clear();
        app->SetEventsEnabled(c.enabledAtThrow);
        ThrowEvent(6);
        app->SetEventsEnabled(c.enabledAtDelivery);
        queue.processPending();
        EXPECT_EQ(log.size(), c.delivered) << c.what;
        // A dropped event must have left the queue too, not wait there for the switch to come on
        // again.
        EXPECT_EQ(queue.pendingCount(), 0u) << c.what;
    }
}

TEST_F(SystemEventRouteTest, EventsPostedWhileAReceiverPumpsAreDeliveredAfterItInOrder) {
    // A listener that shows a message box: the box pumps the queue while three events arrive.
    RecordingListener dialog("dialog", log);
    dialog.reaction = [&](std::int32_t eventNr) {
        // Without this check the events 2, 3 and 4 would each throw three more, and the drain
        // would not end.
        if (eventNr != 1)
            return;
        ThrowEvent(2);
        ThrowEvent(3);
        ThrowEvent(4);
        // The queue is pumped here, but event 1 is still being delivered, so 2 to 4 have to wait.
        // "box closed" comes before them, and so does the client's turn for event 1.
        queue.processPending();
        log.push_back({"box closed", 0, "", 0, Variant()});
    };
    app->Listeners().AddDialog(&dialog);
    ThrowEvent(1);
    queue.processPending();
    EXPECT_EQ(Receivers(), (std::vector<std::string>{"dialog:1", "box closed:0", "client:1",
                                                     "dialog:2", "client:2", "dialog:3", "client:3",
                                                     "dialog:4", "client:4"}));
}

TEST_F(SystemEventRouteTest, EventsThrownOnOtherThreadsArriveWholeOnTheQueuesThread) {
    constexpr int kThreads = 4;
    // An event's number carries its thread and its step: thread 3, step 49 gives 3049, taken apart
    // below by dividing by 1000. This holds while kEach is 1000 or less.
    constexpr int kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                app->EventObject()->ThrowObjectPropertyChanged(
                    t * 1000 + i, "Shutter" + std::to_string(t), i, Variant(std::int32_t{i}));
        });
    // Joined before the drain, so the 200 events are queued when it begins and the log is written
    // by this thread alone.
    for (std::thread& thread : threads)
        thread.join();
    queue.processPending();
    ASSERT_EQ(log.size(), static_cast<std::size_t>(kThreads * kEach));
    // Holds for each thread the step due next. Events of different threads may be mixed in any
    // order; only the order within one thread is checked.
    std::vector<int> next(kThreads, 0);
    for (const Delivery& d : log) {
        const int t = d.eventNr / 1000;
        EXPECT_EQ(d.eventNr % 1000, next[t]++) << "each thread's events keep their order";
        EXPECT_EQ(d.objectName, "Shutter" + std::to_string(t));
        // Value and property number were both i in the same call, so a match shows that the parts
        // of two events were not mixed up.
        EXPECT_EQ(d.value.toI4().valueOr(-1), d.propertyNr);
    }
}

TEST_F(SystemEventRouteTest, AnEventObjectKeptAfterTheApplicationWentForgetsItsCalls) {
    ComPtr<CEventInferface> kept = app->EventObject();
    app.reset();
    // The event object is still owned here, but the application it would file with is gone. The
    // call must return normally and queue nothing.
    kept->ThrowEvent(5, Variant());
    EXPECT_EQ(queue.processPending(), 0);
    // TearDown calls the application, so there has to be one again.
    app = CKyr7VbaApp::Create(queue);
}

TEST_F(SystemEventRouteTest, LocalEventsAreSilentDuringABulkChangeAndCarryTheirValueType) {
    CEventInferface* events = app->EventObject().get();
    {
        CLocalEventsOff quiet;
        // Events thrown while quiet is alive are dropped, not held back: the drain after the block
        // finds nothing.
        ThrowLocalPropertyEvent(events, "BeamFilter", 1, std::int32_t{2});
        ThrowLocalEvent(events, 1002);
        { CLocalEventsOff nested; }
        // If the inner object simply switched events on when it ended, the rest of the outer bulk
        // change would be heard.
        EXPECT_FALSE(LocalEventsEnabled()) << "a nested operation restores what it found";
    }
    EXPECT_TRUE(LocalEventsEnabled());
    queue.processPending();
    EXPECT_TRUE(log.empty());

    ThrowLocalEvent(events, 1002);
    ThrowLocalPropertyEvent(events, "DataAcquire", 3, std::int16_t{-1});
    ThrowLocalPropertyEvent(events, "DataAcquire", 3, std::int32_t{7});
    ThrowLocalPropertyEvent(events, "DataAcquire", 3, 0.5);
    ThrowLocalPropertyEvent(events, "DataAcquire", 3, std::string_view("Ch1"));
    // A null event object is accepted and ignored. With the client as the one receiver, six calls
    // therefore give five entries.
    ThrowLocalEvent(nullptr, 1002);
    queue.processPending();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].eventNr, 1002);
    EXPECT_TRUE(log[0].value.isEmpty());
    // In the order of the four calls: std::int16_t becomes I2, std::int32_t I4, double R8 and
    // std::string_view Bstr.
    const platform::VarType types[] = {platform::VarType::I2, platform::VarType::I4,
                                       platform::VarType::R8, platform::VarType::Bstr};
    for (std::size_t i = 0; i < 4; ++i) {
        // The caller gives only the name, the property number and the value;
        // ThrowLocalPropertyEvent puts in the event number 33. The index i + 1 skips the plain
        // event 1002 in front.
        EXPECT_EQ(log[i + 1].eventNr, 33);
        EXPECT_EQ(log[i + 1].objectName, "DataAcquire");
        EXPECT_EQ(log[i + 1].propertyNr, 3);
        EXPECT_EQ(log[i + 1].value.type(), types[i]);
    }
}

} // namespace
} // namespace kyr7vba
