// Field values as display text, by their variant type codes.
#include <pinhole/program/database/variant_text.h>

#include <platform/automation/safe_array.h>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using platform::Variant;

// Checks VariantToText in its two forms: whole variants, where the type decides how the value is
// printed, and bare type codes beside an empty variant, where just a name can come out. Both tests
// walk a table, so a new case is one more row.
TEST(VariantToText, PrintsNumbersTextsAndTruthAndNamesEverythingElse) {
    struct Row {
        Variant value;
        const char* text;
    };
    // Both floating types expect exponent form with six decimals, and a byte two upper-case hex
    // digits, 10 giving 0x0A.
    const Row rows[] = {
        {Variant(std::int16_t{-12}), "-12"},
        {Variant(std::int32_t{70000}), "70000"},
        {Variant(1.5), "1.500000e+00"},
        {Variant(2.5f), "2.500000e+00"},
        {Variant(true), "true"},
        {Variant(false), "false"},
        {Variant(std::uint8_t{10}), "0x0A"},
        {Variant(), "NULL"},
        {Variant::null(), "NULL"},
        {Variant("Available"), "Available"},
        {Variant::fromDate(36292.5), "05 12 99"}, // 12 May 1999, noon
        {Variant::fromError(platform::DISP_E_PARAMNOTFOUND), "VT_ERROR"},
        {Variant(platform::SafeArray::fromBytes(std::vector<std::uint8_t>{1, 2})),
         "Array of VT_UI1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(VariantToText(row.value), row.text) << row.text;

    // A named variable, so that it outlives the reference to it. The text gives the type pointed
    // to, not the value 5.
    Variant target(std::int32_t{5});
    EXPECT_EQ(VariantToText(Variant::byRef(target)), "Pointer to VT_I4");
}

TEST(VariantToText, CodesWithoutAValueOfTheirOwnAreNamedOrAFish) {
    const Variant none;
    struct Row {
        std::uint16_t vt;
        const char* text;
    };
    // 0x2000 marks an array and 0x4000 a pointer, with the element type in the low bits. 0x6000 |
    // 17 carries both marks, and the array is named first. Code 14 alone is a Fish, but as an
    // element it leaves the prefix with nothing after it.
    const Row rows[] = {
        {14, "Fish"},
        {15, "Fish"},
        {36, "Fish"},
        {73, "Fish"},
        {9, "VT_DISPATCH"},
        {20, "VT_I8"},
        {31, "VT_LPWSTR"},
        {72, "VT_CLSID"},
        {64, "VT_FILETIME"},
        {0x2000 | 14, "Array of "},
        {0x4000 | 8, "Pointer to VT_BSTR"},
        {0x6000 | 17, "Array of Pointer to VT_UI1"},
        {0x2000 | 0, "Array of VT_EMPTY"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(VariantToText(row.vt, none), row.text) << row.vt;
}

} // namespace
} // namespace irisett
