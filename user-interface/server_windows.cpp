// The automation server's windows in kyr710.
#include <user-interface/server_windows.h>

#include <automation/macro-host/dialogs/ui/about_dialog.h>
#include <automation/macro-host/dialogs/ui/boot_dialog.h>
#include <automation/macro-host/dialogs/ui/options_dialog.h>
#include <automation/macro-host/ui/stop_macro_dialog.h>

#include <platform/base/clock.h>

#include <QWidget>

namespace kyr710 {
namespace {

// The dialogs the macro host's window opens from its menus, owned by that window.
kyr7vba::HostCommandDialogs HostMenuDialogs(const kyr7vba::IDialogServices& services) {
    namespace command = kyr7vba::host_command;
    // Captures nothing and is copied into each entry below, so the table doesn't depend on this
    // function's locals. A handle of 0, or one unknown to Qt, gives a dialog without a parent.
    const auto owner = [](std::int32_t window) {
        return window != 0 ? QWidget::find(static_cast<WId>(window)) : nullptr;
    };
    // Two entries hold `services` by reference, so it must live as long as the table can be
    // called; Start passes the m_services member.
    return {
        {command::kAbout,
         [owner](std::int32_t window) { (void)kyr7vba::CAboutDialog(owner(window)).DoModal(); }},
        {command::kBootSystem,
         [&services, owner](std::int32_t window) {
             (void)kyr7vba::CBootDialog(services, owner(window)).DoModal();
         }},
        {command::kOptions,
         [&services, owner](std::int32_t window) {
             (void)kyr7vba::COptionsDialog(services, owner(window)).DoModal();
         }},
    };
}

} // namespace

// Members are initialised in declaration order, so m_services must be declared ahead of m_windows
// and m_dialogs, which are built from it.
ServerWindows::ServerWindows(kyr7vba::CKyr7VbaServer& server, kyr7vba::IServerUi& boxes)
    : m_server(server), m_services(server), m_windows(boxes, m_services, platform::systemClock()),
      m_dialogs(m_services) {}

bool ServerWindows::Start(std::shared_ptr<platform::RegistryStore> store) {
    // The server gets pointers to members of this object, which must therefore stay alive while
    // the server uses them. On failure no menu dialogs are installed.
    if (!m_server.InitInstance({&m_windows, &m_dialogs, {}, std::move(store), nullptr}))
        return false;
    // The server can start without an application object; the menu dialogs are then skipped and
    // the start still succeeds.
    if (m_server.Application())
        kyr7vba::InstallMacroHostWindows(*m_server.Application(), HostMenuDialogs(m_services));
    return true;
}

} // namespace kyr710
