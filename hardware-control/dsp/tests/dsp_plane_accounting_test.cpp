// Tests of the plane accounting of image transfers.
#include <hardware-control/dsp/dsp_plane_accounting.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

// Builds an accounting in the middle of a scan with planes of 4096 bytes. The braces fill the rest
// of the current plane, the planes and the volumes still to come, and the planes per volume, from
// which the plane count is reloaded when a volume ends.
CDspPlaneAccounting scan(std::int64_t rest, std::int32_t planes, std::int32_t volumes,
                         bool protocol) {
    CDspPlaneAccounting accounting;
    accounting.Configure(4096, protocol, false);
    accounting.Counters() = {rest, planes, volumes, planes, 0};
    return accounting;
}

TEST(DspPlaneAccountingTest, TransferCrossingAPlaneEndIsSplitAndCountsTwoPlanes) {
    CDspPlaneAccounting accounting = scan(1000, 3, 1, true);
    // 5096 bytes are the 1000 still missing plus exactly one more plane, so two planes end and the
    // rest is back at a full 4096.
    const DspTransferPlan plan = accounting.AccountTransfer(5096);
    EXPECT_TRUE(plan.split);
    EXPECT_EQ(plan.firstBytes, 1000);
    EXPECT_EQ(plan.surplusBytes, 4096);
    EXPECT_EQ(plan.planesEnded, 2);
    EXPECT_EQ(accounting.Counters().restPlanes, 1);
    EXPECT_EQ(accounting.Counters().restBytes, 4096);
}

TEST(DspPlaneAccountingTest, PlaneEndsCarryOverIntoTheNextVolumeAndEndTheScan) {
    CDspPlaneAccounting accounting = scan(1000, 1, 3, true);
    accounting.AccountTransfer(1000 + 4096);
    // The first part ends volume 1, the surplus is the one plane of volume 2.
    EXPECT_EQ(accounting.Counters().restVolumes, 1);
    EXPECT_EQ(accounting.Counters().restPlanes, 1);
    EXPECT_EQ(accounting.Counters().restBytes, 4096);
    // The last volume ends with one byte to spare. The rest stays at 0 instead of being reloaded
    // with 4096, so no further data is expected.
    accounting.AccountTransfer(4096 + 1);
    EXPECT_EQ(accounting.Counters().restVolumes, 0);
    EXPECT_EQ(accounting.Counters().restBytes, 0) << "nothing is left to read after the scan";
}

TEST(DspPlaneAccountingTest, TransferEndingThePlaneExactlyEndsItAtTheEndOfTheCycle) {
    CDspPlaneAccounting accounting = scan(4096, 2, 1, false);
    const DspTransferPlan plan = accounting.AccountTransfer(4096);
    EXPECT_FALSE(plan.split);
    EXPECT_EQ(plan.firstBytes, 4096);
    // An exact fit is not split; the plane is closed by this check, which reloads the rest and so
    // answers false when asked again.
    EXPECT_TRUE(accounting.CheckPlaneEnd(false, true));
    EXPECT_EQ(accounting.Counters().restPlanes, 1);
    EXPECT_EQ(accounting.Counters().restBytes, 4096);
    EXPECT_FALSE(accounting.CheckPlaneEnd(false, true)) << "the next plane has just begun";
}

TEST(DspPlaneAccountingTest, CorrelationModeOrNoStoreEndsNoPlane) {
    // A rest of 0 would otherwise end a plane, so it is the two flags that hold the check back.
    CDspPlaneAccounting accounting = scan(0, 2, 1, false);
    EXPECT_FALSE(accounting.CheckPlaneEnd(true, true));
    EXPECT_FALSE(accounting.CheckPlaneEnd(false, false));
    EXPECT_EQ(accounting.Counters().restPlanes, 2);
}

TEST(DspPlaneAccountingTest, WithoutThePlaneEndProtocolBytesBeyondThePlaneAreDropped) {
    CDspPlaneAccounting accounting = scan(4000, 2, 1, false);
    // Of 7096 bytes one whole plane of 4096 is taken off and 3000 are kept, which leaves 4000 -
    // 3000 = 1000 to read.
    const DspTransferPlan plan = accounting.AccountTransfer(4096 + 3000);
    EXPECT_FALSE(plan.split);
    EXPECT_EQ(plan.firstBytes, 3000);
    EXPECT_EQ(accounting.Counters().restBytes, 1000);
}

} // namespace
} // namespace mavik
