// Holding the periodic update list off while a device sends a sequence that must stay whole.
#pragma once

namespace mavik {

// A root that can suspend its update list. The program's root does it through its update list;
// a root used by tests may implement this instead.
class IUpdateSuspension {
public:
    virtual ~IUpdateSuspension() = default;
    // Returns whether updates were suspended before the call.
    virtual bool SetUpdateSuspended(bool suspended) = 0;
};

// Suspends the current root's update list for its lifetime, then restores the state it found
// (a list that was already suspended stays suspended). Does nothing without such a root.
class ScopedUpdateSuspension {
public:
    ScopedUpdateSuspension();
    ~ScopedUpdateSuspension();
    ScopedUpdateSuspension(const ScopedUpdateSuspension&) = delete;
    ScopedUpdateSuspension& operator=(const ScopedUpdateSuspension&) = delete;

private:
    bool m_wasSuspended = false;
    bool m_held = false;
};

} // namespace mavik
