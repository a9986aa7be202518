// Recorded values: the exact source text, and that the macro language reads it back as the very
// value that was recorded.
#include <automation/object-model/common/macro_text.h>

#include <platform/macro/macro_project.h>
#include <platform/macro/tests/memory_host.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kyr7vba {
namespace {

// The value of one expression as the macro language evaluates it.
platform::Variant Evaluate(const std::string& expression) {
    platform::macro::testing::MemoryHost host;
    platform::macro::MacroProject project(host);
    const std::string source =
        "Function Value()\r\n  Value = " + expression + "\r\nEnd Function\r\n";
    EXPECT_TRUE(project.addModule("Values", source)) << expression;
    auto value = project.run("Value");
    EXPECT_TRUE(value) << expression;
    return value ? *value : platform::Variant();
}

TEST(MacroStringLiteral, WritesEveryStringSoThatItReadsBackUnchanged) {
    const struct {
        const char* text;
        const char* literal;
    } rows[] = {
        {"Track 1", "\"Track 1\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"a\nb", "\"a\" & Chr(10) & \"b\""},
        {"\r\n", "Chr(13) & Chr(10)"},
        {"\tx\"", "Chr(9) & \"x\"\"\""},
        {"end\x7f", "\"end\" & Chr(127)"},
        {"\" : MsgBox \"x", "\"\"\" : MsgBox \"\"x\""},
        {"Grün 488 nm", "\"Grün 488 nm\""},
    };
    for (const auto& row : rows) {
        const std::string literal = MacroStringLiteral(row.text);
        EXPECT_EQ(literal, row.literal);
        EXPECT_EQ(Evaluate(literal).toString().valueOr("<no string>"), row.text) << literal;
    }
}

TEST(MacroNumberText, KeepsSixDecimalsWhereTheyAreExactElseTheShortestExactForm) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {2.5, "2.500000"},       {0.5, "0.500000"},
        {0.1, "0.100000"},       {-3.0, "-3.000000"},
        {0.0, "0.000000"},       {4.48e-6, "4.48E-06"},
        {-4.48e-6, "-4.48E-06"}, {1.0 / 3.0, "0.3333333333333333"},
        {1e-300, "1E-300"},      {123.4567891, "123.4567891"},
    };
    for (const auto& row : rows) {
        const std::string text = MacroNumberText(row.value);
        EXPECT_EQ(text, row.text);
        const platform::Variant read = Evaluate(text);
        EXPECT_EQ(read.toR8().valueOr(std::nan("")), row.value) << text;
    }
}

} // namespace
} // namespace kyr7vba
