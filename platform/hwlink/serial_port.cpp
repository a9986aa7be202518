// Serial lines on termios.
#include <platform/hwlink/serial_port.h>

#include <platform/base/cformat.h>
#include <platform/hwlink/device_names.h>
#include <platform/hwlink/hwlink_errors.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace platform::hwlink {
namespace {

std::string systemMessage(int err) {
    return std::strerror(err);
}

std::optional<speed_t> termiosSpeed(std::int32_t baud) {
    struct Entry {
        std::int32_t baud;
        speed_t speed;
    };
    static constexpr std::array<Entry, 20> kSpeeds{{
        {50, B50},         {75, B75},         {110, B110},       {134, B134},
        {150, B150},       {300, B300},       {600, B600},       {1200, B1200},
        {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},
        {38400, B38400},   {57600, B57600},   {115200, B115200}, {230400, B230400},
        {460800, B460800}, {500000, B500000}, {921600, B921600}, {1000000, B1000000},
    }};
    for (const Entry& entry : kSpeeds) {
        if (entry.baud == baud) {
            return entry.speed;
        }
    }
    return std::nullopt;
}

Status applySettings(termios& tio, const SerialSettings& settings) {
    std::optional<speed_t> speed = termiosSpeed(settings.baudRate);
    if (!speed) {
        return Status::failure(error::unsupported,
                               formatC("baud rate %d has no termios speed", settings.baudRate));
    }
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, *speed);
    ::cfsetospeed(&tio, *speed);
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    switch (settings.byteSize) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    case 8:
        tio.c_cflag |= CS8;
        break;
    default:
        return Status::failure(error::unsupported,
                               formatC("byte size %d is not 5 to 8", settings.byteSize));
    }
    switch (settings.parity) {
    case 0:
    case 'n':
        break;
    case 'e':
        tio.c_cflag |= PARENB;
        break;
    case 'o':
        tio.c_cflag |= PARENB | PARODD;
        break;
    default:
        return Status::failure(error::unsupported,
                               formatC("parity '%c' is not n, e or o", settings.parity));
    }
    switch (settings.stopBits) {
    case 0:
    case 1:
        break;
    case 2:
        tio.c_cflag |= CSTOPB;
        break;
    default:
        return Status::failure(error::unsupported,
                               formatC("stop bits %d is not 1 or 2", settings.stopBits));
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    switch (settings.flowControl) {
    case flow_control::none:
    case flow_control::dtrDsr:
        break;
    case flow_control::rtsCts:
        tio.c_cflag |= CRTSCTS;
        break;
    case flow_control::xonXoff:
        tio.c_iflag |= IXON | IXOFF;
        break;
    case flow_control::rtsCtsXonXoff:
        tio.c_cflag |= CRTSCTS;
        tio.c_iflag |= IXON | IXOFF;
        break;
    default:
        return Status::failure(error::unsupported,
                               formatC("flow control code %d is unknown", settings.flowControl));
    }
    tio.c_cc[VSTART] = 17; // XON
    tio.c_cc[VSTOP] = 19;  // XOFF
    // Reads never block in the driver: waiting is done with poll() against our own deadline.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return Status::success();
}

// Closes the descriptor unless released, so every early return of open() cleans up.
class FdGuard {
public:
    explicit FdGuard(int fd) : m_fd(fd) {}
    ~FdGuard() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

Expected<std::unique_ptr<SerialPort>>
SerialPort::open(std::string_view portName, const SerialSettings& settings, Clock& clock) {
    Expected<std::filesystem::path> device = resolveSerialDevice(portName);
    if (!device) {
        return device.error();
    }
    const std::string path = device->string();
    const std::string name(portName);
    const std::string what = "serial port " + name + " (" + path + ")";
    termios probe{};
    if (Status checked = applySettings(probe, settings); !checked) {
        return Error{checked.code(), what + ": " + checked.message()};
    }
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return Error{err, what + " cannot be opened: " + systemMessage(err)};
    }
    FdGuard guard(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode) || ::isatty(fd) == 0) {
        return Error{error::wrongDevice, what + " is not a terminal device"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            return Error{error::busy, what + " is in use by another user"};
        }
        return Error{err, what + " cannot be locked: " + systemMessage(err)};
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        const int err = errno;
        return Error{err, what + ": line settings unreadable: " + systemMessage(err)};
    }
    (void)applySettings(tio, settings); // checked above on a blank copy
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int err = errno;
        return Error{err, what + ": line settings refused: " + systemMessage(err)};
    }
    // Other openers are refused by the driver too; root may still open, the flock catches us.
    (void)::ioctl(fd, TIOCEXCL);
    if (settings.flowControl == flow_control::dtrDsr) {
        int lines = TIOCM_DTR | TIOCM_RTS;
        (void)::ioctl(fd, TIOCMBIS, &lines); // pseudo-terminals have no modem lines
    }
    (void)::tcflush(fd, TCIOFLUSH);
    return std::unique_ptr<SerialPort>(new SerialPort(guard.release(), name, path, clock));
}

SerialPort::SerialPort(int fd, std::string portName, std::string devicePath, Clock& clock)
    : m_fd(fd), m_timeoutMs(kDefaultSerialTimeoutMs), m_portName(std::move(portName)),
      m_devicePath(std::move(devicePath)), m_clock(clock) {}

SerialPort::~SerialPort() {
    close();
}

bool SerialPort::isOpen() const {
    std::lock_guard lock(m_mutex);
    return m_fd >= 0;
}

void SerialPort::close() {
    std::lock_guard lock(m_mutex);
    if (m_fd >= 0) {
        ::close(m_fd); // drops the flock as well
        m_fd = -1;
    }
    m_pending.clear();
}

Status SerialPort::setTimeout(std::int32_t ms) {
    if (ms < 0) {
        return Status::failure(error::invalidArgument,
                               formatC("time-out %d ms is negative", static_cast<int>(ms)));
    }
    std::lock_guard lock(m_mutex);
    m_timeoutMs = ms;
    return Status::success();
}

std::int32_t SerialPort::timeout() const {
    std::lock_guard lock(m_mutex);
    return m_timeoutMs;
}

Status SerialPort::sendString(std::string_view text) {
    std::lock_guard lock(m_mutex);
    return writeAllLocked(text);
}

Status SerialPort::writeChar(char c) {
    std::lock_guard lock(m_mutex);
    return writeAllLocked(std::string_view(&c, 1));
}

Status SerialPort::writeAllLocked(std::string_view bytes) {
    if (m_fd < 0) {
        return Status::failure(error::closed, "serial port " + m_portName + " is closed");
    }
    const std::int64_t deadline = deadlineLocked();
    while (!bytes.empty()) {
        ssize_t written = ::write(m_fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN) {
            const int err = errno;
            return Status::failure(err,
                                   "write to " + m_portName + " failed: " + systemMessage(err));
        }
        const std::int64_t remaining = deadline - m_clock.tickMilliseconds();
        pollfd pfd{m_fd, POLLOUT, 0};
        if (remaining <= 0 || ::poll(&pfd, 1, static_cast<int>(remaining)) == 0) {
            return Status::failure(error::timedOut,
                                   formatC("write to %s timed out with %zu characters unsent",
                                           m_portName.c_str(), bytes.size()));
        }
    }
    return Status::success();
}

Status SerialPort::fillLocked(std::int64_t deadline) {
    if (m_fd < 0) {
        return Status::failure(error::closed, "serial port " + m_portName + " is closed");
    }
    for (;;) {
        std::array<char, 256> chunk{};
        ssize_t got = ::read(m_fd, chunk.data(), chunk.size());
        if (got > 0) {
            m_pending.append(chunk.data(), static_cast<std::size_t>(got));
            return Status::success();
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            const int err = errno;
            // A pseudo-terminal whose other side closed reports EIO: the instrument is gone.
            return Status::failure(err == EIO ? error::closed : err,
                                   "read from " + m_portName + " failed: " + systemMessage(err));
        }
        const std::int64_t remaining = deadline - m_clock.tickMilliseconds();
        pollfd pfd{m_fd, POLLIN, 0};
        // A poll that runs out ends the wait even if the injected clock has not moved, so a
        // test clock can never make a read hang.
        if (remaining <= 0 || ::poll(&pfd, 1, static_cast<int>(remaining)) == 0) {
            return Status::failure(error::timedOut,
                                   formatC("read from %s timed out after %d ms", m_portName.c_str(),
                                           static_cast<int>(m_timeoutMs)));
        }
    }
}

Expected<std::string> SerialPort::readLine(char terminator, std::size_t room) {
    if (room == 0) {
        return Error{error::invalidArgument, "a line read needs room for one character"};
    }
    std::lock_guard lock(m_mutex);
    const std::int64_t deadline = deadlineLocked();
    for (;;) {
        const std::size_t end = m_pending.find(terminator);
        if (end != std::string::npos && end < room) {
            std::string line = m_pending.substr(0, end + 1);
            m_pending.erase(0, end + 1);
            return line;
        }
        if (m_pending.size() >= room) {
            std::string line = m_pending.substr(0, room);
            m_pending.erase(0, room);
            return line;
        }
        if (Status filled = fillLocked(deadline); !filled) {
            return filled.error();
        }
    }
}

Expected<char> SerialPort::readChar() {
    std::lock_guard lock(m_mutex);
    const std::int64_t deadline = deadlineLocked();
    if (m_pending.empty()) {
        if (Status filled = fillLocked(deadline); !filled) {
            return filled.error();
        }
    }
    const char c = m_pending.front();
    m_pending.erase(0, 1);
    return c;
}

Status SerialPort::flush() {
    std::lock_guard lock(m_mutex);
    m_pending.clear();
    if (m_fd < 0) {
        return Status::failure(error::closed, "serial port " + m_portName + " is closed");
    }
    if (::tcflush(m_fd, TCIOFLUSH) != 0) {
        const int err = errno;
        return Status::failure(err, "flush of " + m_portName + " failed: " + systemMessage(err));
    }
    return Status::success();
}

Expected<std::string> SerialPort::readAvailable(std::size_t room) {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return Error{error::closed, "serial port " + m_portName + " is closed"};
    }
    while (m_pending.size() < room) {
        std::array<char, 256> chunk{};
        const ssize_t got = ::read(m_fd, chunk.data(), chunk.size());
        if (got > 0) {
            m_pending.append(chunk.data(), static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            const int err = errno;
            return Error{err == EIO ? error::closed : err,
                         "read from " + m_portName + " failed: " + systemMessage(err)};
        }
        break;
    }
    const std::size_t taken = std::min(room, m_pending.size());
    std::string text = m_pending.substr(0, taken);
    m_pending.erase(0, taken);
    return text;
}

Status SerialPort::flushOutput() {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return Status::failure(error::closed, "serial port " + m_portName + " is closed");
    }
    if (::tcflush(m_fd, TCOFLUSH) != 0) {
        const int err = errno;
        return Status::failure(err, "flush of " + m_portName + " failed: " + systemMessage(err));
    }
    return Status::success();
}

Expected<SerialSettings> SerialPort::currentSettings() const {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return Error{error::closed, "serial port " + m_portName + " is closed"};
    }
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0) {
        const int err = errno;
        return Error{err, m_portName + ": line settings unreadable: " + systemMessage(err)};
    }
    SerialSettings settings;
    settings.baudRate = 0;
    const speed_t speed = ::cfgetospeed(&tio);
    for (const std::int32_t baud :
         {50,   75,    110,   134,   150,    300,    600,    1200,   2400,   4800,
          9600, 19200, 38400, 57600, 115200, 230400, 460800, 500000, 921600, 1000000}) {
        if (termiosSpeed(baud) == speed) {
            settings.baudRate = baud;
        }
    }
    switch (tio.c_cflag & CSIZE) {
    case CS5:
        settings.byteSize = 5;
        break;
    case CS6:
        settings.byteSize = 6;
        break;
    case CS7:
        settings.byteSize = 7;
        break;
    default:
        settings.byteSize = 8;
        break;
    }
    settings.parity = (tio.c_cflag & PARENB) == 0 ? 'n' : (tio.c_cflag & PARODD) != 0 ? 'o' : 'e';
    settings.stopBits = (tio.c_cflag & CSTOPB) != 0 ? 2 : 1;
    settings.flowControl = flow_control::none;
    if ((tio.c_cflag & CRTSCTS) != 0) {
        settings.flowControl |= flow_control::rtsCts;
    }
    if ((tio.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF)) {
        settings.flowControl |= flow_control::xonXoff;
    }
    return settings;
}

Status SerialPort::release() {
    std::lock_guard lock(m_mutex);
    if (m_fd < 0) {
        return Status::failure(error::closed, "serial port " + m_portName + " is closed");
    }
    const std::int64_t deadline = deadlineLocked();
    for (;;) {
        int queued = 0;
        if (::ioctl(m_fd, TIOCOUTQ, &queued) != 0 || queued <= 0) {
            return Status::success();
        }
        if (m_clock.tickMilliseconds() >= deadline) {
            return Status::failure(error::timedOut, formatC("%d characters still unsent on %s",
                                                            queued, m_portName.c_str()));
        }
        m_clock.sleepMilliseconds(1);
    }
}

} // namespace platform::hwlink
