// IDialogServices: what the server's instrument dialogs reach of the server: its application
// object (window positions, host settings, listeners, the user interface's main window), the
// root object, the data server's channel colours and where messages show. CServerDialogServices
// takes them from the running server; tests give their own.
//
// Every accessor answers null while the thing is not there (the server not started, the data
// server not connected); a dialog then does nothing with it.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <memory>

namespace platform {
class RegistryStore;
}

namespace kyr7vba {

class CKyr7VbaApp;
class CKyr7VbaServer;
class IKyrRoot;
class IServerUi;

class IDialogServices {
public:
    virtual ~IDialogServices() = default;
    virtual CKyr7VbaApp* Application() const = 0;
    // The root object (IKyr7).
    virtual platform::ComPtr<platform::IDispatch> RootObject() const = 0;
    // The data server's predefined channel colours (IOlePredefinedChannelColors).
    virtual platform::ComPtr<platform::IDispatch> ChannelColorTable() const = 0;
    // The data server's session root (IOstra); null while it is not connected.
    virtual platform::ComPtr<platform::IDispatch> DataServer() const { return nullptr; }
    // A new Tools object of the root (IKyr7Tools).
    virtual platform::ComPtr<platform::IDispatch> ToolsObject() const { return nullptr; }
    // The root of the scan set-up objects: the current recording and the hardware.
    virtual std::shared_ptr<IKyrRoot> ScanSetup() const { return nullptr; }
    // Whether the system has a laser-scanning unit (its recording's lasers follow the hardware).
    virtual bool HasLaserScanningUnit() const { return false; }
    // The stand, from the system information: inverted ("Tall"), and with a side port.
    virtual bool IsTallStand() const { return false; }
    virtual bool IsSidePortStand() const { return false; }
    // The server's message boxes (error, question, information).
    virtual IServerUi* Ui() const = 0;
    // Where the machine's settings (the access password) are kept; null: the default store.
    virtual std::shared_ptr<platform::RegistryStore> Registry() const { return nullptr; }
};

class CServerDialogServices final : public IDialogServices {
public:
    // The server is not owned and must outlive this object.
    explicit CServerDialogServices(const CKyr7VbaServer& server) : m_server(server) {}

    CKyr7VbaApp* Application() const override;
    platform::ComPtr<platform::IDispatch> RootObject() const override;
    platform::ComPtr<platform::IDispatch> ChannelColorTable() const override;
    platform::ComPtr<platform::IDispatch> DataServer() const override;
    platform::ComPtr<platform::IDispatch> ToolsObject() const override;
    std::shared_ptr<IKyrRoot> ScanSetup() const override;
    bool HasLaserScanningUnit() const override;
    bool IsTallStand() const override;
    bool IsSidePortStand() const override;
    IServerUi* Ui() const override;

private:
    const CKyr7VbaServer& m_server;
};

} // namespace kyr7vba
