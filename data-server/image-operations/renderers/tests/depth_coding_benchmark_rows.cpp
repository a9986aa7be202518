// The depth-coding and height-map rows of image_operations_benchmark.
#include <data-server/image-operations/renderers/tests/depth_coding_benchmark_rows.h>

#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/image-operations/renderers/depth_coding_renderer.h>
#include <data-server/image-operations/renderers/height_maps.h>
#include <data-server/image-operations/renderers/text_rasteriser.h>

#include <data-server/recording/image_container.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace ostra::benchmark {

namespace {

// Times depth coding and both height methods against plain loops over the same samples. A computed
// pattern is written line by line into a 32-plane stack while a copy stays in a vector, so that
// the renderers read the image and the baselines read raw memory with equal content. Lambdas
// capture the images and buffers by reference, and each printed row pairs one renderer with its
// baseline. The images are released at the end whether or not the measurements ran.
constexpr std::uint32_t kDepthCodingBenchmarkRowsSide = 2048;
constexpr std::uint32_t kDepthCodingBenchmarkRowsPlanes = 32;
// The baselines store a value from their results here; a volatile store has to be carried out, so
// the compiler cannot drop the loops as having no effect.
volatile std::uint32_t g_depthSink = 0;

// Text is not measured here: the rows render without a scale bar.
class NoText : public CTextRasteriser {
public:
    bool Measure(std::string_view, std::int32_t, TextExtent&) override { return false; }
    bool Render(std::string_view, std::int32_t, TextMask&) override { return false; }
};

// Makes a committed 8-bit image of one time and the common side length. The caller owns the
// returned container and must call Release on it; a failed allocation is released here and
// reported as null.
CImageContainer* Image(std::uint32_t channels, std::uint32_t planes) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types(channels, SampleType::k8Bit);
    if (!image->Allocate(channels, 1, planes, kDepthCodingBenchmarkRowsSide,
                         kDepthCodingBenchmarkRowsSide, types, AllocationKind::kCommitted,
                         nullptr)) {
        image->Release();
        return nullptr;
    }
    return image;
}

} // namespace

void DepthCodingFigures(int rounds, CProgressThread& job) {
    CImageContainer* stack = Image(1, kDepthCodingBenchmarkRowsPlanes);
    CImageContainer* colour = Image(3, 1);
    CImageContainer* height = Image(1, 1);
    CImageContainer* second = Image(1, 1);
    // Holds 2048 x 2048 x 32 = 134,217,728 bytes, the same samples as `stack`, ordered by plane,
    // line and sample.
    std::vector<std::uint8_t> samples(std::size_t(kDepthCodingBenchmarkRowsPlanes) *
                                      kDepthCodingBenchmarkRowsSide *
                                      kDepthCodingBenchmarkRowsSide);
    // All four allocations are tried before this single check, so some pointers may be valid in
    // the failing branch; the loop at the end releases just those.
    if (stack == nullptr || colour == nullptr || height == nullptr || second == nullptr) {
        std::fprintf(stderr, "no memory for the depth-coding images\n");
    } else {
        for (std::uint32_t z = 0; z < kDepthCodingBenchmarkRowsPlanes; ++z)
            for (std::uint32_t y = 0; y < kDepthCodingBenchmarkRowsSide; ++y) {
                std::uint8_t* line =
                    samples.data() + (std::size_t(z) * kDepthCodingBenchmarkRowsSide + y) *
                                         kDepthCodingBenchmarkRowsSide;
                // The pattern varies along all three axes, which moves the brightest plane from
                // pixel to pixel. For x = 10, y = 3, z = 1 it gives 70 + 39 + 29 + 30 % 17 = 151.
                for (std::uint32_t x = 0; x < kDepthCodingBenchmarkRowsSide; ++x)
                    line[x] = static_cast<std::uint8_t>(
                        (x * 7u + y * 13u + z * 29u + (x * y) % 17u) % 256u);
                (void)stack->WriteLine(0, 0, z, y, kDepthCodingBenchmarkRowsSide, SampleType::k8Bit,
                                       line);
            }
        const VoxelSize voxel{1e-6, 1e-6, 1e-6};
        NoText text;
        DepthCodingParameters p;
        const auto coding = [&] {
            // A failure is printed but does not stop the run, so a row that follows such a message
            // does not measure a full rendering.
            if (RenderDepthCoding(p, job, colour, stack, nullptr, voxel, 0, text) != 1)
                std::fprintf(stderr, "depth coding failed\n");
        };
        const auto peak = [&] {
            if (ComputePeakHeights(&job, height, second, stack, voxel, 0, 0, {}) != 1)
                std::fprintf(stderr, "the peak method failed\n");
        };
        const auto phase = [&] {
            // The period of 1.3e-5 over a plane distance of 1e-6 is 13 planes, the divisor used in
            // `plainSums`; change both together.
            if (ComputePhaseHeights(&job, height, second, stack, voxel, 0, 0, 1.3e-5, 0.1) != 1)
                std::fprintf(stderr, "the phase method failed\n");
        };
        const std::size_t plane =
            std::size_t(kDepthCodingBenchmarkRowsSide) * kDepthCodingBenchmarkRowsSide;
        std::vector<std::uint8_t> maximum(plane);
        std::vector<std::uint8_t> where(plane);
        const auto plainMaximum = [&] {
            std::fill(maximum.begin(), maximum.end(), std::uint8_t{0});
            std::fill(where.begin(), where.end(), std::uint8_t{0});
            for (std::uint32_t k = 0; k < kDepthCodingBenchmarkRowsPlanes; ++k) {
                // Visits plane 31 first and plane 0 last.
                const std::uint32_t z = kDepthCodingBenchmarkRowsPlanes - 1 - k;
                const std::uint8_t* from = samples.data() + std::size_t(z) * plane;
                for (std::size_t i = 0; i < plane; ++i) {
                    // The strict comparison keeps the plane visited first among equal maxima, here
                    // the one with the highest number. Both results are written by selection,
                    // without a branch in the loop body.
                    const bool larger = from[i] > maximum[i];
                    maximum[i] = larger ? from[i] : maximum[i];
                    where[i] = larger ? static_cast<std::uint8_t>(z) : where[i];
                }
            }
            g_depthSink = maximum[plane / 2] + where[plane / 3];
        };
        std::vector<float> sum(plane), sumCos(plane), sumSin(plane);
        const auto plainSums = [&] {
            std::fill(sum.begin(), sum.end(), 0.0F);
            std::fill(sumCos.begin(), sumCos.end(), 0.0F);
            std::fill(sumSin.begin(), sumSin.end(), 0.0F);
            for (std::uint32_t z = 0; z < kDepthCodingBenchmarkRowsPlanes; ++z) {
                // The factors depend on the plane alone, so they are computed once per plane and
                // the inner loop is left with two products and three additions per pixel.
                const auto c = static_cast<float>(std::cos(2.0 * std::numbers::pi * z / 13.0));
                const auto s = static_cast<float>(std::sin(2.0 * std::numbers::pi * z / 13.0));
                const std::uint8_t* from = samples.data() + std::size_t(z) * plane;
                for (std::size_t i = 0; i < plane; ++i) {
                    const auto v = static_cast<float>(from[i]);
                    sum[i] += v;
                    sumCos[i] += v * c;
                    sumSin[i] += v * s;
                }
            }
            g_depthSink = static_cast<std::uint32_t>(sum[plane / 2] + sumCos[7] + sumSin[9]);
        };
        Print("depth coding 8-bit", "plain maximum and plane",
              BestOfTurns(rounds, coding, plainMaximum));
        Print("heights, peak method", "plain maximum and plane",
              BestOfTurns(rounds, peak, plainMaximum));
        Print("heights, phase method", "plain loop of the sums",
              BestOfTurns(rounds, phase, plainSums));
    }
    // Runs after both branches. The lambdas that hold these pointers are out of scope by now.
    for (CImageContainer* image : {stack, colour, height, second})
        if (image != nullptr)
            image->Release();
}

} // namespace ostra::benchmark
