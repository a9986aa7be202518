// The focus panel (User_Focus) without its window: one focus drive of the hardware program with
// its actual and set positions (the set-position slider runs opposite to the position), moves to
// the set position, by a relative step, to 0 and to the stand's load and work positions,
// continuous moves and a stop, a new zero, the travel limits, the step mode, manual mode, the
// coupling of the fine z drive, a stepwise z-sectioning run and "Boot". Moves that wait for the
// drive beep while it is busy; the continuous moves, "Stop Move" and "Goto (0)" are sent anyway.
// Limits that are not numbers, lie outside the drive's travel or cross are refused with a message
// and nothing moves; so are relative steps and section texts that are not numbers above 0.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <array>
#include <string>

namespace kyr710 {

class FocusPanelModel final : public AdminPanelModel {
public:
    struct Slider {
        double min = 0;
        double max = 0;
        double value = 0;
    };
    struct Display {
        bool connectZdr = false;
        bool connectZdrEnabled = false;
        bool manual = false;
        bool useLimits = false;
        std::string actPos = "Label";
        std::string setPosition = "Label"; // Focus_Sollposition
        std::string upperLimit = "Text1";  // editable
        std::string lowerLimit = "Text1";  // editable
        std::string stepMode = "Text1";    // editable
        std::string step = "Label";        // the drive's step width
        std::string singleStep = "Text1";  // editable, the relative step
        std::string zStartText = "Label";
        std::string zStepText = "Label";
        std::string zHeightText = "Label";
        Slider position{-20000, 20000, 0};
        Slider zStart{-50, 50, 0};
        Slider zStep{0, 100, 90};
        Slider zHeight{1, 512, 128};
        // Off while a section runs: "Start Sect", the position slider, "Goto", "Def Zero",
        // "Get Actual", the relative moves, the stand positions, "Stop Move", "Manual" and both
        // "Set" buttons.
        bool movesEnabled = true;
        // "Step Sect" and "End Sect".
        bool sectionEnabled = false;
    };
    enum class Speed : std::uint8_t { SlowUp, SlowDown, FastUp, FastDown };

    FocusPanelModel(ShellState& state, AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // Every code: the value as the actual position.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void MovePositionSlider(double value);
    void MoveZStartSlider(double value);
    void MoveZStepSlider(double value);
    void MoveZHeightSlider(double value);
    void EditUpperLimit(const std::string& text) { m_display.upperLimit = text; }
    void EditLowerLimit(const std::string& text) { m_display.lowerLimit = text; }
    void EditStepMode(const std::string& text) { m_display.stepMode = text; }
    void EditSingleStep(const std::string& text) { m_display.singleStep = text; }
    void GoWithSpeed(Speed speed);
    void StopMove();
    void Goto();
    void RelativeMove(bool up);
    void GoToStandPosition(bool work);
    void GotoZero();
    void GetActual();
    void DefZero();
    void SetLimits();
    void SetStepMode();
    void SetUseLimits(bool on);
    void SetConnectZdr(bool on);
    void SetManual(bool on);
    void StartSection();
    void StepSection();
    void EndSection();
    void Boot();

    const Display& Shown() const { return m_display; }
    bool Sectioning() const { return m_sectioning; }

private:
    void ReadFocusState();
    void EnableControls();
    void RefreshSetPosition();
    void RefreshSectionTexts();
    void RangeFromLimitTexts();
    // Runs `action` when the drive is not busy, else beeps; the idle flag clear throughout.
    void Guarded(const std::function<void()>& action);

    ShellState& m_state;
    Object m_focus;
    Display m_display;
    bool m_sectioning = false;
};

// The refusal of focus limits, naming the drive's travel.
std::string FocusLimitsRefusedText(double lower, double upper);

} // namespace kyr710
