// CKyrLinks: what the root object holds (its connections to the data server and the hardware
// control program, the system facts, the options binding, the macro recorder, the event filter,
// the current recording's binding) and what the objects it hands out reach through it. Those
// objects keep it by counted reference, so one that a client holds longer than the root answers
// as logged out once the root has let its links go (Shutdown).
//
// User-interface thread only.
#pragma once

#include <automation/object-model/common/constants.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/connections/kyr_ostra.h>
#include <automation/object-model/data-server-objects/kyr_root.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/system-objects/root_event_filter.h>
#include <automation/object-model/system-objects/root_services.h>

#include <functional>
#include <memory>

namespace platform {
class Clock;
}

namespace kyr7vba {

class IServerDialogs;

// Loads the start-up configuration into the current recording after the login reset it to the
// default; its result becomes the login's.
using StartupConfigurationLoader = std::function<bool(const std::shared_ptr<IKyrRoot>&)>;

// What the root takes from the program around it.
struct CKyrHost {
    std::shared_ptr<CKyr7VbaApp> application;
    IServerUi* ui = nullptr;
    // Null: the server's dialogs do not open.
    IServerDialogs* dialogs = nullptr;
    // Null: the system clock.
    platform::Clock* clock = nullptr;
    // Empty: the configuration the "StartupConfiguration" option names.
    StartupConfigurationLoader loadStartupConfiguration;
};

class CKyrLinks final : public IKyrRoot,
                        public IRootServices,
                        public IOptionsRoot,
                        public IDialogHost,
                        public std::enable_shared_from_this<CKyrLinks> {
public:
    // Null without an application object or a user interface.
    static std::shared_ptr<CKyrLinks> Create(CKyrHost host);
    ~CKyrLinks() override;
    CKyrLinks(const CKyrLinks&) = delete;
    CKyrLinks& operator=(const CKyrLinks&) = delete;

    // Lets every connection go (logged out of the data server first) and forgets the
    // application; the objects handed out then answer as logged out.
    void Shutdown();

    // IKyrRoot and IOptionsRoot
    CMacro* GetMacro() override { return &m_macro; }
    CEventInferface* GetEvents() override;
    IServerUi& GetUi() override { return *m_ui; }
    std::int32_t GetFastTrackSwitch() const override;
    std::int32_t GetTrackDataForAll() const override;
    bool IsScanOrBleachRunning() const override;
    bool IsVeltan() const override { return facts.isVeltan; }
    const CDispatchDriver<HardwareFace>* GetHardware() const override;
    platform::ComPtr<platform::IDispatch> GetRecording() const override;
    std::int32_t GetNoAutoBeamSplitter() const override;
    bool IsTimeSeriesPaused() const override { return timeSeriesPaused; }
    std::int32_t GetDialogDisplayTime() const override;
    platform::ComPtr<platform::IDispatch> GetOptionsObject() override;

    // IRootServices and IDialogHost
    CKyr7VbaApp* Application() const override { return m_application.get(); }
    IServerUi& Ui() const override { return *m_ui; }
    const CKyrMavik& HardwareLink() const override { return hardwareLink; }
    std::string DataServerVersion() const override { return dataServer.GetVersion(); }
    const CSystemFacts& SystemFacts() const override { return facts; }
    platform::Clock& WaitClock() const override { return *m_clock; }
    CDialogEntries* DialogEntries() const override { return m_dialogEntries.get(); }
    std::optional<std::int32_t> CurrentTrackCount() const override;
    bool IsVeltanLaserModule() const override { return facts.isVeltanLaserModule; }
    bool IsServerTrack(platform::IDispatch* object) const override;
    IServerDialogs& Dialogs() const override { return *m_dialogs; }
    std::shared_ptr<IKyrRoot> ScanSetup() const override {
        return std::const_pointer_cast<CKyrLinks>(shared_from_this());
    }
    const COptions* OptionsLink() const override { return &options; }

    // Hands the window to the data server when it is connected.
    void SetDataServerParentWindow(std::int32_t window);
    // The laser dialogs and the stage dialog.
    void CloseToolDialogs();

    const std::shared_ptr<CKyr7VbaApp>& SharedApplication() const { return m_application; }
    const StartupConfigurationLoader& StartupLoader() const { return m_loadStartup; }
    // The filter's view of the root, handed to the event filter while the root is initialised.
    std::shared_ptr<IRootFilterServices> FilterServices() const { return m_filterServices; }
    // What the data-server connection needs; a logout through it also cancels a macro recording
    // and closes the instrument dialogs.
    CKyrOstraHost DataServerHost();

    // The members in the root's declaration order.
    CKyrOstra dataServer;
    CKyrMavik hardwareLink;
    CKyrMavik systemLink;
    COptions options;
    CRootEventFilter eventFilter;
    CConstants constants;
    COstraRecording recording;
    bool timeSeriesPaused = false;
    CSystemFacts facts;

private:
    explicit CKyrLinks(CKyrHost host);

    std::shared_ptr<CKyr7VbaApp> m_application;
    IServerUi* m_ui;
    IServerDialogs* m_dialogs;
    platform::Clock* m_clock;
    StartupConfigurationLoader m_loadStartup;
    CMacro m_macro;
    std::unique_ptr<CDialogEntries> m_dialogEntries;
    std::shared_ptr<IRootFilterServices> m_filterServices;
};

} // namespace kyr7vba
