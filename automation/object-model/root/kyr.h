// CKyr: the root object, the one object behind IKyr7 through which the user interface and every
// macro reach the instrument. It connects to the data server and reads the system facts once
// (Initialize), logs in and boots the instrument (Login), logs out (Logout), lets its
// connections go (UnInitialize) and hands out the Tools, Hardware, Info, Constants, Options and
// recording objects, each new on every call.
//
// States:
//   constructed --Initialize (or Login)--> initialised --Login TRUE--> logged in
//   logged in --Logout TRUE / Login with the other boot mode--> logged out --Login--> logged in
//   any --UnInitialize--> released: initialised stays set, so nothing connects again and a
//   Login answers FALSE.
// Invariants:
//   1. m_initDone never goes back to false: one root per process, initialised once.
//   2. The bound flag holds the result of the last hardware attach while logged in and is clear
//      otherwise.
// User-interface thread only.
#pragma once

#include <automation/interface/kyr7_rows.h>
#include <automation/macro-host/macro_host_root.h>
#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/root/fcs.h>
#include <automation/object-model/root/kyr_links.h>

#include <cstdint>
#include <memory>

namespace kyr7vba {

inline constexpr const char* kRootInterfaceName = "CKyr";

class CKyr : public CKyrInterface<CKyr>, public IMacroHostRoot {
public:
    // Null without an application object or a user interface.
    static platform::ComPtr<CKyr> Create(CKyrHost host);
    static const platform::DispatchMap& dispatchMap();

    bool Initialize();
    bool InitDone() const { return m_initDone; }
    bool UnInitialize();
    bool Login(std::int16_t bootDummy);
    bool Logout();
    bool IsLoggedIn() const { return m_links->dataServer.IsLoggedIn(); }
    bool GetIsDummyBooted() const { return m_links->dataServer.GetIsDummyBooted() != 0; }
    // The system has a correlation unit: the correlation module joins the root.
    bool IsFcs() const { return m_links->facts.isFCS; }

    platform::ComPtr<platform::IDispatch> NewToolsObject() const;
    platform::ComPtr<platform::IDispatch> NewHardwareObject() const;
    platform::ComPtr<platform::IDispatch> NewInfoObject() const;
    platform::ComPtr<platform::IDispatch> NewConstantsObject() const;
    platform::ComPtr<platform::IDispatch> NewOptionsObject() const;
    platform::ComPtr<platform::IDispatch> NewRecordingObject() const;
    platform::ComPtr<platform::IDispatch> ExternalOstraObject() const;
    platform::ComPtr<platform::IDispatch> ExternalMavikObject() const;

    const std::shared_ptr<CKyrLinks>& Links() const { return m_links; }

    // What the application reaches of the root while it exists.
    platform::ComPtr<platform::IDispatch> RootDispatch() override;
    platform::ComPtr<platform::IDispatch> FluctorDispatch() override {
        return m_fcs->Binding().Document();
    }
    void ForwardToCorrelationModule(const SystemEventRecord& record) override;
    const CFcs& Fcs() const { return *m_fcs; }
    CMacro& Recorder() override { return *m_links->GetMacro(); }
    void SetDataServerParentWindow(std::int32_t window) override {
        m_links->SetDataServerParentWindow(window);
    }
    void CloseToolDialogs() override { m_links->CloseToolDialogs(); }

protected:
    // The correlation module and every connection go with the last reference.
    void Cleanup() override;

private:
    explicit CKyr(std::shared_ptr<CKyrLinks> links);

    // Binds the login's hardware tree and, with a scanning unit, the current recording.
    bool AttachHardware();
    void ReleaseHardware();
    // The default recording, then the start-up configuration.
    bool LoadDefaultConfiguration();

    std::shared_ptr<CKyrLinks> m_links;
    platform::ComPtr<CFcs> m_fcs = platform::makeCom<CFcs>();
    bool m_initDone = false;
};

} // namespace kyr7vba
