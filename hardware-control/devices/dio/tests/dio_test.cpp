// The digital ports: modes, clamping, whole and bit writes, reads, the commands of each
// transport, simulation and the IDIO interface.
#include <hardware-control/devices/dio/dio.h>
#include <hardware-control/devices/dio/dio_ole.h>
#include <hardware-control/testing/signal_bench.h>

#include <platform/automation/dispatch_client.h>

#include <gmock/gmock.h>

namespace mavik {
namespace {

using platform::ComPtr;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs ports from table rows to the commands recorded by a CAN link and a signal-processor link on
// a test bench. SetUp replaces the table rows, and each test calls Boot itself, so it can script
// answers or switch the root offline beforehand. Most checks compare the exact traffic, which
// shows both what was sent and what was held back. The helpers reach a port either directly or
// through its automation interface.
constexpr const char* kDioColumns =
    "\"ID Available\", \"Kind\", \"Status\", \"Summary\", \"Control\", \"Control Groupaddress\", "
    "\"Control Subaddress\", \"Resolution\", \"Minimum\", \"Maximum\", \"Output\", \"Read Write\"";

// The rows cover each path: CAN and signal processor, the two special port names, ordinary record
// ports, all three modes, and a link that carries no ports. Numbers run in column order: Relays
// has subaddress 5, 8 bits, range 0 to 255 and output 241.
constexpr const char* kDioRows =
    "('Relays', 'DIO', 'connected', '', 'CANI', '0', '5', 8, 0, 255, 241, 'RW'),"
    "('Sensor', 'DIO', 'connected', '', 'CANI', '0', '6', 8, 0, 255, 0, 'R'),"
    "('REG360', 'DIO', 'connected', '', 'Dsp', '0', '0', 8, 0, 255, 3, 'W'),"
    "('REG370', 'DIO', 'connected', '', 'Dsp', '0', '0', 8, 0, 255, 0, 'R'),"
    "('Mode', 'DIO', 'connected', '', 'Dsp', '4', '1', 4, 0, 15, 8, 'W'),"
    "('Other', 'DIO', 'connected', '', 'Dsp', '4', '2', 4, 0, 15, 0, 'RW'),"
    "('Parked', 'DIO', 'connected', '', 'NULL', '0', '1', 8, 0, 255, 0, 'W')";

class DioTest : public test_support::SignalBench {
protected:
    void SetUp() override { ReplaceRows(CDIOsColl::kTable, kDioColumns, kDioRows); }
    void TearDown() override {
        // A test that ends before Boot leaves no collection to delete.
        if (dios)
            dios->DeleteCollection();
    }

    void Boot() {
        dios = platform::makeCom<CDIOOle>();
        ASSERT_TRUE(dios->CreateObjects());
        root.AddCollection(CDIOsColl::kTable, dios.get());
    }
    // Gives null for an unknown name or an object that is not a CDIO.
    CDIO* port(std::string_view name) {
        CKyrObject* object = nullptr;
        return dios->ReturnObject(name, object) ? dynamic_cast<CDIO*>(object) : nullptr;
    }
    ComPtr<platform::IDispatch> dispatch(std::string_view name) {
        return ComPtr<platform::IDispatch>(port(name));
    }
    // Goes through the lValue getter, which hides a failed read; tests that need the result call
    // ReadValue on the port.
    std::int32_t read(std::string_view name) {
        return platform::getProperty(dispatch(name), IDIO::lValue.id)->toI4().value();
    }

    ComPtr<CDIOOle> dios;
};

TEST_F(DioTest, InitWritesTheOutputValueOfEveryWritablePort) {
    Boot();
    // Sensor is on the same link but read-only, so its initial write is refused and Relays alone
    // causes traffic.
    EXPECT_THAT(can->Commands(), ElementsAre("send CB5,241\r"));
    // Other sends its 0 although nothing changed, because no earlier write is remembered. REG370
    // is read-only and sends nothing.
    EXPECT_THAT(dsp.Lines(), ElementsAre("port 3 255",         // REG360: the output port
                                         "cmd 26/0: 257 8 15", // group 4 x 64 + 1
                                         "cmd 26/0: 258 0 15"));
    EXPECT_EQ(port("Relays")->GetStatusText(), "connected");
    // The null link carries no ports.
    EXPECT_TRUE(root.Reported("no Interface"));
    EXPECT_EQ(port("Parked")->GetStatusCode(), eStatusCodeInaccessible);
}

TEST_F(DioTest, WritesAreClampedSentOnceAndBitWritesMergeIntoTheLastValue) {
    Boot();
    can->ClearCalls();
    CDIO* relays = port("Relays");
    // 241 is 0x00F1; the mask opens bits 1 and 2, and only bit 2 is set, which gives 245.
    EXPECT_TRUE(relays->WriteBits(0x0004, 0x0006));
    EXPECT_THAT(can->Commands(), ElementsAre("send CB5,245\r")); // 0x00F1 -> 0x00F5
    EXPECT_EQ(relays->GetDioValue(), 0x00F5);

    can->ClearCalls();
    // 300 is clamped to 255 and sent; the direct write of 255 that follows equals the last one,
    // succeeds and adds no command.
    ASSERT_TRUE(platform::putProperty(dispatch("Relays"), IDIO::lValue.id, std::int32_t{300}));
    EXPECT_TRUE(relays->WriteValue(255));
    EXPECT_THAT(can->Commands(), ElementsAre("send CB5,255\r"));
    EXPECT_EQ(relays->GetDioValue(), 255);

    // Bits on the signal processor: the output port directly, others by record 26.
    dsp.Clear();
    // Bit 16 lies outside the 16-bit port and is cut off, leaving 5 under mask 7.
    EXPECT_TRUE(port("REG360")->WriteBits(0x10005, 0x7));
    // Here the mask is cut as well: 0x1000F becomes 15. The record carries it along with the bits,
    // so no merged value is sent.
    EXPECT_TRUE(port("Mode")->WriteBits(0x3, 0x1000F));
    EXPECT_THAT(dsp.Lines(), ElementsAre("port 5 7", "cmd 26/0: 257 3 15"));
}

TEST_F(DioTest, AReadOnlyPortRefusesWrites) {
    Boot();
    can->ClearCalls();
    // The automation call itself succeeds, since the setter drops the port's refusal; the direct
    // calls below show it.
    ASSERT_TRUE(platform::putProperty(dispatch("Sensor"), IDIO::lValue.id, std::int32_t{7}));
    EXPECT_FALSE(port("Sensor")->WriteValue(7));
    EXPECT_FALSE(port("Sensor")->WriteBits(1, 1));
    EXPECT_THAT(can->Commands(), IsEmpty());
    EXPECT_EQ(port("Sensor")->GetDioValue(), 0);
    // A write-only port reads its cached value without asking.
    EXPECT_EQ(read("Mode"), 8);
}

TEST_F(DioTest, ReadsDeliverThePortValueOrKeepTheCachedOne) {
    // Scripted before Boot so that the answer is ready for the first read; its digits 0042 arrive
    // as 42.
    can->Script("Cb6\r", {"B0042"});
    Boot();
    EXPECT_EQ(read("Sensor"), 42);
    can->Fail("Cb6\r");
    std::int32_t value = 0;
    // The failed read returns false, yet the 42 from the earlier read is still delivered.
    EXPECT_FALSE(port("Sensor")->ReadValue(value));
    EXPECT_EQ(value, 42);

    dsp.inputPortWord = 0x5A;
    EXPECT_EQ(read("REG370"), 0x5A);
    // A stopped transfer is no failure: the read succeeds without a new word, so the cached 0x5A
    // stays and 0x11 is not seen.
    dsp.transferStopped = true;
    dsp.inputPortWord = 0x11;
    EXPECT_TRUE(port("REG370")->ReadValue(value));
    EXPECT_EQ(value, 0x5A);

    EXPECT_EQ(read("Other"), 0);
    EXPECT_TRUE(root.Reported("Command >ReadValue< not yet implemented!"));
}

TEST_F(DioTest, SimulatedPortsWriteAndReadWithoutTraffic) {
    // Must precede Boot, because Init hands the dummy state to the command set.
    root.offline = true;
    Boot();
    EXPECT_TRUE(port("Relays")->WriteValue(9));
    EXPECT_TRUE(port("Mode")->WriteBits(1, 1));
    // The CAN command set returns the 9 it stored, whereas REG370 below gets no value from its set
    // and falls back to its configured output of 0.
    EXPECT_EQ(read("Relays"), 9);
    EXPECT_EQ(read("REG370"), 0);
    EXPECT_THAT(can->Commands(), IsEmpty());
    EXPECT_THAT(dsp.Lines(), IsEmpty());
}

TEST_F(DioTest, TheCollectionAndItsPortsServeIDIO) {
    Boot();
    ComPtr<platform::IDispatch> collection(dios.get());
    EXPECT_EQ(platform::callMethod(collection, kDIOIds.lCount)->toI4().value(), 7);
    EXPECT_EQ(platform::callMethod(collection, kDIOIds.bExists, "REG360")->toI4().value(), 1);
    EXPECT_EQ(platform::callMethod(dispatch("Mode"), IDIO::lMaxValue.id)->toI4().value(), 15);
    EXPECT_EQ(platform::callMethod(dispatch("Mode"), kDIOIds.strName)->toString().value(), "Mode");
    // The collection object has no port value: its stub reports the call and yields 0.
    EXPECT_EQ(platform::getProperty(collection, IDIO::lValue.id)->toI4().value(), 0);
    EXPECT_TRUE(root.Reported("Base class should not be called!!->CDIOsColl::ReadValue()"));
}

} // namespace
} // namespace mavik
