// A data server session with its file commands, served to another process over an inherited
// socket, for the cross-process tests of saving and opening recordings: `session_files_server
// <socket fd> <registry folder>`. The client asks for "Ostra.Document". Nobody is at this
// server's screen: boxes are kept unshown, and a session that ends waits for its saves.
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/module/session_commands.h>
#include <data-server/options/tests/served_process.h>
#include <data-server/session/session_root.h>

#include <platform/automation/hresult.h>

#include <string>

int main(int argc, char** argv) {
    using namespace platform;
    ostra::testing::ServingProcess serving(argc, argv);
    if (!serving.IsReady())
        return 2;
    ostra::testing::FakeErrorBoxHost boxes;
    const ostra::CErrorHostRegistration application(boxes, uiQueue());
    ostra::SessionServices services = ostra::DefaultSessionServices();
    ostra::InstallSessionCommands(services);
    ostra::COstraSessionRoot::SetServices(std::move(services));

    serving.ServeUntilClosed(
        [](remote::MessageKind, const std::string& name) -> Expected<ComPtr<IUnknown>> {
            if (name != ostra::kOstraDocumentProgId)
                return Error{REGDB_E_CLASSNOTREG, "no class " + name};
            auto root = makeCom<ostra::COstraSessionRoot>();
            (void)root->CreateTemplates(false);
            return ComPtr<IUnknown>(std::move(root));
        });
    ostra::COstraSessionRoot::SetServices(ostra::DefaultSessionServices());
    return 0;
}
