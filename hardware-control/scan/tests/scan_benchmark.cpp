// Benchmark, run by hand: a continuous offline scan of 512 x 512 pixels in two channels at the
// fastest line rate for a number of seconds (default 10). It prints the lines delivered per
// second against the configured line rate and the CPU time this process used per second of
// scanning, beside the CPU time a plain memcpy of the same bytes takes (the floor).
//   scan_benchmark [seconds]
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/dsp/dsp_grab.h>
#include <hardware-control/grab/grab_buffers.h>

#include <platform/mapping/named_mapping.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::int32_t kSide = 512;
constexpr std::int32_t kChannels = 2;
constexpr std::int32_t kBytesPerPixel = 2;

double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

class NoController : public mavik::ScanRunCallbacks {
public:
    void OnScanStart() override {}
    void OnPlaneDone() override {}
    void OnStackDone() override {}
    void OnRecordDone() override {}
    bool OnGrabEnd(bool) override { return false; }
};

// The CPU time a memcpy of `bytes` in line-sized pieces takes.
double memcpySeconds(std::uint64_t bytes) {
    const std::size_t line = kSide * kChannels * kBytesPerPixel;
    std::vector<std::byte> from(line, std::byte{1});
    std::vector<std::byte> to(static_cast<std::size_t>(kSide) * line);
    const double start = cpuSeconds();
    for (std::uint64_t done = 0, row = 0; done < bytes; done += line, row = (row + 1) % kSide) {
        std::memcpy(to.data() + row * line, from.data(), line);
        from[0] = to[(row * 7) % to.size()];
    }
    return cpuSeconds() - start;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::string folder = (std::filesystem::temp_directory_path() / "kyr-scanbench-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);

    mavik::DspRow row;
    row.name = "Dsp1";
    row.status = "Dummy";
    row.clockMhz = 40.0; // the offline instrument's processor clock
    auto dsp = platform::makeCom<mavik::CDsp>(row);
    const double lineRate = dsp->SetScanSpeed(1e9); // the fastest the processor allows

    mavik::CGrabBuffers store;
    const mavik::wire::GrabBufferGeometry g{kBytesPerPixel, kSide, kSide, 1, 1};
    std::vector<std::unique_ptr<platform::NamedMapping>> buffers;
    for (std::int32_t c = 0; c < kChannels; ++c) {
        const std::string name = "/Temp/~BENCH" + std::to_string(c) + ".tmp";
        auto created = platform::NamedMapping::create(name, g.bufferBytes());
        if (!created.ok() ||
            !store.SetGrabBuffer(kBytesPerPixel, kSide, kSide, 1, 1, c, name, false) ||
            !store.AddChannel(0, c))
            return 1;
        buffers.push_back(std::move(*created));
    }
    store.SetScanGeometry(kSide, kSide, 1, 1);

    NoController controller;
    const double cpuStart = cpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    if (!dsp->StartGrab(&store, true, &controller))
        return 1;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::uint64_t bytes = 0;
    (void)store.GetTotalNumberBytesGrabbed(bytes);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = cpuSeconds() - cpuStart;
    (void)dsp->StopScan();
    (void)dsp->AbandonGrab(5000);

    const double lines = static_cast<double>(bytes) / (kSide * kChannels * kBytesPerPixel);
    const double floor = memcpySeconds(bytes);
    std::printf("continuous offline scan %d x %d x %d channels for %.1f s\n", kSide, kSide,
                kChannels, wall);
    std::printf("  configured line rate    %10.1f lines/s\n", lineRate);
    std::printf("  delivered               %10.1f lines/s (%.1f %%)\n", lines / wall,
                100.0 * lines / wall / lineRate);
    std::printf("  CPU of this process     %10.2f %% of one core\n", 100.0 * cpu / wall);
    std::printf("  memcpy of the same bytes %9.2f %% of one core (baseline)\n",
                100.0 * floor / wall);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
