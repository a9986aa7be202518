// An in-process correlation controller for the dialogs' workers: a document whose hardware
// collection holds it, every value and scripted run kept in one state that the test sets and
// reads under its lock (the workers call from their own threads). A pinhole adjustment or a
// z-scan delivers one more value per progress query, from a profile of the position.
#pragma once

#include <data-server/correlation/dialogs/count_rate_display_model.h>
#include <data-server/hardware/mavik_proxy.h>

#include <hardware-control/interface/hardware_interface.h>
#include <hardware-control/interface/mavik_interface.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/safe_array.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ostra::testing {

// Answers a worker's calls through a chain of dispatch objects: the factory hands out a document,
// the document a hardware object and that one a controller. The objects are created anew on
// request and hold nothing but a pointer to one common state, so whatever a test sets or reads
// there applies to all of them. A start call replaces the scripted run, each progress query adds
// at most one value, and the data query returns what has gathered so far. Time plays no part: a
// run that is not asked for its progress stays where it is.
struct FakeRun {
    bool running = false;
    // Grows together with values, so within a run it equals their number and is also the index of
    // the next position.
    std::int32_t delivered = 0;
    std::int32_t count = 0;
    double start = 0.0;
    double step = 0.0;
    // Kept when the run ends or is stopped, so the data can still be fetched afterwards; the next
    // start call clears them.
    std::vector<double> values;
};

struct FakeDialogControllerState {
    // Not recursive, and held while a profile is evaluated, so a profile must neither take this
    // lock nor call the controller.
    std::mutex lock;
    // When false the factory itself fails, before any document exists.
    bool reachable = true;
    // When false the connection succeeds, but the hardware object hands out a null controller.
    bool controllerPresent = true;
    bool hardwareOk = true;
    // Returned to the worker as it stands. Neither a new run nor a stop resets it, so a test that
    // had an overload must set it back itself.
    std::int32_t measureState = 0;
    // When set, the measure state turns 5 once this many values were delivered.
    std::int32_t overloadAfter = -1;
    std::array<double, 2> countRate{0.0, 0.0};
    std::array<double, 2> correlation{0.0, 0.0};
    double crossCorrelation = 0.0;
    std::array<double, 2> countsPerMolecule{0.0, 0.0};
    // Recorded in the order of the calls, so tests can check the sequence as well as the final
    // setting.
    std::vector<DisplaySwitch> switches;
    std::vector<double> averageTimes;
    int stopMeasureCalls = 0;
    // Counts attempts, including those refused because the program is not reachable.
    int connections = 0;

    std::array<double, 3> pinhole{250.0, 250.0, 100.0};
    double diameter = 50e-6;
    std::vector<std::string> pinholeScans; // "X 1 55.4444 10"
    // One entry for each write to an axis, holding all three coordinates as they stand after that
    // write.
    std::vector<std::array<double, 3>> pinholeMoves;
    // Without a profile each position measures 1000.
    std::function<double(char axis, double position)> pinholeProfile;
    FakeRun pinholeRun;
    // Remembered from the start call because the progress query does not name an axis, while the
    // profile needs one.
    char pinholeAxis = 'X';

    // Values a faulty program delivers beyond the positions asked for.
    std::int32_t surplus = 0;

    std::function<double(double z)> zProfile;
    FakeRun zRun;
    // Each entry reads channel, count, start, end, for example "1 11 0.000500 0.001500".
    std::vector<std::string> zScans;
    double focus = 0.0;
    std::vector<double> focusMoves;
};

using FakeDialogState = std::shared_ptr<FakeDialogControllerState>;

// Takes the values by copy, so the padding with surplus entries of 1e9 never reaches the run
// itself. The large number makes a wrongly accepted surplus value stand out.
inline platform::Variant DoublesVariant(std::vector<double> values, std::int32_t surplus = 0) {
    values.resize(values.size() + static_cast<std::size_t>(surplus), 1e9);
    auto array = platform::SafeArray::create1D(platform::VarType::R8,
                                               static_cast<std::uint32_t>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        (void)array->put(static_cast<std::int32_t>(i), platform::Variant(values[i]));
    return platform::Variant(std::move(*array));
}

// One more value of a scripted run per progress query.
inline std::int32_t Advance(FakeDialogControllerState& s, FakeRun& run,
                            const std::function<double(double)>& profile) {
    // A finished or stopped run delivers nothing more; further queries just repeat the last count.
    if (run.running && run.delivered < run.count) {
        // The position follows from the number already delivered: with start 1 and step 55.444 the
        // seventh value, delivered = 6, is measured at about 333.7.
        const double at = run.start + run.delivered * run.step;
        run.values.push_back(profile ? profile(at) : 1000.0);
        ++run.delivered;
        // Checked after the value is stored, so a limit of 4 leaves four values in the run and
        // then ends it with state 5.
        if (s.overloadAfter >= 0 && run.delivered >= s.overloadAfter) {
            s.measureState = 5;
            run.running = false;
        }
        // The query that delivers the last value also ends the run, so the caller sees the full
        // count and a stopped run together.
        if (run.delivered >= run.count)
            run.running = false;
    }
    return run.delivered;
}

class FakeDialogController : public platform::DispatchObject<FakeDialogController> {
public:
    explicit FakeDialogController(FakeDialogState state) : s(std::move(state)) {}
    // Shared with the test and the other objects; the handlers are captureless lambdas and reach
    // it through the instance passed to them.
    FakeDialogState s;
    using N = FakeDialogController;
    using I = IFcsController;
    using L = std::int32_t;
    using S = std::int16_t;

    // Common to the four display calls. It only records the request, turns the 16-bit flag into a
    // bool and reports success with 1.
    static S Switch(N& n, std::int32_t kind, L channel, S on) {
        std::lock_guard guard(n.s->lock);
        n.s->switches.push_back({kind, channel, on != 0});
        return 1;
    }
    // Returns a reference into the state without locking, so the caller must already hold the
    // lock, as MovePinhole and ReadPinhole do.
    static double& Pinhole(N& n, int axis) { return n.s->pinhole[static_cast<std::size_t>(axis)]; }
    // The move takes effect at once, and the recorded entry is taken after the change, so it shows
    // the new position.
    static void MovePinhole(N& n, int axis, double v) {
        std::lock_guard guard(n.s->lock);
        Pinhole(n, axis) = v;
        n.s->pinholeMoves.push_back(n.s->pinhole);
    }
    static double ReadPinhole(N& n, int axis) {
        std::lock_guard guard(n.s->lock);
        return Pinhole(n, axis);
    }

    // Built once on first use and shared by all instances, which is why each handler gets its
    // controller as the first argument instead of capturing one.
    static const platform::DispatchMap& dispatchMap() {
        using platform::bind;
        using platform::bindProperty;
        static const platform::DispatchMap map(
            "IFcsController",
            {bind<I::EnableCountRateDetection>(
                 [](N& n, L c, S on) { return Switch(n, kSwitchCountRate, c, on); }),
             bind<I::EnableCorrelationDisplay>(
                 [](N& n, L c, S on) { return Switch(n, kSwitchCorrelation, c, on); }),
             bind<I::EnableCrossCorrelationDisplay>(
                 [](N& n, L, L, S on) { return Switch(n, kSwitchCrossCorrelation, 0, on); }),
             bind<I::EnableCountsPerMoleculeDisplay>(
                 [](N& n, L c, S on) { return Switch(n, kSwitchCountsPerMolecule, c, on); }),
             bind<I::GetAverageCountRate>([](N& n, L c) {
                 std::lock_guard guard(n.s->lock);
                 // The bounds-checked access throws for a channel other than 0 or 1 instead of
                 // reading past the array.
                 return n.s->countRate.at(static_cast<std::size_t>(c));
             }),
             bind<I::GetAverageCorrelation>([](N& n, L c) {
                 std::lock_guard guard(n.s->lock);
                 return n.s->correlation.at(static_cast<std::size_t>(c));
             }),
             bind<I::GetAverageCrossCorrelation>([](N& n, L, L) {
                 std::lock_guard guard(n.s->lock);
                 return n.s->crossCorrelation;
             }),
             bind<I::GetAverageCountsPerMolecule>([](N& n, L c) {
                 std::lock_guard guard(n.s->lock);
                 return n.s->countsPerMolecule.at(static_cast<std::size_t>(c));
             }),
             bind<I::SetCountRateAverageTime>([](N& n, double seconds) {
                 std::lock_guard guard(n.s->lock);
                 n.s->averageTimes.push_back(seconds);
             }),
             bind<I::GetMeasureState>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return n.s->measureState;
             }),
             bind<I::StopMeasure>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 ++n.s->stopMeasureCalls;
                 // Ends both kinds of run but leaves their values, so a worker can still fetch the
                 // part measured before the stop.
                 n.s->pinholeRun.running = false;
                 n.s->zRun.running = false;
             }),
             bind<I::IsHardwareOk>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return S(n.s->hardwareOk ? 1 : 0);
             }),
             bindProperty<I::DetectorPinholePositionX>(
                 [](N& n, L) { return ReadPinhole(n, 0); },
                 [](N& n, L, double v) { MovePinhole(n, 0, v); }),
             bindProperty<I::DetectorPinholePositionY>(
                 [](N& n, L) { return ReadPinhole(n, 1); },
                 [](N& n, L, double v) { MovePinhole(n, 1, v); }),
             bindProperty<I::DetectorPinholePositionZ>(
                 [](N& n, L) { return ReadPinhole(n, 2); },
                 [](N& n, L, double v) { MovePinhole(n, 2, v); }),
             bindProperty<I::DetectorPinholeDiameter>(
                 [](N& n, L) {
                     std::lock_guard guard(n.s->lock);
                     return n.s->diameter;
                 },
                 [](N& n, L, double v) {
                     std::lock_guard guard(n.s->lock);
                     n.s->diameter = v;
                 }),
             bind<I::StartPinholeAdjust>([](N& n, L, std::string axis, double, double start,
                                            double step, L count) {
                 std::lock_guard guard(n.s->lock);
                 // std::to_string prints doubles with six decimals, so an entry really reads "X
                 // 1.000000 55.444444 10", and comparisons must use that form.
                 n.s->pinholeScans.push_back(axis + " " + std::to_string(start) + " " +
                                             std::to_string(step) + " " + std::to_string(count));
                 // An empty axis text falls back to X, which keeps axis[0] from being read where
                 // there is no character.
                 n.s->pinholeAxis = axis.empty() ? 'X' : axis[0];
                 // Assigning a whole new run drops the values and the count of the previous scan.
                 n.s->pinholeRun = FakeRun{true, 0, count, start, step, {}};
                 return S(1);
             }),
             bind<I::IsPinholeAdjustRunning>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return S(n.s->pinholeRun.running ? 1 : 0);
             }),
             bind<I::GetPinholeAdjustProgress>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 const char axis = n.s->pinholeAxis;
                 const auto profile = n.s->pinholeProfile;
                 // Advance knows only positions, so the lambda adds the axis and supplies the
                 // default of 1000 when no profile is set.
                 return Advance(*n.s, n.s->pinholeRun,
                                [&](double at) { return profile ? profile(axis, at) : 1000.0; });
             }),
             bind<I::GetPinholeAdjustData>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return DoublesVariant(n.s->pinholeRun.values, n.s->surplus);
             }),
             bind<I::StartZScan>([](N& n, L channel, L count, double start, double end) {
                 std::lock_guard guard(n.s->lock);
                 n.s->zScans.push_back(std::to_string(channel) + " " + std::to_string(count) + " " +
                                       std::to_string(start) + " " + std::to_string(end));
                 // The count includes both ends, so 11 positions from 0.0005 to 0.0015 are 0.0001
                 // apart. A single position gets step 0, which avoids a division by zero.
                 n.s->zRun = FakeRun{
                     true, 0, count, start, count > 1 ? (end - start) / (count - 1) : 0.0, {}};
                 return S(1);
             }),
             bind<I::IsZScanRunning>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return S(n.s->zRun.running ? 1 : 0);
             }),
             bind<I::GetZScanProgress>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return Advance(*n.s, n.s->zRun, n.s->zProfile);
             }),
             bind<I::GetZScanData>([](N& n) {
                 std::lock_guard guard(n.s->lock);
                 return DoublesVariant(n.s->zRun.values, n.s->surplus);
             }),
             bind<I::GetCurrentFocusPosition>([](N& n, double& z) {
                 std::lock_guard guard(n.s->lock);
                 // The position goes back through the reference argument; the return value only
                 // says that the call succeeded.
                 z = n.s->focus;
                 return S(1);
             }),
             bind<I::MoveFocusToPosition>([](N& n, double z) {
                 std::lock_guard guard(n.s->lock);
                 // The focus arrives immediately, which is why IsFocusBusy can answer 0 at any
                 // time.
                 n.s->focus = z;
                 n.s->focusMoves.push_back(z);
                 return S(1);
             }),
             bind<I::IsFocusBusy>([](N&) { return S(0); })});
        return map;
    }
};

class FakeDialogHardware : public platform::DispatchObject<FakeDialogHardware> {
public:
    explicit FakeDialogHardware(FakeDialogState state) : s(std::move(state)) {}
    FakeDialogState s;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IHardware", {platform::bind<mavik::IHardware::pFcsController>(
                             [](FakeDialogHardware& h) -> platform::ComPtr<platform::IDispatch> {
                                 // A missing controller is reported as a null pointer and not as
                                 // an error, so the worker has to check the pointer itself.
                                 if (!h.s->controllerPresent)
                                     return nullptr;
                                 return platform::ComPtr<platform::IDispatch>(
                                     platform::makeCom<FakeDialogController>(h.s));
                             })});
        return map;
    }
};

class FakeDialogDocument : public platform::DispatchObject<FakeDialogDocument> {
public:
    explicit FakeDialogDocument(FakeDialogState state) : s(std::move(state)) {}
    FakeDialogState s;
    static const platform::DispatchMap& dispatchMap() {
        static const platform::DispatchMap map(
            "IMavik", {platform::bind<mavik::IMavik::pHardwareObjects>([](FakeDialogDocument& d) {
                // Each request makes a new hardware object on the same state; the document does
                // not look at controllerPresent.
                return platform::ComPtr<platform::IDispatch>(
                    platform::makeCom<FakeDialogHardware>(d.s));
            })});
        return map;
    }
};

inline MavikDocumentFactory FakeDialogDocuments(const FakeDialogState& state) {
    // The factory captures the shared pointer by value, so the state lives at least as long as the
    // factory and every object made from it.
    return [state]() -> platform::Expected<platform::ComPtr<platform::IDispatch>> {
        {
            // The inner block releases the lock before the document is created.
            std::lock_guard guard(state->lock);
            ++state->connections;
            if (!state->reachable)
                return platform::Error{platform::E_FAIL, "the hardware control program is gone"};
        }
        return platform::ComPtr<platform::IDispatch>(platform::makeCom<FakeDialogDocument>(state));
    };
}

// The controller itself, for the measure parameters' focus moves.
inline platform::ComPtr<platform::IDispatch> FakeDialogControllerObject(const FakeDialogState& s) {
    // Bypasses the factory and the hardware object, so reachable, controllerPresent and
    // connections have no effect here.
    return platform::ComPtr<platform::IDispatch>(platform::makeCom<FakeDialogController>(s));
}

} // namespace ostra::testing
