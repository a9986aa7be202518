#include <data-server/image-operations/camera/drivers/tests/sim_benchmark_rows.h>

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/drivers/sim_phase_buffer.h>
#include <data-server/image-operations/kernels/sim_combine.h>
#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/recording/image_container.h>

#include <cstdio>
#include <random>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr std::int32_t kWidth = 1280;
constexpr std::int32_t kHeight = 1024;
constexpr std::size_t kSimBenchmarkRowsPlane = std::size_t(kWidth) * kHeight;
volatile std::uint16_t g_simSink = 0;

} // namespace

void SimCombineFigures(int rounds) {
    std::mt19937 random(3);
    std::array<std::vector<std::uint16_t>, 3> phases;
    for (auto& phase : phases) {
        phase.resize(kSimBenchmarkRowsPlane);
        for (auto& sample : phase)
            sample = static_cast<std::uint16_t>(random() % 4096);
    }
    std::vector<std::uint16_t> table(kSimRootTableSize);
    BuildSimRootTable(table.data());
    std::vector<std::uint16_t> out(kSimBenchmarkRowsPlane);
    const auto frame = [&](auto line) {
        return [&, line] {
            for (std::size_t y = 0; y < std::size_t(kHeight); ++y) {
                const std::size_t at = y * kWidth;
                line(out.data() + at, phases[0].data() + at, phases[1].data() + at,
                     phases[2].data() + at);
            }
            g_simSink = out[kSimBenchmarkRowsPlane / 2];
        };
    };
    const auto section = frame([&](auto* o, auto* a, auto* b, auto* c) {
        CombineSimSectionLine(o, a, b, c, kWidth, table.data());
    });
    const auto plainSection = frame([&](auto* o, auto* a, auto* b, auto* c) {
        scalar::CombineSimSectionLine(o, a, b, c, kWidth, table.data());
    });
    Print("SIM section 1280 x 1024", "plain loop", BestOfTurns(rounds, section, plainSection));
    Print("SIM intensity 1280 x 1024", "plain loop",
          BestOfTurns(rounds, frame([](auto* o, auto* a, auto* b, auto* c) {
                          CombineSimIntensityLine(o, a, b, c, kWidth);
                      }),
                      frame([](auto* o, auto* a, auto* b, auto* c) {
                          scalar::CombineSimIntensityLine(o, a, b, c, kWidth);
                      })));

    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{SampleType::k12Bit};
    if (!image->Allocate(1, 1, 1, kHeight, kWidth, types, AllocationKind::kCommitted, nullptr)) {
        std::fprintf(stderr, "no image for the SIM rows\n");
        (void)image->Release();
        return;
    }
    image->SetDerivedChannel(CameraSlot::kTv, 0);
    SimPhaseBuffer buffer;
    buffer.SetKind(1);
    const auto view = [&](std::size_t i) {
        return SimFrame{phases[i].data(), kWidth, kHeight, kWidth};
    };
    if (!buffer.Make(kWidth, kHeight, 3, 12) || !buffer.StorePhase(view(0)) ||
        !buffer.StorePhase(view(1))) {
        std::fprintf(stderr, "no SIM buffer\n");
        (void)image->Release();
        return;
    }
    // What a grab does with its three frames: two stored, the third combined into the image.
    const auto deliver = [&] {
        (void)buffer.Compose(*image, view(2));
        (void)buffer.StorePhase(view(0));
        (void)buffer.StorePhase(view(1));
    };
    Print("SIM 2 phases stored, 1 combined", "plain section loop",
          BestOfTurns(rounds, deliver, plainSection));
    (void)image->Release();
}

} // namespace ostra::benchmark
