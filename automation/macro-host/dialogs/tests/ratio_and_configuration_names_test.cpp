// The texts the ratio and configurations dialogs read from a person: source entries, constants
// and configuration names.
#include <automation/macro-host/dialogs/configurations_model.h>
#include <automation/macro-host/dialogs/ratio_model.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

TEST(RatioEntry, AnEntryIsReadAtItsLastDashWithTheWholeNumberAfterIt) {
    struct Row {
        const char* text;
        std::optional<RatioSource> source;
    };
    const Row rows[] = {
        {"Ch1-1", RatioSource{"Ch1", 0}},
        {"ChS1-2", RatioSource{"ChS1", 1}},
        {"Ch3-12", RatioSource{"Ch3", 11}},
        {"Split-Ch-3", RatioSource{"Split-Ch", 2}},
        {"Ch1", std::nullopt},
        {"Ch1-", std::nullopt},
        {"-1", std::nullopt},
        {"Ch1-0", std::nullopt},
        {"Ch1-x", std::nullopt},
        {"Ch1--1", RatioSource{"Ch1-", 0}}, // the name ends in a dash
        {"Ch1-+1", std::nullopt},
        {"Ch1-1 ", std::nullopt},
        {"Ch1-99999999999", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseRatioEntry(row.text), row.source);
        if (row.source) {
            EXPECT_EQ(RatioEntryText(*row.source), row.text);
        }
    }
}

TEST(RatioEntry, ANameKeepsEveryByteOnItsWayThroughTheList) {
    const RatioSource odd{std::string("Ch\0S", 4), 41};
    EXPECT_EQ(RatioEntryText(odd), std::string("Ch\0S-42", 7));
    EXPECT_EQ(ParseRatioEntry(RatioEntryText(odd)), odd);
}

TEST(RatioConstant, AConstantIsANumberInTheCLocaleShownWithTwoDecimals) {
    struct Row {
        const char* text;
        std::optional<double> value;
    };
    const Row rows[] = {{"1.5", 1.5},          {" -2 ", -2.0},        {"+0.25", 0.25},
                        {"1e3", 1000.0},       {"1,5", std::nullopt}, {"", std::nullopt},
                        {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
                        {"2x", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ParseRatioConstant(row.text), row.value);
    }
    EXPECT_EQ(RatioConstantText(128.0), "128.00");
    EXPECT_EQ(RatioConstantText(-0.126), "-0.13");
}

TEST(ConfigurationName, ANameThatCouldReachPastItsOwnKeyIsRefused) {
    for (const char* good : {"Dual GFP", "a.b", "Track 1 (488)"})
        EXPECT_EQ(RefusalOfConfigurationName(good), std::nullopt) << good;
    for (const char* bad : {"", "a\\b", "a/b", "..", "up..", "tab\there", "line\nfeed", "\x7f"})
        EXPECT_NE(RefusalOfConfigurationName(bad), std::nullopt) << bad;
}

} // namespace
} // namespace kyr7vba
