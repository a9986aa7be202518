// The trigger table of a time series as built from its inputs, the set and clear commands
// between two tables, and the start flag words of a run by scan-mode group.
#include <hardware-control/scan/scan_controller.h>
#include <hardware-control/scan/scan_start_flags.h>
#include <hardware-control/scan/scan_trigger_table.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

using namespace scan;

// Builds trigger tables from plain input structs and compares them entry by entry, then compares
// two tables to get the commands that turn one into the other, and last checks the flag word a
// scan starts with. The input made here fills in every kind of trigger at once, so the same
// settings can be built with and without the processor driving the series. Inputs and outputs are
// numbered from 1: input n lands in entry n - 1 and output n in bit n - 1 of the output mask.
TriggerTableInput everything(bool processorDriven) {
    TriggerTableInput in;
    in.processorDriven = processorDriven;
    in.startEvent = 3;
    in.startIn = 1;
    in.startOut = 2;
    in.stopEvent = 1;
    in.stopIn = 2;
    in.bleachTrack = true;
    in.bleachIn = 0;
    in.bleachOut = 4;
    in.bleachAfterScan = 5;
    in.timers = {{3, 1, 2.5f}};
    in.markers = {{3, 3}, {7, 1}};
    in.userTrigger = {false, false, false, true};
    return in;
}

TEST(TriggerTable, ProcessorDrivenEntriesActOnTheProcessor) {
    const TriggerTable t = BuildTriggerTable(everything(true));
    EXPECT_EQ(t[0], (TriggerEntry{0x22, 0.0f, 0b10, 0}));   // start, pulse output 2
    EXPECT_EQ(t[1], (TriggerEntry{0x04, 0.0f, 0, 0}));      // stop
    // Two sources share input 3: the timer gives 0x08, 2.5 and output 1, the marker 0x01 and
    // output 3. The flags are merged with 0x20, which goes with a non-empty output mask, to 0x29,
    // and the outputs to 0b101.
    EXPECT_EQ(t[2], (TriggerEntry{0x29, 2.5f, 0b101, 0}));  // timer and marker on input 3
    EXPECT_EQ(t[3], (TriggerEntry{0x01, 0.0f, 0, 0}));      // user trigger only
    // The bleach input is 0, which is no input number, so the bleach trigger takes entry 8, behind
    // those of the inputs.
    EXPECT_EQ(t[8], (TriggerEntry{0x30, 0.0f, 0b1000, 5})); // bleach after stack 5
    EXPECT_EQ(t[9], TriggerEntry{});
}

TEST(TriggerTable, InStackLoopModeTheInputsAreOnlyReported) {
    const TriggerTable t = BuildTriggerTable(everything(false));
    EXPECT_EQ(t[0], (TriggerEntry{0x01, 0.0f, 0, 0}));
    EXPECT_EQ(t[1], (TriggerEntry{0x01, 0.0f, 0, 0}));
    EXPECT_EQ(t[2], (TriggerEntry{0x01, 0.0f, 0, 0}));
    // Bleaching has no input to report, so its entry stays empty in this mode.
    EXPECT_EQ(t[8], TriggerEntry{});
    TriggerTableInput stopping = everything(false);
    stopping.stopPending = true; // a pending stop acts directly again
    EXPECT_EQ(BuildTriggerTable(stopping)[1].flags, 0x04);
}

TEST(TriggerTable, ChangesAreSentAsSetAndClearDifferences) {
    TriggerTable cached{};
    cached[0] = {0x22, 0.0f, 0b10, 0};
    cached[2] = {0x08, 2.5f, 0, 0};
    cached[3] = {0x01, 0.0f, 0, 0};
    TriggerTable wanted = cached;
    wanted[0] = {0x01, 0.0f, 0, 0};
    wanted[2] = {0x08, 4.0f, 0, 0};
    wanted[3] = {0x21, 0.0f, 0b1, 0};
    // Within an entry the set command comes before the clear command, and each carries only the
    // bits that differ. Entry 0 goes from 0x22 to 0x01, so 0x01 is set and 0x22 cleared with the
    // old output mask. Entry 2 keeps its flag but is set again for the new interval. Entry 3 goes
    // from 0x01 to 0x21 and sends just 0x20.
    const std::vector<TriggerTableCommand> expected{{0, 0x01, true, 0, 0.0f, 0},
                                                    {0, 0x22, false, 0, 0.0f, 0b10},
                                                    {2, 0x08, true, 0, 4.0f, 0},
                                                    {3, 0x20, true, 0, 0.0f, 0b1}};
    EXPECT_EQ(TriggerTableChanges(cached, wanted), expected);
    EXPECT_TRUE(TriggerTableChanges(wanted, wanted).empty());
    // A change of the interval below 0.0001 s is not worth a command.
    TriggerTable nearly = wanted;
    nearly[2].value = 4.00001f;
    EXPECT_TRUE(TriggerTableChanges(wanted, nearly).empty());
}

TEST(TriggerTable, InputsAndLinesOutsideTheirRangesAreIgnored) {
    TriggerTableInput in;
    in.startEvent = 3;
    in.startIn = 5;
    in.timers = {{-1, 0, 1.0f}, {1, 40, 1.0f}};
    const TriggerTable t = BuildTriggerTable(in);
    // The timer on input 1 survives although its output 40 is dropped: the entry has 0x08 but
    // neither an output bit nor 0x20. Start input 5 and timer input -1 leave no trace at all.
    EXPECT_EQ(t[0], (TriggerEntry{0x08, 1.0f, 0, 0}));
    for (std::size_t i = 1; i < kTriggerEntries; ++i)
        EXPECT_EQ(t[i], TriggerEntry{}) << i;
}

TEST(StartFlags, GoldenTableByScanModeGroup) {
    struct Row {
        ScanGroup group;
        bool switched;
        bool series;
        bool delay;
        bool waiting;
        // Comparing rows shows the single bits: Plane goes from 0x0921 to 0x0D21 when waiting adds
        // 0x0400, and Line reaches 0x0F11 because delay adds 0x0200 as well. A switched controller
        // drops these bits and 0x0001, leaving Line with 0x0010.
        std::int32_t flags;
    };
    // Every row also has read back, ROI and continuous set; only some groups take them.
    const Row rows[] = {
        {ScanGroup::Line, false, false, false, false, 0x0011},
        {ScanGroup::Line, false, true, true, true, 0x0F11},
        {ScanGroup::Line, true, true, true, true, 0x0010},
        {ScanGroup::Plane, false, true, false, false, 0x0921},
        {ScanGroup::Plane, false, true, false, true, 0x0D21},
        {ScanGroup::Plane, true, true, false, true, 0x0020},
        {ScanGroup::FocusStep, false, true, false, true, 0x0402},
        {ScanGroup::FocusStep, true, true, false, true, 0x0000},
        {ScanGroup::OnTheFly, false, true, true, true, 0x0400},
        {ScanGroup::OnTheFly, true, false, false, false, 0x0000},
        {ScanGroup::ZScanner, false, true, true, true, 0x0781},
        {ScanGroup::ZScanner, true, true, false, false, 0x0080},
        {ScanGroup::FocusStack, false, true, true, true, 0x0020},
        {ScanGroup::FineZStack, false, true, false, true, 0x05A1},
        {ScanGroup::FineZStack, true, true, false, true, 0x0020},
        {ScanGroup::Other, false, false, false, false, 0x0001},
    };
    for (const Row& row : rows) {
        StartFlagInput in;
        in.group = row.group;
        in.controllerSwitched = row.switched;
        in.timeSeries = row.series;
        in.delayMode = row.delay;
        in.waitingForFirstStart = row.waiting;
        in.readBack = true;
        in.roi = true;
        in.continuous = true;
        EXPECT_EQ(StartFlagsAtScanStart(in), row.flags)
            << "group " << static_cast<int>(row.group) << (row.switched ? " switched" : "")
            << (row.series ? " series" : "") << (row.delay ? " delay" : "")
            << (row.waiting ? " waiting" : "");
    }
}

} // namespace
} // namespace mavik
