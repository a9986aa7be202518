// The scan controller's devices, looked up once in the directory.
#include <hardware-control/scan/scan_devices.h>

#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus_coll.h>

#include <hardware-control/core/device_roles.h>

namespace mavik {

namespace {

// Heterogeneous lookup: `std::less<>` lets the map compare a `string_view` directly, so no
// temporary string is built. A name that was not bound gives null. The pointer is borrowed from
// the handle in the map, so a caller must not keep it past Release, which clears the maps.
template <class Role>
Role* found(const std::map<std::string, DeviceHandle<Role>, std::less<>>& devices,
            std::string_view name) {
    const auto it = devices.find(name);
    return it == devices.end() ? nullptr : it->second.get();
}

template <class Role>
void lookUp(IDeviceDirectory& directory, BootSlot family, std::initializer_list<const char*> names,
            std::map<std::string, DeviceHandle<Role>, std::less<>>& into) {
    // Only devices that were found get an entry, so a missing one is an absent key and not an
    // empty handle; `found` answers null for it.
    for (const char* name : names)
        if (auto device = directory.Find<Role>(family, name))
            into.emplace(name, std::move(device));
}

} // namespace

ScanDevices::ScanDevices(IDeviceDirectory& directory,
                         const std::function<void(const std::string&)>& report)
    : m_directory(&directory) {
    m_processor = directory.Find<IScanProcessorRole>(BootSlot::Dsps, kSignalProcessorName);
    if (!m_processor && report)
        report("Could not find DSP");
    lookUp(directory, BootSlot::DACs, {"DAC350", "DAC351", "DAC360", "DAC361"}, m_dacs);
    lookUp(directory, BootSlot::Scanners, {"ScannerX", "ScannerY", "ScannerZ"}, m_scanners);
    // Asked through Scanner, so this test has to follow the lookup that fills m_scanners.
    if (!Scanner("ScannerX") && report)
        report("Could not find X Scanner");
    lookUp(directory, BootSlot::Switches, {"MainShutter1", "MainShutter2"}, m_shutters);
    m_focus = directory.Find<IFocusRole>(BootSlot::Focus, CFocusColl::kItemName);
    m_fineZ = directory.Find<IFineZRole>(BootSlot::FineZ, CHighResFoc::kItemName);
}

bool ScanDevices::IsScanning() const {
    return m_processor && m_processor->IsGrabbing();
}

bool ScanDevices::IsBleaching() const {
    // The order matters: the pointer is tested first, and the bleach flags are read only from a
    // processor that is ready or simulated.
    return m_processor && IsAccessible(*m_processor) && IsBleaching(*m_processor);
}

bool ScanDevices::IsAccessible(const IScanProcessorRole& processor) {
    return processor.IsDummy() || processor.IsReady();
}

bool ScanDevices::IsBleaching(const IScanProcessorRole& processor) {
    return processor.IsBleachActiveA() || processor.IsBleachActiveB();
}

IDacRole* ScanDevices::Dac(std::string_view name) const {
    return found(m_dacs, name);
}

IScannerRole* ScanDevices::Scanner(std::string_view name) const {
    return found(m_scanners, name);
}

ISwitchRole* ScanDevices::MainShutter(std::string_view name) const {
    return found(m_shutters, name);
}

ILaserLinesRole* ScanDevices::LaserLines() {
    if (!m_laserLinesBound) {
        // Set before the lookup, so a search that finds nothing is not repeated on later calls;
        // they return null at once.
        m_laserLinesBound = true;
        m_laserLines = m_directory->FindAttached<ILaserLinesRole>(BootSlot::LaserLines);
    }
    return m_laserLines.get();
}

void ScanDevices::Release() {
    m_processor = nullptr;
    m_dacs.clear();
    m_scanners.clear();
    m_shutters.clear();
    m_focus = nullptr;
    m_fineZ = nullptr;
    m_laserLines = nullptr;
    // True and not false: a later LaserLines call then skips the directory and returns the empty
    // handle.
    m_laserLinesBound = true;
}

} // namespace mavik
