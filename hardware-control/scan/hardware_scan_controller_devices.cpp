// The scan controller's devices over the hardware tree.
#include <hardware-control/scan/hardware_scan_controller_devices.h>

#include <hardware-control/dsp/dsp.h>
#include <hardware-control/grab/grab_buffers.h>
#include <hardware-control/scan/laser_line_adapters.h>
#include <hardware-control/devices/laser_line/laser_line_family.h>
#include <hardware-control/dsp/dsp_run_list_sender.h>
#include <hardware-control/scan/scanners_coll.h>

#include <hardware-control/core/device_roles.h>
#include <hardware-control/core/kyr_root.h>
#include <hardware-control/devices/dac/dacs_coll.h>
#include <hardware-control/devices/device_lookup.h>
#include <hardware-control/devices/fine_z/high_res_foc.h>
#include <hardware-control/devices/focus/focus.h>
#include <hardware-control/devices/objective/obj_rev_coll.h>

#include <platform/base/oledate.h>

#include <chrono>
#include <thread>

namespace mavik {

namespace {

// Adapts the devices of the hardware tree to the interfaces the scan controller works through. The
// constructor of HardwareScanControllerDevices looks devices up by table and name and wraps those
// it finds in small forwarding classes owned by Adapters. The getters lend plain pointers to these
// wrappers, null for a device that was not found, and such pointers end with Release or the
// destructor. Laser lines are bound later, on first use, while the objective, system information
// and correlation position are looked up at each call.
class DspProcessor final : public ScanProcessor {
public:
    explicit DspProcessor(platform::ComPtr<CDsp> dsp) : m_dsp(std::move(dsp)) {}

    bool IsGrabbing() override { return m_dsp->IsGrabbing(); }
    // A dummy DSP counts as accessible without being asked whether it is ready.
    bool IsAccessible() override { return m_dsp->IsDummy() || m_dsp->IsReady(); }
    bool IsBleaching() override { return m_dsp->IsBleachActiveA() || m_dsp->IsBleachActiveB(); }
    bool IsStopRequested() override { return m_dsp->IsStopRequested(); }
    bool SetScanParameters(const DspScanParameters& p) override {
        return m_dsp->SetScanParameters(p);
    }
    bool SetScanRotation(const DspScanRotation& r) override { return m_dsp->SetScanRotation(r); }
    bool SetDataFormat(std::int32_t bpp, std::int32_t count, std::int32_t subdivision,
                       std::int32_t method) override {
        return m_dsp->SetDataFormat(bpp, count, subdivision, method);
    }
    bool SetBiDirectional(bool on) override { return m_dsp->SetBiDirectional(on); }
    bool SetLineMultiplex(std::int32_t count, const std::array<std::int32_t, 4>& slots) override {
        return m_dsp->SetLineMultiplex(count, slots);
    }
    double SetScanSpeed(double lineRate) override { return m_dsp->SetScanSpeed(lineRate); }
    double QuantiseSampleTime(double t, std::int32_t count) override {
        return m_dsp->QuantiseSampleTime(t, count);
    }
    double CalculateSampleObservationTime(double t, std::int32_t count) override {
        return m_dsp->CalculateSampleObservationTime(t, count);
    }
    bool WriteRegister(std::int32_t index, std::int32_t value) override {
        return m_dsp->WriteRegister(index, value);
    }
    bool SelectTableScan(bool table) override { return m_dsp->SetNegatedSwitch(table ? 1 : 0); }
    // Deliberately empty body: the call is accepted and nothing reaches the DSP.
    void SetFocusMovesDuringPlane(bool) override {}
    bool StartScan(std::int32_t flags, std::int32_t value, std::int32_t lines,
                   double startTime) override {
        return m_dsp->StartScan(flags, value, lines, startTime);
    }
    bool ContinueScan() override { return m_dsp->ContinueScan(); }
    bool StopScan() override { return m_dsp->StopScan(); }
    // Store and callbacks are handed on by address, not copied.
    bool StartGrab(CGrabBuffers& store, bool continuous, ScanRunCallbacks& callbacks) override {
        return m_dsp->StartGrab(&store, continuous, &callbacks);
    }
    bool AbandonGrab(std::int64_t timeoutMs) override { return m_dsp->AbandonGrab(timeoutMs); }
    // The store drives the transfer and reaches the DSP through the sender. The sender lives on
    // the stack, so its address is good for the duration of this call. The last argument is
    // ignored.
    bool SendRoi(CGrabBuffers& store, bool bleach, bool) override {
        DspRunListSender sender(*m_dsp);
        return bleach ? store.SendBleachRoi(&sender, 1) : store.SendRoi(&sender, 1);
    }
    void GetTimeBase(std::uint64_t& mask, std::uint64_t& start, double& seconds) override {
        m_dsp->GetTimeBase(mask, start, seconds);
    }
    bool MaskRoi() override { return m_dsp->GetRow().maskRoi; }
    std::int32_t IrisettAdjustMessage() override { return m_dsp->GetRow().irisettAdjustMessage; }
    bool IsCorrelationMode() override { return m_dsp->IsFcsMode(); }
    // Selects by number: 1 and 2 are the two queue loads, and every other value, 0 included,
    // yields the system load.
    double Load(int which) override {
        switch (which) {
        case 1:
            return m_dsp->_GetIQueueLoad();
        case 2:
            return m_dsp->_GetOQueueLoad();
        default:
            return m_dsp->_GetSystemLoad();
        }
    }
    bool SetControlPair(std::int32_t command, std::int32_t mask) override {
        return m_dsp->SetControlPair(command, mask);
    }
    bool SetChannelSetup(std::int32_t entry, std::int32_t flags, bool set, std::int32_t integer,
                         float value, std::int32_t mask) override {
        return m_dsp->SetChannelSetup(entry, flags, set, integer, value, mask);
    }
    bool SetTimeInterval(float seconds) override { return m_dsp->SetTimeInterval(seconds); }
    double GetSysTime() override { return m_dsp->GetSysTime(); }
    bool IsWaitingInterval() override { return m_dsp->Transport().IsWaitingInterval(); }
    double IntervalRemaining() override { return m_dsp->Transport().GetIntervalRemaining(); }
    // The dummy test comes first, so the transport is not consulted for a dummy DSP.
    bool IsIdle() override { return m_dsp->IsDummy() || m_dsp->Transport().IsProcessorIdle(); }
    bool IsDummy() override { return m_dsp->IsDummy(); }
    // The count is taken from the vector itself, so it cannot disagree with the words sent.
    bool SendValueList(const std::vector<std::int32_t>& words) override {
        return m_dsp->SendValueList(static_cast<std::int32_t>(words.size()), words);
    }
    bool SetBiDirShift(float x, float y) override { return m_dsp->SetBiDirShift(x, y); }
    double GetBidirectionalShiftCorrectionX() override {
        return m_dsp->GetBidirectionalShiftCorrectionX();
    }
    double GetBidirectionalShiftCorrectionY() override {
        return m_dsp->GetBidirectionalShiftCorrectionY();
    }
    void SetEventHook(std::function<void(std::int32_t, std::uint64_t, std::int32_t, float)> hook) override {
        // An empty hook is passed on as null. Wrapped in the lambda below it would look like a
        // valid hook and throw std::bad_function_call at the first event.
        if (!hook) {
            m_dsp->SetScanEventHook(nullptr);
            return;
        }
        // The lambda owns the hook and unpacks the event into plain arguments, so the receiver
        // needs no knowledge of DspEvent.
        m_dsp->SetScanEventHook([hook = std::move(hook)](const DspEvent& e) {
            hook(e.kind, e.time, e.integer, e.value);
        });
    }

private:
    platform::ComPtr<CDsp> m_dsp;
};

// One DAC behind the ScanDac interface; the ComPtr keeps hold of the device for as long as the
// adapter exists.
class DacChannel final : public ScanDac {
public:
    explicit DacChannel(platform::ComPtr<CDACsColl> dac) : m_dac(std::move(dac)) {}
    // This is the largest value the DAC takes, not the number of its values: a 12-bit converter
    // would give 4095, not 4096.
    std::int32_t Range() override { return m_dac->ReadMaxValue(); }
    std::int32_t Value() override { return m_dac->ReadValue(); }
    bool Write(std::int32_t value) override { return m_dac->ValueOut(value); }

private:
    platform::ComPtr<CDACsColl> m_dac;
};

// Translates between speed indices and line frequencies by asking the scanner, so no speed table
// is held here.
class GalvoScanner final : public ScanScanner {
public:
    explicit GalvoScanner(platform::ComPtr<CScannerColl> scanner) : m_scanner(std::move(scanner)) {}
    double MaxAngle() override { return m_scanner->ReadMaxAngle(); }
    double MaxFrequency() override { return m_scanner->GetHighestFrequency(); }
    double FrequencyOfSpeed(std::int32_t speed) override {
        return m_scanner->GetScannerFrequencyFromSpeed(speed);
    }
    std::int32_t SpeedOfFrequency(double hz) override { return m_scanner->GetSpeedFromFrequency(hz); }
    // The number of speeds doubles as the highest index, which suits indices that count from 1,
    // the lowest speed FitFreeLineSpeed goes down to.
    std::int32_t HighestSpeed() override { return m_scanner->GetSpeedCount(); }

private:
    platform::ComPtr<CScannerColl> m_scanner;
};

// The focus drive's synchronous z-section variants, which the scan thread calls.
class FocusDrive final : public ScanFocus {
public:
    explicit FocusDrive(platform::ComPtr<CFocus> focus) : m_focus(std::move(focus)) {}
    std::int32_t Kind() override { return m_focus->GetHardwareType(); }
    bool GoWithSpeed(double speed) override { return m_focus->GoWithSpeed(speed); }
    double CalcNearestSpeed(double speed) override { return m_focus->CalcNearestSpeed(speed); }
    bool StartZSectioning(double start, double step, double range, bool first) override {
        return m_focus->ZSectStartSync(start, step, range, first);
    }
    // Mind the names: this goes to the drive's ZSectStartCorrSync, whereas the drive's
    // ZSectStartOnTheFly is reached through StartZSectioningWithSpeed.
    bool StartZSectioningOnTheFly(double start, double step, double range, bool first) override {
        return m_focus->ZSectStartCorrSync(start, step, range, first);
    }
    // Unlike the other two starts this returns a number, passed through as the drive gives it and
    // not reduced to success or failure.
    std::int32_t StartZSectioningWithSpeed(double start, double step, double range, double speed,
                                           bool first) override {
        return m_focus->ZSectStartOnTheFly(start, step, range, speed, first);
    }
    bool StepZSectioning() override { return m_focus->ZSectStepSync(); }
    bool FinishZSectioning() override { return m_focus->ZSectFinishSync(); }

private:
    platform::ComPtr<CFocus> m_focus;
};

// Steps a z-section on the fine drive, with the same start, step, finish sequence as FocusDrive
// but without a speed or a first flag.
class FineZDrive final : public ScanFineZ {
public:
    explicit FineZDrive(platform::ComPtr<CHighResFoc> drive) : m_drive(std::move(drive)) {}
    bool ZSectStart(double start, double step, double range) override {
        return m_drive->ZSectStart(start, step, range);
    }
    bool ZSectStep() override { return m_drive->ZSectStep(); }
    bool ZSectFinish() override { return m_drive->ZSectFinish(); }
    // Both results come back through the references; the drive computes them from the plane
    // spacing and the number of planes.
    bool CalcStackSteps(double spacing, std::int32_t planes, std::int32_t& stepCount,
                        std::int32_t& stepValue) override {
        return m_drive->ComputeSectionStep(spacing, planes, stepCount, stepValue);
    }

private:
    platform::ComPtr<CHighResFoc> m_drive;
};

// Gives an empty pointer both when the table has no device of that name and when the device is of
// another type, so callers need a single test.
template <class T>
platform::ComPtr<T> find(const char* table, const std::string& name) {
    return platform::ComPtr<T>(dynamic_cast<T*>(FindDevice(table, name)));
}

} // namespace

// Everything the getters lend out is owned here in one object, which lets Release drop it all by
// swapping in an empty one.
struct HardwareScanControllerDevices::Adapters {
    std::unique_ptr<DspProcessor> processor;
    // The adapters are held by unique_ptr, so a pointer lent by Dac stays valid as long as its
    // entry does. std::less<> allows lookups by other string types without building a std::string.
    std::map<std::string, std::unique_ptr<DacChannel>, std::less<>> dacs;
    std::map<std::string, std::unique_ptr<GalvoScanner>, std::less<>> scanners;
    std::unique_ptr<FocusDrive> focus;
    std::unique_ptr<FineZDrive> fineZ;
    // Looked up once; a released view never binds again.
    bool laserLinesBound = false;
    std::unique_ptr<ScanLaserLineState> laserLines;
};

// A missing device never stops the construction; it leaves its slot empty and the matching getter
// returns null. A missing DSP and a missing X scanner are reported, the others are passed over
// silently. The report callback must already be stored when the body runs, since ReportError uses
// it.
HardwareScanControllerDevices::HardwareScanControllerDevices(
    std::function<void(const std::string&)> report,
    std::function<void(std::int32_t, std::int32_t, const platform::Variant&)> fire)
    : m_report(std::move(report)), m_fire(std::move(fire)), m_adapters(std::make_unique<Adapters>()) {
    if (auto dsp = find<CDsp>(CDspColl::kTable, "Dsp1"))
        m_adapters->processor = std::make_unique<DspProcessor>(std::move(dsp));
    else
        ReportError("Could not find DSP");
    // FreeLineScan uses 350 and 360 for the zoom and 351 and 361 for the offsets.
    for (const char* name : {"DAC350", "DAC351", "DAC360", "DAC361"})
        if (auto dac = find<CDACsColl>(CDACsColl::kTable, name))
            m_adapters->dacs.emplace(name, std::make_unique<DacChannel>(std::move(dac)));
    for (const char* name : {"ScannerX", "ScannerY", "ScannerZ"})
        if (auto scanner = find<CScannerColl>(CScannerColl::kTable, name))
            m_adapters->scanners.emplace(name, std::make_unique<GalvoScanner>(std::move(scanner)));
    // Asks through the getter, so it has to follow the loop that fills the map.
    if (!Scanner("ScannerX"))
        ReportError("Could not find X Scanner");
    if (auto focus = find<CFocus>(CFocusColl::kTable, CFocusColl::kItemName))
        m_adapters->focus = std::make_unique<FocusDrive>(std::move(focus));
    if (auto drive = find<CHighResFoc>(CHighResFocColl::kTable, CHighResFoc::kItemName))
        m_adapters->fineZ = std::make_unique<FineZDrive>(std::move(drive));
}

// Defined here because destroying the unique_ptr needs the complete Adapters type.
HardwareScanControllerDevices::~HardwareScanControllerDevices() = default;

// Lets go of the devices while this object lives on. Afterwards the device getters return null
// instead of failing, but pointers obtained earlier are dangling, so no scan may still be using
// them.
void HardwareScanControllerDevices::Release() {
    m_adapters = std::make_unique<Adapters>();
    // Marks the lookup as done although nothing was bound; otherwise the next LaserLines call
    // would fetch the laser lines again after the release.
    m_adapters->laserLinesBound = true;
}

// The lookup waits for the first call rather than running in the constructor.
ScanLaserLineState* HardwareScanControllerDevices::LaserLines() {
    if (!m_adapters->laserLinesBound) {
        // Set before the lookup, so a result of null is kept too and not looked up again on later
        // calls.
        m_adapters->laserLinesBound = true;
        m_adapters->laserLines = MakeScanLaserLineState(FindRootLaserLines());
    }
    return m_adapters->laserLines.get();
}

ScanProcessor* HardwareScanControllerDevices::Processor() {
    return m_adapters->processor.get();
}

// An unknown name gives null and adds no entry, which operator[] on the map would do.
ScanDac* HardwareScanControllerDevices::Dac(const std::string& name) {
    auto it = m_adapters->dacs.find(name);
    return it == m_adapters->dacs.end() ? nullptr : it->second.get();
}

ScanScanner* HardwareScanControllerDevices::Scanner(const std::string& name) {
    auto it = m_adapters->scanners.find(name);
    return it == m_adapters->scanners.end() ? nullptr : it->second.get();
}

ScanFocus* HardwareScanControllerDevices::Focus() {
    return m_adapters->focus.get();
}

ScanFineZ* HardwareScanControllerDevices::FineZ() {
    return m_adapters->fineZ.get();
}

// Looks the revolver up afresh each time, so the answer follows a change of objective.
bool HardwareScanControllerDevices::CurrentObjectiveMagnification(double& magnification) {
    // Cleared first, so the caller reads 0 and not an old value when the method returns false.
    magnification = 0.0;
    auto* revolver = dynamic_cast<CObjRevColl*>(
        FindDevice(CObjRevColl::kTable, CObjRevColl::kRevolverName));
    platform::ComPtr<CObjectiveOle> objective;
    if (!revolver || !revolver->ReturnCurrentObjective(objective) || !objective)
        return false;
    magnification = objective->GetMagnification();
    return true;
}

// Answers false when there is no root or it has no system information, so false does not prove
// that another module is fitted.
bool HardwareScanControllerDevices::IsVeltanLaserModule() {
    IKyrRoot* root = CurrentRoot();
    const ISystemInformation* info = root ? root->GetSystemInformation() : nullptr;
    return info && info->IsVeltanLaserModule();
}

// Without a root or a correlation position this returns false and leaves x, y and z as the caller
// set them.
bool HardwareScanControllerDevices::CorrelationPosition(double& x, double& y, double& z) {
    IKyrRoot* root = CurrentRoot();
    ICorrelationPosition* correlation = root ? root->GetCorrelationPosition() : nullptr;
    return correlation && correlation->GetCurrentAbsolutePosition(x, y, z);
}

// The callback is optional; without one the text is dropped.
void HardwareScanControllerDevices::ReportError(const std::string& text) {
    if (m_report)
        m_report(text);
}

// The receiver always gets three arguments; an event without data carries an empty Variant, while
// FireEventWithDouble fills it.
void HardwareScanControllerDevices::FireEvent(std::int32_t code, std::int32_t value) {
    if (m_fire)
        m_fire(code, value, platform::Variant());
}

void HardwareScanControllerDevices::FireEventWithDouble(std::int32_t code, std::int32_t value,
                                                        double data) {
    if (m_fire)
        m_fire(code, value, platform::Variant(data));
}

// Taken from the steady clock, which never runs backwards when the system time is changed. Its
// starting point is arbitrary, so use differences between two calls, not the value itself.
std::int64_t HardwareScanControllerDevices::TickMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Local wall-clock time in days, where a fraction of 0.5 is noon. It jumps with clock changes, so
// durations belong to TickMs.
double HardwareScanControllerDevices::NowOleDate() {
    return platform::oleDateNowLocal();
}

// Blocks the calling thread for at least this long; zero or a negative number does not wait.
void HardwareScanControllerDevices::SleepMs(std::int32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace mavik
