// The data server's own host services on its message dialog.
#include <data-server/module/message_dialog_host.h>

#include <data-server/module/session_calculation_dialogs.h>
#include <data-server/module/session_camera_dialog.h>
#include <data-server/module/session_cooled_camera_dialog.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/correlation/dialogs/ui/fcs_control_windows.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/qt_fcs_window_system.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/pipes/pipes.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_database_windows.h>
#include <data-server/module/session_file_dialogs.h>
#include <data-server/module/session_guided_export.h>
#include <data-server/module/session_recording_set.h>
#include <data-server/module/session_status_windows.h>
#include <data-server/overlay/ui/roi_editor_dialog.h>
#include <data-server/printing/page/ui/print_frame_window.h>
#include <data-server/printing/print_property_editors.h>
#include <data-server/printing/ui/print_property_dialogs.h>
#include <data-server/recording/mavik_dsp_load_source.h>
#include <data-server/recording/mavik_status_source.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/status_scan_setup_figures.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/recording_views_registration.h>
#include <data-server/recording/ui/session_window_host.h>
#include <data-server/recording/ui/status_windows.h>
#include <data-server/session/predefined_channel_color_table.h>
#include <data-server/session/roi_editor_host.h>
#include <data-server/session/session_root.h>
#include <data-server/session/ui/channel_colors_dialog.h>
#include <data-server/ui/export_to_routine_mode_dialog.h>
#include <data-server/ui/message_dialog.h>
#include <data-server/ui/pending_operations_dialog.h>
#include <data-server/ui/settings/settings_sheet.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/variant.h>
#include <platform/ui/queued_call.h>

#include <hardware-control/interface/mavik_interface.h>

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

// The handle is asked for on each call, so a host window that is set later is found. Zero means
// none, and QWidget::find gives null for an id that belongs to no widget of this process.
QWidget* HostParentWindow() {
    const std::int32_t handle = CDataServerApp::Instance().GetHostParentWindow();
    return handle != 0 ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

// True when the document's session holds at least one other document: a set of just this document
// gives false, a set of two gives true. A document without a recording set counts as alone.
bool OthersInSameSession(const CRecordingDocument& document) {
    const auto* set = dynamic_cast<const CSessionRecordingSet*>(document.GetSession());
    if (!set)
        return false;
    const auto documents = set->GetDocuments();
    return std::any_of(documents.begin(), documents.end(),
                       [&](const CRecordingDocument* other) { return other != &document; });
}

// Asked at every read, so that a document that left its session reads no options of it.
COptionsPipe* OptionsOfSession(const CRecordingDocument& document) {
    // The cast yields null for a document without a session as well as for a session of another
    // kind, and the caller then gets no options pipe.
    auto* set = dynamic_cast<const CSessionRecordingSet*>(document.GetSession());
    return set ? &set->GetRoot().GetOptionsPipe() : nullptr;
}

// Stateless and never destroyed: a client may keep a document, and with it its window manager,
// past the end of every session and of this host.
IRecordingWindowHost& SessionWindowHost() {
    // Made on the first call and shared by every recording window manager made here. It is given
    // functions rather than values, so window, neighbours and options can be looked up at the time
    // of use.
    static auto* host =
        new CSessionWindowHost(HostParentWindow, OthersInSameSession, OptionsOfSession);
    return *host;
}

// The status and load sources below are given this function instead of a finished object, so each
// can create its connection itself, when and where it needs one. A failure comes back in the
// Expected.
platform::Expected<platform::ComPtr<platform::IDispatch>> NewHardwareDocument() {
    return platform::createObject(mavik::kMavikDocumentProgId);
}

// What the status window reads of the session's options, on the user-interface thread.
class CStatusWindowOptions final : public IStatusDialogOptions {
public:
    // Shares ownership of the pipe, so the pipe object lasts as long as this reader, whatever
    // becomes of the session's own pipe behind it.
    explicit CStatusWindowOptions(std::shared_ptr<COptionsPipe> options)
        : m_options(std::move(options)) {}
    StatusRowsShown GetRowsShown() override { return ReadStatusRowsShown(*m_options); }
    bool GetUseDiskForImageMemory() override { return m_options->GetUseDiskForImageMemory(); }
    void SetUseDiskForImageMemory(bool useDisk) override {
        (void)m_options->SetUseDiskForImageMemory(useDisk);
    }

private:
    std::shared_ptr<COptionsPipe> m_options;
};

// A session's status windows reading the hardware control program, the live scan set-up and
// the session's options. The options are read on the user-interface thread only: the pipe that
// leads to them dies with the session, which a poller that does not end in time may outlive.
// Each poller holds what it reads (its connection, the counted scan set-up) until it ends.
class CSessionStatusWindows final : public ISessionStatusWindows {
public:
    // The initialisers follow the order of the members: the pipe first, then the option reader
    // that shares it, then the windows whose maker hands out that reader. Moving the members would
    // change this order and could pass on something not yet constructed.
    CSessionStatusWindows(COstraSessionRoot& root, std::function<void()> visibilityChanged)
        : m_options(std::make_shared<COptionsPipe>()), m_optionSwitch(m_options),
          m_windows(
              [this, &root, visibilityChanged = std::move(visibilityChanged)] {
                  // Looked up when the dialog is made, not when this object is constructed, so the
                  // dialog gets the scan set-up of that moment. It may be missing; the sources
                  // then get a null recording.
                  IScanSetup* setup = root.GetScanSetup();
                  // A counted reference, copied into the source maker below, so the live recording
                  // stays alive for as long as a source may still read it.
                  platform::ComPtr<COleRecording> live(setup ? setup->LiveRecording() : nullptr);
                  // A maker, not a single source: each call gives a new CMavikStatusSource, and
                  // the sources share nothing but the live recording.
                  auto sources = [live] {
                      return std::make_unique<CMavikStatusSource>(NewHardwareDocument, live);
                  };
                  return std::make_unique<CStatusDialog>(sources, m_optionSwitch,
                                                         visibilityChanged);
              },
              [] { return std::make_unique<CMavikDspLoadSource>(NewHardwareDocument); }) {
        // The own pipe is linked to the session's by plain address, so the session root has to
        // outlive the use of these windows.
        m_options->SetPeer(&root.GetOptionsPipe());
    }
    bool ShowDspLoad() override { return m_windows.ShowDspLoad(); }
    bool ShowStatus(bool show) override { return m_windows.Status().ShowStatusDialog(show); }
    bool IsStatusVisible() const override { return m_windows.Status().IsStatusDialogVisible(); }
    // May be called from any thread. A call from elsewhere queues itself to the thread of
    // m_uiContext and returns at once, so the caller must not expect the dialog to be up to date
    // yet; the second run finds itself on the right thread and goes on to the dialog.
    void OnHardwarePropertyChanged(const std::string& object, std::int32_t property,
                                   const platform::Variant& value) override {
        if (QThread::currentThread() != m_uiContext->thread()) {
            // Applied on the user-interface thread, unless these windows are gone by then.
            platform::postQueued(m_uiContext.get(), [this, object, property, value] {
                OnHardwarePropertyChanged(object, property, value);
            });
            return;
        }
        // The dialog exists only once it has been asked for. Until then a change is dropped; it
        // does not create the dialog.
        if (CStatusDialog* dialog = m_windows.Status().MadeDialog())
            dialog->HardwareState().OnHardwarePropertyChanged(object, property, value);
    }

private:
    std::shared_ptr<COptionsPipe> m_options;
    CStatusWindowOptions m_optionSwitch;
    CStatusWindows m_windows;
    // Declared last and so destroyed first: calls still queued on it lapse before the windows they
    // would reach go away. A QObject belongs to the thread that creates it, so this object must be
    // created on the user-interface thread.
    std::unique_ptr<QObject> m_uiContext = std::make_unique<QObject>();
};

// The session's region editor on the live recording's region lists (one bleach list serves
// every multiplex order). The dialog is made on the first show and goes with this object, which
// the session drops before its scan set-up; the dialog's calls go down through the session's
// region pipe.
class CSessionRoiEditor final : public IRoiEditorHost, private IRoiEditorSession {
public:
    explicit CSessionRoiEditor(COstraSessionRoot& root) : m_root(root) {}
    // The order matters: first the dialog's pipe loses its way to the session, then the dialog
    // lets go of this object, and only then is it deleted, so nothing it does while closing
    // reaches a session that is being taken down.
    ~CSessionRoiEditor() override {
        if (m_dialog) {
            m_dialog->Pipe().SetPeer(nullptr);
            m_dialog->DetachSession(*this);
        }
        // The dialog may have been destroyed already by its Qt parent, the host window; the
        // QPointer is then null and the delete does nothing.
        delete m_dialog.data();
    }
    // A copy would hold the same dialog and delete it a second time.
    CSessionRoiEditor(const CSessionRoiEditor&) = delete;
    CSessionRoiEditor& operator=(const CSessionRoiEditor&) = delete;

    // Makes the dialog if there is none, then shows it for the bleach or the normal regions. If
    // the host window took the dialog with it, the QPointer is empty again and the next call makes
    // a new one.
    bool Show(bool bleach, std::int32_t index) override {
        if (!m_dialog) {
            // Registered before the dialog is constructed, which would otherwise be built without
            // its templates.
            RegisterRoiEditorTemplates();
            m_dialog = new CRoiEditorDialog(HostParentWindow());
            // Linked once, when the dialog is made, and undone in the destructor; later shows use
            // the same link.
            m_dialog->Pipe().SetPeer(&m_root.GetRootPipes().RoiPipe());
        }
        return m_dialog->Show(this, bleach, index);
    }
    // Null while the dialog is hidden, not just before it is made, so callers must ask again each
    // time and not keep the pointer.
    CRoiPipe* Pipe() override {
        return m_dialog && m_dialog->isVisible() ? &m_dialog->Pipe() : nullptr;
    }

private:
    // Either step may be missing, the scan set-up or its live recording; the methods below
    // therefore test the result and fall back to null, false or no action.
    COleRecording* Live() {
        IScanSetup* setup = m_root.GetScanSetup();
        return setup ? setup->LiveRecording() : nullptr;
    }
    // The recording keeps its lists: the pointer stays good while the session lives.
    CVectorOverlayModel* GetEditedRoiList(bool bleach, std::int32_t) override {
        COleRecording* live = Live();
        if (!live)
            return nullptr;
        // The unnamed second argument is not used: the bleach flag alone chooses between the
        // recording's two lists.
        return (bleach ? live->GetBleachRoiList() : live->GetRoiList()).get();
    }
    bool GetFitFramesizeToROIs() override {
        COleRecording* live = Live();
        // Without a live recording the answer is false; otherwise any value but zero counts as
        // set.
        return live && live->Read(&COleRecording::m_fitFramesizeToRois) != 0;
    }
    void SetFitFramesizeToROIs(bool fit) override {
        if (COleRecording* live = Live()) {
            // The tree lock is held for the write, so the flag does not change under others that
            // hold the recording's lock. It ends with this block.
            CTreeLock lock(live->GetTreeLockTarget());
            live->m_fitFramesizeToRois = fit ? 1 : 0;
        }
    }
    void RaiseRoiFilesChanged() override {
        (void)m_root.FireEventLong(DataserverEvent::eRoiFilesChanged, 0);
    }

    COstraSessionRoot& m_root;
    // A QPointer because the dialog has a Qt parent that can delete it; a plain pointer would then
    // dangle.
    QPointer<CRoiEditorDialog> m_dialog;
};

} // namespace

// A disabled window is passed over, as a box owned by it would hang on a window that takes no
// input. With a disabled modal window and an enabled host window the host is the owner; with both
// disabled the box has none.
QWidget* GetHostActivePopup() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isEnabled())
        return modal;
    QWidget* host = HostParentWindow();
    return host && host->isEnabled() ? host : nullptr;
}

// The registration refers to the dialogs, so it is declared after them: it is made second and
// removed first, and no registered editor outlives what it uses.
struct CMessageDialogHost::PrintEditors {
    CPrintPropertyDialogs dialogs;
    CPrintPropertyEditorsRegistration registration{dialogs};
};

CMessageDialogHost::CMessageDialogHost() : m_printEditors(std::make_unique<PrintEditors>()) {
    RegisterSettingsSheet();
    RegisterRecordingViews();
}

// Defined here, where PrintEditors is complete; in the header the unique_ptr could not delete it.
CMessageDialogHost::~CMessageDialogHost() = default;

int CMessageDialogHost::ShowMessageDialog(std::string_view text, unsigned type,
                                          std::string_view caption) {
    CMessageDialog dialog(GetHostActivePopup());
    // The text is copied because a string_view need not end in a null character, which the C
    // string passed on must have.
    const int result = dialog.ShowMessage(std::string(text).c_str(), type, caption);
    // Anything below zero becomes 0, so callers see a button id or 0: a result of 1 stays 1, while
    // -1 becomes 0.
    return result > 0 ? result : 0;
}

bool CMessageDialogHost::RunRemainingOperationsDialog(CSharedObjectThread& job) {
    CPendingOperationsDialog dialog;
    return dialog.RunForOperation(&job);
}

void CMessageDialogHost::EditChannelColors(CPredefinedChannelColorTable& colors) {
    CChannelColorsDialog dialog(colors, GetHostActivePopup());
    dialog.DoModal();
}

std::unique_ptr<IRecordingWindowManager> CMessageDialogHost::MakeRecordingWindowManager() {
    // Each call gives a new manager, but all of them share the one window host that is never
    // destroyed.
    return std::make_unique<CRecordingWindowManager>(SessionWindowHost());
}

std::unique_ptr<IFcsWindowManager>
CMessageDialogHost::MakeFcsWindowManager(CFcsDocument& document) {
    // Never destroyed, as the recording windows' host: a document may outlive this host.
    static auto* windows = new CQtFcsWindowSystem(HostParentWindow, [] { return nullptr; });
    // The manager is the document's own, while the window system behind it is made on the first
    // call and shared by later ones.
    return std::make_unique<CFcsWindowManager>(document, *windows);
}

std::unique_ptr<IDatabaseWindows> CMessageDialogHost::MakeDatabaseWindows() {
    return MakeSessionDatabaseWindows();
}

std::unique_ptr<ISessionStatusWindows>
CMessageDialogHost::MakeStatusWindows(COstraSessionRoot& root,
                                      std::function<void()> visibilityChanged) {
    return std::make_unique<CSessionStatusWindows>(root, std::move(visibilityChanged));
}

// Fills in the dialogs that the commands call. Those installed with the root reach into it, so the
// commands must not be used after the root has gone.
void CMessageDialogHost::EquipSessionCommands(CSessionCommands& commands, COstraSessionRoot& root) {
    InstallSessionFileDialogs(commands, root);
    InstallSessionCalculationDialogs(commands);
    InstallSessionCooledCameraDialog(commands);
    InstallSessionCameraDialog(commands, root);
    // The opener returns the function that closes the window it opened; an empty function tells
    // the caller that no window came up.
    commands.SetPrintWindowOpener([&root]() -> std::function<void()> {
        // Held weakly, since the window can go on its own; the returned closer copies this pointer
        // and finds it null in that case.
        const QPointer<CPrintVbFrameWindow> window = OpenPrintWindow(&root, HostParentWindow());
        if (!window)
            return {};
        // A window the person closed already is gone.
        return [window] {
            if (window)
                window->close();
        };
    });
}

// texts goes in as the dialog's first contents and is replaced as a whole when the dialog is
// accepted. On cancel it is left as it was and the result is false.
bool CMessageDialogHost::AskRoutineModeMethod(RoutineModeMethodTexts& texts) {
    CExportToRoutineModeDialog dialog(texts.name.c_str(), texts.description.c_str(),
                                      texts.notes.c_str(), GetHostActivePopup());
    if (!dialog.Run())
        return false;
    texts = {dialog.m_name.GetString(), dialog.m_description.GetString(),
             dialog.m_notes.GetString()};
    return true;
}

std::unique_ptr<IRoiEditorHost> CMessageDialogHost::MakeRoiEditor(COstraSessionRoot& root) {
    return std::make_unique<CSessionRoiEditor>(root);
}

std::unique_ptr<IFcsControlDialogs> CMessageDialogHost::MakeFcsControlDialogs() {
    return std::make_unique<CFcsControlWindows>();
}

// Zero is ruled out before the lookup; any other number counts as a window if a widget of this
// process has that id.
bool CMessageDialogHost::IsWindow(std::int32_t handle) const {
    return handle != 0 && QWidget::find(static_cast<WId>(handle)) != nullptr;
}

} // namespace ostra
