// The scan-information tick and the close-down of the expert main window.
#include <user-interface/shell/expert_main.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/kyr7vba_application_rows.h>

#include <span>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;

using F = EventForm;
// Hidden before the stage dialog, and after it.
constexpr EventForm kAcquisitionForms[] = {F::ScanControl, F::BeamPathControl, F::TimeControlFrm,
                                           F::TimeControlEasyFrm};
constexpr EventForm kToolForms[] = {
    F::HardwareAdminForm, F::PinholeCollimatorForm, F::TestDataFrm, F::MacrosForm,       F::BootCom,
    F::BrevantoFrm,       F::TallorinFrm,           F::QuinteloFrm, F::BleachControlFrm, F::AutoBC,
    F::NoodleCalib,       F::ObjectiveControlForm,  F::DyeDBDisplay};

} // namespace

void CloseDatabaseWindowsAndDialogs(const ShellState& state) {
    // Leaving expert mode goes on when a server cannot close some of its windows.
    (void)EndsSilently([&] { (void)Call<IKyr7::CloseAllDatabaseWindows>(state.kyr7); });
    (void)EndsSilently([&] { Call<IKyr7::CloseAllDialogs>(state.kyr7); });
}

void CloseServerWindows(const ShellState& state) {
    (void)EndsSilently(
        [&] { (void)Call<IKyr7::CloseAllImageWindows>(state.kyr7, platform::VARIANT_TRUE); });
    CloseDatabaseWindowsAndDialogs(state);
}

bool ExpertMain::DisplayStatus(bool show) {
    const Object& root = m_functions.State().kyr7;
    if (Call<IKyr7::IsStatusDialogVisible>(root) != show)
        (void)Call<IKyr7::ShowStatusDialog>(
            root, std::int16_t{show ? platform::VARIANT_TRUE : std::int16_t{0}});
    return show;
}

bool ExpertMain::CloseMacroProjects() {
    const Object& entry = m_functions.MacroEntry();
    if (!entry)
        return true;
    Call<kyr7vba::IApplication::CancelMacros>(entry);
    return Call<kyr7vba::IApplication::ProjectCloseAll>(entry) != 0;
}

bool ExpertMain::CloseImageWindowsAsking() {
    const ShellState& state = m_functions.State();
    if (!state.kyr7)
        return true;
    (void)Call<kyr7vba::IKyr7Tools::WaitForScanEnd>(state.kyr7Tools, platform::VARIANT_TRUE,
                                                    std::int32_t{0});
    // A server that cannot answer does not keep the window: the close-down closes what it can.
    bool closed = true;
    (void)EndsSilently(
        [&] { closed = Call<IKyr7::CloseAllImageWindows>(state.kyr7, platform::VARIANT_TRUE); });
    return closed;
}

void ExpertMain::CloseDown(const IExpertMainMenus& window, IEventForms& forms) {
    ShellState& state = m_functions.State();
    m_functions.SaveDisplaySettings(window);
    state.expertMode = false;
    const auto closeOpen = [&](std::span<const EventForm> list) {
        for (const EventForm form : list)
            if (IsFormOpen(state.open, form))
                forms.CloseChildForm(form);
    };
    closeOpen(kAcquisitionForms);
    (void)EndsSilently(
        [&] { (void)Call<IKyr7::ShowStageControlDialog>(state.kyr7, std::int32_t{0}); });
    closeOpen(kToolForms);
    // The scan was stopped and the image windows closed before (CloseImageWindowsAsking).
    CloseDatabaseWindowsAndDialogs(state);
    // No window of the session stays over the switchboard: the scan-information window goes
    // too (its tick is stored above, so the next expert mode shows it again).
    (void)EndsSilently([&] { (void)DisplayStatus(false); });
}

} // namespace kyr710
