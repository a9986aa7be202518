// The correlation controller's system services on the program's hardware tree, and its boot
// slot.
#include <hardware-control/correlation/fcs_root_services.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/root_lookup.h>
#include <hardware-control/core/system_info.h>

#include <cstdlib>

namespace mavik {

namespace {

// Answers the correlation controller's questions about the hardware tree by asking for the current
// root on every call, so no root pointer is kept between calls. A missing root or missing system
// information becomes false, or an offset of 0.0, instead of a failure. CreateFcsController
// bundles these answers with the device lookup and the raw data folder, and the boot order
// receives that function itself, not a finished controller.
std::string userFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string();
}

} // namespace

bool FcsRootSystem::HasRoot() {
    return CKyr::Current() != nullptr;
}

bool FcsRootSystem::HasSystemInfo() {
    CKyr* root = CKyr::Current();
    return root && root->GetSystemInfo();
}

bool FcsRootSystem::HasKyrAndFcs() {
    CKyr* root = CKyr::Current();
    return root && root->GetSystemInfo() && root->GetSystemInfo()->HasKyrAndFcs();
}

bool FcsRootSystem::GetSystemState(std::int32_t& state) {
    // The second value the root reports is dropped; `state` may be used only when the result is
    // true.
    CKyr* root = CKyr::Current();
    std::int32_t kind = 0;
    return root && root->GetSystemState(state, kind);
}

// 0.0 means either a stored zero or no system information, so a caller that must tell them apart
// asks HasSystemInfo first.
double FcsRootSystem::GetCalibrationOffset(char axis) {
    CKyr* root = CKyr::Current();
    return root && root->GetSystemInfo() ? root->GetSystemInfo()->GetFcsCalibrationOffset(axis)
                                         : 0.0;
}

bool FcsRootSystem::SetCalibrationOffset(char axis, double metres) {
    CKyr* root = CKyr::Current();
    return root && root->GetSystemInfo() &&
           root->GetSystemInfo()->SetFcsCalibrationOffset(axis, metres);
}

platform::ComPtr<CKyrObject> CreateFcsController() {
    FcsControllerServices services;
    services.devices = std::make_shared<RootDeviceDirectory>();
    services.system = std::make_shared<FcsRootSystem>();
    // Empty when HOME is unset or empty.
    services.rawDataFolder = userFolder();
    return platform::makeCom<CFcsController>(std::move(services));
}

platform::Status RegisterCorrelationController(CBootOrder& order) {
    return order.Register(BootSlot::FcsController, CreateFcsController);
}

} // namespace mavik
