// The forms of the system-event dispatch as the program has them: the expert main window's status
// dialog and its recently used databases. The windows of scan control, beam-path configuration,
// hardware administration, the stands and guided mode are not part of the program yet: their
// calls are skipped as those of a closed form, and they are never shown.
#pragma once

#include <user-interface/shell/event_forms.h>

namespace kyr710 {

class ShellForms;

class ShellEventForms final : public IEventForms {
public:
    explicit ShellEventForms(ShellForms& forms) : m_forms(forms) {}

    bool IsVisible(EventForm form) override;
    void DisplayAllData(EventForm /*form*/) override {}
    void Update(EventForm /*form*/, const FullEvent& /*event*/) override {}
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

private:
    ShellForms& m_forms;
};

} // namespace kyr710
