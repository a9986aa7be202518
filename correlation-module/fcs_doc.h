// FcsDoc: the automation document "Fluctor.Document" of the correlation method module. The
// automation server creates it on systems with a correlation unit, gives it its event object
// (SetEventHandler) and its root (SetKyrObject, which connects the document to the data server)
// and relays every system event to it (ThrowEvent, ThrowPropertyEvent), which the document
// passes on to its open dialogs. The user interface and macros call the other members by name.
//
// States:
//   not connected --SetKyrObject(root with a data server)--> connected
//   connected --SetKyrObject(null) or destruction--> not connected ("Last Settings" stored
//   when a property event was seen)
// Every member that needs the data server answers FALSE while not connected. A failing call
// into the data server fails the member with DISP_E_EXCEPTION and the server's description; what
// the member did before the failing call stays done.
// User-interface thread only.
#pragma once

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_faces.h>

#include <automation/interface/kyr7vba_event_numbers.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace fluctor {

class CFluctorProfile;
class IFcsModuleDialog;

inline constexpr std::string_view kLastSettingsSection = "Last Settings";
inline constexpr std::string_view kLastMethodKey = "Method";
inline constexpr std::string_view kLastBeamPathKey = "Beampath";
inline constexpr std::string_view kLastCarrierKey = "Carrier";

class FcsDoc : public platform::DispatchObject<FcsDoc> {
public:
    // Null profile: there is no application object (profile reads give their default). The lock
    // keeps the module loaded while the document exists.
    explicit FcsDoc(std::shared_ptr<CFluctorProfile> profile,
                    std::shared_ptr<const void> moduleLock = nullptr);
    ~FcsDoc() override;

    static const platform::DispatchMap& dispatchMap();

    // ---- automation members ----
    bool MethodAdministration();
    bool Measure();
    bool MethodDevelopment();
    bool Evaluate();
    bool Laser() { return RaiseClientEvent(kyr7vba::enumEvent::eEventDisplayLaserDlg); }
    bool Pinhole();
    bool Adjust();
    bool Micro() { return RaiseClientEvent(kyr7vba::enumEvent::eEventDisplayMicroDlg); }
    bool BeamPath();
    bool SampleCarrier();
    bool Options();
    bool SetKyrObject(platform::ComPtr<platform::IDispatch> root);
    void SetEventHandler(platform::ComPtr<platform::IDispatch> handler);
    void ReleaseEventHandler();
    void ThrowEvent(std::int32_t event, const platform::Variant& value);
    void ThrowPropertyEvent(std::int32_t event, const std::string& objectName,
                            std::int32_t property, const platform::Variant& value);
    std::string GetVersion() const;
    bool HardwareSettings();

    // ---- what the dialogs use ----
    bool IsConnected() const { return m_dataServer != nullptr; }
    // Null while not connected.
    CFcsDataServer* DataServer() const { return m_dataServer.get(); }
    // The current value, else the remembered one when the method database can select it (which
    // makes it the database's current entry). Connected only.
    std::string GetCurrentMethodName();
    std::string GetCurrentBeamPathName();
    std::string GetCurrentCarrierName();
    // Client event 1010 (laser dialog) or 1011 (microscope dialog) through the event handler;
    // false without one.
    bool RaiseClientEvent(std::int32_t event);
    // The default without an application object or when the value cannot be read.
    std::string ReadProfileString(std::string_view section, std::string_view key,
                                  std::string_view fallback) const;
    bool WriteProfileString(std::string_view section, std::string_view key,
                            std::string_view value) const;
    bool PropertyEventSeen() const { return m_propertyEventSeen; }
    const std::shared_ptr<CFluctorProfile>& Profile() const { return m_profile; }
    // The Method Measurement dialog, while it exists (it tells the document itself); null when
    // none.
    void SetMeasurementDialog(IFcsModuleDialog* dialog) { m_measurementDialog = dialog; }
    // The one Method Measurement dialog the document keeps from its first opening until the
    // connection ends (the window's library makes it and says how it is destroyed).
    void SetMeasurementDialogOwner(std::shared_ptr<IFcsModuleDialog> owner) {
        m_measurementOwner = std::move(owner);
    }
    IFcsModuleDialog* MeasurementDialog() const { return m_measurementDialog; }
    // The one Method Optimization window, made at the first MethodDevelopment and kept (hidden
    // when closed) until the connection ends.
    void SetDevelopmentFrame(std::shared_ptr<IFcsModuleDialog> frame) {
        m_developmentOwner = std::move(frame);
    }
    IFcsModuleDialog* DevelopmentFrame() const { return m_developmentOwner.get(); }
    // The current measurement parameters' method while the measurement dialog has a window,
    // else empty: that method cannot be deleted.
    std::string GetMeasuringMethodName();

private:
    void Disconnect();
    void StoreLastSettings();

    std::shared_ptr<CFluctorProfile> m_profile;
    std::shared_ptr<const void> m_moduleLock;
    CDispatchDriver<EventHandlerFace> m_eventHandler;
    std::string m_lastMethod;
    std::string m_lastBeamPath;
    std::string m_lastCarrier;
    bool m_propertyEventSeen = false;
    IFcsModuleDialog* m_measurementDialog = nullptr;
    std::unique_ptr<CFcsDataServer> m_dataServer;
    std::shared_ptr<IFcsModuleDialog> m_measurementOwner;
    std::shared_ptr<IFcsModuleDialog> m_developmentOwner;
};

} // namespace fluctor
