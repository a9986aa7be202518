// The scan-control object over a scan controller that logs its calls: members reach their
// hardware members, track indexes are checked against the current recording, waiting for a
// scan to end runs on a clock the test moves, and a failed pinhole check never reads as
// adjusted.
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <platform/base/clock.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kyr7vba {
namespace {

using namespace test_support;

// The braces after the number are empty because this family has no count, exists or item ids: the
// tests serve values and look for calls on the collection object itself, not on an item of it.
constexpr FakeFamily kScanController{11, {}};

class ScancontrolTest : public ::testing::Test {
protected:
    // The log is cleared last, after Attach, so calls made while binding cannot show up in tests
    // that expect one exact call or an empty log.
    void SetUp() override {
        m_controller = &m_hardware.AddCollection(kScanController, {});
        m_object = platform::makeCom<MavikScancontrol>();
        ASSERT_TRUE(m_object->Attach(&m_hardware.Driver()));
        // The count comes through a callback that returns an optional, so a test can later swap in
        // an empty one for the case of no current recording. With a count of 2, track indexes 0
        // and 1 pass and 2 is the first one refused.
        m_object->SetTrackCount([] { return std::optional<std::int32_t>(2); });
        m_hardware.Log().clear();
    }
    // Goes through IDispatch by member id, so the id, the argument conversion and the result type
    // are tested along with the call.
    platform::Expected<Variant> Call(DispId id, std::vector<Variant> args = {}) {
        return InvokeMember(ComPtr<IDispatch>(m_object), id, kCall, std::move(args));
    }

    FakeHardware m_hardware;
    // Not owned: it points into m_hardware, which creates the object. Since members are destroyed
    // in reverse order, m_object is released before the hardware it was attached to.
    FakeServerObject* m_controller = nullptr;
    ComPtr<MavikScancontrol> m_object;
};

// Runs each row twice, once against the shared controller and once against hardware without one,
// and compares the results as text through Shown.
TEST_F(ScancontrolTest, MembersReachTheScanControllerAndAnswerDefaultsWhenUnbound) {
    struct Case {
        DispId member;
        std::vector<Variant> args;
        DispId hardwareId;
        std::vector<Variant> hardwareArgs;
        // What the fake controller returns. It differs from expected where the member converts:
        // member 2 turns a 16-bit 1 into the Boolean true.
        Variant served;
        Variant expected;
        Variant unbound;
    };
    const Variant none;
    // Members 7 and 8 choose the hardware member by their argument and pass no argument on. Member
    // 7 with 1 calls 38 and with 0 calls 40; member 8 with -1 calls 39 and with 0 calls 41, so -1
    // counts as true like 1.
    const std::vector<Case> cases{
        {2, {}, 47, {}, I2(1), Variant(true), Variant(false)},
        {4, {I4(3), I4(1)}, 42, {I4(3), I4(1)}, Variant(1.6), Variant(1.6), Variant(0.0)},
        {5, {Variant(1.0), I4(1)}, 43, {Variant(1.0), I4(1)}, I4(6), I4(6), I4(0)},
        {6, {}, 46, {}, Variant(0.8), Variant(0.8), Variant(0.0)},
        {7, {I4(1)}, 38, {}, Variant(400.0), Variant(400.0), Variant(0.0)},
        {7, {I4(0)}, 40, {}, Variant(450.0), Variant(450.0), Variant(0.0)},
        {8, {I4(-1)}, 39, {}, Variant(410.0), Variant(410.0), Variant(0.0)},
        {8, {I4(0)}, 41, {}, Variant(460.0), Variant(460.0), Variant(0.0)},
        {9, {}, 67, {}, I2(1), Variant(true), Variant(false)},
        {10, {}, 49, {}, I2(1), Variant(true), Variant(false)},
        {12, {}, 92, {}, I2(1), Variant(true), Variant(false)},
        {13, {}, 87, {}, none, none, none},
        {14, {I4(2)}, 90, {I4(2)}, none, none, none},
        {15, {I4(1), I2(-1)}, 91, {I4(1), I2(-1)}, none, none, none},
        {16, {}, 71, {}, I4(3), I4(3), I4(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        m_controller->values[c.hardwareId] = c.served;
        m_hardware.Log().clear();
        EXPECT_EQ(Shown(Call(c.member, c.args).valueOr(Variant("error"))), Shown(c.expected));
        ExpectSingleCall(*m_controller, c.hardwareId, kCall, c.hardwareArgs);
        m_controller->values.erase(c.hardwareId);

        // Hardware with no collections, so Attach finds no scan controller and its result is not
        // asserted. The track count is set here too; otherwise members 4 and 5 could answer their
        // default because of the index check and hide the missing controller.
        FakeHardware empty;
        auto unbound = platform::makeCom<MavikScancontrol>();
        unbound->Attach(&empty.Driver());
        unbound->SetTrackCount([] { return std::optional<std::int32_t>(2); });
        empty.Log().clear();
        EXPECT_EQ(Shown(InvokeMember(ComPtr<IDispatch>(unbound), c.member, kCall, c.args)
                            .valueOr(Variant("error"))),
                  Shown(c.unbound));
        EXPECT_TRUE(empty.Log().empty());
    }
}

TEST_F(ScancontrolTest, TrackIndexesOutsideTheCurrentRecordingMakeNoCall) {
    // With two tracks, 2 is one past the last index and -1 lies below the first. The track is the
    // second argument of both members.
    for (std::int32_t track : {2, -1}) {
        SCOPED_TRACE(track);
        EXPECT_EQ(Shown(Call(5, {Variant(1.0), I4(track)}).valueOr(Variant())), Shown(I4(0)));
        EXPECT_EQ(Shown(Call(4, {I4(1), I4(track)}).valueOr(Variant())), Shown(Variant(0.0)));
    }
    // Index 0 would be valid in a recording with a track, so the default here comes from the
    // missing count.
    m_object->SetTrackCount([] { return std::optional<std::int32_t>(); });
    EXPECT_EQ(Shown(Call(5, {Variant(1.0), I4(0)}).valueOr(Variant())), Shown(I4(0)))
        << "no current recording";
    EXPECT_TRUE(m_hardware.Log().empty());
}

// Members 10 and 9 read hardware members 49 and 67. With 49 at 0 and 67 at 1, member 3 must still
// answer true, so it cannot rest on 49 alone.
TEST_F(ScancontrolTest, ABleachAloneCountsAsScanningButNotAsGrabbing) {
    m_controller->values[49] = I2(0);
    m_controller->values[67] = I2(1);
    EXPECT_EQ(Shown(Call(3).valueOr(Variant())), Shown(Variant(true)));
    EXPECT_EQ(Shown(Call(10).valueOr(Variant())), Shown(Variant(false)));
}

TEST_F(ScancontrolTest, WaitingForTheScanEndRunsOnTheGivenClock) {
    struct Case {
        bool scanning;
        std::int16_t halt;
        std::int32_t limit;
        bool result;
        // Bounds in milliseconds on the test clock. The 20 ms between them leave room for the step
        // in which the wait moves the clock.
        std::int64_t waitedAtLeast, waitedAtMost;
    };
    const Case cases[] = {
        {false, 1, 8, true, 0, 0},       // idle: at once, nothing halted
        {true, 0, 3, false, 8000, 8020}, // a limit below 8 s counts as 8
        {true, 0, 20, false, 20000, 20020},
        {true, 1, 8, false, 8050, 8070}, // halted first, then 50 ms
    };
    // The served values stay fixed during a wait, so a scan that runs at the start never ends and
    // the wait has to run out. In the last row the 50 ms after the halt add to the 8 s: 8000 + 50
    // = 8050.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        m_controller->values[49] = I2(c.scanning ? 1 : 0);
        m_controller->values[67] = I2(0);
        m_hardware.Log().clear();
        platform::ManualClock clock;
        EXPECT_EQ(WaitForScanEnd(m_object->GetHelper(), c.halt, c.limit, clock), c.result);
        EXPECT_GE(clock.tickMilliseconds(), c.waitedAtLeast);
        EXPECT_LE(clock.tickMilliseconds(), c.waitedAtMost);
        // Both conditions matter: the first row asks for a halt but is idle, so no halt may be
        // sent.
        EXPECT_EQ(m_controller->wasCalled(48), c.scanning && c.halt != 0) << "Halt";
    }
}

TEST_F(ScancontrolTest, StopScanWhileIdleHaltsNothing) {
    m_controller->values[49] = I2(0);
    m_controller->values[67] = I2(0);
    ASSERT_TRUE(Call(1).ok());
    EXPECT_FALSE(m_controller->wasCalled(48));
}

TEST_F(ScancontrolTest, APinholeCheckThatFailsReadsAsNotAdjusted) {
    auto check = [&](Variant& adjusted) {
        std::vector<Variant> args;
        args.push_back(Variant::byRef(adjusted));
        return Shown(Call(11, std::move(args)).valueOr(Variant("error")));
    };
    m_controller->values[69] = Variant("Pinholes adjusted");
    // Outputs are copied into the by-reference arguments by position, so -1 lands in the caller's
    // variable.
    m_controller->outputs[69] = {I2(-1)};
    // The start value 5 is neither -1 nor 0, so both results below prove that the variable was
    // written.
    Variant adjusted(I2(5));
    EXPECT_EQ(check(adjusted), Shown(Variant("Pinholes adjusted")));
    EXPECT_EQ(Shown(adjusted), Shown(I2(-1)));

    // Member 69 now raises although its value and output are still set. The empty text and the 0
    // therefore show that nothing of a failed call is taken over.
    m_controller->raising.insert(69);
    Variant failed(I2(5));
    EXPECT_EQ(check(failed), Shown(Variant(""))) << "no error reaches the macro";
    EXPECT_EQ(Shown(failed), Shown(I2(0)));

    m_hardware.Log().clear();
    EXPECT_EQ(Shown(Call(11).valueOr(Variant("error"))), Shown(Variant("")));
    EXPECT_TRUE(m_hardware.Log().empty()) << "no variable: nothing asked";
}

} // namespace
} // namespace kyr7vba
