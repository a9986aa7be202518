// CStagePageModel: what the stage page of the stage and focus dialog shows of the xy stage (the
// position, the stored marks as a list and a map, the motor speed, the joystick) in the stand's
// display frame, and what its buttons write, through the stage's binding object.
//
// The mark count comes from another process: one below 0 or above kMaxStageMarks is taken as no
// marks, so a broken answer lists and draws nothing.
//
// User-interface thread only.
#pragma once

#include <automation/macro-host/dialogs/stage_display_frame.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kyr7vba {

inline constexpr std::int32_t kMaxStageMarks = 10000;

// The speed list's lines, "Speed 1" to "Speed 3".
std::vector<std::string> StageSpeedLines();

// A mark as the map draws it: its number from 1 and its place in display coordinates.
struct StageMapMark {
    std::int32_t number = 0;
    double x = 0;
    double y = 0;
};

struct StageMarksList {
    std::vector<std::string> lines;
    // The entry to select; -1 with no marks.
    int selected = -1;
};

// What a queued stage event asks the page to show again.
enum class StageEventReaction { None, Position, Settings, Marks };

class CStagePageModel {
public:
    // `hardware` may be null (no devices).
    CStagePageModel(const CDispatchDriver<HardwareFace>* hardware, StageDisplayFrame frame);

    bool HasStage() const { return m_stage.HasCurrentItem(); }
    bool HasZdr() const { return m_zdr.HasCurrentItem(); }
    const StageDisplayFrame& Frame() const { return m_frame; }

    // Reads where the stage stands; the last targets start there.
    void ReadPosition();
    StagePoint Position() const { return m_position; }
    const StageLastTarget& LastTarget() const { return m_lastTarget; }
    // "x = %0.2f µm" and "y = %0.2f µm" of the position in display coordinates.
    std::string PositionXText() const;
    std::string PositionYText() const;

    std::int32_t MotorSpeed() const;
    void SetMotorSpeed(std::int32_t index);
    bool Manual() const;
    void SetManual(bool on);
    double XYStep() const { return m_stage.GetStepSize(); }
    // A negative step is ignored.
    void XYStepChosen(double step) { m_stage.SetStepSize(step); }

    // The marks the stage holds (0 for a count past the bounds).
    std::int32_t MarkCount() const;
    StageMarksList MarksList() const;
    std::vector<StageMapMark> MapMarks() const;

    // One arrow click with the step shown on the slider; nothing for a step that is not a
    // positive finite number.
    void Arrow(StageArrow arrow, double step);
    void MoveToOrigin();
    void Zero();
    // The current position, with the focus position as its z when there is a focus drive.
    void MarkPosition();
    void RemoveMark(std::int32_t index);
    void RemoveAllMarks();
    void MoveToMark(std::int32_t index);
    void ZdrZero();

    StageEventReaction OnPropertyEvent(std::int32_t eventNr, std::string_view objectName,
                                       std::int32_t propertyNr, const platform::Variant& value);

private:
    CMavikStage m_stage;
    CMavikFocus m_focus;
    CMavikZdr m_zdr;
    StageDisplayFrame m_frame;
    StagePoint m_position;
    StageLastTarget m_lastTarget;
};

} // namespace kyr7vba
