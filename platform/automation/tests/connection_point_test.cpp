// Tests of connection points: advised sinks receive an object's events, by-reference arguments
// come back to the raiser, and a failing sink stops neither the others nor the raiser.
#include "sample_object.h"

#include <platform/automation/connection_point.h>

#include <gtest/gtest.h>

#include <array>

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
