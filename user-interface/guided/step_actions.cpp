// The guided steps' shared actions.
#include <user-interface/guided/step_actions.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/method_choice.h>
#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/mavik_objective_object_rows.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IMavikObjectiveRevolver;

constexpr std::int32_t kShowStage = -1;
constexpr std::int32_t kHideStage = 0;

} // namespace

bool MethodIsLineLike(ScanFkt& scan, const AppliedMethod& method) {
    return method.scanMode == scan.ModeName(scan_mode::kLine) ||
           method.scanMode == scan.ModeName(scan_mode::kZScan);
}

ScanTypeView StepScanType(ScanFkt& scan, const GuideState& guide) {
    const std::string& list = guide.stepList;
    ScanTypeView view =
        ScanTypeFor(!MethodIsLineLike(scan, guide.method), list.find('3') != std::string::npos,
                    list.find('4') != std::string::npos);
    view.words.clear();
    return view;
}

std::string ObjectiveInBeamPath(const ShellState& state) {
    const Object& revolver = state.proxy(HardwareProxy::ObjectiveRevolver);
    const std::int32_t index = Call<IMavikObjectiveRevolver::PositionIndex>(
        revolver, Call<IMavikObjectiveRevolver::RevolverPosition>(revolver));
    return Call<IMavikObjectiveRevolver::Name>(revolver, index);
}

void ShowStageDialog(const ShellState& state, bool show) {
    const Object root = Call<kyr7vba::IKyr7Application::Kyr7>(state.kyr7App);
    (void)Call<IKyr7::ShowStageControlDialog>(root, show ? kShowStage : kHideStage);
}

void OpenNewImageWindow(const ShellState& state) {
    (void)Call<IKyr7::NewScanWindow>(state.kyr7);
}

} // namespace kyr710
