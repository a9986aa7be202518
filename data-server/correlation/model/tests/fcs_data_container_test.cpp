// The correlation data container: the global curve index over its data sets, the locate cache,
// the selection count, per-set operations and the pipe's curve copies.
#include <data-server/correlation/model/fcs_data_container.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/tests/fcs_data_test_support.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>

#include <platform/mapping/named_mapping.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace ostra {
namespace {

using testing::TestCurve;

// Gives each test one container. TearDown drops the container first, while the base fixture is
// still set up, and calls the base teardown last.
class FcsDataContainerTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        m_container->Release();
        PrivateRuntimeFolderTest::TearDown();
    }
    // Sets (positions 2, kinetics 1, correlations 2) and (1, 3, 1): 4 + 3 curves.
    void AddTwoSets() {
        // The arguments are positions, kinetics, repeats, correlations and channels. An ASSERT
        // that fails in this helper leaves the helper but not the calling test.
        ASSERT_TRUE(m_container->AddDataSet(2, 1, 2, 2, 2));
        ASSERT_TRUE(m_container->AddDataSet(1, 3, 1, 1, 1));
    }
    CFcsDataPipe& pipe() { return *m_container; }

    // The creator holds the first reference, so the Release in TearDown stands in for a delete. A
    // test that released this pointer itself would leave TearDown with a dangling one.
    CFcsDataContainer* m_container = new CFcsDataContainer;
};

TEST_F(FcsDataContainerTest, GlobalIndicesNumberTheCurvesSetAfterSet) {
    AddTwoSets();
    EXPECT_EQ(pipe().GetTotalNumberCorrelations(), 7);
    EXPECT_EQ(pipe().GetNumberDataSets(), 2);
    struct Case {
        std::int32_t gi, set, position, kinetics, correlation;
    };
    // The correlation runs fastest inside a set, and the next set starts where the last one ended.
    // Curve 3 is position 1, correlation 1 of set 0 (1 * 2 + 1); curve 6 is 4 + 2, kinetics 2 of
    // set 1. Repeats take no indices: set 0 has two of them and still spans four curves.
    const Case cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 0, 1}, {2, 0, 1, 0, 0}, {3, 0, 1, 0, 1},
        {4, 1, 0, 0, 0}, {5, 1, 0, 1, 0}, {6, 1, 0, 2, 0},
    };
    for (int round = 0; round < 2; ++round) { // walked, then from the cache
        for (const Case& c : cases) {
            // Reset for each case. No expected value is -1, so an output left unwritten would
            // show.
            std::int32_t set = -1, p = -1, k = -1, co = -1;
            ASSERT_TRUE(pipe().LocateCurve(c.gi, set, p, k, co)) << c.gi;
            EXPECT_EQ(std::tie(set, p, k, co),
                      std::tie(c.set, c.position, c.kinetics, c.correlation))
                << "gi " << c.gi << " round " << round;
            std::int32_t gi = -1;
            ASSERT_TRUE(pipe().GetGlobalIndex(gi, c.set, c.position, c.kinetics, c.correlation));
            EXPECT_EQ(gi, c.gi);
        }
    }
    std::int32_t gi = -1, s, p, k, co;
    // The two sets hold 4 + 3 curves, so 6 is the last valid index and 7 the first one past the
    // end.
    EXPECT_FALSE(pipe().LocateCurve(7, s, p, k, co));
    EXPECT_FALSE(pipe().LocateCurve(-1, s, p, k, co));
    EXPECT_EQ(pipe().GetDataSetIndex(7), -1);
    EXPECT_EQ(pipe().GetDataSetIndex(5), 1);
    EXPECT_EQ(pipe().GetKineticsIndex(5), 1);
    // The argument is a curve index, not a set index: curve 1 lies in set 0, which has two
    // repeats, while set 1 has one.
    EXPECT_EQ(pipe().GetDataSetRepeatCount(1), 2);
    EXPECT_EQ(pipe().GetDataSetNumberCorrelations(6), 1);
    EXPECT_FALSE(pipe().GetGlobalIndex(gi, 1, 0, 3, 0)) << "kinetics 3 is beyond the set";
    EXPECT_FALSE(pipe().GetGlobalIndex(gi, 2, 0, 0, 0));
    EXPECT_FALSE(pipe().GetGlobalIndex(gi, 0, -1, 0, 0));
}

// A failed lookup must leave nothing behind in the locate cache, because adding a set can make the
// same index valid later.
TEST_F(FcsDataContainerTest, AnIndexThatDidNotLocateLocatesOnceItsSetExists) {
    std::int32_t p, k, c;
    EXPECT_EQ(m_container->LocateCorrelation(10, p, k, c), nullptr);
    EXPECT_EQ(pipe().GetTotalNumberCorrelations(), 0);
    ASSERT_TRUE(m_container->AddDataSet(2, 1, 1, 2, 2)); // gi 0-3
    EXPECT_EQ(m_container->LocateCorrelation(10, p, k, c), nullptr) << "not cached as missing";
    ASSERT_TRUE(m_container->AddDataSet(1, 1, 1, 8, 2)); // gi 4-11
    CFcsDataSet* set = m_container->LocateCorrelation(10, p, k, c);
    // Stops the test here on null, since the next line dereferences the pointer.
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetCorrelations(), 8);
    // The first set takes indices 0 to 3, so index 10 is curve 10 - 4 = 6 of the second set, which
    // has one position and one kinetics.
    EXPECT_EQ(std::tie(p, k, c), std::make_tuple(0, 0, 6));
    EXPECT_FALSE(pipe().AddDataSet(0, 1, 1, 1, 1));
    EXPECT_EQ(pipe().GetNumberDataSets(), 2) << "a set whose Create failed is not kept";
}

// The count must move when a flag changes, not on each call. Selecting the same repeat twice and
// clearing it once has to bring it back to zero.
TEST_F(FcsDataContainerTest, TheSelectionCountFollowsEveryChangeOfAFlag) {
    AddTwoSets();
    EXPECT_FALSE(pipe().HasSelection());
    EXPECT_FALSE(pipe().IsSelected(-1, 0));
    ASSERT_TRUE(pipe().SetSelected(5, 0, 1));
    ASSERT_TRUE(pipe().SetSelected(5, 0, 1));
    EXPECT_TRUE(pipe().HasSelection());
    ASSERT_TRUE(pipe().SetSelected(5, 0, 0));
    EXPECT_FALSE(pipe().HasSelection()) << "the second set counted once";
    EXPECT_FALSE(pipe().SetSelected(5, 1, 1)) << "set 1 has one repeat";
    EXPECT_FALSE(pipe().SetSelected(9, 0, 1));

    ASSERT_TRUE(pipe().SetSelected(1, -1, 1)); // the average slot of set 0
    // Curve index -1 asks about any curve, whereas a repeat of -1 means the average slot.
    EXPECT_TRUE(pipe().IsSelected(-1, 0)) << "any curve, an average slot too";
    EXPECT_TRUE(pipe().IsSelectedInSet(0, 0, 0, -1, 1));
    // The average slot has a flag of its own, so selecting it leaves repeat 0 of the same curve
    // unselected.
    EXPECT_FALSE(pipe().IsSelected(1, 0));
    ASSERT_TRUE(pipe().ClearSelection());
    EXPECT_FALSE(pipe().HasSelection());
    EXPECT_FALSE(pipe().IsSelected(-1, 0));
}

TEST_F(FcsDataContainerTest, MethodNamesGoToTheSetAskedForOrTheLast) {
    // Set index -1 means the last set, so the call fails while there is none.
    EXPECT_FALSE(pipe().SetMethodName(-1, "Fluorescent beads"));
    AddTwoSets();
    ASSERT_TRUE(pipe().SetMethodName(-1, "Fluorescent beads"));
    const std::size_t name = SettingIndex(IOleFcsMeasureParameters::MethodName);
    // Parameters are looked up by curve index, and curve 4 is the first of set 1. SetMethodName
    // takes a set index instead, which is why 2 is refused below.
    EXPECT_EQ(pipe().GetMeasureParameters(4)->GetText(name), "Fluorescent beads");
    EXPECT_EQ(pipe().GetMeasureParameters(0)->GetText(name), "");
    EXPECT_EQ(pipe().GetMeasureParameters(7), nullptr);
    EXPECT_FALSE(pipe().SetMethodName(2, "x"));
}

// The pipe hands out malloc'd copies: x the times, y the values.
TEST_F(FcsDataContainerTest, CurvesByIndexAreCopiesOfTheChannelOrCorrelationAsked) {
    AddTwoSets();
    ASSERT_TRUE(pipe().AllocateBuffers(0, 64, 64, 64, 64));
    // The lengths 5, 7 and 9 differ, so the returned count alone tells which curve was read.
    const TestCurve channel0(5, 10.0), channel1(7, 20.0), correlation1(9, 1.5);
    ASSERT_EQ(
        pipe().SetCountRateArray(0, 1, 0, 0, 0, channel0.times.data(), channel0.values.data(), 5),
        5);
    ASSERT_EQ(
        pipe().SetCountRateArray(0, 1, 0, 0, 1, channel1.times.data(), channel1.values.data(), 7),
        7);
    ASSERT_EQ(pipe().SetCorrelationArray(0, 1, 0, 0, 1, correlation1.times.data(),
                                         correlation1.values.data(), 9),
              9);
    double* x = nullptr;
    double* y = nullptr;
    // gi 3: position 1, correlation 1 of set 0.
    ASSERT_EQ(pipe().GetCountRateArray(3, 0, 1, x, y), 7) << "channel 1, whatever the correlation";
    EXPECT_EQ(std::vector<double>(y, y + 7), channel1.values);
    EXPECT_EQ(std::vector<double>(x, x + 7), channel1.times);
    // The caller owns both arrays and must release them with free, before the next call overwrites
    // the pointers.
    std::free(x);
    std::free(y);
    ASSERT_EQ(pipe().GetCountRateArray(3, 0, 0, x, y), 5);
    std::free(x);
    std::free(y);
    // No channel is passed here: the correlation comes from the curve index itself, and index 3
    // stands for correlation 1.
    ASSERT_EQ(pipe().GetCorrelationArray(3, 0, x, y), 9);
    EXPECT_EQ(std::vector<double>(y, y + 9), correlation1.values);
    std::free(x);
    std::free(y);
    // Curve 2 is correlation 0 of the same position, which was not written. The getter returns 0
    // and resets x, which still held a freed address, so there is nothing to free.
    EXPECT_EQ(pipe().GetCorrelationArray(2, 0, x, y), 0);
    EXPECT_EQ(x, nullptr);
    EXPECT_EQ(pipe().GetCountRateArray(4, 0, 0, x, y), 0) << "set 1 has no buffers";
    EXPECT_EQ(
        pipe().SetCountRateArray(2, 0, 0, 0, 0, channel0.times.data(), channel0.values.data(), 5),
        0);
}

TEST_F(FcsDataContainerTest, PerCurveOperationsReachTheLocatedCurve) {
    AddTwoSets();
    // Set 1, position 0, kinetics 2, repeat 0, correlation 0 is curve 4 + 2 = 6, read back below
    // by that index.
    ASSERT_TRUE(pipe().SetCorrelationDataState(1, 0, 2, 0, 0, 2));
    EXPECT_EQ(pipe().GetCorrelationDataState(6, -1), 2);
    EXPECT_TRUE(pipe().IsCorrelationDataValid(6, 0));
    EXPECT_EQ(pipe().GetCorrelationDataState(5, 0), 0);
    ASSERT_TRUE(pipe().SetFitTripletFraction(6, -1, 0.3));
    EXPECT_EQ(pipe().GetFitTripletFraction(6, 0), 0.3) << "one repeat: -1 is repeat 0";
    // A fit value set through the plain setter also shows in the design getter. The reverse does
    // not hold for the skip end below: the design value 4 leaves the plain one at 0.
    EXPECT_EQ(pipe().GetDesignFitTripletFraction(6, 0), 0.3);
    ASSERT_TRUE(pipe().SetDesignSkipEnd(2, -1, 4));
    EXPECT_EQ(pipe().GetDesignSkipEnd(2, 2), 0) << "repeat 2 is not the average slot's number";
    EXPECT_EQ(pipe().GetDesignSkipEnd(2, -1), 4);
    EXPECT_EQ(pipe().GetSkipEnd(2, -1), 0);
    // Here a repeat equal to the repeat count also means the average, unlike in the getter above,
    // where 2 does not reach the average slot.
    EXPECT_TRUE(pipe().IsAverageCorrelation(2, 2));
    EXPECT_FALSE(pipe().IsAverageCorrelation(6, 1)) << "one repeat has no average";
    EXPECT_TRUE(pipe().IsAverageCorrelation(6, -1));
    EXPECT_FALSE(pipe().IsAverageCorrelation(7, -1));
    ASSERT_TRUE(pipe().SetMeasureDateInSet(1, 0, 1, 0, 0, 45100.25));
    EXPECT_EQ(pipe().GetMeasureDate(5, 0), 45100.25);
    EXPECT_FALSE(pipe().SetMeasureDateInSet(3, 0, 0, 0, 0, 1.0));
    // An index past the last curve gives -1.0, not zero.
    EXPECT_EQ(pipe().GetCountsPerMolecule(7, 0), -1.0);
    std::int32_t ch, co, r, k, p;
    // The outputs come in the reverse order of the AddDataSet arguments, channels first and
    // positions last.
    ASSERT_TRUE(pipe().GetDataSetDimensions(1, ch, co, r, k, p));
    EXPECT_EQ(std::make_tuple(ch, co, r, k, p), std::make_tuple(1, 1, 1, 3, 1));
    std::int32_t a = 0, b = 0;
    ASSERT_TRUE(pipe().SetContainerPair(3, 4));
    ASSERT_TRUE(pipe().GetContainerPair(a, b));
    EXPECT_EQ(std::tie(a, b), std::make_tuple(3, 4));
}

// Has no container member, so the test itself decides when the last reference goes.
class FcsDataContainerLifetime : public platform::testing::PrivateRuntimeFolderTest {};

TEST_F(FcsDataContainerLifetime, TheLastReleaseDestroysTheContainerAndItsFiles) {
    auto* container = new CFcsDataContainer;
    ASSERT_TRUE(container->AddDataSet(1, 1, 1, 1, 1));
    ASSERT_TRUE(container->AllocateBuffers(0, 16, 16, 16, 16));
    std::set<std::string> names;
    // Four kinds of curve with three buffers each: usage counts, values and times.
    CSafeString n[12];
    ASSERT_TRUE(container->GetCountRateMappingNames(0, n[0], n[1], n[2]));
    ASSERT_TRUE(container->GetCountRateHistogramMappingNames(0, n[3], n[4], n[5]));
    ASSERT_TRUE(container->GetPulseDensityHistogramMappingNames(0, n[6], n[7], n[8]));
    ASSERT_TRUE(container->GetCorrelationMappingNames(0, n[9], n[10], n[11]));
    // Copied into a std::set, which drops duplicates, so a size of twelve proves that no two
    // buffers share a name. The names are needed again after the container is gone.
    for (const CSafeString& name : n)
        names.insert(std::string(name.View()));
    EXPECT_EQ(names.size(), 12u) << "twelve buffers per set, each in its own file";
    container->AddRef(); // an operation takes a reference
    container->Release();
    // The count went from 1 to 2 and back to 1, so the pointer is still valid here. The next
    // Release takes it to 0, and the container must not be touched after that.
    EXPECT_EQ(container->GetContainer(), container) << "still held by its creator";
    container->Release();
    EXPECT_TRUE(testing::MappingFiles(mappingFolder()).empty());
    for (const std::string& name : names)
        EXPECT_FALSE(platform::NamedMapping::open(name).ok()) << name;
}

} // namespace
} // namespace ostra
