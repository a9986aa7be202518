// A serial line on termios: open with the link's settings, send text, read lines up to a
// terminator or single characters with a time-out, flush, release and close.
#pragma once

#include <platform/base/clock.h>
#include <platform/base/result.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::hwlink {

// Flow-control codes as the link records carry them.
namespace flow_control {
inline constexpr std::int32_t none = 0;
// Linux has no DTR/DSR handshake: DTR and RTS are raised while the port is open and nothing
// waits on DSR. Instruments that need the handshake see a ready host at all times.
inline constexpr std::int32_t dtrDsr = 1;
inline constexpr std::int32_t rtsCts = 2;
inline constexpr std::int32_t xonXoff = 4;
// CTS output flow control and XON/XOFF in both directions at once.
inline constexpr std::int32_t rtsCtsXonXoff = rtsCts | xonXoff;
} // namespace flow_control

struct SerialSettings {
    std::int32_t baudRate = 9600;
    std::int32_t byteSize = 8; // 5..8
    // 'n', 'e' or 'o'; 0 (a record whose parity word was not understood) means no parity.
    char parity = 'n';
    std::int32_t stopBits = 1; // 1 or 2; 0 is taken as 1
    std::int32_t flowControl = flow_control::none;
};

inline constexpr std::int32_t kDefaultSerialTimeoutMs = 1000;
// Characters a line read hands back at most, terminator included.
inline constexpr std::size_t kDefaultLineRoom = 254;

// One open port. Each operation is atomic with respect to the others (one mutex), so two
// command sets sharing a line never interleave the bytes of one call; keeping a command and
// its answer together is the caller's business.
//
// The receive time-out belongs to the port, not to the process: a caller that raises it for
// one read affects only this line.
class SerialPort {
public:
    // `portName` is "COM<n>" or a /dev/ path (see device_names.h). The port is taken
    // exclusively (flock and TIOCEXCL); a port held by another user fails with error::busy.
    static Expected<std::unique_ptr<SerialPort>>
    open(std::string_view portName, const SerialSettings& settings, Clock& clock = systemClock());
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    const std::string& portName() const { return m_portName; }
    const std::string& devicePath() const { return m_devicePath; }
    bool isOpen() const;

    // Sends all of `text`; fails with error::timedOut when the line does not take it in time.
    Status sendString(std::string_view text);
    Status writeChar(char c);

    // Characters up to and including `terminator`, or `room` characters when no terminator
    // came before the line filled. error::timedOut when neither happened within the time-out;
    // characters received so far stay for the next read (or a flush).
    Expected<std::string> readLine(char terminator, std::size_t room = kDefaultLineRoom);
    Expected<char> readChar();
    // What has arrived, at most `room` characters, without waiting; empty when nothing has.
    Expected<std::string> readAvailable(std::size_t room);

    // A negative time-out is refused; 0 means "what has already arrived".
    Status setTimeout(std::int32_t ms);
    std::int32_t timeout() const;

    // Discards everything received and not read, and everything not yet sent.
    Status flush();
    // Discards only what was not yet sent.
    Status flushOutput();
    // The line's settings as the device reports them now.
    Expected<SerialSettings> currentSettings() const;
    // Waits (bounded by the time-out) until what was sent has left the port, so the line is
    // free for the next command.
    Status release();
    void close();

private:
    // The end of a wait of the set time from now. The clock counts whole milliseconds, so now
    // may already be up to one past its last tick: one more keeps a wait from ending early.
    std::int64_t deadlineLocked() const { return m_clock.tickMilliseconds() + m_timeoutMs + 1; }
    SerialPort(int fd, std::string portName, std::string devicePath, Clock& clock);

    // All with m_mutex held.
    Status writeAllLocked(std::string_view bytes);
    // Reads what is available into m_pending, waiting at most until `deadline` (tick ms).
    Status fillLocked(std::int64_t deadline);

    mutable std::mutex m_mutex;
    int m_fd;                 // guarded by m_mutex; -1 once closed
    std::string m_pending;    // guarded by m_mutex: received, not yet handed out
    std::int32_t m_timeoutMs; // guarded by m_mutex
    const std::string m_portName;
    const std::string m_devicePath;
    Clock& m_clock;
};

} // namespace platform::hwlink
