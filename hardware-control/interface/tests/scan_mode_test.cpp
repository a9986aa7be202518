// The scan-mode tests by mode number: read back, free-line path, single lines, planes unless a
// special mode is set, and the modes whose special mode moves z; only the low four bits count.
#include <hardware-control/interface/scan_mode.h>

#include <gtest/gtest.h>

namespace mavik {
namespace {

TEST(ScanModeTest, EachTestNamesItsModesAndLooksAtTheLowFourBitsOnly) {
    struct Case {
        std::int32_t field;
        bool readBack;
        bool freeLine;
        bool lineScan;
        bool planeUnlessSpecial;
        bool zSpecialModes;
    };
    const Case cases[] = {
        {0, false, false, false, false, false},   {1, false, false, false, false, false},
        {2, false, false, true, false, false},    {3, false, false, false, true, true},
        {4, false, false, false, false, false},   {5, false, false, false, true, false},
        {6, true, true, false, false, false},     {7, false, true, true, false, false},
        {8, false, true, true, true, true},       {9, true, false, false, false, false},
        {10, false, false, false, false, false},  {0x13, false, false, false, true, true},
        {0x19, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const ScanMode mode = ScanModeOf(c.field);
        EXPECT_EQ(IsReadBack(mode), c.readBack);
        EXPECT_EQ(IsFreeLine(mode), c.freeLine);
        EXPECT_EQ(IsLineScan(mode), c.lineScan);
        EXPECT_EQ(IsPlaneUnlessSpecial(mode), c.planeUnlessSpecial);
        EXPECT_EQ(HasZSpecialModes(mode), c.zSpecialModes);
    }
    EXPECT_EQ(ScanModeField(ScanMode::ReadBackVector), 9);
    EXPECT_EQ(SpecialScanModeOf(3), SpecialScanMode::ZScanner);
}

} // namespace
} // namespace mavik
