// The Carrier Position dialog's work apart from its window: which sample carrier lies on the
// stage and where its chambers are, moving the stage to a chamber, orientating the carrier (the
// stage position of chamber "A - 1" becomes its reference point), the focus steps and the
// stored focus height, and what the window shows of it. Every stage, focus and camera-mirror
// call goes to the data server's root; the model relies only on their boolean results.
//
// Units: the data server speaks metres; the model keeps stage and focus positions in
// millimetres and the window shows the focus in micrometres.
//
// States (orientation mode toggled by ToggleOrientation):
//   locked (drives held by the dialog) --ToggleOrientation on--> orientation (drives free)
//   orientation --ToggleOrientation off or Close--> locked
// A stage or focus move returns at once; its completion arrives as a property event of the
// hardware object "Stage" or "Focus" (OnPropertyEvent).
//
// Invariants:
//   1. A position read that fails or is not a finite number changes no position.
//   2. The current x, y and z are the last positions the stage or focus confirmed or was sent to
//      successfully; a failed move leaves them as they were.
//   3. Without an initialised stage no call moves it (chamber clicks and orientation do
//      nothing).
// User-interface thread only (the connection's rule).
#pragma once

#include <correlation-module/carrier_map.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace fluctor {

class CFcsDataServer;

inline constexpr std::string_view kStoredZKey = "Stored Z";
inline constexpr double kStoredZMinimum = 0.0;  // mm
inline constexpr double kStoredZMaximum = 10.0; // mm
inline constexpr int kStoredZDecimals = 4;
inline constexpr double kNoStoredZ = -1.0;
inline constexpr double kFocusStepMm = 0.2;
inline constexpr double kStageSpanXMm = 120.0;
inline constexpr double kStageSpanYMm = 80.0;

// What the window shows; the control numbers of template 198 in brackets.
struct CarrierPositionView {
    bool mapShown = false;            // 1090
    bool orientationShown = false;    // 1155
    bool chamberTextsShown = false;   // 1093, 1184, 1091
    bool orientationControls = false; // sliders 1152, 1153, 1154, 1150, 1151, 1092, 1094
    bool carrierComboEnabled = true;  // 1003, also "Zoom" 1169
    bool focusStepsEnabled = false;   // 1160, 1162, 1158
    bool reuseEnabled = false;        // 1159
    bool orientation = false;         // 1155 pressed
    std::string currentChamber;       // 1093
    std::string chamberUnderMouse;    // 1091
    std::string focusText;            // 1097, micrometres
    std::string plusLabel, minusLabel, reuseLabel;
    double sliderX = 0, sliderY = 0; // mm
};

enum class StageAxis { X, Y };

class CCarrierPositionModel {
public:
    using ShowMessage = std::function<void(std::string_view)>;

    CCarrierPositionModel(CFcsDataServer& server, ShowMessage showMessage);

    // Opening: `storedZ` is the profile's focus height (mm, kNoStoredZ for none). Asks whether
    // the stage is initialised and reads where stage and focus are.
    void Open(double storedZ);
    // The end of the opening: holds the drives and switches the camera mirror in.
    void HoldStageAndMirror();
    // The carrier of that name from the method database (the combo's choice); when the stage is
    // available the stage goes to the chamber nearest to it.
    void LoadCarrier(const std::string& name);

    // Mouse over the map, relative to the map's frame; button 1 is the left one.
    void MouseMove(int x, int y);
    void MouseDown(int button, int x, int y);
    bool SelectChamber(int index);
    // Sends the stage to (x, y) mm; message 1050 when that fails.
    bool MoveStage(double x, double y);

    void ToggleOrientation();
    // A slider was set by a person (event 1) to `value` mm.
    void SliderSet(StageAxis axis, double value);
    // A property event of a hardware object, its name compared ignoring case.
    void OnPropertyEvent(std::string_view objectName, std::int32_t property);

    // Sends the focus to `z` mm; message 1051 when that fails.
    bool MoveFocus(double z);
    void FocusUp() { MoveFocus(m_z + kFocusStepMm); }
    void FocusDown() { MoveFocus(m_z - kFocusStepMm); }
    void ReuseStoredZ();
    void StoreZ() { m_storedZ = m_z; }
    void FocusToWork();
    void FocusToLoad();

    // OK: the carrier becomes the current measurement parameters' (when it was found). The
    // focus height to write to the profile is StoredZ() — none when it is below 0.
    void Ok();
    // Leaves orientation mode, holding the drives again; nothing outside it.
    void EndOrientation();
    // The window's end: EndOrientation, then the camera mirror switched back.
    void Close();

    CarrierPositionView View() const;
    CCarrierMap& Map() { return m_map; }
    const CCarrierMap& Map() const { return m_map; }
    bool IsStageAvailable() const { return m_stageAvailable; }
    bool IsFocusAvailable() const { return m_focusAvailable; }
    bool IsStageLocked() const { return m_stageLocked; }
    bool IsCarrierLoaded() const { return m_carrierLoaded; }
    bool IsOrientationMode() const { return m_orientation; }
    bool IsUpdating() const { return m_updating; }
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    double CurrentZ() const { return m_z; }
    double StoredZ() const { return m_storedZ; }
    const std::string& CarrierName() const { return m_carrierName; }

private:
    bool ReadStage(double& x, double& y) const;
    bool ReadFocus(double& z) const;
    bool Unlock(bool unlock);

    CFcsDataServer& m_server;
    ShowMessage m_showMessage;
    CCarrierMap m_map;
    std::string m_carrierName;
    std::string m_currentChamber;
    std::string m_chamberUnderMouse;
    bool m_orientation = false;
    bool m_carrierLoaded = false;
    bool m_stageAvailable = false;
    bool m_focusAvailable = false;
    bool m_stageLocked = false;
    bool m_updating = false;
    double m_x = 0, m_y = 0, m_z = 0; // mm
    double m_sliderX = 0, m_sliderY = 0;
    double m_storedZ = kNoStoredZ;
};

// The text of the "Reuse " button: its label up to and including the first blank and, with a
// stored height, the height in micrometres ("%.1f").
std::string ReuseLabel(std::string_view label, double storedZ);

} // namespace fluctor
