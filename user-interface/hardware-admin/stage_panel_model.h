// The stage panel (User_Stage) without its window: one motorised xy stage of the hardware program
// with a map of its travel (a cross hair at the set position, a circle at every stored mark and
// the fine z drive's range), X and Y sliders for the set position, the actual position, moves to
// the set position, to (0,0) and to a clicked point or mark, a new zero, the mark list, the three
// speeds, manual and joystick mode, the fine z drive's reference point and "Boot". The map is a
// description that the window paints and tests read. Targets outside the stage's travel limits
// are refused with a message before the stage is asked to move.
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kyr710 {

class StagePanelModel final : public AdminPanelModel {
public:
    struct Slider {
        double min = -50000;
        double max = 50000;
        double value = 0;
    };
    // A dotted line from the top of the map down to its bottom.
    struct MapLine {
        double x = 0;
        std::uint32_t rgb = 0; // 0xRRGGBB
    };
    struct MapCircle {
        double x = 0;
        double y = 0;
        double radius = 0;
    };
    // In map units (µm), origin top left, y growing downwards.
    struct Map {
        double width = 100000;
        double height = 100000;
        std::vector<MapLine> zdrLines;
        std::vector<MapCircle> marks;
        // The inverted cross hair: a vertical line at crossX, a horizontal one at crossY.
        double crossX = 0;
        double crossY = 0;
        double crossBottom = 100000;
        double crossRight = 100000;
    };
    struct Display {
        std::array<std::string, 2> actPos{"Label", "Label"};
        std::array<std::string, 2> position{"Label", "Label"};
        Slider x;
        Slider y;
        bool showZdr = true;
        bool useZdr = false;
        bool zdrEnabled = false; // both ZDR boxes and "ZDR Null"
        std::string markCount = "Label";
        std::string radius = "Label";
        std::array<std::string, 3> speedCaptions{"Speed 1", "Speed 2", "Speed 3"};
        std::int32_t speed = -1;
        bool manual = false;
        bool joystick = false;
        bool joystickEnabled = false;
        Map map;
    };
    enum class Button : std::uint8_t { Left, Right, Middle };
    // The pop-up menu as it opens; "Set MarkAndFind" is always enabled.
    struct Menu {
        bool clearEnabled = false;
        bool moveEnabled = false;
    };

    StagePanelModel(ShellState& state, AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // 1: actual X, 2: actual Y (µm, shown in mm), 3: the map is redrawn; others are ignored.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    // The slider's change notification; while dragged (`tracking`) also when not ready.
    void MoveXSlider(double value, bool tracking = false);
    void MoveYSlider(double value, bool tracking = false);
    void PressMap(Button button);
    // The menu that opens at the point (map units), if one does.
    std::optional<Menu> ReleaseMap(Button button, double x, double y);
    void MenuSetMark();
    void MenuClearMark();
    void MenuMoveTo();
    void Add();
    void ClearAll();
    void Goto();
    void GotoZero();
    void GetActual();
    void DefZero();
    void Boot();
    void ZdrNull();
    void SetManual(int index, bool on);
    void SelectSpeed(std::int32_t index);
    void SetMinRadius(std::int32_t value);
    void SetShowZdr(bool on);
    void SetUseZdr(bool on);

    const Display& Shown() const { return m_display; }
    double TargetX() const { return m_targetX; }
    double TargetY() const { return m_targetY; }

private:
    void InitStage();
    void ReadStageState();
    void DrawStageArea();
    void SliderChanged(int axis, bool tracking);
    void SetSlider(int axis, double value);
    void TakeActualPosition();
    // MoveToPosition within the stage's travel limits, else the refusal.
    void MoveWithinLimits(double x, double y);

    ShellState& m_state;
    Object m_stage;
    Display m_display;
    bool m_firstChoose = true;
    bool m_hasZdr = false;
    bool m_rightButtonArmed = false;
    double m_targetX = 0;
    double m_targetY = 0;
    double m_zeroX = 0;
    double m_zeroY = 0;
    double m_savedXMin = -50000;
    double m_savedXMax = 50000;
};

// A position label read as the panel reads it: the first "," is a decimal point, then the
// leading number (none gives 0).
double LabelNumber(const std::string& text);

} // namespace kyr710
