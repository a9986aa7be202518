// The fine z-drive panel (User_Zdr) without its window: the drive's position and step, a target
// on a slider that "Goto" moves to (the slider holds the target negated), the three priority
// positions, the calibration value, leveling, "Boot", and a z-sectioning sequence (start, single
// steps, end) whose step and height come from two sliders. A target outside the drive's range,
// or a calibration value that is no number, is refused with a message naming the range.
//
// The drive never reports itself busy, so the panel keeps a command of its own pending from a
// "Goto" or a section step until the drive reports its new position (event 1) or ten seconds
// pass; a "Goto" or a start while one is pending, or while the drive says it is busy, beeps.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <chrono>
#include <functional>
#include <string>

namespace kyr710 {

class FineZPanelModel final : public AdminPanelModel {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kPendingTimeout{10};
    static constexpr const char* kRangeExceeded = "ZDR-Range exceeded, please use Focus";

    struct Slider {
        double min = 0;
        double max = 10;
        double value = 0;
    };
    struct Display {
        std::string actualPosition; // Zdr_ActPos, "0.00000"
        std::string step;           // Zdr_Step
        std::string actualCaliber;  // Zdr_ActCaliber, "0.000"
        std::string targetPosition; // Zdr_Sollposition: -position slider
        std::string targetCaliber;  // Zdr_SollCaliber, or "Stage-Pos"
        std::string sectionHeight;  // Zdr_Slider_ZSectHeight: upper bound - height slider
        std::string sectionStep;    // Zdr_ZSectStepText: upper bound - step slider
        Slider position;
        Slider caliber;
        Slider height{0, 200, 150};
        Slider sectionStepSlider{0, 100, 90};
        // Idle: position, priority and start controls; sectioning: step and end.
        bool idleControlsEnabled = true;
        bool sectionControlsEnabled = false;
        bool caliberControlsEnabled = false;
        bool levelingDue = false; // the Leveling button red
    };

    explicit FineZPanelModel(AdminPanelShared& shared, Clock clock = {});

    void Choose(const PanelChoice& choice) override;
    // 1 new position, 2 new calibration, 3 range exceeded, 4 leveling due; every event then
    // refreshes the whole panel.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void MovePositionSlider(double value);
    void MoveCaliberSlider(double value);
    void MoveHeightSlider(double value);
    void MoveSectionStepSlider(double value);
    void GetActual();
    void Goto();
    // 1 upper, -1 lower, 0 zero ("Goto (0)" too).
    void GotoPriority(std::int32_t index);
    void GetCaliber();
    void SetCaliber();
    void Leveling();
    void Boot();
    void StartSection();
    void StepSection();
    void EndSection();

    const Display& Shown() const { return m_display; }
    bool SectionActive() const { return m_sectionActive; }
    bool CommandPending() const;

private:
    void RefreshAll();
    void ShowSliderTexts();
    void SetSectioningState();
    bool DriveBusy() const;
    void MarkPending();

    Object m_drive;
    Display m_display;
    bool m_sectionActive = false;
    Clock m_clock;
    std::chrono::steady_clock::time_point m_pendingUntil{};
    bool m_pending = false;
};

// The refusal of a target outside the drive's range, naming it.
std::string FineZTargetRefusedText(double minPosition, double maxPosition);

} // namespace kyr710
