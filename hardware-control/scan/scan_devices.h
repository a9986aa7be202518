// The devices the scan controller drives: the signal processor "Dsp1", the zoom and offset
// DACs, the scanners, the focus drive, the fine z drive, the main shutters and the laser lines.
#pragma once

#include <hardware-control/core/device_directory.h>
#include <hardware-control/core/roles/dac_role.h>
#include <hardware-control/core/roles/fine_z_role.h>
#include <hardware-control/core/roles/focus_role.h>
#include <hardware-control/core/roles/laser_lines_role.h>
#include <hardware-control/core/roles/scan_processor_role.h>
#include <hardware-control/core/roles/scanner_role.h>
#include <hardware-control/core/roles/switch_role.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mavik {

// Looked up in the directory when the controller is built (after every family of the boot) and
// held by counted reference until the controller is detached, because the grab thread and the
// scan thread use them while a scan runs; the laser lines are bound on their first use. A
// lookup that found nothing stays empty: every operation tests what it needs.
//
// Built and released on the user-interface thread; read on every thread of a scan.
class ScanDevices {
public:
    // `report` hears of a missing processor or X scanner.
    ScanDevices(IDeviceDirectory& directory, const std::function<void(const std::string&)>& report);

    IScanProcessorRole* Processor() const { return m_processor.get(); }
    // The processor grabs (a scan runs).
    bool IsScanning() const;
    // The processor takes commands (it is ready, or simulated) and bleaches.
    bool IsBleaching() const;
    static bool IsAccessible(const IScanProcessorRole& processor);
    static bool IsBleaching(const IScanProcessorRole& processor);
    // "DAC350" zoom X, "DAC360" zoom Y, "DAC351" offset X, "DAC361" offset Y.
    IDacRole* Dac(std::string_view name) const;
    // "ScannerX", "ScannerY", "ScannerZ".
    IScannerRole* Scanner(std::string_view name) const;
    IFocusRole* Focus() const { return m_focus.get(); }
    IFineZRole* FineZ() const { return m_fineZ.get(); }
    // "MainShutter1" (visible lines), "MainShutter2" (UV and IR lines).
    ISwitchRole* MainShutter(std::string_view name) const;
    ILaserLinesRole* LaserLines();
    // Lets go of every device (the tree is going away); nothing is bound again.
    void Release();

private:
    IDeviceDirectory* m_directory;
    DeviceHandle<IScanProcessorRole> m_processor;
    std::map<std::string, DeviceHandle<IDacRole>, std::less<>> m_dacs;
    std::map<std::string, DeviceHandle<IScannerRole>, std::less<>> m_scanners;
    std::map<std::string, DeviceHandle<ISwitchRole>, std::less<>> m_shutters;
    DeviceHandle<IFocusRole> m_focus;
    DeviceHandle<IFineZRole> m_fineZ;
    bool m_laserLinesBound = false;
    DeviceHandle<ILaserLinesRole> m_laserLines;
};

} // namespace mavik
