// The simulated instrument's board: the lines its hardware grabs are fed with, paced by the
// clock, and how they reach the host through request blocks.
#include <hardware-control/dsp/simulated_instrument_board.h>

#include <hardware-control/dsp/dsp_grab.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <thread>
#include <vector>

namespace mavik {
namespace {

// Two channels of 512 one-byte samples a line.
constexpr HardwareGrabGeometry kLineScan{1024, 1024, 512, 0.003};

// Removes the first n bytes from the queue and hands them back, so successive calls walk through
// consecutive pieces. The iterators are moved n places unchecked: assert the queue's size before
// calling.
std::vector<std::byte> Take(std::deque<std::byte>& pixels, std::size_t n) {
    std::vector<std::byte> bytes(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(n));
    pixels.erase(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(n));
    return bytes;
}

// The source keeps state between the Produce calls, so the order of the steps matters: no grab, a
// grab with no time passed, two lines due, a long gap, and the grab ended. The two channels differ
// in brightness and in position, so a mix-up of either shows.
TEST(SimulatedInstrumentBoard, ALineScanGivesEachChannelTheModelsSampleOfItsPinholeAsTimeGoesBy) {
    platform::ManualClock clock;
    SimulatedLightSource source(clock);
    PinholeLightParameters first, second;
    first.brightness = 400.0;
    second.brightness = 100.0;
    source.SetParameters(0, first);
    source.SetParameters(1, second);
    PinholeLightState centred;
    centred.diameter = 91.5;
    centred.airyDiameter = 91.5;
    centred.gain = 0.5;
    PinholeLightState off = centred;
    off.x += 10.0;
    source.SetState(0, centred);
    source.SetState(1, off);

    std::deque<std::byte> pixels;
    std::int32_t unitSize = -1;
    // The unit size starts at -1, so reading 0 afterwards proves that Produce writes it even when
    // it has nothing to deliver.
    source.Produce(pixels, unitSize);
    EXPECT_EQ(unitSize, 0) << "no grab, no unit";
    EXPECT_TRUE(pixels.empty());

    source.OnHardwareGrab(&kLineScan);
    source.Produce(pixels, unitSize);
    EXPECT_EQ(unitSize, 1024);
    EXPECT_TRUE(pixels.empty()) << "no line is due yet";
    // 7 ms at 3 ms a line make two whole lines, 2 x 1024 = 2048 bytes; the third line is not yet
    // complete.
    clock.advance(7); // two lines of 3 ms
    source.Produce(pixels, unitSize);
    ASSERT_EQ(pixels.size(), 2048u);
    const std::vector<std::byte> unit = Take(pixels, 1024);
    const auto a = static_cast<std::byte>(PinholeLineSample(first, centred));
    const auto b = static_cast<std::byte>(PinholeLineSample(second, off));
    // If both samples were equal, the two comparisons below would also pass with the channels
    // swapped.
    EXPECT_NE(a, b);
    EXPECT_EQ(std::vector<std::byte>(unit.begin(), unit.begin() + 512),
              std::vector<std::byte>(512, a));
    EXPECT_EQ(std::vector<std::byte>(unit.begin() + 512, unit.end()),
              std::vector<std::byte>(512, b));

    // A host that fell behind gets a few of the newest lines, made from the present state.
    source.SetState(0, off);
    // The second of the two units above is still queued; without this the size check below would
    // count it too.
    pixels.clear();
    // 1000 ms would be 333 lines of 3 ms, so the size is decided by the source's limit and not by
    // the clock.
    clock.advance(1000);
    source.Produce(pixels, unitSize);
    EXPECT_EQ(pixels.size(), SimulatedLightSource::kMostWaitingUnits * 1024);
    EXPECT_EQ(pixels.front(), static_cast<std::byte>(PinholeLineSample(first, off)));

    source.OnHardwareGrab(nullptr);
    pixels.clear();
    clock.advance(1000);
    source.Produce(pixels, unitSize);
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(unitSize, 0);
}

TEST(SimulatedInstrumentBoard, AFrameScanKeepsTheOfflinePatterns) {
    platform::ManualClock clock;
    SimulatedLightSource source(clock);
    // One unit is 2 x 8 = 16 bytes. The 10 ms below make three lines due, fewer than the frame's
    // four, so the line number does not wrap.
    const HardwareGrabGeometry frame{2 * 8, 2 * 8 * 4, 8, 0.003}; // two channels, 8 x 4
    source.OnHardwareGrab(&frame);
    clock.advance(10);
    std::deque<std::byte> pixels;
    std::int32_t unitSize = 0;
    source.Produce(pixels, unitSize);
    ASSERT_EQ(pixels.size(), 3u * 16u);
    for (std::int32_t line = 0; line < 3; ++line)
        for (std::int32_t channel = 0; channel < 2; ++channel) {
            std::vector<std::byte> expected(8);
            FillSimulatedLine(expected.data(), 8, 1, channel, line, 4, 0);
            // Take consumes the queue, so the loops have to run in the order of the bytes: both
            // channels of a line, then the next line.
            EXPECT_EQ(Take(pixels, 8), expected) << "line " << line << " channel " << channel;
        }
}

// One line is due after 3 ms. The host writes a request for one set of 1024 bytes and then reads
// the data with the answer block directly behind it, which is why the answer is copied from offset
// 1024.
TEST(SimulatedInstrumentBoard, TheBoardHandsTheSourcesLinesToTheHostWithTheirUnitSize) {
    platform::ManualClock clock;
    auto source = std::make_shared<SimulatedLightSource>(clock);
    const std::unique_ptr<SimulatedDspBoard> board = MakeSimulatedInstrumentBoard(source);
    source->OnHardwareGrab(&kLineScan);
    clock.advance(3);

    DspRequestBlock block;
    block.word4 = DspRequestBlock::kConstantWord4;
    block.bytesPerSet = 1024;
    block.sets = 1;
    std::vector<std::byte> request(kDspBlockSize);
    std::memcpy(request.data(), &block, kDspBlockSize);
    ASSERT_TRUE(board->writeBlock(static_cast<std::uint32_t>(kDspBlockSize), request, 1000).ok());
    std::vector<std::byte> transfer(1024 + kDspBlockSize);
    ASSERT_TRUE(board->readBlock(static_cast<std::uint32_t>(transfer.size()), transfer, 1000).ok());
    DspAnswerBlock answer;
    std::memcpy(&answer, transfer.data() + 1024, kDspBlockSize);
    EXPECT_EQ(answer.unitSize, 1024);
    EXPECT_EQ(answer.validBytes, 1024);
    // No parameters or state were given to this source, so its sample has to be that of the
    // default ones.
    EXPECT_EQ(transfer[0], static_cast<std::byte>(PinholeLineSample({}, {})));
}

TEST(SimulatedInstrumentBoard, DevicesFeedTheSourceWhileTheTransportTakesItsLines) {
    // The user-interface thread writes the devices' state and the grab thread begins and ends
    // grabs while the transport's thread takes lines (the sanitizer builds watch the locking).
    auto source = std::make_shared<SimulatedLightSource>();
    const std::unique_ptr<SimulatedDspBoard> board = MakeSimulatedInstrumentBoard(source);
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        PinholeLightState state;
        for (int i = 0; i < 2000; ++i) {
            state.x = 100 + i % 50;
            source->SetState(i % SimulatedLightSource::kPinholes, state);
            // Every hundredth call ends the grab. The last one, i = 1999, is such a call (1999 %
            // 100 = 99), and the check after the join relies on it.
            source->OnHardwareGrab(i % 100 == 99 ? nullptr : &kLineScan);
        }
        done = true;
    });
    std::deque<std::byte> pixels;
    std::int32_t unitSize = 0;
    while (!done.load()) {
        source->Produce(pixels, unitSize);
        pixels.clear();
    }
    // Joined before the last Produce, so that the call that ends the grab has surely taken place.
    feeder.join();
    // The last grab has ended: nothing more comes.
    source->Produce(pixels, unitSize);
    EXPECT_TRUE(pixels.empty());
    EXPECT_EQ(unitSize, 0);
}

} // namespace
} // namespace mavik
