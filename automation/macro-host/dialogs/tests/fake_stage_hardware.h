// A focus drive, a fine z-drive, an xy stage with stored marks and a scan controller for the
// tests of the stage and focus dialog: the values a test gives them, answered under the hardware
// program's DISPIDs, moves that arrive at once, and every write or command kept in order
// ("<device>.<member>=<values>").
#pragma once

#include <automation/macro-host/dialogs/tests/fake_laser_hardware.h>

#include <hardware-control/interface/fine_z_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba::test_support {

// Stands in for hardware by mapping DISPIDs to small lambdas over public fields, so a test sets a
// field and the code under test reads it through automation. Puts and commands go to one text list
// that the hardware root owns; the devices hold a reference to it, which keeps the order right
// across devices. The root starts with empty families, so a drive or stage has to be added before
// anything asks for it. Reading a value, or changing a field directly, leaves no entry.
class FakeFocus : public platform::DispatchObject<FakeFocus> {
public:
    explicit FakeFocus(Writes& writes) : m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IFocus;
        using F = FakeFocus;
        // Built on the first call and shared by the instances of the class, so the lambdas capture
        // nothing and get their object as the argument f. State belongs in the fields, not here.
        static const platform::DispatchMap map(
            "FakeFocus", {platform::bindProperty<H::dPosition>([](F& f) { return f.position; },
                                                               [](F& f, double v) {
                                                                   f.position = v;
                                                                   f.Log("dPosition=" + Written(v));
                                                               }),
                          platform::bindProperty<H::bSwitchOnManual>([](F& f) { return f.manual; },
                                                                     [](F& f, std::int16_t v) {
                                                                         // Kept as the raw 16-bit number: a put of -1 reads
                                                                         // back as -1 and logs Focus.bSwitchOnManual=-1.
                                                                         f.manual = v;
                                                                         f.Log("bSwitchOnManual=" +
                                                                               std::to_string(v));
                                                                     }),
                          platform::bind<H::dMinStackStep>([](F& f) { return f.minStackStep; }),
                          platform::bind<H::Zero>([](F& f) { f.Log("Zero"); }),
                          platform::bind<H::GoToWorkPosition>([](F& f, std::int16_t work) {
                              // Leaves position and manual as they are; a test that needs the
                              // drive at another place afterwards sets position itself.
                              f.Log("GoToWorkPosition=" + std::to_string(work));
                          })});
        return map;
    }
    std::string Name() const { return "Focus"; }
    double position = 0;
    std::int16_t manual = 0;
    double minStackStep = 0.1;

private:
    void Log(const std::string& what) { m_writes.push_back("Focus." + what); }
    Writes& m_writes;
};

// Follows the focus drive, with a step that can be put as well as a position. Leveling changes
// neither of them and leaves just its entry.
class FakeZdr : public platform::DispatchObject<FakeZdr> {
public:
    explicit FakeZdr(Writes& writes) : m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IHighResFoc;
        using F = FakeZdr;
        static const platform::DispatchMap map(
            "FakeZdr", {platform::bindProperty<H::dPosition>([](F& f) { return f.position; },
                                                             [](F& f, double v) {
                                                                 f.position = v;
                                                                 f.Log("dPosition=" + Written(v));
                                                             }),
                        platform::bindProperty<H::dStep>([](F& f) { return f.step; },
                                                         [](F& f, double v) {
                                                             f.step = v;
                                                             f.Log("dStep=" + Written(v));
                                                         }),
                        platform::bind<H::Leveling>([](F& f) { f.Log("Leveling"); })});
        return map;
    }
    std::string Name() const { return "ZDR"; }
    double position = 0;
    double step = 0.5;

private:
    void Log(const std::string& what) { m_writes.push_back("ZDR." + what); }
    Writes& m_writes;
};

// A stored mark in hardware coordinates; z -1e10 is none, as the hardware program keeps it.
struct FakeMark {
    double x = 0;
    double y = 0;
    // lAddMark fills x and y alone, so its marks get this default and read back through GetMarkZ
    // as having no z.
    double z = -1e10;
};

// Keeps a position and a list of marks addressed by zero-based index. GetMark, GetMarkZ and
// ClearMark answer 1 for a mark that exists and 0 otherwise, while the two add calls answer the
// new count. MoveToMarkZ, Zero and ZdrNull leave just an entry and change no field.
class FakeStage : public platform::DispatchObject<FakeStage> {
public:
    explicit FakeStage(Writes& writes) : m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IStage;
        using F = FakeStage;
        static const platform::DispatchMap map(
            "FakeStage",
            {platform::bind<H::ReadPosition>([](F& f, double& x, double& y) {
                 x = f.x;
                 y = f.y;
             }),
             platform::bind<H::MoveToPosition>([](F& f, double x, double y) {
                 // Logged before the test of movesArrive, so a move that does not arrive still
                 // shows up in the writes.
                 f.Log("MoveToPosition=" + Written(x) + "," + Written(y));
                 if (f.movesArrive) {
                     f.x = x;
                     f.y = y;
                 }
             }),
             platform::bind<H::lMarkCount>(
                 [](F& f) { return f.markCount ? *f.markCount : std::int32_t(f.marks.size()); }),
             platform::bind<H::GetMark>([](F& f, std::int32_t i, double& x, double& y) {
                 // The range comes from the marks vector and not from markCount. With two marks
                 // and markCount set to 5, indexes 2 to 4 answer 0 and leave x and y untouched.
                 if (i < 0 || std::size_t(i) >= f.marks.size())
                     return std::int16_t{0};
                 x = f.marks[std::size_t(i)].x;
                 y = f.marks[std::size_t(i)].y;
                 return std::int16_t{1};
             }),
             platform::bind<H::GetMarkZ>([](F& f, std::int32_t i, double& x, double& y, double& z) {
                 if (i < 0 || std::size_t(i) >= f.marks.size())
                     return std::int16_t{0};
                 x = f.marks[std::size_t(i)].x;
                 y = f.marks[std::size_t(i)].y;
                 z = f.marks[std::size_t(i)].z;
                 return std::int16_t{1};
             }),
             platform::bind<H::lAddMark>([](F& f, double x, double y) {
                 f.Log("lAddMark=" + Written(x) + "," + Written(y));
                 f.marks.push_back({x, y});
                 // The new count, which is one above the new mark's index: the first mark added
                 // answers 1 and is read back under index 0.
                 return std::int32_t(f.marks.size());
             }),
             platform::bind<H::lAddMarkZ>([](F& f, double x, double y, double z) {
                 f.Log("lAddMarkZ=" + Written(x) + "," + Written(y) + "," + Written(z));
                 f.marks.push_back({x, y, z});
                 return std::int32_t(f.marks.size());
             }),
             platform::bind<H::ClearMark>([](F& f, std::int32_t i) {
                 // Comes before the range check, so a refused index is in the writes as well.
                 f.Log("ClearMark=" + std::to_string(i));
                 if (i < 0 || std::size_t(i) >= f.marks.size())
                     return std::int16_t{0};
                 // The marks behind it move down by one: after clearing 0 of three, the former 1
                 // and 2 are 0 and 1. Clearing several by index therefore works from the highest
                 // down.
                 f.marks.erase(f.marks.begin() + i);
                 return std::int16_t{1};
             }),
             platform::bind<H::ClearAllMarks>([](F& f) {
                 f.Log("ClearAllMarks");
                 // A value in markCount stays in force, so lMarkCount goes on answering it
                 // although the list is empty.
                 f.marks.clear();
             }),
             platform::bind<H::MoveToMarkZ>(
                 [](F& f, std::int32_t i) { f.Log("MoveToMarkZ=" + std::to_string(i)); }),
             platform::bind<H::Zero>([](F& f) { f.Log("Zero"); }),
             platform::bind<H::ZdrNull>([](F& f) { f.Log("ZdrNull"); }),
             platform::bind<H::bIsBusy>([](F& f) { return f.busy; }),
             platform::bindProperty<H::lMotorSpeed>([](F& f) { return f.speed; },
                                                    [](F& f, std::int32_t v) {
                                                        f.speed = v;
                                                        f.Log("lMotorSpeed=" + std::to_string(v));
                                                    }),
             platform::bindProperty<H::bSwitchOnManual>(
                 [](F& f, std::int16_t joystick) { return joystick == 0 ? f.manual : f.joystick; },
                 [](F& f, std::int16_t joystick, std::int16_t on) {
                     (joystick == 0 ? f.manual : f.joystick) = on;
                     f.Log("bSwitchOnManual(" + std::to_string(joystick) +
                           ")=" + std::to_string(on));
                 })});
        return map;
    }
    std::string Name() const { return "Stage"; }
    double x = 0;
    double y = 0;
    // False: a move is logged and the stage stays (it has not reported yet).
    bool movesArrive = true;
    std::vector<FakeMark> marks;
    // What lMarkCount answers instead of the number of marks (a broken answer).
    std::optional<std::int32_t> markCount;
    std::int32_t speed = 1;
    std::int16_t manual = 0;
    std::int16_t joystick = 0;
    // Set by the test alone; MoveToPosition neither raises nor clears it.
    std::int16_t busy = 0;

private:
    void Log(const std::string& what) { m_writes.push_back("Stage." + what); }
    Writes& m_writes;
};

// Answers the scan state from three fields. The queries leave no entry, so Halt is what a test
// finds in the writes.
class FakeScanController : public platform::DispatchObject<FakeScanController> {
public:
    explicit FakeScanController(Writes& writes) : m_writes(writes) {}
    static const platform::DispatchMap& dispatchMap() {
        using H = mavik::IScanController;
        using F = FakeScanController;
        static const platform::DispatchMap map(
            "FakeScanController",
            {platform::bind<H::IsScanning>([](F& f) { return f.scanning; }),
             platform::bind<H::IsBleaching>([](F& f) { return f.bleaching; }),
             platform::bind<H::GetSpecialScanMode>([](F& f) { return f.specialScanMode; }),
             platform::bind<H::Halt>([](F& f) {
                 f.m_writes.push_back("ScanController.Halt");
                 // Halt ends scanning and bleaching at once, so a caller that polls after it sees
                 // 0 from both. specialScanMode keeps its value.
                 f.scanning = 0;
                 f.bleaching = 0;
             })});
        return map;
    }
    std::int16_t scanning = 0;
    std::int16_t bleaching = 0;
    std::int32_t specialScanMode = 0;

private:
    Writes& m_writes;
};

// The hardware tree; each device is present once added, and no lasers.
class FakeStageHardware : public platform::DispatchObject<FakeStageHardware> {
public:
    using Focuses = FakeFamily<FakeFocus, mavik::kFocusIds>;
    using Zdrs = FakeFamily<FakeZdr, mavik::kFineZIds>;
    using Stages = FakeFamily<FakeStage, mavik::kStageIds>;

    // Hands out the device families and the scan controller as IDispatch pointers. They are made
    // together with the root, so with nothing added the caller gets an empty family and not a null
    // pointer.
    static const platform::DispatchMap& dispatchMap() {
        using F = FakeStageHardware;
        using H = mavik::IHardware;
        static const platform::DispatchMap map(
            "FakeStageHardware",
            {platform::bind<H::pFocus>(
                 [](F& f) { return platform::ComPtr<platform::IDispatch>(f.focuses); }),
             platform::bind<H::pHighResFoc>(
                 [](F& f) { return platform::ComPtr<platform::IDispatch>(f.zdrs); }),
             platform::bind<H::pStage>(
                 [](F& f) { return platform::ComPtr<platform::IDispatch>(f.stages); }),
             platform::bind<H::pScanController>(
                 [](F& f) { return platform::ComPtr<platform::IDispatch>(f.scanController); }),
             platform::bind<H::pLasers>(
                 [](F& f) { return platform::ComPtr<platform::IDispatch>(f.lasers); })});
        return map;
    }
    FakeFocus& AddFocus() {
        // The device gets the root's own list by reference. The returned reference is to the
        // device object and not to its slot in items, so adding further devices leaves it valid.
        focuses->items.push_back(platform::makeCom<FakeFocus>(writes));
        return *focuses->items.back();
    }
    FakeZdr& AddZdr() {
        zdrs->items.push_back(platform::makeCom<FakeZdr>(writes));
        return *zdrs->items.back();
    }
    FakeStage& AddStage() {
        stages->items.push_back(platform::makeCom<FakeStage>(writes));
        return *stages->items.back();
    }
    // Everything: focus, ZDR and stage.
    void AddAll() {
        (void)AddFocus();
        (void)AddZdr();
        (void)AddStage();
    }
    // Reaches the first focus and no later one; at checks the bounds, so a call before AddFocus
    // throws instead of reading past the end.
    FakeFocus& Focus() { return *focuses->items.at(0); }
    FakeZdr& Zdr() { return *zdrs->items.at(0); }
    FakeStage& Stage() { return *stages->items.at(0); }

    // Declared ahead of the device members, so it is built before and destroyed after them; the
    // devices write through references to it.
    Writes writes;
    platform::ComPtr<Focuses> focuses = platform::makeCom<Focuses>();
    platform::ComPtr<Zdrs> zdrs = platform::makeCom<Zdrs>();
    platform::ComPtr<Stages> stages = platform::makeCom<Stages>();
    platform::ComPtr<FakeScanController> scanController =
        platform::makeCom<FakeScanController>(writes);
    // None: the laser dialogs open empty beside this dialog.
    platform::ComPtr<FakeLaserHardware::Lasers> lasers =
        platform::makeCom<FakeLaserHardware::Lasers>();
};

} // namespace kyr7vba::test_support
