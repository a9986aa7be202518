// What the system-event dispatch and the main windows tell the program's forms.
#include <user-interface/program_forms.h>

#include <user-interface/shell/ui/expert_main_frm.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/screen.h>

#include <memory>

namespace kyr710 {

ProgramForms::ProgramForms(ShellForms& forms)
    : m_forms(forms), m_scanFkt(forms.Functions().State(), forms.Functions().ToolsModule(),
                                forms.Functions().SystemState(), *this),
      m_blende(forms.Functions().State(), forms.Functions().ToolsModule(), m_scanFkt),
      scanControl([this] { return std::make_unique<ScanControl>(m_forms, m_scanFkt, m_blende); },
                  &forms.Functions().State().open.scanControl),
      zIntervalDisplay(
          [this] {
              return std::make_unique<ZIntervalDisplay>(m_forms, [this] {
                  const ScanControl* scan = scanControl.ifLoaded();
                  return scan != nullptr && scan->ObZMode->value();
              });
          },
          &forms.Functions().State().open.zIntervalDisplay) {}

bool ProgramForms::IsVisible(EventForm form) {
    switch (form) {
    case EventForm::ExpertMainFrm: {
        const ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded();
        return expert != nullptr && expert->isVisible();
    }
    case EventForm::ScanControl: {
        const ScanControl* scan = scanControl.ifLoaded();
        return scan != nullptr && scan->isVisible();
    }
    case EventForm::ZIntervalDisplay: {
        const ZIntervalDisplay* slice = zIntervalDisplay.ifLoaded();
        return slice != nullptr && slice->isVisible();
    }
    case EventForm::MacrosForm: {
        const MacrosForm* macros = m_forms.macrosForm.ifLoaded();
        return macros != nullptr && macros->isVisible();
    }
    default:
        return false;
    }
}

void ProgramForms::DisplayAllData(EventForm form) {
    if (form == EventForm::ScanControl)
        scanControl->DisplayAllData();
}

void ProgramForms::Update(EventForm form, const FullEvent& event) {
    if (form == EventForm::ScanControl) {
        // Also for a form never opened: the call loads it hidden.
        scanControl->Update(event);
        return;
    }
    if (form == EventForm::ZIntervalDisplay) {
        if (ZIntervalDisplay* slice = zIntervalDisplay.ifLoaded())
            slice->Update(event);
        return;
    }
    if (form != EventForm::ExpertMainFrm)
        return;
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->Update(event);
}

void ProgramForms::CalculatePanZoomDisplay() {
    scanControl->CalculatePanZoomDisplay();
}

void ProgramForms::CalculateNewLineScan() {
    scanControl->CalculateNewLineScan();
}

void ProgramForms::CalculateNewCutLine() {
    scanControl->CalculateNewCutLine();
}

void ProgramForms::CalculateNewZRange() {
    scanControl->CalculateNewZRange();
}

void ProgramForms::CropSelect() {
    scanControl->CropSelect();
}

void ProgramForms::DisplayRoiState(std::int16_t state) {
    scanControl->DisplayRoiState(state);
}

void ProgramForms::DisplayTimeMode() {
    scanControl->DisplayTimeMode();
}

void ProgramForms::DisplayNoodle() {
    scanControl->DisplayNoodle();
}

void ProgramForms::DisplayStatus(bool show) {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->DisplayStatus(show);
}

void ProgramForms::FillMacroFrame() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        expert->FillMacroFrame();
}

void ProgramForms::FillMruDatabaseMenu() {
    if (ExpertMainFrm* expert = m_forms.expertMainFrm.ifLoaded())
        m_forms.Functions().FillMruDatabaseMenu(*expert);
}

void ProgramForms::ShowStandForm() {
    // The stand forms come with their own module; only the rule of which one stands here.
    (void)m_scanFkt.StandForm();
}

void ProgramForms::ShowHardwareAdminForm() {
    // The hardware administration form comes with its own module: nobody is asked for the
    // password of a form that cannot be shown.
}

void ProgramForms::ShowFormNormal(EventForm form) {
    if (form == EventForm::MacrosForm) {
        m_forms.ShowMacrosForm();
        return;
    }
    if (form == EventForm::ZIntervalDisplay) {
        ZIntervalDisplay& slice = zIntervalDisplay.get();
        slice.setFormWindowState(platform::Form::WindowState::Normal);
        slice.showForm();
        slice.DisplayAllData();
        return;
    }
    if (form != EventForm::ScanControl)
        return;
    ScanControl& scan = scanControl.get();
    scan.setFormWindowState(platform::Form::WindowState::Normal);
    scan.showForm();
}

void ProgramForms::CloseChildForm(EventForm form) {
    // The Macros form goes with the main window that leaves expert mode.
    if (form == EventForm::MacrosForm) {
        (void)m_forms.macrosForm.unload();
        return;
    }
    if (form == EventForm::ZIntervalDisplay) {
        (void)zIntervalDisplay.unload();
        return;
    }
    if (form != EventForm::ScanControl)
        return;
    if (ScanControl* scan = scanControl.ifLoaded(); scan != nullptr && scan->isVisible())
        scan->hide();
}

void ProgramForms::UpdatePositionsFromEvent(const FullEvent& event) {
    m_scanFkt.UpdatePositionsFromEvent(event);
}

void ProgramForms::OnStopScanEvent() {
    m_scanFkt.OnStopScanEvent();
}

void ProgramForms::DoEvents() {
    platform::doEvents();
}

void ProgramForms::UpdataDisplayMode() {
    scanControl->UpdataDisplayMode();
}

} // namespace kyr710
