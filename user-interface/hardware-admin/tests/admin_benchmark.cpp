// The administration form's calls on the hardware program across the process, beside the same
// number of calls by DISPID in the same run: a servo panel's tick, the chooser's fill with every
// servo, and a pinhole panel's tick (the busy reads of its four servos); and the stage panel's
// map redrawn (the marks read from the stage, the map painted) with 200 marks beside the empty
// map, in the same run. mavik runs on the
// offline instrument in a folder of its own; the pinhole panel's recording is an in-process
// stand-in with one acquiring track.
//   admin_benchmark [rounds]
// Each round times a batch of each in turn; the figures are the medians per batch.
#include <user-interface/hardware-admin/admin_tabs.h>
#include <user-interface/hardware-admin/chooser_entries.h>
#include <user-interface/hardware-admin/pinhole_panel_model.h>
#include <user-interface/hardware-admin/servo_panel_model.h>
#include <user-interface/hardware-admin/stage_panel_model.h>
#include <user-interface/hardware-admin/tests/fake_hardware_tree.h>
#include <user-interface/hardware-admin/ui/stage_map.h>
#include <user-interface/shell/shell_ui.h>
#include <user-interface/shell/tools.h>

#include <automation/interface/ostra_recording_object_rows.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>
#include <hardware-control/interface/servo_interface.h>
#include <hardware-control/interface/stage_interface.h>
#include <hardware-control/testing/child_processes.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/remote/activation.h>
#include <platform/automation/remote/connection.h>
#include <platform/base/clock.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <spawn.h>
#include <string>
#include <sys/prctl.h>
#include <vector>

// Handed to posix_spawn, so that the child starts with the variables MakeSandbox has set by then.
extern char** environ;

namespace {

using namespace kyr710;
using platform::ComPtr;
using platform::IDispatch;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Swallows whatever the panels would show, as nobody is there to close a box. AskBox answers false
// at once, so a question counts as declined.
class SilentUi final : public IShellUi {
public:
    void MessageBox(const std::string& /*text*/) override {}
    void ErrorBox(const std::string& /*l1*/, const std::string& /*l2*/) override {}
    void InfoBox(const std::string& /*l1*/, const std::string& /*l2*/) override {}
    bool AskBox(const std::string& /*l1*/, const std::string& /*l2*/) override { return false; }
    void KillInfoMessage() override {}
    void Beep() override {}
};

// A program folder with the offline instrument, a registry and a runtime folder of its own.
fs::path MakeSandbox() {
    // mkdtemp writes the folder's real name over the six X's in place, so pattern holds the path
    // afterwards. An empty path tells main that no folder could be made.
    std::string pattern = (fs::temp_directory_path() / "admin-benchmark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return {};
    const fs::path root = pattern;
    fs::create_directories(root / "home" / "Database");
    fs::copy_file(fs::path(KYR_STAGE_DIR) / "Database" / "System_Configurations_Offline.mdb",
                  root / "home" / "Database" / "System_Configurations_Offline.mdb");
    fs::create_directory(root / "run");
    // The runtime folder gets mode 0700, as the XDG rules ask of XDG_RUNTIME_DIR. The variables
    // set next replace inherited values and must be in place before RegisterMavik starts a
    // process, because a child copies the environment at its start.
    fs::permissions(root / "run", fs::perms::owner_all);
    ::setenv("KYR_HOME", (root / "home").c_str(), 1);
    ::setenv("KYR_REGISTRY_DIR", (root / "reg").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    return root;
}

// Runs the mavik program once with "/register" and waits for it to end. Success needs both an exit
// within the limit and exit code 0. MakeSandbox has to run first, or the child would work with the
// registry folder of the surrounding environment.
bool RegisterMavik() {
    // The argument list takes pointers to writable characters, hence the local strings, which stay
    // alive until the call has returned.
    std::string program = MAVIK_PROGRAM;
    std::string word = "/register";
    char* argv[] = {program.data(), word.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns the error number itself, 0 for success, and takes argv[0] as a path
    // without searching PATH.
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    int code = -1;
    return mavik::test_support::exitsWithin(pid, 60000, &code) && code == 0;
}

// Microseconds of one batch.
double Time(const std::function<bool()>& batch) {
    // The check that ends a batch runs inside the timed span. A batch that returns false gives -1,
    // which no real timing can be.
    const auto start = Clock::now();
    if (!batch())
        return -1;
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Takes a copy, since sorting reorders it. With 15 values the result is index 7, the eighth
// smallest; with an even number it is the upper of the two middle values, so index 2 of four. No
// values give 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Both medians are for a whole batch; calls is only printed and divides nothing. The ratio is own
// over base, so 1200 us beside 1000 us prints 1.20, and a base that is not above 0 prints 0.00.
void Report(const char* what, const std::vector<double>& own, const std::vector<double>& base,
            int calls) {
    const double ownUs = Median(own);
    const double baseUs = Median(base);
    std::printf("%-34s %10.1f us   %d calls by DISPID %10.1f us   ratio %.2f\n", what, ownUs, calls,
                baseUs, baseUs > 0 ? ownUs / baseUs : 0.0);
}

// A recording of one acquiring ordinary track with one detection channel, as the pinhole
// panel's choice asks it.
ComPtr<IDispatch> OneTrackRecording(const std::shared_ptr<test_support::FakeCallLog>& log) {
    using test_support::FakeDevice;
    using V = platform::Variant;
    auto track = platform::makeCom<FakeDevice>(log, "Track", kyr7vba::IOstraTrack::kRows);
    track->values["Acquire"] = V(true);
    track->values["DetectionChannelCount"] = V(std::int32_t{1});
    auto recording =
        platform::makeCom<FakeDevice>(log, "Recording", kyr7vba::IOstraRecording::kRows);
    // Three tracks are counted, yet the handler below hands out a track for order 0 only; the
    // other orders get a null object and a false flag.
    recording->values["TrackCount"] = V(std::int32_t{3});
    // The lambda holds its own reference to the track, which therefore outlives this function. An
    // order that cannot be read as a number becomes -1 and so counts as not found.
    recording->handlers["TrackObjectByMultiplexOrder"] = [track](std::span<V> args) {
        const bool first = args[0].deref().toI4().valueOr(-1) == 0;
        // The second argument, when passed by reference, carries the found flag back in
        // automation's form: -1 for true, 0 for false.
        if (args.size() > 1 && args[1].isByRef())
            args[1].deref() = V(static_cast<std::int16_t>(first ? -1 : 0));
        return V(ComPtr<IDispatch>(first ? track.get() : nullptr));
    };
    return ComPtr<IDispatch>(recording);
}

// Returns the exit code: 1 as soon as a needed object is missing or the marks are not taken, 0
// after the report. The objects and panels are locals, so their references are gone before main
// closes the connections.
int Run(int rounds) {
    const ComPtr<IDispatch> document =
        platform::createObject(mavik::kMavikDocumentProgId).valueOr(nullptr);
    // Only the answer 1 counts as booted; a failed call is turned into 0 and ends the run here.
    if (!document || platform::call<mavik::IMavik::bBootAll>(document, 2).valueOr(0) != 1) {
        std::fprintf(stderr, "admin_benchmark: mavik did not boot the offline instrument\n");
        return 1;
    }
    const ComPtr<IDispatch> hardware =
        platform::call<mavik::IMavik::pHardwareObjects>(document).valueOr(nullptr);
    const ComPtr<IDispatch> servos =
        platform::call<mavik::IHardware::pServos>(hardware).valueOr(nullptr);
    using Common = mavik::FamilyCommonRows<mavik::kServoIds>;
    const std::int32_t count = platform::call<Common::lCount>(servos).valueOr(0);
    const ComPtr<IDispatch> servo = platform::call<Common::pItem>(servos, 0).valueOr(nullptr);
    if (count <= 0 || !servo) {
        std::fprintf(stderr, "admin_benchmark: the offline instrument has no servo\n");
        return 1;
    }

    kyr710::ShellState state;
    SilentUi ui;
    Tools tools(state, ui);
    AdminPanelShared shared(tools);
    ServoPanelModel panel(shared);
    panel.Choose({servo, {}});
    const AdminTabRow& servoTab = TabRow(TabIndex(AdminTab::Servo));

    // The hardware objects and the recording go into the state before the pinhole panel chooses
    // its pinhole, since that choice asks the recording for its track.
    state.hardwareObjects = hardware;
    const auto log = std::make_shared<test_support::FakeCallLog>();
    state.recording = OneTrackRecording(log);
    PinholePanelModel pinhole(state, shared);
    using PinholeCommon = mavik::FamilyCommonRows<mavik::kPinholeIds>;
    const ComPtr<IDispatch> pinholes =
        platform::call<mavik::IHardware::pPinholes>(hardware).valueOr(nullptr);
    pinhole.Choose(
        platform::call<PinholeCommon::pItem>(pinholes, std::string("PH1")).valueOr(nullptr));
    std::vector<ComPtr<IDispatch>> pinholeServos;
    // The record numbers its servos from 1, the array from 0, hence k - 1.
    for (int k = 1; k <= pinhole.Record(1).servoCount; ++k)
        pinholeServos.push_back(pinhole.Record(1).servos.at(static_cast<std::size_t>(k - 1)).servo);
    // Exactly four are needed: the timed check reads servos[3], and the report states kTicks * 4
    // calls, which the base loop makes only with four servos.
    if (pinholeServos.size() != 4) {
        std::fprintf(stderr, "admin_benchmark: PH1 has %zu usable servos, not 4\n",
                     pinholeServos.size());
        return 1;
    }

    // The stage panel on the offline stage, its map painted into a picture as the window paints it.
    using StageCommon = mavik::FamilyCommonRows<mavik::kStageIds>;
    // The family object comes first, then its item 0. A failure at either step ends as a null
    // stage, which is caught below.
    const ComPtr<IDispatch> stage =
        platform::call<StageCommon::pItem>(
            platform::call<mavik::IHardware::pStage>(hardware).valueOr(nullptr), 0)
            .valueOr(nullptr);
    if (!stage) {
        std::fprintf(stderr, "admin_benchmark: the offline instrument has no stage\n");
        return 1;
    }
    StagePanelModel stagePanel(state, shared);
    stagePanel.Choose({stage, "Stage"});
    // The map has no parent and no layout, so its size is set by hand, and before the picture,
    // which copies it.
    StageMap map(nullptr, stagePanel);
    map.resize(400, 400);
    QImage picture(map.size(), QImage::Format_RGB32);
    // Sub-code 3 makes the panel rebuild its map, and render paints it at once, without the event
    // loop, which never runs here. The closing check fails the batch if the panel does not show
    // the expected number of marks.
    const auto redraw = [&](std::size_t marks) {
        for (int i = 0; i < 20; ++i) {
            stagePanel.Update(3, platform::Variant());
            map.render(&picture);
        }
        return stagePanel.Shown().map.marks.size() == marks;
    };
    // Clears first, so that the count afterwards must match exactly. The marks form a grid of 20
    // columns, 4000 apart: mark 0 lies at (-40000, -40000), mark 25 at (-20000, -36000) and mark
    // 199 at (36000, -4000), so no two of the 200 coincide.
    const auto setMarks = [&](int count) {
        (void)platform::call<mavik::IStage::ClearAllMarks>(stage);
        for (int i = 0; i < count; ++i)
            (void)platform::call<mavik::IStage::lAddMark>(stage, -40000.0 + 4000.0 * (i % 20),
                                                          -40000.0 + 4000.0 * (i / 20));
        return platform::call<mavik::IStage::lMarkCount>(stage).valueOr(-1) == count;
    };
    std::vector<double> manyMarks;
    std::vector<double> noMarks;

    constexpr int kTicks = 500;
    constexpr int kFills = 20;
    std::vector<double> ticks;
    std::vector<double> tickBase;
    std::vector<double> fills;
    std::vector<double> fillBase;
    std::vector<double> pinholeTicks;
    std::vector<double> pinholeBase;
    // Own and base batches alternate within a round, so a slow drift of the machine's speed falls
    // on both sides of a ratio.
    for (int round = 0; round < rounds; ++round) {
        pinholeTicks.push_back(Time([&] {
            for (int i = 0; i < kTicks; ++i)
                pinhole.Timer();
            return pinhole.Shown().servos[3].indicator == BusyState::Ready;
        }));
        pinholeBase.push_back(Time([&] {
            // 500 ticks times four servos make 2000 calls. Only their success is tested; the
            // answers are dropped.
            for (int i = 0; i < kTicks; ++i)
                for (const ComPtr<IDispatch>& s : pinholeServos)
                    if (!platform::callMethod(s, mavik::IServo::bIsBusy.id))
                        return false;
            return true;
        }));
        ticks.push_back(Time([&] {
            for (int i = 0; i < kTicks; ++i)
                panel.Timer();
            return panel.Busy() != BusyState::Unknown;
        }));
        tickBase.push_back(Time([&] {
            for (int i = 0; i < kTicks; ++i)
                if (!platform::callMethod(servo, mavik::IServo::bIsBusy.id))
                    return false;
            return true;
        }));
        fills.push_back(Time([&] {
            for (int i = 0; i < kFills; ++i)
                if (ChooserEntriesOf(shared.names, servoTab, servos, count).size() !=
                    static_cast<std::size_t>(count))
                    return false;
            return true;
        }));
        // Marks are set outside Time, so only the redraws are measured. The clearing further down
        // needs no check of its own, as redraw(0) fails if marks are left.
        if (!setMarks(200)) {
            std::fprintf(stderr, "admin_benchmark: the stage did not take 200 marks\n");
            return 1;
        }
        manyMarks.push_back(Time([&] { return redraw(200); }));
        (void)setMarks(0);
        noMarks.push_back(Time([&] { return redraw(0); }));
        // Two calls for each servo, its item and then its name, hence kFills * count * 2 in the
        // report: 10 servos would make 400. The item is tested before it is used.
        fillBase.push_back(Time([&] {
            for (int i = 0; i < kFills; ++i)
                for (std::int32_t s = 0; s < count; ++s) {
                    auto item = platform::callMethod(servos, Common::pItem.id, s);
                    if (!item || !platform::callMethod(item->toDispatch().valueOr(nullptr),
                                                       Common::strName.id))
                        return false;
                }
            return true;
        }));
    }
    std::printf("admin_benchmark: %d rounds, %d servos\n", rounds, count);
    Report("servo panel, 500 ticks", ticks, tickBase, kTicks);
    // The temporary string lives until the end of this statement, so its characters stay valid
    // throughout Report.
    Report(("chooser, 20 fills of " + std::to_string(count) + " servos").c_str(), fills, fillBase,
           kFills * count * 2);
    Report("pinhole panel, 500 ticks", pinholeTicks, pinholeBase, kTicks * 4);
    // The goal is only printed beside the ratio; missing it does not change the exit code.
    const double many = Median(manyMarks);
    const double none = Median(noMarks);
    std::printf("stage map, 20 redraws, 200 marks     %10.1f us   empty map %10.1f us   ratio %.2f "
                "(goal <= 3)\n",
                many, none, none > 0 ? many / none : 0.0);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to one round, so there is always a
    // sample. The default of 15 is odd and gives a true middle value.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // The map is painted offscreen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt reads the platform name while the application object is built, so the variable is set
    // before it; a value already in the environment is kept. StageMap is a widget and needs this
    // object to exist first.
    QApplication application(argc, argv);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    // As subreaper, this process becomes the parent of descendants whose own parent has exited,
    // and can therefore wait for them at the end.
    const fs::path sandbox = MakeSandbox();
    // The order matters: without a sandbox the registration is not even tried, since it would then
    // reach the registry folder outside it.
    if (sandbox.empty() || !RegisterMavik()) {
        std::fprintf(stderr, "admin_benchmark: cannot prepare mavik\n");
        return 1;
    }
    platform::remote::installActivation();
    const int code = Run(rounds);
    // Connections are closed first, then the processes are ended, and only then is the folder
    // removed in which mavik ran. The error_code form keeps a failed removal from throwing, so the
    // run's own code is still returned.
    platform::remote::closeAllConnections();
    mavik::test_support::endChildProcesses(60000);
    std::error_code ignored;
    fs::remove_all(sandbox, ignored);
    return code;
}
