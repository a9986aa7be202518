// The fine z drive: its output window and step per count, moves and their range, step and
// section planning, calibration from the stage, sections and events.
#include <hardware-control/devices/fine_z/high_res_foc.h>

#include <hardware-control/devices/focus/tests/focus_test_support.h>

#include <hardware-control/core/hardware_event.h>
#include <hardware-control/interface/fine_z_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace mavik {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using test_support::FineZProcessor;

// The drive of the worked examples: a full range of 200 µm, a linear window of -100..100 µm,
// stage base 161 mm with the null at 0, calibration allowed from -5 to 5 mm.
constexpr const char* kHighResFocRows = R"sql(
DELETE FROM "Mavik ZDR";
INSERT INTO "Mavik ZDR" ("ID Available", "Kind", "Status", "Summary", "Control", "Control Manual",
    "Linear Upper Limit", "Linear Lower Limit", "Upper Limit", "Lower Limit",
    "Max Calibration Value", "Min Calibration Value", "Stage-Null", "Stage-Base",
    "Null-Position", "Correction Geometry", "Leveling", "Acceleration", "Retardation") VALUES
  ('ZDR', 'ZDR', 'connected', 'fine z', 'Dsp', 0, 100.0, -100.0, 200.0, 0.0, 5.0, -5.0, 0.0, 0.0,
   0.0, 0.0, 50.0, 2.0, 3.0);
)sql";

// Step per count for the row above, with calibration factor, correction geometry and refraction
// all at 1: 200 µm over 4095 counts, about 0.04884 µm.
constexpr double kStepPerCount = 200.0 / 4095.0;

// Boots one drive from the row above against a recording signal processor. SetUp must write the
// row before Boot creates the objects from it. Tests then drive the item directly or through its
// automation face, and check what reached the processor and which events the root collected.
class HighResFocTest : public ::testing::Test {
protected:
    void SetUp() override { root.Sql(kHighResFocRows); }
    // Without the processor the drive is still created but doesn't connect. With clear set to
    // false, the events and reports raised during creation survive for the test to inspect.
    // Outputs are dropped either way, so tests see only their own moves, while parameters and
    // registers written by Init are kept.
    bool Boot(bool withProcessor = true, bool clear = true) {
        if (withProcessor)
            root.AddObject("Mavik Dsps", "Dsp1", processor.get());
        family = platform::makeCom<CHighResFocOle>();
        root.AddCollection(CHighResFocColl::kTable, family);
        (void)family->CreateObjects();
        // Null if the row produced no object or one of another type; the return below tests for
        // that before it asks for the status.
        drive = dynamic_cast<CHighResFoc*>(root.FindObject(CHighResFocColl::kTable, "ZDR"));
        if (clear) {
            root.clearEvents();
            root.clearReports();
        }
        processor->outputs.clear();
        return drive && drive->GetStatusText() == "connected";
    }
    // Filters fine z events by their value: in these tests 1 comes with a move, 2 with a
    // calibration, 3 with a request out of range and 4 with a request for leveling. The result is
    // a copy, but it covers everything since the last clearEvents, so tests that count a single
    // action clear first.
    std::vector<test_support::FiredEvent> Events(std::int32_t value) const {
        std::vector<test_support::FiredEvent> events;
        for (const auto& e : root.events())
            if (e.code == eEventZdr && e.value == value)
                events.push_back(e);
        return events;
    }

    test_support::FocusTestRoot root;
    ComPtr<FineZProcessor> processor = platform::makeCom<FineZProcessor>();
    ComPtr<CHighResFocOle> family;
    CHighResFoc* drive = nullptr;
};

TEST_F(HighResFocTest, InitOpensTheLinearWindowAndConfiguresTheProcessor) {
    ASSERT_TRUE(Boot());
    CCmdZdr400& command = *drive->GetCommandSet();
    // 100 µm is 2047.5 counts, of which 2047 whole ones fit on either side of the middle: 2047 -
    // 2047 = 0 and 2047 + 2047 = 4094.
    EXPECT_EQ(command.GetLowestOutput(), 0);
    EXPECT_EQ(command.GetHighestOutput(), 4094);
    EXPECT_NEAR(drive->StepPerCount(), 0.0488, 1e-4);
    // Asserted rather than expected, since the lines below index the vector. 2 and 3 are exact as
    // floats and can be compared for equality; 0.0002 is not.
    ASSERT_EQ(processor->parameters.size(), 3u);
    EXPECT_NEAR(processor->parameters[0], 0.0002, 1e-9);
    EXPECT_EQ(processor->parameters[1], 2.0f);
    EXPECT_EQ(processor->parameters[2], 3.0f);
    EXPECT_EQ(command.GetOutput(), 2047);
    EXPECT_EQ(drive->GetStatusText(), "connected");
}

TEST_F(HighResFocTest, InitWithoutTheSignalProcessorFails) {
    // Clearing is turned off because the report is raised while the objects are created. Boot is
    // false here through the status, not through a missing drive, so the pointer can be used
    // below.
    EXPECT_FALSE(Boot(false, false));
    EXPECT_TRUE(root.Reported("No DSP found"));
    EXPECT_EQ(drive->GetLastErrorCode(), 18);
    EXPECT_EQ(drive->GetStatusText(), "inaccessible");
}

TEST_F(HighResFocTest, MovesApproachFromAboveAndStopAtTheWindow) {
    ASSERT_TRUE(Boot());
    // 2 µm at full zoom: 41 counts, output 2006, reached from 2016.
    ASSERT_TRUE(drive->MoveToPosition(2.0));
    // 2 / 0.04884 = 40.95, rounded to 41 counts, and 2047 - 41 = 2006. Outputs fall as positions
    // rise. The drive therefore reads back 2.0024 µm, which is why the next check uses 41 counts
    // and not 2.0.
    EXPECT_EQ(processor->outputs, (std::vector<std::int32_t>{2016, 2006}));
    EXPECT_NEAR(drive->ReadPosition(), 41 * kStepPerCount, 1e-12);
    // The same output again sends nothing.
    processor->outputs.clear();
    ASSERT_TRUE(drive->MoveToPosition(2.0));
    EXPECT_TRUE(processor->outputs.empty());

    // Beyond the window: carried out to its end, refused, and reported as out of range.
    EXPECT_FALSE(drive->MoveToPosition(150.0));
    // The last whole count lies at 2047 x 0.04884 = 99.976 µm, hence a tolerance of one count.
    EXPECT_NEAR(drive->ReadPosition(), 100.0, kStepPerCount);
    const auto outOfRange = Events(3);
    ASSERT_EQ(outOfRange.size(), 1u);
    EXPECT_EQ(outOfRange[0].data.stringValue(), "ZDR Out of Range");
}

TEST_F(HighResFocTest, StepsAreMadeOfCountsAndAZoom) {
    ASSERT_TRUE(Boot());
    // 3 µm is at least the calibration factor: whole counts at full zoom.
    ASSERT_TRUE(drive->SetStep(3.0));
    // 3 / 0.04884 = 61.4, rounded to 61 whole counts.
    EXPECT_EQ(drive->GetSectionCount(), 61);
    EXPECT_EQ(processor->registers[2], 4095);
    EXPECT_NEAR(drive->GetStep(), kStepPerCount * 61 * 4095 / 4096.0, 1e-12);

    // 0.1 µm (2.05 counts): the pair whose count x zoom / 4095 comes nearest.
    ASSERT_TRUE(drive->SetStep(0.1));
    const double s = 0.1 / kStepPerCount;
    const std::int32_t count = drive->GetSectionCount();
    const std::int32_t zoom = processor->registers[2];
    EXPECT_LE(std::fabs(count * zoom / 4095.0 - s), 1.0 / 4095.0);
    // Tries each count with its nearest register value, capped at 4095, and demands that none
    // beats the drive's pair. Here s x 4095 = 8384.51, so the best product is 8385, reached by 3 x
    // 2795 but also by 5 x 1677. Such ties are why the error is compared and not the pair, and why
    // 1e-15 is allowed for rounding.
    for (std::int32_t i = 1; i <= 91; ++i) {
        const double z = std::min(std::floor(s * 4095.0 / i + 0.5), 4095.0);
        EXPECT_GE(std::fabs(i * z / 4095.0 - s) + 1e-15, std::fabs(count * zoom / 4095.0 - s));
    }

    // A step below one count at the smallest zoom is refused, never a section count of 0.
    EXPECT_FALSE(drive->SetStep(1e-5));
    EXPECT_EQ(drive->GetSectionCount(), count);
    EXPECT_EQ(processor->registers[2], zoom);
}

// Values outside 1..4095 are clamped and still succeed. A register of 0 would make every count
// worth no distance at all.
TEST_F(HighResFocTest, TheZoomRegisterIsKeptInItsRange) {
    ASSERT_TRUE(Boot());
    CCmdZdr400& command = *drive->GetCommandSet();
    ASSERT_TRUE(command.SetZoomValue(0));
    EXPECT_EQ(processor->registers[2], 1);
    ASSERT_TRUE(command.SetZoomValue(5000));
    EXPECT_EQ(processor->registers[2], 4095);
}

TEST_F(HighResFocTest, SectionPlanning) {
    ASSERT_TRUE(Boot());
    struct Case {
        double step;
        std::int32_t slices;
        bool fits;
    };
    // A stack spans slices - 1 steps: 10 x 1 µm and 20 x 0.1 µm fit the 200 µm range, 10 x 25 µm =
    // 250 µm does not, and zero slices are refused.
    for (const Case& c :
         {Case{1.0, 11, true}, Case{0.1, 21, true}, Case{25.0, 11, false}, Case{1.0, 0, false}}) {
        std::int32_t count = -1;
        std::int32_t zoom = -1;
        EXPECT_EQ(drive->ComputeSectionStep(c.step, c.slices, count, zoom), c.fits) << c.step;
        if (!c.fits)
            continue;
        // The stack fits the output and each slice is the step asked for within one zoom unit.
        EXPECT_LT(count * (c.slices - 1), 4096);
        // One register unit changes the step by count x step per count / 4095, so the tolerance
        // grows with the count.
        EXPECT_NEAR(count * zoom / 4095.0 * kStepPerCount, c.step, kStepPerCount / 4095.0 * count);
    }
    std::int32_t count = -1;
    std::int32_t zoom = -1;
    // A single slice needs no step: the count is 0 and the zoom stays at the register's present
    // value.
    ASSERT_TRUE(drive->ComputeSectionStep(1.0, 1, count, zoom));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(zoom, processor->registers[2]);
}

TEST_F(HighResFocTest, ASectionRunsFromItsStartToItsFinish) {
    ASSERT_TRUE(Boot());
    ComPtr<IDispatch> face(drive);
    // The fallback in valueOr is the opposite of the expected answer here and below, so a call
    // that fails outright can't pass as a correct result.
    ASSERT_EQ(platform::call<IHighResFoc::bZSectStep>(face).valueOr(1), 0);
    ASSERT_EQ(platform::call<IHighResFoc::bZSectStart>(face, 0.0, 1.0, 10.0).valueOr(0), 1);
    EXPECT_TRUE(drive->IsZSectActive());
    // 11 slices centred on 0: the drive starts half the stack below.
    EXPECT_NEAR(drive->ReadPosition(), -5.0, 0.05);
    EXPECT_EQ(platform::call<IHighResFoc::bZSectStart>(face, 0.0, 1.0, 10.0).valueOr(1), 0);
    const double before = drive->ReadPosition();
    ASSERT_EQ(platform::call<IHighResFoc::bZSectStep>(face).valueOr(0), 1);
    EXPECT_NEAR(drive->ReadPosition() - before, 1.0, 0.01);
    ASSERT_EQ(platform::call<IHighResFoc::bZSectFinish>(face).valueOr(0), 1);
    EXPECT_FALSE(drive->IsZSectActive());
    // Exact comparison works because position 0 is output 2047, which is 0 counts.
    EXPECT_EQ(drive->ReadPosition(), 0.0);
    EXPECT_EQ(platform::call<IHighResFoc::bIsBusy>(face).valueOr(1), 0);
    EXPECT_EQ(platform::call<IHighResFoc::bIsZSectEnable>(face).valueOr(0), 1);
}

// The inputs are all finite, so they pass the check in the automation map and reach the drive,
// where height / step + 1 goes wrong: about 1e301, 2147483648 (one past the largest 32-bit value),
// infinity, and a huge negative number. Each must be refused with one out-of-range event, before
// any output is sent or a section marked as running.
TEST_F(HighResFocTest, AStackOfMoreSlicesThanACountHoldsIsRefusedAsOutOfRange) {
    ASSERT_TRUE(Boot());
    ComPtr<IDispatch> face(drive);
    struct Case {
        double step;
        double height;
    };
    // Height / step + 1 beyond 32 bits, or no number at all.
    for (const Case& c :
         {Case{1e-300, 10.0}, Case{1.0, 2147483647.0}, Case{1e-300, 1e300}, Case{-1e-300, 10.0}}) {
        SCOPED_TRACE(c.step);
        root.clearEvents();
        EXPECT_EQ(platform::call<IHighResFoc::bZSectStart>(face, 0.0, c.step, c.height).valueOr(1),
                  0);
        EXPECT_FALSE(drive->IsZSectActive());
        EXPECT_EQ(Events(3).size(), 1u);
    }
    EXPECT_TRUE(processor->outputs.empty());
}

TEST_F(HighResFocTest, CalibrationFromTheStageScalesLengthsAndIsClampedToItsWindow) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(drive->MoveToPosition(10.0));
    const double position = drive->ReadPosition();
    // 16.1 mm further out: factor (161 + 16.1) / 161 = 1.1, but the window ends at 5 mm.
    EXPECT_FALSE(drive->SetCalibrateFromStage(16.1));
    EXPECT_TRUE(root.Reported("Calibration Value out of Range"));
    EXPECT_DOUBLE_EQ(drive->GetCalibrate(), 5.0);
    EXPECT_NEAR(drive->GetCalibrationFactor(), 166.0 / 161.0, 1e-12);
    EXPECT_NEAR(drive->ReadPosition(), position * 166.0 / 161.0, 0.01);
    EXPECT_NEAR(drive->MaxPosition(), 100.0 * 166.0 / 161.0, 1e-9);
    ASSERT_EQ(Events(2).size(), 1u);
    EXPECT_DOUBLE_EQ(Events(2)[0].data.realValue(), 5.0);

    double lower = 0.0;
    double upper = 0.0;
    ASSERT_TRUE(drive->GetZdrBorders(&lower, &upper));
    EXPECT_EQ(lower, -5.0);
    EXPECT_EQ(upper, 5.0);
    EXPECT_TRUE(drive->GetZdrBorders(nullptr, nullptr));
}

// The row sets the leveling threshold to 50 µm. 60 lies beyond it and 40 within, and both are
// inside the ±100 µm window, so neither move is refused. Events are cleared in between so that the
// second move is judged alone; it still reports its position, once.
TEST_F(HighResFocTest, AnOffsetBeyondTheLevelingThresholdAsksForLeveling) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(drive->MoveToPosition(60.0));
    EXPECT_EQ(Events(4).size(), 1u);
    root.clearEvents();
    ASSERT_TRUE(drive->MoveToPosition(40.0));
    EXPECT_TRUE(Events(4).empty());
    EXPECT_EQ(Events(1).size(), 1u);
}

} // namespace
} // namespace mavik
