// The lock, the socket and the request to come to the front.
#include <platform/ui/single_instance.h>

#include <platform/base/paths.h>

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {
namespace {

// The socket address of `path`; false when the path is too long for one.
bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

const sockaddr* asSocketAddress(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Asks the copy that listens at `path` to come to the front.
void knock(const std::string& path) {
    sockaddr_un address;
    if (!socketAddress(path, address))
        return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    // The first copy may not listen yet when it is still starting; it then comes up in front.
    (void)::connect(fd, asSocketAddress(address), sizeof address);
    ::close(fd);
}

} // namespace

SingleInstance::SingleInstance(const std::string& name, std::function<void()> onActivate)
    : m_onActivate(std::move(onActivate)) {
    auto folder = userRuntimeFolder();
    if (!folder) {
        m_problem = "no runtime folder: " + folder.error().message;
        return;
    }
    const std::string lockPath = (*folder / (name + ".lock")).string();
    m_socketPath = (*folder / (name + ".sock")).string();
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        m_problem = lockPath + ": " + std::strerror(errno);
        return;
    }
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(m_lock);
        m_lock = -1;
        if (error != EWOULDBLOCK) {
            m_problem = lockPath + ": " + std::strerror(error);
            return;
        }
        m_role = Role::Second;
        knock(m_socketPath);
        return;
    }
    m_role = Role::First;
    // Holding the lock, this copy owns the socket's name: a file left there is stale.
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address))
        return;
    ::unlink(m_socketPath.c_str());
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0 || ::bind(m_listener, asSocketAddress(address), sizeof address) != 0 ||
        ::listen(m_listener, 4) != 0) {
        m_problem = m_socketPath + ": " + std::strerror(errno);
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { onConnection(); });
}

SingleInstance::~SingleInstance() {
    m_notifier.reset();
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_socketPath.c_str());
    }
    if (m_lock >= 0)
        ::close(m_lock);
}

void SingleInstance::onConnection() {
    bool knocked = false;
    for (;;) {
        const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0)
            break;
        ::close(peer);
        knocked = true;
    }
    if (knocked && m_onActivate)
        m_onActivate();
}

} // namespace platform
