// CDevelopMeas: the analysis procedure page of the Method Optimization window apart from its
// window (template 177): the timing of a measurement (bleach time, measure time, repeat count,
// optional kinetics with its duration, number and shape) and where a test measurement runs: a
// chamber of the sample carrier chosen on its map, or a position picked in a scanning image.
//
// The edits are kept as typed; Apply reads them, so a text that is no number in range never
// reaches the data server.
// User-interface thread only.
#pragma once

#include <correlation-module/carrier_map.h>
#include <correlation-module/develop_page.h>
#include <correlation-module/fcs_position_table.h>

#include <cstdint>
#include <string>

namespace fluctor {

enum DevelopMeasControl : int {
    kMeasBleachEdit = 1073,
    kMeasTimeEdit = 1035,
    kMeasRepeatEdit = 1037,
    kMeasKineticsBox = 1040,
    kMeasDurationEdit = 1075,
    kMeasNumberEdit = 1036,
    kMeasShapeCombo = 1089,
    kMeasCarrierText = 1098,
    kMeasKyrBox = 1156,
    kMeasMapRect = 1090,
    kMeasMapFrame = 1084,
    kMeasChamberText = 1093,
    kMeasMouseChamberText = 1091,
    kMeasPositionTable = 1163,
    kMeasPickButton = 1092,
    kMeasAddPosition = 1094,
    kMeasDeletePosition = 1097,
    kMeasDeleteList = 1095,
    kMeasMarkPositions = 1100,
};

// The edits' texts and the boxes, as the user left them.
struct DevelopMeasValues {
    std::string bleachTime = "0";
    std::string measureTime = "1";
    std::string repeatCount = "1";
    bool kinetics = false;
    std::string duration = "10"; // minutes
    std::string number = "10";
    std::int32_t shape = 0; // "const", "lin", "log"
};

class CDevelopMeas final : public CDevelopPage {
public:
    CDevelopMeas(CFcsDataServer& server, IDevelopHost& host);

    DevelopMeasValues values;

    void Init();
    bool Apply(int mode) override;
    void OnPageEvent(std::int32_t code, const platform::Variant* value) override;
    // The chamber on the map with a loaded carrier, else the selected position in Kyr positions
    // mode, else -1.
    std::int32_t GetMeasurePosition() const;
    void SetSelectImagePositions(bool on);

    // ---- the handlers ----
    void ToggleKyrPositions();
    void TogglePicking();
    void AddPosition();
    void DeletePositions(bool all);
    void MarkPositions();
    void SelectChamber(int index);
    // Mouse positions relative to the map's frame; button 1 is the left one.
    void MouseMove(int x, int y);
    void MouseDown(int button, int x, int y);
    void Refresh();
    // The Kyr positions mode of the measurement parameters' carrier, then Refresh.
    void TakeKyrPositionsFromCarrier();
    void LoadMeasureValues();

    // ---- what the window shows ----
    bool IsShown(int controlId) const;
    bool IsEnabled(int controlId) const;
    const std::string& CarrierText() const { return m_carrierText; }
    const std::string& ChamberText() const { return m_chamberText; }
    const std::string& ChamberUnderMouse() const { return m_mouseChamber; }
    bool CarrierLoaded() const { return m_carrierLoaded; }
    bool KyrPositions() const { return m_kyrPositions; }
    bool Picking() const { return m_picking; }
    CCarrierMap& Map() { return m_map; }
    CPositionTable& Positions() { return m_positions; }

private:
    void RefreshPicking();

    CCarrierMap m_map;
    CPositionTable m_positions;
    std::string m_carrierName;
    std::string m_carrierText;
    std::string m_chamberText;
    std::string m_mouseChamber;
    bool m_carrierLoaded = false;
    bool m_kyrAvailable = false;
    bool m_stageInitialised = false;
    bool m_picking = false;
    bool m_kyrPositions = false;
    double m_stageX = 0, m_stageY = 0; // mm
};

} // namespace fluctor
