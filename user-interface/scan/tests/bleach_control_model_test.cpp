// Tests of the bleach form's rules: which typed numbers are written, refused or ignored at the
// ends of both ranges, and the "Bleach" button by the bleach region and the Veltan laser module.
#include <user-interface/scan/bleach_control_model.h>

#include <gtest/gtest.h>

namespace kyr710::bleach {
namespace {

TEST(BleachControlModelTest, NumbersAreWrittenInsideTheirRangeRefusedOutsideAndTextIsIgnored) {
    struct Case {
        const char* text;
        Range range;
        Entry entry;
    };
    const Case cases[] = {
        {"0", kIterations, Entry::Refuse},     {"1", kIterations, Entry::Write},
        {"2048", kIterations, Entry::Write},   {"2049", kIterations, Entry::Refuse},
        {"0", kScanNumber, Entry::Write},      {"10000", kScanNumber, Entry::Write},
        {"10001", kScanNumber, Entry::Refuse}, {"-1", kScanNumber, Entry::Refuse},
        {" 12 ", kScanNumber, Entry::Write},   {"+5", kScanNumber, Entry::Write},
        {"1e3", kScanNumber, Entry::Write},    {"abc", kScanNumber, Entry::Ignore},
        {"12abc", kScanNumber, Entry::Ignore}, {"", kScanNumber, Entry::Ignore},
        {"+", kScanNumber, Entry::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckEntry(c.text, c.range), c.entry) << '"' << c.text << '"';
}

TEST(BleachControlModelTest, TheVeltanModuleHidesBleachWhenARegionIsValidAndItIsDisabledWithout) {
    struct Case {
        bool valid;
        bool veltan;
        bool enabled;
        bool hidden;
    };
    const Case cases[] = {
        {true, false, true, false},
        {true, true, false, true},
        {false, false, false, false},
        {false, true, false, false},
    };
    for (const Case& c : cases) {
        const BleachButton button = BleachButtonOf(c.valid, c.veltan);
        EXPECT_EQ(button.enabled, c.enabled) << c.valid << c.veltan;
        EXPECT_EQ(button.hidden, c.hidden) << c.valid << c.veltan;
    }
}

} // namespace
} // namespace kyr710::bleach
