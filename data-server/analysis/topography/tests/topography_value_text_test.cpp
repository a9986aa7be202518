// The volume and area texts: the table's bounds, scales and units.
#include <data-server/analysis/topography/topography_value_text.h>

#include <gtest/gtest.h>

#include <cmath>

namespace ostra {
namespace {

// Feeds volumes in cubic metres and areas in square metres to the formatters and compares number
// text and unit text separately. The rows sit on and around the values where the unit changes, and
// a last test covers input that is not a number.
struct TextCase {
    double value;
    const char* text;
    const char* unit;
};

TEST(TopographyValueText, Volumes) {
    // The limit itself still belongs to the smaller unit: 1e-11 gives 10000000 cubic micrometres,
    // while 5e-11 is already shown in cubic millimetres.
    const TextCase cases[] = {
        {2e-12, " 2000000 ", "\xC2\xB5m^3"},  {5e-6, " 5000 ", "mm^3"},
        {1e-6, " 1000.0 ", "mm^3"},           {5e-11, " 0.05000 ", "mm^3"},
        {1e-11, " 10000000 ", "\xC2\xB5m^3"}, {3e-19, " 0.3000 ", "\xC2\xB5m^3"},
        {0.0, " 0.0000 ", "\xC2\xB5m^3"},
    };
    for (const TextCase& c : cases) {
        // Filled beforehand, so a formatter that appended instead of replacing would fail.
        std::string value = "x", unit = "y";
        ASSERT_TRUE(FormatVolumeText(value, unit, c.value)) << c.value;
        EXPECT_EQ(value, c.text) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
    }
}

TEST(TopographyValueText, AreasAtTheirBounds) {
    // Here the unit changes just above 1e-8.
    const TextCase cases[] = {
        {2e-3, " 2000 ", "mm^2"},          {1e-3, " 1000.0 ", "mm^2"},
        {2e-8, " 0.02000 ", "mm^2"},       {1e-8, " 10000 ", "\xC2\xB5m^2"},
        {5e-10, " 500.0 ", "\xC2\xB5m^2"}, {1e-13, " 0.1000 ", "\xC2\xB5m^2"},
    };
    for (const TextCase& c : cases) {
        std::string value, unit;
        ASSERT_TRUE(FormatAreaText(value, unit, c.value)) << c.value;
        EXPECT_EQ(value, c.text) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
    }
}

TEST(TopographyValueText, NotANumberIsRefusedAndLeavesTheTexts) {
    std::string value = "v", unit = "u";
    EXPECT_FALSE(FormatVolumeText(value, unit, std::nan("")));
    EXPECT_FALSE(FormatAreaText(value, unit, std::nan("")));
    EXPECT_EQ(value, "v");
    EXPECT_EQ(unit, "u");
}

} // namespace
} // namespace ostra
