// The SCSI board link against the simulated board: opening and its failures, chunking of
// reads and writes, transfer buffers, the double-buffered read and the link lock.
#include <hardware-control/core/links/scsi_interface.h>

#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/registry_access.h>
#include <hardware-control/testing/links_test_support.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/hwlink/hwlink_errors.h>
#include <platform/hwlink/simulated_scsi_board.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

namespace mavik::links_test {
namespace {

using platform::hwlink::SimulatedScsiBoard;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using RequestKind = SimulatedScsiBoard::RequestKind;

struct Shape {
    RequestKind kind;
    std::uint32_t payload;
    std::uint32_t transfer;
    bool operator==(const Shape&) const = default;
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << (s.kind == RequestKind::read    ? "read "
            : s.kind == RequestKind::write ? "write "
                                           : "inquiry ")
        << s.payload << "/" << s.transfer;
}

std::vector<std::byte> filled(std::size_t size, int seed) {
    std::vector<std::byte> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::byte>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    return bytes;
}

// The simulated board with two more faults: refusing written blocks, failing the read of the
// information block.
class TestBoard : public SimulatedScsiBoard {
public:
    // Keeps the requests of a board that the link let go.
    std::vector<Request>* retired = nullptr;
    ~TestBoard() override {
        if (retired)
            *retired = requests();
    }

    bool refuseWrites = false;
    bool failInformationRead = false;

protected:
    platform::hwlink::RequestResult onWrite(const Request& request) override {
        if (refuseWrites)
            return platform::hwlink::RequestResult::failure("write refused");
        return SimulatedScsiBoard::onWrite(request);
    }
    platform::hwlink::RequestResult onRead(std::uint32_t payloadBytes,
                                           std::span<std::byte> transfer) override {
        if (failInformationRead && payloadBytes == 0)
            return platform::hwlink::RequestResult::failure("read failed");
        return SimulatedScsiBoard::onRead(payloadBytes, transfer);
    }
};

class ScsiLinkTest : public ::testing::Test {
protected:
    ScsiLinkTest() {
        environment->clock = &clock;
        environment->openBoard = [this](std::uint32_t code)
            -> platform::Expected<std::unique_ptr<platform::hwlink::ScsiBoardTransport>> {
            ++opens;
            openedCode = code;
            if (!boardAvailable)
                return platform::Error{platform::hwlink::error::notConfigured,
                                       "no SCSI board is configured"};
            auto created = std::make_unique<TestBoard>();
            board = created.get();
            board->retired = &retiredRequests;
            if (prepareBoard)
                prepareBoard(*board);
            return std::unique_ptr<platform::hwlink::ScsiBoardTransport>(std::move(created));
        };
        // Heap buffers unless a test asks for locked ones, so sizes do not depend on limits.
        environment->lockBuffer =
            [](std::size_t) -> platform::Expected<platform::hwlink::LockedBuffer> {
            return platform::Error{12, "not locking in this test"};
        };
        collection = platform::makeCom<CInterfacesOle>(environment);
        root.collection = collection.get();
    }
    ~ScsiLinkTest() override { collection->DeleteCollection(); }

    platform::ComPtr<CiSCSI> addBoard(std::string address = "0x20") {
        LinkRecord record;
        record.name = "HCS1";
        record.status = "connected";
        record.address = std::move(address);
        record.baudRate = 64;
        auto link = platform::makeCom<CiSCSI>(environment, record);
        collection->AddLink(link);
        return link;
    }
    std::vector<Shape> shapes() const {
        std::vector<Shape> result;
        for (const auto& r : board->requests())
            result.push_back({r.kind, r.payloadBytes, r.transferBytes});
        return result;
    }

    test_support::ScopedRegistry registry;
    LinksRoot root;
    RecordingClock clock;
    std::shared_ptr<LinkEnvironment> environment = std::make_shared<LinkEnvironment>();
    platform::ComPtr<CInterfacesOle> collection;
    TestBoard* board = nullptr; // owned by the link
    std::vector<SimulatedScsiBoard::Request> retiredRequests;
    std::function<void(TestBoard&)> prepareBoard;
    bool boardAvailable = true;
    int opens = 0;
    std::uint32_t openedCode = 0;
};

TEST_F(ScsiLinkTest, InitIdentifiesAndInitialisesTheBoardAndReadsItsInformation) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    EXPECT_EQ(link->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(openedCode, 0x20u);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isInitialised());
    EXPECT_EQ(link->GetBoardInfoText(0), "V1.033");
    EXPECT_EQ(link->GetBoardInfoText(1), "XELB");
    EXPECT_EQ(link->GetBoardMemory(), 64);
    EXPECT_THAT(root.reports(), IsEmpty());
    // The SCSI delay was missing, so its default was stored.
    EXPECT_DOUBLE_EQ(link->GetScsiDelay(), 0.05);
    EXPECT_EQ(CRegistryAccess(platform::Hive::LocalMachine).ReadString("Mavik", "SCSIDelay_ms"),
              "5.000000e-02");
}

TEST_F(ScsiLinkTest, OpenFailuresReportTheirOwnTextAndThenCantInitialize) {
    struct Case {
        const char* name;
        std::string address;
        bool available;
        std::function<void(TestBoard&)> prepare;
        std::vector<std::string> reports;
        std::int32_t errorCode;
    };
    auto badVersion = SimulatedScsiBoard::defaultInformation();
    badVersion.interfaceVersion = 0x01020000;
    const Case cases[] = {
        {"address without 0x",
         "20",
         true,
         nullptr,
         {"SCSI address variable not correct", "Cant initialize SCSI"},
         eErrorCodeSCSIInit},
        {"no board configured",
         "0x20",
         false,
         nullptr,
         {"no SCSI board is configured", "No SCSI Adapter installed", "Cant initialize SCSI"},
         eErrorCodeSCSIInit},
        {"foreign vendor",
         "0x20",
         true,
         [](TestBoard& b) { b.setVendor("acme"); },
         {"Unable to identify hema interface board", "Cant initialize SCSI"},
         eErrorCodeSCSIInit},
        {"board refuses initialisation",
         "0x20",
         true,
         [](TestBoard& b) { b.refuseWrites = true; },
         {"Can't init HCS board", "Cant initialize SCSI"},
         eErrorCodeSCSIInit},
        {"information block unreadable",
         "0x20",
         true,
         [](TestBoard& b) { b.failInformationRead = true; },
         {"Can't get XELI status", "Cant initialize SCSI"},
         eErrorCodeSCSIInit},
        {"interface version not accepted",
         "0x20",
         true,
         [badVersion](TestBoard& b) { b.setInformation(badVersion); },
         {"Cant initialize SCSI"},
         eErrorCodeSCSIInit},
    };
    for (const Case& c : cases) {
        root.clearReports();
        boardAvailable = c.available;
        prepareBoard = c.prepare;
        board = nullptr;
        auto link = addBoard(c.address);
        EXPECT_FALSE(link->Init()) << c.name;
        EXPECT_EQ(link->GetStatusCode(), eStatusCodeInaccessible) << c.name;
        EXPECT_EQ(root.reports(), c.reports) << c.name;
        EXPECT_EQ(link->GetLastErrorCode(), c.errorCode) << c.name;
    }
}

TEST_F(ScsiLinkTest, ForeignBoardIsAskedTwiceBeforeGivingUp) {
    prepareBoard = [](TestBoard& b) { b.setVendor("acme"); };
    auto link = addBoard();
    EXPECT_FALSE(link->Init()); // and lets the board go
    std::vector<Shape> seen;
    for (const auto& r : retiredRequests)
        seen.push_back({r.kind, r.payloadBytes, r.transferBytes});
    EXPECT_THAT(
        seen, ElementsAre(Shape{RequestKind::inquiry, 0, 36}, Shape{RequestKind::inquiry, 0, 36}));
}

TEST_F(ScsiLinkTest, ReadDataOfAPartialBlockGoesThroughTheBounceBuffer) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(65536));
    board->clearRequests();
    const auto pattern = filled(1024, 3);
    board->queueAnswerBlock(pattern);

    std::vector<std::byte> data(1000 + 16, std::byte{0xEE});
    ASSERT_TRUE(link->ReadData(data.data(), 1000));
    EXPECT_THAT(shapes(), ElementsAre(Shape{RequestKind::read, 1000, 1024}));
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 1000, pattern.begin()));
    EXPECT_EQ(data[1000], std::byte{0xEE}); // nothing beyond the count is touched
}

TEST_F(ScsiLinkTest, ReadDataOf70000BytesMovesAFullChunkAndARoundedRemainder) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(65536));
    board->clearRequests();
    const auto first = filled(65536, 1);
    const auto second = filled(4608, 2);
    board->queueAnswerBlock(first);
    board->queueAnswerBlock(second);

    std::vector<std::byte> data(70000);
    ASSERT_TRUE(link->ReadData(data.data(), 70000));
    EXPECT_THAT(shapes(), ElementsAre(Shape{RequestKind::read, 65536, 65536},
                                      Shape{RequestKind::read, 4464, 4608}));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), data.begin()));
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 4464, data.begin() + 65536));
}

TEST_F(ScsiLinkTest, WriteDataChunksAsReadDataAndPadsThePartialBlock) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(65536));
    board->clearRequests();
    const auto source = filled(70000, 5);
    ASSERT_TRUE(link->WriteData(source.data(), 70000));
    ASSERT_THAT(shapes(), ElementsAre(Shape{RequestKind::write, 65536, 65536},
                                      Shape{RequestKind::write, 4464, 4608}));
    const auto requests = board->requests();
    EXPECT_TRUE(std::equal(source.begin() + 65536, source.end(), requests[1].data.begin()));
    EXPECT_EQ(requests[1].data[4464], std::byte{0});
}

TEST_F(ScsiLinkTest, FailedChunkEndsTheTransfer) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(65536));
    board->clearRequests();
    board->failNextRequests(1);
    std::vector<std::byte> data(70000);
    EXPECT_FALSE(link->ReadData(data.data(), 70000));
    EXPECT_EQ(board->requests().size(), 1u);
}

TEST_F(ScsiLinkTest, TransferSizeMustBeAMultipleOf512) {
    auto link = addBoard();
    const std::pair<std::int32_t, bool> sizes[] = {{1000, false}, {1024, true},  {512, true},
                                                   {0, false},    {-512, false}, {511, false}};
    for (const auto& [size, accepted] : sizes)
        EXPECT_EQ(link->SetTransferSize(size), accepted) << size;
    EXPECT_EQ(link->GetTransferSize(), 512);
}

TEST_F(ScsiLinkTest, TransferBuffersFollowWhatCouldBeLocked) {
    {
        auto link = addBoard();
        ASSERT_TRUE(link->Init());
        EXPECT_FALSE(link->BuffersFromDriver());
        EXPECT_EQ(link->GetBufferSize(), CiSCSI::kHeapBufferBytes);
        EXPECT_EQ(link->GetTransferSize(), 65536);
        EXPECT_EQ(link->GetTransferBuffer(1) - link->GetTransferBuffer(0), 262144);
    }
    int locks = 0;
    environment->lockBuffer = [&locks](std::size_t bytes) {
        return ++locks == 1 ? platform::hwlink::LockedBuffer::lock(bytes)
                            : platform::Expected<platform::hwlink::LockedBuffer>(
                                  platform::Error{12, "only one"});
    };
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    if (!link->BuffersFromDriver())
        GTEST_SKIP() << "memory cannot be locked here";
    EXPECT_EQ(link->GetTransferSize(), 133120);
    EXPECT_EQ(link->GetTransferBuffer(1) - link->GetTransferBuffer(0), 133120);
}

TEST_F(ScsiLinkTest, DoubleBufferedReadAlternatesBuffersOneChunkAhead) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(1024));
    board->clearRequests();
    for (int seed : {1, 2, 3})
        board->queueAnswerBlock(filled(1024, seed));

    std::byte* data = nullptr;
    std::int32_t chunk = 0;
    ASSERT_TRUE(link->StartDoubleBufferedRead(data, 2500, chunk));
    EXPECT_EQ(data, link->GetTransferBuffer(0));
    EXPECT_EQ(chunk, 1024);
    EXPECT_EQ(data[5], filled(1024, 1)[5]);

    ASSERT_TRUE(link->NextDoubleBufferedRead(data, chunk));
    EXPECT_EQ(data, link->GetTransferBuffer(1));
    EXPECT_EQ(chunk, 1024);
    EXPECT_EQ(data[5], filled(1024, 2)[5]);

    ASSERT_TRUE(link->NextDoubleBufferedRead(data, chunk));
    EXPECT_EQ(data, link->GetTransferBuffer(0));
    EXPECT_EQ(chunk, 452);
    EXPECT_EQ(data[5], filled(1024, 3)[5]);

    EXPECT_FALSE(link->NextDoubleBufferedRead(data, chunk));
    EXPECT_THAT(shapes(), ElementsAre(Shape{RequestKind::read, 1024, 1024},
                                      Shape{RequestKind::read, 1024, 1024},
                                      Shape{RequestKind::read, 452, 512}));
}

TEST_F(ScsiLinkTest, WritesNeverInterleaveWithTheChunksOfARead) {
    auto link = addBoard();
    ASSERT_TRUE(link->Init());
    ASSERT_TRUE(link->SetTransferSize(65536));
    board->clearRequests();
    constexpr int kRounds = 20;
    std::thread reader([&] {
        std::vector<std::byte> data(70000);
        for (int i = 0; i < kRounds; ++i)
            EXPECT_TRUE(link->ReadData(data.data(), 70000));
    });
    std::thread writer([&] {
        const auto source = filled(1000, 9);
        for (int i = 0; i < kRounds; ++i)
            EXPECT_TRUE(link->WriteData(source.data(), 1000));
    });
    reader.join();
    writer.join();

    const auto requests = shapes();
    ASSERT_EQ(requests.size(), 3u * kRounds);
    for (std::size_t i = 0; i < requests.size(); ++i)
        if (requests[i] == Shape{RequestKind::read, 65536, 65536}) {
            ASSERT_LT(i + 1, requests.size());
            EXPECT_EQ(requests[i + 1], (Shape{RequestKind::read, 4464, 4608})) << "at " << i;
        }
}

TEST_F(ScsiLinkTest, DummyLinkWorksOnASimulatedBoardWithoutOpeningOne) {
    root.offline = true;
    auto link = addBoard("not an address");
    ASSERT_TRUE(link->Init());
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(link->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(link->GetBoardInfoText(0), "Dummy");
    EXPECT_EQ(link->GetBoardInfoText(5), "");
    std::vector<std::byte> data(1000);
    EXPECT_TRUE(link->ReadData(data.data(), 1000));
    EXPECT_TRUE(link->ResetBoard());
}

} // namespace
} // namespace mavik::links_test
