// The objective revolver panel (User_ObjRev) without its window: one revolver of the stand with
// its kind, number of places and present place, and the objectives on it in four lists that name
// the same places (by objective name, place, magnification and potential ID); choosing in any of
// them asks the revolver for that objective. A selection the panel makes itself runs the list's
// handling as a person's does, but sends nothing unless the form's ready flag is set, so a "Boot"
// (a person's click) sends the present place again and a refresh from an event does not. A place
// without an objective is listed as "(empty)".
#pragma once

#include <user-interface/hardware-admin/admin_panel.h>

#include <string>
#include <vector>

namespace kyr710 {

class ObjectiveRevolverPanelModel final : public AdminPanelModel {
public:
    // The text a place without an objective shows in every list.
    static constexpr const char* kEmptyPlace = "(empty)";

    struct Display {
        std::vector<std::string> names;          // ObjCmb
        std::vector<std::string> positions;      // ObjRevPosCmb
        std::vector<std::string> magnifications; // MagnificationCmb
        std::vector<std::string> potentials;     // PotentialCmb
        int nameIndex = -1;
        int positionIndex = -1;
        int magnificationIndex = -1;
        int potentialIndex = -1;
        bool listsEnabled = true;
        std::string aperture;
        std::string freeWorkingDistance;
        std::string immersionRefraction;
        std::string description;
        std::string kind;          // RevKind
        std::string positionCount; // ObjRevPositions
        std::string actual;        // AktPosObjRev
        bool useLoadPosition = false;
    };

    explicit ObjectiveRevolverPanelModel(AdminPanelShared& shared);

    void Choose(const PanelChoice& choice) override;
    // 1: the revolver reached the place `value`; 2: its objectives changed.
    void Update(std::int32_t subCode, const platform::Variant& value) override;
    void Timer() override;

    // ---- what a person does ----
    void PickName(int index);
    void PickPosition(int index);
    void PickMagnification(int index);
    void PickPotential(int index);
    void ClickUseLoadPosition(bool checked);
    void Boot();

    const Display& Shown() const { return m_display; }

private:
    void ShowRevolver();
    void SelectName(int index);
    void SelectPosition(int index);
    void SelectMagnification(int index);
    void SelectPotential(int index);
    void WriteUseLoadPosition(bool checked);

    Object m_revolver;
    Display m_display;
};

} // namespace kyr710
