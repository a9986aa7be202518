/*
 * Times how fast the simulated grabber delivers one 2048 x 2048 frame into an image, by pixel copy
 * and live, and prints each time beside a baseline. One grabber and one image are opened, prepared
 * and filled before any timing, so the rounds measure CopyFrame alone. The copy serves twice:
 * measured against memcpy, then as the baseline for the live delivery.
 */
#include <data-server/image-operations/camera/tests/camera_benchmark_rows.h>

#include <data-server/image-operations/camera/simulated_frame_grabber.h>
#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/recording/image_container.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr std::int32_t kCameraBenchmarkRowsSide = 2048;
volatile std::uint8_t g_cameraSink = 0;

} // namespace

void CameraFigures(int rounds) {
    SimulatedGrabberKnobs knobs;
    knobs.sensorWidth = kCameraBenchmarkRowsSide;
    knobs.sensorHeight = kCameraBenchmarkRowsSide;
    knobs.bits = 12;
    knobs.frameMilliseconds = 0;
    auto* grabber = new CSimulatedFrameGrabber(knobs);
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{SampleType::k12Bit};
    if (!grabber->Open(nullptr) ||
        !image->Allocate(1, 1, 1, kCameraBenchmarkRowsSide, kCameraBenchmarkRowsSide, types,
                         AllocationKind::kCommitted, nullptr) ||
        !grabber->PrepareAcquisition(image, true) || !grabber->GrabNext(nullptr) ||
        !grabber->GrabNext(nullptr)) {
        std::fprintf(stderr, "no camera frame\n");
        return;
    }
    image->SetDerivedChannel(0, 0);
    // A 12-bit sample takes two bytes, so the frame is 2048 * 2048 * 2 = 8,388,608 bytes, computed
    // in size_t from the first factor on.
    const std::size_t bytes =
        static_cast<std::size_t>(kCameraBenchmarkRowsSide) * kCameraBenchmarkRowsSide * 2;
    std::vector<std::uint8_t> from(bytes, 7);
    std::vector<std::uint8_t> to(bytes);
    const auto copy = [&] { (void)grabber->CopyFrame(image, false); };
    Print("CopyFrame 2048 x 2048 12-bit", "memcpy of the frame", BestOfTurns(rounds, copy, [&] {
              std::memcpy(to.data(), from.data(), bytes);
              // Storing one copied byte in a volatile keeps the compiler from dropping the memcpy
              // as dead code.
              g_cameraSink = to[bytes / 2];
          }));
    Print("CopyFrame live (redirection)", "CopyFrame by copy",
          BestOfTurns(
              rounds, [&] { (void)grabber->CopyFrame(image, true); }, copy));
    (void)grabber->EndAcquisition(nullptr, image, true);
    (void)grabber->Release();
    (void)image->Release();
}

} // namespace ostra::benchmark
