// Fakes of the scan controller's devices: a processor that records every command it is given,
// DACs, scanners, main shutters, laser lines, focus and fine z drive that log their calls, an
// objective revolver, and set-up services without devices. Shared by the controller tests.
#pragma once

#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/scan/scan_controller.h>

#include <hardware-control/core/dsp_command.h>
#include <hardware-control/testing/role_stubs.h>
#include <hardware-control/testing/temp_folder.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace mavik::scan_test {

// Tests steer it through the public fields and read back what the controller sent. Most commands
// land in a vector of their own kind or as text in `log`; SetNegatedSwitch and AbandonGrab leave
// no trace. It runs no thread and sends no callbacks itself.
class FakeProcessor : public IScanProcessorRole {
public:
    struct Multiplex {
        std::int32_t count;
        std::array<std::int32_t, 4> slots;
        bool operator==(const Multiplex&) const = default;
    };
    // StartGrab raises this and no method here lowers it, not even StopScan: the end of a grab has
    // to be played by setting it to false.
    bool grabbing = false;
    bool bleaching = false;
    bool stopRequested = false;
    bool startGrabResult = true;
    std::vector<DspScanParameters> parameters;
    std::vector<DspScanRotation> rotations;
    std::vector<Multiplex> multiplex;
    std::vector<std::int32_t> starts;
    std::vector<double> speeds;
    // Keeps the order only among the calls that write text here. Parameters, rotations, speeds and
    // starts go to their own vectors, so their order relative to these entries is not recorded.
    std::vector<std::string> log;
    // Neither pointer is owned. Both are null until a StartGrab succeeds and keep their last
    // values afterwards, so they must not be used once the controller is gone.
    CGrabBuffers* grabStore = nullptr;
    ScanRunCallbacks* callbacks = nullptr;

    bool IsGrabbing() const override { return grabbing; }
    bool IsReady() const override { return true; }
    bool IsBleachActiveA() const override { return bleaching; }
    bool IsBleachActiveB() const override { return false; }
    bool IsStopRequested() const override { return stopRequested; }
    bool SetScanParameters(const DspScanParameters& p) override {
        parameters.push_back(p);
        return true;
    }
    bool SetScanRotation(const DspScanRotation& r) override {
        rotations.push_back(r);
        return true;
    }
    // Logged as one line with the arguments in call order: SetDataFormat(8, 2, 1, 0) gives "format
    // 8 2 1 0".
    bool SetDataFormat(std::int32_t bpp, std::int32_t count, std::int32_t sub,
                       std::int32_t method) override {
        log.push_back("format " + std::to_string(bpp) + " " + std::to_string(count) + " " +
                      std::to_string(sub) + " " + std::to_string(method));
        return true;
    }
    bool SetBiDirectional(bool on) override {
        log.push_back(on ? "bidirectional" : "one direction");
        return true;
    }
    bool SetLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& slots) override {
        multiplex.push_back({count, slots});
        return true;
    }
    // Grants the rate unchanged and without a limit, so what a test expects can be computed from
    // the requested rate alone.
    double SetScanSpeed(double lineRate) override {
        speeds.push_back(lineRate);
        return lineRate;
    }
    // Both time functions return their input, so sample times in a test stay exact instead of
    // being rounded to a processor's clock.
    double QuantiseSampleTime(double t, std::int32_t) override { return t; }
    double CalculateSampleObservationTime(double t, std::int32_t) override { return t; }
    bool WriteRegister(std::int32_t index, std::int32_t value) override {
        log.push_back("register " + std::to_string(index) + " " + std::to_string(value));
        return true;
    }
    bool SetNegatedSwitch(std::int32_t) override { return true; }
    // Only the flags are kept; the other three arguments are dropped, so `starts` shows how many
    // scans were started and with which flags, nothing more.
    bool StartScan(std::int32_t flags, std::int32_t, std::int32_t, double) override {
        starts.push_back(flags);
        return true;
    }
    bool ContinueScan() override {
        log.push_back("continue");
        return true;
    }
    bool StopScan(std::int32_t) override {
        log.push_back("stop");
        // Stays set until a test clears it: StartGrab does not reset it, so a second run on the
        // same fake begins with a stop still requested.
        stopRequested = true;
        return true;
    }
    // The scan bracket opens as the real grab opens it; the test plays the grab thread.
    bool StartGrab(CGrabBuffers* store, bool, ScanRunCallbacks* c) override {
        // The order matters: with startGrabResult false the store is never touched, so a refused
        // start leaves no open scan bracket. A store that refuses BeginScan also leaves grabStore,
        // callbacks and grabbing as they were.
        if (!startGrabResult || !store->BeginScan())
            return false;
        grabStore = store;
        callbacks = c;
        grabbing = true;
        return true;
    }
    bool AbandonGrab(std::int64_t) override { return true; }
    bool SendRoi(CGrabBuffers&, bool bleach) override {
        log.push_back(bleach ? "bleach mask" : "region mask");
        return true;
    }
    // A full 64-bit mask, a start of zero and one microsecond per tick: a counter of 2500000
    // stands for 2.5 seconds.
    void GetTimeBase(std::uint64_t& mask, std::uint64_t& start, double& seconds) const override {
        mask = ~std::uint64_t{0};
        start = 0;
        seconds = 1e-6;
    }
    bool GetMaskRoi() const override { return false; }
    std::int32_t GetIrisettAdjustMessage() const override { return 0; }
    bool IsFcsMode() const override { return false; }
    double _GetSystemLoad() override { return 0.0; }
    double _GetIQueueLoad() override { return 0.0; }
    double _GetOQueueLoad() override { return 0.0; }

    struct TriggerCommand {
        std::int32_t command;
        std::int32_t mask;
        bool operator==(const TriggerCommand&) const = default;
    };
    // The answer of SetControlPair. The command is recorded even when this is false, so a test can
    // see both the attempt and its failure.
    bool controlPairResult = true;
    bool waitingInterval = false;
    double intervalRemaining = 0.0;
    bool idle = true;
    bool dummy = false;
    double sysTimeMs = 0.0;
    double shiftX = 0.0;
    double shiftY = 0.0;
    std::vector<TriggerCommand> triggerCommands;
    std::vector<std::array<double, 6>> channelSetups; // entry, flags, set, integer, value, mask
    std::vector<float> intervals;
    std::vector<std::vector<std::int32_t>> valueLists;
    std::function<void(const DspEvent&)> eventHook;

    bool SetControlPair(std::int32_t command, std::int32_t mask) override {
        triggerCommands.push_back({command, mask});
        return controlPairResult;
    }
    bool SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set, std::int32_t integer,
                         float value, std::int32_t mask) override {
        // All six arguments become doubles to share one array. A double holds each 32-bit integer
        // and each float exactly, so comparisons with == still work; a float of 0.1f must be
        // compared with 0.1f, not with 0.1.
        channelSetups.push_back({double(entry), double(flags), set ? 1.0 : 0.0, double(integer),
                                 double(value), double(mask)});
        return true;
    }
    bool SetTimeInterval(float seconds) override {
        intervals.push_back(seconds);
        return true;
    }
    double GetSysTime() override { return sysTimeMs; }
    bool IsWaitingInterval() const override { return waitingInterval; }
    double GetIntervalRemaining() const override { return intervalRemaining; }
    bool IsProcessorIdle() const override { return idle; }
    bool IsDummy() const override { return dummy; }
    bool SendValueList(std::int32_t count, std::span<const std::int32_t> words) override {
        // Copies the first `count` words, so the caller's buffer may go away afterwards. `count`
        // must lie between 0 and the size of `words`, and words beyond it are not recorded.
        valueLists.emplace_back(words.begin(), words.begin() + count);
        return true;
    }
    // The shift getters below return what was set last, widened from float to double, and 0 before
    // the first call.
    bool SetBiDirShift(float x, float y) override {
        shiftX = x;
        shiftY = y;
        return true;
    }
    double GetBidirectionalShiftCorrectionX() override { return shiftX; }
    double GetBidirectionalShiftCorrectionY() override { return shiftY; }
    // Replaces any earlier hook. Nothing here calls it: a test plays a processor event by calling
    // eventHook, which is empty until the controller has set one.
    void SetScanEventHook(std::function<void(const DspEvent&)> hook) override {
        eventHook = std::move(hook);
    }
};

// Reads back the value written last and keeps each write in order. Values are not clamped to
// `range`, so a write beyond it shows up as it was sent.
class FakeDac : public IDacRole {
public:
    explicit FakeDac(std::int32_t range = 4095) : range(range) {}
    std::int32_t range;
    std::int32_t value = 0;
    std::vector<std::int32_t> writes;
    std::int32_t ReadMaxValue() override { return range; }
    std::int32_t ReadValue() override { return value; }
    bool ValueOut(std::int32_t v) override {
        value = v;
        writes.push_back(v);
        return true;
    }
};

class FakeScanner : public IScannerRole {
public:
    double maxFrequency = 1000.0;
    double ReadMaxAngle() override { return 20.0; }
    double GetHighestFrequency() override { return maxFrequency; }
    // Speed and frequency convert at 100 Hz per step. The way back truncates: 700 Hz and 750 Hz
    // both give speed 7. Changing maxFrequency does not change this scale or the count of ten
    // speeds.
    double GetScannerFrequencyFromSpeed(std::int32_t speed) override { return 100.0 * speed; }
    std::int32_t GetSpeedFromFrequency(double hz) override {
        return static_cast<std::int32_t>(hz / 100.0);
    }
    std::int32_t GetSpeedCount() override { return 10; }
};

class FakeSwitch : public test_support::SwitchStub {
public:
    std::int32_t position = 0;
    bool SelectPosition(std::int16_t p) override {
        position = p;
        return true;
    }
};

class FakeLaserLines : public test_support::LaserLinesStub {
public:
    bool visible = false;
    bool invisible = false;
    bool scanFlag = false;
    void SetScanFlag(bool force) override { scanFlag = force; }
    bool IsVisibleLineOn() override { return visible; }
    bool IsInvisibleLineOn() override { return invisible; }
};

// Each way of starting a z stack logs a different text, which lets a test tell the path the
// controller chose. Only ZSectStartSync and GoWithSpeed also log their arguments.
class FakeFocus : public test_support::FocusStub {
public:
    std::int32_t kind = 0;
    std::vector<std::string> log;
    std::int32_t GetHardwareType() const override { return kind; }
    bool GoWithSpeed(double speed) override {
        log.push_back("speed " + std::to_string(speed));
        return true;
    }
    bool ZSectStartSync(double start, double step, double range, bool first) override {
        // std::to_string writes six decimals, so an expected text reads "start 0.000000 0.500000
        // 10.000000 first", and a value below half a millionth appears as zero.
        log.push_back("start " + std::to_string(start) + " " + std::to_string(step) + " " +
                      std::to_string(range) + (first ? " first" : ""));
        return true;
    }
    bool ZSectStartCorrSync(double, double, double, bool) override {
        log.push_back("start on the fly");
        return true;
    }
    std::int32_t ZSectStartOnTheFly(double, double, double, double, bool) override {
        log.push_back("start with speed");
        // The same answer whatever the arguments are.
        return 300;
    }
    bool ZSectStepSync() override {
        log.push_back("step");
        return true;
    }
    bool ZSectFinishSync() override {
        log.push_back("finish");
        return true;
    }
};

class FakeFineZ : public test_support::FineZStub {
public:
    std::vector<std::string> log;
    bool ZSectStart(double, double, double) override {
        log.push_back("start");
        return true;
    }
    bool ZSectStep() override {
        log.push_back("step");
        return true;
    }
    bool ZSectFinish() override {
        log.push_back("finish");
        return true;
    }
    std::int32_t step = 2; // output counts per plane
    bool ComputeSectionStep(double, std::int32_t, std::int32_t& count,
                            std::int32_t& value) override {
        // The requested spacing is ignored: `count` is the `step` a test has set, and `value` is
        // 17 whatever the input, so expected totals follow from `step` alone.
        count = step;
        value = 17;
        return true;
    }
};

// The revolver of a 10x objective, unless the test turns another in.
class FakeRevolver : public test_support::ObjectiveRevolverStub {
public:
    double magnification = 10.0;
    bool CurrentObjective(ObjectiveOptics& objective) override {
        // Fills in the magnification only; the other fields of the caller's structure keep what
        // they held.
        objective.magnification = magnification;
        return true;
    }
};

// A detector whose gain is its voltage.
class FakeDetector : public test_support::PointDetectorStub {
public:
    // In the order written, so back() is the present gain. It is empty until the first write, and
    // a test must check that before reading back().
    std::vector<double> voltages;
    bool WriteVoltage(double volts) override {
        voltages.push_back(volts);
        return true;
    }
};

// Set-up services without devices of their own; the set-up finds the detector `detector`
// (under every name) when it is set.
class NoSetupDevices : public ScanSetupServices {
public:
    bool IsVeltanSystem() override { return false; }
    bool IsVeltanLaserModule() override { return false; }
    bool IsDummy() override { return dummy; }
    void ReportError(const std::string& text) override { reports.push_back(text); }
    // The set-up counts as offline unless a test clears this. The processor's own `dummy` flag is
    // separate and starts as false.
    bool dummy = true;
    std::vector<std::string> reports;
    // Not owned: the detector must live as long as lookups can reach it. Null means that the
    // directory reports no photo detector at all.
    IPointDetectorRole* detector = nullptr;
};

// The controller's devices and services. A lookup answers what the knobs hold at the moment of
// the call; the controller looks its own devices up when it is built.
class FakeControllerDevices : public IDeviceDirectory, public ScanControllerServices {
public:
    FakeControllerDevices() {
        for (const char* name : {"DAC350", "DAC351", "DAC360", "DAC361"})
            dacs[name] = std::make_unique<FakeDac>();
    }
    bool HasFamily(BootSlot family) override {
        // Answers for photo detectors only; other families get false here although FindObject may
        // well find their devices. `setup` is tested first because it is null until MakeController
        // sets it.
        return family == BootSlot::PhotoDetectors && setup && setup->detector;
    }
    // Processors, DACs, scanners and switches are matched by name. Focus, fine z, revolver and
    // photo detector ignore the name, so a test need not use a particular one. The has-flags are
    // read anew on each lookup.
    DeviceHandle<IHardwareRole> FindObject(BootSlot family, std::string_view name) override {
        switch (family) {
        case BootSlot::Dsps:
            if (!hasProcessor || name != "Dsp1")
                return nullptr;
            // A replacement must be in place before the controller is built if the controller is
            // to start out with it; setting it later affects later lookups only.
            return processorObject ? processorObject : test_support::Borrow(processor);
        case BootSlot::DACs: {
            auto it = dacs.find(std::string(name));
            return it == dacs.end() ? nullptr : test_support::Borrow(*it->second);
        }
        case BootSlot::Scanners:
            return name == "ScannerX" || name == "ScannerY" ? test_support::Borrow(scanner)
                                                            : nullptr;
        case BootSlot::Switches:
            return name == "MainShutter1"   ? test_support::Borrow(shutter1)
                   : name == "MainShutter2" ? test_support::Borrow(shutter2)
                                            : nullptr;
        case BootSlot::Focus:
            return hasFocus ? test_support::Borrow(focus) : nullptr;
        case BootSlot::FineZ:
            return hasFineZ ? test_support::Borrow(fineZ) : nullptr;
        case BootSlot::ObjectiveRevolvers:
            return test_support::Borrow(revolver);
        case BootSlot::PhotoDetectors:
            return setup && setup->detector ? test_support::Borrow(*setup->detector) : nullptr;
        default:
            return nullptr;
        }
    }
    DeviceHandle<IHardwareRole> FindFirstObject(BootSlot) override { return nullptr; }
    DeviceHandle<IHardwareRole> FindAttachedObject(BootSlot slot) override {
        return slot == BootSlot::LaserLines ? test_support::Borrow(lines) : nullptr;
    }

    bool IsVeltanLaserModule() override { return false; }
    void ReportError(const std::string& text) override { reports.push_back(text); }
    void Beep() override { ++beeps; }
    // Events may come from a grab thread while the test waits for them.
    void FireEvent(std::int32_t code, std::int32_t value) override {
        std::lock_guard lock(eventMutex);
        events.push_back({code, value});
    }
    void FireEventWithDouble(std::int32_t code, std::int32_t value, double data) override {
        std::lock_guard lock(eventMutex);
        // Also filed as an ordinary event, so EventCount counts both kinds. eventData grows only
        // here, so its indices do not run parallel to those of `events`.
        events.push_back({code, value});
        eventData.push_back(data);
    }
    // A clock that moves only when told to, or by the polling loops' sleeps.
    std::int64_t TickMs() override { return tickMs; }
    double NowOleDate() override { return now; }
    void SleepMs(std::int32_t ms) override {
        tickMs += ms;
        // `now` counts days, and a day has 86400000 ms: a sleep of 43200000 ms adds 0.5. Changing
        // tickMs by hand leaves `now` where it was, so a test that needs both clocks must move
        // both.
        now += ms / 86400000.0;
        ++sleeps;
        // Runs after both clocks and the counter have moved, so it sees the time after the sleep.
        // This is where a test changes a device's state in the middle of a polling loop, for
        // instance to let the loop end.
        if (sleepHook)
            sleepHook();
    }
    bool ScanThreadRuns() override { return false; }
    bool CorrelationPosition(double& x, double& y, double& z) override {
        if (!hasCorrelationPosition)
            return false;
        // Three different values, so that swapped axes show. When there is no position, the
        // outputs are left untouched.
        x = 1e-6;
        y = 2e-6;
        z = 3e-6;
        return true;
    }

    bool hasProcessor = true;
    bool hasFocus = true;
    bool hasFineZ = true;
    FakeProcessor processor;
    // When set, handed out as "Dsp1" in place of the fake processor.
    DeviceHandle<IHardwareRole> processorObject;
    std::map<std::string, std::unique_ptr<FakeDac>> dacs;
    FakeScanner scanner;
    FakeFocus focus;
    FakeFineZ fineZ;
    FakeSwitch shutter1;
    FakeSwitch shutter2;
    FakeLaserLines lines;
    FakeRevolver revolver;
    // The set-up whose detector the directory hands out.
    NoSetupDevices* setup = nullptr;
    std::vector<std::string> reports;
    std::vector<std::pair<std::int32_t, std::int32_t>> events;
    std::vector<double> eventData;
    // Counts events whose code and value both match: {10, 0} does not count for EventCount(10, 1).
    // It takes the lock, so it may be polled while a grab thread fires; reading `events` directly
    // has no such protection.
    std::int64_t EventCount(std::int32_t code, std::int32_t value) const {
        std::lock_guard lock(eventMutex);
        return std::count(events.begin(), events.end(), std::pair{code, value});
    }
    mutable std::mutex eventMutex;
    std::int64_t tickMs = 1'000'000;
    double now = 46000.5; // noon
    std::int32_t sleeps = 0;
    std::function<void()> sleepHook;
    bool hasCorrelationPosition = false;
    std::int32_t beeps = 0;
};

// A plane scan of one plane and one stack, `samples` x `lines`, without zoom.
inline void SetPlaneRecording(wire::ScanRecordingRecord& r, std::int32_t samples,
                              std::int32_t lines) {
    // Sets these seven fields only. Offsets, rotation, spacing and the special scan mode keep what
    // the record held, so a reused record carries them over.
    r.SamplesPerLine = samples;
    r.LinesPerPlane = lines;
    r.PlanesPerVolume = 1;
    r.StacksPerRecord = 1;
    r.ScanMode = ScanModeField(ScanMode::Plane);
    r.ZoomX = 1.0;
    r.ZoomY = 1.0;
}

// An acquired track of MultiplexOrder `order`, with an acquired detection channel and an 8-bit
// data channel per name; a data channel is stored (in buffer `nextIndex`, counted on) unless
// `stored` says otherwise for its name.
inline CScanTrack& AddAcquiredTrack(CScanRecording& recording, std::int32_t order,
                                    const std::vector<std::string>& names,
                                    const std::vector<bool>& stored, std::int32_t multiplexType,
                                    std::int32_t& nextIndex) {
    // The add calls return the index of the new entry, which is used at once to reach it.
    CScanTrack& track = *recording.Track(recording.TrackAdd());
    track.values.Acquire = 1;
    track.values.MultiplexOrder = order;
    track.values.MultiplexType = multiplexType;
    track.values.SampleObservationTime = 1e-4;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto& detection =
            *track.detectionChannels[static_cast<std::size_t>(track.DetectionChannelAdd())];
        detection.values.Name = names[i];
        detection.values.Acquire = 1;
        auto& data = *track.dataChannels[static_cast<std::size_t>(track.DataChannelAdd())];
        data.values.Name = names[i];
        data.values.BitsPerSample = 8;
        // `stored` must be empty, meaning that all are stored, or have an entry for each name.
        // Names {"Ch1", "Ch2"} with {true, false} give Acquire 1 and 0.
        data.values.Acquire = stored.empty() || stored[i] ? 1 : 0;
        // Advances for a channel that is not stored too. Starting from 0, two names take 0 and 1,
        // and the next track that shares the counter begins at 2.
        data.values.MMFIndex = nextIndex++;
    }
    return track;
}

// A controller on the fakes: the directory hands out the set-up's detector.
inline platform::ComPtr<CScanController> MakeController(NoSetupDevices& setup,
                                                        FakeControllerDevices& devices) {
    // Must come before the controller is built, because its constructor already looks devices up.
    // `devices` is then passed twice, as the directory and as the controller's services; both
    // objects must outlive the controller.
    devices.setup = &setup;
    return platform::makeCom<CScanController>(devices, setup, devices);
}

// A controller over fake devices, its registry kept apart from the user's.
struct ControllerOnFakes {
    // Members are built in the order declared, not in that of the initialiser, so setup and
    // devices are ready when MakeController uses them. Moving `controller` above them would hand
    // it objects not yet constructed.
    ControllerOnFakes() : controller(MakeController(setup, devices)) {}
    // The destructor's body runs before any member is destroyed, so the controller detaches while
    // its devices, set-up and registry still exist.
    ~ControllerOnFakes() { controller->Detach(); }
    test_support::ScopedRegistry registry;
    NoSetupDevices setup;
    FakeControllerDevices devices;
    platform::ComPtr<CScanController> controller;
};

} // namespace mavik::scan_test
