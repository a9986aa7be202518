// The windows as the system-event dispatch sees them: named operations on named forms. The
// program implements it with its windows (ui/); tests record the calls. A form that is not part
// of the program yet, or whose window has no such operation yet, skips the call as a closed form
// would. The dispatch itself decides when a form is asked (its open flag, the scan state); a call
// made whether or not the form is open loads it hidden. User-interface thread only.
#pragma once

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>

namespace kyr710 {

struct FormOpenFlags;

// The forms of the program that the shell's dispatch and windows talk to; those after
// FcsExpertMainFrm only the windows open and close.
enum class EventForm : std::uint8_t {
    ScanControl,
    BeamPathControl,
    TimeControlFrm,
    TimeControlEasyFrm,
    BleachControlFrm,
    ZIntervalDisplay,
    HardwareAdminForm,
    PinholeCollimatorForm,
    BrevantoFrm,
    TallorinFrm,
    QuinteloFrm,
    ObjectiveControlForm,
    FavouriteObjectives,
    NewObjective,
    ExpertMainFrm,
    FcsExpertMainFrm,
    AutoBC,
    NoodleCalib,
    TestDataFrm,
    MacrosForm,
    BootCom,
    DyeDBDisplay,
    AboutForm, // without an open flag: a new window for every request
};

// The form's open flag: set by its load, cleared by its unload.
bool IsFormOpen(const FormOpenFlags& open, EventForm form);
// The form's name ("ScanControl").
const char* FormName(EventForm form);

// A full system event's four fields.
struct FullEvent {
    std::int32_t code = 0;
    std::string objectName;
    std::int32_t propertyCode = 0;
    platform::Variant value;
};

class IEventForms {
public:
    virtual ~IEventForms() = default;

    // The form is loaded and shown.
    virtual bool IsVisible(EventForm form) = 0;
    virtual void DisplayAllData(EventForm form) = 0;
    // The property-event entry; the hardware administration window hears only the object name,
    // the property code and the value.
    virtual void Update(EventForm form, const FullEvent& event) = 0;
    virtual void DisplayBleachButton(EventForm form) = 0;

    // The scan window's.
    virtual void CalculatePanZoomDisplay() = 0;
    virtual void CalculateNewLineScan() = 0;
    virtual void CalculateNewCutLine() = 0;
    virtual void CalculateNewZRange() = 0;
    virtual void CropSelect() = 0;
    virtual void DisplayRoiState(std::int16_t state) = 0;
    virtual void DisplayTimeMode() = 0;
    virtual void DisplayNoodle() = 0;

    // The expert main window's.
    virtual void DisplayStatus(bool show) = 0;
    virtual void FillMacroFrame() = 0;
    // The recently used databases of its File menu.
    virtual void FillMruDatabaseMenu() = 0;

    // The acquisition module's.
    virtual void ShowStandForm() = 0;
    virtual void ShowHardwareAdminForm() = 0;
    // Loads the form when needed, puts it in the normal window state and shows it without
    // blocking; the About window is a new one every time.
    virtual void ShowFormNormal(EventForm form) = 0;
    virtual void UpdatePositionsFromEvent(const FullEvent& event) = 0;
    virtual void OnStopScanEvent() = 0;

    // Guided mode's hooks.
    virtual void GuidedSystemEvent(std::int32_t code, const platform::Variant& value) = 0;
    virtual void GuidedFullSystemEvent(const FullEvent& event) = 0;

    // What the main windows do with the other forms.
    // Loads the form when needed and shows it modally; returns once it is closed.
    virtual void ShowFormModal(EventForm form) = 0;
    // Hides the form when it is visible; it stays loaded.
    virtual void CloseChildForm(EventForm form) = 0;
    // The time-series form's caption of its cycle delay, after the options changed.
    virtual void DisplayCycleDelay() = 0;
};

// A program without any of those forms: every call is skipped.
class NoEventForms : public IEventForms {
public:
    bool IsVisible(EventForm /*form*/) override { return false; }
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
    void DisplayStatus(bool /*show*/) override {}
    void FillMacroFrame() override {}
    void FillMruDatabaseMenu() override {}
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
};

} // namespace kyr710
