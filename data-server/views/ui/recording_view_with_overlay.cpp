// The overlay view: drawing tools on the tiles, the overlay bar and the region pixel commands.
#include <data-server/views/ui/recording_view_with_overlay.h>

#include <data-server/display/channel_display_table.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/overlay/vector_overlay_model.h>
#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/select_dialog_bar.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/overlay_tool_table.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <array>

namespace ostra {

namespace {

IntPoint ToIntPoint(const QPoint& p) {
    return {p.x(), p.y()};
}

// Covers six consecutive ids, which OnLineWidth turns into widths 1 to 6; kFirstWidth + 5 is the
// last one accepted.
bool IsWidthCommand(std::int32_t id) {
    return id >= OverlayBarButton::kFirstWidth && id < OverlayBarButton::kFirstWidth + 6;
}

namespace ChangeFlag = OverlayChangeFlag;

} // namespace

// The callback handed to m_regions captures this view. It renders the picture again before it
// marks the document modified, and a view without an owner only renders.
CRecordingViewWithOverlay::CRecordingViewWithOverlay(std::int32_t windowType, QWidget* parent)
    : CRecordingViewMultipleImage(windowType, parent),
      m_regions(Links(), Pipes().scanRegion, [this] {
          RenderAgain();
          if (IRecordingViewOwner* owner = Links().Owner())
              owner->SetDocumentModified();
      }) {}

// The cast is needed because Links() is not callable from a const method. The result can be null,
// so callers check it before use.
COverlayDialogBar* CRecordingViewWithOverlay::Bar() const {
    return const_cast<CRecordingViewWithOverlay*>(this)->Links().Refs().overlayBar;
}

// Finds the overlay model that belongs to the painter's current display kind. The result can be
// null even with make set, because only display kind 0 gets a model made here; callers look it up
// anew rather than keep the pointer.
CVectorOverlayModel* CRecordingViewWithOverlay::KindModel(bool make) const {
    auto& links = const_cast<CRecordingViewWithOverlay*>(this)->Links();
    CImagePainter* painter = links.Painter();
    CImageContainer* container = links.GetImageContainer();
    if (!painter || !container)
        return nullptr;
    CVectorOverlayModel* model = painter->GetOverlayModel(container, false);
    // The image's drawing overlay is made when the user first picks a tool, not by a paint.
    if (!model && make && painter->GetFormat().GetDisplayKind() == 0) {
        (void)container->GetVectorOverlay(static_cast<std::int32_t>(ContainerOverlay::kImage));
        // GetVectorOverlay was called only for its effect on the container, so the lookup through
        // the painter is repeated to get the model.
        model = painter->GetOverlayModel(container, false);
    }
    return model;
}

// ---- tools -------------------------------------------------------------------------------------

void CRecordingViewWithOverlay::SelectOverlayTool() {
    // The mouse mode changes even when there is no overlay bar; the tools themselves are then left
    // as they were.
    SetMouseMode(MouseMode::kTools);
    COverlayDialogBar* bar = Bar();
    if (!bar)
        return;
    for (const std::int32_t tool : OverlayToolsDown(*bar))
        SetOverlayTool(tool);
    // This comes after the tool loop because SetOverlayTool may just have made the model that
    // receives the multi-draw setting.
    if (CVectorOverlayModel* model = KindModel(false))
        model->SetMultiDraw(bar->IsMultiDraw() != 0);
    (void)UpdateOverlayState();
}

// KindModel runs before the base class learns of the tool, so a real tool finds the image's
// overlay already made. Choosing no tool makes no overlay, but takes away a floating paste frame
// and refreshes the overlay state.
void CRecordingViewWithOverlay::SetOverlayTool(std::int32_t tool) {
    (void)KindModel(tool != kNoOverlayTool);
    CRecordingViewMultipleImage::SetOverlayTool(tool);
    if (tool == kNoOverlayTool) {
        m_regions.RemovePasteFrame();
        (void)UpdateOverlayState();
    }
}

// Selects the tile and points the overlay's window transform at it, so that window points and
// update rectangles passed afterwards are in that tile's terms. It must come before overlay calls
// that take or return window coordinates. The tile stays selected afterwards, and on false the
// callers skip their overlay call.
bool CRecordingViewWithOverlay::PrepareOverlayForTile(std::uint32_t tile) {
    const std::vector<ClipRect>& tiles = Tiles();
    // The index is checked against both the tile count and the rectangle list, since the rectangle
    // is read from the list by the same index.
    if (tiles.empty() || tile >= GetTileCount() || tile >= tiles.size() || !SelectTile(tile))
        return false;
    CImagePainter* painter = Links().Painter();
    return painter && painter->SetOverlayTransformForWindow(Links().GetImageContainer(),
                                                            ToClip(ClientRect()), &tiles[tile]);
}

// Brings the widget's mouse grab in line with the overlay's capture flag. While a button is down
// no grab is taken; the update that follows the release can take it, for instance for an element
// that is built with several clicks. Only a grab held by this very widget is released.
void CRecordingViewWithOverlay::UpdateCapture() {
    const bool wanted = Links().Overlay().ReadChangeFlag(ChangeFlag::kCapture);
    // During a press Qt grabs the mouse for the pressed widget by itself.
    if (wanted && QApplication::mouseButtons() == Qt::NoButton && mouseGrabber() != this)
        grabMouse();
    else if (!wanted && mouseGrabber() == this)
        releaseMouse();
}

// The common follow-up to an overlay call: it reads what the call changed, carries it over to the
// bar and the mouse grab, and repaints the changed areas. It returns false when a tile could not
// be prepared, and in that case the content flag is not read and the document is not marked
// modified.
bool CRecordingViewWithOverlay::UpdateOverlayState() {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    COverlayDialogBar* bar = Bar();
    // The bar's selection button has to go down first, because SelectOverlayTool takes its tools
    // from the buttons that are down on the bar.
    if (bar && overlay.ReadChangeFlag(ChangeFlag::kBackToSelection)) {
        (void)bar->SelectSelectionTool();
        SelectOverlayTool();
    }
    if (bar && overlay.ReadChangeFlag(ChangeFlag::kTextInput)) {
        // The bar asks for the text once this gesture has ended.
        QPointer<CRecordingViewWithOverlay> self(this);
        // The queued call runs later from the event loop, when the view may already be gone; the
        // QPointer is null then and the click is dropped.
        QMetaObject::invokeMethod(
            this,
            [self, bar] {
                if (self)
                    (void)bar->Click(OverlayBarButton::kText); // the bar's text dialog
            },
            Qt::QueuedConnection);
        SelectOverlayTool();
    }
    if (bar) {
        // A width of -1 leaves the bar's width as it is, and the font is likewise copied only when
        // GetFont succeeds.
        const std::int32_t width = overlay.GetLineWidth();
        if (width != -1)
            bar->SetLineWidth(width);
        if (CVectorOverlayModel* model = KindModel(false))
            (void)bar->SetMeasure(model->IsMeasureMode());
        LogFont font;
        if (overlay.GetFont(font))
            bar->SetFont(font);
    }
    UpdateOverlayBarButtons();
    // Without a select bar the overlay counts as unchecked for the pasted region.
    const CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    (void)m_regions.MovePastedRoi(select && select->IsOverlayChecked());

    if (!InvalidateOverlayChanges())
        return false;
    // Reached only after all tiles were invalidated.
    if (overlay.ReadChangeFlag(ChangeFlag::kContentChanged))
        if (IRecordingViewOwner* owner = Links().Owner())
            owner->SetDocumentModified();
    return true;
}

// The counterpart of UpdateOverlayState for region and position editing. It leaves the overlay bar
// alone and reports a content change to the ROI pipe instead of marking the document modified.
// With notify false the content flag is not read and the result is false.
bool CRecordingViewWithOverlay::UpdateOverlayCapture(bool notify) {
    UpdateCapture();
    IPainterOverlay& overlay = Links().Overlay();
    bool changed = false;
    if (notify && overlay.ReadChangeFlag(ChangeFlag::kContentChanged)) {
        (void)Pipes().roi.OnRoiListChanged();
        changed = true;
    }
    (void)InvalidateOverlayChanges();
    return changed;
}

// The same overlay change covers a different window rectangle in each tile, so the transform is
// set anew before each query. The loop leaves another tile selected than the one a gesture started
// in, which is why the mouse handlers prepare m_overlayTile again on every event. With no tiles it
// returns true.
bool CRecordingViewWithOverlay::InvalidateOverlayChanges() {
    IPainterOverlay& overlay = Links().Overlay();
    const std::uint32_t count = static_cast<std::uint32_t>(Tiles().size());
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!PrepareOverlayForTile(i))
            return false;
        // The second argument is true only for the last tile: with three tiles, i = 0 and 1 pass
        // false and i = 2 passes true.
        OverlayRect area;
        // QRect takes a width and a height, so right and bottom are exclusive here: left 10 and
        // right 30 give 20 pixels, 10 to 29.
        if (overlay.GetUpdateRect(area, i + 1 == count))
            update(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
    }
    return true;
}

// The region tools decide which buttons apply; this only passes the states on, so it has to be
// called after anything that may change them, such as a copy, an undo or activation.
void CRecordingViewWithOverlay::UpdateOverlayBarButtons() {
    COverlayDialogBar* bar = Bar();
    if (!bar)
        return;
    const RegionButtonStates states = m_regions.ButtonStates();
    (void)bar->EnableCutRoiButton(states.cut);
    (void)bar->EnableCopyRoiButton(states.copy);
    (void)bar->EnableExtractRegionButton(states.extract);
    (void)bar->EnablePasteRoiButton(states.paste);
    (void)bar->EnableUndoPasteRoiButton(states.undo);
}

// ---- indices and document events ---------------------------------------------------------------

void CRecordingViewWithOverlay::SetColumnIndex(std::int32_t index) {
    // The index is stored before the pasted region is moved, since MovePastedRoi is given no
    // position of its own. The line, plane and time setters keep the same order.
    Links().Indices().SetColumnIndex(index);
    (void)m_regions.MovePastedRoi(true);
}

void CRecordingViewWithOverlay::SetLineIndex(std::int32_t index) {
    Links().Indices().SetLineIndex(index);
    (void)m_regions.MovePastedRoi(true);
}

void CRecordingViewWithOverlay::SetPlaneIndex(std::int32_t index) {
    Links().Indices().SetPlaneIndex(index);
    (void)m_regions.MovePastedRoi(true);
}

void CRecordingViewWithOverlay::SetTimeIndex(std::int32_t index) {
    Links().Indices().SetTimeIndex(index);
    (void)m_regions.MovePastedRoi(true);
}

void CRecordingViewWithOverlay::SetPosition(std::int32_t channel, std::int32_t time,
                                            std::int32_t plane, std::int32_t line,
                                            std::int32_t column) {
    // The base class sets all five values first, so the pasted region moves once to the final
    // position and not through the ones between.
    CRecordingViewMultipleImage::SetPosition(channel, time, plane, line, column);
    (void)m_regions.MovePastedRoi(true);
}

// The palette tables are loaded again after the base class has refreshed its state, as they are in
// OnInitialUpdate.
void CRecordingViewWithOverlay::RefreshDisplayState() {
    CRecordingViewMultipleImage::RefreshDisplayState();
    LoadPaletteTables();
}

void CRecordingViewWithOverlay::OnInitialUpdate() {
    CRecordingViewMultipleImage::OnInitialUpdate();
    LoadPaletteTables();
}

// A paste frame or stored region pixels would refer to the data that was just replaced, so both
// are dropped, the frame before the overlay state is brought up to date.
void CRecordingViewWithOverlay::OnImageDataReset() {
    CRecordingViewMultipleImage::OnImageDataReset();
    m_regions.RemovePasteFrame();
    (void)UpdateOverlayState();
    if (CRoiPixelStore* store = Links().RoiPixelStore())
        store->Clear();
}

void CRecordingViewWithOverlay::OnActivated(bool active) {
    CRecordingViewMultipleImage::OnActivated(active);
    if (active)
        UpdateOverlayBarButtons();
}

// Copies the three 256-entry output tables of the palette display to the painter. All three are
// read before the painter is touched, so a failure in one of them leaves its entries unchanged
// rather than partly replaced.
void CRecordingViewWithOverlay::LoadPaletteTables() {
    CChannelDisplayTable* table = nullptr;
    CImagePainter* painter = Links().Painter();
    if (!painter || !Links().Objects().GetPaletteDisplayTable(table) || !table)
        return;
    std::array<std::array<std::uint8_t, 256>, 3> luts{};
    for (std::int32_t c = 0; c < 3; ++c)
        if (!table->GetOutputLut(c, luts[static_cast<std::size_t>(c)].data(), false))
            return;
    (void)painter->SetPaletteEntries(Links().GetImageContainer(), luts[0].data(), luts[1].data(),
                                     luts[2].data());
}

// ---- commands ----------------------------------------------------------------------------------

void CRecordingViewWithOverlay::OnDialogTextChanged() {
    // Runs for each text change in the bar's dialog. OnCommand sets m_dialogTextElement to -1 for
    // a new dialog, so the first change goes to whatever the overlay picks, and the element that
    // is current afterwards, say 4, is remembered; the next change makes 4 current again before
    // setting the text.
    COverlayDialogBar* bar = Bar();
    CImagePainter* painter = Links().Painter();
    if (!bar || !painter)
        return;
    // The element made by the dialog's first keystroke stays the one it edits, even when the
    // tool's switch back to selection has released it meanwhile.
    CVectorOverlayModel* model = KindModel(false);
    // The remembered index is checked against the present element count, because elements may have
    // been removed since: with 4 elements left, index 4 is no longer used.
    if (model && bar->IsTextDialogOpen() && m_dialogTextElement >= 0 &&
        m_dialogTextElement < model->GetNumberElements())
        model->SetCurrentElement(m_dialogTextElement);
    (void)painter->SetOverlayText(Links().GetImageContainer(), bar->GetText().c_str());
    // The model is looked up again because setting the text may have changed which one exists.
    model = KindModel(false);
    if (model && bar->IsTextDialogOpen())
        m_dialogTextElement = model->GetIndexOfCurrentElement();
}

// Tool and width ids are ranges and are tested before the switch. True means the command is
// handled here, even if the bar it needs is absent; other ids go on to the base class.
bool CRecordingViewWithOverlay::OnCommand(std::int32_t id, std::int32_t notification) {
    COverlayDialogBar* bar = Bar();
    IPainterOverlay& overlay = Links().Overlay();
    if (IsOverlayToolCommand(id)) {
        SelectOverlayTool();
        return true;
    }
    if (IsWidthCommand(id)) {
        OnLineWidth(id);
        return true;
    }
    switch (id) {
    case OverlayBarButton::kText: {
        // Without this the first keystroke would edit the element of the previous dialog.
        m_dialogTextElement = -1; // a new dialog
        SelectOverlayTool();
        SetMouseMode(MouseMode::kTools);
        CSafeString text;
        CImagePainter* painter = Links().Painter();
        // The dialog starts with the overlay's present text; a null string becomes an empty one.
        if (bar && painter && painter->GetOverlayText(Links().GetImageContainer(), text))
            bar->SetText(text.GetString() ? text.GetString() : "");
        return true;
    }
    case OverlayBarButton::kDelete:
        SetMouseMode(MouseMode::kTools);
        DeleteElements();
        return true;
    case OverlayBarButton::kColor:
        if (bar) {
            SetMouseMode(MouseMode::kTools);
            overlay.SetColor(bar->GetColor(), false);
            (void)UpdateOverlayState();
        }
        return true;
    case OverlayBarButton::kMeasure:
        if (bar) {
            // The overlay gets the image's present voxel sizes before measuring is switched, so
            // lengths are based on this image and not on sizes set earlier.
            const IViewImageInfo& info = Links().ImageInfo();
            (void)overlay.SetPixelSize(info.GetVoxelSizeX(), info.GetVoxelSizeY());
            if (CVectorOverlayModel* model = KindModel(false))
                model->SetMeasureMode(bar->IsMeasure() != 0);
            (void)UpdateOverlayState();
        }
        return true;
    case OverlayBarButton::kHide:
        if (bar) {
            overlay.ShowOverlays(bar->IsOverlayShown() != 0);
            // Showing or hiding concerns the whole overlay, so the entire view is repainted
            // instead of only the changed rectangles.
            update();
            (void)UpdateOverlayState();
        }
        return true;
    case OverlayViewCommand::kFont:
        if (bar) {
            // The same id carries two events: the notification code tells a text change from a
            // font change.
            if (notification == OverlayViewCommand::kTextChanged) {
                OnDialogTextChanged();
            } else {
                overlay.SetFont(bar->GetFont());
            }
            (void)UpdateOverlayState();
        }
        return true;
    case RecordingViewCommand::kOverlay:
        OnOverlayBarToggled();
        return true;
    case ViewCommand::kPaletteTablesChanged:
        LoadPaletteTables();
        break; // and the recording view's own handling
    case OverlayBarButton::kCopyRoi:
    case OverlayBarButton::kCutRoi:
        (void)m_regions.CopyRoi(id == OverlayBarButton::kCutRoi);
        // Cutting or copying changes what can be pasted, so the buttons are set again at once.
        UpdateOverlayBarButtons();
        return true;
    case OverlayBarButton::kPasteRoi:
        PasteRoi();
        return true;
    case OverlayBarButton::kUndoPasteRoi:
        (void)m_regions.UndoPasteRoi();
        UpdateOverlayBarButtons();
        return true;
    case OverlayBarButton::kExtractRegion:
        (void)ExtractSubStack();
        return true;
    default:
        break;
    }
    return CRecordingViewMultipleImage::OnCommand(id, notification);
}

void CRecordingViewWithOverlay::OnLineWidth(std::int32_t id) {
    COverlayDialogBar* bar = Bar();
    if (!bar)
        return;
    SetMouseMode(MouseMode::kTools);
    // The first id means width 1, so kFirstWidth + 2 gives 3 and kFirstWidth + 5 gives 6.
    const std::int32_t width = id - OverlayBarButton::kFirstWidth + 1;
    bar->SetLineWidth(width);
    Links().Overlay().SetLineWidth(width, false);
    (void)UpdateOverlayState();
}

void CRecordingViewWithOverlay::DeleteElements() {
    // The model asks before it removes everything when nothing is selected.
    (void)Links().Overlay().RemoveElement();
    (void)UpdateOverlayState();
}

void CRecordingViewWithOverlay::OnOverlayBarToggled() {
    const CDialogBarSelectDialogBar* select = Links().Refs().selectBar;
    COverlayDialogBar* bar = Bar();
    // A toggle is ignored while the select bar has the overlay command disabled.
    if (!select || !bar || !select->IsEnabled(RecordingViewCommand::kOverlay))
        return;
    const bool shown = select->IsOverlayChecked() != 0;
    Bars().ShowOverlayBar(true);
    // Tools start only when no other mouse mode is in use and the bar has a tool chosen, so
    // showing the overlay does not interrupt another mode.
    if (shown && GetMouseMode() == MouseMode::kNone && !bar->IsNoToolSelected())
        SelectOverlayTool();
    // Only the tools mode is ended here; other modes stay. Passing kNoOverlayTool also removes a
    // paste frame.
    if (!shown && GetMouseMode() == MouseMode::kTools) {
        SetMouseMode(MouseMode::kNone);
        SetOverlayTool(kNoOverlayTool);
    }
    UpdateOverlayBarButtons();
}

// Describes the first tile that is at least partly inside the client, as the place where a paste
// should appear. That tile stays selected, and the result is empty when no tile can be seen or
// selected.
std::optional<PasteViewport> CRecordingViewWithOverlay::FirstVisibleTile() {
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!painter || !container)
        return std::nullopt;
    const ClipRect client = ToClip(ClientRect());
    const std::vector<ClipRect>& tiles = Tiles();
    for (std::uint32_t i = 0; i < tiles.size(); ++i) {
        // The intersection is invalid for a tile scrolled wholly out of the client.
        if (!(ToQRect(tiles[i]) & ClientRect()).isValid() || !SelectTile(i))
            continue;
        PasteViewport view;
        view.tile = tiles[i];
        view.client = client;
        ClipRect natural;
        if (painter->GetNaturalRect(natural, container, true)) {
            view.naturalWidth = natural.right - natural.left;
            view.naturalHeight = natural.bottom - natural.top;
        }
        IPainterIndices& indices = Links().Indices();
        const IViewImageInfo& info = Links().ImageInfo();
        // The two corner pixels are the window points of the first and last voxel at the current
        // plane and time. Indices count from zero, so an image with 512 samples has its last
        // column at 511.
        const std::int32_t plane = indices.GetPlaneIndex();
        const std::int32_t time = indices.GetTimeIndex();
        (void)painter->IndicesToWindowPoint(0, 0, plane, time, view.firstPixel, container, tiles[i],
                                            true);
        (void)painter->IndicesToWindowPoint(info.GetSamples() - 1, info.GetLines() - 1, plane, time,
                                            view.lastPixel, container, tiles[i], true);
        return view;
    }
    return std::nullopt;
}

void CRecordingViewWithOverlay::PasteRoi() {
    (void)KindModel(true); // where the paste frame floats
    // With no visible tile the region tools get null and decide themselves whether to paste; when
    // they refuse, nothing is refreshed.
    const std::optional<PasteViewport> view = FirstVisibleTile();
    if (!m_regions.PasteRoi(view ? &*view : nullptr))
        return;
    (void)UpdateOverlayState();
}

bool CRecordingViewWithOverlay::ExtractSubStack() {
    return m_regions.ExtractSubStack();
}

// ---- mouse and keys ----------------------------------------------------------------------------

bool CRecordingViewWithOverlay::RoutesMouseToOverlay() const {
    // In these modes mouse events go on to the overlay after the base class has had them. Position
    // editing is not among them, although keyPressEvent handles the Delete key for it.
    const std::int32_t mode = GetMouseMode();
    return mode == MouseMode::kTools || mode == MouseMode::kProfileTools ||
           mode == MouseMode::kRoiEdit;
}

// Gives the first tile that contains the point, and nothing for a point between or beside the
// tiles.
std::optional<std::uint32_t> CRecordingViewWithOverlay::TileAt(const QPoint& point) const {
    const std::vector<ClipRect>& tiles = Tiles();
    for (std::uint32_t i = 0; i < tiles.size(); ++i)
        if (ToQRect(tiles[i]).contains(point))
            return i;
    return std::nullopt;
}

// Turns a window point into image indices and returns the tile it lies in. That tile remains
// selected, and voxel is written only on success.
std::optional<std::uint32_t>
CRecordingViewWithOverlay::VoxelInTile(const QPoint& point, CRecordingViewState::Position& voxel) {
    const std::optional<std::uint32_t> tile = TileAt(point);
    CImagePainter* painter = Links().Painter();
    CImageContainer* container = Links().GetImageContainer();
    if (!tile || !painter || !container || !SelectTile(*tile))
        return std::nullopt;
    const IPainterIndices& indices = Links().Indices();
    // The conversion starts from the current position, so an index that it does not set keeps its
    // present value.
    std::int32_t column = indices.GetColumnIndex();
    std::int32_t line = indices.GetLineIndex();
    std::int32_t plane = indices.GetPlaneIndex();
    std::int32_t time = indices.GetTimeIndex();
    if (!painter->WindowPointToIndices(&column, &line, &plane, &time, {point.x(), point.y()},
                                       container, Tiles()[*tile], true))
        return std::nullopt;
    voxel = {column, line, plane, time};
    return tile;
}

std::optional<std::string> CRecordingViewWithOverlay::TileIntensityText(
    IntensityPosition position, const std::function<std::int32_t(std::uint32_t)>& channelOf) {
    // The point comes from the cursor's present place, not from an event, so the text can be asked
    // for at any time. channelOf is called only once a tile is found.
    QPoint client;
    if (!IsPointOverView(&client))
        return std::nullopt;
    const std::optional<std::uint32_t> tile = TileAt(client);
    if (!tile)
        return std::nullopt;
    return IntensityTextAt(client, position, channelOf(*tile));
}

// Region editing must not change the drawing bar or its tools, so it takes the smaller update.
void CRecordingViewWithOverlay::RefreshForMode() {
    if (GetMouseMode() == MouseMode::kRoiEdit)
        (void)UpdateOverlayCapture();
    else
        (void)UpdateOverlayState();
}

void CRecordingViewWithOverlay::mousePressEvent(QMouseEvent* e) {
    CRecordingViewMultipleImage::mousePressEvent(e);
    if (!RoutesMouseToOverlay())
        return;
    const QPoint point = e->position().toPoint();
    IPainterOverlay& overlay = Links().Overlay();
    if (e->button() == Qt::LeftButton) {
        const std::optional<std::uint32_t> tile = TileAt(point);
        // A left press outside all tiles abandons an element that is still being drawn.
        if (!tile) {
            (void)overlay.CancelIncompleteElement();
            RefreshForMode();
            return;
        }
        // The tile is remembered for the rest of the gesture: moves and the release are converted
        // with its transform even when the pointer has left it.
        m_overlayTile = *tile;
        if (!PrepareOverlayForTile(m_overlayTile))
            return;
        (void)overlay.OnButtonDown(ToIntPoint(point));
        RefreshForMode();
    } else if (e->button() == Qt::RightButton) {
        // A right click finishes the element in the tile where it was begun, whichever tile lies
        // under the pointer.
        if (!PrepareOverlayForTile(m_overlayTile))
            return;
        (void)overlay.FinishElement(ToIntPoint(point));
        RefreshForMode();
    }
}

void CRecordingViewWithOverlay::mouseDoubleClickEvent(QMouseEvent* e) {
    CRecordingViewMultipleImage::mouseDoubleClickEvent(e);
    if (!RoutesMouseToOverlay() || e->button() != Qt::LeftButton)
        return;
    const QPoint point = e->position().toPoint();
    // A double click outside the tiles keeps the tile of the last press.
    if (const std::optional<std::uint32_t> tile = TileAt(point))
        m_overlayTile = *tile;
    if (!PrepareOverlayForTile(m_overlayTile))
        return;
    (void)Links().Overlay().CheckScaleBarHit(ToIntPoint(point));
    RefreshForMode();
}

void CRecordingViewWithOverlay::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewMultipleImage::mouseReleaseEvent(e);
    if (!RoutesMouseToOverlay() || e->button() != Qt::LeftButton ||
        !PrepareOverlayForTile(m_overlayTile))
        return;
    (void)Links().Overlay().OnButtonUp(ToIntPoint(e->position().toPoint()));
    RefreshForMode();
    // The end of a region edit is reported last, after the overlay has taken the release and the
    // view was refreshed.
    if (GetMouseMode() == MouseMode::kRoiEdit)
        (void)Pipes().roi.OnRoiEditEnded();
}

void CRecordingViewWithOverlay::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewMultipleImage::mouseMoveEvent(e);
    if (!RoutesMouseToOverlay() || !PrepareOverlayForTile(m_overlayTile))
        return;
    const IntPoint point = ToIntPoint(e->position().toPoint());
    IPainterOverlay& overlay = Links().Overlay();
    // A move event names no button of its own, so the held buttons are tested: with the left one
    // down the gesture goes on, otherwise an unfinished element follows the pointer.
    if (e->buttons() & Qt::LeftButton)
        (void)overlay.OnMouseMove(point);
    else
        (void)overlay.TrackNewElement(point);
    RefreshForMode();
}

void CRecordingViewWithOverlay::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Delete) {
        CRecordingViewMultipleImage::keyPressEvent(e);
        return;
    }
    const std::int32_t mode = GetMouseMode();
    IPainterOverlay& overlay = Links().Overlay();
    CVectorOverlayModel* client = nullptr;
    // While regions or positions are edited, Delete goes to the model being edited and the mouse
    // mode stays as it is. In other modes, or when there is no such model, it acts like the bar's
    // delete button, which switches to the tools mode.
    if (mode == MouseMode::kRoiEdit || mode == MouseMode::kPositionEdit)
        client = overlay.GetEditModel(mode == MouseMode::kRoiEdit ? OverlayEditMode::kRoi
                                                                  : OverlayEditMode::kPosition);
    if (client) {
        (void)client->RemoveElement(-1);
        (void)UpdateOverlayCapture();
        return;
    }
    (void)OnCommand(OverlayBarButton::kDelete, 0);
}

} // namespace ostra
