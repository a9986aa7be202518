// Moving the pinhole's servos and the focus, and the diameter and focus searches, on the
// simulated instrument and the test's clock.
#include <pinhole/engine/tests/engine_bench.h>

#include <pinhole/engine/adjust_instrument.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/hresult.h>

#include <gtest/gtest.h>

#include <cmath>

namespace pinhole {
namespace {

using test_support::EngineBench;

constexpr const char* kUnreliableFocus =
    "Unreliable focus value :\n\nplease check your focus position\n(On mirror surface ?)";

TEST(PinholeMoves, RequestsAreClampedAndThePresentPositionIsNoMove) {
    struct Row {
        std::int32_t asked, result, servoAfter;
        bool moved;
    };
    const Row rows[] = {{300, 250, 250, true},
                        {0, 1, 1, true},
                        {140, 140, 140, true},
                        {125, 125, 125, false},
                        {-1, 125, 125, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        EngineBench bench;
        EXPECT_EQ(bench.engine->MovePinholeX(row.asked), row.result);
        EXPECT_EQ(bench.sim.x, row.servoAfter);
        EXPECT_EQ(bench.sim.servoPuts.size(), row.moved ? 1u : 0u);
        // A move settles the line; no move reads nothing.
        EXPECT_EQ(bench.sim.lineReads > 0, row.moved);
        EXPECT_EQ(bench.host.Pumps() > 0, row.moved);
    }
}

TEST(PinholeMoves, ADriveThatStaysBusyTimesOutAfterTenSecondsWithItsBox) {
    struct Row {
        Servo servo;
        const char* text;
    };
    const Row rows[] = {{Servo::X, "Pinhole x position hangs (timeout)"},
                        {Servo::Y, "Pinhole y position hangs (timeout)"},
                        {Servo::Diameter, "Pinhole diameter hangs (timeout)"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EngineBench bench;
        bench.sim.pinholeBusyPolls = -1;
        const std::int32_t result = row.servo == Servo::X   ? bench.engine->MovePinholeX(100)
                                    : row.servo == Servo::Y ? bench.engine->MovePinholeY(100)
                                                            : bench.engine->MoveDiameter(100);
        EXPECT_EQ(result, -1);
        EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{row.text});
        EXPECT_GE(bench.Now(), 10000);
        EXPECT_LT(bench.Now(), 10200);
    }
}

TEST(PinholeMoves, ACancelArrivingWhileADriveMovesFailsTheMove) {
    EngineBench bench;
    bench.sim.pinholeBusyPolls = 5;
    bench.host.onPump = [&] { bench.cancel = true; };
    EXPECT_EQ(bench.engine->MovePinholeX(140), -1);
    EXPECT_EQ(bench.status, 3);
    EXPECT_TRUE(bench.host.Warnings().empty());
    // Every later move fails at once.
    EXPECT_EQ(bench.engine->MovePinholeY(10), -1);
    EXPECT_EQ(bench.sim.servoPuts.size(), 1u);
}

TEST(DiameterInAiryUnits, TheRequestedDiameterFollowsTheWavelengthAndItsLimits) {
    struct Row {
        const char* name;
        double airy;
        std::int32_t startServo;
        double sent; // 0: nothing sent
    };
    const Row rows[] = {
        {"five Airy units at 633 nm", 5.0, 250, 5 * 1.22 * 0.633 * 111.11111111111113},
        {"below about 0.12 Airy units the smallest diameter", 0.1, 250, 10.0},
        {"beyond the largest diameter", 20.0, 10, 1000.0},
        // 107 servo steps are 428 µm, 4.99 Airy units.
        {"within 0.04 of the present diameter nothing moves", 5.0, 107, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EngineBench bench;
        bench.sim.diameterServo = row.startServo;
        EXPECT_TRUE(bench.engine->SetDiameterAiry(row.airy));
        if (row.sent == 0.0) {
            EXPECT_TRUE(bench.sim.diameterPuts.empty());
        } else {
            ASSERT_EQ(bench.sim.diameterPuts.size(), 1u);
            EXPECT_NEAR(bench.sim.diameterPuts[0], row.sent, 1e-9);
        }
        EXPECT_NEAR(bench.engine->AiryUnits(),
                    bench.sim.DiameterMicrons() / bench.sim.AiryDiameter(), 1e-12);
    }
    EXPECT_NEAR(5 * 1.22 * 0.633 * 111.11111111111113, 429.0, 0.05);
}

TEST(DiameterDown, AWalkOffTheRangeEndsWhereTheSmoothedDifferenceIsSmallest) {
    EngineBench bench;
    // One Airy unit is 6.8 µm: the diameter stays above one Airy unit down to servo 2, and
    // the intensity never falls to the target.
    bench.call.dWavelength = 0.05;
    bench.sim.diameterServo = 200;
    bench.sim.shapeLine = [&sim = bench.sim](std::span<std::uint8_t> line) {
        std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(60 + sim.diameterServo / 5));
    };
    EXPECT_TRUE(bench.engine->DiameterDown(55));
    // Steps of 1.5 Airy units, 177 servo steps: 23, then off the range. The differences -45 at
    // 200 and -9 at 23 are a line, whose smallest magnitude within 1 .. 200 is at 1.
    ASSERT_GE(bench.sim.servoPuts.size(), 2u);
    EXPECT_EQ(bench.sim.servoPuts[0], std::make_pair(Servo::Diameter, 23));
    EXPECT_EQ(bench.sim.diameterServo, 1);
}

TEST(DiameterDown, TheWalkEndsAsSoonAsTheIntensityFallsBelowTheTarget) {
    EngineBench bench;
    bench.sim.diameterServo = 200;
    bench.sim.shapeLine = [&sim = bench.sim](std::span<std::uint8_t> line) {
        std::fill(line.begin(), line.end(), static_cast<std::uint8_t>(sim.diameterServo / 2));
    };
    EXPECT_TRUE(bench.engine->DiameterDown(80));
    // From 200 (reading 100) down in steps of round(1.5 x 9.32) = 14 until below 80.
    EXPECT_EQ(bench.sim.diameterServo, 158);
}

TEST(Defocus, TenStepsOfTenMicronsAndTheEleventhEndsWithTheBoxUnsent) {
    EngineBench bench;
    bench.sim.uniform = std::uint8_t{200};
    EXPECT_FALSE(bench.engine->Defocus());
    // After the gain search's correction, 20 moves of 5 µm: the eleventh step's target,
    // 105 µm from the start, is not sent.
    ASSERT_EQ(bench.sim.focusPuts.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_DOUBLE_EQ(bench.sim.focusPuts[i], -5.0 * static_cast<double>(i + 1));
    EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{kUnreliableFocus});
    EXPECT_TRUE(bench.cancel);
    EXPECT_TRUE(bench.TitleShown("Defocusing to 90 % of current Intensity (i = 200, f = -100.0)"));
}

TEST(Defocus, EndsOnceTheIntensityHasFallenToNinetyPercent) {
    EngineBench bench;
    bench.sim.shapeLine = [&sim = bench.sim](std::span<std::uint8_t> line) {
        std::fill(line.begin(), line.end(),
                  static_cast<std::uint8_t>(200 + static_cast<int>(sim.FocusPosition())));
    };
    EXPECT_TRUE(bench.engine->Defocus());
    // 200 - 20 = 180 after two steps.
    EXPECT_DOUBLE_EQ(bench.sim.FocusPosition(), -20.0);
}

// A pinhole of about one Airy unit before the focus drive; the spot is sharpest 3 µm above
// the zero.
void SetUpFocusCurve(EngineBench& bench, double start) {
    bench.sim.diameterServo = 21; // 84 µm, 0.98 Airy units
    bench.sim.light.brightness = 214.0;
    bench.sim.light.focus = 3.0;
    bench.sim.light.rayleighLength = 4.0;
    bench.sim.focus = start;
}

TEST(FocusSearch, SixStepsOfTwoAiryUnitsThenTheFittedPeakWithinAStep) {
    EngineBench bench;
    SetUpFocusCurve(bench, 0.0);
    EXPECT_TRUE(bench.engine->FocusToMaximum());
    const double delta = 2.0 * bench.engine->AiryUnits();
    ASSERT_GE(bench.sim.focusPuts.size(), 8u);
    // The start of the scan, then f0 - 2Δ ... f0 + 3Δ.
    for (int k = 0; k < 7; ++k)
        EXPECT_NEAR(bench.sim.focusPuts[static_cast<std::size_t>(k)], (k - 3) * delta, 1e-9);
    // The fitted position lies on the grid of 30 vector positions per step from f0 - 2Δ.
    const double fitted = bench.sim.focusPuts[7];
    const double onGrid = (fitted - (-2.0 * delta)) / (delta / 30.0);
    EXPECT_NEAR(onGrid, std::round(onGrid), 1e-6);
    EXPECT_NEAR(bench.sim.FocusPosition(), 3.0, delta);
    EXPECT_TRUE(bench.host.Warnings().empty());
}

TEST(FocusSearch, NoTargetBeyondTwoHundredMicronsIsEverSent) {
    for (const double start : {195.0, -197.0, 250.0}) {
        SCOPED_TRACE(start);
        EngineBench bench;
        SetUpFocusCurve(bench, start);
        bench.sim.light.focus = start;
        EXPECT_FALSE(bench.engine->FocusToMaximum());
        for (const double f : bench.sim.focusPuts)
            EXPECT_LE(std::abs(f), 200.0);
        EXPECT_EQ(bench.host.Warnings(), std::vector<std::string>{kUnreliableFocus});
        EXPECT_TRUE(bench.cancel);
    }
}

TEST(FocusMoves, ARefusedPositionIsShownAndWaitedForAServerFailureEndsTheCall) {
    EngineBench bench;
    bench.sim.focus = 12.0;
    bench.sim.focusFailure = platform::DISP_E_TYPEMISMATCH;
    EXPECT_DOUBLE_EQ(bench.engine->MoveFocus(20.0), 12.0);
    ASSERT_EQ(bench.host.Warnings().size(), 1u);
    EXPECT_EQ(bench.host.Warnings()[0], "OLE Exception\nFollowing call failed :\n    "
                                        "Focus->SetDPosition (micron);\nReason:\nthe drive "
                                        "refuses the position");
    bench.sim.focusFailure = platform::DISP_E_EXCEPTION;
    EXPECT_THROW(bench.engine->MoveFocus(20.0), platform::DispatchException);
}

TEST(FocusMoves, AHangingDriveIsTheFailureValueAndAnInvalidFocusValueForAStep) {
    EngineBench bench;
    bench.sim.focusBusyPolls = -1;
    EXPECT_EQ(bench.engine->FocusStep(5.0), -1);
    EXPECT_EQ(bench.host.Warnings(),
              (std::vector<std::string>{"Focus hangs (timeout)", "Invalid focus value"}));
    EXPECT_LT(bench.engine->MoveFocus(6.0), -9999999998.0);
}

} // namespace
} // namespace pinhole
