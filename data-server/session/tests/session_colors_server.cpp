// A data server session served to another process over an inherited socket, for the
// cross-process tests of its channel colours and objects: `session_colors_server <socket fd>
// <registry folder>`. The client asks for "Ostra.Document"; the session's colour editor adds
// 0xABCDEF to the list, so that a client sees that it ran.
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <data-server/options/tests/served_process.h>

#include <platform/automation/hresult.h>

#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace platform;
    ostra::testing::ServingProcess serving(argc, argv);
    if (!serving.IsReady())
        return 2;
    ostra::SessionServices services = ostra::DefaultSessionServices();
    services.editChannelColors = [](ostra::CPredefinedChannelColorTable& table) {
        (void)table.AddColor(0xABCDEF);
    };
    ostra::COstraSessionRoot::SetServices(std::move(services));

    serving.ServeUntilClosed(
        [](remote::MessageKind, const std::string& name) -> Expected<ComPtr<IUnknown>> {
            if (name == ostra::kOstraDocumentProgId) {
                auto root = makeCom<ostra::COstraSessionRoot>();
                (void)root->CreateTemplates(true);
                return ComPtr<IUnknown>(std::move(root));
            }
            return Error{REGDB_E_CLASSNOTREG, "no class " + name};
        });
    ostra::COstraSessionRoot::SetServices(ostra::DefaultSessionServices());
    return 0;
}
