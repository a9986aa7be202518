// The root's bindings of the hardware control program.
#include <automation/object-model/connections/kyr_mavik.h>

#include <automation/object-model/common/server_functions.h>

namespace kyr7vba {

// Binds the hardware control program by one of two routes: ConnectSystem obtains the document by
// its ProgID and binds only the system information, while Attach takes the document from the data
// server and binds the device helpers. Both fill m_mavik first and m_hardware from it, because the
// helpers are attached through the hardware tree. Release goes the other way, helpers first and
// document last.
void CKyrMavik::Reset() {
    CKyrBase::Reset();
    m_name = "CKyrMavik";
}

bool CKyrMavik::ConnectSystem() {
    // The lambda collects the early failure returns, so that the link is still marked bound after
    // each of them.
    const bool connected = [this] {
        if (!CreateDispatchByProgID(m_mavik, kMavikDocumentProgId))
            return false;
        try {
            (void)m_mavik.Call<mavik::IMavik::bBootAll>(kBootSystemInformation);
        } catch (const platform::DispatchException&) {
            return false;
        }
        auto tree = m_mavik.Call<mavik::IMavik::pHardwareObjects>();
        if (!tree || !AttachByNameFrom(m_hardware, &m_mavik, std::move(tree), "HardwareObjects"))
            return false;
        return m_system.Attach(&m_hardware);
    }();
    m_bound = 1;
    return connected;
}

// Only a null wrapper gives false. The link is marked bound before the tree is looked for, so a
// missing document or tree still gives true and leaves the helpers unattached.
bool CKyrMavik::Attach(const CDispatchDriver<OstraFace>* ostra, bool hasScanningUnit) {
    if (ostra == nullptr)
        return false;
    m_bound = 1;
    if (!AttachByNameFrom(m_mavik, ostra, ostra->Call<ostra::IOstra::Mavik>(), "Mavik"))
        return true;
    if (!AttachByNameFrom(m_hardware, &m_mavik, m_mavik.Call<mavik::IMavik::pHardwareObjects>(),
                          "HardwareObjects"))
        return true;
    const CDispatchDriver<HardwareFace>* hardware = &m_hardware;
    m_filterSets.Attach(hardware);
    m_objectives.Attach(hardware);
    m_amplifiers.Attach(hardware);
    m_integrators.Attach(hardware);
    m_collimators.Attach(hardware);
    m_focus.Attach(hardware);
    m_lamps.Attach(hardware);
    m_lasers.Attach(hardware);
    m_laserLines.Attach(hardware);
    m_pinholes.Attach(hardware);
    m_pmts.Attach(hardware);
    m_servos.Attach(hardware);
    m_shutters.Attach(hardware);
    m_stage.Attach(hardware);
    m_system.Attach(hardware);
    m_triggers.Attach(hardware);
    m_zdr.Attach(hardware);
    m_aomDrivers.Attach(hardware);
    m_scanner.Attach(hardware);
    m_dsps.Attach(hardware);
    if (hasScanningUnit)
        m_scanControl.Attach(hardware);
    return true;
}

// Lets the helpers go before the tree and the document they were reached through.
void CKyrMavik::Release() {
    m_aomDrivers.Release();
    m_zdr.Release();
    m_triggers.Release();
    m_system.Release();
    m_stage.Release();
    m_shutters.Release();
    m_servos.Release();
    m_pmts.Release();
    m_laserLines.Release();
    m_lasers.Release();
    m_lamps.Release();
    m_collimators.Release();
    m_focus.Release();
    m_scanControl.Release();
    m_pinholes.Release();
    m_amplifiers.Release();
    m_integrators.Release();
    m_objectives.Release();
    m_filterSets.Release();
    m_scanner.Release();
    m_dsps.Release();
    ReleaseByName(m_hardware, "HardwareObjects");
    ReleaseByName(m_mavik, "Mavik");
    m_bound = 0;
}

// While unbound it returns 0 and leaves both arguments as they were.
std::int16_t CKyrMavik::GetSystemState(std::int32_t& state, std::int32_t& kind) const {
    if (!m_bound)
        return 0;
    // The call writes its results through references to variants, so the integers are copied in
    // here and back afterwards.
    platform::Variant stateOut(state);
    platform::Variant kindOut(kind);
    const std::int16_t result = m_hardware.Call<mavik::IHardware::bGetSystemState>(
        platform::Variant::byRef(stateOut), platform::Variant::byRef(kindOut));
    // A result that does not convert to a 32-bit integer becomes 0.
    state = stateOut.toI4().valueOr(0);
    kind = kindOut.toI4().valueOr(0);
    return result;
}

std::int16_t CKyrMavik::SetSystemState(std::int32_t state) const {
    return m_bound ? m_hardware.Call<mavik::IHardware::bSetSystemState>(state) : 0;
}

} // namespace kyr7vba
