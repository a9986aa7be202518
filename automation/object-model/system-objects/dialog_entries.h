// CDialogEntries: how the root, the server's main frame and the Tools object open the server's
// instrument dialogs. The modeless ones (the two laser dialogs, the stage dialog) are made once,
// shown again on later calls and forgotten when their window goes; the modal ones run to their
// end. Without an application object nothing opens and the entry answers FALSE (or 0).
//
// These entries are the root's own: a Tools object that a macro holds reaches them through the
// root and closes nothing when it goes. The entries destroy every dialog they hold when they go
// (the root releases them) and at CloseToolDialogs.
//
// Invariants:
//   1. A dialog handle is held exactly while its window exists (its `gone` call clears it).
//   2. A `gone` call that comes after the entries were destroyed (a window that goes later than
//      its destruction was asked for) reaches nothing: the calls hold the handles weakly.
// User-interface thread only.
#pragma once

#include <automation/object-model/common/server_dialogs.h>

#include <cstdint>
#include <memory>

namespace kyr7vba {

class CKyr7VbaApp;

// What the entry points take from the root.
class IDialogHost {
public:
    virtual ~IDialogHost() = default;
    // Null once the root has cleaned up.
    virtual CKyr7VbaApp* Application() const = 0;
    // From the system information the root read at start.
    virtual bool IsVeltanLaserModule() const = 0;
    // Whether `object` is a track object of this server.
    virtual bool IsServerTrack(platform::IDispatch* object) const = 0;
    virtual IServerDialogs& Dialogs() const = 0;
};

class CDialogEntries {
public:
    // `passwordSkip` is the "don't ask for the password again" mark; by default the one of the
    // process, which lives until the process ends.
    explicit CDialogEntries(std::shared_ptr<const IDialogHost> host, bool* passwordSkip = nullptr);
    CDialogEntries(const CDialogEntries&) = delete;
    CDialogEntries& operator=(const CDialogEntries&) = delete;
    // Destroys the laser dialogs and the stage dialog.
    ~CDialogEntries();

    // Whether the dialog was visible before; false without an application object.
    bool ShowLaserDialog();
    // FALSE destroys the stage dialog and answers true; TRUE shows it (made when needed) and
    // answers whether it was visible before.
    bool ShowStageControlDialog(bool show);
    // True when the access password was accepted (or was accepted before with "don't ask again").
    bool DoPasswordCheckDialog();
    // True when the dialog ended with OK.
    bool ShowScannerCalibrationDialog();
    // The colour picked; `success` becomes 1 only when the dialog ended with OK.
    std::int32_t SelectChannelColor(std::int32_t left, std::int32_t top, std::int16_t& success);
    // Track configurations of `track` when `isTrackConfig`, else recording configurations.
    bool LoadSaveConfiguration(std::int16_t isTrackConfig,
                               platform::ComPtr<platform::IDispatch> track);

    void ForgetLaserDialog() { m_open->laser.reset(); }
    void ForgetCompactLaserDialog() { m_open->compactLaser.reset(); }
    void ForgetStageDialog() { m_open->stage.reset(); }
    void CloseStageDialog();
    void DestroyLaserDialogs();
    // The laser dialogs and the stage dialog.
    void DestroyToolDialogs();
    // Whether any dialog is held.
    bool HoldsAnyDialog() const { return m_open->laser || m_open->compactLaser || m_open->stage; }

    static bool& ProcessPasswordSkip();

private:
    std::int32_t ParentWindow() const;

    struct OpenDialogs {
        std::shared_ptr<IModelessDialog> laser;
        std::shared_ptr<IModelessDialog> compactLaser;
        std::shared_ptr<IModelessDialog> stage;
    };
    using Slot = std::shared_ptr<IModelessDialog> OpenDialogs::*;

    // Shows the modeless dialog of `slot`, made by `make` when it is not open; whether it was
    // visible before.
    template <class Make>
    bool ShowModeless(Slot slot, Make make);

    std::shared_ptr<const IDialogHost> m_host;
    bool* m_passwordSkip;
    std::shared_ptr<OpenDialogs> m_open = std::make_shared<OpenDialogs>();
};

} // namespace kyr7vba
