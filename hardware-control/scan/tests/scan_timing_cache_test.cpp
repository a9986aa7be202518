// The scan timing cache: one computation per change of any input, and one after an
// invalidation, each giving the timing of the inputs asked for.
#include <hardware-control/scan/scan_timing_cache.h>

#include <gtest/gtest.h>

#include <functional>

namespace mavik::scan {
namespace {

// Starts from one set of inputs, then changes a single field at a time and returns to the starting
// set after each, so that a field the cache forgot to compare would show up as a missing
// computation. The timings are checked against ComputeScanTiming called directly, which tells a
// fresh result from a stale one.
TEST(ScanTimingCacheTest, ComputesOncePerChangeOfAnyInputAndAfterAnInvalidation) {
    ScanTimingInputs plane;
    plane.samplesPerLine = plane.linesPerPlane = 512;
    plane.planesPerVolume = plane.stacksPerRecord = 3;
    plane.scanMode = 4;
    ScanTimingCache cache;
    EXPECT_TRUE(cache.Get(plane).computed);
    EXPECT_FALSE(cache.Get(plane).computed) << "the same inputs";
    EXPECT_EQ(cache.Get(plane).timing, ComputeScanTiming(plane));

    // A new field of ScanTimingInputs needs its own line here, with a value other than the one
    // plane holds; an equal value would be answered from the cache and fail the test.
    const std::function<void(ScanTimingInputs&)> changes[] = {
        [](auto& in) { in.samplesPerLine = 256; },
        [](auto& in) { in.linesPerPlane = 100; },
        [](auto& in) { in.planesPerVolume = 5; },
        [](auto& in) { in.stacksPerRecord = 2; },
        [](auto& in) { in.scanMode = 3; },
        [](auto& in) { in.specialScanMode = 2; },
        [](auto& in) { in.timeSeries = 1; },
        [](auto& in) { in.zoomX = Zoom::Requested(2.0); },
        [](auto& in) { in.zoomY = Zoom::Requested(0.8); },
        [](auto& in) { in.optics.scannerAngleX = 10.0; },
        [](auto& in) { in.optics.scannerAngleY = 10.0; },
        [](auto& in) { in.optics.magnification = 40.0; },
        [](auto& in) { in.optics.hasObjective = true; },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        ScanTimingInputs changed = plane;
        changes[i](changed);
        const ScanTimingCache::Entry entry = cache.Get(changed);
        EXPECT_TRUE(entry.computed);
        EXPECT_EQ(entry.timing, ComputeScanTiming(changed));
        // The changed inputs have displaced plane, so it is computed anew. This also makes plane
        // the cached entry again, and the next change is compared with it alone.
        EXPECT_TRUE(cache.Get(plane).computed) << "and back";
    }
    // The loop ended on plane, so only the invalidation can cause the computation that follows.
    const std::uint64_t computed = cache.Computations();
    cache.Invalidate();
    EXPECT_TRUE(cache.Get(plane).computed);
    EXPECT_EQ(cache.Computations(), computed + 1);
}

} // namespace
} // namespace mavik::scan
