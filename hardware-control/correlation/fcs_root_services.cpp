// The correlation controller's devices and system services on the program's hardware tree.
#include <hardware-control/correlation/fcs_root_services.h>

#include <hardware-control/core/boot_order.h>
#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr.h>
#include <hardware-control/core/system_info.h>
#include <hardware-control/correlation/correlation_grab.h>
#include <hardware-control/devices/filter_set/filtersets_coll.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/laser_line/laser_line_family.h>
#include <hardware-control/devices/objective/obj_rev_coll.h>
#include <hardware-control/devices/stage/stage.h>
#include <hardware-control/devices/switch/switch_coll.h>
#include <hardware-control/devices/temperature_sensor/temperature_sensor_coll.h>
#include <hardware-control/dsp/dsp.h>
#include <hardware-control/interface/hardware_interface.h>

#include <platform/automation/dispatch_client.h>

#include <cstdlib>

namespace mavik {

namespace {

constexpr const char* kTemperatureSensorName = "FCS Temperature Sensor";

// A handle that keeps the hardware object alive while the controller uses it.
template <class T>
FcsHandle<T> handleOf(CKyrObject* object) {
    T* role = dynamic_cast<T*>(object);
    if (!role) {
        return nullptr;
    }
    return FcsHandle<T>(role, [keep = platform::ComPtr<CKyrObject>(object)](T*) {});
}

template <class T>
FcsHandle<T> findNamed(BootSlot slot, const std::string& name) {
    CKyr* root = CKyr::Current();
    if (!root || !IsDeviceName(name)) {
        return nullptr;
    }
    return handleOf<T>(root->FindObject(TableOf(slot), name));
}

// Item 0 of a family, or null.
CKyrObject* firstItem(BootSlot slot) {
    CKyr* root = CKyr::Current();
    if (!root) {
        return nullptr;
    }
    auto collection = root->GetCollectionDispatch(TableOf(slot));
    auto* object = dynamic_cast<CKyrObject*>(collection.get());
    CKyrObject* item = nullptr;
    if (!object || !object->ReturnObject(std::int32_t{0}, item)) {
        return nullptr;
    }
    return item;
}

template <class T>
FcsHandle<T> findFirst(BootSlot slot) {
    CKyrObject* item = firstItem(slot);
    return item ? handleOf<T>(item) : nullptr;
}

// A member of IHardware that hands out an object outside the collection map.
template <class T, const platform::MemberInfo& Member>
FcsHandle<T> findAttached() {
    CKyr* root = CKyr::Current();
    if (!root) {
        return nullptr;
    }
    auto object = platform::call<Member>(platform::ComPtr<platform::IDispatch>(root));
    if (!object || !*object) {
        return nullptr;
    }
    return handleOf<T>(dynamic_cast<CKyrObject*>(object->get()));
}

// The focus drive as the correlation controller moves it; `direction` 1 asks for the lower end.
class FocusDevice final : public IFcsFocus {
public:
    explicit FocusDevice(FcsHandle<CFocus> focus) : m_focus(std::move(focus)) {}
    std::int32_t GetLastErrorCode() override { return m_focus->CKyrObject::GetLastErrorCode(); }
    bool WorkPosition(bool work) override { return m_focus->WorkPosition(work); }
    bool MoveToPositionThread(double z) override { return m_focus->MoveToPositionThread(z); }
    bool IsBusy() override { return m_focus->IsBusy(); }
    bool FindEndPos(double& position, std::int32_t direction) override {
        return m_focus->FindEndPos(position, direction == 1);
    }
    void FindEndAbort() override { m_focus->FindEndAbort(); }
    double ReadPosition(bool fromDrive) override { return m_focus->ReadPosition(fromDrive); }

private:
    FcsHandle<CFocus> m_focus;
};

class TemperatureSensor final : public IFcsTemperatureSensor {
public:
    explicit TemperatureSensor(platform::ComPtr<CKyrObject> sensor)
        : m_keep(std::move(sensor)), m_sensor(dynamic_cast<CTemperatureSensorColl*>(m_keep.get())) {
    }
    bool GetTemperatureLimit(double& limit) override {
        return m_sensor->GetTemperatureLimit(limit);
    }
    bool GetTemperature(double& temperature) override {
        return m_sensor->GetTemperature(temperature);
    }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CTemperatureSensorColl* m_sensor;
};

// Item 0 of "Mavik Stage" as the controller drives it: raw positions in micrometres, the mode
// codes of the stage (2: follows commanded moves).
class Stage final : public IFcsStage {
public:
    explicit Stage(CStage& stage) : m_keep(&stage), m_stage(stage) {}
    std::int32_t GetLastErrorCode() override { return m_stage.GetLastErrorCode(); }
    bool GetStagePosition(double& x, double& y) override { return m_stage.GetStagePosition(x, y); }
    bool GetStageMode(std::int16_t& mode, std::int32_t code) override {
        return m_stage.GetStageMode(mode, code);
    }
    bool SetStageMode(std::int16_t mode, std::int32_t code) override {
        return m_stage.SetStageMode(mode, code);
    }
    bool MoveToPositionThread(double x, double y) override {
        return m_stage.MoveToPositionThread(x, y);
    }
    bool SetMotorSpeedIndex(std::int32_t index) override { return m_stage.SetMotorSpeedIndex(index); }
    std::int32_t GetMotorSpeedIndex() override { return m_stage.GetMotorSpeedIndex(); }
    double GetMotorSpeed(std::int32_t index) override { return m_stage.GetMotorSpeed(index); }
    void AbortFindLimit() override { m_stage.AbortFindLimit(); }
    std::int32_t FindLowerLimitRawCoords(double& x, double& y) override {
        return m_stage.bFindLowerLimitRawCoords(&x, &y) ? 1 : 0;
    }
    bool IsBusy() override { return m_stage.IsBusy(); }
    std::int32_t DirectionX() override { return m_stage.DirectionX(); }
    std::int32_t DirectionY() override { return m_stage.DirectionY(); }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CStage& m_stage;
};

class FilterSet final : public IFcsFilterSet {
public:
    explicit FilterSet(CFiltersetsColl& wheel) : m_keep(&wheel), m_wheel(wheel) {}
    std::int32_t GetLastErrorCode() override { return m_wheel.GetLastErrorCode(); }
    bool IsBusy() override { return m_wheel.IsBusy(); }
    bool SelectFilterfromName(const std::string& filter) override {
        return m_wheel.SelectFilterfromName(filter);
    }
    bool SelectBlockPosition() override { return m_wheel.SelectBlockPosition(); }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CFiltersetsColl& m_wheel;
};

class ObjectiveRevolver final : public IFcsObjectiveRevolver {
public:
    explicit ObjectiveRevolver(CObjRevColl& revolver) : m_keep(&revolver), m_revolver(revolver) {}
    std::int32_t GetLastErrorCode() override { return m_revolver.GetLastErrorCode(); }
    std::int32_t GetPosition() override { return m_revolver.ReadPosition(); }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CObjRevColl& m_revolver;
};

// A relay or servo switch of "Mavik Switches": main shutters and the correlation unit's mirrors.
class Switch final : public IFcsSwitch {
public:
    explicit Switch(CSwitchColl& relay) : m_keep(&relay), m_relay(relay) {}
    std::int32_t GetLastErrorCode() override { return m_relay.GetLastErrorCode(); }
    bool SelectPosition(std::int16_t position) override { return m_relay.SelectPosition(position); }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CSwitchColl& m_relay;
};

// The family item behind a handle of its own interface.
template <class Adapter, class Item, class T>
FcsHandle<T> adapted(FcsHandle<T> direct, CKyrObject* object) {
    if (direct)
        return direct;
    auto* item = dynamic_cast<Item*>(object);
    return item ? std::make_shared<Adapter>(*item) : nullptr;
}

// The item `name` of a family, behind its own interface or the adapter for it.
template <class Adapter, class Item, class T>
FcsHandle<T> findNamedAdapted(BootSlot slot, const std::string& name) {
    CKyr* root = CKyr::Current();
    if (!root || !IsDeviceName(name))
        return nullptr;
    CKyrObject* object = root->FindObject(TableOf(slot), name);
    return adapted<Adapter, Item>(handleOf<T>(object), object);
}

class SignalProcessor final : public IFcsSignalProcessor {
public:
    SignalProcessor(CDsp& dsp, std::shared_ptr<FcsCorrelationGrab> grab)
        : m_keep(&dsp), m_dsp(dsp), m_grab(std::move(grab)) {}
    bool IsDummy() override { return m_dsp.IsDummy(); }
    std::uint32_t SecondStatusWord() override {
        return static_cast<std::uint32_t>(m_dsp.Transport().GetSecondStatus());
    }
    bool EnterFcsMode() override { return m_dsp.EnterFcsMode(); }
    bool LeaveFcsMode() override { return m_dsp.LeaveFcsMode(); }
    bool IsFcsMode() override { return m_dsp.IsFcsMode(); }
    bool SetFcsBlockSize(std::int32_t bytes) override { return m_dsp.SetFcsBlockSize(bytes); }
    bool StartFcs() override { return m_dsp.StartFcs(); }
    bool StopFcs() override { return m_dsp.StopFcs(); }
    bool SetFcsInputs(std::int32_t word) override {
        return m_dsp.SetFcsInputs((word & 1) != 0, (word & 2) != 0, (word & 0x800) != 0);
    }
    bool SetFcsPair(std::int32_t a, std::int32_t b) override { return m_dsp.SetFcsPair(a, b); }
    bool StartFcsGrab(CFcsController& receiver) override { return m_grab->Start(m_dsp, receiver); }
    bool IsFcsGrabRunning() override { return m_grab->IsRunning(); }
    void TerminateFcsGrab() override { m_grab->Terminate(0); }
    double GetSimulationFrequency(std::int32_t input) override {
        const double hz = m_grab->GetSimulationFrequency(input);
        if (hz >= 0.0) {
            return hz;
        }
        return input == 0 ? m_dsp.GetRow().simulationFrequencyA
                          : m_dsp.GetRow().simulationFrequencyB;
    }
    void SetSimulationFrequency(std::int32_t input, double hz) override {
        if (m_grab->GetSimulationFrequency(1 - input) < 0.0) {
            m_grab->SetSimulationFrequency(1 - input, GetSimulationFrequency(1 - input));
        }
        m_grab->SetSimulationFrequency(input, hz);
    }

private:
    platform::ComPtr<CKyrObject> m_keep;
    CDsp& m_dsp;
    std::shared_ptr<FcsCorrelationGrab> m_grab;
};

// The root's laser lines as the controller switches and attenuates them.
class FcsLines final : public IFcsLaserLines {
public:
    explicit FcsLines(platform::ComPtr<CLaserLines> lines) : m_lines(std::move(lines)) {}
    std::int32_t GetLineCount() override { return m_lines->GetLineCount(); }
    bool GetLineInfo(std::int32_t index, std::int32_t& nm, double& power, std::int16_t& on,
                     std::string& laser) override {
        return m_lines->GetLineInfo(index, nm, power, on, laser);
    }
    void SetLineOn(std::int32_t track, std::int32_t nm, std::int16_t on) override {
        m_lines->SetLineOn(track, nm, on);
    }
    bool SetLineAttenuation(std::int32_t track, std::int32_t nm, double percent) override {
        return m_lines->SetLineAttenuation(track, nm, percent);
    }
    void SetChannelVoltage(std::int32_t nm, double volts) override {
        (void)m_lines->OpenMainShutter(nm, volts);
    }
    bool SetConstChannelVoltage(std::int32_t nm, double volts) override {
        return m_lines->CloseMainShutter(nm, volts);
    }

private:
    platform::ComPtr<CLaserLines> m_lines;
};

std::string userFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) : std::string();
}

} // namespace

FcsRootDevices::FcsRootDevices() : m_grab(std::make_shared<FcsCorrelationGrab>()) {}

FcsRootDevices::~FcsRootDevices() = default;

FcsHandle<IFcsPinhole> FcsRootDevices::FindPinhole(const std::string& name) {
    return findNamed<IFcsPinhole>(BootSlot::Pinholes, name);
}

FcsHandle<IFcsFilterSet> FcsRootDevices::FindFilterSet(const std::string& name) {
    return findNamedAdapted<FilterSet, CFiltersetsColl, IFcsFilterSet>(BootSlot::FilterSets, name);
}

FcsHandle<IFcsCollimator> FcsRootDevices::FindCollimator(const std::string& name) {
    return findNamed<IFcsCollimator>(BootSlot::Collimators, name);
}

FcsHandle<IFcsSwitch> FcsRootDevices::FindSwitch(const std::string& name) {
    return findNamedAdapted<Switch, CSwitchColl, IFcsSwitch>(BootSlot::Switches, name);
}

FcsHandle<IFcsStage> FcsRootDevices::FindStage() {
    auto* stage = dynamic_cast<CStage*>(firstItem(BootSlot::Stage));
    if (!stage) {
        return nullptr;
    }
    return std::make_shared<Stage>(*stage);
}

FcsHandle<IFcsFocus> FcsRootDevices::FindFocus() {
    FcsHandle<CFocus> focus = findFirst<CFocus>(BootSlot::Focus);
    if (!focus) {
        return nullptr;
    }
    return std::make_shared<FocusDevice>(std::move(focus));
}

FcsHandle<IFcsObjectiveRevolver> FcsRootDevices::FindObjectiveRevolver() {
    CKyr* root = CKyr::Current();
    if (!root)
        return nullptr;
    auto collection = root->GetCollectionDispatch(TableOf(BootSlot::ObjectiveRevolvers));
    auto* object = dynamic_cast<CKyrObject*>(collection.get());
    CKyrObject* item = nullptr;
    if (!object || !object->ReturnObject(std::int32_t{0}, item))
        return nullptr;
    return adapted<ObjectiveRevolver, CObjRevColl>(handleOf<IFcsObjectiveRevolver>(item), item);
}

FcsHandle<IFcsLaserLines> FcsRootDevices::FindLaserLines() {
    platform::ComPtr<CLaserLines> lines = FindRootLaserLines();
    if (!lines)
        return nullptr;
    return std::make_shared<FcsLines>(std::move(lines));
}

FcsHandle<IFcsScanActivity> FcsRootDevices::FindScanActivity() {
    return findAttached<IFcsScanActivity, IHardware::pScanController>();
}

FcsHandle<IFcsTemperatureSensor> FcsRootDevices::FindTemperatureSensor() {
    CKyr* root = CKyr::Current();
    CKyrObject* sensor =
        root ? root->FindObject(TableOf(BootSlot::TemperatureSensors), kTemperatureSensorName)
             : nullptr;
    if (!dynamic_cast<CTemperatureSensorColl*>(sensor)) {
        return nullptr;
    }
    return std::make_shared<TemperatureSensor>(platform::ComPtr<CKyrObject>(sensor));
}

FcsHandle<IFcsSignalProcessor> FcsRootDevices::FindSignalProcessor() {
    CKyr* root = CKyr::Current();
    auto* dsp =
        root ? dynamic_cast<CDsp*>(root->FindObject(TableOf(BootSlot::Dsps), kSignalProcessorName))
             : nullptr;
    if (!dsp) {
        return nullptr;
    }
    return std::make_shared<SignalProcessor>(*dsp, m_grab);
}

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
    CKyr* root = CKyr::Current();
    std::int32_t kind = 0;
    return root && root->GetSystemState(state, kind);
}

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
    services.devices = std::make_shared<FcsRootDevices>();
    services.system = std::make_shared<FcsRootSystem>();
    services.rawDataFolder = userFolder();
    return platform::makeCom<CFcsController>(std::move(services));
}

platform::Status RegisterCorrelationController(CBootOrder& order) {
    return order.Register(BootSlot::FcsController, CreateFcsController);
}

} // namespace mavik
