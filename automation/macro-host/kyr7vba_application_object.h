// CKyr7VbaApplicationObject: the macro entry object (IApplication). Every project's code runs
// with it as its application object, so that `Kyr7`, `ProjectCount` or `MacroRun "p.kvb", "M"`
// need no object in front of them; programs create more of it as "Kyr7Vba.Root". It holds no
// state of its own: each member forwards to the host application (the project and macro
// operations of MacroEntryMembers), to the event object or to the Stop Macros window.
//
// Lifetime: it holds the application weakly (without it every member answers 0, "" or nothing)
// and the server lock from construction until ReleaseFromHost or its destruction.
// User-interface thread only.
#pragma once

#include <automation/interface/kyr7vba_application_rows.h>

#include <platform/automation/dispatch_map.h>

#include <memory>

namespace kyr7vba {

class CKyr7VbaApp;

class CKyr7VbaApplicationObject final : public platform::DispatchObject<CKyr7VbaApplicationObject> {
public:
    explicit CKyr7VbaApplicationObject(std::weak_ptr<CKyr7VbaApp> application);
    ~CKyr7VbaApplicationObject() override;
    static const platform::DispatchMap& dispatchMap();

    std::shared_ptr<CKyr7VbaApp> HostApplication() const { return m_application.lock(); }
    // The host keeps the object without keeping the server: the lock goes.
    void ReleaseFromHost();

    // Queued for every receiver as a server's event is; nothing while the events are off.
    void ThrowEvent(std::int32_t eventNr, const platform::Variant& param) const;
    // Running code is asked to stop, then every message waiting in the queue is handled.
    void CancelMacros() const;

private:
    std::weak_ptr<CKyr7VbaApp> m_application;
    bool m_locked = false;
};

} // namespace kyr7vba
