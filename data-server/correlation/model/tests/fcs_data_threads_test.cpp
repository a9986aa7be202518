// The container under the threads that use it at once: one adds data sets, three read curves by
// global index, and one stands in for the hardware program, writing usages and values through a
// second mapping of the same files. Run under the thread sanitizer as well.
#include <data-server/correlation/model/fcs_data_container.h>

#include <data-server/core/safe_string.h>
#include <data-server/correlation/model/tests/fcs_data_test_support.h>

#include <platform/mapping/named_mapping.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

namespace ostra {
namespace {

class FcsDataThreadsTest : public platform::testing::PrivateRuntimeFolderTest {};

TEST_F(FcsDataThreadsTest, ReadersNeverSeeMoreThanTheValidSamplesWhileSetsAreAdded) {
    constexpr std::int32_t kLength = 64;
    constexpr int kSetsToAdd = 24;
    constexpr int kMinimumRounds = 200;
    auto* container = new CFcsDataContainer;
    // Set 0: two repeats of one correlation; repeat 1's samples, which follow repeat 0's in the
    // block, are NaN, so a read beyond repeat 0's length shows.
    ASSERT_TRUE(container->AddDataSet(1, 1, 2, 1, 1));
    ASSERT_TRUE(container->AllocateBuffers(0, kLength, -1, -1, -1));
    CSafeString usageName, curveName, timeName;
    ASSERT_TRUE(container->GetCorrelationMappingNames(0, usageName, curveName, timeName));
    auto usageMapping = platform::NamedMapping::open(usageName.View());
    auto curveMapping = platform::NamedMapping::open(curveName.View());
    ASSERT_TRUE(usageMapping.ok() && curveMapping.ok());
    auto usageView = (*usageMapping)->wholeView();
    auto curveView = (*curveMapping)->wholeView();
    ASSERT_TRUE(usageView.ok() && curveView.ok());
    auto* usage = reinterpret_cast<std::int32_t*>(usageView->data());
    auto* curve = reinterpret_cast<double*>(curveView->data());
    for (std::int32_t i = 0; i < kLength; ++i)
        curve[kLength + i] = std::numeric_limits<double>::quiet_NaN();

    std::atomic<bool> added{false};
    std::atomic<int> writerRounds{0};
    std::atomic<int> badReads{0};
    std::thread adder([&] {
        for (int s = 0; s < kSetsToAdd; ++s) {
            if (container->AddDataSet(2, 1, 1, 2, 1))
                container->AllocateBuffers(s + 1, 8, -1, -1, -1);
        }
        added = true;
    });
    std::thread hardware([&] {
        // Counts a broken writer might leave, the valid ones among them.
        const std::int32_t counts[] = {0, 10, -7, kLength, 1000, 33};
        for (int round = 0; !added || round < kMinimumRounds; ++round) {
            for (std::int32_t i = 0; i < kLength; ++i)
                curve[i] = 1.0 + round % 5;
            std::atomic_ref(usage[0]).store(counts[round % 6], std::memory_order_release);
            writerRounds = round + 1;
        }
    });
    auto reader = [&](std::int32_t repeat) {
        for (int round = 0; !added || writerRounds < kMinimumRounds || round < kMinimumRounds;
             ++round) {
            double* x = nullptr;
            double* y = nullptr;
            const std::int32_t n = container->GetCorrelationArray(0, repeat, x, y);
            bool bad = n < 0 || n > kLength;
            for (std::int32_t i = 0; !bad && i < n; ++i)
                bad = repeat == 0 && !std::isfinite(y[i]);
            badReads += bad;
            std::free(x);
            std::free(y);
            const std::int32_t last = container->GetTotalNumberCorrelations() - 1;
            std::int32_t set, p, k, c;
            if (last > 0 && !container->LocateCurve(last, set, p, k, c))
                ++badReads;
            container->GetCorrelationArray(last, 0, x, y);
            std::free(x);
            std::free(y);
        }
    };
    std::thread readers[] = {std::thread(reader, 0), std::thread(reader, 0),
                             std::thread(reader, -1)};
    adder.join();
    hardware.join();
    for (std::thread& t : readers)
        t.join();

    EXPECT_EQ(badReads.load(), 0);
    EXPECT_EQ(container->GetNumberDataSets(), 1 + kSetsToAdd);
    EXPECT_EQ(container->GetTotalNumberCorrelations(), 1 + 4 * kSetsToAdd);
    container->Release();
}

} // namespace
} // namespace ostra
