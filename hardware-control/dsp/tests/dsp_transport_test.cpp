// Loop-back tests of the command transport through the SCSI board link and the simulated
// signal-processor board.
#include <hardware-control/dsp/tests/dsp_test_support.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace mavik {
namespace {

using dsp_test::countingBytes;
using dsp_test::DspBench;
using dsp_test::eventually;

// String ids the root receives through the transport's posts. The tests count them in postedIds(),
// so both must stay equal to what the transport posts for an answer it cannot match and for a
// command queue that stays full.
constexpr std::uint32_t kWrongAnswerId = 238;
constexpr std::uint32_t kQueueOverflowId = 247;

// Commands arrive on the board some time after the send returns, so the tests mostly call this
// inside eventually() and compare with a running total: the board's list keeps growing during a
// test.
int countCode(const std::vector<DspCommand>& commands, std::uint32_t code) {
    return static_cast<int>(
        std::count_if(commands.begin(), commands.end(),
                      [&](const DspCommand& c) { return c.GetCode() == code; }));
}

TEST(DspTransportTest, DownloadsTheProgramInChunksOf10240BytesAfterOneReset) {
    DspBench bench;
    const auto path = bench.writeProgram(25000);
    // Drops what opening the link may have left in the request log, so the writes collected below
    // come from the download alone.
    bench.board->clearRequests();
    ASSERT_TRUE(bench.transport->DownloadProgram(path));
    std::vector<std::uint32_t> writes;
    // Writes without payload carry no program bytes and are left out; what remains are the chunk
    // sizes in the order they were sent.
    for (const auto& request : bench.board->requests())
        if (request.kind == platform::hwlink::SimulatedScsiBoard::RequestKind::write &&
            request.payloadBytes != 0)
            writes.push_back(request.payloadBytes);
    // 25000 = 2 * 10240 + 4520: the last chunk goes out at its true length and is not padded to
    // 10240.
    EXPECT_EQ(writes, (std::vector<std::uint32_t>{10240, 10240, 4520}));
    EXPECT_EQ(bench.board->resetCount(), 1);
    std::vector<std::byte> expected(25000);
    // Must be the pattern writeProgram() puts into the file. It repeats every 251 bytes, which
    // does not divide 10240, so swapped or repeated chunks show: the second chunk starts with
    // 10240 * 7 % 251 = 145, not with 0.
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = std::byte(static_cast<unsigned char>(i * 7 % 251));
    EXPECT_EQ(bench.board->programBytes(), expected);
}

TEST(DspTransportTest, CommandsReachTheBoardBitForBit) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // The arguments mix a negative integer, a float that is exact in binary and the largest
    // positive integer, so a lost sign or a number converted on the way would make the comparison
    // below fail.
    DspCommand command(37);
    command.SetSubcode(3);
    command.SetInt(1, -5);
    command.SetFloat(2, 0.25f);
    command.SetInt(7, 0x7FFFFFFF);
    ASSERT_TRUE(bench.transport->SendCmd(command));
    // A successful SendCmd only means the command was queued; a later cycle carries it over. The
    // ASSERT also guarantees that the search below finds something to dereference.
    ASSERT_TRUE(eventually([&] { return countCode(bench.board->commands(), 37) == 1; }));
    const auto commands = bench.board->commands();
    const auto sent = std::find_if(commands.begin(), commands.end(),
                                   [](const DspCommand& c) { return c.GetCode() == 37; });
    EXPECT_EQ(*sent, command);
    for (const auto& header : bench.board->requestHeaders()) {
        // With no pixel transfer active, a header asks for one set of zero bytes. The image tests
        // below look for headers where these two fields carry a real request.
        EXPECT_EQ(header.word2, 100);
        EXPECT_EQ(header.bytesPerSet, 0);
        EXPECT_EQ(header.sets, 1);
    }
}

TEST(DspTransportTest, AnswerOfFortyBytesComesBackInTwoRecordsUpToTheCallersSize) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    bench.board->setAnswer(13, countingBytes(40));
    std::vector<std::byte> whole(40);
    // Blocks until both records have been put together in the caller's buffer or the time limit
    // passes.
    ASSERT_TRUE(bench.transport->SendCmdWait4Answer(DspCommand(13), whole, 10000));
    EXPECT_EQ(whole, countingBytes(40));

    // The board still answers with 40 bytes, but the caller offers only the first 10 of these 16.
    // Byte 10 is the first one outside the span, and its 0xEE shows that the copy is cut to the
    // caller's size.
    std::vector<std::byte> storage(16, std::byte{0xEE});
    ASSERT_TRUE(
        bench.transport->SendCmdWait4Answer(DspCommand(13), std::span(storage).first(10), 10000));
    const auto head = countingBytes(10);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), storage.begin()));
    EXPECT_EQ(storage[10], std::byte{0xEE});
    // Both waits must be gone, also the one whose answer was longer than its buffer.
    EXPECT_EQ(bench.transport->GetPendingAnswers(), 0);
}

TEST(DspTransportTest, AnswerForATagNobodyWaitsForIsAWrongAnswer) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // SendCmd registers no wait, so the board's answer comes back with a tag that matches no
    // pending entry and is posted as a wrong answer.
    DspCommand stray(13);
    stray.SetTag(7); // sent as it stands: no caller holds tag 7
    ASSERT_TRUE(bench.transport->SendCmd(stray));
    EXPECT_TRUE(eventually([&] {
        const auto ids = bench.postedIds();
        return std::count(ids.begin(), ids.end(), kWrongAnswerId) == 1;
    }));
}

TEST(DspTransportTest, TimedOutCallerFreesItsTagAndItsLateAnswerReachesNobody) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // The board takes these two codes without answering, so the first call is certain to time out
    // and the second stays open until records are injected by hand.
    bench.board->setSilent(20);
    bench.board->setSilent(21);
    std::vector<std::byte> first(8);
    EXPECT_FALSE(bench.transport->SendCmdWait4Answer(DspCommand(20), first, 50));
    // The wait is removed when the time limit passes, not when the late answer finally turns up;
    // otherwise the transport could still write into a buffer its caller has given up.
    EXPECT_EQ(bench.transport->GetPendingAnswers(), 0);
    // The 50 of the time limit can pass before the command reaches the board. Only after this wait
    // does the last command on the board carry the tag of the timed-out call.
    ASSERT_TRUE(eventually([&] { return countCode(bench.board->commands(), 20) == 1; }));
    const std::uint32_t lateTag = bench.board->commands().back().GetTag();

    std::vector<std::byte> second(8, std::byte{0});
    const DspAnswerTicket waiting = bench.transport->SendCmdWithAnswer(DspCommand(21), second);
    ASSERT_TRUE(waiting);
    // If the freed tag were handed out again at once, the late answer would carry the tag of the
    // new caller.
    EXPECT_NE(waiting.tag, lateTag);
    // The late answer turns up, and another for the new caller's tag from the wrong command.
    DspCommand lateAnswer = MakeAnswerRecords(lateTag, 20, countingBytes(8))[0];
    // Right tag, wrong code: the ticket waits for command 21 and this record answers 20. A match
    // therefore needs the tag and the command code together.
    DspCommand wrongCommand = MakeAnswerRecords(waiting.tag, 20, countingBytes(8))[0];
    bench.board->injectAnswerRecords({lateAnswer, wrongCommand});
    EXPECT_TRUE(eventually([&] {
        const auto ids = bench.postedIds();
        return std::count(ids.begin(), ids.end(), kWrongAnswerId) == 2;
    }));
    // Neither record may wake the second caller or touch its buffer, which still holds the zeros
    // it was filled with.
    EXPECT_FALSE(waiting.event->isSet());
    EXPECT_EQ(second, std::vector<std::byte>(8, std::byte{0}));
    // Ends the wait while `second` is still alive, since the pending answer refers to that buffer.
    // The result is false because no answer was delivered.
    EXPECT_FALSE(bench.transport->AbandonAnswer(waiting));
}

TEST(DspTransportTest, CarriesAtMostFiftyCommandsPerCycle) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // 99 commands need at least two cycles, for example 50 and 49. Expecting exactly 50 below
    // checks that the limit is reached as well as kept.
    for (int i = 0; i < 99; ++i)
        ASSERT_TRUE(bench.transport->SendCmd(DspCommand(40)));
    ASSERT_TRUE(eventually([&] { return countCode(bench.board->commands(), 40) == 99; }));
    int most = 0;
    for (const auto& header : bench.board->requestHeaders())
        most = std::max(most, header.commandCount);
    EXPECT_EQ(most, 50);
}

TEST(DspTransportTest, EventRingErrorIsReportedOncePerScanStartAndAcknowledgedEveryTime) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    const std::string text = "Output Event ring full, trigger lost";
    // Raises error kind 2 three times. The transport acknowledges each one with a command of code
    // 2, so three of those must arrive although the text appears once.
    bench.board->raiseErrorKind(2, 3);
    ASSERT_TRUE(eventually([&] { return countCode(bench.board->commands(), 2) == 3; }));
    EXPECT_EQ(bench.countText(text), 1);
    // Allows the text to be reported again. Both counts below run on from before: 3 + 1
    // acknowledgements and 1 + 1 texts.
    bench.transport->OnScanStart();
    bench.board->raiseErrorKind(2, 1);
    ASSERT_TRUE(eventually([&] { return countCode(bench.board->commands(), 2) == 4; }));
    EXPECT_EQ(bench.countText(text), 2);
}

TEST(DspTransportTest, FailedDownloadOnARealLinkMakesEveryCommandFail) {
    DspBench bench;
    // The file was never written, so Start() ends at the download and no command cycle runs; the
    // empty header list at the end confirms that.
    EXPECT_EQ(bench.transport->Start(bench.folder / "missing.out"),
              CDspTransport::StartResult::downloadFailed);
    EXPECT_EQ(bench.countText("Could not copy file " + (bench.folder / "missing.out").string() +
                              " to DSP subsystem"),
              1);
    EXPECT_FALSE(bench.transport->IsReady());
    EXPECT_FALSE(bench.transport->SendCmd(DspCommand(40)));
    std::vector<std::byte> answer(4);
    EXPECT_FALSE(bench.transport->SendCmdWait4Answer(DspCommand(13), answer, 1000));
    EXPECT_FALSE(bench.transport->SendCmdWithAnswer(DspCommand(13), answer));
    // Three calls were refused above, yet the message stands in the log only once.
    EXPECT_EQ(bench.countText("SendCmd impossible because the DSP is not ready"), 1);
    EXPECT_TRUE(bench.board->commands().empty());
    EXPECT_TRUE(bench.board->requestHeaders().empty());
}

TEST(DspTransportTest, DummyProcessorTakesEveryCommandWithoutSendingIt) {
    // Start() is not called here: in dummy mode the commands succeed with no program loaded and no
    // threads running.
    DspBench bench("Dummy");
    EXPECT_TRUE(bench.transport->SendCmd(DspCommand(40)));
    std::vector<std::byte> answer(4, std::byte{9});
    EXPECT_TRUE(bench.transport->SendCmdWait4Answer(DspCommand(13), answer, 1000));
    // Success in dummy mode does not mean the buffer was filled: it keeps its old contents, so a
    // caller must preset whatever it reads afterwards.
    EXPECT_EQ(answer, std::vector<std::byte>(4, std::byte{9}));
    // The ticket is already done, so a caller that checks this flag does not wait for an answer
    // that will not come.
    EXPECT_TRUE(bench.transport->SendCmdWithAnswer(DspCommand(13), answer).done);
    EXPECT_EQ(bench.transport->GetQueuedCommands(), 0);
    // The processor's events exist in dummy mode too.
    bench.transport->WakeEvent().set();
    EXPECT_TRUE(bench.transport->WakeEvent().isSet());
}

TEST(DspTransportTest, FullCommandQueueIsAReportedFailureAndLaterCommandsFail) {
    platform::ManualClock clock; // the retries of a full queue pass without real waiting
    DspBench bench("connected", clock);
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    platform::Event holdBoard(true, false), boardHeld(true, false);
    // Blocks the cycle that delivers command 99, so nothing drains the queue meanwhile. The wait
    // has a limit, so a test that stops early does not hang for good, and the empty optional means
    // no answer.
    bench.board->setResponder(99, [&](const DspCommand&) {
        boardHeld.set();
        holdBoard.wait(20000);
        return std::optional<std::vector<std::byte>>{};
    });
    DspCommand hold(99);
    hold.SetTag(1);
    ASSERT_TRUE(bench.transport->SendCmd(hold));
    bench.transport->WakeEvent().set();
    // The queue may be filled only after the board is held: command 99 has then left it, and all
    // kRingRecords places are free with nobody emptying them.
    ASSERT_TRUE(boardHeld.wait(10000));
    for (int i = 0; i < CDspTransport::kRingRecords; ++i)
        ASSERT_TRUE(bench.transport->SendCmd(DspCommand(40))) << i;
    // One command more than the queue holds. Once its retries are used up, the transport posts the
    // overflow and is no longer ready, so the next send fails too.
    EXPECT_FALSE(bench.transport->SendCmd(DspCommand(40)));
    EXPECT_FALSE(bench.transport->IsReady());
    const auto ids = bench.postedIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kQueueOverflowId), 1);
    EXPECT_FALSE(bench.transport->SendCmd(DspCommand(40)));
    // Releases the blocked cycle so that the bench can shut the transport down without sitting out
    // the limit.
    holdBoard.set();
}

TEST(DspTransportTest, ImageRequestOfNinetyUnitsIsThreeSetsOfThirty) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // With 4096-byte units the plane is 90 * 4096 = 368640 bytes and a set of 30 units is 122880,
    // so three sets fill the plane exactly.
    constexpr std::int32_t unit = 4096;
    constexpr std::int64_t plane = 90 * unit;
    std::vector<std::byte> pixels(plane);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::byte(static_cast<unsigned char>(i % 253));
    bench.board->setUnitSize(unit);
    bench.board->queuePixels(pixels);
    // 90 units of 1 ms, plus the 90 waiting on the board, limited to the 90 of the plane.

    dsp_test::FakeGrabber grabber(*bench.transport);
    // Geometry and plane counters are set before the transfer is switched on, because the first
    // active cycle already sizes its request from them. The unit size must agree with the board's.
    bench.transport->SetGrabGeometry(unit, plane, 0.001);
    bench.transport->ConfigurePlanes({plane, 1, 1, 1, 0}, false, false);
    bench.transport->SetPixelTransferActive(true);
    ASSERT_TRUE(eventually([&] { return grabber.bytes().size() == pixels.size(); }));
    EXPECT_EQ(grabber.bytes(), pixels);
    const auto headers = bench.board->requestHeaders();
    // One matching header is enough: cycles before and after the plane ask for other amounts.
    const bool asked = std::any_of(headers.begin(), headers.end(), [](const auto& h) {
        return h.bytesPerSet == 30 * unit && h.sets == 3;
    });
    EXPECT_TRUE(asked);
    std::vector<std::int64_t> sizes = grabber.blockSizes();
    std::erase(sizes, 0);
    // Each set arrives as a block of its own, although all three were asked for in a single
    // request.
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{30 * unit, 30 * unit, 30 * unit}));
    EXPECT_TRUE(eventually([&] { return bench.transport->GetPlaneCounters().restVolumes == 0; }));
}

TEST(DspTransportTest, TransferAcrossAPlaneEndIsHandedOverAsTwoBlocksAndTwoPlanes) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // 5096 = 1000 bytes that finish the current plane + 4096 for one whole plane.
    std::vector<std::byte> pixels(5096);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::byte(static_cast<unsigned char>(i % 241));
    bench.board->setUnitSize(1000);
    bench.board->queuePixels(pixels);
    // Waits until the transport has learned of all 5096 bytes, so that its first image request can
    // reach across the plane end.
    ASSERT_TRUE(eventually([&] { return bench.transport->GetOutputQueueFill() == 5096; }));

    dsp_test::FakeGrabber grabber(*bench.transport);
    bench.transport->SetGrabGeometry(1000, 4096, 0.001);
    // Starts inside a plane with 1000 bytes left and three planes to go. The transfer is cut at
    // the plane end into 1000 and 4096 and completes two planes, which leaves 3 - 2 = 1.
    bench.transport->ConfigurePlanes({1000, 3, 1, 3, 0}, true, false);
    bench.transport->SetPixelTransferActive(true);
    ASSERT_TRUE(eventually([&] { return grabber.bytes().size() == pixels.size(); }));
    // Later cycles hand over empty blocks while the board has nothing more.
    std::vector<std::int64_t> sizes = grabber.blockSizes();
    std::erase(sizes, 0);
    EXPECT_EQ(sizes, (std::vector<std::int64_t>{1000, 4096}));
    EXPECT_EQ(grabber.bytes(), pixels);
    EXPECT_EQ(bench.transport->GetPlaneCounters().restPlanes, 1);
}

TEST(DspTransportTest, AContinuousScanAsksForTheRestOfThePlaneAndTheWaitingPlane) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    bench.board->setUnitSize(1000);
    // The contents do not matter here; only the size the transport asks for is checked.
    bench.board->queuePixels(std::vector<std::byte>(5096));
    ASSERT_TRUE(eventually([&] { return bench.transport->GetOutputQueueFill() == 5096; }));

    dsp_test::FakeGrabber grabber(*bench.transport);
    bench.transport->SetGrabGeometry(1000, 4096, 0.001);
    // Neither several volumes nor flag 0x0080: only the continuous start.
    bench.transport->ConfigurePlanes({1000, 3, 1, 3, 0}, false, true);
    bench.transport->SetPixelTransferActive(true);
    // 1000 bytes to the plane end plus the whole plane waiting behind them, in one transfer.
    EXPECT_TRUE(eventually([&] {
        const auto headers = bench.board->requestHeaders();
        return std::any_of(headers.begin(), headers.end(),
                           [](const auto& h) { return h.bytesPerSet == 5096 && h.sets == 1; });
    }));
}

TEST(DspTransportTest, SeveralSendingThreadsLoseAndCorruptNoCommand) {
    DspBench bench;
    ASSERT_EQ(bench.start(), CDspTransport::StartResult::started);
    // Code 50 answers with its own arguments, so each waiting caller can check its answer.
    bench.board->setResponder(50, [](const DspCommand& c) {
        // Returns the same 8 argument bytes that the waiting caller compares with its own command.
        std::vector<std::byte> echo(8);
        std::memcpy(echo.data(), c.args.data(), 8);
        return std::optional(echo);
    });
    constexpr int kThreads = 4;
    constexpr int kPerThread = 400;
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // `t` is captured by value because the loop changes it while the threads run; everything
        // else is shared by reference and outlives them thanks to the joins below.
        senders.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Every tenth command waits for an answer, so each thread sends 40 of code 50 and
                // 360 of code 41, and both ways of sending compete for the queue.
                DspCommand command(i % 10 == 0 ? 50 : 41);
                command.SetInt(1, t);
                command.SetInt(2, i);
                // A check value over the other two arguments: thread 2, command 35 gives 200035. A
                // record mixed from two senders would not fit its own sum.
                command.SetInt(7, t * 100000 + i);
                if (command.GetCode() == 50) {
                    std::vector<std::byte> answer(8);
                    if (!bench.transport->SendCmdWait4Answer(command, answer, 10000) ||
                        std::memcmp(answer.data(), command.args.data(), 8) != 0)
                        ++wrongAnswers;
                } else if (!bench.transport->SendCmd(command)) {
                    // Failures are counted and checked after the join, since a fatal assertion
                    // here would only leave the lambda and not the test.
                    ++wrongAnswers;
                }
            }
        });
    }
    for (auto& sender : senders)
        sender.join();
    EXPECT_EQ(wrongAnswers.load(), 0);
    ASSERT_TRUE(eventually([&] {
        // All 4 * 400 = 1600 commands must have arrived before their order is examined.
        return countCode(bench.board->commands(), 41) + countCode(bench.board->commands(), 50) ==
               kThreads * kPerThread;
    }));
    std::vector<std::vector<int>> seen(kThreads);
    for (const DspCommand& c : bench.board->commands()) {
        // Skips commands that did not come from the sending threads.
        if (c.GetCode() != 41 && c.GetCode() != 50)
            continue;
        ASSERT_EQ(c.GetInt(7), c.GetInt(1) * 100000 + c.GetInt(2)) << "corrupted record";
        seen[static_cast<std::size_t>(c.GetInt(1))].push_back(c.GetInt(2));
    }
    // Order is required only within a thread; how the threads interleave is left open. A lost,
    // doubled or overtaken command makes the list differ from 0 to 399.
    for (int t = 0; t < kThreads; ++t) {
        // Each thread's commands arrive once each and in the order it sent them.
        std::vector<int> expected(kPerThread);
        for (int i = 0; i < kPerThread; ++i)
            expected[static_cast<std::size_t>(i)] = i;
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], expected) << "thread " << t;
    }
    // Neither a wrong answer nor a queue overflow may have been posted under this load.
    EXPECT_TRUE(bench.postedIds().empty());
}

} // namespace
} // namespace mavik
