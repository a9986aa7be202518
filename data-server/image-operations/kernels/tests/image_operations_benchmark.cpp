// The copy and contrast kernels on a 2048 x 2048 plane, each beside its baseline of the same run:
// CopyChannel 8 -> 8 beside a memcpy of the plane, 12 -> 8 beside its plain loop, brightness and
// contrast beside a plain table loop, and the copy between paged images beside the same copy in
// memory. Prints milliseconds (best of the rounds) and the ratios.
// Usage: image_operations_benchmark [rounds]
#include <data-server/image-operations/kernels/copy_kernels.h>
#include <data-server/image-operations/kernels/kernel_vector_targets.h>
#include <data-server/image-operations/kernels/sample_conversion.h>

#include <data-server/core/worker_thread.h>
#include <data-server/display/channel_display_table.h>
#include <data-server/recording/image_container.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace ostra;

constexpr std::uint32_t kSide = 2048;
constexpr std::size_t kPlane = std::size_t(kSide) * kSide;

class Progress : public CProgressThread {
public:
    ~Progress() override = default;
};

// The best of `rounds` runs of each, run in turns, so that a change of the machine's load meets
// both alike.
struct Pair {
    double measured = 1e300;
    double baseline = 1e300;
};
Pair BestOfTurns(int rounds, const std::function<void()>& measured,
                 const std::function<void()>& baseline) {
    Pair best;
    const auto time = [](const std::function<void()>& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        return took.count();
    };
    for (int i = 0; i < rounds; ++i) {
        best.measured = std::min(best.measured, time(measured));
        best.baseline = std::min(best.baseline, time(baseline));
    }
    return best;
}

CImageContainer* Plane(std::int32_t type, std::int32_t kind) {
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{type};
    if (!image->Allocate(1, 1, 1, kSide, kSide, types, kind, nullptr)) {
        std::fprintf(stderr, "no memory for a plane\n");
        std::exit(1);
    }
    std::vector<std::uint16_t> line(kSide);
    for (std::uint32_t y = 0; y < kSide; ++y) {
        for (std::uint32_t x = 0; x < kSide; ++x)
            line[x] = static_cast<std::uint16_t>((x * 7 + y * 13) & (type == 1 ? 0xFF : 0xFFF));
        std::vector<std::uint8_t> bytes(line.begin(), line.end());
        (void)image->WriteLine(0, 0, 0, y, kSide, type,
                               type == 1 ? static_cast<const void*>(bytes.data()) : line.data());
    }
    return image;
}

// Keeps a result alive so that the optimiser cannot drop a baseline loop.
volatile std::uint8_t g_sink;

void Print(const char* what, const char* baselineName, const Pair& pair) {
    const double ms = pair.measured;
    const double baseline = pair.baseline;
    std::printf("%-34s %8.3f ms   %-26s %8.3f ms   ratio %.2f\n", what, ms, baselineName, baseline,
                ms / baseline);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // Paged images go to the per-user runtime folder: a folder of this run.
    std::string folder = (std::filesystem::temp_directory_path() / "kernelbench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr)
        return 1;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    auto* job = new Progress;
    std::printf("vector target: %s\n", KernelTargetName(DispatchedKernelTarget()));

    CImageContainer* eight = Plane(SampleType::k8Bit, AllocationKind::kCommitted);
    CImageContainer* twelve = Plane(SampleType::k12Bit, AllocationKind::kCommitted);
    CImageContainer* into = Plane(SampleType::k8Bit, AllocationKind::kCommitted);
    std::vector<std::uint8_t> from(kPlane);
    std::vector<std::uint16_t> words(kPlane);
    std::vector<std::uint8_t> to(kPlane);
    for (std::size_t i = 0; i < kPlane; ++i) {
        from[i] = static_cast<std::uint8_t>(i * 7);
        words[i] = static_cast<std::uint16_t>((i * 13) & 0xFFF);
    }

    const auto copyEight = [&] {
        (void)CopyChannel(*job, OperandOf(*into), 0, OperandOf(*eight), 0);
    };
    Print("CopyChannel 8 -> 8", "memcpy of the plane", BestOfTurns(rounds, copyEight, [&] {
              std::memcpy(to.data(), from.data(), kPlane);
              g_sink = to[kPlane / 2];
          }));
    Print("CopyChannel 12 -> 8", "plain 12 -> 8 loop",
          BestOfTurns(
              rounds, [&] { (void)CopyChannel(*job, OperandOf(*into), 0, OperandOf(*twelve), 0); },
              [&] {
                  scalar::ConvertTwelveToEight(reinterpret_cast<std::byte*>(to.data()),
                                               reinterpret_cast<const std::byte*>(words.data()),
                                               kPlane);
                  g_sink = to[kPlane / 2];
              }));

    auto* display = new CChannelDisplayTable;
    (void)display->SetChannelCount(1);
    (void)display->SetBrightness(0, 0.4);
    (void)display->SetContrast(0, 0.6);
    std::uint8_t table[256];
    (void)display->GetOutputLut(0, table, false);
    Print("ApplyContrastBrightness 8 -> 8", "plain table loop",
          BestOfTurns(
              rounds,
              [&] {
                  (void)ApplyContrastBrightness(*job, OperandOf(*into), OperandOf(*eight),
                                                *display);
              },
              [&] {
                  for (std::size_t i = 0; i < kPlane; ++i)
                      to[i] = table[from[i]];
                  g_sink = to[kPlane / 2];
              }));

    CImageContainer* pagedFrom = Plane(SampleType::k8Bit, AllocationKind::kPaged);
    CImageContainer* pagedInto = Plane(SampleType::k8Bit, AllocationKind::kPaged);
    Print("CopyChannel 8 -> 8, use-disk", "CopyChannel in memory",
          BestOfTurns(
              rounds,
              [&] { (void)CopyChannel(*job, OperandOf(*pagedInto), 0, OperandOf(*pagedFrom), 0); },
              copyEight));

    for (CImageContainer* image : {eight, twelve, into, pagedFrom, pagedInto})
        (void)image->Release();
    (void)display->Release();
    (void)job->Release();
    std::filesystem::remove_all(folder);
    return 0;
}
