// CTileScanPage: the lowest page of the "Stage and Focus Control" dialog ("Tile Scan"): the tile
// numbers with their spin buttons (1 to 15), the sizes of one tile and of the large image, and
// the option buttons "&Mark" and "&Move To" that decide what a click into the large image does.
// The outer dialog's "Start" and "Stop" run the tile scan (see tile_scan_model.h); the page
// follows the stage, the objectives, the scan ends and the large image's mouse by the queued
// events.
#pragma once

#include <automation/macro-host/dialogs/tile_scan_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_dialog_page.h>
#include <automation/object-model/events/system_event_listener.h>

#include <functional>
#include <optional>

namespace kyr7vba {

class IDialogServices;

inline constexpr int kTileFrameId = 1301;
inline constexpr int kTilesXId = 1288;
inline constexpr int kTilesXSpinId = 1289;
inline constexpr int kTilesYId = 1290;
inline constexpr int kTilesYSpinId = 1291;
inline constexpr int kTileWidthPxId = 1292;
inline constexpr int kTileHeightPxId = 1293;
inline constexpr int kTotalWidthUmId = 1294;
inline constexpr int kTotalHeightUmId = 1295;
inline constexpr int kTotalWidthPxId = 1296;
inline constexpr int kTotalHeightPxId = 1297;
inline constexpr int kTileMarkId = 1298;
inline constexpr int kTileMoveToId = 1258;

class CTileScanPage : public CKyrDialogPage, public CSystemEventListener {
public:
    CTileScanPage(const IDialogServices& services, QWidget* dialog);
    ~CTileScanPage() override;

    // Runs OnInitDialog; false without the application object.
    bool Create();
    CTileScanModel* Model() { return m_model ? &*m_model : nullptr; }

    // "Start" and "Stop" of the outer dialog.
    void StartTileScan();
    void StopTileScan();
    // The outer dialog was shown or hidden.
    void DialogShown(bool shown);

    void OnSystemEvent(std::int32_t& eventNr, platform::Variant& value) override;
    void OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                         std::int32_t& propertyNr, platform::Variant& value) override;

private:
    bool OnInitDialog();
    void TileNumbersEdited();
    // The texts, the option buttons and the tile-number controls as the model has them.
    void ShowModel();
    void Handle(const std::function<void()>& handler);

    const IDialogServices& m_services;
    std::optional<CTileScanModel> m_model;
    CDialogEnrolment m_enrolment{*this, this, ""};
    bool m_showing = false;
};

} // namespace kyr7vba
