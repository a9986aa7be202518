// The dialogs' view of the running server.
#include <automation/macro-host/dialogs/dialog_services.h>

#include <automation/object-model/application/kyr7vba_server.h>
#include <automation/object-model/root/kyr.h>

#include <data-server/interface/iostra_interface.h>

namespace kyr7vba {

CKyr7VbaApp* CServerDialogServices::Application() const {
    return m_server.Application().get();
}

platform::ComPtr<platform::IDispatch> CServerDialogServices::RootObject() const {
    return m_server.Root();
}

platform::ComPtr<platform::IDispatch> CServerDialogServices::ChannelColorTable() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    if (!root || !root->Links())
        return nullptr;
    try {
        return root->Links()->dataServer.Ostra().Call<ostra::IOstra::PredefinedChannelColors>();
    } catch (const platform::DispatchException&) {
        return nullptr; // the data server is gone or refused: the palette does not open
    }
}

platform::ComPtr<platform::IDispatch> CServerDialogServices::DataServer() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    if (!root || !root->Links())
        return nullptr;
    return root->Links()->dataServer.Ostra().GetDispatch();
}

platform::ComPtr<platform::IDispatch> CServerDialogServices::ToolsObject() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    return root ? root->NewToolsObject() : nullptr;
}

std::shared_ptr<IKyrRoot> CServerDialogServices::ScanSetup() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    return root ? root->Links() : nullptr;
}

bool CServerDialogServices::HasLaserScanningUnit() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    return root && root->Links() && root->Links()->facts.isKYR;
}

bool CServerDialogServices::IsTallStand() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    return root && root->Links() && root->Links()->facts.isTall;
}

bool CServerDialogServices::IsSidePortStand() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    return root && root->Links() && root->Links()->facts.isSidePort;
}

IServerUi* CServerDialogServices::Ui() const {
    const platform::ComPtr<CKyr>& root = m_server.Root();
    if (!root || !root->Links())
        return nullptr;
    return &root->Links()->Ui();
}

} // namespace kyr7vba
