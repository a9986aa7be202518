// The serial line to driver P's camera.
#include <data-server/image-operations/camera/drivers/camera_serial_link.h>

#include <data-server/image-operations/camera/drivers/camera_commands.h>

#include <platform/hwlink/device_names.h>

#include <algorithm>

namespace ostra {

using platform::hwlink::SerialPort;
using platform::hwlink::SerialSettings;

CCameraSerialLink::CCameraSerialLink(platform::Clock& clock) : m_clock(clock) {}

CCameraSerialLink::~CCameraSerialLink() {
    CloseCameraPort();
}

SerialSettings CCameraSerialLink::PortSettings() {
    SerialSettings settings;
    settings.baudRate = 9600;
    settings.byteSize = 8;
    settings.parity = 'n';
    settings.stopBits = 1;
    settings.flowControl = platform::hwlink::flow_control::rtsCtsXonXoff;
    return settings;
}

bool CCameraSerialLink::OpenCameraPort(std::int32_t portNumber) {
    CloseCameraPort();
    auto opened =
        SerialPort::open(platform::hwlink::serialPortName(portNumber), PortSettings(), m_clock);
    // m_port is still null here, so IsOpen() reports false after a failure.
    if (!opened.ok())
        return false;
    m_port = std::move(*opened);
    // Reads hand back what has arrived; writes wait at most 200 ms per call of the port.
    if (!m_port->setTimeout(200).ok() || !m_port->flush().ok()) {
        m_port.reset();
        return false;
    }
    return true;
}

void CCameraSerialLink::CloseCameraPort() {
    m_port.reset();
}

void CCameraSerialLink::purgeAll() {
    // The result is ignored because the callers purge on paths that already return false.
    if (m_port)
        (void)m_port->flush();
}

// Needs an open port; both callers check m_port first. The deadline is an absolute tick of
// m_clock, not a duration.
bool CCameraSerialLink::sendWithinLocked(std::string_view text, std::int64_t deadline) {
    if (!m_port->flushOutput().ok())
        return false;
    // The port waits for a full write and for an empty output queue at most its own time-out:
    // that is what is left of the caller's.
    const auto left = [&] {
        return static_cast<std::int32_t>(std::max<std::int64_t>(0, deadline - now()));
    };
    // The time-out is set again before release() because the write has used part of it: of 1000
    // ms, a write taking 300 leaves 700.
    if (!m_port->setTimeout(left()).ok() || !m_port->sendString(text).ok() ||
        !m_port->setTimeout(left()).ok() || !m_port->release().ok()) {
        purgeAll();
        return false;
    }
    // Each step can succeed and the last still end late, so the clock is checked once more.
    if (now() > deadline) {
        purgeAll();
        return false;
    }
    return true;
}

bool CCameraSerialLink::SendCameraText(std::string_view text, std::int32_t timeoutMs) {
    if (!m_port)
        return false;
    // A negative time-out counts as 0.
    return sendWithinLocked(text, now() + std::max(timeoutMs, 0));
}

bool CCameraSerialLink::CameraTransaction(std::string_view command, char* reply,
                                          std::size_t replySize, std::int32_t timeoutMs) {
    // Built before the port check, so the caller's buffer is zero-terminated even when the port is
    // closed. A null reply is given no room and only its lines are counted.
    camera_commands::CameraReply collected(reply, reply == nullptr ? 0 : replySize);
    if (!m_port)
        return false;
    // One deadline covers both the sending and the wait for the reply.
    const std::int64_t deadline = now() + std::max(timeoutMs, 0);
    if (!sendWithinLocked(command, deadline))
        return false;
    const std::int32_t expected = camera_commands::ExpectedReplyLines(command);
    // A command without a carriage return expects no lines and succeeds as soon as it is sent;
    // "SMD S\rSPX 4\r" waits for two.
    while (collected.Lines() < expected) {
        auto chunk = m_port->readAvailable(kReadChunk);
        if (!chunk.ok()) {
            // Drops the rest of a broken reply, whose carriage returns could otherwise count
            // towards the next command.
            purgeAll();
            return false;
        }
        collected.Append(*chunk);
        // Tested before the deadline, so a reply completed by the last read still succeeds.
        if (collected.Lines() >= expected)
            break;
        if (now() >= deadline) {
            purgeAll();
            return false;
        }
        // A full chunk suggests that more is waiting and is followed by another read at once; a
        // shorter one means the queue was drained.
        if (chunk->size() < kReadChunk)
            m_clock.sleepMilliseconds(kPauseMs);
    }
    return true;
}

bool CCameraSerialLink::Command(std::string_view command, std::int32_t timeoutMs) {
    char reply[kReplyRoom];
    return CameraTransaction(command, reply, sizeof reply, timeoutMs);
}

bool CCameraSerialLink::SendExposure(double seconds, std::int32_t cameraBinning,
                                     std::int32_t simKind) {
    const auto commands = camera_commands::ExposureCommands(seconds, cameraBinning, simKind);
    if (!commands)
        return false;
    // Order matters, and each command has its own time-out. After a failure the commands already
    // accepted are not undone.
    for (const std::string& command : *commands)
        if (!Command(command, camera_commands::kDefaultTimeoutMs))
            return false;
    return true;
}

} // namespace ostra
