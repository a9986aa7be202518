// The application: start, documents opened by hand, and the end of the program.
#include <hardware-control/app/mavik_app.h>

#include <hardware-control/app/about_dialog.h>
#include <hardware-control/app/child_frame.h>
#include <hardware-control/app/error_log_dialog.h>
#include <hardware-control/app/laser_notice_windows.h>
#include <hardware-control/app/main_frame.h>
#include <hardware-control/app/mavik_view.h>
#include <hardware-control/app/program_dialogs.h>
#include <hardware-control/app/simulated_instrument.h>
#include <hardware-control/app/test_plot_dialog.h>
#include <hardware-control/interface/mavik_interface.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/core/main_frame_events.h>
#include <hardware-control/correlation/fcs_root_services.h>
#include <hardware-control/devices/device_families.h>
#include <hardware-control/scan/scanning_families.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/local_server.h>
#include <platform/base/strings.h>
#include <platform/ui/application.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/stop_signals.h>

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace mavik {
namespace {

// Case does not matter and either prefix will do. The length test comes first, so that word[0] is
// not read from an empty word and a lone "-" is refused.
bool isEmbeddingSwitch(std::string_view word) {
    if (word.size() < 2 || (word[0] != '-' && word[0] != '/')) {
        return false;
    }
    const std::string_view name = word.substr(1);
    return platform::equalsNoCase(name, "Embedding") || platform::equalsNoCase(name, "Automation");
}

bool isBootDummySwitch(std::string_view word) {
    return word.size() > 1 && (word[0] == '-' || word[0] == '/') &&
           platform::equalsNoCase(word.substr(1), "bootdummy");
}

// Shared by "/register" and the normal start, so both name the same document class. The extra
// classes are tried only when the document class was accepted, and the first failure is what the
// caller gets.
platform::Status registerClasses(platform::remote::LocalServer& server,
                                 const ClassRegistration& extraClasses) {
    platform::Status s = server.registerClass(
        kMavikDocumentProgId, kMavikDocumentClassId, platform::Instancing::MultipleUse,
        [] { return platform::ComPtr<platform::IUnknown>(platform::makeCom<CMavikDoc>()); });
    if (s && extraClasses) {
        s = extraClasses(server);
    }
    return s;
}

// Ends the event loop with code 0, which application.exec() then returns from MavikMain.
void quitProgram() {
    QCoreApplication::exit(0);
}

} // namespace

// Unknown words are ignored, and the order of the others does not matter. "/register" next to
// another word is itself an unknown word: "/register -bootdummy" gives a start by hand with
// bootDummy set.
StartOptions ParseCommandLine(const std::vector<std::string>& arguments) {
    StartOptions options;
    // Only this exact spelling registers; "/REGISTER" starts the program as usual.
    if (arguments.size() == 1 && arguments[0] == "/register") {
        options.kind = StartOptions::Kind::Register;
        return options;
    }
    for (const std::string& word : arguments) {
        if (isEmbeddingSwitch(word)) {
            options.kind = StartOptions::Kind::Embedded;
        } else if (isBootDummySwitch(word)) {
            options.bootDummy = true;
        }
    }
    return options;
}

// Builds a server object just to collect the classes and write them out. It never listens, so it
// can run without a Qt application.
int CMavikApp::RegisterServer(const std::string& executable,
                              const ClassRegistration& extraClasses) {
    platform::remote::LocalServer server;
    platform::Status s = registerClasses(server, extraClasses);
    if (s) {
        s = server.writeRegistration(executable);
    }
    if (!s) {
        std::fprintf(stderr, "mavik: registration failed: %s\n", s.message().c_str());
        return 1;
    }
    return 0;
}

namespace {

std::string executablePath() {
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

// Runs in a fixed order: registration ends before any window system is needed, the environment is
// set before Qt starts, and the families take their slots before CMavikApp can boot a tree.
int MavikMain(int argc, char** argv, const ClassRegistration& extraClasses) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const StartOptions options = ParseCommandLine(arguments);
    const std::string executable = executablePath();
    if (options.kind == StartOptions::Kind::Register) {
        return CMavikApp::RegisterServer(executable, extraClasses);
    }
    // Without a screen nobody could answer a box: draw offscreen and answer from presets.
    if (!platform::displayAvailable()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("KYR_NONINTERACTIVE", "1", 1);
        // The note is for a start by hand; an embedded start goes offscreen without a word.
        if (options.kind == StartOptions::Kind::Shell) {
            std::fprintf(stderr, "mavik: no display; running offscreen and non-interactive\n");
        }
    }
    // Declared before `simulated` and `app`, so it is destroyed after them: widgets and timers
    // need the application object to the end.
    platform::Application application(argc, argv);
    // The simulated instrument's board in place of the real one, when it is configured.
    std::unique_ptr<CSimulatedInstrument> simulated;
    // `simulated` is also declared ahead of `app`, so the instrument outlives the application
    // object that works through its links.
    if (SimulatedBoardConfigured())
        simulated = std::make_unique<CSimulatedInstrument>();
    // A family that cannot take its slot is a build fault: say which and stop.
    for (const platform::Status& registered :
         {RegisterLinkFamily(ProcessBootOrder(),
                             simulated ? simulated->MakeLinkEnvironment() : nullptr),
          RegisterDeviceFamilies(ProcessBootOrder()), RegisterScanningFamilies(ProcessBootOrder()),
          RegisterCorrelationController(ProcessBootOrder())}) {
        // The braced list is evaluated in full first, so all four registrations have run, from
        // left to right, before the first result is looked at.
        if (!registered) {
            std::fprintf(stderr, "mavik: %s\n", registered.message().c_str());
            return 1;
        }
    }
    CMavikApp app(extraClasses);
    const int code = app.InitInstance(options, executable);
    // Zero is an exit code here, not a signal to go on: a second copy started by hand returns 0
    // and must not enter the event loop.
    if (code >= 0) {
        return code;
    }
    return application.exec();
}

CMavikApp::CMavikApp(ClassRegistration extraClasses) : m_extraClasses(std::move(extraClasses)) {}

// Takes things down against their dependencies: first whatever can still call in, then the
// documents, and the objects that others point to last.
CMavikApp::~CMavikApp() {
    // Its callback runs OnStopSignal on this object, which needs the server and the frame.
    m_stopSignals.reset();
    // Released while services and frame still stand, because a document's final release calls back
    // into closeWindowsOf.
    m_userDocuments.clear();
    delete m_mainFrame; // the Spectra window goes with it
    m_mainFrame = nullptr;
    // Documents still held by clients may die later; with empty services they no longer reach for
    // the events, the dialogs or closeWindowsOf.
    CMavikDoc::SetServices({});
    m_server.reset();
    (void)platform::classRegistry().revokeClass(kMavikDocumentProgId);
    // The global pointer is cleared before the object behind it goes.
    SetLaserNotices(nullptr);
    m_laserNotices.reset();
    m_dialogs.reset();
    m_errorLog.reset();
    m_events.reset();
}

// Builds windows and services first, then registers and listens, then takes the path for embedded
// or by hand. Any value but -1 ends the program before the event loop.
int CMavikApp::InitInstance(const StartOptions& options, const std::string& executable) {
    if (options.kind == StartOptions::Kind::Register) {
        return RegisterServer(executable);
    }
    m_events = std::make_unique<CMainFrameEvents>();
    m_errorLog = std::make_unique<CErrorLogDialog>();
    m_mainFrame = new CMainFrame;
    m_dialogs = std::make_unique<CProgramDialogs>(m_mainFrame);
    m_laserNotices = std::make_unique<CLaserNoticeWindows>(m_mainFrame);
    SetLaserNotices(m_laserNotices.get());

    // CMavikDoc reads the services in its constructor and whenever it creates a root. They must be
    // in place before the server can hand out a document. The pointers are borrowed from members
    // of this object.
    DocumentServices services;
    services.events = m_events.get();
    services.rootOptions.dialogs = m_dialogs.get();
    services.rootOptions.errorHandler.window = m_errorLog.get();
    services.rootOptions.errorHandler.interactive = !platform::isNonInteractive();
    services.rootOptions.errorHandler.version = CMavikDoc::ProgramVersion();
    services.closeWindows = [this](CMavikDoc& document) { closeWindowsOf(document); };
    CMavikDoc::SetServices(std::move(services));

    CMainFrame& frame = *m_mainFrame;
    frame.SetCommandHandler(command::kFileNew, [this] { (void)OnFileNew(); });
    frame.SetCommandHandler(command::kFileOpen, [this] { OnFileOpen(); });
    frame.SetCommandHandler(command::kAppExit, [this] { OnAppExit(); });
    frame.SetCommandHandler(command::kAppAbout, [this] { OnAppAbout(); });
    frame.SetCommandHandler(command::kSpectra, [this] { OnSpectra(); });
    // Turns a document method into a command handler. The active document is looked up at each
    // click, not now, and without one the command does nothing.
    const auto onDocument = [this](void (CMavikDoc::*member)()) {
        return [this, member] {
            if (CMavikDoc* doc = m_mainFrame->ActiveMavikDocument()) {
                (doc->*member)();
            }
        };
    };
    frame.SetCommandHandler(command::kBootDummy, onDocument(&CMavikDoc::OnBootDummy));
    frame.SetCommandHandler(command::kBootHardware, onDocument(&CMavikDoc::OnBootHardware));
    frame.SetCommandHandler(command::kSetSystemDb, onDocument(&CMavikDoc::OnSetSystemDb));
    QObject::connect(&frame, &CMainFrame::closeRequested, [this] { onMainFrameClose(); });

    m_server = std::make_unique<platform::remote::LocalServer>();
    if (platform::Status s = registerClasses(*m_server, m_extraClasses); !s) {
        std::fprintf(stderr, "mavik: %s\n", s.message().c_str());
        return 1;
    }
    // A failed listen has three outcomes: an embedded start ends with 1, a start by hand ends with
    // 0 when the address is in use, and after other errors it goes on without clients.
    const bool embedded = options.kind == StartOptions::Kind::Embedded;
    if (platform::Status s = m_server->listen(); !s) {
        if (embedded) {
            std::fprintf(stderr, "mavik: cannot serve %s: %s\n", kMavikDocumentProgId,
                         s.message().c_str());
            return 1;
        }
        // A second program would boot a second tree over the same devices.
        if (s.code() == EADDRINUSE) {
            std::fprintf(stderr, "mavik: the server is already running; this copy ends\n");
            return 0;
        }
        std::fprintf(stderr, "mavik: not serving clients: %s\n", s.message().c_str());
    }
    // Created only once the server exists, since OnStopSignal calls stopServing on it.
    m_stopSignals = std::make_unique<platform::StopSignals>([this] { OnStopSignal(); });
    m_server->onIdle([] { quitProgram(); });

    if (embedded) {
        // No window: the program lives as long as clients hold documents.
        m_startGrace = new QTimer(m_mainFrame);
        m_startGrace->setSingleShot(true);
        QObject::connect(m_startGrace, &QTimer::timeout, [this] { quitWhenIdle(); });
        // Covers a start for which no client comes: after 60000 ms quitWhenIdle runs once. If a
        // document exists by then, its lock keeps the program up, and the onIdle callback ends it
        // later.
        m_startGrace->start(kStartGraceMs);
        return -1;
    }

    // A start by hand refreshes the registration with its own path. A failure is just reported,
    // because the program is usable without it.
    if (platform::Status s = m_server->writeRegistration(executable); !s) {
        std::fprintf(stderr, "mavik: registration not updated: %s\n", s.message().c_str());
    }
    // The application's own lock, besides the one each document takes. With it the program stays
    // up when the user closes the last document window; releaseUserControl gives it back.
    platform::classRegistry().lockServer();
    m_userControl = true;
    CMavikDoc* doc = OnFileNew();
    frame.show();
    if (options.bootDummy) {
        // The boot waits for the event loop, and this reference keeps the document alive until
        // then, even if its window is closed first.
        platform::ComPtr<CMavikDoc> keep(doc);
        QTimer::singleShot(0, m_mainFrame, [keep] { keep->OnBootDummy(); });
    }
    return -1;
}

// The returned pointer is borrowed: m_userDocuments holds the reference, and it ends some time
// after the window is destroyed.
CMavikDoc* CMavikApp::OnFileNew() {
    platform::ComPtr<CMavikDoc> doc = platform::makeCom<CMavikDoc>();
    auto* view = new CMavikView;
    view->setDocument(doc.get());
    auto* child = new CChildFrame(view);
    QMdiSubWindow* sub = m_mainFrame->addChild(child);
    sub->showMaximized();
    // Captured below as an identity to search for, not to call through; by the time the timer runs
    // the document may be gone.
    CMavikDoc* raw = doc.get();
    // Closing the window closes a document opened by hand; the release waits until the
    // window's own close has finished.
    QObject::connect(sub, &QObject::destroyed, m_mainFrame, [this, raw] {
        QTimer::singleShot(0, m_mainFrame, [this, raw] { releaseUserDocument(raw); });
    });
    m_userDocuments.push_back(std::move(doc));
    // The new child frame is what moves the bar from menu 128 to menu 129.
    m_mainFrame->UpdateMenus();
    return raw;
}

void CMavikApp::OnFileOpen() {
    platform::FileDialogOptions options;
    options.caption = "Open";
    options.filter = "All Files (*.*)|*.*||";
    const auto path = platform::getOpenFileName(options, m_mainFrame);
    // Cancelled: no document is created.
    if (!path) {
        return;
    }
    // The document keeps no data of its own: the file only names it.
    OnFileNew()->setPathName(QString::fromStdString(*path));
}

void CMavikApp::OnAppAbout() {
    CAboutDlg about(CMavikDoc::ProgramVersion(), m_mainFrame);
    (void)platform::runModal(about);
}

void CMavikApp::OnSpectra() {
    // There is no root until a document has booted or the database was chosen, and then the
    // command does nothing.
    if (!CMavikDoc::Root()) {
        return;
    }
    // Created at first use and kept; later calls show the same window again.
    if (!m_spectra) {
        m_spectra = new CSpectraDlg(m_mainFrame);
    }
    m_spectra->ShowWithoutActivating();
}

// Takes the same path as the close button, so Exit also leaves the program serving, hidden, while
// clients hold documents.
void CMavikApp::OnAppExit() {
    onMainFrameClose();
}

// Unlike onMainFrameClose it does not wait for the event loop and does not ask whether the program
// is idle.
void CMavikApp::OnStopSignal() {
    // No client gets a new document from a program on its way out.
    m_server->stopServing();
    closeUserWindows();
    // The window-destroyed handlers may still run later; releaseUserDocument then finds no entry
    // and returns.
    m_userDocuments.clear();
    releaseUserControl();
    // Clients that still hold documents lose their server; the tree must not be left running.
    CMavikDoc::ShutDownRoot();
    quitProgram();
}

// Called from a document's final release, just before it is deleted.
void CMavikApp::closeWindowsOf(CMavikDoc& document) {
    if (!m_mainFrame) {
        return;
    }
    for (platform::ChildFrame* child : m_mainFrame->childFrames()) {
        if (child->document() != &document) {
            continue;
        }
        // Detached before the close, so that the view holds no pointer to a document that is about
        // to be deleted while its window is still going.
        if (platform::View* view = child->view()) {
            view->setDocument(nullptr);
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
            sub->close();
        }
    }
    m_mainFrame->UpdateMenus();
}

// Drops the program's reference. The document dies here only if no client holds it as well.
void CMavikApp::releaseUserDocument(CMavikDoc* document) {
    auto it =
        std::find_if(m_userDocuments.begin(), m_userDocuments.end(),
                     [&](const platform::ComPtr<CMavikDoc>& d) { return d.get() == document; });
    if (it == m_userDocuments.end()) {
        return;
    }
    // Taken out of the list before the release: the document's destructor can shut the whole tree
    // down, and the list must already be consistent while that runs.
    platform::ComPtr<CMavikDoc> doc = std::move(*it);
    m_userDocuments.erase(it);
    doc.reset();
    m_mainFrame->UpdateMenus();
}

void CMavikApp::closeUserWindows() {
    for (platform::ChildFrame* child : m_mainFrame->childFrames()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget())) {
            sub->close();
        }
    }
    // Hidden, not closed: a close would arrive in closeEvent, which ignores it and emits
    // closeRequested again.
    m_mainFrame->hide();
    if (m_spectra) {
        m_spectra->hide();
    }
}

void CMavikApp::onMainFrameClose() {
    // The user's documents close with the window; documents of clients keep the program
    // serving, hidden, until they are released.
    closeUserWindows();
    // Queued so that the window closes finish first. The order inside counts: the locks of the
    // documents and of the application must be gone before quitWhenIdle looks at them.
    QTimer::singleShot(0, m_mainFrame, [this] {
        m_userDocuments.clear();
        releaseUserControl();
        quitWhenIdle();
    });
}

void CMavikApp::releaseUserControl() {
    // The flag makes a second call harmless; Exit followed by a stop signal must not unlock twice.
    if (m_userControl) {
        m_userControl = false;
        platform::classRegistry().unlockServer();
    }
}

// With one user document there are two locks, the document's and the application's. Closing the
// window drops both and the program ends. A client's document keeps the count at 1, and the
// program stays until onIdle fires.
void CMavikApp::quitWhenIdle() {
    if (platform::classRegistry().objectCount() == 0 &&
        platform::classRegistry().lockCount() == 0) {
        // A client that asks from now on starts a fresh program.
        m_server->stopServing();
        quitProgram();
    }
}

} // namespace mavik
