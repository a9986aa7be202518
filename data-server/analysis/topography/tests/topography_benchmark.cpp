// CorrectTopographyTilt with automatic tilt beside a plain line-by-line copy of the map into the
// display image, and ComputeHeightRoughness beside one ComputeChannelHistogram of the map.
#include <data-server/analysis/topography/tests/topography_benchmark.h>

#include <data-server/analysis/tests/best_of.h>
#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/topography_tilt.h>
#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/display_format.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace ostra::test_support {

namespace {

// Times two topography operations on one synthetic square map, each beside a simpler pass over an
// image of the same size, and prints times and ratios. The order matters: the map is filled first,
// the tilt correction writes the display image from it, and the histogram and roughness timings
// then read that display image. The goals are only printed, so a slow run fails nothing.
constexpr std::uint32_t kTopographyBenchmarkSide = 2048;

// A display format with format word 0 that does nothing on a change; it serves only as an argument
// of ComputeChannelHistogram.
struct Format final : CDisplayFormat {
    Format() { m_formatWord = 0; }
    void OnFormatChanged(bool) override {}
};

} // namespace

void PrintTopographyFigures(int rounds) {
    auto* map = new CImageContainer;
    auto* display = new CImageContainer;
    auto* copy = new CImageContainer;
    const std::int32_t type = SampleType::k8Bit;
    // Only the map and the copy are allocated here; the display image goes to the tilt correction
    // as it was created.
    if (!map->Allocate(1, 1, 1, kTopographyBenchmarkSide, kTopographyBenchmarkSide,
                       std::span(&type, 1), AllocationKind::kCommitted, nullptr) ||
        !copy->Allocate(1, 1, 1, kTopographyBenchmarkSide, kTopographyBenchmarkSide,
                        std::span(&type, 1), AllocationKind::kCommitted, nullptr)) {
        std::printf("topography: no image\n");
        return;
    }
    map->SetVoxelSize(2e-7, 2e-7, 5e-8);
    // A tilted, rippled surface with holes, as a scanned sample gives.
    std::vector<std::uint8_t> line(kTopographyBenchmarkSide);
    for (std::uint32_t y = 0; y < kTopographyBenchmarkSide; ++y) {
        for (std::uint32_t x = 0; x < kTopographyBenchmarkSide; ++x) {
            // Unsigned products wrap modulo 2^32, which gives scattered bits that are the same in
            // each run, without a random generator.
            const std::uint32_t h = (x * 2654435761u) ^ (y * 2246822519u);
            // The top five bits are zero for about one sample in 32, which becomes a hole of
            // height 0. Other heights stay between 20 and 20 + 102 + 68 + 7 = 197, so they fit a
            // byte and are never mistaken for a hole.
            line[x] = (h >> 27) == 0 ? 0 : std::uint8_t(20 + x / 20 + y / 30 + (h >> 29));
        }
        (void)map->WriteLine(0, 0, 0, y, kTopographyBenchmarkSide, SampleType::k8Bit, line.data());
    }
    // The baseline goes through ReadLine and WriteLine as well, so it includes the cost of
    // reaching lines in a container.
    const double plainCopy = BestOfMicroseconds(rounds, [&] {
        for (std::uint32_t y = 0; y < kTopographyBenchmarkSide; ++y) {
            (void)map->ReadLine(0, 0, 0, y, kTopographyBenchmarkSide, SampleType::k8Bit,
                                line.data());
            (void)copy->WriteLine(0, 0, 0, y, kTopographyBenchmarkSide, SampleType::k8Bit,
                                  line.data());
        }
    });
    const double tilt = BestOfMicroseconds(
        rounds, [&] { (void)CorrectTopographyTilt(display, map, false, true, false, 0, 0); });
    std::printf("topography tilt correction (automatic) of %u x %u: %.1f us, a plain copy of the "
                "map %.1f us, ratio %.2f (goal <= 4)\n",
                kTopographyBenchmarkSide, kTopographyBenchmarkSide, tilt, plainCopy,
                tilt / plainCopy);

    Format format;
    std::vector<std::int32_t> bins;
    bool counted = true;
    const double histogram = BestOfMicroseconds(rounds, [&] {
        // The call stands to the left of && so that it runs in each round; the other way round,
        // one failure would skip the work and later rounds would time nothing.
        counted = ComputeChannelHistogram(bins, &format, display, 0, 1, nullptr, true) && counted;
    });
    TopographyRoughness r;
    bool computed = true;
    const double roughness = BestOfMicroseconds(
        rounds, [&] { computed = ComputeHeightRoughness(display, 0, 128, r) && computed; });
    // A failed round in either measurement marks the printed line, since its times would then not
    // be comparable.
    std::printf("topography roughness parameters of %u x %u: %.1f us, one ComputeChannelHistogram "
                "%.1f us%s, ratio %.2f (goal <= 3)\n",
                kTopographyBenchmarkSide, kTopographyBenchmarkSide, roughness, histogram,
                counted && computed ? "" : " (FAILED)", roughness / histogram);
    map->Release();
    display->Release();
    copy->Release();
}

} // namespace ostra::test_support
