// Driver P's serial link against a simulated camera on a pseudo-terminal: the port's settings
// as the device reports them, reply lines counted by carriage returns, time-outs from the start
// of a transaction with the queues purged, and the exposure commands as the camera receives them.
#include <data-server/image-operations/camera/drivers/camera_serial_link.h>

#include <platform/hwlink/tests/pty_instrument.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ostra {
namespace {

using platform::hwlink::testing::PtyInstrument;
namespace flow = platform::hwlink::flow_control;

// Sets KYR_DEVICE_COM<n> to the pseudo-terminal for the test's lifetime.
class PortName {
public:
    // The variable is set in the constructor body, after m_name is built; an existing value is
    // overwritten. The object has to live until the port has been opened.
    PortName(std::int32_t number, const std::string& path)
        : m_name("KYR_DEVICE_COM" + std::to_string(number)) {
        ::setenv(m_name.c_str(), path.c_str(), 1);
    }
    ~PortName() { ::unsetenv(m_name.c_str()); }

private:
    std::string m_name;
};

// The link opened on COM2 mapped to a simulated camera.
struct LinkTo {
    // Members are initialised in the order of their declaration: the port name must be in the
    // environment before the link opens, and `open` needs a finished link. Moving a member would
    // break this. On destruction the link goes first and the variable last.
    explicit LinkTo(const PtyInstrument& camera)
        : port(2, camera.slavePath()), open(link.OpenCameraPort(2)) {}
    PortName port;
    CCameraSerialLink link;
    bool open;
};

// Keeps the three letters of the command and ends with one carriage return: "SPX 2\r" is answered
// "SPX OK\r".
std::optional<std::string> AnswerEveryLine(const std::string& command) {
    return command.substr(0, 3) + " OK\r";
}

// Uses the steady clock, so that a change of the system time cannot distort a measured time-out.
std::int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

TEST(CameraSerialLink, OpensComTwoWithTheCameraSettings) {
    PtyInstrument camera(AnswerEveryLine);
    ASSERT_TRUE(camera.ready());
    LinkTo to(camera);
    ASSERT_TRUE(to.open);
    CCameraSerialLink& link = to.link;
    ASSERT_NE(link.Port(), nullptr);
    // The settings are read back from the open port, so the checks below see what the terminal
    // accepted rather than what was asked for.
    const auto settings = link.Port()->currentSettings();
    ASSERT_TRUE(settings.ok()) << settings.error().message;
    EXPECT_EQ(settings->baudRate, 9600);
    EXPECT_EQ(settings->byteSize, 8);
    EXPECT_EQ(settings->parity, 'n');
    EXPECT_EQ(settings->stopBits, 1);
    EXPECT_EQ(settings->flowControl, flow::rtsCtsXonXoff);

    // A failed opening must also give up the port that was open before: the link then reports
    // closed and a command fails instead of reaching the first camera.
    EXPECT_FALSE(link.OpenCameraPort(7)) << "COM7 is no terminal here";
    EXPECT_FALSE(link.IsOpen());
    EXPECT_FALSE(link.Command("AMD N\r"));
}

TEST(CameraSerialLink, ACommandWithTwoCarriageReturnsWaitsForTwoReplyLines) {
    // The first camera answers only the first line of a command, the second answers both, the
    // second one late.
    PtyInstrument halfDeaf([](const std::string& command) -> std::optional<std::string> {
        // One of two expected lines arrives, so the transaction has to run into its 300 ms limit
        // and fail.
        if (command == "SPX 2\r")
            return std::nullopt;
        return AnswerEveryLine(command);
    });
    PtyInstrument slow([](const std::string& command) -> std::optional<std::string> {
        if (command == "SPX 2\r")
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return AnswerEveryLine(command);
    });
    ASSERT_TRUE(halfDeaf.ready() && slow.ready());
    {
        // The inner block ends this link before the next one is made. Both use the variable for
        // COM2, and the first one's destructor would otherwise unset it after the second had set
        // it.
        LinkTo to(halfDeaf);
        ASSERT_TRUE(to.open);
        CCameraSerialLink& link = to.link;
        char reply[CCameraSerialLink::kReplyRoom] = "stale";
        EXPECT_FALSE(link.CameraTransaction("SMD S\rSPX 2\r", reply, sizeof reply, 300));
    }
    LinkTo to(slow);
    ASSERT_TRUE(to.open);
    CCameraSerialLink& link = to.link;
    // The old text shows that a reply replaces the buffer's content and is not appended to it.
    char reply[CCameraSerialLink::kReplyRoom] = "stale";
    ASSERT_TRUE(link.CameraTransaction("SMD S\rSPX 2\r", reply, sizeof reply, 1000));
    EXPECT_STREQ(reply, "SMD OK\rSPX OK\r");
    EXPECT_EQ(slow.commands(), (std::vector<std::string>{"SMD S\r", "SPX 2\r"}));
}

// The camera sends 151 bytes into a room of 16, of which 15 are kept before the terminating zero.
// The carriage return is the last byte and never reaches the buffer, so the call can succeed only
// if returns are counted as the bytes arrive.
TEST(CameraSerialLink, AReplyLongerThanTheRoomIsCutAndStillCounted) {
    PtyInstrument chatty([](const std::string&) -> std::optional<std::string> {
        return std::string(150, 'x') + "\r";
    });
    ASSERT_TRUE(chatty.ready());
    LinkTo to(chatty);
    ASSERT_TRUE(to.open);
    CCameraSerialLink& link = to.link;
    char reply[16];
    ASSERT_TRUE(link.CameraTransaction("INI\r", reply, sizeof reply, 1000));
    EXPECT_EQ(std::string(reply), std::string(15, 'x'));
}

TEST(CameraSerialLink, ASilentCameraFailsAfterTheTimeOutWithTheQueuesPurged) {
    // It starts an answer and never ends it; then, asked again, answers at once.
    std::atomic<int> asked{0};
    // The first answer has no carriage return, so it never completes a line although bytes have
    // arrived.
    PtyInstrument mute([&](const std::string&) -> std::optional<std::string> {
        return ++asked == 1 ? std::optional<std::string>("BUSY")
                            : std::optional<std::string>("OK\r");
    });
    ASSERT_TRUE(mute.ready());
    LinkTo to(mute);
    ASSERT_TRUE(to.open);
    CCameraSerialLink& link = to.link;
    char reply[CCameraSerialLink::kReplyRoom];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(link.CameraTransaction("AMD N\r", reply, sizeof reply, 1000));
    const std::int64_t took = MillisecondsSince(start);
    // The lower limit tolerates 10 ms of timer rounding, the upper one half a second of delay on a
    // busy machine.
    EXPECT_GE(took, 990);
    EXPECT_LT(took, 1500);
    ASSERT_TRUE(link.CameraTransaction("AMD N\r", reply, sizeof reply, 1000));
    // Without the purge the first answer would still be queued and the reply would read
    // "BUSYOK\r".
    EXPECT_STREQ(reply, "OK\r") << "nothing of the first answer is left";
}

TEST(CameraSerialLink, ExposureCommandsReachTheCameraInOrder) {
    PtyInstrument camera(AnswerEveryLine);
    ASSERT_TRUE(camera.ready());
    LinkTo to(camera);
    ASSERT_TRUE(to.open);
    CCameraSerialLink& link = to.link;
    ASSERT_TRUE(link.SendExposure(0.2, 1, 0));
    ASSERT_TRUE(link.SendExposure(0.032, 3, 1));
    // Kind 0 refuses binning 3, which the SIM kind above accepted. The list below ends with EST,
    // so the refused call sent nothing, not even its first command.
    EXPECT_FALSE(link.SendExposure(0.032, 3, 0));
    EXPECT_EQ(camera.commands(), (std::vector<std::string>{"AMD N\r", "NMD F\r", "FBL 2\r",
                                                           "AMD E\r", "EMD E\r", "EST 299\r"}));
}

} // namespace
} // namespace ostra
