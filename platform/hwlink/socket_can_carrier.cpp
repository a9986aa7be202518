// The SocketCAN carrier.
#include <platform/hwlink/socket_can_carrier.h>

#include <platform/base/cformat.h>
#include <platform/base/paths.h>
#include <platform/base/strings.h>
#include <platform/hwlink/can_framing.h>
#include <platform/hwlink/hwlink_errors.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::hwlink {
namespace {

constexpr int kArpHardwareCan = 280; // ARPHRD_CAN, as /sys reports an interface's type

bool isInterfaceNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
}

Status checkInterfaceName(std::string_view name) {
    const bool wellFormed = !name.empty() && name.size() < IFNAMSIZ && name != "." &&
                            name != ".." &&
                            std::all_of(name.begin(), name.end(), isInterfaceNameChar);
    if (!wellFormed) {
        return Status::failure(error::badName,
                               "\"" + std::string(name) + "\" is not a network interface name");
    }
    return Status::success();
}

std::string canInterfaceText(std::string_view name) {
    return "CAN interface \"" + std::string(name) + "\"";
}

} // namespace

Expected<std::unique_ptr<SocketCanCarrier>> SocketCanCarrier::open(std::string_view interfaceName,
                                                                   Clock& clock) {
    if (Status named = checkInterfaceName(interfaceName); !named) {
        return named.error();
    }
    const std::string name(interfaceName);
    const unsigned index = ::if_nametoindex(name.c_str());
    if (index == 0) {
        return Error{ENODEV, canInterfaceText(name) + " does not exist"};
    }
    Expected<std::string> type = readWholeFile("/sys/class/net/" + name + "/type");
    if (type && parseInt32(trim(*type)) != kArpHardwareCan) {
        return Error{error::wrongDevice, canInterfaceText(name) + " is not a CAN interface"};
    }
    int fd = ::socket(PF_CAN, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, CAN_RAW);
    if (fd < 0) {
        const int err = errno;
        return Error{err, "CAN sockets are not available for " + canInterfaceText(name) + ": " +
                              std::strerror(err)};
    }
    // Only standard data frames from the modules' answer identifiers.
    can_filter filter{};
    filter.can_id = kCanAnswerIdBase;
    filter.can_mask = 0x700 | CAN_EFF_FLAG | CAN_RTR_FLAG;
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = static_cast<int>(index);
    if (::setsockopt(fd, SOL_CAN_RAW, CAN_RAW_FILTER, &filter, sizeof filter) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const int err = errno;
        ::close(fd);
        return Error{err, canInterfaceText(name) + " cannot be bound: " + std::strerror(err)};
    }
    return std::unique_ptr<SocketCanCarrier>(new SocketCanCarrier(fd, name, clock));
}

SocketCanCarrier::SocketCanCarrier(int fd, std::string interfaceName, Clock& clock)
    : m_fd(fd), m_interface(std::move(interfaceName)), m_clock(clock) {}

SocketCanCarrier::~SocketCanCarrier() {
    ::close(m_fd);
}

Status SocketCanCarrier::sendString(std::string_view framed) {
    std::optional<CanCommand> command = parseCanCommand(framed);
    if (!command) {
        return Status::failure(error::invalidArgument,
                               "CAN command \"" + std::string(framed) +
                                   "\" does not begin with an address and \"P\"");
    }
    const std::uint32_t id = kCanCommandIdBase + static_cast<unsigned char>(command->address);
    std::lock_guard lock(m_mutex);
    std::string_view text = command->command;
    do {
        can_frame frame{};
        frame.can_id = id;
        frame.can_dlc = static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), CAN_MAX_DLEN));
        std::memcpy(frame.data, text.data(), frame.can_dlc);
        text.remove_prefix(frame.can_dlc);
        for (;;) {
            if (::write(m_fd, &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame)) {
                break;
            }
            if (errno == EINTR) {
                continue;
            }
            // A full transmit queue clears as the bus takes frames; wait for room briefly.
            pollfd pfd{m_fd, POLLOUT, 0};
            if (errno == EAGAIN || errno == ENOBUFS) {
                if (::poll(&pfd, 1, 100) > 0) {
                    continue;
                }
            }
            const int err = errno;
            return Status::failure(err, "send on " + canInterfaceText(m_interface) +
                                            " failed: " + std::strerror(err));
        }
    } while (!text.empty());
    return Status::success();
}

bool SocketCanCarrier::takeLineLocked(char terminator, std::string& line) {
    for (auto& [address, text] : m_partial) {
        const std::size_t end = text.find(terminator);
        if (end == std::string::npos) {
            continue;
        }
        line = formatCanAnswer(std::string_view(&address, 1), text.substr(0, end));
        text.erase(0, end + 1);
        return true;
    }
    return false;
}

Expected<std::string> SocketCanCarrier::readAnswer(char terminator, std::int32_t timeoutMs) {
    std::lock_guard lock(m_mutex);
    const std::int64_t deadline = m_clock.tickMilliseconds() + std::max<std::int32_t>(timeoutMs, 0);
    std::string line;
    for (;;) {
        if (takeLineLocked(terminator, line)) {
            return line;
        }
        can_frame frame{};
        ssize_t got = ::read(m_fd, &frame, sizeof frame);
        if (got == static_cast<ssize_t>(sizeof frame)) {
            const char address = static_cast<char>(frame.can_id - kCanAnswerIdBase);
            m_partial[address].append(reinterpret_cast<const char*>(frame.data),
                                      std::min<std::size_t>(frame.can_dlc, CAN_MAX_DLEN));
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            const int err = errno;
            return Error{err, "receive on " + canInterfaceText(m_interface) +
                                  " failed: " + std::strerror(err)};
        }
        const std::int64_t remaining = deadline - m_clock.tickMilliseconds();
        pollfd pfd{m_fd, POLLIN, 0};
        if (remaining <= 0 || ::poll(&pfd, 1, static_cast<int>(remaining)) == 0) {
            return Error{error::timedOut,
                         formatC("no answer on %s within %d ms",
                                 canInterfaceText(m_interface).c_str(), timeoutMs)};
        }
    }
}

void SocketCanCarrier::flushLine() {
    std::lock_guard lock(m_mutex);
    m_partial.clear();
    can_frame frame{};
    while (::read(m_fd, &frame, sizeof frame) > 0) {
    }
}

std::string SocketCanCarrier::carrierVersion() const {
    return "SocketCAN " + m_interface;
}

Status SocketCanCarrier::carrierStatus() const {
    ifreq request{};
    std::memcpy(request.ifr_name, m_interface.c_str(), m_interface.size());
    std::lock_guard lock(m_mutex);
    if (::ioctl(m_fd, SIOCGIFFLAGS, &request) != 0) {
        const int err = errno;
        return Status::failure(err, canInterfaceText(m_interface) +
                                        " state unreadable: " + std::strerror(err));
    }
    if ((request.ifr_flags & IFF_UP) == 0) {
        return Status::failure(error::closed, canInterfaceText(m_interface) + " is down");
    }
    return Status::success();
}

} // namespace platform::hwlink
