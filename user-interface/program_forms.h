// ProgramForms: the program's forms as the shell's dispatch and main windows reach them: the
// expert main window's status dialog, recently used databases and tube-slider display, and the
// default instances of the other modules' forms. A form that is not part of the program yet
// (beam-path configuration, hardware administration, the stands, guided mode, ...) is skipped as
// a closed form is, and never shown.
#pragma once

#include <user-interface/shell/event_forms.h>

namespace kyr710 {

class ShellForms;

class ProgramForms final : public IEventForms {
public:
    explicit ProgramForms(ShellForms& forms) : m_forms(forms) {}

    bool IsVisible(EventForm form) override;
    void DisplayAllData(EventForm /*form*/) override {}
    // The expert main window's tube-slider display.
    void Update(EventForm form, const FullEvent& event) override;
    void DisplayBleachButton(EventForm /*form*/) override {}
    void CalculatePanZoomDisplay() override {}
    void CalculateNewLineScan() override {}
    void CalculateNewCutLine() override {}
    void CalculateNewZRange() override {}
    void CropSelect() override {}
    void DisplayRoiState(std::int16_t /*state*/) override {}
    void DisplayTimeMode() override {}
    void DisplayNoodle() override {}
    void DisplayStatus(bool show) override;
    void FillMacroFrame() override {}
    void FillMruDatabaseMenu() override;
    void ShowStandForm() override {}
    void ShowHardwareAdminForm() override {}
    void ShowFormNormal(EventForm /*form*/) override {}
    void UpdatePositionsFromEvent(const FullEvent& /*event*/) override {}
    void OnStopScanEvent() override {}
    void GuidedSystemEvent(std::int32_t /*code*/, const platform::Variant& /*value*/) override {}
    void GuidedFullSystemEvent(const FullEvent& /*event*/) override {}
    void ShowFormModal(EventForm /*form*/) override {}
    void CloseChildForm(EventForm /*form*/) override {}
    void DisplayCycleDelay() override {}

private:
    ShellForms& m_forms;
};

} // namespace kyr710
