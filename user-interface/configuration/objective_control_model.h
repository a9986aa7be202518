// ObjectiveControlForm ("Objective Control") without its window. Two modes:
//
// "Change Objective": one row per revolver position (at most seven; a revolver with more shows
// the first seven and says so) with the mounted objective first and every other favourite after
// it, by name and by ID potential in two lists that always show the same objective, and the
// position's focus speed. Write stores every position's speed and mounts the chosen favourites;
// a position whose objective could not be mounted is reported.
//
// "Parfocal Settings": the revolver's parfocal correction on or off, and the adjustment, a state
// machine over one ParfocalPositionRecord per position: the reference is the first position
// holding the dry objective (refractive index 1) of the highest magnification; the positions
// taken part are brought into the light path one after the other (the reference first, then on
// from it, wrapping after position 7, until the search meets the reference again), the user
// focuses and goes on with "Next step", which records the focus drive's step position. Write
// stores 0 for the reference and measured - reference for every other measured position; a
// position a stopped run never measured keeps its stored correction.
//
// Both Write actions suspend the hardware program's periodic update and resume it on every way
// out. User-interface thread only.
#pragma once

#include <user-interface/configuration/objective_hardware.h>
#include <user-interface/shell/tools.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

struct ParfocalPositionRecord {
    bool ObjectiveReplaced = false;
    bool Included = false;
    bool Measured = false;
    bool IsReference = false;
    std::int32_t FocusStepPosition = 0;
};

// The records of positions 1 to 7 (index position - 1); they live as long as the form's
// instance, across its loads.
using ParfocalRecords = std::array<ParfocalPositionRecord, 8>;

class ObjectiveControlModel {
public:
    static constexpr int kRows = 7;
    static constexpr const char* kOverflowNote = "Only 7 positions are shown.";

    struct Row {
        bool visible = false;
        std::vector<std::string> names; // CmbObjective
        std::vector<std::string> ids;   // CmbIDPotential
        int nameIndex = -1;
        int idIndex = -1;
        bool speedVisible = true; // the slider and its two labels
        double speedMin = 1;
        double speedMax = 100;
        double speed = 1;
    };

    struct Display {
        std::array<Row, kRows> rows;
        bool overflow = false; // more positions than rows
        int mode = 0;          // 0 "Change Objective", 1 "Parfocal Settings"
        bool modesVisible = true;
        bool writeSpeedEnabled = false;
        bool parfocalActive = false;
        bool adjustAll = false;
        bool adjustAllEnabled = true;
        std::string startCaption = "Start";
        bool nextEnabled = false;
        bool writeParfocalEnabled = false;
        std::string message;
        std::string actualPosition; // AktPosObjRev
    };

    ObjectiveControlModel(const ShellState& state, MemberNames& names, Tools& tools,
                          ParfocalRecords& records);

    // ConnectRevolver, FillObjectiveTable, ResetParfocalPanel; the table mode shown.
    void Load();
    // The references go; the position records stay with the instance.
    void Unload();
    // "OBJREV": sub-code 1 runs CheckNextStepp, sub-code 2 refills the table; only while `visible`.
    void Update(bool visible, const std::string& objectName, std::int32_t subCode);

    // ---- what a person does ----
    void ChooseMode(int mode);
    void PickName(int row, int index);
    void PickId(int row, int index);
    void SlideSpeed(int row, double value);
    void WriteSpeed();
    void ClickParfocalActive(bool checked);
    void ClickAdjustAll(bool checked);
    void StartStop();
    void NextStep();
    void WriteParfocal();

    void FillObjectiveTable();
    void CheckNextStepp();

    const Display& Shown() const { return m_display; }
    const ParfocalRecords& Records() const { return m_records; }
    bool Running() const { return m_running; }
    std::int32_t Target() const { return m_target; }

private:
    void ResetParfocalPanel();
    void StartParfocalAdjustment();
    void StopParfocalAdjustment();
    void BringInTarget();
    // A row's choice in one list: the twin's key and the slider follow.
    void ChooseInRow(int row, int index, bool byName);
    // The positions the table and the adjustment handle: the revolver's, at most seven.
    std::int32_t Positions() const;
    // Runs a person's action; a failing call beeps and leaves the form as it got.
    template <class Action>
    void Act(const Action& action);

    ObjectiveHardware m_hardware;
    Tools& m_tools;
    Object m_revolver;
    Object m_focus;
    std::int32_t m_positionCount = 0; // as the revolver reported it
    bool m_loading = false;
    bool m_running = false;
    bool m_motorised = false;
    std::int32_t m_target = 0;
    ParfocalRecords& m_records;
    Display m_display;
};

} // namespace kyr710
