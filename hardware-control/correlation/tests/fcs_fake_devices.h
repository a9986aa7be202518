// Fakes of the devices the correlation controller moves, each doing what the device families
// promise for the operations it calls, with knobs that tests turn and logs they read.
#pragma once

#include <hardware-control/correlation/fcs_configuration.h>
#include <hardware-control/correlation/fcs_controller.h>

#include <hardware-control/testing/role_stubs.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace mavik::fcs_test {

// One log for all fakes of a directory, so that tests see the order of device calls.
class CallLog {
public:
    void add(std::string entry) {
        std::lock_guard guard(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> entries() {
        std::lock_guard guard(m_mutex);
        return m_entries;
    }
    void clear() {
        std::lock_guard guard(m_mutex);
        m_entries.clear();
    }
    std::size_t count(const std::string& entry) {
        std::lock_guard guard(m_mutex);
        std::size_t n = 0;
        for (const std::string& e : m_entries) {
            n += e == entry;
        }
        return n;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

struct FakePinhole final : test_support::PinholeStub {
    FakePinhole(std::string n, CallLog& l) : name(std::move(n)), log(l) {}
    bool WriteDiameter(double um) override;
    bool WriteXValue(std::int32_t s) override;
    bool WriteYValue(std::int32_t s) override;
    bool WriteZValue(std::int32_t s) override;
    bool IsBusy() override { return busyPolls.load() > 0 && busyPolls-- > 0; }
    std::string name;
    CallLog& log;
    std::atomic<bool> fail{false};
    std::atomic<std::int32_t> busyPolls{0};
    std::atomic<std::int32_t> x{0}, y{0}, z{0};
    std::atomic<double> diameter{0.0};
};

struct FakeFilterSet final : test_support::FilterSetStub {
    FakeFilterSet(std::string n, std::vector<std::string> f, CallLog& l)
        : name(std::move(n)), filters(std::move(f)), log(l) {}
    bool SelectFilterfromName(const std::string& filter) override;
    bool SelectBlockPosition() override;
    std::string name;
    std::vector<std::string> filters;
    CallLog& log;
};

struct FakeCollimator final : test_support::CollimatorStub {
    FakeCollimator(std::string n, CallLog& l) : name(std::move(n)), log(l) {}
    bool _GetbValue(std::int32_t v) override;
    std::int32_t _lValue() override { return value; }
    std::int32_t _lValueDef() override { return defaultValue; }
    bool SetDefaultPosition(std::int32_t v) override {
        defaultValue = v;
        return _GetbValue(v);
    }
    std::string name;
    CallLog& log;
    std::int32_t value = 0;
    std::int32_t defaultValue = 0;
};

// Positions in µm, kept as the last target; moves finish at once.
struct FakeStage final : test_support::StageStub {
    explicit FakeStage(CallLog& l) : log(l) {}
    bool GetStagePosition(double& px, double& py) override;
    bool GetStageMode(std::int16_t& m, std::int32_t) override {
        m = mode;
        return true;
    }
    bool SetStageMode(std::int32_t m, std::int32_t) override;
    bool MoveToPositionThread(double px, double py) override;
    bool SetMotorSpeedIndex(std::int32_t i) override {
        speedIndex = std::clamp(i, 0, 2);
        return true;
    }
    std::int32_t GetMotorSpeedIndex() override { return speedIndex; }
    double GetMotorSpeed(std::int32_t i) override { return speeds[std::clamp(i, 0, 2)]; }
    void AbortFindLimit() override { aborted = true; }
    bool bFindLowerLimitRawCoords(double* px, double* py) override;
    bool IsBusy() override { return busy.load(); }
    std::int32_t DirectionX() const override { return directionX; }
    std::int32_t DirectionY() const override { return directionY; }
    CallLog& log;
    std::mutex mutex;
    double x = 0.0, y = 0.0;
    std::int16_t mode = 1;
    std::int32_t speedIndex = 0;
    double speeds[3] = {1000.0, 2000.0, 4000.0};
    std::int32_t directionX = 1, directionY = 1;
    double limitX = -1000.0, limitY = -2000.0;
    std::atomic<bool> busy{false};
    std::atomic<bool> aborted{false};
    // A limit search that goes on, an abort notwithstanding, until the test lets it end.
    std::atomic<bool> holdLimitSearch{false};
    // A limit search that goes on until it is aborted.
    std::atomic<bool> searchUntilAborted{false};
    std::atomic<bool> searching{false};
};

struct FakeFocus final : test_support::FocusStub {
    explicit FakeFocus(CallLog& l) : log(l) {}
    bool WorkPosition(bool work) override;
    bool MoveToPositionThread(double pz) override;
    bool FindEndPos(double& position, bool) override;
    void FindEndAbort() override { aborted = true; }
    double ReadPosition(bool) override { return z.load(); }
    CallLog& log;
    std::atomic<double> z{0.0};
    double lowerEnd = -500.0;
    std::atomic<bool> aborted{false};
    // An end search that goes on until it is aborted.
    std::atomic<bool> searchUntilAborted{false};
    std::atomic<bool> searching{false};
};

struct FakeSwitch final : test_support::SwitchStub {
    FakeSwitch(std::string n, CallLog& l) : name(std::move(n)), log(l) {}
    bool SelectPosition(std::int16_t p) override;
    std::string name;
    CallLog& log;
    std::atomic<std::int16_t> position{-1};
};

struct FakeRevolver final : test_support::ObjectiveRevolverStub {
    std::int32_t ReadPosition() override { return position; }
    std::int32_t position = 1;
};

// Lines: wavelength in nm, on flag and power per track as the controller set them.
struct FakeLaserLines final : test_support::LaserLinesStub {
    explicit FakeLaserLines(CallLog& l) : log(l) {}
    std::int32_t GetLineCount() override { return static_cast<std::int32_t>(lines.size()); }
    bool GetLineInfo(std::int32_t i, std::int32_t& wavelength, double& power, std::int16_t& on,
                     std::string& laser) override;
    using LaserLinesStub::GetLineInfo;
    void SetLineOn(std::int32_t track, std::int32_t wavelength, std::int16_t on) override;
    bool SetLineAttenuation(std::int32_t track, std::int32_t wavelength, double percent) override;
    bool OpenMainShutter(std::int32_t wavelength, double voltage) override;
    bool CloseMainShutter(std::int32_t wavelength, double voltage) override;
    struct Line {
        std::int32_t wavelength;
        std::map<std::int32_t, bool> on;
        std::map<std::int32_t, double> power;
    };
    CallLog& log;
    std::mutex mutex;
    std::vector<Line> lines;
    bool isOn(std::int32_t wavelength, std::int32_t track = 5);
};

struct FakeTemperatureSensor final : test_support::TemperatureSensorStub {
    bool GetTemperatureLimit(double& l) override {
        l = limit;
        return true;
    }
    bool GetTemperature(double& t) override {
        t = temperature.load();
        return true;
    }
    double limit = 40.0;
    std::atomic<double> temperature{25.0};
};

// The processor logs its correlation commands by code and, while its grab runs, feeds the
// receiver blocks of a simulated stream as fast as the receiver takes them (or, with `manual`,
// nothing: the test feeds the hooks itself).
struct FakeSignalProcessor final : test_support::CorrelationProcessorStub {
    explicit FakeSignalProcessor(CallLog& l) : log(l) {}
    ~FakeSignalProcessor() override { join(); }
    bool IsDummy() const override { return dummy; }
    std::int32_t GetSecondStatus() const override {
        return static_cast<std::int32_t>(status.load());
    }
    bool EnterFcsMode() override;
    bool LeaveFcsMode() override;
    bool IsFcsMode() const override { return fcsMode.load(); }
    bool SetFcsBlockSize(std::int32_t bytes) override;
    bool StartFcs() override;
    bool StopFcs() override;
    // Logged as the input word: bit 0 input A, bit 1 input B, 0x800 the third flag.
    bool SetFcsInputs(bool a, bool b, bool c) override;
    bool SetFcsPair(std::int32_t a, std::int32_t b) override;
    bool StartFcsGrab(ICorrelationReceiver& receiver) override;
    bool IsFcsGrabRunning() const override { return running.load(); }
    void TerminateFcsGrab() override { join(); }
    double GetSimulationFrequency(std::int32_t input) const override {
        return rates[input & 1].load();
    }
    void SetSimulationFrequency(std::int32_t input, double hz) override;
    void join();

    CallLog& log;
    bool dummy = true;
    bool manual = false;
    // How long the grab's thread lingers between saying it no longer runs and resetting the
    // receiver's operation flags (ms).
    std::atomic<int> resetDelayMs{0};
    std::atomic<std::uint32_t> status{0};
    std::atomic<bool> fcsMode{false};
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::atomic<double> rates[2]{750000.0, 250000.0};
    std::mutex rateMutex;
    std::vector<double> rateLog;
    std::thread thread;
};

// Every fake is optional: a test removes what a system lacks. Named devices are found by their
// exact name; the stage, the focus and the revolver are their families' first items; the laser
// lines are what the root hands out.
class FakeDevices final : public IDeviceDirectory {
public:
    FakeDevices();
    bool HasFamily(BootSlot) override { return true; }
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) override;
    DeviceHandle<IHardwareRole> FindFirstObject(BootSlot family) override;
    DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) override;

    CallLog log;
    std::map<std::string, std::shared_ptr<FakePinhole>, std::less<>> pinholes;
    std::map<std::string, std::shared_ptr<FakeFilterSet>, std::less<>> filterSets;
    std::map<std::string, std::shared_ptr<FakeCollimator>, std::less<>> collimators;
    std::map<std::string, std::shared_ptr<FakeSwitch>, std::less<>> switches;
    std::shared_ptr<FakeStage> stage;
    std::shared_ptr<FakeFocus> focus;
    std::shared_ptr<FakeRevolver> revolver;
    std::shared_ptr<FakeLaserLines> laserLines;
    std::shared_ptr<FakeTemperatureSensor> sensor;
    std::shared_ptr<FakeSignalProcessor> dsp;
};

class FakeSystem final : public IFcsSystem {
public:
    bool HasRoot() override { return true; }
    bool HasSystemInfo() override { return hasInfo; }
    bool HasKyrAndFcs() override { return kyrAndFcs; }
    bool GetSystemState(std::int32_t& s) override {
        s = state;
        return true;
    }
    double GetCalibrationOffset(char axis) override { return offsets[axis]; }
    bool SetCalibrationOffset(char axis, double metres) override {
        offsets[axis] = metres;
        return storeWorks;
    }
    bool hasInfo = true;
    bool kyrAndFcs = true;
    bool storeWorks = true;
    std::int32_t state = 2;
    std::map<char, double> offsets;
};

// A controller on the fakes with its waits shortened.
struct FcsBench {
    FcsBench();
    ~FcsBench();
    std::shared_ptr<FakeDevices> devices = std::make_shared<FakeDevices>();
    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();
    platform::ComPtr<CFcsController> controller;
    // The controller's waits are this fraction of the program's (1.0: the real waits).
    double waitScale = 0.01;
    // Where raw data files may be written (none: every raw file is refused).
    std::string rawDataFolder;
    void create();
};

} // namespace mavik::fcs_test
