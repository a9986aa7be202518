/*
 * Times copying a 2048 x 2048 8-bit frame out of a grabber that runs on a fake board library. The
 * plain copy is set against a memcpy of the same size, then the live copy against the plain one.
 * The order of calls matters: the board gets its frame size before the grabber opens, the image is
 * allocated before acquisition is prepared, and two frames are grabbed before anything is timed.
 * Without KYR_TEST_FAKES_DIR the function just reports to stderr.
 */
#include <data-server/image-operations/camera/tests/camera_benchmark_rows.h>

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>
#include <data-server/image-operations/kernels/tests/benchmark_turns.h>
#include <data-server/recording/image_container.h>

#ifdef KYR_TEST_FAKES_DIR
#include <data-server/image-operations/camera/tests/fake_board_control.h>
#endif

#include <cstdio>
#include <cstring>
#include <vector>

namespace ostra::benchmark {

namespace {

constexpr std::int32_t kBoardSide = 2048;
// Volatile, so that storing one copied byte counts as a visible effect and the compiler cannot
// drop the memcpy being timed.
volatile std::uint8_t g_boardSink = 0;

} // namespace

void GrabberMFigures(int rounds) {
#ifndef KYR_TEST_FAKES_DIR
    (void)rounds;
    std::fprintf(stderr, "no fake video board: built without tests\n");
#else
    const std::filesystem::path fakes = KYR_TEST_FAKES_DIR;
    testing::FakeBoardControl board(fakes / platform::SharedLibrary::fileNameFor("grabberm"));
    if (!board.IsOpen()) {
        std::fprintf(stderr, "no fake video board\n");
        return;
    }
    board.Reset();
    board.SetKnob("Width", kBoardSide);
    board.SetKnob("Height", kBoardSide);
    // No path returns between here and the two Release() calls at the end, so a failed open,
    // allocation or grab still gives both objects back.
    auto* grabber = new CFrameGrabberM;
    grabber->SetLibraryFolder(fakes);
    auto* image = new CImageContainer;
    const std::vector<std::int32_t> types{SampleType::k8Bit};
    if (!grabber->Open("RS170") || !image->Allocate(1, 1, 1, kBoardSide, kBoardSide, types,
                                                    AllocationKind::kCommitted, nullptr)) {
        std::fprintf(stderr, "no video board frame\n");
    } else {
        image->SetDerivedChannel(CameraSlot::kTv, 0);
        if (grabber->PrepareAcquisition(image, true) && grabber->GrabNext(nullptr) &&
            grabber->GrabNext(nullptr)) {
            const std::size_t bytes = static_cast<std::size_t>(kBoardSide) * kBoardSide;
            std::vector<std::uint8_t> from(bytes, 7);
            // Both buffers are written on construction, so neither is touched for the first time
            // inside the timed memcpy.
            std::vector<std::uint8_t> to(bytes);
            const auto copy = [&] { (void)grabber->CopyFrame(image, false); };
            Print("Board CopyFrame 2048 x 2048 8-bit", "memcpy of the frame",
                  BestOfTurns(rounds, copy, [&] {
                      std::memcpy(to.data(), from.data(), bytes);
                      g_boardSink = to[bytes / 2];
                  }));
            Print("Board CopyFrame live (row tables)", "Board CopyFrame by copy",
                  BestOfTurns(
                      rounds, [&] { (void)grabber->CopyFrame(image, true); }, copy));
            (void)grabber->EndAcquisition(nullptr, image, true);
        }
    }
    (void)grabber->Release();
    (void)image->Release();
#endif
}

} // namespace ostra::benchmark
