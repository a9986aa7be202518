// The guided mode's engine: the step table, the searches, leaving, the event dispatch.
#include <user-interface/guided/glob_guide.h>

#include <user-interface/scan/scan_fkt.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/tube_slider_display.h>

#include <automation/interface/kyr7_application_rows.h>
#include <automation/interface/kyr7_constants_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_scancontrol_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>

#include <platform/automation/hresult.h>

#include <algorithm>
#include <exception>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;

constexpr int kGlobGuideLastStep = kGuideStepCount - 1;
constexpr const char* kStopScanTrace = "*** Stop scan Event ***";
constexpr std::int32_t kHideStageDialog = 0;
constexpr std::int32_t kShortestWait = 0; // the server waits its 8 s at least

// A member of a step window that the system events call.
enum class StepMember : std::uint8_t {
    CropSelect,
    CalculateNewLineScan,
    CalculateNewCutLine,
    CalculateNewZRange,
    StopEvent,
};

enum class Condition : std::uint8_t {
    Always,
    LineSelectPending, // cleared before the member is called
    NotScanning,
};

// A system event goes to `step`'s window when the step is active and the condition holds.
struct SystemEventRow {
    std::int32_t code;
    int step;
    Condition condition;
    StepMember member;
};

constexpr SystemEventRow kGuidedSystemRows[] = {
    {2, 3, Condition::LineSelectPending, StepMember::CalculateNewLineScan}, // scan stopped
    {2, 4, Condition::Always, StepMember::StopEvent},
    {5, 2, Condition::Always, StepMember::CropSelect},               // active recording changed
    {10, 2, Condition::Always, StepMember::CropSelect},              // crop area changed
    {6, 3, Condition::NotScanning, StepMember::CalculateNewCutLine}, // line selection changed
    {7, 3, Condition::NotScanning, StepMember::CalculateNewZRange},  // range selection changed
    {8, 3, Condition::Always, StepMember::CalculateNewLineScan},     // line-scan line changed
};

constexpr std::int32_t kShutterEvent = 4;
constexpr std::int32_t kScanControlEvent = 8;
constexpr const char* kGlobGuideScanControlObject = "Dsp1";

void CallMember(IGuideStep& window, StepMember member) {
    switch (member) {
    case StepMember::CropSelect:
        window.CropSelect();
        return;
    case StepMember::CalculateNewLineScan:
        window.CalculateNewLineScan();
        return;
    case StepMember::CalculateNewCutLine:
        window.CalculateNewCutLine();
        return;
    case StepMember::CalculateNewZRange:
        window.CalculateNewZRange();
        return;
    case StepMember::StopEvent:
        window.StopEvent();
        return;
    }
}

// Runs one action of a sequence that goes on whatever fails.
template <class Action>
void PastAnyFailure(const Action& action) {
    try {
        action();
    } catch (const std::exception&) {
        // The next action runs.
    }
}

// Runs a dispatch that ends, silently, at its first failure.
template <class Action>
void EndingSilently(const Action& action) {
    try {
        action();
    } catch (const std::exception&) {
        // Nothing is reported; the rest of the dispatch is skipped.
    }
}

} // namespace

void GlobGuide::InitGuideSteps() {
    const std::string standType = Call<IKyr7Info::StandType>(m_state.kyr7Info);
    const std::string standBrev = Call<kyr7vba::IKyr7Constants::StandBrev>(m_state.kyr7Constants);
    const auto windows = GuideStepWindows(standType, standBrev);
    for (int step = 0; step < kGuideStepCount; ++step)
        m_guide.steps[step] = &m_windows.StepWindow(windows[step]);
    m_guide.stepActive.fill(false);
}

IGuideStep& GlobGuide::StepWindow(int step) {
    if (step < 0 || step > kGlobGuideLastStep || m_guide.steps[step] == nullptr)
        late_detail::ThrowNotSet("gGuideSteps");
    return *m_guide.steps[step];
}

bool GlobGuide::IsActive(int step) const {
    return step >= 0 && step <= kGlobGuideLastStep && m_guide.stepActive[step];
}

std::optional<int> GlobGuide::ShowStep(int from) {
    const auto found = SearchForward(m_guide.stepList, from);
    if (!found) {
        m_tools.BeepIfEnabled();
        return std::nullopt;
    }
    ShowFound(*found);
    return found->step;
}

std::optional<int> GlobGuide::ShowStepBack(int from) {
    const auto found = SearchBackward(m_guide.stepList, from);
    if (!found) {
        m_tools.BeepIfEnabled();
        return std::nullopt;
    }
    ShowFound(*found);
    return found->step;
}

void GlobGuide::ShowFound(const StepFound& found) {
    StepWindow(found.step).Show();
    SetStepCaption(found.step);
    IStepMenuWindow& menu = m_windows.StepMenu();
    // The menu comes into view once a method's run reaches its last step.
    if (found.forward && found.step == kGlobGuideLastStep)
        menu.Show();
    menu.SetButtonStatus(found.step);
}

void GlobGuide::SetStepCaption(int step) {
    if (step < 0 || step > kGlobGuideLastStep)
        return;
    StepWindow(step).SetCaption(StepCaption(step));
}

void GlobGuide::LeaveGuidedMode(int step) {
    PastAnyFailure([&] { (void)m_scan.StopScan(); });
    m_guide.standardMethodChosen.fill(false);
    PastAnyFailure([&] { StepWindow(step).Close(); });
    // Step 0's close stores the shared place for the next entry, also across program starts;
    // when step 0 called, it is opened again for this.
    PastAnyFailure([&] { StepWindow(0).MoveTo(m_guide.formPosition); });
    PastAnyFailure([&] { StepWindow(0).Close(); });
    PastAnyFailure([&] {
        if (IGuideStep& stack = StepWindow(3); stack.IsOpen())
            stack.Close();
    });
    HideStageDialog();
    m_guide.steps.fill(nullptr);
    PastAnyFailure([&] { m_windows.StepMenu().Close(); });
    StopScanAndCloseServerWindows();
    PastAnyFailure([&] { m_windows.ShowStartForm(); });
    m_state.guidedMode = false;
}

TwipsPoint GlobGuide::OnStepLoad(int step) {
    if (step >= 1 && step < kGlobGuideLastStep)
        m_guide.stepActive[step] = true;
    return m_guide.formPosition;
}

void GlobGuide::OnStepActivated(int step) {
    if (step == kGlobGuideLastStep)
        m_guide.stepActive[step] = true;
}

bool GlobGuide::OnNext(int step, TwipsPoint position) {
    m_guide.formPosition = position;
    // A search that comes back to the caller's own step leaves it on view.
    const auto shown = ShowStep(step + 1);
    return shown && *shown != step;
}

bool GlobGuide::OnPrevious(int step, TwipsPoint position) {
    m_guide.formPosition = position;
    const auto shown = ShowStepBack(step - 1);
    return shown && *shown != step;
}

void GlobGuide::OnStepClose(int step, TwipsPoint position) {
    m_guide.formPosition = position;
    if (step >= 1 && step <= kGlobGuideLastStep)
        m_guide.stepActive[step] = false;
}

void GlobGuide::LeaveByCloseBox(int step, TwipsPoint position) {
    if (step != 0) {
        PastAnyFailure([&] { StepWindow(0).MoveTo(position); });
        PastAnyFailure([&] { StepWindow(0).Close(); });
    }
    PastAnyFailure([&] { m_windows.StepMenu().Close(); });
    HideStageDialog();
    StopScanAndCloseServerWindows();
    PastAnyFailure([&] { m_windows.ShowStartForm(); });
}

void GlobGuide::HideStageDialog() {
    // The stage dialog is reached through the global application object.
    PastAnyFailure([&] {
        const Object root = Call<kyr7vba::IKyr7Application::Kyr7>(m_state.kyr7App);
        (void)Call<IKyr7::ShowStageControlDialog>(root, kHideStageDialog);
    });
}

void GlobGuide::StopScanAndCloseServerWindows() {
    // A scan that does not end in time closes its windows all the same.
    PastAnyFailure([&] {
        (void)Call<IKyr7Tools::WaitForScanEnd>(m_state.kyr7Tools, platform::VARIANT_TRUE,
                                               kShortestWait);
    });
    PastAnyFailure(
        [&] { (void)Call<IKyr7::CloseAllImageWindows>(m_state.kyr7, platform::VARIANT_TRUE); });
    PastAnyFailure([&] { (void)Call<IKyr7::CloseAllDatabaseWindows>(m_state.kyr7); });
    PastAnyFailure([&] { Call<IKyr7::CloseAllDialogs>(m_state.kyr7); });
}

void GlobGuide::OnSystemEvent(std::int32_t code, const platform::Variant& /*value*/) {
    EndingSilently([&] { DispatchSystemEvent(code); });
}

void GlobGuide::DispatchSystemEvent(std::int32_t code) {
    for (const SystemEventRow& row : kGuidedSystemRows) {
        if (row.code != code)
            continue;
        switch (row.condition) {
        case Condition::Always:
            if (!IsActive(row.step))
                continue;
            break;
        case Condition::LineSelectPending:
            if (!IsActive(row.step) || !m_state.scan.lineSelectPending)
                continue;
            m_state.scan.lineSelectPending = false;
            break;
        case Condition::NotScanning:
            if (Call<kyr7vba::IMavikScancontrol::IsScanning>(
                    m_state.proxy(HardwareProxy::Scancontrol)) ||
                !IsActive(row.step))
                continue;
            break;
        }
        CallMember(StepWindow(row.step), row.member);
    }
}

void GlobGuide::OnFullSystemEvent(const FullEvent& event) {
    EndingSilently([&] { DispatchFullEvent(event); });
}

void GlobGuide::DispatchFullEvent(const FullEvent& event) {
    for (int step = 1; step <= kGlobGuideLastStep; ++step)
        if (IsActive(step))
            StepWindow(step).Update(event);
    m_state.scan.focusPosition =
        Call<kyr7vba::IMavikFocus::Position>(m_state.proxy(HardwareProxy::Focus));
    if (event.code == kShutterEvent && IsSliderObject(event.objectName))
        ApplyTubusSliderState();
    else if (event.code == kScanControlEvent && event.objectName == kGlobGuideScanControlObject)
        OnStopScanEvent();
}

void GlobGuide::ApplyTubusSliderState() {
    EndingSilently([&] {
        const std::int32_t slider = Call<IKyr7Info::GetTubusSliderState>(m_state.kyr7Info);
        if (slider == m_state.systemState)
            return;
        switch (slider) {
        case 3:
            m_systemState.SelectSystemStateVis();
            break;
        case 4:
            m_systemState.SelectSystemStateTv();
            break;
        case 1:
            m_systemState.SelectSystemStateKyr();
            break;
        default:
            break;
        }
        // The prompt to move a hand-moved slider has been answered by the move.
        if (m_state.infoMsgVisible)
            m_ui.KillInfoMessage();
    });
}

void GlobGuide::OnStopScanEvent() {
    m_tools.TraceText(kStopScanTrace);
    m_guide.autoBcRunning = false;
}

void GlobGuide::ShowWaitBox(const std::optional<std::string>& text) {
    if (text) {
        m_windows.SetWaitBoxText(*text);
        return;
    }
    m_windows.DoEvents();
    m_windows.ShowWaitBox();
    m_windows.DoEvents();
}

void GlobGuide::CloseWaitBox() {
    if (m_windows.IsWaitBoxShowing())
        m_windows.CloseWaitBox();
}

} // namespace kyr710
