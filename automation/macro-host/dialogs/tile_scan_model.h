// CTileScanModel: the tile scan page of the stage and focus dialog without its window. It scans a
// grid of up to 15 x 15 tiles around the stage's position and assembles them in one large image
// of the data server, and while no tile scan runs it turns clicks into the large image into stage
// moves or stage marks, drawn into the image's overlay.
//
// States (Running, ScanPending; the member that makes each transition):
//   idle --Start--> running/moving --TryScanTile (stage within 10 µm)--> running/scanning
//   running/scanning --NextTile (scan end: copy, next target)--> running/moving
//   running --NextTile past the last tile / Stop / a failure--> idle
// Invariants:
//   1. Running: the joystick is off and the configuration is the tile's; idle: the configuration,
//      its name and zooms and the joystick are as the user had them (every way out of a run or of
//      a failed start restores them).
//   2. ScanPending is 1 exactly from the start of a tile's scan until its data are copied: a
//      stage event and a scan-end event cannot start one tile twice (TryScanTile is the one place
//      that tests and starts).
//   3. Every size is computed from tile numbers clamped to 1 .. 15.
// User-interface thread only.
#pragma once

#include <automation/macro-host/dialogs/stage_display_frame.h>
#include <automation/macro-host/dialogs/tile_scan_geometry.h>
#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/client-wrappers/mavik_faces.h>
#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/data-server-objects/document_faces.h>
#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <platform/automation/variant.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {
class Clock;
}

namespace kyr7vba {

class CEventInferface;
class IServerUi;

inline constexpr const char* kTileScanTitle = "Tile Scan";
inline constexpr const char* kTileScanFailedText = "Scan faild!";
// The large image's mouse events.
inline constexpr std::int32_t kImageMouseMoveEvent = 201;
inline constexpr std::int32_t kImageLeftButtonDownEvent = 203;
inline constexpr std::int32_t kImageLeftButtonUpEvent = 204;

// What the page reaches: the data server (IOstra), its current recording configuration
// (IOleRecording), the hardware program's tree, the event object, the message boxes.
struct TileScanLinks {
    platform::ComPtr<platform::IDispatch> dataServer;
    platform::ComPtr<platform::IDispatch> configuration;
    const CDispatchDriver<HardwareFace>* hardware = nullptr;
    CEventInferface* events = nullptr;
    IServerUi* ui = nullptr;
    std::int32_t ownerWindow = 0;
    bool tallStand = false;
    bool sidePort = false;
    // Null: the system clock (the wait for a halted scan).
    platform::Clock* clock = nullptr;
    // The program's debug log.
    std::function<void(std::string_view)> trace;
};

class CTileScanModel {
public:
    explicit CTileScanModel(TileScanLinks links);
    ~CTileScanModel();
    CTileScanModel(const CTileScanModel&) = delete;
    CTileScanModel& operator=(const CTileScanModel&) = delete;

    // The display frame (traced), the sizes of the current numbers, the stage position.
    void Init();

    // Tile numbers as the page's edits hold them; clamped.
    void SetTileNumbers(int tilesX, int tilesY);
    int TilesX() const { return m_tilesX; }
    int TilesY() const { return m_tilesY; }
    double TileWidthUm() const { return m_tileWidthUm; }
    double TileHeightUm() const { return m_tileHeightUm; }
    const TilePixels& Pixels() const { return m_pixels; }
    // "X = %.2f µm", "Y = %.2f µm" of the total; "X = %d Pixel", "Y = %d Pixel" of the total and
    // of one tile.
    std::string TotalWidthUmText() const;
    std::string TotalHeightUmText() const;
    std::string TotalWidthPxText() const;
    std::string TotalHeightPxText() const;
    std::string TileWidthPxText() const;
    std::string TileHeightPxText() const;

    void UpdateTileSize(int tilesX, int tilesY);
    void UpdatePixelSize();

    void StartTileScan();
    void StopTileScan();
    bool Running() const { return m_running; }
    bool ScanPending() const { return m_scanPending; }
    // The tile-number edits take input only while no tile scan runs.
    bool TileNumbersEnabled() const { return !m_running; }
    int Row() const { return m_row; }
    int Column() const { return m_column; }
    StagePoint Centre() const { return m_centre; }
    const StageDisplayFrame& Frame() const { return m_frame; }
    const CDispatchDriver<RecordingDocumentFace>& LargeDocument() const { return m_large; }

    // The two option buttons: switching one on switches the other off; both can be off.
    void SetMark(bool on);
    void SetMoveTo(bool on);
    bool Mark() const { return m_mark; }
    bool MoveTo() const { return m_moveTo; }
    bool MovePending() const { return m_movePending; }

    // The page is shown or hidden: the large image's mouse events follow.
    void OnShown(bool shown);
    void RefreshOverlay();

    void OnSystemEvent(std::int32_t eventNr);
    void OnPropertyEvent(std::int32_t eventNr, std::string_view objectName, std::int32_t propertyNr,
                         const platform::Variant& value);

private:
    struct Zooms {
        double x = 1;
        double y = 1;
        double z = 1;
        std::string name;
    };
    Zooms SaveZooms() const;
    void SetUnitZooms(const char* firstName) const;
    void RestoreZooms(const Zooms& zooms) const;

    void NextTile();
    void CopyTileAndMoveOn();
    void TryScanTile();
    bool TileScanStarted();
    StagePoint CurrentTarget() const;
    StagePoint StageDisplay() const;
    void MoveStageToDisplay(StagePoint display) const;
    // The configuration as the backup keeps it, with the user's name.
    void RestoreConfiguration();
    // A start that failed: the configuration and the joystick back as they were.
    void UndoStart(bool showBox);
    void ReleaseDocument(CDispatchDriver<RecordingDocumentFace>& document) const;
    bool IsValid(const CDispatchDriver<RecordingDocumentFace>& document) const;
    void EnableMouseEvents(bool enable) const;
    bool ReadLargeFrame(LargeImageFrame& frame) const;
    void ClearOverlay() const;
    void DrawLines(const std::vector<OverlayLine>& lines, std::int32_t color) const;
    void DrawFieldMarker(PixelPoint at) const;
    void DrawCrossHair(PixelPoint at, const LargeImageFrame& frame) const;
    void DrawStageMarks(const LargeImageFrame& frame) const;
    void OnMouse(std::int32_t eventNr);
    bool HaveUsableTile() const;

    TileScanLinks m_links;
    CDispatchDriver<OstraFace> m_ostra;
    CDispatchDriver<OleRecordingFace> m_config;
    CMavikStage m_stage;
    CMavikFocus m_focus;
    CMavikScancontrol m_scan;
    StageDisplayFrame m_frame;

    int m_tilesX = 1;
    int m_tilesY = 1;
    double m_tileWidthUm = 0;
    double m_tileHeightUm = 0;
    double m_totalWidthUm = 0;
    double m_totalHeightUm = 0;
    TilePixels m_pixels;
    StagePoint m_centre;
    StagePoint m_start;
    int m_row = 0;
    int m_column = 0;
    bool m_running = false;
    bool m_scanPending = false;
    bool m_movePending = false;
    StagePoint m_moveOffset;
    std::int16_t m_savedJoystick = 0;
    std::string m_userName;
    StagePoint m_stageAt; // hardware
    bool m_mark = false;
    bool m_moveTo = false;

    CDispatchDriver<OleRecordingFace> m_backup;
    CDispatchDriver<RecordingDocumentFace> m_large;
    CDispatchDriver<RecordingDocumentFace> m_tile;
    CDispatchDriver<VectorOverlayFace> m_overlay;
};

} // namespace kyr7vba
