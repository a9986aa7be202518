// One running copy of a program per user. The first copy holds a lock file and listens on a
// socket, both in the user's runtime folder; a later copy finds the lock taken, connects to the
// socket so that the first copy brings its window to the front, and ends. Nothing is read from
// the socket: a connection is the whole request.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace platform {

class SingleInstance {
public:
    enum class Role {
        First,  // this copy runs; later copies reach it
        Second, // another copy runs and was asked to come to the front
        Alone,  // the runtime folder or the lock cannot be used: runs without the check
    };

    // `name` names the lock and the socket (name.lock, name.sock). The first copy calls
    // `onActivate` on the user-interface thread whenever a later copy starts. Create after the
    // application object.
    SingleInstance(const std::string& name, std::function<void()> onActivate);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return m_role; }
    // Why the role is Alone.
    const std::string& problem() const { return m_problem; }

private:
    void onConnection();

    std::function<void()> m_onActivate;
    Role m_role = Role::Alone;
    std::string m_problem;
    int m_lock = -1;
    int m_listener = -1;
    std::string m_socketPath;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace platform
