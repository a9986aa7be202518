// CMethodMeasurement: the Method Measurement dialog's work apart from its window. It collects the
// task name and comment, the places to measure (the marked chambers of the method database's
// current carrier, or positions picked in a scanning image and listed in the position table),
// the work direction and the automatic save; Start checks the instrument in a fixed order
// (lasers, task, directory, carrier, its orientation, beam path, its adjustment, collimators),
// writes everything into the data server's current measurement parameters and starts the
// measurement there.
//
// The window (IMethodMeasureWindow) shows messages and questions, moves the members into its
// controls and opens the document's other dialogs; the model never touches a widget.
//
// States:
//   closed --Initialise--> open --Destroyed (position picking switched off)--> closed
//   In carrier mode the map shows the carrier's chambers; in image-position mode the table.
// Invariants:
//   1. Carrier mode implies not image-position mode and a carrier the method database found.
//   2. While the dialog opened during a running measurement (measurementWasRunning), the current
//      parameters stay those of that measurement until Start, 509 or 511 loads the method.
// User-interface thread only.
#pragma once

#include <correlation-module/carrier_map.h>
#include <correlation-module/fcs_position_table.h>
#include <correlation-module/measurement_rules.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fluctor {

class CFcsDataServer;

inline constexpr int kMethodMeasureTemplate = 156;

// The controls of template 156 the rules name.
enum MethodMeasureControl : int {
    kMeasureTaskEdit = 1108,
    kMeasureCommentEdit = 1067,
    kMeasureSampleFrame = 1084,
    kMeasureCarrierText = 1098,
    kMeasureKyrCheck = 1156,
    kMeasureDistributionLabel = 1168,
    kMeasureSelectRadio = 1112,
    kMeasureClearRadio = 1113,
    kMeasureSelectAll = 1124,
    kMeasureClearAll = 1125,
    kMeasureMapRect = 1090,
    kMeasureChamberName = 1091,
    kMeasureWorkDirectionLabel = 1123,
    kMeasureRowRadio = 1110,
    kMeasureColumnRadio = 1111,
    kMeasureMeander = 1036,
    kMeasurePositionsLabel = 1096,
    kMeasurePositionTable = 1163,
    kMeasurePickButton = 1092,
    kMeasureAddPosition = 1094,
    kMeasureDeletePosition = 1097,
    kMeasureDeleteList = 1095,
    kMeasureMarkPositions = 1100,
    kMeasureAutoSaveFrame = 1093,
    kMeasureAutoSaveCheck = 1038,
    kMeasureDirectoryCombo = 1167,
    kMeasureChooseDirectory = 1126,
    kMeasureFileName = 1151,
    kMeasureStart = 1109,
    kMeasureStop = 1088,
    kMeasureLaser = 1069,
};

// The events the dialog hears: the module's own and those of the data server.
inline constexpr std::int32_t kFcsMouseCursorModeChangedEvent = 401;
inline constexpr std::int32_t kImageWindowDisplaySwitchedEvent = 205;
inline constexpr std::int32_t kImageWindowTopLevelWindowChangedEvent = 206;

class IMethodMeasureWindow {
public:
    virtual ~IMethodMeasureWindow() = default;
    virtual void ShowMessage(std::string_view text) = 0;
    // True for OK.
    virtual bool AskOkCancel(std::string_view question) = 0;
    // True for Yes.
    virtual bool AskYesNo(std::string_view question) = 0;
    // Focuses the control and shows the message.
    virtual void ShowInputError(int controlId, std::string_view message) = 0;
    // The members (values, texts, which controls show and are enabled) into the controls.
    virtual void UpdateControls() = 0;
    virtual void SetCaptionSuffix(const std::string& name) = 0;
    virtual void StoreAutoSaveChoice(bool autoSave) = 0;
    // The document's Carrier Position and Pinhole Adjustment dialogs.
    virtual void OpenAdjust() = 0;
    virtual void OpenPinhole() = 0;
    // The map's drawing rectangle repainted; the cursor kept inside it while a band is drawn.
    virtual void InvalidateMap() = 0;
    virtual void ConfineCursor(bool confine) = 0;
};

// What the user sets in the controls (the dialog's exchange).
struct MethodMeasureValues {
    std::string task;
    std::string comment;
    std::string directory;
    std::int32_t workDirection = 0;    // 0 row, 1 column
    std::int32_t distributionMode = 0; // 0 select, 1 clear
    bool meander = false;
    bool autoSave = false;
};

class CMethodMeasurement {
public:
    CMethodMeasurement(CFcsDataServer& server, IMethodMeasureWindow& window,
                       CAutoSaveDirectories directories = CAutoSaveDirectories());

    MethodMeasureValues values;

    // ---- opening and closing ----
    // `autoSave`: the stored "Autosave" choice. Loads the method unless a measurement runs.
    void Initialise(bool autoSave);
    // Position picking off; the model is closed.
    void Destroyed();
    bool IsInitialised() const { return m_initialised; }
    bool MeasurementWasRunning() const { return m_measurementWasRunning; }

    // ---- what the window shows ----
    bool IsShown(int controlId) const;
    bool IsEnabled(int controlId) const;
    const std::string& CarrierText() const { return m_carrierText; }
    const std::string& MethodName() const { return m_methodName; }
    const std::string& FileName() const { return m_fileName; }
    const std::string& ChamberUnderMouse() const { return m_chamberName; }
    const std::vector<std::string>& DirectoryEntries() const { return m_directories; }
    bool ImagePositions() const { return m_imagePositions; }
    bool CarrierMode() const { return m_carrierMode; }
    bool ImageModeAvailable() const { return m_imageModeAvailable; }
    bool Picking() const { return m_picking; }
    CCarrierMap& Map() { return m_map; }
    CPositionTable& Positions() { return m_positions; }

    // ---- the handlers ----
    bool Start();
    // Steps of Start before the measurement's own start; false with the refusal shown.
    bool Prepare();
    void Stop();
    void ToggleImagePositions();
    void SetPicking(bool on);
    void RefreshPicking();
    void AddPosition();
    // `all`: "Del List", else "Del Pos".
    void DeletePositions(bool all);
    void MarkPositions();
    void MarkAll(bool on);
    void SetAutoSave(bool on);
    void SetTask(std::string_view text);
    void SetDirectory(std::string_view text);
    // Mouse positions relative to the sample frame (1084); button 1 is the left one.
    void MouseMove(int x, int y);
    void MouseDown(int button, int x, int y);
    void MouseUp(int button, int x, int y);
    void OnModuleEvent(std::int32_t event, std::string_view text);

    // ---- the parts of the rules (also used by the handlers) ----
    void RefreshCarrierSection();
    void RestoreMarks();
    bool StoreSampleDistribution();
    // Sets the device's relative laser powers; false with message 1072 or 1073.
    bool CheckLasers();
    bool CheckTaskName();
    bool CheckDirectory();
    void FillDirectoryList();
    void CopyLightSettings();

private:
    // A check that failed offers its dialog: OK opens it, Cancel is told that nothing started.
    void OfferDialog(int question, void (IMethodMeasureWindow::*open)());
    void RecomputeFileName();
    void RefreshPositionButtons();
    void LoadMethod();

    CFcsDataServer& m_server;
    IMethodMeasureWindow& m_window;
    CAutoSaveDirectories m_store;
    CCarrierMap m_map;
    CPositionTable m_positions;
    std::vector<std::string> m_directories;
    std::string m_methodName;
    std::string m_carrierName;
    std::string m_carrierText;
    std::string m_fileName;
    std::string m_chamberName;
    bool m_imagePositions = false;
    bool m_imageModeAvailable = false;
    bool m_carrierMode = false;
    bool m_picking = false;
    bool m_measurementWasRunning = false;
    bool m_initialised = false;
    bool m_mouseInMap = false;
    bool m_dragging = false;
};

} // namespace fluctor
