// Tests of the SocketCAN carrier: refusals everywhere, a live exchange where vcan0 exists.
#include <platform/hwlink/socket_can_carrier.h>

#include <platform/hwlink/hwlink_errors.h>

#include <cstring>
#include <gtest/gtest.h>
#include <linux/can.h>
#include <net/if.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace platform::hwlink {
namespace {

TEST(SocketCanCarrier, MissingOrMalformedInterfacesFailWithTheirName) {
    Expected<std::unique_ptr<SocketCanCarrier>> missing = SocketCanCarrier::open("kyrcan9");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("\"kyrcan9\" does not exist"), std::string::npos)
        << missing.error().message;

    for (const char* name : {"", "..", "../lo", "can0;reboot", "averyveryverylongname"}) {
        Expected<std::unique_ptr<SocketCanCarrier>> bad = SocketCanCarrier::open(name);
        ASSERT_FALSE(bad.ok()) << name;
        EXPECT_EQ(bad.error().code, error::badName) << name;
    }
}

TEST(SocketCanCarrier, NonCanInterfaceIsRefused) {
    Expected<std::unique_ptr<SocketCanCarrier>> loopback = SocketCanCarrier::open("lo");
    ASSERT_FALSE(loopback.ok());
    EXPECT_EQ(loopback.error().code, error::wrongDevice) << loopback.error().message;
}

// Needs "ip link add dev vcan0 type vcan && ip link set vcan0 up" beforehand.
TEST(SocketCanCarrier, CommandAndAnswerCrossAVirtualBusInFrames) {
    if (::if_nametoindex("vcan0") == 0) {
        GTEST_SKIP() << "no vcan0 interface";
    }
    Expected<std::unique_ptr<SocketCanCarrier>> opened = SocketCanCarrier::open("vcan0");
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    SocketCanCarrier& carrier = **opened;
    ASSERT_TRUE(carrier.carrierStatus().ok()) << carrier.carrierStatus().message();

    // The module: a second raw socket on the same bus.
    int module = ::socket(PF_CAN, SOCK_RAW, CAN_RAW);
    ASSERT_GE(module, 0);
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = static_cast<int>(::if_nametoindex("vcan0"));
    ASSERT_EQ(::bind(module, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    ASSERT_TRUE(carrier.sendString("IPCI68,0123\r").ok());
    std::string received;
    while (received.find('\r') == std::string::npos) {
        can_frame frame{};
        ASSERT_EQ(::read(module, &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
        EXPECT_EQ(frame.can_id, kCanCommandIdBase + 'I');
        received.append(reinterpret_cast<char*>(frame.data), frame.can_dlc);
    }
    EXPECT_EQ(received, "CI68,0123\r");

    const std::string answer = "V2.13-long-answer\r";
    for (std::size_t at = 0; at < answer.size(); at += 8) {
        can_frame frame{};
        frame.can_id = kCanAnswerIdBase + 'I';
        frame.can_dlc = static_cast<std::uint8_t>(std::min<std::size_t>(8, answer.size() - at));
        std::memcpy(frame.data, answer.data() + at, frame.can_dlc);
        ASSERT_EQ(::write(module, &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
    }
    Expected<std::string> line = carrier.readAnswer('\r', 2000);
    ASSERT_TRUE(line.ok()) << line.error().message;
    EXPECT_EQ(*line, "PIV2.13-long-answer");
    Expected<std::string> none = carrier.readAnswer('\r', 50);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().code, error::timedOut);
    ::close(module);
}

} // namespace
} // namespace platform::hwlink
