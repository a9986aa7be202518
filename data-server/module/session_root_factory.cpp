// The class object of "Ostra.Document".
#include <data-server/module/session_root_factory.h>

#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/class_registry.h>

namespace ostra {

platform::Status CSessionRootFactory::Register() {
    if (m_registered)
        return {};
    platform::Status status = platform::classRegistry().registerClass(
        kOstraDocumentProgId, kOstraDocumentClassId, platform::Instancing::MultipleUse,
        [this] { return CreateInstance(); });
    m_registered = status.ok();
    return status;
}

void CSessionRootFactory::Revoke() {
    if (m_registered)
        (void)platform::classRegistry().revokeClass(kOstraDocumentClassId);
    m_registered = false;
}

platform::Expected<platform::ComPtr<platform::IUnknown>> CSessionRootFactory::CreateInstance() {
    auto root = platform::makeCom<COstraSessionRoot>();
    // Its windows are meant for the host; the result is not needed to serve the session.
    (void)root->CreateTemplates(true);
    return platform::ComPtr<platform::IUnknown>(std::move(root));
}

} // namespace ostra
