// Step 0's content and applying a method.
#include <user-interface/guided/method_choice.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/guide_steps.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/automation/hresult.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraRecording;
constexpr std::int32_t kLineScanMode = 1;
constexpr std::int32_t kZScanMode = 5;

} // namespace

namespace {

// The standard buttons for these IDs: each the database holds gets its name and is enabled;
// the others stay empty. True when one was found.
bool FillStandardButtons(MethodChoice& choice,
                         const std::array<std::int32_t, kStandardMethodCount>& ids,
                         IMethodDatabase& database) {
    bool anyFound = false;
    for (int slot = 0; slot < kStandardMethodCount; ++slot) {
        const std::int32_t id = ids[slot];
        if (id != 0 && database.MoveID(id)) {
            choice.captions[slot] = " " + EscapeAmpersand(database.RecordingName());
            choice.enabled[slot] = true;
            choice.selection.standard[slot] = id;
            anyFound = true;
        }
    }
    return anyFound;
}

} // namespace

MethodChoice LoadMethodChoice(const MethodSelection& stored, IMethodDatabase& database) {
    MethodChoice choice;
    // Nothing stored that the database holds (a fresh installation, a database set up afresh):
    // the delivered methods 1 to 5 are on the buttons at once, not only once the method loading
    // dialog has stored them.
    if (!FillStandardButtons(choice, stored.standard, database) &&
        !FillStandardButtons(choice, kDefaultMethodIds, database))
        choice.selection.standard = kDefaultMethodIds;
    for (const std::int32_t id : stored.pool) {
        if (!database.MoveID(id))
            continue;
        choice.selection.pool.push_back(id);
        choice.poolNames.push_back(database.RecordingName());
    }
    return choice;
}

std::string ApplyMethod(ShellState& state, GuideState& guide, std::int32_t id) {
    if (!Call<kyr7vba::IKyr7::ReuseFromGuidedMode>(state.kyr7, id))
        throw platform::DispatchException(platform::DISP_E_EXCEPTION,
                                          "The method " + std::to_string(id) +
                                              " was not applied to the current recording");
    const std::int32_t objectives = Call<kyr7vba::IMavikObjectiveRevolver::CountObjectives>(
        state.proxy(HardwareProxy::ObjectiveRevolver));
    const platform::ComPtr<platform::IDispatch>& recording = state.recording;
    // Kept only once every value is read: a failed read changes nothing.
    AppliedMethod method = guide.method;
    method.newMethod = true;
    method.scanMode = Call<IOstraRecording::ScanMode>(recording);
    method.specialScanMode = Call<IOstraRecording::SpecialScanMode>(recording);
    const std::int32_t frames = Call<IOstraRecording::FramesPerStack>(recording);
    method.ownFramesPerStack = frames;
    if (frames >= 2) {
        method.sample0X = Call<IOstraRecording::Sample0X>(recording);
        method.sample0Y = Call<IOstraRecording::Sample0Y>(recording);
        method.framesPerStack = frames;
    }
    const bool timeSeries = Call<IOstraRecording::TimeSeries>(recording);
    guide.method = std::move(method);
    return MethodStepList(objectives, frames, timeSeries);
}

ScanTypeView AppliedScanType(ShellState& state, const GuideState& guide) {
    const std::string line =
        Call<kyr7vba::IKyr7Tools::MakeScanModeName>(state.kyr7Tools, kLineScanMode);
    const std::string z = Call<kyr7vba::IKyr7Tools::MakeScanModeName>(state.kyr7Tools, kZScanMode);
    return ScanTypeFor(IsFrameScanMode(guide.method.scanMode, line, z),
                       ListHolds(guide.stepList, 3), ListHolds(guide.stepList, 4));
}

} // namespace kyr710
