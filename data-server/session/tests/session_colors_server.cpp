// A data server session served to another process over an inherited socket, for the
// cross-process tests of its channel colours: `session_colors_server <socket fd> <registry
// folder>`. The client asks for "Ostra.Document"; the session's colour editor adds 0xABCDEF to
// the list, so that a client sees that it ran.
#include <data-server/core/profile.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/hresult.h>
#include <platform/automation/remote/connection.h>
#include <platform/registry/registry.h>
#include <platform/sync/message_queue.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <socket fd> <registry folder>\n", argv[0]);
        return 2;
    }
    using namespace platform;
    uiQueue().attachToCurrentThread();
    remote::setUiSocketLoop(true);
    ostra::SetProfileStore(std::make_shared<RegistryStore>(argv[2]));
    ostra::SessionServices services;
    services.editChannelColors = [](ostra::CPredefinedChannelColorTable& table) {
        (void)table.AddColor(0xABCDEF);
    };
    ostra::COstraSessionRoot::SetServices(std::move(services));

    auto activate = [&](remote::MessageKind,
                        const std::string& name) -> Expected<ComPtr<IUnknown>> {
        if (name == ostra::kOstraDocumentProgId)
            return ComPtr<IUnknown>(makeCom<ostra::COstraSessionRoot>());
        return Error{REGDB_E_CLASSNOTREG, "no class " + name};
    };
    auto connection = remote::Connection::open(std::atoi(argv[1]), remote::Role::Server, activate);
    while (connection->isOpen())
        remote::runUiSocketStep(200);
    ostra::COstraSessionRoot::SetServices(ostra::DefaultSessionServices());
    ostra::SetProfileStore(nullptr);
    return 0;
}
