// Tests of connection points: advised sinks receive an object's events, by-reference arguments
// come back to the raiser, and a failing sink stops neither the others nor the raiser.
#include "sample_object.h"

#include <platform/automation/connection_point.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace platform {
namespace {

struct IAlarmEvents {
    static constexpr const char* kName = "__Alarm";
    static constexpr const char* kId = "{6A1F0C3E-2B7D-4E59-8C14-93D0A5B7E201}";
    static constexpr MemberInfo Ring{
        1,
        "Ring",
        kMethod,
        VarType::Empty,
        {param("iLevel", VarType::I4), outParam("bCancel", VarType::Bool)}};
    static constexpr std::array<const MemberInfo*, 1> kRows{&Ring};

    class Sink {
    public:
        virtual void Ring(std::int32_t iLevel, bool& bCancel) = 0;

    protected:
        ~Sink() = default;
    };
};

struct IAlarm {
    static constexpr MemberInfo Level{1, "Level", kProperty, VarType::I4};
    static constexpr std::array<const MemberInfo*, 1> kRows{&Level};
};

class Alarm : public DispatchObject<Alarm>, public EventSource<IAlarmEvents> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            "_Alarm", IAlarm::kRows,
            {bindProperty<IAlarm::Level>([](Alarm& a) { return a.level; },
                                         [](Alarm& a, std::int32_t v) { a.level = v; })});
        return map;
    }
    // Rings; true when a sink cancelled.
    bool ring(Status* status = nullptr) {
        Variant cancel(false);
        const Status s = raiseEvent(IAlarmEvents::Ring, Variant(level), Variant::byRef(cancel));
        if (status) {
            *status = s;
        }
        return cancel.toBool().value();
    }
    // Rings through the events' typed face; true when a sink cancelled.
    bool ringTyped(Status* status = nullptr) {
        bool cancel = false;
        const Status s = raiseEvent<IAlarmEvents::Ring>(&IAlarmEvents::Sink::Ring, level, cancel);
        if (status) {
            *status = s;
        }
        return cancel;
    }
    std::int32_t level = 3;
};

// A C++ sink of the alarm's events that counts them and may cancel.
class AlarmSink : public DispatchObject<AlarmSink> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            IAlarmEvents::kName, IAlarmEvents::kRows,
            {bind<IAlarmEvents::Ring>([](AlarmSink& s, std::int32_t level, bool& cancel) {
                ++s.rings;
                s.lastLevel = level;
                if (s.cancels) {
                    cancel = true;
                }
                if (s.fails) {
                    throw DispatchException(E_FAIL, "the sink failed");
                }
            })});
        return map;
    }
    int rings = 0;
    std::int32_t lastLevel = 0;
    bool cancels = false;
    bool fails = false;
};

// One sink of a chain that logs how it was reached and what it saw, and sets bCancel to
// `writes`: through its typed face when it has one, else through Invoke.
class ChainSink : public DispatchObject<ChainSink> {
public:
    static const DispatchMap& dispatchMap() {
        static const DispatchMap map(
            IAlarmEvents::kName, IAlarmEvents::kRows,
            {bind<IAlarmEvents::Ring>([](ChainSink& s, std::int32_t level, bool& cancel) {
                s.ring("invoke", level, cancel);
            })});
        return map;
    }
    void ring(const char* path, std::int32_t level, bool& cancel) {
        log->push_back(name + " " + path + " " + std::to_string(level) + (cancel ? " T" : " F"));
        if (fails) {
            throw DispatchException(E_FAIL, "the sink failed");
        }
        if (writesText) {
            return;
        }
        cancel = writes;
    }
    std::vector<std::string>* log = nullptr;
    std::string name;
    bool writes = false;
    bool fails = false;
    bool writesText = false;
};

class TypedChainSink : public ChainSink, public IAlarmEvents::Sink {
public:
    void Ring(std::int32_t level, bool& cancel) override { ring("face", level, cancel); }
};

// Writes a text that is no Boolean into bCancel.
class TextWritingSink : public IDispatch {
public:
    Expected<DispId> GetIDsOfNames(std::string_view) override { return DispId{1}; }
    Status Invoke(DispId, InvokeKind, std::span<Variant> args, Variant*) override {
        args[1].deref() = Variant("no Boolean");
        return {};
    }
};

TEST(ConnectionPointTypedSinks, EachSinkIsCalledInTheOrderOfAdvisingAndPassesBCancelOn) {
    auto alarm = makeCom<Alarm>();
    std::vector<std::string> log;
    auto first = makeCom<TypedChainSink>();
    auto second = makeCom<ChainSink>();
    auto third = makeCom<TypedChainSink>();
    int n = 0;
    for (ChainSink* sink : {static_cast<ChainSink*>(first.get()), second.get(),
                            static_cast<ChainSink*>(third.get())}) {
        sink->log = &log;
        sink->name = std::to_string(++n);
        sink->writes = n != 2;
    }
    ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(first)));
    ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(second)));
    ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(third)));
    EXPECT_TRUE(alarm->ringTyped());
    EXPECT_EQ(log, (std::vector<std::string>{"1 face 3 F", "2 invoke 3 T", "3 face 3 F"}));

    // The Variant raise reaches every sink through Invoke, with the same results.
    log.clear();
    third->writes = false;
    EXPECT_FALSE(alarm->ring());
    EXPECT_EQ(log, (std::vector<std::string>{"1 invoke 3 F", "2 invoke 3 T", "3 invoke 3 F"}));
}

TEST(ConnectionPointTypedSinks, AFailingSinkIsReportedWithItsCodeAfterTheOthersRan) {
    for (const bool typedFails : {true, false}) {
        auto alarm = makeCom<Alarm>();
        std::vector<std::string> log;
        ComPtr<ChainSink> failing =
            typedFails ? ComPtr<ChainSink>(makeCom<TypedChainSink>()) : makeCom<ChainSink>();
        auto after = makeCom<TypedChainSink>();
        failing->log = after->log = &log;
        failing->fails = true;
        after->writes = true;
        ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(failing)));
        ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(after)));
        Status status;
        EXPECT_TRUE(alarm->ringTyped(&status));
        EXPECT_EQ(status.code(), E_FAIL) << (typedFails ? "typed" : "through Invoke");
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST(ConnectionPointTypedSinks, AValueThatIsNoBooleanLeavesTheRaisersVariableAsItWas) {
    auto alarm = makeCom<Alarm>();
    std::vector<std::string> log;
    auto cancelling = makeCom<TypedChainSink>();
    cancelling->log = &log;
    cancelling->writes = true;
    ASSERT_TRUE(alarm->eventPoint().Advise(ComPtr<IDispatch>(cancelling)));
    ASSERT_TRUE(alarm->eventPoint().Advise(makeCom<TextWritingSink>()));
    EXPECT_TRUE(alarm->ringTyped()) << "the typed sink's True stays";
}

// Unadvises itself and lets its client's reference go while it is called.
class LeavingSink : public IDispatch, public IAlarmEvents::Sink {
public:
    Expected<DispId> GetIDsOfNames(std::string_view) override { return DispId{1}; }
    Status Invoke(DispId, InvokeKind, std::span<Variant>, Variant*) override { return {}; }
    void Ring(std::int32_t, bool& cancel) override {
        (void)alarm->eventPoint().Unadvise(cookie);
        self.reset();
        cancel = refCount() > 0; // still alive: the point holds it to the end of the call
    }
    Alarm* alarm = nullptr;
    std::uint32_t cookie = 0;
    ComPtr<LeavingSink> self;
};

TEST(ConnectionPointTypedSinks, ASinkMayUnadviseItselfAndLetGoDuringItsCall) {
    auto alarm = makeCom<Alarm>();
    EXPECT_FALSE(alarm->ringTyped()) << "no sink: nothing to call";
    auto* leaving = new LeavingSink;
    leaving->self = ComPtr<LeavingSink>(leaving);
    leaving->alarm = alarm.get();
    leaving->cookie = alarm->eventPoint().Advise(ComPtr<IDispatch>(leaving)).value();
    EXPECT_TRUE(alarm->ringTyped());
    EXPECT_EQ(alarm->eventPoint().connections(), 0u);
    EXPECT_FALSE(alarm->ringTyped());
}

TEST(ConnectionPoint, AnObjectWithEventsShowsItsDefaultPointAndFindsItByIidInAnyCase) {
    auto alarm = makeCom<Alarm>();
    IConnectionPointContainer* container = connectionPoints(alarm.get());
    ASSERT_NE(container, nullptr);
    IConnectionPoint* point = container->defaultConnectionPoint();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->GetConnectionInterface().name, "__Alarm");
    EXPECT_EQ(point->GetConnectionInterface().event(1), &IAlarmEvents::Ring);
    EXPECT_EQ(point->GetConnectionInterface().event(2), nullptr);
    EXPECT_EQ(container->FindConnectionPoint("{6a1f0c3e-2b7d-4e59-8c14-93d0a5b7e201}"), point);
    EXPECT_EQ(container->FindConnectionPoint("{00000000-0000-0000-0000-000000000000}"), nullptr);
    auto plain = makeCom<sample::Sample>();
    EXPECT_EQ(connectionPoints(plain.get()), nullptr);
}

TEST(ConnectionPoint, AdvisedSinksReceiveEachEventUntilTheyAreUnadvised) {
    auto alarm = makeCom<Alarm>();
    auto first = makeCom<AlarmSink>();
    auto second = makeCom<AlarmSink>();
    IConnectionPoint& point = alarm->eventPoint();
    const auto firstCookie = point.Advise(first);
    const auto secondCookie = point.Advise(second);
    ASSERT_TRUE(firstCookie && secondCookie);
    EXPECT_NE(*firstCookie, *secondCookie);
    EXPECT_FALSE(alarm->ring());
    EXPECT_EQ(first->rings, 1);
    EXPECT_EQ(second->rings, 1);
    EXPECT_EQ(second->lastLevel, 3);

    ASSERT_TRUE(point.Unadvise(*firstCookie));
    EXPECT_EQ(point.Unadvise(*firstCookie).code(), CONNECT_E_NOCONNECTION);
    (void)alarm->ring();
    EXPECT_EQ(first->rings, 1);
    EXPECT_EQ(second->rings, 2);
    EXPECT_EQ(first->refCount(), 1u) << "the point let the unadvised sink go";
    EXPECT_EQ(point.Advise(nullptr).error().code, CONNECT_E_CANNOTCONNECT);
}

TEST(ConnectionPoint, ASinkWritesAByReferenceArgumentThatTheRaiserReadsAfterward) {
    auto alarm = makeCom<Alarm>();
    auto quiet = makeCom<AlarmSink>();
    auto cancelling = makeCom<AlarmSink>();
    ASSERT_TRUE(alarm->eventPoint().Advise(cancelling));
    ASSERT_TRUE(alarm->eventPoint().Advise(quiet));
    cancelling->cancels = true;
    EXPECT_TRUE(alarm->ring());
    EXPECT_EQ(quiet->rings, 1) << "the sink after the cancelling one is called too";
}

TEST(ConnectionPoint, AFailingSinkIsReportedAfterEverySinkWasCalled) {
    auto alarm = makeCom<Alarm>();
    auto failing = makeCom<AlarmSink>();
    auto after = makeCom<AlarmSink>();
    failing->fails = true;
    ASSERT_TRUE(alarm->eventPoint().Advise(failing));
    ASSERT_TRUE(alarm->eventPoint().Advise(after));
    Status status;
    (void)alarm->ring(&status);
    EXPECT_EQ(status.code(), E_FAIL);
    EXPECT_EQ(after->rings, 1);
}

} // namespace
} // namespace platform
