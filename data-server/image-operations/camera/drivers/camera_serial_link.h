// CCameraSerialLink: the serial line to driver P's camera: 9600 baud 8N1 with CTS output flow
// control and XON/XOFF both ways, reads that return at once with what has arrived, and command
// transactions whose reply is complete when as many carriage returns came back as the command
// held. Every time-out counts from the start of the call; on a time-out both queues are purged.
// Nothing is shown here: a failure makes the caller's step fail.
//
// States: closed --OpenCameraPort--> open --CloseCameraPort / OpenCameraPort / destruction-->
// closed. Not thread-safe: the driver calls it from one thread at a time.
#pragma once

#include <platform/base/clock.h>
#include <platform/hwlink/serial_port.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ostra {

class CCameraSerialLink {
public:
    // The reply room the driver gives every transaction, terminating zero included.
    static constexpr std::size_t kReplyRoom = 100;
    // Characters taken from the port per read.
    static constexpr std::size_t kReadChunk = 100;
    static constexpr std::int32_t kPauseMs = 10;

    explicit CCameraSerialLink(platform::Clock& clock = platform::systemClock());
    ~CCameraSerialLink();
    CCameraSerialLink(const CCameraSerialLink&) = delete;
    CCameraSerialLink& operator=(const CCameraSerialLink&) = delete;

    static platform::hwlink::SerialSettings PortSettings();

    // Closes an open port, then opens "COM<portNumber>" exclusively with PortSettings() and
    // purges it; false, closed, when any step fails.
    bool OpenCameraPort(std::int32_t portNumber);
    void CloseCameraPort();
    bool IsOpen() const { return m_port != nullptr; }

    // Purges what was not sent, writes `text` and waits until it has left, within `timeoutMs`.
    bool SendCameraText(std::string_view text, std::int32_t timeoutMs);
    // Sends `command` and collects the reply into `reply` (zero-terminated, at most replySize - 1
    // characters kept) until it held as many carriage returns as `command`; the reply text is not
    // interpreted.
    bool CameraTransaction(std::string_view command, char* reply, std::size_t replySize,
                           std::int32_t timeoutMs);
    // A transaction with a reply room of kReplyRoom whose text is dropped.
    bool Command(std::string_view command, std::int32_t timeoutMs = 1000);

    // The exposure commands (camera_commands.h) one transaction each; false at the first that
    // fails, and without sending for a camera binning other than 1, 2, 4 or 8 outside SIM.
    bool SendExposure(double seconds, std::int32_t cameraBinning, std::int32_t simKind);

    // The open port, for reading its settings back; null while closed.
    const platform::hwlink::SerialPort* Port() const { return m_port.get(); }

private:
    bool sendWithinLocked(std::string_view text, std::int64_t deadline);
    void purgeAll();
    std::int64_t now() const { return m_clock.tickMilliseconds(); }

    platform::Clock& m_clock;
    std::unique_ptr<platform::hwlink::SerialPort> m_port;
};

} // namespace ostra
