// The system-information binding.
#include <automation/object-model/connections/mavik_system.h>

namespace kyr7vba {

// Binds the system information found through a hardware wrapper, keeping a copy of that wrapper
// until Release or the next Attach.
void CMavikSystem::Reset() {
    CKyrBase::Reset();
    m_name = "CMavikSystem";
}

void CMavikSystem::ClearState() {
    m_source.ReleaseDispatch();
}

bool CMavikSystem::Attach(const CDispatchDriver<HardwareFace>* hardware) {
    if (hardware == nullptr)
        return false;
    ClearState();
    m_source = *hardware;
    auto info = hardware->Call<mavik::IHardware::pSystemInfo>();
    // A null object and a failed attachment both leave the binding at 0, which makes Get return
    // default values.
    m_bound = info && AttachByNameFrom(m_systemInfo, hardware, std::move(info), "System") ? 1 : 0;
    return m_bound != 0;
}

void CMavikSystem::Release() {
    ReleaseByName(m_systemInfo, "System");
    m_bound = 0;
    ClearState();
}

} // namespace kyr7vba
