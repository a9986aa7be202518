// The connection to the automation server, the registry defaults and the quit.
#include <user-interface/shell/init_functions_modul.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>

#include <platform/automation/class_registry.h>

#include <chrono>
#include <thread>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Application;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;

constexpr const char* kErrorStart = "Error start Kyr7Vba interface server.";
constexpr const char* kErrorInitialize = "Error Initialize Kyr7Vba interface server.";
constexpr const char* kErrorInitDone = "Error initialize Kyr7Vba server.";

// The root's initialisation is asked this often, with a pause after every "not yet".
constexpr int kInitDonePolls = 81;
constexpr int kInitDonePauseMs = 100;

constexpr const char* kUiKey = "UI";
constexpr const char* kScanControlKey = "UI\\ScanControl";

// The display key's values as a new key gets them.
struct DisplayDefault {
    const char* value;
    std::int32_t setting;
};
constexpr DisplayDefault kDisplayDefaults[] = {
    {"ShowInfo", 1}, {"ShowStatusBar", 0}, {"ShowToolBar", 1}};

} // namespace

InitFunctionsModul::InitFunctionsModul(ShellState& state, IShellUi& ui, SleepFunction sleep,
                                       ISystemEventTarget* target)
    : m_state(state), m_ui(ui), m_sleep(std::move(sleep)), m_target(target), m_tools(state, ui),
      m_globFkt(state, ui, m_tools) {
    if (!m_sleep)
        m_sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

bool InitFunctionsModul::ConnectInterfaceServer(std::int32_t ownerWindow) {
    m_state.eventsReady = false;
    auto application = platform::createObject(kyr7vba::kKyr7ApplicationProgId);
    if (!application || !*application)
        return FailConnection(kErrorStart, false);
    m_state.kyr7App = *application;
    try {
        return ConnectRoot(ownerWindow);
    } catch (const platform::DispatchException&) {
        return FailConnection(kErrorStart, true);
    }
}

bool InitFunctionsModul::ConnectRoot(std::int32_t ownerWindow) {
    m_state.kyr7 = Call<IKyr7Application::Kyr7>(m_state.kyr7App);
    if (!Call<IKyr7::Initialize>(m_state.kyr7))
        return FailConnection(kErrorInitialize, false);
    bool done = false;
    for (int poll = 0; poll < kInitDonePolls && !done; ++poll) {
        done = Call<IKyr7::InitDone>(m_state.kyr7);
        if (!done)
            m_sleep(kInitDonePauseMs);
    }
    if (!done)
        return FailConnection(kErrorInitDone, true);

    Call<IKyr7Application::SetParentWindowHandle>(m_state.kyr7App, ownerWindow);
    m_state.events = EventClass::Create(m_state.kyr7App, m_target);
    m_state.kyr7Tools = Call<IKyr7::Tools>(m_state.kyr7);
    m_state.kyr7Info = Call<IKyr7::Info>(m_state.kyr7);
    m_state.kyr7Constants = Call<IKyr7::Constants>(m_state.kyr7);
    m_state.kyr7Options = Call<IKyr7::Options>(m_state.kyr7);
    // Only a system with a correlation unit has the module; its commands call it by name.
    if (Call<IKyr7Info::IsFCS>(m_state.kyr7Info))
        m_state.fcs = Call<IKyr7Application::Fcs>(m_state.kyr7App);
    InitRegistryAndGlobals();
    return true;
}

bool InitFunctionsModul::FailConnection(const char* message, bool uninitialize) {
    m_ui.MessageBox(message);
    if (uninitialize)
        UninitializeInterfaceServer();
    if (m_state.events)
        m_state.events->Disconnect();
    m_state.events.reset();
    ReleaseKyr7Objects();
    m_state.kyr7App.reset();
    return false;
}

void InitFunctionsModul::InitRegistryAndGlobals() {
    const Object& tools = m_state.kyr7Tools;
    if (Call<IKyr7Tools::RegExistKey>(tools, kUiKey) == 0)
        (void)Call<IKyr7Tools::RegCreateKey>(tools, kUiKey);
    // An existing display key is left as it is, even with values missing.
    const std::string displayKey = Call<IKyr7Tools::GetDisplayKey>(tools);
    if (Call<IKyr7Tools::RegExistKey>(tools, displayKey) == 0) {
        (void)Call<IKyr7Tools::RegCreateKey>(tools, displayKey);
        for (const DisplayDefault& value : kDisplayDefaults)
            Put<IKyr7Tools::RegLongValue>(tools, displayKey, value.value, value.setting);
    }
    (void)Call<IKyr7Tools::RegCreateKey>(tools, Call<IKyr7Tools::GetSettingKey>(tools));
    (void)Call<IKyr7Tools::RegCreateKey>(tools, kScanControlKey);

    m_state.expertMode = false;
    m_state.guidedMode = false;
    m_state.inSystemEvent = 0;
    m_state.open = FormOpenFlags{};
    m_state.scan = ScanState{};
}

void InitFunctionsModul::UninitializeInterfaceServer() {
    if (!m_state.kyr7)
        return;
    try {
        (void)Call<IKyr7::UnInitialize>(m_state.kyr7);
    } catch (const platform::DispatchException&) {
        // Only on the way out: nothing is left to do with a root that fails here.
    }
}

bool InitFunctionsModul::QuitApplication() {
    m_state.eventsReady = false;
    bool loggedIn = false;
    try {
        loggedIn = IsLoggedIn();
    } catch (const platform::DispatchException&) {
        // A root that cannot say is let go below; its uninitialisation logs it out.
    }
    if (loggedIn && !OnLogout())
        return false;
    try {
        (void)Call<IKyr7Application::ProjectCloseAll>(m_state.kyr7App);
    } catch (const platform::DispatchException&) {
        // A macro host that cannot close its projects closes them as it ends.
    }
    try {
        Call<IKyr7Application::ReleaseEventHandler>(m_state.kyr7App);
    } catch (const platform::DispatchException&) {
        // The handler goes with the entry object below.
    }
    if (m_state.events)
        m_state.events->Disconnect();
    m_state.events.reset();
    UninitializeInterfaceServer();
    ReleaseKyr7Objects();
    m_state.kyr7App.reset();
    return true;
}

const Object& InitFunctionsModul::MacroEntry() {
    if (!m_state.macroEntry && m_state.kyr7App)
        m_state.macroEntry = platform::createObject(kyr7vba::kKyr7VbaRootProgId).valueOr(Object());
    return m_state.macroEntry;
}

void InitFunctionsModul::ReleaseKyr7Objects() {
    m_state.macroEntry.reset();
    m_state.fcs.reset();
    m_state.recording.reset();
    m_state.kyr7Options.reset();
    m_state.kyr7Constants.reset();
    m_state.kyr7Info.reset();
    m_state.kyr7Tools.reset();
    m_state.kyr7.reset();
}

bool InitFunctionsModul::IsLoggedIn() const {
    return m_state.kyr7 && Call<IKyr7::IsLoggedIn>(m_state.kyr7);
}

} // namespace kyr710
