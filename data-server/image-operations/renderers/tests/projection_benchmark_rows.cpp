// The projection renderer's rows of image_operations_benchmark.
#include <data-server/image-operations/renderers/tests/projection_benchmark_rows.h>

#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/image-operations/renderers/project_volume.h>

#include <data-server/recording/image_container.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr std::uint32_t kProjectionBenchmarkRowsSide = 2048;
constexpr std::uint32_t kProjectionBenchmarkRowsPlanes = 64;
volatile std::uint32_t g_projectionSink = 0;

// A stack of a pattern, and the same samples as one array (planes after one another).
template <class T>
CImageContainer* Stack(std::int32_t type, std::int32_t kind, std::vector<T>& samples) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{type};
    if (!image->Allocate(1, 1, kProjectionBenchmarkRowsPlanes, kProjectionBenchmarkRowsSide,
                         kProjectionBenchmarkRowsSide, types, kind, nullptr)) {
        image->Release();
        return nullptr;
    }
    const std::uint32_t most = type == SampleType::k8Bit ? 255 : 4095;
    samples.resize(std::size_t(kProjectionBenchmarkRowsPlanes) * kProjectionBenchmarkRowsSide *
                   kProjectionBenchmarkRowsSide);
    for (std::uint32_t z = 0; z < kProjectionBenchmarkRowsPlanes; ++z)
        for (std::uint32_t y = 0; y < kProjectionBenchmarkRowsSide; ++y) {
            T* line = samples.data() + (std::size_t(z) * kProjectionBenchmarkRowsSide + y) *
                                           kProjectionBenchmarkRowsSide;
            for (std::uint32_t x = 0; x < kProjectionBenchmarkRowsSide; ++x)
                line[x] = static_cast<T>((x * 7u + y * 13u + z * 29u + (x * y) % 17u) % (most + 1));
            (void)image->WriteLine(0, 0, z, y, kProjectionBenchmarkRowsSide, type, line);
        }
    return image;
}

template <class T>
void Figures(int rounds, CProgressThread& job, std::int32_t type, const char* bits) {
    std::vector<T> samples;
    CImageContainer* stack = Stack<T>(type, AllocationKind::kCommitted, samples);
    std::vector<T> unused;
    CImageContainer* paged = Stack<T>(type, AllocationKind::kPaged, unused);
    unused = {};
    if (stack == nullptr || paged == nullptr) {
        std::fprintf(stderr, "no memory for the %s stacks\n", bits);
        for (CImageContainer* image : {stack, paged})
            if (image != nullptr)
                image->Release();
        return;
    }
    const VoxelSize cube{1e-6, 1e-6, 1e-6};
    const auto parameters = [](std::int32_t axis, double angle, bool transparent) {
        ProjectionParameters p;
        p.TurningAxis = axis;
        p.FirstAngle = angle;
        p.NumberAngles = 1;
        p.SingleTimeIndex = 1;
        p.TimeIndex = 1;
        p.Transparency.Transparent = transparent ? 1 : 0;
        return p;
    };
    // One result for each width the views need.
    const auto resultFor = [&](const ProjectionParameters& p) {
        ImageDimensions r;
        auto* result = new CImageContainer;
        if (!ComputeProjectionGeometry(r, p, stack->GetDimensions(), cube, false) ||
            !result->AllocateLike(r)) {
            result->Release();
            return static_cast<CImageContainer*>(nullptr);
        }
        return result;
    };
    const ProjectionParameters zero = parameters('Y', 0, false);
    const ProjectionParameters thirty = parameters('Y', 30, false);
    const ProjectionParameters transparent = parameters('Y', 0, true);
    const ProjectionParameters aboutX = parameters('X', 0, false);
    CImageContainer* flat = resultFor(zero);
    CImageContainer* turned = resultFor(thirty);
    CImageContainer* crosswise = resultFor(aboutX);
    if (flat == nullptr || turned == nullptr || crosswise == nullptr) {
        std::fprintf(stderr, "no memory for the %s results\n", bits);
    } else {
        const auto view = [&](const ProjectionParameters& p, CImageContainer* source,
                              CImageContainer* result) {
            return [&, p, source, result] {
                if (RenderProjectionView(p, job, source, result, cube, nullptr, 0, 0) != 1)
                    std::fprintf(stderr, "a view failed\n");
            };
        };
        std::vector<T> maximum(std::size_t(kProjectionBenchmarkRowsSide) *
                               kProjectionBenchmarkRowsSide);
        const auto plainMaximum = [&] {
            std::fill(maximum.begin(), maximum.end(), T{});
            for (std::uint32_t z = 0; z < kProjectionBenchmarkRowsPlanes; ++z) {
                const T* plane = samples.data() + std::size_t(z) * kProjectionBenchmarkRowsSide *
                                                      kProjectionBenchmarkRowsSide;
                for (std::size_t i = 0; i < maximum.size(); ++i)
                    maximum[i] = std::max(maximum[i], plane[i]);
            }
            g_projectionSink = maximum[maximum.size() / 2];
        };
        const std::string prefix = std::string("projection ") + bits + ", ";
        Print((prefix + "maximum at 0").c_str(), "plain maximum over planes",
              BestOfTurns(rounds, view(zero, stack, flat), plainMaximum));
        Print((prefix + "maximum at 30").c_str(), "maximum at 0",
              BestOfTurns(rounds, view(thirty, stack, turned), view(zero, stack, flat)));
        Print((prefix + "transparency at 0").c_str(), "maximum at 0",
              BestOfTurns(rounds, view(transparent, stack, flat), view(zero, stack, flat)));
        Print((prefix + "maximum about X").c_str(), "maximum about Y",
              BestOfTurns(rounds, view(aboutX, stack, crosswise), view(zero, stack, flat)));
        Print((prefix + "maximum, use-disk").c_str(), "maximum in memory",
              BestOfTurns(rounds, view(zero, paged, flat), view(zero, stack, flat)));
    }
    for (CImageContainer* image : {stack, paged, flat, turned, crosswise})
        if (image != nullptr)
            image->Release();
}

} // namespace

void ProjectionFigures(int rounds, CProgressThread& job) {
    Figures<std::uint8_t>(rounds, job, SampleType::k8Bit, "8-bit");
    Figures<std::uint16_t>(rounds, job, SampleType::k12Bit, "12-bit");
}

} // namespace ostra::benchmark
