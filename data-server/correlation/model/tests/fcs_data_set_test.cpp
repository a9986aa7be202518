// The correlation data set: repeat resolution, averaging, cuts at the buffer length, usages
// from another process, derived values, buffer reallocation, channels, positions, and the
// temporary files behind the buffers.
#include <data-server/correlation/model/fcs_data_set.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>
#include <data-server/correlation/model/tests/fcs_data_test_support.h>
#include <data-server/interface/ole_fcs_measure_parameters_interface.h>
#include <data-server/recording/temp_file_placement.h>

#include <hardware-control/interface/fcs_shared_buffer_layout.h>

#include <platform/mapping/named_mapping.h>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace ostra {
namespace fuzz {
// Feeds raw bytes to the data set's buffers and returns an int; the last test calls it with inputs
// written by hand and expects 0 for each.
int FcsDataBuffersOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

using testing::MappingFiles;
using testing::SetCorrelations;
using testing::TestCurve;
constexpr FcsCurveKind kCorrelation = FcsCurveKind::Correlation;
constexpr FcsCurveKind kCountRate = FcsCurveKind::CountRate;

// The free-space probe is process-wide state that a test may replace, so the fixture puts it back
// after each test. The helpers build a small set and fill one curve in position 0, kinetics step
// 0.
class FcsDataSetTest : public platform::testing::PrivateRuntimeFolderTest {
protected:
    void TearDown() override {
        // Runs before the base class's own clean-up, and also after a failed ASSERT has left a
        // test early. Without it a fake amount of free space would carry over into the next test.
        SetFreeSpaceProbeForTesting({});
        PrivateRuntimeFolderTest::TearDown();
    }
    // One position and kinetics step, `repeats` repeats, two correlations on two channels.
    std::unique_ptr<CFcsDataSet> MakeSet(std::int32_t repeats, std::int32_t length = 256) {
        // The checks here are EXPECT because ASSERT needs a function returning void. After a
        // failure the set is still returned, and the calling test goes on with it.
        auto set = std::make_unique<CFcsDataSet>();
        EXPECT_TRUE(set->Create(1, 1, repeats, 2, 2));
        // The lengths are in samples per curve, in the order correlation, count rate, count-rate
        // histogram, pulse-density histogram.
        EXPECT_TRUE(set->AllocateBuffers(length, length, length, length));
        return set;
    }
    // The item is a correlation number for correlation curves and a channel index for count rates.
    // The result is the number of samples stored, which is less than the curve's size when the
    // buffer is shorter and 0 when the call is refused.
    static std::int32_t Store(CFcsDataSet& set, FcsCurveKind kind, std::int32_t repeat,
                              std::int32_t item, const TestCurve& curve) {
        return set.SetCurve(kind, 0, 0, repeat, item, curve.values.data(), curve.times.data(),
                            static_cast<std::int32_t>(curve.values.size()));
    }
};

TEST_F(FcsDataSetTest, ANewFitRecordHoldsTheModelDefaults) {
    auto set = MakeSet(1);
    EXPECT_EQ(set->GetFitSkipStart(0, 0, 0, 0), 6);
    EXPECT_EQ(set->GetFitUseTriplet(0, 0, 0, 0), 1);
    EXPECT_EQ(set->GetFitNumberComponents(0, 0, 0, 0), 1);
    // The design record is separate from the fit record and has its own getters, so its defaults
    // are checked through one of them as well.
    EXPECT_EQ(set->GetDesignFitTripletLifetimeType(0, 0, 0, 1), 1);
    EXPECT_EQ(set->GetFitDiffusionTime1Type(0, 0, 0, 0), 1);
    CSafeString state;
    ASSERT_TRUE(set->GetFitStateString(0, 0, 0, 0, state));
    EXPECT_STREQ(state, "Not fitted yet");
    const FcsFitParameters* record = set->FitRecord(false, 0, 0, 0, 0);
    ASSERT_NE(record, nullptr);
    // The value -1 means not available. GetCountsPerMolecule and GetMeanCountRate return the same
    // -1 when they have nothing to work from.
    EXPECT_EQ(record->CountsPerMolecule, -1);
    EXPECT_EQ(record->MeanCountRate, -1);
}

// Repeat -1 is repeat 0 with one repeat, and the average (slot) with three.
TEST_F(FcsDataSetTest, RepeatMinusOneIsRepeatZeroWithOneRepeatAndTheAverageWithThree) {
    {
        auto set = MakeSet(1);
        // TestCurve takes a sample count, a first value and a step, so this is 2, 2.5, 3, 3.5, 4.
        // The step defaults to 0, which gives the flat curves used further down.
        ASSERT_EQ(Store(*set, kCorrelation, 0, 1, TestCurve(5, 2.0, 0.5)), 5);
        std::vector<double> values, times;
        EXPECT_EQ(set->GetCorrelation(0, 0, -1, 1, values, times), 5);
        EXPECT_EQ(values, TestCurve(5, 2.0, 0.5).values);
        ASSERT_TRUE(set->SetMeasureDate(0, 0, 0, 1, 45000.5));
        EXPECT_EQ(set->GetMeasureDate(0, 0, -1, 1), 45000.5);
        ASSERT_TRUE(set->SetSelected(0, 0, 0, 1, 1));
        EXPECT_TRUE(set->IsSelected(0, 0, -1, 1));
        // The date and the selection were written to repeat 0 and read through -1; this goes the
        // other way, so both numbers must reach the same record.
        ASSERT_TRUE(set->SetFitDiffusionTime1(0, 0, -1, 1, 3e-5));
        EXPECT_EQ(set->GetFitDiffusionTime1(0, 0, 0, 1), 3e-5);
        EXPECT_FALSE(set->SetFitDiffusionTime1(0, 0, 1, 1, 1.0)) << "repeat 1 does not exist";
    }
    {
        auto set = MakeSet(3);
        // Repeat r holds 1+r, 2+r, 3+r, 4+r. Point 0 of the average is therefore (1 + 2 + 3) / 3 =
        // 2, and each later point is one higher.
        for (std::int32_t r = 0; r < 3; ++r)
            ASSERT_EQ(Store(*set, kCorrelation, r, 0, TestCurve(4, 1.0 + r, 1.0)), 4);
        std::vector<double> values, times;
        ASSERT_EQ(set->GetCorrelation(0, 0, -1, 0, values, times), 4);
        EXPECT_EQ(values, (std::vector<double>{2, 3, 4, 5})) << "mean of 1.., 2.., 3..";
        EXPECT_DOUBLE_EQ(times[3], 4e-6) << "times are averaged like values";

        // With more than one repeat, -1 addresses a fit record that belongs to the average alone,
        // so a fit of the averaged curve does not overwrite the fits of the single repeats.
        ASSERT_TRUE(set->SetFitFraction1(0, 0, -1, 0, 0.25));
        for (std::int32_t r = 0; r < 3; ++r)
            EXPECT_EQ(set->GetFitFraction1(0, 0, r, 0), 0.0) << "the average slot is its own";
        EXPECT_EQ(set->GetFitFraction1(0, 0, -1, 0), 0.25);
        EXPECT_EQ(set->GetDesignFitFraction1(0, 0, -1, 0), 0.25) << "SetFit writes both records";
        ASSERT_TRUE(set->SetDesignFitFraction1(0, 0, -1, 0, 0.5));
        EXPECT_EQ(set->GetFitFraction1(0, 0, -1, 0), 0.25) << "SetDesignFit writes one record";

        // Repeats run from 0 to 2. A number equal to the repeat count has to be refused, by
        // setters with false and by getters with 0, so that it cannot reach the average's record
        // by accident.
        EXPECT_FALSE(set->SetFitFraction1(0, 0, 3, 0, 1.0)) << "the average slot has no number";
        EXPECT_EQ(set->GetFitFraction1(0, 0, 3, 0), 0.0);
        EXPECT_EQ(set->GetCorrelation(0, 0, 3, 0, values, times), 0);
        EXPECT_FALSE(set->SetSelected(0, 0, 3, 0, 1));
    }
}

TEST_F(FcsDataSetTest, AveragingRepeatsOfDifferentLengthsUsesWhatEachHas) {
    auto set = MakeSet(3);
    // Repeat 2 gets no curve. It must count as absent, not as a curve of zeros, and the average is
    // as long as the longest repeat, here 10 samples.
    ASSERT_EQ(Store(*set, kCountRate, 0, 1, TestCurve(10, 100.0)), 10);
    ASSERT_EQ(Store(*set, kCountRate, 1, 1, TestCurve(8, 200.0)), 8);
    std::vector<double> values, times;
    ASSERT_EQ(set->GetCountRate(0, 0, -1, 1, values, times), 10);
    // Two repeats have these points: (100 + 200) / 2 = 150. Dividing by all three repeats would
    // give 100.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(values[i], 150.0) << i;
    // From point 8 on only repeat 0 has samples, so its value is divided by 1. Dividing by a fixed
    // count would make the curve drop where a shorter repeat ends.
    EXPECT_EQ(values[8], 100.0);
    EXPECT_EQ(values[9], 100.0);
}

// The average against one worked out here sample by sample: the finite samples of each point
// added in repeat order and divided by their count, NaN where there is none.
TEST_F(FcsDataSetTest, TheAverageOfRepeatsEqualsTheMeanOfEachPointsFiniteSamplesBitForBit) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    // Replaces both the value and the time of one sample. One of the two being NaN or infinite is
    // enough to leave that sample out of both averages.
    struct Broken {
        std::int32_t repeat, point;
        double value, time;
    };
    struct Case {
        const char* what;
        std::int32_t length;
        std::vector<std::int32_t> lengths; // of each repeat (empty: all `length`)
        std::vector<Broken> broken;
        double scale;
    };
    // In the case without any number, repeat 6 has a finite value but a NaN time, so it drops out
    // too and the point is NaN. With scale 1e308, repeats 3 to 6 are already infinite and are
    // skipped, while the finite values of repeats 0 and 1, about 1.1e308 and 1.42e308 at point 0,
    // add up to infinity; the average is then infinite, not NaN.
    const Case cases[] = {
        {"every sample finite, an odd length", 37, {}, {}, 1.0},
        {"broken samples here and there, the last point too",
         37,
         {},
         {{0, 0, kNaN, 1.0}, {3, 5, 2.0, kInf}, {6, 5, -kInf, 1.0}, {2, 36, kNaN, kNaN}},
         1.0},
        {"a point no repeat has a number for",
         8,
         {},
         {{0, 3, kNaN, 1},
          {1, 3, kNaN, 1},
          {2, 3, kInf, 1},
          {3, 3, kNaN, 1},
          {4, 3, kNaN, 1},
          {5, 3, kNaN, 1},
          {6, 3, 1, kNaN}},
         1.0},
        {"sums beyond the largest number", 6, {}, {}, 1e308},
        {"repeats of different lengths with a broken sample",
         20,
         {20, 13, 20, 1, 0, 19, 20},
         {{1, 12, kNaN, 0.0}},
         1.0},
    };
    constexpr std::int32_t kRepeats = 7;
    for (const Case& c : cases) {
        // The buffer length of 64 is above the longest case, 37 samples, so no curve is cut and a
        // difference can only come from the averaging.
        auto set = MakeSet(kRepeats, 64);
        std::vector<std::vector<double>> values(kRepeats), times(kRepeats);
        for (std::int32_t r = 0; r < kRepeats; ++r) {
            const std::int32_t n = c.lengths.empty() ? c.length : c.lengths[r];
            for (std::int32_t i = 0; i < n; ++i) {
                // The values differ by repeat and by point and are mostly not exact in binary, so
                // a changed order of additions can show up in the last bits.
                values[r].push_back(c.scale * (1.0 + 0.37 * r - 0.011 * i * i + 0.1 / (i + r + 1)));
                times[r].push_back(1e-7 * (i + 1) * (1.0 + 1e-3 * r));
            }
        }
        for (const Broken& b : c.broken) {
            values[b.repeat][b.point] = b.value;
            times[b.repeat][b.point] = b.time;
        }
        // In the last case repeat 4 is empty: its count is 0, data() may be null, and 0 stored
        // samples is the expected answer.
        for (std::int32_t r = 0; r < kRepeats; ++r)
            ASSERT_EQ(set->SetCurve(kCorrelation, 0, 0, r, 0, values[r].data(), times[r].data(),
                                    static_cast<std::int32_t>(values[r].size())),
                      static_cast<std::int32_t>(values[r].size()));
        std::vector<double> mean, meanTimes;
        ASSERT_EQ(set->GetCorrelation(0, 0, -1, 0, mean, meanTimes), c.length) << c.what;
        for (std::int32_t i = 0; i < c.length; ++i) {
            double v = 0, t = 0;
            int used = 0;
            for (std::int32_t r = 0; r < kRepeats; ++r) {
                // In the last case point 12 is used from repeats 0, 2, 5 and 6 only: repeat 1 is
                // broken there, repeats 3 and 4 are too short. The divisor is 4, not 7.
                if (i >= static_cast<std::int32_t>(values[r].size()) ||
                    !std::isfinite(values[r][i]) || !std::isfinite(times[r][i]))
                    continue;
                // Floating-point addition is not associative, so the sum has to run in ascending
                // repeat order to give the same bits as the data set.
                v += values[r][i];
                t += times[r][i];
                ++used;
            }
            const double expected = used == 0 ? std::nan("") : used > 1 ? v / used : v;
            const double expectedTime = used == 0 ? std::nan("") : used > 1 ? t / used : t;
            // The bits are compared because NaN is not equal to itself, so a plain comparison
            // would fail at a point without samples. It also means the data set must return the
            // same NaN pattern as std::nan.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(mean[i]), std::bit_cast<std::uint64_t>(expected))
                << c.what << ", point " << i << ": " << mean[i] << " for " << expected;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(meanTimes[i]),
                      std::bit_cast<std::uint64_t>(expectedTime))
                << c.what << ", point " << i;
        }
    }
}

TEST_F(FcsDataSetTest, AStoredCurveIsCutToTheBufferLength) {
    auto set = MakeSet(1, 256);
    // Of the 300 samples offered the first 256 are kept, and the last of them is 1 + 255 x 1 =
    // 256.
    EXPECT_EQ(Store(*set, kCorrelation, 0, 0, TestCurve(300, 1.0, 1.0)), 256);
    std::vector<double> values, times;
    ASSERT_EQ(set->GetCorrelation(0, 0, 0, 0, values, times), 256);
    EXPECT_EQ(values.back(), 256.0);
    const TestCurve curve(3, 1.0);
    EXPECT_EQ(set->SetCorrelation(0, 0, 0, 2, curve.values.data(), curve.times.data(), 3), 0)
        << "correlation 2 does not exist";
    EXPECT_EQ(set->SetCorrelation(0, 0, 0, 0, nullptr, curve.times.data(), 3), 0);
}

// What the hardware program writes is outside input: counts below 0 or above the buffer and
// samples that are not numbers must not break a reader.
TEST_F(FcsDataSetTest, UsagesAndSamplesFromAnotherProcessAreReadDefensively) {
    auto set = MakeSet(2, 16);
    CSafeString usageName, valuesName, timesName;
    // The names come in the order usage, values, times. Asking for them is also what puts the
    // buffers into named mappings, so it has to come before opening them.
    ASSERT_TRUE(set->GetCountRateMappingNames(usageName, valuesName, timesName));
    auto usage = platform::NamedMapping::open(usageName.View());
    auto values = platform::NamedMapping::open(valuesName.View());
    ASSERT_TRUE(usage.ok() && values.ok());
    // Writes a usage past the data set's own checks. The slot index takes the item count, the
    // repeats per position, the item, the position and the repeat; times 4 makes it a byte offset,
    // as a usage is a 32-bit integer.
    auto putUsage = [&](std::int32_t repeat, std::int32_t item, std::int32_t n) {
        const std::uint64_t slot = mavik::wire::FcsSlotIndex(2, 2, item, 0, repeat);
        ASSERT_TRUE((*usage)->write(slot * 4, std::as_bytes(std::span(&n, 1))).ok());
    };
    auto putValue = [&](std::int32_t repeat, std::int32_t item, std::int32_t i, double v) {
        const std::uint64_t slot = mavik::wire::FcsSlotIndex(2, 2, item, 0, repeat);
        // Samples are indexed over the whole block, with 16 places reserved per slot whatever its
        // usage, and each is an 8-byte double.
        const std::uint64_t at = mavik::wire::FcsFirstSampleIndex(slot, 16) + i;
        ASSERT_TRUE((*values)->write(at * 8, std::as_bytes(std::span(&v, 1))).ok());
    };
    std::vector<double> v, t;
    putUsage(0, 0, -5);
    EXPECT_EQ(set->GetCountRate(0, 0, 0, 0, v, t), 0) << "a negative usage is no sample";
    putUsage(0, 0, 1000);
    EXPECT_EQ(set->GetCountRate(0, 0, 0, 0, v, t), 16) << "cut at the buffer length";

    // Point 0 has 10 and NaN, so its average is 10 / 1. Point 1 has infinity and NaN, so nothing
    // is left and the result is NaN, while the point still counts towards the length of 2.
    putUsage(0, 1, 2);
    putUsage(1, 1, 2);
    putValue(0, 1, 0, 10.0);
    putValue(1, 1, 0, std::numeric_limits<double>::quiet_NaN());
    putValue(0, 1, 1, std::numeric_limits<double>::infinity());
    putValue(1, 1, 1, std::numeric_limits<double>::quiet_NaN());
    ASSERT_EQ(set->GetCountRate(0, 0, -1, 1, v, t), 2);
    EXPECT_EQ(v[0], 10.0) << "the broken repeat is left out";
    EXPECT_TRUE(std::isnan(v[1])) << "no repeat has a number here";
}

TEST_F(FcsDataSetTest, MeasureFlagsOfRepeatMinusOneAreTheLastRepeats) {
    auto set = MakeSet(3);
    // Repeat 2 is written before repeat 0, so a result of 2 for repeat -1 shows that the last
    // repeat by number is meant, not the last one written. Unlike the fit values, the flags have
    // no separate average here.
    ASSERT_TRUE(set->SetMeasureFlags(0, 0, 2, 1, 2));
    ASSERT_TRUE(set->SetMeasureFlags(0, 0, 0, 1, 1));
    EXPECT_EQ(set->GetMeasureFlags(0, 0, -1, 1), 2);
    EXPECT_EQ(set->GetMeasureFlags(0, 0, 3, 1), 0);
    EXPECT_FALSE(set->SetMeasureFlags(0, 0, 3, 1, 2));
}

// Count rate 1000 Hz throughout, G(i) = 1 + 0.01 i: counts per molecule = 1000 x (mean G - 1).
TEST_F(FcsDataSetTest, CountsPerMoleculeUseSamplesFourToFifteenOfFinishedAutoCorrelations) {
    struct Case {
        const char* what;
        std::int32_t samples;
        std::int32_t repeat;
        std::int32_t correlation;
        std::int32_t state;
        double expected;
        double meanRate;
    };
    // State 2 is a finished curve. With 100 samples the mean index of samples 4 to 15 is 9.5, so G
    // - 1 averages 0.095 and the result is 95. With 4 samples only the counts per molecule are
    // missing, whereas the average slot, a running curve and a cross-correlation give -1 for the
    // mean rate as well.
    const Case cases[] = {
        {"5 samples: sample 4 alone", 5, 0, 0, 2, 1000 * 0.04, 1000},
        {"100 samples: samples 4-15", 100, 0, 0, 2, 1000 * 0.095, 1000},
        {"4 samples are too few", 4, 0, 0, 2, -1, 1000},
        {"the average slot", 100, -1, 0, 2, -1, -1},
        {"a curve still measuring", 100, 0, 0, 1, -1, -1},
        {"a cross-correlation", 100, 0, 1, 2, -1, -1},
    };
    for (const Case& c : cases) {
        auto set = MakeSet(1);
        // A second channel of 0 means none, which makes correlation 0 an auto-correlation of
        // channel 1 and correlation 1 a cross-correlation of channels 1 and 2. Channel 1 is the
        // lowest in use, so its count rate is stored under index 0.
        SetCorrelations(*set, {{1, 0}, {1, 2}});
        Store(*set, kCountRate, 0, 0, TestCurve(50, 1000.0));
        Store(*set, kCorrelation, 0, c.correlation, TestCurve(c.samples, 1.0, 0.01));
        // The curves and the state have to be in place before the first getter, because a derived
        // value is kept once it has been worked out.
        set->SetMeasureFlags(0, 0, 0, c.correlation, c.state);
        EXPECT_NEAR(set->GetCountsPerMolecule(0, 0, c.repeat, c.correlation), c.expected, 1e-9)
            << c.what;
        EXPECT_DOUBLE_EQ(set->GetMeanCountRate(0, 0, c.repeat, c.correlation), c.meanRate)
            << c.what;
    }
}

TEST_F(FcsDataSetTest, DerivedValuesSkipSamplesThatAreNotNumbersAndAreKept) {
    auto set = MakeSet(1);
    SetCorrelations(*set, {{1, 0}});
    // The NaN leaves three samples of 1000, so the mean stays 1000. In the correlation curve only
    // samples 4 and 5 are in the range used and sample 5 is infinite, which leaves 1000 x (1.5 -
    // 1) = 500.
    TestCurve rate(4, 1000.0);
    rate.values[1] = std::numeric_limits<double>::quiet_NaN();
    Store(*set, kCountRate, 0, 0, rate);
    TestCurve curve(6, 1.5);
    curve.values[5] = std::numeric_limits<double>::infinity();
    Store(*set, kCorrelation, 0, 0, curve);
    set->SetMeasureFlags(0, 0, 0, 0, 2);
    EXPECT_DOUBLE_EQ(set->GetMeanCountRate(0, 0, 0, 0), 1000.0);
    EXPECT_DOUBLE_EQ(set->GetCountsPerMolecule(0, 0, 0, 0), 500.0);

    // New samples do not bring a finished curve's mean up to date: the first reading stored 1000,
    // and that is returned although the buffer now holds 3000.
    Store(*set, kCountRate, 0, 0, TestCurve(4, 3000.0));
    EXPECT_DOUBLE_EQ(set->GetMeanCountRate(0, 0, 0, 0), 1000.0) << "computed once, then kept";

    auto broken = MakeSet(1);
    SetCorrelations(*broken, {{1, 0}});
    TestCurve nothing(4, std::numeric_limits<double>::quiet_NaN());
    Store(*broken, kCountRate, 0, 0, nothing);
    // This curve is good by itself, so the missing counts per molecule below come from the missing
    // mean rate alone.
    Store(*broken, kCorrelation, 0, 0, TestCurve(20, 1.2));
    broken->SetMeasureFlags(0, 0, 0, 0, 2);
    EXPECT_EQ(broken->GetMeanCountRate(0, 0, 0, 0), -1.0) << "no finite sample: -1, never NaN";
    EXPECT_EQ(broken->GetCountsPerMolecule(0, 0, 0, 0), -1.0);
}

TEST_F(FcsDataSetTest, ReallocatingOneGroupKeepsTheOthersData) {
    auto set = MakeSet(1, 100);
    Store(*set, kCountRate, 0, 1, TestCurve(50, 7.0));
    Store(*set, FcsCurveKind::PulseDensityHistogram, 0, 0, TestCurve(20, 3.0));
    CSafeString before[3], after[3];
    ASSERT_TRUE(set->GetCountRateMappingNames(before[0], before[1], before[2]));

    // A length of -1 leaves a group as it is, a positive length allocates it anew and 0 frees it,
    // as the second call below does.
    ASSERT_TRUE(set->AllocateBuffers(512, -1, -1, -1));
    EXPECT_EQ(set->GetBufferLength(kCorrelation), 512);
    EXPECT_EQ(set->GetBufferLength(kCountRate), 100);
    std::vector<double> values, times;
    EXPECT_EQ(set->GetCountRate(0, 0, 0, 1, values, times), 50);
    EXPECT_EQ(values, TestCurve(50, 7.0).values);
    EXPECT_EQ(set->GetPulseDensityHistogram(0, 0, 0, 0, values, times), 20);
    ASSERT_TRUE(set->GetCountRateMappingNames(after[0], after[1], after[2]));
    // Unchanged names matter to another process that was given them earlier: it still finds the
    // same buffers after a different group has been resized.
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(before[i], after[i]);

    ASSERT_TRUE(set->AllocateBuffers(-1, 0, -1, -1));
    EXPECT_FALSE(set->GetCountRateMappingNames(after[0], after[1], after[2])) << "freed";
    EXPECT_EQ(set->GetCountRate(0, 0, 0, 1, values, times), 0);
}

TEST_F(FcsDataSetTest, ChannelsAreNumberedByTheChannelNumbersTheCorrelationsUse) {
    auto set = MakeSet(1);
    // Channels 2 and 3 are in use and get the indexes 0 and 1; the unused channel 1 leaves no gap.
    // The second argument of GetChannelIndex picks the first (0) or second (1) channel of the
    // correlation, and anything else gives -1.
    SetCorrelations(*set, {{2, 0}, {2, 3}});
    EXPECT_EQ(set->GetChannelIndex(0, 0), 0) << "channel 2";
    EXPECT_EQ(set->GetChannelIndex(1, 0), 0);
    EXPECT_EQ(set->GetChannelIndex(1, 1), 1) << "channel 3";
    EXPECT_EQ(set->GetChannelIndex(0, 1), -1) << "no channel B";
    EXPECT_EQ(set->GetChannelIndex(0, 2), -1);
    // This returns the channel number, 3, where GetChannelIndex gives the buffer index, 1, for the
    // same channel.
    EXPECT_EQ(set->GetCorrelationChannelB(1), 3);
    CSafeString name;
    EXPECT_TRUE(set->GetCorrelationName(1, name));
    EXPECT_STREQ(name, "Cross correlation");
    EXPECT_TRUE(set->GetChannelName(0, name));
    EXPECT_STREQ(name, "Channel 2");
    EXPECT_FALSE(set->GetChannelName(1, name)) << "channel 3 has neither detector nor default";
}

TEST_F(FcsDataSetTest, MeasuredPositionsFollowTheWorkingDirection) {
    struct Case {
        std::int32_t direction;
        std::vector<std::int32_t> cells;
    };
    // The cells are numbered row by row: 0 1 2 above 3 4 5. Directions 0 and 1 go along rows and
    // down columns, starting each from the same side. Directions 2 and 3 turn round at each end: 3
    // goes down 0 3, up 4 1, down 2 5.
    const Case cases[] = {
        {0, {0, 1, 2, 3, 4, 5}},
        {1, {0, 3, 1, 4, 2, 5}},
        {2, {0, 1, 2, 5, 4, 3}},
        {3, {0, 3, 4, 1, 2, 5}},
    };
    for (const Case& c : cases) {
        CFcsDataSet set;
        ASSERT_TRUE(set.Create(6, 1, 1, 1, 1));
        CFcsMeasureParameters* method = set.GetMeasureParameters();
        CFcsSampleCarrier* carrier = method->GetSampleCarrierObject();
        ASSERT_NE(carrier, nullptr);
        ASSERT_TRUE(carrier->ResizeGrid(2, 3));
        // With a sample in each cell none is stepped over, so the n-th measured position is simply
        // the n-th cell of the path.
        for (std::int32_t cell = 0; cell < 6; ++cell)
            carrier->PutSampleInChamber(cell, true);
        method->PutInteger(SettingIndex(IOleFcsMeasureParameters::WorkingDirection), c.direction);
        for (std::int32_t n = 0; n < 6; ++n)
            EXPECT_EQ(set.GetPositionCell(n), c.cells[n])
                << "direction " << c.direction << " n " << n;
        EXPECT_EQ(set.GetPositionCell(6), -1);
    }
}

TEST_F(FcsDataSetTest, EmptyCellsAreSteppedOverAndCounted) {
    CFcsDataSet set;
    ASSERT_TRUE(set.Create(2, 1, 1, 1, 1));
    CFcsSampleCarrier* carrier = set.GetMeasureParameters()->GetSampleCarrierObject();
    ASSERT_TRUE(carrier->ResizeGrid(2, 3));
    carrier->PutSampleInChamber(4, true);
    carrier->PutSampleInChamber(5, true);
    // The start values of -1 show that the call fills in all four results. Position 1 is the
    // second occupied cell, cell 5 in row 1, column 2, and five cells come before it on the path:
    // four empty ones and cell 4.
    std::int32_t row = -1, column = -1, visited = -1, cell = -1;
    ASSERT_TRUE(set.FindMeasuredPosition(1, row, column, visited, cell));
    EXPECT_EQ(std::tie(row, column, visited, cell), std::make_tuple(1, 2, 5, 5));
    // Cell 2 had no sample in it, yet it becomes measured position 0. The grid has the cells 0 to
    // 5, so 6 is refused.
    ASSERT_TRUE(set.SelectSinglePosition(2));
    EXPECT_EQ(set.GetPositionCell(0), 2);
    EXPECT_FALSE(set.SelectSinglePosition(6));
}

TEST_F(FcsDataSetTest, ACreateThatFailsLeavesNoTemporaryFile) {
    auto probe = std::make_unique<CFcsDataSet>();
    ASSERT_TRUE(probe->Create(1, 1, 1, 1, 1)); // makes the mapping folder
    // The set has to go before the folder is listed, since its files would otherwise count as
    // already there and hide a leak in the cases below.
    probe.reset();
    const auto before = MappingFiles(mappingFolder());
    EXPECT_TRUE(before.empty()) << "a freed set deletes its files";

    struct Case {
        const char* what;
        std::int32_t p, k, r, co, ch;
    };
    // Each case but the last has one dimension out of range. In the last each dimension is
    // acceptable alone, but the product is 2^64, which would wrap to 0 even in unsigned 64-bit
    // arithmetic and look like a tiny buffer if it were not checked.
    const Case cases[] = {
        {"no positions", 0, 1, 1, 1, 1},
        {"no kinetics", 1, 0, 1, 1, 1},
        {"no repeats", 1, 1, 0, 1, 1},
        {"no correlations", 1, 1, 1, 0, 1},
        {"no channels", 1, 1, 1, 1, 0},
        {"a negative dimension", 1, -2, 1, 1, 1},
        {"the last buffer's dimensions overflow 32 bits", 65536, 65536, 65536, 65536, 1},
    };
    for (const Case& c : cases) {
        CFcsDataSet set;
        EXPECT_FALSE(set.Create(c.p, c.k, c.r, c.co, c.ch)) << c.what;
        EXPECT_EQ(set.GetPositions(), 0) << c.what;
        EXPECT_EQ(MappingFiles(mappingFolder()), before) << c.what;
    }

    // A set in memory makes no file; its buffers go into files only when another process is
    // to write them, and a group whose files do not fit is refused then and stays in memory.
    SetFreeSpaceProbeForTesting([](const std::filesystem::path&) { return std::uint64_t{100}; });
    CFcsDataSet full;
    ASSERT_TRUE(full.Create(1, 1, 1, 1, 2));
    ASSERT_TRUE(full.AllocateBuffers(256, 256, 256, 256));
    EXPECT_EQ(MappingFiles(mappingFolder()), before) << "a set only read makes no file";
    CSafeString usage, values, times;
    // For two channels the usages take 2 x 4 = 8 bytes and fit into the 100 free bytes, but the
    // values need 2 x 256 x 8 = 4096. The group is refused as a whole, even though its first part
    // had room.
    EXPECT_FALSE(full.GetCountRateMappingNames(usage, values, times)) << "values do not fit";
    EXPECT_EQ(full.GetBufferLength(kCountRate), 256) << "the curves stay";
    SetFreeSpaceProbeForTesting({});
    EXPECT_TRUE(full.GetCountRateMappingNames(usage, values, times)) << "room again";
}

// The hardware writes slot (item, position, kinetics x repeats + repeat) of each block.
TEST_F(FcsDataSetTest, TheBuffersAreLaidOutAsTheHardwareWritesThem) {
    CFcsDataSet set;
    const std::int32_t P = 2, K = 3, R = 2, Co = 2, L = 8;
    ASSERT_TRUE(set.Create(P, K, R, Co, 1));
    ASSERT_TRUE(set.AllocateBuffers(L, -1, -1, -1));
    CSafeString usageName, curveName, timeName;
    ASSERT_TRUE(set.GetCorrelationMappingNames(usageName, curveName, timeName));
    auto usage = platform::NamedMapping::open(usageName.View());
    auto curve = platform::NamedMapping::open(curveName.View());
    auto time = platform::NamedMapping::open(timeName.View());
    ASSERT_TRUE(usage.ok() && curve.ok() && time.ok());
    // 2 x 3 x 2 x 2 = 24 slots give 96 bytes of usages and, with 8 samples of 8 bytes each, 1536
    // bytes of values. There is no room for an average slot, so the average is not part of what
    // the hardware sees.
    EXPECT_EQ((*usage)->size(), std::uint64_t{P} * K * R * Co * 4) << "exactly the block";
    EXPECT_EQ((*curve)->size(), std::uint64_t{P} * K * R * Co * L * 8);

    // Each index is the highest its dimension allows, so a mistake in the order or size of a
    // dimension is likely to miss the slot. Kinetics step 2 and repeat 1 combine to 2 x 2 + 1 = 5,
    // the last of 0 to 5.
    const std::int32_t p = 1, k = 2, r = 1, c = 1;
    const std::uint64_t slot = mavik::wire::FcsSlotIndex(Co, std::int64_t{K} * R, c, p,
                                                         mavik::wire::FcsCombinedRepeat(k, R, r));
    const std::int32_t n = 3;
    const double values[] = {1.5, 1.25, 1.125}, times[] = {1e-6, 2e-6, 4e-6};
    ASSERT_TRUE((*usage)->write(slot * 4, std::as_bytes(std::span(&n, 1))).ok());
    ASSERT_TRUE(
        (*curve)
            ->write(mavik::wire::FcsFirstSampleIndex(slot, L) * 8, std::as_bytes(std::span(values)))
            .ok());
    ASSERT_TRUE(
        (*time)
            ->write(mavik::wire::FcsFirstSampleIndex(slot, L) * 8, std::as_bytes(std::span(times)))
            .ok());
    std::vector<double> v, t;
    ASSERT_EQ(set.GetCorrelation(p, k, r, c, v, t), 3);
    EXPECT_EQ(v, std::vector<double>(std::begin(values), std::end(values)));
    EXPECT_EQ(t, std::vector<double>(std::begin(times), std::end(times)));
    EXPECT_EQ(set.GetCorrelation(p, k, 0, c, v, t), 0) << "a neighbouring repeat is untouched";
}

TEST_F(FcsDataSetTest, FitSettingsOfTheMethodReachEveryCurveOfTheirCorrelation) {
    auto set = MakeSet(2);
    CFcsMeasureParameters* method = set->GetMeasureParameters();
    // The first entry has no channel and is unused, so the set's correlation 0 is the method's
    // entry 1 and its correlation 1 is entry 2. Copying by equal index would give each curve its
    // neighbour's settings.
    SetCorrelations(*set, {{0, 0}, {1, 0}, {2, 0}});
    // Correlations() gives read-only access, and the cast lets the test change the entries in
    // place. The set sees the changes only through ApplyFitSettings.
    auto& correlations =
        const_cast<CFcsElementArray<CFcsCorrelationEntry>&>(method->Correlations());
    correlations.GetAt(1)->diffusionTime1 = 4e-5;
    correlations.GetAt(1)->skipStartChannels = 9;
    correlations.GetAt(2)->numberComponents = 2;
    ASSERT_TRUE(set->ApplyFitSettings(method));
    // The average's record, -1, must receive the settings too, as it is separate from those of
    // repeats 0 and 1.
    for (std::int32_t r : {-1, 0, 1}) {
        EXPECT_EQ(set->GetFitStartDiffusionTime1(0, 0, r, 0), 4e-5) << "the first used correlation";
        EXPECT_EQ(set->GetDesignFitDiffusionTime1(0, 0, r, 0), 4e-5);
        EXPECT_EQ(set->GetFitSkipStart(0, 0, r, 0), 9);
        EXPECT_EQ(set->GetFitNumberComponents(0, 0, r, 1), 2);
    }
}

TEST_F(FcsDataSetTest, BuffersOfAnyBytesAreReadWithinBounds) {
    // The lengths are given explicitly because these inputs contain zero bytes, at which a string
    // built from a plain literal would end.
    const std::string inputs[] = {
        "",
        std::string("\x02\x10\x05\x00\x00\x00\x00\x00\xf0\x7f", 10), // 5, then NaN bits
        std::string("\x00\x07\xff\xff\xff\xff", 6),                  // usages of -1
        std::string("\x01\x17\x7f\xff\xff\xff", 6),                  // huge usages
        std::string(64, '\x00'),
    };
    for (const std::string& input : inputs)
        EXPECT_EQ(fuzz::FcsDataBuffersOneInput(reinterpret_cast<const std::uint8_t*>(input.data()),
                                               input.size()),
                  0);
    // Reading the inputs must leave no mapping file behind, whatever the bytes were.
    EXPECT_TRUE(MappingFiles(mappingFolder()).empty());
}

} // namespace
} // namespace ostra
