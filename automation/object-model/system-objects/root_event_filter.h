// CRootEventFilter: the first receiver of every queued system event. It keeps the fast track
// switch consistent with the recording the data server made active (or beeps when that happens
// during a scan) and opens the laser dialog that the correlation module asks for, consuming that
// request so that no listener, macro or the user interface sees it.
//
// States: inert (no root) --SetRoot--> active --ClearRoot / Reset--> inert. Inert it consumes
// nothing and does nothing.
// User-interface thread only.
#pragma once

#include <automation/object-model/events/system_event_listener.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <memory>

namespace kyr7vba {

class CDialogEntries;
class CKyr7VbaApp;
class IServerUi;

// The root as the filter sees it.
class IRootFilterServices {
public:
    virtual ~IRootFilterServices() = default;
    // Whether the hardware program's scan controller scans or bleaches now.
    virtual bool IsScanOrBleachRunning() const = 0;
    virtual IServerUi& Ui() const = 0;
    // The data server's current recording; null while none is bound.
    virtual platform::ComPtr<platform::IDispatch> Recording() const = 0;
    // Null once the root has cleaned up.
    virtual CDialogEntries* DialogEntries() const = 0;
    // Checks the current recording against the hardware.
    virtual void CheckRecordData() = 0;
};

class CRootEventFilter : public ISystemEventFilter {
public:
    explicit CRootEventFilter(std::shared_ptr<CKyr7VbaApp> application)
        : m_application(std::move(application)) {}

    // False for a null root, which changes nothing.
    bool SetRoot(const std::shared_ptr<IRootFilterServices>& root);
    void ClearRoot() { m_root.reset(); }
    void Reset() {
        m_root.reset();
        m_application.reset();
    }

    bool OnSystemEvent(std::int32_t& eventNr, platform::Variant& value) override;
    // Property events are never consumed.
    bool OnPropertyEvent(std::int32_t&, std::string_view, std::int32_t&,
                         platform::Variant&) override {
        return false;
    }

private:
    void OnActiveRecordingChanged(IRootFilterServices& root);

    std::shared_ptr<CKyr7VbaApp> m_application;
    // Weak: the root owns the filter.
    std::weak_ptr<IRootFilterServices> m_root;
};

} // namespace kyr7vba
