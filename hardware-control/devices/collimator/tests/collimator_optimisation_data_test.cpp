// The collimator optimisation file: sections, data lines, interpolation, and the faults that
// stop a load.
#include <hardware-control/devices/collimator/collimator_optimisation_data.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mavik {
namespace {

// Feeds small section texts and objective lists to LoadCollimatorOptimisation and checks the
// records, the interpolated values and the reported messages. Objectives turns catalogue numbers
// into list entries; Load runs one load and keeps its reports beside the result, so a test can
// check both. The tests share no state, since each builds its own text and list.
std::vector<std::optional<ObjectiveOptics>> Objectives(std::vector<std::string> ids) {
    std::vector<std::optional<ObjectiveOptics>> objectives;
    for (auto& id : ids) {
        ObjectiveOptics objective;
        objective.name = "objective " + id;
        objective.potentialId = id;
        objectives.emplace_back(objective);
    }
    return objectives;
}

struct Loaded {
    CollimatorOptimisationLoad load;
    std::vector<std::string> reports;
};

Loaded Load(std::string_view text, std::vector<std::optional<ObjectiveOptics>> objectives) {
    Loaded loaded;
    // The callback copies each view into a string of its own, so the reports can be compared after
    // the load has returned.
    loaded.load = LoadCollimatorOptimisation(
        text, objectives, [&](std::string_view report) { loaded.reports.emplace_back(report); });
    return loaded;
}

TEST(CollimatorOptimisationData, SectionsAreInterpolatedToWholeNanometres) {
    const Loaded loaded =
        Load("*** [ABCD-40] ***\n450 2.0 1.0\n\n550,4.0\t3.0\n[OTHER-1]\n600 9 9\n",
             Objectives({"ABCD-40"}));
    ASSERT_TRUE(loaded.load.ok);
    ASSERT_EQ(loaded.load.records.size(), 1u);
    const auto& record = loaded.load.records[0];
    EXPECT_EQ(record.section, "[ABCD-40]");
    EXPECT_EQ(record.first, 450);
    EXPECT_EQ(record.last, 550);
    // 500 lies halfway between the two data lines: A is 2.0 + 50 x 2.0 / 100 = 3.0 and B is 1.0 +
    // 50 x 2.0 / 100 = 2.0.
    EXPECT_DOUBLE_EQ(record.LineValue(500).value(), 3.0);
    EXPECT_DOUBLE_EQ(record.BandValue(500).value(), 2.0);
    EXPECT_DOUBLE_EQ(record.LineValue(450).value(), 2.0);
    EXPECT_FALSE(record.LineValue(550)); // the table ends before the last entry
    EXPECT_FALSE(record.LineValue(449));
    // The upper limit is exclusive: only B[500] = 2.0 and B[501] = 2.02 enter the mean.
    EXPECT_DOUBLE_EQ(record.BandMean(500, 502).value(), (2.0 + 2.02) / 2);
    EXPECT_FALSE(record.BandMean(540, 560));
    EXPECT_FALSE(record.BandMean(500, 500));
}

TEST(CollimatorOptimisationData, MissingValuesReadAsZeroAndObjectivesWithoutDataAreSkipped) {
    std::vector<std::optional<ObjectiveOptics>> objectives =
        Objectives({"ABCD-40", "AB-1", "NONE-00"});
    // The empty entry stands first, so the record expected below also proves that the load goes on
    // after reporting it.
    objectives.insert(objectives.begin(), std::nullopt);
    const Loaded loaded = Load("[ABCD-40]\n400 1\n500\n[AB-1]\n400 1 1\n500 1 1\n", objectives);
    EXPECT_TRUE(loaded.load.ok);
    ASSERT_EQ(loaded.load.records.size(), 1u); // AB-1 is too short a number, NONE-00 has none
    // The line value falls from 1 at 400 to the missing value's 0 at 500, which gives 0.5 halfway;
    // both band values are missing.
    EXPECT_DOUBLE_EQ(loaded.load.records[0].LineValue(450).value(), 0.5);
    EXPECT_DOUBLE_EQ(loaded.load.records[0].BandValue(450).value(), 0.0);
    EXPECT_EQ(loaded.reports, (std::vector<std::string>{"No pointer to objective data"}));
}

TEST(CollimatorOptimisationData, TwoObjectivesOfOneCatalogueNumberShareItsSection) {
    const Loaded loaded = Load("[ABCD-40]\n400 1 1\n500 2 2\n", Objectives({"ABCD-40", "ABCD-40"}));
    ASSERT_EQ(loaded.load.records.size(), 2u);
    EXPECT_EQ(loaded.load.records[1].section, "[ABCD-40]");
}

TEST(CollimatorOptimisationData, UnsoundSectionsStopTheLoadKeepingWhatCameBefore) {
    struct Case {
        const char* text;
        const char* report;
    };
    // GOOD-1 precedes each bad section, and its six characters are the shortest number accepted.
    // The -50 case does increase but is refused all the same: the tables are indexed by
    // wavelength, so a negative one has no place in them. 2000000000 is beyond
    // kLongestOptimisationWavelength.
    const Case cases[] = {
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n400 1 1\n",
         "No base data for collimator optimization"},
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n500 1 1\n400 1 1\n",
         "Base data for collimator optimization corrupt"},
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n400 1 1\n2000000000 1 1\n",
         "Base data for collimator optimization corrupt"},
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n-50 1 1\n500 1 1\n",
         "Base data for collimator optimization corrupt"},
        // Spans that do not fit a long.
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n-2147483648 1 1\n500 1 1\n",
         "Base data for collimator optimization corrupt"},
        {"[GOOD-1]\n400 1 1\n500 1 1\n[BAD-22]\n400 1 1\n-2147483648 1 1\n",
         "Base data for collimator optimization corrupt"},
    };
    for (const Case& c : cases) {
        const Loaded loaded = Load(c.text, Objectives({"GOOD-1", "BAD-22", "LATER-3"}));
        EXPECT_FALSE(loaded.load.ok) << c.text;
        ASSERT_EQ(loaded.load.records.size(), 1u) << c.text;
        EXPECT_EQ(loaded.load.records[0].section, "[GOOD-1]");
        // Comparing the whole list also checks that nothing further is reported once the load has
        // stopped.
        EXPECT_EQ(loaded.reports, (std::vector<std::string>{c.report})) << c.text;
    }
}

} // namespace
} // namespace mavik
