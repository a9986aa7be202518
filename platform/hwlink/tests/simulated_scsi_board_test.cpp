// Tests of the simulated board: identification, board commands, recording and answer blocks.
#include <platform/hwlink/simulated_scsi_board.h>

#include <gtest/gtest.h>
#include <numeric>

namespace platform::hwlink {
namespace {

using Kind = SimulatedScsiBoard::RequestKind;

// Byte i is start + i, wrapped at 256: with start 7, byte 250 is 257 & 0xFF = 1. Different starts
// let a test tell which block it was handed.
std::vector<std::byte> pattern(std::size_t size, int start = 0) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::byte>((start + i) & 0xFF);
    }
    return bytes;
}

// Sends a board command the way the protocol marks one: a full block with a payload count of 0.
RequestResult command(SimulatedScsiBoard& board, std::int32_t word, std::int32_t argument) {
    const BoardBlock block = makeBoardCommand(word, argument);
    return board.writeBlock(0, block, 20000);
}

TEST(SimulatedScsiBoard, IdentifiesAsTheBoardUnlessScriptedOtherwise) {
    SimulatedScsiBoard board;
    std::array<std::byte, kInquiryBytes> data{};
    ASSERT_TRUE(board.inquiry(data, 4000).ok());
    EXPECT_TRUE(inquiryNamesBoard(data));

    // The scripted failure covers one request and changes its status, not its data, so the
    // following inquiry succeeds again.
    board.failNextRequests(1, RequestStatus::error, kTargetCheckCondition);
    RequestResult checked = board.inquiry(data, 4000);
    EXPECT_EQ(checked.status, RequestStatus::error);
    EXPECT_EQ(checked.targetStatus, kTargetCheckCondition);
    EXPECT_TRUE(inquiryNamesBoard(data)) << "identification still delivered";

    board.setVendor("other co");
    ASSERT_TRUE(board.inquiry(data, 4000).ok());
    EXPECT_FALSE(inquiryNamesBoard(data));
    // The failed inquiry is counted too.
    EXPECT_EQ(board.requests().size(), 3u);
    EXPECT_EQ(board.requests()[0].kind, Kind::inquiry);
}

TEST(SimulatedScsiBoard, InitialisesOnlyAfterTheHandshakeSequence) {
    SimulatedScsiBoard board;
    EXPECT_FALSE(command(board, board_command::initialiseFirst, 500).ok()) << "no handshake";
    EXPECT_FALSE(command(board, board_command::handshake, 0x1234).ok()) << "wrong word";
    EXPECT_TRUE(command(board, board_command::handshake, kBoardHandshakeWord).ok());
    // Repeating the handshake is allowed and does not undo the first one.
    EXPECT_TRUE(command(board, board_command::handshake, kBoardHandshakeWord).ok());
    // The second step is refused until the first has been accepted, but the refusal does not cost
    // the handshake: the right order works straight afterwards.
    EXPECT_FALSE(command(board, board_command::initialiseSecond, 500).ok()) << "-5 before -6";
    EXPECT_TRUE(command(board, board_command::initialiseFirst, 500).ok());
    EXPECT_TRUE(command(board, board_command::initialiseSecond, 500).ok());
    EXPECT_TRUE(board.isInitialised());

    std::array<std::byte, 512> block{};
    // A read with payload 0 fetches the information block, just as a write with payload 0 carries
    // a command.
    ASSERT_TRUE(board.readBlock(0, block, 20000).ok());
    std::optional<BoardInformation> info = decodeBoardInformation(block);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(boardInfoText(*info, 0), "V1.033");
    EXPECT_EQ(boardInfoText(*info, 1), "XELB");
    EXPECT_TRUE(isAcceptedInterfaceVersion(info->interfaceVersion));

    // An answer is left waiting on purpose, so that the reset has something to drop.
    board.queueAnswerBlock(pattern(512));
    EXPECT_TRUE(command(board, board_command::reset, 0).ok());
    EXPECT_FALSE(board.isInitialised());
    EXPECT_EQ(board.resetCount(), 1);
    EXPECT_EQ(board.queuedAnswerBlocks(), 0u) << "a reset drops what the board had to say";
    EXPECT_FALSE(command(board, -9, 0).ok());
    // A refused command is still remembered as the last one, so tests can see what was sent.
    EXPECT_EQ(board.lastBoardCommand()->command, -9);
}

TEST(SimulatedScsiBoard, RecordsPayloadAndTransferOfEveryRequest) {
    SimulatedScsiBoard board;
    // The requests a link makes for 1000 bytes and for 70000 bytes with 65536-byte chunks.
    std::vector<std::byte> buffer(65536);
    // Transfers are whole 512-byte blocks while the payload keeps the true size: 1000 rounds up to
    // 1024. 70000 splits into 65536 and a rest of 4464, which rounds up to nine blocks, 4608.
    ASSERT_TRUE(board.readBlock(1000, std::span(buffer).first(1024), 20000).ok());
    ASSERT_TRUE(board.readBlock(65536, std::span(buffer).first(65536), 20000).ok());
    ASSERT_TRUE(board.readBlock(4464, std::span(buffer).first(4608), 20000).ok());
    const std::vector<std::byte> ring = pattern(2048, 7);
    ASSERT_TRUE(board.writeBlock(2048, ring, 20000).ok());

    const std::vector<SimulatedScsiBoard::Request> requests = board.requests();
    ASSERT_EQ(requests.size(), 4u);
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {
        {1000, 1024}, {65536, 65536}, {4464, 4608}, {2048, 2048}};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].payloadBytes, sizes[i].first) << i;
        EXPECT_EQ(requests[i].transferBytes, sizes[i].second) << i;
    }
    EXPECT_EQ(requests[3].kind, Kind::write);
    EXPECT_EQ(requests[3].data, ring);
    // Read requests are recorded with their sizes alone; data is kept for writes, as in request 3.
    EXPECT_TRUE(requests[0].data.empty());
    board.clearRequests();
    EXPECT_TRUE(board.requests().empty());
}

TEST(SimulatedScsiBoard, RefusesTransfersOutsideTheContractWithoutRecordingThem) {
    // The argument lowers the largest transfer to 4096 bytes, so the limit can be crossed with a
    // small buffer.
    SimulatedScsiBoard board(4096);
    std::vector<std::byte> buffer(8192);
    struct Case {
        const char* what;
        std::uint32_t payload;
        std::size_t transfer;
    };
    // Each row breaks a single rule. 4608 is nine whole blocks, so just the maximum is exceeded,
    // and 1025 is one byte more than its transfer.
    const Case cases[] = {{"not a multiple of 512", 1000, 1000},
                          {"empty", 0, 0},
                          {"above the maximum", 4608, 4608},
                          {"payload above transfer", 1025, 1024}};
    for (const Case& c : cases) {
        RequestResult read = board.readBlock(c.payload, std::span(buffer).first(c.transfer), 0);
        EXPECT_EQ(read.status, RequestStatus::error) << c.what;
        EXPECT_FALSE(read.message.empty()) << c.what;
        EXPECT_FALSE(board.writeBlock(c.payload, std::span(buffer).first(c.transfer), 0).ok())
            << c.what;
    }
    EXPECT_TRUE(board.requests().empty());
    // A transfer of exactly the maximum size is still allowed.
    EXPECT_TRUE(board.readBlock(4096, std::span(buffer).first(4096), 0).ok());
}

TEST(SimulatedScsiBoard, AnswerBlocksAreHandedOutInOrderCutOrPadded) {
    SimulatedScsiBoard board;
    // 600 bytes are more than the 512-byte reads below and 100 are fewer, which covers both
    // cutting and padding.
    board.queueAnswerBlock(pattern(600, 1));
    board.queueAnswerBlock(pattern(100, 2));
    // The 0xEE filling tells untouched bytes from bytes that were padded with zero.
    std::vector<std::byte> buffer(1024, std::byte{0xEE});

    ASSERT_TRUE(board.readBlock(512, std::span(buffer).first(512), 0).ok());
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 512, pattern(512, 1).begin()));
    EXPECT_EQ(buffer[512], std::byte{0xEE}) << "nothing beyond the transfer is touched";

    // One read uses up one queued block: the 88 bytes cut from the first are gone, and this read
    // starts with the second.
    ASSERT_TRUE(board.readBlock(512, std::span(buffer).first(512), 0).ok());
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 100, pattern(100, 2).begin()));
    EXPECT_EQ(buffer[100], std::byte{0});

    // With the queue empty, a data read still succeeds and delivers zeros.
    ASSERT_TRUE(board.readBlock(512, std::span(buffer).first(512), 0).ok());
    EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + 512, std::byte{0}), 512);
}

TEST(SimulatedScsiBoard, StartedReadDeliversItsDataOnlyWhenWaitedFor) {
    SimulatedScsiBoard board;
    board.queueAnswerBlock(pattern(512, 9));
    std::vector<std::byte> buffer(512);
    EXPECT_EQ(board.startRead(512, buffer).status, RequestStatus::pending);
    EXPECT_FALSE(board.startRead(512, buffer).ok()) << "one read outstanding at a time";
    // Byte 1 of the queued pattern is 10, so a zero here shows that the data has not been
    // delivered yet. The buffer must stay alive until waitRead fills it.
    EXPECT_EQ(buffer[1], std::byte{0});
    ASSERT_TRUE(board.waitRead(20000).ok());
    EXPECT_EQ(buffer, pattern(512, 9));
    EXPECT_FALSE(board.waitRead(0).ok()) << "nothing left to wait for";
}

// An extension that speaks a protocol of its own: it answers every data block it is given
// with the block's first byte doubled, through the answer queue.
class EchoBoard : public SimulatedScsiBoard {
protected:
    RequestResult onWrite(const Request& request) override {
        // A payload of 0 means a board command, which goes to the base class; without this, resets
        // and the handshake would be echoed as data.
        if (request.payloadBytes == 0) {
            return SimulatedScsiBoard::onWrite(request);
        }
        const auto first = std::to_integer<int>(request.data.front());
        // The cast keeps the low eight bits: 21 gives 42, but 200 would give 400 and come out as
        // 144. The one-byte answer is padded with zeros when it is read.
        queueAnswerBlock({static_cast<std::byte>(first * 2)});
        return RequestResult::success();
    }
};

TEST(SimulatedScsiBoard, ExtensionsSeeWrittenBlocksAndQueueAnswers) {
    EchoBoard board;
    std::vector<std::byte> block(512, std::byte{21});
    // The payload of 512 makes this a data block, so it is echoed and leaves one answer in the
    // queue.
    ASSERT_TRUE(board.writeBlock(512, block, 0).ok());
    EXPECT_EQ(board.queuedAnswerBlocks(), 1u);
    std::vector<std::byte> answer(512);
    ASSERT_TRUE(board.readBlock(512, answer, 0).ok());
    EXPECT_EQ(answer[0], std::byte{42});
    EXPECT_TRUE(command(board, board_command::reset, 0).ok()) << "board commands still work";
    EXPECT_EQ(board.resetCount(), 1);
}

} // namespace
} // namespace platform::hwlink
