// The scanner-calibration and phase operations over a hardware program that logs its calls:
// they reach the current scanner or signal processor and answer 0 without one.
#include <automation/object-model/hardware-objects/scanner_calibration.h>
#include <automation/object-model/hardware-objects/tests/device_object_cases.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace kyr7vba {
namespace {

using namespace test_support;

// IHardware.pScanner (18): lCount 2, bExists 3, pItem 4; IHardware.pDsps (4): lCount 3, pItem 5.
constexpr FakeFamily kScanners{18, {.count = 2, .exists = 3, .item = 4}};
// No exists id is given, since the phase test selects no processor by name.
constexpr FakeFamily kDsps{4, {.count = 3, .item = 5}};

TEST(ScannerCalibration, TablesComeBackThroughTheOutputsOfTheCurrentScanner) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kScanners, {"Scanner1"});
    FakeServerObject& scanner = *collection.items[0];
    scanner.values[18] = Variant(std::int16_t{1});
    // Served by position: the first output fills coefficientCount, the second frequencies and the
    // fourth phases. The return value 1 set above is what the read hands back as success.
    scanner.outputs[18] = {Variant(std::int32_t{3}), Variant("f"), Variant("a"), Variant("p")};
    scanner.values[16] = Variant(std::int16_t{1});
    CMavikScanner scanners;
    SpecialCalibration table;
    // Before Attach there is no scanner, so the read answers 0 and makes no call.
    EXPECT_EQ(ReadCalibrationTable(scanners, table), 0);
    EXPECT_TRUE(hardware.Log().empty());

    ASSERT_TRUE(scanners.Attach(&hardware.Driver()));
    EXPECT_EQ(ReadCalibrationTable(scanners, table), 1);
    EXPECT_EQ(table.coefficientCount, 3);
    EXPECT_EQ(Shown(table.frequencies), Shown(Variant("f")));
    EXPECT_EQ(Shown(table.phases), Shown(Variant("p")));

    hardware.Log().clear();
    // The read did not supply this value; the caller sets it, and it travels as the second
    // argument of the write.
    table.pixelClock = 40;
    // Passes 2 first, then the pixel clock 40, with the frequencies read earlier in fourth place
    // out of six arguments.
    EXPECT_EQ(WriteSpecialCalibrationFreq(scanners, 2, table), 1);
    const auto calls = scanner.callsTo();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 16);
    ASSERT_EQ(calls[0].args.size(), 6u);
    EXPECT_EQ(Shown(calls[0].args[0]), Shown(Variant(std::int32_t{2})));
    EXPECT_EQ(Shown(calls[0].args[1]), Shown(Variant(std::int32_t{40})));
    EXPECT_EQ(Shown(calls[0].args[3]), Shown(Variant("f")));
}

TEST(ScannerCalibration, PhaseOfTheCurrentSignalProcessor) {
    FakeHardware hardware;
    auto& collection = hardware.AddCollection(kDsps, {"Dsp1"});
    collection.items[0]->values[15] = Variant(0.25);
    CMavikDSPs dsps;
    // Unattached, the read gives 0.0 and the write false. Once attached, the read uses hardware
    // member 15 and the write member 14.
    EXPECT_EQ(GetPhase(dsps, 1), 0.0);
    EXPECT_FALSE(SetPhase(dsps, 1.0, 2.0));
    ASSERT_TRUE(dsps.Attach(&hardware.Driver()));
    EXPECT_EQ(GetPhase(dsps, 1), 0.25);
    EXPECT_TRUE(SetPhase(dsps, 1.0, 2.0));
    EXPECT_TRUE(collection.items[0]->wasCalled(14));
}

} // namespace
} // namespace kyr7vba
