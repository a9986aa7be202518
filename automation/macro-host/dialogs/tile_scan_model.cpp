// The tile scan: its sizes, its run from tile to tile, and the large image's mouse functions.
#include <automation/macro-host/dialogs/tile_scan_model.h>

#include <automation/macro-host/dialogs/one_off_scan_setup.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/events/event_inferface.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/hardware-objects/mavik_stages.h>

#include <data-server/interface/acquisition_interfaces.h>
#include <data-server/interface/iostra_interface.h>
#include <data-server/interface/ole_vector_overlay_interface.h>
#include <data-server/interface/recording_document_interface.h>
#include <hardware-control/interface/focus_interface.h>
#include <hardware-control/interface/scan_controller_interface.h>
#include <hardware-control/interface/stage_interface.h>

#include <platform/base/cformat.h>
#include <platform/base/clock.h>

#include <algorithm>
#include <cmath>

namespace kyr7vba {

namespace {

using R = ostra::IOleRecording;
using D = ostra::IRecordingDocument;
using O = ostra::IOleVectorOverlay;
using S = mavik::IStage;

constexpr std::int16_t kTileScanJoystick = 0;
// Applies to each axis on its own and is exclusive: 9.9 µm off in both x and y counts as arrived,
// 10.0 in one does not. Used for the tiles as well as for a move by click.
constexpr double kTargetReach = 10.0; // µm
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kYellow = 0x00FFFF;
constexpr const char* kPlaneMode = "Plane";
constexpr const char* kTileName = "TileScan";
constexpr const char* kSingleTileName = "SingleTileScan";
constexpr const char* kBigScanName = "BigScan";
constexpr std::int32_t kWholeSource = -1;

bool IsPositiveNumber(double value) {
    return std::isfinite(value) && value > 0;
}

bool Within(StagePoint a, StagePoint b, double reach) {
    return std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach;
}

const char* FrameTrace(bool tall, bool sidePort) {
    if (!tall)
        return "GetStageCoordDirection default \n\r";
    return sidePort ? "GetStageCoordDirection tall + sideport \n\r"
                    : "GetStageCoordDirection tall \n\r";
}

} // namespace

// The drivers are bound from m_links, not from the parameter, which has already been moved from;
// this relies on m_links being initialised first.
CTileScanModel::CTileScanModel(TileScanLinks links)
    : m_links(std::move(links)), m_ostra(m_links.dataServer), m_config(m_links.configuration) {
    (void)m_stage.Attach(m_links.hardware);
    (void)m_focus.Attach(m_links.hardware);
    (void)m_scan.Attach(m_links.hardware);
}

CTileScanModel::~CTileScanModel() = default;

// Has to run before a tile scan: it chooses the frame, measures the tile and reads the stage
// position once. After that the position changes through the stage events, so StageDisplay gives
// the last reported place and does not ask the stage.
void CTileScanModel::Init() {
    m_frame = StageFrameForStand(m_links.tallStand, m_links.sidePort);
    if (m_links.trace)
        m_links.trace(FrameTrace(m_links.tallStand, m_links.sidePort));
    UpdateTileSize(m_tilesX, m_tilesY);
    ReadStagePosition(m_stage, m_stageAt.x, m_stageAt.y);
}

void CTileScanModel::SetTileNumbers(int tilesX, int tilesY) {
    UpdateTileSize(tilesX, tilesY);
}

std::string CTileScanModel::TotalWidthUmText() const {
    return platform::formatC("X = %.2f µm", m_totalWidthUm);
}
std::string CTileScanModel::TotalHeightUmText() const {
    return platform::formatC("Y = %.2f µm", m_totalHeightUm);
}
std::string CTileScanModel::TotalWidthPxText() const {
    return platform::formatC("X = %d Pixel", m_pixels.totalWidth);
}
std::string CTileScanModel::TotalHeightPxText() const {
    return platform::formatC("Y = %d Pixel", m_pixels.totalHeight);
}
std::string CTileScanModel::TileWidthPxText() const {
    return platform::formatC("X = %d Pixel", m_pixels.tileWidth);
}
std::string CTileScanModel::TileHeightPxText() const {
    return platform::formatC("Y = %d Pixel", m_pixels.tileHeight);
}

// ---- sizes ----

CTileScanModel::Zooms CTileScanModel::SaveZooms() const {
    if (!m_config.IsBound())
        return {};
    return {m_config.Call<R::ZoomX>(), m_config.Call<R::ZoomY>(), m_config.Call<R::ZoomZ>(),
            m_config.Call<R::Name>()};
}

// Leaves the name at "SingleTileScan" and all three zooms at 1 whatever was there before, so a
// caller has to take SaveZooms first and hand the result to RestoreZooms on every way out.
void CTileScanModel::SetUnitZooms(const char* firstName) const {
    m_config.Put<R::Name>(std::string(firstName));
    m_config.Put<R::ZoomX>(1.0);
    m_config.Put<R::ZoomY>(1.0);
    m_config.Put<R::ZoomZ>(1.0);
    m_config.Put<R::Name>(std::string(kSingleTileName));
}

// The user's name comes back with the zooms: the names above only mark the sizing.
void CTileScanModel::RestoreZooms(const Zooms& zooms) const {
    m_config.Put<R::ZoomX>(zooms.x);
    m_config.Put<R::ZoomY>(zooms.y);
    m_config.Put<R::ZoomZ>(zooms.z);
    m_config.Put<R::Name>(zooms.name);
}

// Measures one tile at zoom 1 and derives the totals: 3 x 2 tiles of 200 x 100 µm give 600 x 200
// µm. Without a configuration only the clamped tile numbers are stored. The zooms and the name are
// put back on success and on an exception alike.
void CTileScanModel::UpdateTileSize(int tilesX, int tilesY) {
    tilesX = ClampTiles(tilesX);
    tilesY = ClampTiles(tilesY);
    if (!m_config.IsBound()) {
        m_tilesX = tilesX;
        m_tilesY = tilesY;
        return;
    }
    const Zooms zooms = SaveZooms();
    try {
        SetUnitZooms(kTileName);
        m_tileWidthUm = m_config.Call<R::GetPlaneWidth>();
        m_tileHeightUm = m_config.Call<R::GetPlaneHeight>();
        const bool numbersChanged = tilesX != m_tilesX || tilesY != m_tilesY;
        m_tilesX = tilesX;
        m_tilesY = tilesY;
        const double totalWidth = m_tilesX * m_tileWidthUm;
        const double totalHeight = m_tilesY * m_tileHeightUm;
        const bool totalsChanged = totalWidth != m_totalWidthUm || totalHeight != m_totalHeightUm;
        m_totalWidthUm = totalWidth;
        m_totalHeightUm = totalHeight;
        // The last condition covers a first call in which neither the numbers nor the totals
        // differ from the initial ones. UpdatePixelSize runs inside the zoom setting here: it
        // saves and restores the unit zooms, and the restore at the end of this method brings back
        // the user's.
        if (numbersChanged || totalsChanged || m_pixels.totalWidth == 0)
            UpdatePixelSize();
    } catch (...) {
        RestoreZooms(zooms);
        throw;
    }
    RestoreZooms(zooms);
}

// Also called on its own, when the sample or line count changes, so it saves and restores the
// zooms and the name itself. Outside the plane mode TilePixelsFor takes the samples for both
// sides.
void CTileScanModel::UpdatePixelSize() {
    if (!m_config.IsBound())
        return;
    const Zooms zooms = SaveZooms();
    try {
        SetUnitZooms(kBigScanName);
        m_pixels =
            TilePixelsFor(m_config.Call<R::SamplesPerLine>(), m_config.Call<R::LinesPerPlane>(),
                          m_config.Call<R::ScanMode>() == kPlaneMode, m_tilesX, m_tilesY);
    } catch (...) {
        RestoreZooms(zooms);
        throw;
    }
    RestoreZooms(zooms);
}

// ---- the run ----

StagePoint CTileScanModel::StageDisplay() const {
    return HardwareToDisplay(m_frame, m_stageAt);
}

void CTileScanModel::MoveStageToDisplay(StagePoint display) const {
    const StagePoint hardware = DisplayToHardware(m_frame, display);
    MoveStageTo(m_stage, hardware.x, hardware.y);
}

StagePoint CTileScanModel::CurrentTarget() const {
    // The same positions as TileTargets gives, worked out one at a time: with a start of (800,
    // -2050) and tiles of 200 x 100 µm, column 2 of row 1 is (1200, -1950).
    return {m_start.x + m_column * m_tileWidthUm, m_start.y + m_row * m_tileHeightUm};
}

bool CTileScanModel::IsValid(const CDispatchDriver<RecordingDocumentFace>& document) const {
    return document.IsBound() && document.Call<D::IsValid>() != 0;
}

// The windows are closed only while the document is still valid, but the reference is given up in
// either case, so that IsBound afterwards tells whether a new document has come.
void CTileScanModel::ReleaseDocument(CDispatchDriver<RecordingDocumentFace>& document) const {
    if (IsValid(document))
        (void)document.Call<D::CloseAllWindows>();
    document.ReleaseDispatch();
}

bool CTileScanModel::HaveUsableTile() const {
    return IsPositiveNumber(m_tileWidthUm) && IsPositiveNumber(m_tileHeightUm) &&
           m_pixels.tileWidth > 0 && m_pixels.tileHeight > 0;
}

void CTileScanModel::RestoreConfiguration() {
    if (m_backup.IsBound())
        (void)m_config.Call<R::Copy>(m_backup.GetDispatch());
    // The copy leaves the name as it is; the user's comes back with it.
    m_config.Put<R::Name>(m_userName);
}

// For failures before the first move: the stage still stands where it was, so unlike StopTileScan
// this sends no move. The joystick state and the user's name must have been saved before it is
// called.
void CTileScanModel::UndoStart(bool showBox) {
    m_running = false;
    m_scanPending = false;
    RestoreConfiguration();
    m_stage.PutItemAt<S::bSwitchOnManual>(kTileScanJoystick, m_savedJoystick);
    if (showBox && m_links.ui != nullptr)
        ShowInformation(*m_links.ui, kTileScanFailedText, m_links.ownerWindow);
}

void CTileScanModel::StartTileScan() {
    if (IsScanningOrBleaching(m_scan) || m_running || !m_config.IsBound() || !m_ostra.IsBound())
        return;
    m_scanPending = false;
    if (!HaveUsableTile()) {
        if (m_links.ui != nullptr)
            ShowInformation(*m_links.ui, kTileScanFailedText, m_links.ownerWindow);
        return;
    }
    m_savedJoystick = m_stage.Item<S::bSwitchOnManual>(kTileScanJoystick);
    m_userName = m_config.Call<R::Name>();
    m_backup.AttachDispatch(m_ostra.Call<ostra::IOstra::CreateBackupRecording>());
    if (!m_backup.IsBound()) {
        UndoStart(true);
        return;
    }
    try {
        (void)m_backup.Call<R::Copy>(m_config.GetDispatch());
        // The recording carries the size of the large image while the window is made, and only
        // afterwards the size of one tile for the scans. With 3 x 2 tiles of 512 x 512 that is
        // 1536 x 1024 first, then 512 x 512.
        m_config.Put<R::SamplesPerLine>(m_pixels.totalWidth);
        m_config.Put<R::LinesPerPlane>(m_pixels.totalHeight);
        m_config.Put<R::Name>(std::string(kTileName));
        SetUpOneOffScan(m_config, 0.0, kPlaneMode);

        ReleaseDocument(m_large);
        ReleaseDocument(m_tile);
        m_overlay.ReleaseDispatch();
        m_large.AttachDispatch(m_ostra.Call<ostra::IOstra::NewScanWindow>());
        if (!m_large.IsBound()) {
            UndoStart(true);
            return;
        }
        m_overlay.AttachDispatch(m_large.Call<D::VectorOverlay>());

        m_config.Put<R::SamplesPerLine>(m_pixels.tileWidth);
        m_config.Put<R::LinesPerPlane>(m_pixels.tileHeight);
        m_config.Put<R::Name>(std::string(kSingleTileName));
        // Measures again, as the one-off setup may have changed the plane. Working from the tile's
        // own pixels gives the same width: 272 * 15 = 4080 is within 4096, and 272 is already a
        // multiple of 4.
        UpdateTileSize(m_tilesX, m_tilesY);
        UpdatePixelSize();
        if (!HaveUsableTile()) {
            UndoStart(true);
            return;
        }

        // The voxel sizes are set in metres: 200 µm over 512 pixels is 0.390625e-6. ReadLargeFrame
        // reads them back later to turn pixels into stage positions.
        m_large.Call<D::NeverAgainScanToTheImage>();
        (void)m_large.Call<D::SetTitle>(std::string(kTileScanTitle));
        (void)m_large.Call<D::SetVoxelSizeX>(m_tileWidthUm * 1e-6 / m_pixels.tileWidth);
        (void)m_large.Call<D::SetVoxelSizeY>(m_tileHeightUm * 1e-6 / m_pixels.tileHeight);
        m_large.Call<D::EnableCrop>(std::int16_t{0});
        m_large.Call<D::EnableReuse>(std::int16_t{0});
        (void)m_large.Call<D::RedrawImage>();
    } catch (const platform::DispatchException&) {
        UndoStart(true);
        return;
    }

    // The centre is fixed only after the setup has succeeded. It outlives the run: the stage
    // returns to it, and the mouse functions take it as the middle of the large image.
    m_centre = StageDisplay();
    m_start = GridStart(m_centre, m_tilesX, m_tilesY, m_tileWidthUm, m_tileHeightUm);
    m_row = 0;
    m_column = 0;
    m_stage.PutItemAt<S::bSwitchOnManual>(kTileScanJoystick, std::int16_t{0});
    // Set before NextTile, which does nothing without it. No tile document exists yet, so that
    // first call copies nothing and only sends the stage to tile (0, 0) and tries its scan.
    m_running = true;
    EnableMouseEvents(false);
    ClearOverlay();
    NextTile();
}

void CTileScanModel::NextTile() {
    if (!m_running)
        return;
    try {
        CopyTileAndMoveOn();
    } catch (const platform::DispatchException&) {
        // A tile that cannot be copied ends the run as one that cannot be scanned.
        if (m_links.ui != nullptr)
            ShowInformation(*m_links.ui, kTileScanFailedText, m_links.ownerWindow);
        StopTileScan();
    }
}

void CTileScanModel::CopyTileAndMoveOn() {
    // Without a valid tile document the column stays as it is and the same target is approached
    // again; that is also how the first tile is reached.
    if (IsValid(m_tile)) {
        const CDispatchDriver<OleRecordingFace> recording(m_tile.Call<D::Recording>());
        if (!recording.IsBound()) {
            StopTileScan();
            return;
        }
        // The corner in the large image is the tile size times column and row: column 2, row 1 of
        // 512-pixel tiles goes to (1024, 512). The source channel equals the target channel.
        const std::int32_t channels = recording.Call<R::GetNumberOfChannels>();
        for (std::int32_t channel = 0; channel < channels; ++channel)
            (void)m_large.Call<D::CopySubregion>(
                channel, m_pixels.tileWidth * m_column, m_pixels.tileHeight * m_row,
                std::int32_t{0}, std::int32_t{0}, std::int32_t{1}, std::int32_t{1}, std::int32_t{1},
                std::int32_t{1}, m_tile.GetDispatch(), channel, std::int32_t{0}, std::int32_t{0},
                std::int32_t{0}, std::int32_t{0}, std::int32_t{1}, std::int32_t{1}, std::int32_t{1},
                std::int32_t{1}, kWholeSource, kWholeSource, kWholeSource, kWholeSource);
        // Released before the next attempt, since TryScanTile takes a bound tile document as proof
        // that a scan has started.
        ReleaseDocument(m_tile);
        if (++m_column >= m_tilesX) {
            m_column = 0;
            ++m_row;
        }
    }
    m_scanPending = false;
    if (m_row < m_tilesY) {
        MoveStageToDisplay(CurrentTarget());
        // Tried at once because a stage that already stands at the target, as with a single tile,
        // may send no event.
        TryScanTile();
        return;
    }
    StopTileScan();
}

// The one place where a tile's scan is tested and started. ScanPending is set before the scan
// is asked for, so that nothing the call lets run in between starts the tile again.
bool CTileScanModel::TileScanStarted() {
    if (m_scanPending || !Within(StageDisplay(), CurrentTarget(), kTargetReach))
        return false;
    m_scanPending = true;
    m_tile.AttachDispatch(m_ostra.Call<ostra::IOstra::StartInvisibleScan>());
    if (!m_tile.IsBound())
        m_scanPending = false;
    // The return value tells that a scan was asked for, not that it started; the caller finds a
    // failure by the unbound document.
    return true;
}

void CTileScanModel::TryScanTile() {
    // Leaves quietly when there is no run, when the stage is not there yet or when the scan has
    // started. What remains is a scan that was asked for and gave no document, which ends the run.
    if (!m_running || !TileScanStarted() || m_tile.IsBound())
        return;
    if (m_links.ui != nullptr)
        ShowInformation(*m_links.ui, kTileScanFailedText, m_links.ownerWindow);
    StopTileScan();
}

void CTileScanModel::StopTileScan() {
    // Without a tile scan, a scan in progress is halted instead, and the stage, the joystick and
    // the configuration are not touched.
    if (!m_running) {
        if (IsScanningOrBleaching(m_scan)) {
            platform::Clock& clock =
                m_links.clock != nullptr ? *m_links.clock : platform::systemClock();
            (void)WaitForScanEnd(m_scan, std::int16_t{1}, 8, clock);
        }
        return;
    }
    // Cleared first, because the overlay is drawn only when no run is on, and so that a scan end
    // or stage event arriving during the calls below starts no further tile.
    m_running = false;
    m_scanPending = false;
    ReleaseDocument(m_tile);
    MoveStageToDisplay(m_centre);
    m_stage.PutItemAt<S::bSwitchOnManual>(kTileScanJoystick, m_savedJoystick);
    EnableMouseEvents(true);
    RefreshOverlay();
    if (m_links.events != nullptr)
        m_links.events->ThrowEvent(enumEvent::eEventDataChanged, platform::Variant());
    RestoreConfiguration();
}

// ---- the option buttons and the large image ----

void CTileScanModel::SetMark(bool on) {
    m_mark = on;
    if (on)
        m_moveTo = false;
    RefreshOverlay();
}

void CTileScanModel::SetMoveTo(bool on) {
    m_moveTo = on;
    if (on)
        m_mark = false;
    RefreshOverlay();
}

void CTileScanModel::EnableMouseEvents(bool enable) const {
    if (!IsValid(m_large))
        return;
    const std::int16_t on = enable ? 1 : 0;
    for (const std::int32_t event :
         {kImageMouseMoveEvent, kImageLeftButtonDownEvent, kImageLeftButtonUpEvent})
        (void)m_large.Call<D::EnableImageWindowEvent>(event, on);
}

void CTileScanModel::OnShown(bool shown) {
    EnableMouseEvents(shown && !m_running);
    if (shown)
        RefreshOverlay();
}

bool CTileScanModel::ReadLargeFrame(LargeImageFrame& frame) const {
    // OnMouse, RefreshOverlay and DrawFieldMarker all pass through here, so they do nothing during
    // a run, once the window is no longer valid, or with voxel sizes that cannot be divided by.
    if (m_running || !IsValid(m_large) || !m_overlay.IsBound())
        return false;
    frame.centre = m_centre;
    frame.width = m_large.Call<D::GetDimensionX>();
    frame.height = m_large.Call<D::GetDimensionY>();
    frame.voxelX = m_large.Call<D::GetVoxelSizeX>();
    frame.voxelY = m_large.Call<D::GetVoxelSizeY>();
    return frame.IsUsable() && frame.width > 0 && frame.height > 0;
}

void CTileScanModel::ClearOverlay() const {
    if (!m_overlay.IsBound())
        return;
    m_overlay.Call<O::RemoveAllDrawingElements>();
    if (IsValid(m_large))
        (void)m_large.Call<D::RedrawImage>();
}

void CTileScanModel::DrawLines(const std::vector<OverlayLine>& lines, std::int32_t color) const {
    m_overlay.Call<O::SetLineWidth>(std::int32_t{1});
    m_overlay.Call<O::SetColor>(color);
    for (const OverlayLine& l : lines)
        (void)m_overlay.Call<O::AddSimpleDrawingElement>(std::int32_t{ostra::eDrawingModeLine},
                                                         l.x1, l.y1, l.x2, l.y2);
}

void CTileScanModel::DrawFieldMarker(PixelPoint at) const {
    LargeImageFrame frame;
    if (!ReadLargeFrame(frame))
        return;
    m_overlay.Call<O::RemoveAllDrawingElements>();
    // The current tile size is used, so after a change of objective the marker can differ from the
    // tiles in the image: a field of 100 µm at 0.390625 µm per pixel is 256 pixels wide.
    const int tileW = static_cast<int>(m_tileWidthUm / (frame.voxelX * 1e6));
    const int tileH = static_cast<int>(m_tileHeightUm / (frame.voxelY * 1e6));
    DrawLines(FieldMarkerLines(at, tileW, tileH), kWhite);
    (void)m_large.Call<D::RedrawImage>();
}

void CTileScanModel::DrawCrossHair(PixelPoint at, const LargeImageFrame& frame) const {
    DrawLines(CrossHairLines(at, frame.width, frame.height), kWhite);
}

void CTileScanModel::DrawStageMarks(const LargeImageFrame& frame) const {
    const int size = std::min(frame.width, frame.height);
    const int half = size / 20;
    const int offset = size / 40;
    m_overlay.Call<O::SetLineWidth>(std::int32_t{1});
    m_overlay.Call<O::SetColor>(kYellow);
    m_overlay.Call<O::SetFontSize>(std::int32_t{half});
    std::int32_t count = m_stage.Item<S::lMarkCount>();
    // A count outside 0 to 10000 draws no marks at all; it is not cut to the limit.
    count = count < 0 || count > 10000 ? 0 : count;
    for (std::int32_t i = 0; i < count; ++i) {
        platform::Variant x(0.0);
        platform::Variant y(0.0);
        (void)m_stage.Item<S::GetMark>(i, platform::Variant::byRef(x), platform::Variant::byRef(y));
        // Marks are kept in hardware coordinates and have to pass through the frame; a coordinate
        // that cannot be read as a number counts as 0.
        const PixelPoint at = PixelOf(
            frame, HardwareToDisplay(m_frame, {x.toR8().valueOr(0.0), y.toR8().valueOr(0.0)}));
        for (const OverlayLine& l : CrossLines(at, half))
            (void)m_overlay.Call<O::AddSimpleDrawingElement>(std::int32_t{ostra::eDrawingModeLine},
                                                             l.x1, l.y1, l.x2, l.y2);
        (void)m_overlay.Call<O::AddTextDrawingElement>(at.x + offset, at.y + offset,
                                                       platform::formatC("%d", int(i + 1)));
    }
}

void CTileScanModel::RefreshOverlay() {
    LargeImageFrame frame;
    if (!ReadLargeFrame(frame))
        return;
    // The field marker clears and redraws by itself, so the stage marks are not shown with it.
    // With neither option on, the overlay is only emptied.
    if (m_moveTo) {
        DrawFieldMarker(PixelOf(frame, StageDisplay()));
        return;
    }
    m_overlay.Call<O::RemoveAllDrawingElements>();
    if (m_mark)
        DrawStageMarks(frame);
    (void)m_large.Call<D::RedrawImage>();
}

void CTileScanModel::OnMouse(std::int32_t eventNr) {
    LargeImageFrame frame;
    if (!ReadLargeFrame(frame))
        return;
    platform::Variant c(std::int32_t{0});
    platform::Variant t(std::int32_t{0});
    platform::Variant z(std::int32_t{0});
    platform::Variant y(std::int32_t{0});
    platform::Variant x(std::int32_t{0});
    (void)m_large.Call<D::GetCurrentMousePosition>(
        platform::Variant::byRef(c), platform::Variant::byRef(t), platform::Variant::byRef(z),
        platform::Variant::byRef(y), platform::Variant::byRef(x));
    const PixelPoint at{x.toI4().valueOr(0), y.toI4().valueOr(0)};
    const bool up = eventNr == kImageLeftButtonUpEvent;
    if (m_moveTo) {
        DrawFieldMarker(at);
        if (!up)
            return;
        const StagePoint clicked = PositionOf(frame, at);
        m_moveOffset = {clicked.x - m_centre.x, clicked.y - m_centre.y};
        // Set before the move is sent, so that a stage event during the call already finds it.
        // OnPropertyEvent clears it on arrival.
        m_movePending = true;
        MoveStageToDisplay(clicked);
        return;
    }
    m_overlay.Call<O::RemoveAllDrawingElements>();
    if (m_mark) {
        // The new mark is added before DrawStageMarks reads the list, so it appears in the same
        // redraw. Without a current focus it is stored without a focus position.
        if (up) {
            const StagePoint hardware = DisplayToHardware(m_frame, PositionOf(frame, at));
            if (m_focus.HasCurrentItem())
                (void)AddMarkZ(m_stage, hardware.x, hardware.y,
                               m_focus.Item<mavik::IFocus::dPosition>());
            else
                (void)m_stage.Item<S::lAddMark>(hardware.x, hardware.y);
        } else {
            DrawCrossHair(at, frame);
        }
        DrawStageMarks(frame);
    }
    (void)m_large.Call<D::RedrawImage>();
}

void CTileScanModel::OnSystemEvent(std::int32_t eventNr) {
    if (eventNr == kImageMouseMoveEvent || eventNr == kImageLeftButtonDownEvent ||
        eventNr == kImageLeftButtonUpEvent)
        OnMouse(eventNr);
}

void CTileScanModel::OnPropertyEvent(std::int32_t eventNr, std::string_view objectName,
                                     std::int32_t propertyNr, const platform::Variant& value) {
    namespace E = enumPropertyEvent;
    if (eventNr == E::ePropertyEventObjectives && objectName.substr(0, 6) == "OBJREV") {
        UpdateTileSize(m_tilesX, m_tilesY);
        RefreshOverlay();
        return;
    }
    if (eventNr == E::ePropertyEventStage && objectName == "Stage") {
        if (propertyNr == 1 || propertyNr == 2) {
            // Other value types leave the coordinate as it was, but the tests below still run on
            // the last known position.
            if (value.type() == platform::VarType::R8)
                (propertyNr == 1 ? m_stageAt.x : m_stageAt.y) = value.toR8().valueOr(0.0);
            TryScanTile();
            if (!m_movePending) {
                RefreshOverlay();
                return;
            }
            const StagePoint target{m_centre.x + m_moveOffset.x, m_centre.y + m_moveOffset.y};
            // Both conditions are needed, as the stage can come within reach while it is still
            // moving. The test is made only on a stage event for x or y.
            if (m_stage.Item<S::bIsBusy>() == 0 && Within(StageDisplay(), target, kTargetReach)) {
                m_movePending = false;
                RefreshOverlay();
            }
        } else if (propertyNr == 4) {
            RefreshOverlay();
        }
        return;
    }
    if (eventNr == E::ePropertyEventScancontrol && objectName == "Dsp1") {
        NextTile();
        return;
    }
    // The plane in µm is not measured again here, only the pixels.
    if (eventNr == E::ePropertyEventKyr7Vba &&
        (objectName == "SamplesPerLine" || objectName == "LinesPerPlane"))
        UpdatePixelSize();
}

} // namespace kyr7vba
