// Fakes of the correlation controller's devices.
#include "fcs_fake_devices.h"

#include <hardware-control/dsp/photon_simulator.h>

#include <array>
#include <chrono>

namespace mavik::fcs_test {

namespace {
// Carries out device calls for the correlation controller's tests without hardware: moves and
// settings are written as text to one shared log and kept in fields that a test can read back.
// FakeDevices builds the fakes and hands them out by family and name, and FcsBench passes that
// directory to a new controller. Photon data takes another path: StartFcsGrab runs a thread that
// pushes simulated blocks into the receiver until stopRequested is set. That thread must be joined
// before another grab can start, and join also does the stopping.
std::string num(double v) {
    std::string text = std::to_string(v);
    // Trimming stops at the decimal point, so zeros of the integer part survive: 100 becomes
    // "100.000000", then "100.", then "100", while 12.5 gives "12.5". Log entries expected by
    // tests must use this short form.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}
} // namespace

// With fail set, the move is still logged and stored; only the return value reports the failure.
// The three axis writes follow the same rule.
bool FakePinhole::WriteDiameter(double um) {
    log.add(name + " diameter " + num(um));
    diameter = um;
    return !fail;
}
bool FakePinhole::WriteXValue(std::int32_t s) {
    log.add(name + " x " + std::to_string(s));
    x = s;
    return !fail;
}
bool FakePinhole::WriteYValue(std::int32_t s) {
    log.add(name + " y " + std::to_string(s));
    y = s;
    return !fail;
}
bool FakePinhole::WriteZValue(std::int32_t s) {
    log.add(name + " z " + std::to_string(s));
    z = s;
    return !fail;
}

bool FakeFilterSet::SelectFilterfromName(const std::string& filter) {
    // An empty or single-blank name counts as nothing to select: it succeeds and leaves no log
    // entry. An unknown name leaves none either, but returns false.
    if (filter.empty() || filter == " ") {
        return true;
    }
    for (const std::string& f : filters) {
        if (f == filter) {
            log.add(name + " select " + filter);
            return true;
        }
    }
    return false;
}
// The request is logged even when the set has no filters and the call returns false.
bool FakeFilterSet::SelectBlockPosition() {
    log.add(name + " block");
    return !filters.empty();
}

// Stores the value despite its name. SetDefaultPosition also ends here, so both calls leave the
// same kind of log entry.
bool FakeCollimator::_GetbValue(std::int32_t v) {
    log.add(name + " value " + std::to_string(v));
    value = v;
    return true;
}

bool FakeStage::GetStagePosition(double& px, double& py) {
    std::lock_guard guard(mutex);
    px = x;
    py = y;
    return true;
}
bool FakeStage::SetStageMode(std::int32_t m, std::int32_t) {
    log.add("stage mode " + std::to_string(m));
    mode = static_cast<std::int16_t>(m);
    return true;
}
bool FakeStage::MoveToPositionThread(double px, double py) {
    log.add("stage move " + num(px) + " " + num(py));
    // x and y change under one lock, so GetStagePosition can't return the x of one move with the y
    // of another.
    std::lock_guard guard(mutex);
    x = px;
    y = py;
    return true;
}
bool FakeStage::bFindLowerLimitRawCoords(double* px, double* py) {
    searching = true;
    // holdLimitSearch outranks an abort, whereas searchUntilAborted gives way to it. An aborted
    // search still delivers the limits and returns true. Nothing here clears aborted, so a test
    // that wants a second search to wait must reset it.
    while (holdLimitSearch || (searchUntilAborted && !aborted)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    searching = false;
    *px = limitX;
    *py = limitY;
    return true;
}

bool FakeFocus::FindEndPos(double& position, bool) {
    searching = true;
    while (searchUntilAborted && !aborted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    searching = false;
    position = lowerEnd;
    // Unlike the stage's limit search, this one reports an abort as failure, although position has
    // been written by then.
    return !aborted;
}

bool FakeFocus::WorkPosition(bool work) {
    log.add(work ? "focus work" : "focus load");
    return true;
}
bool FakeFocus::MoveToPositionThread(double pz) {
    log.add("focus move " + num(pz));
    z = pz;
    return true;
}

bool FakeSwitch::SelectPosition(std::int16_t p) {
    log.add(name + " " + std::to_string(p));
    position = p;
    return true;
}

bool FakeLaserLines::GetLineInfo(std::int32_t i, std::int32_t& wavelength, double& power,
                                 std::int16_t& on, std::string& laser) {
    std::lock_guard guard(mutex);
    // Outputs are cleared before the range check, so a bad index leaves no stale values. For a
    // valid index, power and on stay 0, because those settings are kept per track and are read
    // from the line itself or through isOn.
    wavelength = 0;
    power = 0.0;
    on = 0;
    laser.clear();
    if (i < 0 || static_cast<std::size_t>(i) >= lines.size()) {
        return false;
    }
    wavelength = lines[static_cast<std::size_t>(i)].wavelength;
    laser = "Laser";
    return true;
}
void FakeLaserLines::SetLineOn(std::int32_t track, std::int32_t wavelength, std::int16_t on) {
    log.add("line " + std::to_string(wavelength) + " track " + std::to_string(track) +
            (on == 1 ? " on" : " off"));
    std::lock_guard guard(mutex);
    for (Line& line : lines) {
        if (line.wavelength == wavelength) {
            // Only the value 1 switches a line on. A wavelength that matches no line changes
            // nothing, yet the call is already in the log.
            line.on[track] = on == 1;
            return;
        }
    }
}
bool FakeLaserLines::SetLineAttenuation(std::int32_t track, std::int32_t wavelength,
                                        double percent) {
    log.add("line " + std::to_string(wavelength) + " track " + std::to_string(track) + " power " +
            num(percent));
    std::lock_guard guard(mutex);
    for (Line& line : lines) {
        if (line.wavelength == wavelength) {
            line.power[track] = percent;
            return true;
        }
    }
    return false;
}
bool FakeLaserLines::OpenMainShutter(std::int32_t wavelength, double voltage) {
    log.add("line " + std::to_string(wavelength) + " voltage " + num(voltage));
    return true;
}
bool FakeLaserLines::CloseMainShutter(std::int32_t wavelength, double voltage) {
    log.add("line " + std::to_string(wavelength) + " const voltage " + num(voltage));
    return true;
}
bool FakeLaserLines::isOn(std::int32_t wavelength, std::int32_t track) {
    std::lock_guard guard(mutex);
    for (Line& line : lines) {
        if (line.wavelength == wavelength) {
            // Indexing the map adds a missing track as false, so a track never set reads as off.
            // The lookup can therefore modify the map and needs the lock.
            return line.on[track];
        }
    }
    return false;
}

bool FakeSignalProcessor::EnterFcsMode() {
    log.add("dsp 76");
    fcsMode = true;
    return true;
}
bool FakeSignalProcessor::LeaveFcsMode() {
    log.add("dsp 77");
    fcsMode = false;
    return true;
}
bool FakeSignalProcessor::SetFcsBlockSize(std::int32_t bytes) {
    log.add("dsp 78 " + std::to_string(bytes));
    return true;
}
bool FakeSignalProcessor::StartFcs() {
    log.add("dsp 79");
    return true;
}
// Only raises the flag that the grab thread polls; it doesn't wait for the thread to finish, as
// join does.
bool FakeSignalProcessor::StopFcs() {
    log.add("dsp stop");
    stopRequested = true;
    return true;
}
bool FakeSignalProcessor::SetFcsInputs(bool a, bool b, bool c) {
    // The word is logged in decimal: inputs a and b give 1 | 2 = 3, and a with c gives 1 | 2048 =
    // 2049.
    const std::int32_t word = (a ? 1 : 0) | (b ? 2 : 0) | (c ? 0x800 : 0);
    log.add("dsp 82 " + std::to_string(word));
    return true;
}
bool FakeSignalProcessor::SetFcsPair(std::int32_t a, std::int32_t b) {
    log.add("dsp 83 " + std::to_string(a) + "," + std::to_string(b));
    return true;
}
void FakeSignalProcessor::SetSimulationFrequency(std::int32_t input, double hz) {
    // The mask keeps the index inside the two-element array, so input 2 lands on rate 0. rateLog
    // records the frequency without its input.
    rates[input & 1] = hz;
    std::lock_guard guard(rateMutex);
    rateLog.push_back(hz);
}

bool FakeSignalProcessor::StartFcsGrab(ICorrelationReceiver& receiver) {
    if (running) {
        return false;
    }
    // A finished thread stays joinable, and assigning over a joinable std::thread terminates the
    // program. Since join may set stopRequested, the flag is cleared only afterwards.
    join();
    stopRequested = false;
    // Set before the thread starts, so IsFcsGrabRunning is already true when this call returns.
    // The receiver is captured by reference and must live until ResetOperationFlags has returned.
    running = true;
    thread = std::thread([this, &receiver] {
        // A receiver that refuses the start gets neither data nor OnAcquisitionEnd, but its
        // operation flags are still reset below.
        if (receiver.OnAcquisitionStart()) {
            PhotonSimulator simulator(12345);
            std::array<std::uint16_t, PhotonSimulator::kWords> block{};
            while (!stopRequested) {
                // In manual mode the thread stays alive and sends nothing, checking for a stop
                // about every millisecond. The flag isn't atomic, so set it before the grab
                // starts.
                if (manual) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    continue;
                }
                if (simulator.NeedsPattern(rates[0], rates[1])) {
                    simulator.BuildPattern(rates[0], rates[1]);
                }
                simulator.FillBlock(block);
                (void)receiver.OnAcquisitionData(block.data(),
                                                 static_cast<std::int32_t>(block.size()));
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            receiver.OnAcquisitionEnd();
        }
        // Cleared before the receiver's flags are reset, which opens a window that resetDelayMs
        // widens. A StartFcsGrab from another thread in that window passes the running check, then
        // waits in join until the reset is done.
        running = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(resetDelayMs.load()));
        receiver.ResetOperationFlags();
    });
    return true;
}

void FakeSignalProcessor::join() {
    // A thread can't join itself, so a call from a receiver callback on the grab thread does
    // nothing and doesn't even request a stop.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
        stopRequested = true;
        thread.join();
    }
}

// The logging fakes hold a reference to this directory's log, so a fake kept by a test must not be
// used after the directory is gone.
FakeDevices::FakeDevices()
    : stage(std::make_shared<FakeStage>(log)), focus(std::make_shared<FakeFocus>(log)),
      revolver(std::make_shared<FakeRevolver>()), laserLines(std::make_shared<FakeLaserLines>(log)),
      sensor(std::make_shared<FakeTemperatureSensor>()),
      dsp(std::make_shared<FakeSignalProcessor>(log)) {
    for (const char* name : {"PH_FCS1", "PH_FCS2"}) {
        pinholes[name] = std::make_shared<FakePinhole>(name, log);
    }
    for (const char* name : {"EF1", "EF2", "CF1", "CF2", "BS1"}) {
        filterSets[name] = std::make_shared<FakeFilterSet>(
            name, std::vector<std::string>{"BP 505-550", "LP 650", "HFT 488"}, log);
    }
    collimators["COL1"] = std::make_shared<FakeCollimator>("COL1", log);
    for (const char* name : {"MainShutter1", "MainShutter2", "FCS_CMIR", "FCS_BMIR"}) {
        switches[name] = std::make_shared<FakeSwitch>(name, log);
    }
    // Both lines start with empty track maps, so isOn is false for them until SetLineOn is called.
    laserLines->lines = {{488, {}, {}}, {633, {}, {}}};
}

// The maps compare with std::less<>, which lets a string_view be looked up without building a
// string. An entry erased by a test yields null, as an unknown name does.
template <class Map>
DeviceHandle<IHardwareRole> findIn(Map& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second;
}

DeviceHandle<IHardwareRole> FakeDevices::FindObject(BootSlot family, std::string_view name) {
    switch (family) {
    case BootSlot::Pinholes:
        return findIn(pinholes, name);
    case BootSlot::FilterSets:
        return findIn(filterSets, name);
    case BootSlot::Collimators:
        return findIn(collimators, name);
    case BootSlot::Switches:
        return findIn(switches, name);
    case BootSlot::TemperatureSensors:
        return name == kFcsTemperatureSensorName ? sensor : nullptr;
    case BootSlot::Dsps:
        return name == kSignalProcessorName ? dsp : nullptr;
    default:
        return nullptr;
    }
}

DeviceHandle<IHardwareRole> FakeDevices::FindFirstObject(BootSlot family) {
    switch (family) {
    case BootSlot::Stage:
        return stage;
    case BootSlot::Focus:
        return focus;
    case BootSlot::ObjectiveRevolvers:
        return revolver;
    default:
        return nullptr;
    }
}

DeviceHandle<IHardwareRole> FakeDevices::FindAttachedObject(BootSlot slot) {
    return slot == BootSlot::LaserLines ? laserLines : nullptr;
}

FcsBench::FcsBench() = default;

// Operations are stopped while the controller still exists. The dsp is checked because a test may
// have removed it; its join then ends a grab that is still running.
FcsBench::~FcsBench() {
    if (controller) {
        controller->StopOperations();
        controller.reset();
    }
    if (devices->dsp) {
        devices->dsp->join();
    }
}

// Set waitScale and rawDataFolder before this call, since they are handed over here. The devices
// and system are shared, so a test can go on adjusting them while the controller runs.
void FcsBench::create() {
    FcsControllerServices services;
    services.devices = devices;
    services.system = system;
    services.waitScale = waitScale;
    services.rawDataFolder = rawDataFolder;
    controller = platform::makeCom<CFcsController>(std::move(services));
}

} // namespace mavik::fcs_test
