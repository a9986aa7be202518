// Adapters from the scan set-up's device interfaces to the program's hardware families.
#include <hardware-control/scan/hardware_scan_setup_devices.h>
#include <hardware-control/scan/laser_line_adapters.h>
#include <hardware-control/devices/laser_line/laser_line_family.h>

#include <hardware-control/dsp/dsp.h>

#include <hardware-control/devices/amplifier/amplifier_coll.h>
#include <hardware-control/devices/collimator/collim.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/filter_set/filtersets_coll.h>
#include <hardware-control/devices/integrator/integrators_coll.h>
#include <hardware-control/devices/objective/obj_rev_coll.h>
#include <hardware-control/devices/photo_detector/pmt.h>
#include <hardware-control/devices/pinhole/pinhole.h>

#include <hardware-control/core/kyr.h>

namespace mavik {

namespace {

class PmtAdapter : public ScanPointDetector {
public:
    explicit PmtAdapter(CPmt* pmt) : m_pmt(pmt) {}
    bool WriteVoltage(double volts) override { return m_pmt->WriteVoltage(volts); }
    bool SwitchOn(bool on) override { return m_pmt->SwitchOn(on); }
    bool IsBusy() override { return m_pmt->IsBusy(); }
    double VoltageToGain(double volts) override { return m_pmt->VoltageToGain(volts); }
    double GainToVoltage(double gain) override { return m_pmt->GainToVoltage(gain); }

private:
    platform::ComPtr<CPmt> m_pmt;
};

class AmplifierAdapter : public ScanAmplifier {
public:
    explicit AmplifierAdapter(CAmplifierColl* amplifier) : m_amplifier(amplifier) {}
    bool WriteGain(std::int32_t track, double gain) override {
        return m_amplifier->WriteGain(track, gain);
    }
    bool WriteOffset(std::int32_t track, double offset) override {
        return m_amplifier->WriteOffset(track, offset);
    }
    bool WriteGainCorrection(double correction) override {
        return m_amplifier->WriteGainCorrection(correction);
    }

private:
    platform::ComPtr<CAmplifierColl> m_amplifier;
};

class IntegratorAdapter : public ScanIntegrator {
public:
    explicit IntegratorAdapter(CIntegratorsColl* integrator) : m_integrator(integrator) {}
    bool WriteIntegrationTime(double seconds) override {
        return m_integrator->WriteIntegrationTime(seconds);
    }
    bool ReadGainCorrection(double& correction) override {
        return m_integrator->ReadGainCorrection(correction);
    }

private:
    platform::ComPtr<CIntegratorsColl> m_integrator;
};

class PinholeAdapter : public ScanPinhole {
public:
    explicit PinholeAdapter(CPinhole* pinhole) : m_pinhole(pinhole) {}
    bool SetDiameter(double micrometres) override { return m_pinhole->WriteDiameter(micrometres); }
    bool MoveToStoredPosition() override { return m_pinhole->MoveToStoredPosition(); }
    bool IsBusy() override { return m_pinhole->IsBusy(); }
    bool IsAdjusted(const std::array<std::pair<std::string, std::string>, 4>& path) override {
        return m_pinhole->IsPinholeAdjusted(path[0].first, path[0].second, path[1].first,
                                            path[1].second, path[2].first, path[2].second,
                                            path[3].first, path[3].second);
    }

private:
    platform::ComPtr<CPinhole> m_pinhole;
};

class FilterSetAdapter : public ScanFilterSet {
public:
    explicit FilterSetAdapter(CFiltersetsColl* wheel) : m_wheel(wheel) {}
    bool SelectFilterfromName(const std::string& filter) override {
        return m_wheel->SelectFilterfromName(filter);
    }
    bool IsBusy() override { return m_wheel->IsBusy(); }

private:
    platform::ComPtr<CFiltersetsColl> m_wheel;
};

class CollimatorAdapter : public ScanCollimator {
public:
    explicit CollimatorAdapter(CCollim* collimator) : m_collimator(collimator) {}
    std::int32_t GetValue() override { return m_collimator->_lValue(); }
    bool SetValue(std::int32_t position) override { return m_collimator->SetValue(position); }
    bool IsBusy() override { return m_collimator->IsBusy(); }

private:
    platform::ComPtr<CCollim> m_collimator;
};

class RevolverAdapter : public ScanObjectiveRevolver {
public:
    explicit RevolverAdapter(CObjRevColl* revolver) : m_revolver(revolver) {}
    bool SelectObjectivefromName(const std::string& name) override {
        return m_revolver->SelectObjectivefromName(name);
    }
    std::string CurrentObjectiveName() override {
        platform::ComPtr<CObjectiveOle> objective;
        if (!m_revolver->ReturnCurrentObjective(objective) || !objective)
            return {};
        return objective->GetName();
    }

private:
    platform::ComPtr<CObjRevColl> m_revolver;
};

class DspAdapter : public ScanDspRouting {
public:
    DspAdapter(CDsp* dsp, const std::function<bool()>& scanRunning)
        : m_dsp(dsp), m_scanRunning(scanRunning) {}
    bool IsScanRunning() override { return m_scanRunning && m_scanRunning(); }
    bool SetTriggerSwitch(bool on) override { return m_dsp->SetTriggerSwitch(on ? 1 : 0); }
    bool SetTriggerValue(std::int32_t track, std::int32_t input, std::int32_t channel,
                         bool enabled) override {
        return m_dsp->SetTriggerValue(track, input, channel, enabled);
    }
    bool ClearTriggerAssignment(std::int32_t track) override {
        return m_dsp->SetTriggerAssignment(track, {-1, -1, -1, -1});
    }
    bool SetAveraging(std::int32_t lineAverages, std::int32_t count,
                      std::int32_t method) override {
        return m_dsp->SetAveraging(lineAverages, count, method);
    }
    bool SetBleachCount(std::int32_t count) override { return m_dsp->SetBleachCount(count); }
    bool SetBiDirectional(bool on) override { return m_dsp->SetBiDirectional(on); }

private:
    platform::ComPtr<CDsp> m_dsp;
    const std::function<bool()>& m_scanRunning;
};

template <class Family, class Adapter, class Base>
Base* lookUp(std::map<std::string, std::unique_ptr<Base>>& cache, const char* table,
             const std::string& name) {
    if (const auto it = cache.find(name); it != cache.end())
        return it->second.get();
    auto* device = dynamic_cast<Family*>(FindDevice(table, name));
    if (!device)
        return nullptr;
    return cache.emplace(name, std::make_unique<Adapter>(device)).first->second.get();
}

} // namespace

struct HardwareScanSetupDevices::Adapters {
    std::map<std::string, std::unique_ptr<ScanPointDetector>> detectors;
    std::map<std::string, std::unique_ptr<ScanAmplifier>> amplifiers;
    std::map<std::string, std::unique_ptr<ScanPinhole>> pinholes;
    std::map<std::string, std::unique_ptr<ScanFilterSet>> filterSets;
    std::map<std::string, std::unique_ptr<ScanIntegrator>> integrators;
    std::map<std::string, std::unique_ptr<ScanCollimator>> collimators;
    std::map<std::string, std::unique_ptr<ScanObjectiveRevolver>> revolvers;
    std::unique_ptr<ScanDspRouting> dsp;
    bool laserLinesBound = false;
    std::unique_ptr<ScanLaserLines> laserLines;
};

HardwareScanSetupDevices::HardwareScanSetupDevices(std::function<bool()> scanRunning)
    : m_scanRunning(std::move(scanRunning)), m_adapters(std::make_unique<Adapters>()) {}

HardwareScanSetupDevices::~HardwareScanSetupDevices() = default;

ScanLaserLines* HardwareScanSetupDevices::LaserLines() {
    if (!m_adapters->laserLinesBound) {
        m_adapters->laserLinesBound = true;
        m_adapters->laserLines = MakeScanLaserLines(FindRootLaserLines());
    }
    return m_adapters->laserLines.get();
}

ScanPointDetector* HardwareScanSetupDevices::FindDetector(const std::string& name) {
    return lookUp<CPmt, PmtAdapter>(m_adapters->detectors, CPhotoDetectorsColl::kTable, name);
}

ScanAmplifier* HardwareScanSetupDevices::FindAmplifier(const std::string& name) {
    return lookUp<CAmplifierColl, AmplifierAdapter>(m_adapters->amplifiers,
                                                     CAmplifierColl::kTable, name);
}

ScanPinhole* HardwareScanSetupDevices::FindPinhole(const std::string& name) {
    return lookUp<CPinhole, PinholeAdapter>(m_adapters->pinholes, CPinholeColl::kTable, name);
}

ScanFilterSet* HardwareScanSetupDevices::FindFilterSet(const std::string& name) {
    return lookUp<CFiltersetsColl, FilterSetAdapter>(m_adapters->filterSets,
                                                     CFiltersetsColl::kTable, name);
}

ScanCollimator* HardwareScanSetupDevices::FindCollimator(const std::string& name) {
    return lookUp<CCollim, CollimatorAdapter>(m_adapters->collimators, CCollimColl::kTable, name);
}

ScanObjectiveRevolver* HardwareScanSetupDevices::ObjectiveRevolver() {
    return lookUp<CObjRevColl, RevolverAdapter>(m_adapters->revolvers, CObjRevColl::kTable,
                                                CObjRevColl::kRevolverName);
}

ScanIntegrator* HardwareScanSetupDevices::FindIntegrator(const std::string& name) {
    return lookUp<CIntegratorsColl, IntegratorAdapter>(m_adapters->integrators,
                                                       CIntegratorsColl::kTable, name);
}

ScanDspRouting* HardwareScanSetupDevices::Dsp() {
    if (!m_adapters->dsp)
        if (auto* dsp = dynamic_cast<CDsp*>(FindDevice(device_table::kDsps, kSignalProcessorName)))
            m_adapters->dsp = std::make_unique<DspAdapter>(dsp, m_scanRunning);
    return m_adapters->dsp.get();
}

bool HardwareScanSetupDevices::IsVeltanSystem() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* info = root ? root->GetSystemInformation() : nullptr;
    return info && info->IsVeltan();
}

bool HardwareScanSetupDevices::IsVeltanLaserModule() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* info = root ? root->GetSystemInformation() : nullptr;
    return info && info->IsVeltanLaserModule();
}

bool HardwareScanSetupDevices::IsDummy() {
    IKyrRoot* root = CurrentRoot();
    return root == nullptr || root->IsOffline();
}

bool HardwareScanSetupDevices::HasCollection(const std::string& table) {
    auto* root = dynamic_cast<CKyr*>(CurrentRoot());
    return root && root->GetCollectionDispatch(table) != nullptr;
}

void HardwareScanSetupDevices::ReportError(const std::string& text) {
    if (IKyrRoot* root = CurrentRoot())
        root->ReportError(text, nullptr);
}

} // namespace mavik
